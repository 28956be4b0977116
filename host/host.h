// The host: everything the program needs from the machine it runs on, in
// the program's own terms. Every system call of the program is made behind
// this one interface, by one host: the platform's own, which the build
// chooses (host/CMakeLists.txt), or another that use_host puts in its place
// (the memory host, in tests and fuzzing). host/README.md lists the hosts
// and says how to add one.
//
// Failures travel as the program's run-time codes (base/run_codes.h): each
// host turns its own error numbers into codes through one table of its own.
// A call that returns a code leaves nothing open behind it.
#ifndef MATRIX_REPORT_HOST_HOST_H
#define MATRIX_REPORT_HOST_HOST_H

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/file_names.h"
#include "base/screen_sequences.h"

// A file the host has opened for the program; a small number that only the
// host that made it understands.
using HostHandle = int;
constexpr HostHandle no_host_handle = -1;

// The terminal's size in character cells; 0 where the terminal cannot tell.
struct TerminalSize {
  int width;
  int height;
};

// What a path named on the command line is, judged through any links and
// without opening it. Only a plain file or a folder is opened by a command
// that names paths: a pipe waits for a writer, and a device may never end.
enum class NamedPathKind : std::uint8_t {
  absent,  // nothing there, or nothing the system will say; opening it says why
  plain_file,
  folder,
  fifo,  // a pipe, named or handed over (a shell's <(...), standard input)
  character_device,
  socket,
  name_too_long,  // longer than platform_names.longest_name
  part_too_long,  // one of its parts longer than platform_names.longest_part
};

class Host {
 public:
  // ---- Files ------------------------------------------------------------
  // Names are the program's own ("F:\ishodnii.txt"); each host maps them
  // onto its file system. The calls that return a code return 0 or the
  // run-time code; the others (is_device, find_case_blind and
  // the standard handles) report no failure.

  // Opens an existing file for reading only. A folder is refused (5).
  virtual std::uint16_t open_read(std::string_view name, HostHandle& handle) = 0;

  // Creates the file, or empties an existing one, and opens it for writing.
  // A file that this host has open for reading, under whatever name or
  // link, is refused (5) and left as it is.
  virtual std::uint16_t open_write(std::string_view name, HostHandle& handle) = 0;

  // One read of up to `size` bytes; `got` is 0 at the end of the file.
  virtual std::uint16_t read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                             std::size_t& got) = 0;

  // One write of `size` bytes; `put` is how many the host took.
  virtual std::uint16_t write(HostHandle handle, const std::uint8_t* bytes, std::size_t size,
                              std::size_t& put) = 0;

  // Closes the handle; the standard handles are left open.
  virtual std::uint16_t close(HostHandle handle) = 0;

  // True for a character device (a terminal, the null device) and the
  // like, that take a statement's bytes as they come; false for a disk
  // file, that takes them in blocks.
  virtual bool is_device(HostHandle handle) = 0;

  // Finds the entry of the working folder (or of the folder the name
  // gives) whose name matches `name` without regard to case, an entry
  // named exactly so first; `found` receives `name` with its last part
  // replaced by the entry's, and a terminating zero. False when none
  // matches.
  virtual bool find_case_blind(std::string_view name, char* found, std::size_t room) = 0;

  // The process's standard handles, as streams with an empty name use them.
  virtual HostHandle standard_input() = 0;
  virtual HostHandle standard_output() = 0;

  // ---- Files named on the command line ------------------------------------
  // Paths of this host as the user wrote them (matrix_report --check NAME):
  // nothing in them is rewritten (no drive letter, no separator), and they
  // are as long as the host allows, not cut to a stream name's length. The
  // report itself never names a file so.

  // True when `path` names a folder, through any links.
  virtual bool is_folder(std::string_view path) = 0;

  // Finds the entry of the folder `folder` whose name matches `name`
  // without regard to case, as find_case_blind finds one (on Windows, as
  // Windows itself does); `found` receives the entry's name alone and a
  // terminating zero. False when none matches or the folder cannot be read.
  virtual bool find_in_folder(std::string_view folder, std::string_view name, char* found,
                              std::size_t room) = 0;

  // Opens the file `path` for reading only, as open_read opens a program
  // name: a folder is refused (5).
  virtual std::uint16_t open_read_path(std::string_view path, HostHandle& handle) = 0;

  // What `path` is (NamedPathKind); nothing is opened that could wait.
  virtual NamedPathKind named_path_kind(std::string_view path) = 0;

  // ---- The terminal -----------------------------------------------------
  // The display the screen is shown on: the terminal on standard output,
  // else the process's own terminal. None of these calls can fail.

  // True when there is a terminal; it stays open until close_terminal.
  virtual bool open_terminal() = 0;
  virtual TerminalSize terminal_size() = 0;

  // Writes all the bytes (the screen's vocabulary: the bytes, control
  // sequences and pending wrap of base/screen_sequences.h), in one call
  // where the terminal takes them; a terminal that has gone loses them
  // without a word.
  virtual void terminal_write(const std::uint8_t* bytes, std::size_t size) = 0;

  // Saves the terminal's settings and applies the screen's (no output
  // translation, no echo, the break key still delivered); restore puts the
  // saved ones back exactly and is harmless when nothing was applied. On a
  // terminal shared out by job control the screen's settings are in place
  // only while the run is in the terminal's foreground (a run in the
  // background never changes them), and put back before the process stops
  // or a signal ends it.
  virtual void apply_screen_settings() = 0;
  virtual void restore_settings() = 0;

  // Throws away the keys typed ahead; a run in the background leaves them
  // to the foreground.
  virtual void discard_type_ahead() = 0;

  // Restores the settings and lets the terminal go.
  virtual void close_terminal() = 0;

  // ---- The break key and the process -----------------------------------

  // Readies the process before the first statement: the standard handles
  // exist, and a lost reader or a size limit fails a write instead of
  // ending the process.
  virtual void start_process() = 0;

  // From now on the break key sets `flag` (and does nothing else) until
  // stop_break_watch.
  virtual void start_break_watch(volatile std::sig_atomic_t& flag) = 0;
  virtual void stop_break_watch() = 0;

  // ---- Standard output --------------------------------------------------
  // With no terminal, standard output carries the screen's bytes; after a
  // run-time error it takes the report. A reader that has gone stops the
  // screen's copy without a word. Any other refusal stops it too and is
  // kept for the end of the run (report_standard_output_refusal).
  // Standard output that open_write finds to be the very file it opened
  // (the result file, under any name) never receives either: the copy is
  // left out, as one line on standard error says, and the report goes to
  // standard error.

  // The screen's bytes, gathered and handed to standard output in large
  // writes, in order; all of them by flush_standard_output at the latest,
  // and by the host itself when a termination signal ends the process.
  // Never fails.
  virtual void copy_to_standard_output(const std::uint8_t* bytes, std::size_t size) = 0;
  virtual void flush_standard_output() = 0;

  // Writes the bytes to standard output, after all the gathered ones,
  // going on after short writes; returns 0 or the code of the failure that
  // stopped it.
  virtual std::uint16_t write_standard_output(const std::uint8_t* bytes, std::size_t size) = 0;

  // 0 when standard output took everything it was given (or only its
  // reader went); otherwise the code of its first refusal, which the host
  // also names in one line on standard error, the first time it is asked.
  virtual std::uint16_t report_standard_output_refusal() = 0;

  // ---- Standard error -----------------------------------------------------

  // Writes `line` and the platform's line end to standard error, in one
  // write where they fit a small buffer. A standard error that refuses it
  // changes nothing.
  virtual void write_error_line(std::string_view line) = 0;

  // ---- The end -----------------------------------------------------------

  // Ends the process with `status`.
  [[noreturn]] virtual void end_process(int status) = 0;

 protected:
  Host() = default;
  Host(const Host&) = default;
  Host& operator=(const Host&) = default;
  // A host is never destroyed through the seam. Without a virtual
  // destructor the program's own host, a global, needs no destructor of
  // its own registered at start-up.
  ~Host() = default;
};

// How the platform's own host reads names, for the layers that name a file
// to the user or join a path of their own (the check). Each platform's host
// defines it; the memory host, which stands in for any platform, has none.
struct PlatformNames {
  // True where a program name's drive is one of the system's own, so that
  // the user knows the file by the name as it stands ("F:\ishodnii.txt");
  // false where the drive stands for the working folder, so that the user
  // knows it by its path below that folder ("ishodnii.txt").
  bool drive_is_the_systems;
  // How the system writes the paths that the user names.
  PathRule paths;
  // The longest path the system takes, and the longest part of one (0: no
  // limit of its own), in bytes.
  std::size_t longest_name;
  std::size_t longest_part;
};

extern const PlatformNames platform_names;

// The host every layer uses: the platform's own unless use_host chose
// another (the check's own host, or the memory host in tests).
Host& host();
void use_host(Host& chosen);
// Back to the platform's own host; only the tests call it, after a run on
// a host of their own.
void use_platform_host();

// ---- A run that ends without ending the process -------------------------
// The report ends only through
// a host's end_process, from deep inside its statements; where a process
// makes several runs (the check of many files, the tests, the fuzz
// targets), the host's end_process calls leave_contained_run instead, which
// returns to the contain_run that started the run, with its status.
//
// The way back is a long jump, which needs no unwind tables and so behaves
// the same on every CPU and with the program's code built without
// exceptions. It is sound because no frame of the program between the two
// holds an object with a destructor: the program keeps its state in
// globals and plain values (host/contained_run.cpp).

// Calls run(context) and returns the status it ended with: the one given
// to leave_contained_run, or -1 when run returned by itself. Runs may nest:
// a leave returns to the innermost contain_run.
int contain_run(void (*run)(void* context), void* context);

// Convenience for a callable object: contain_run over a lambda, say.
template <typename Run>
int contain_run(Run& run) {
  return contain_run([](void* context) { (*static_cast<Run*>(context))(); }, &run);
}

// Ends the innermost contained run with `status`. Only inside one.
[[noreturn]] void leave_contained_run(int status);

#endif
