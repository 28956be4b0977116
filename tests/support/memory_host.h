// The memory host: a folder of files, a terminal, the break key and
// standard output, all in memory, so that whole runs happen in-process and
// make no system call. For tests and fuzzing only.
//
// It counts and records every call it receives, and can fail any one of
// them, the N-th, with a chosen host error: a call that reports a code
// returns the error's code (one table, memory_host_code); a terminal call
// fails as a terminal does (no terminal, an unknown size, lost bytes,
// settings not applied); a call that cannot fail goes on as usual.
//
// Its standard output runs the policy every host runs (host/gathering_host.h)
// over a port of its own: the raw writes go to standard output's and
// standard error's bytes in memory, and a failing call refuses every raw
// write of standard output that it makes. Each copy call hands its
// bytes over at once, so that a test sees them as they come and a failing
// copy call refuses them; set_gathering leaves them gathered as the
// platforms' hosts do.
//
// end_process ends the run through leave_contained_run (host/host.h):
// run the program inside contain_run, which returns its status. Storage is fixed
// and large (about 300 KiB): keep the host in static storage.
//
// One source per concern: memory_folder.cpp (the folder, its files and
// handles), memory_terminal.cpp (the terminal, the break key and the
// process), memory_recording.cpp (set-up, the record of calls, the planned
// failure), memory_output_port.cpp (standard output and standard error).
#ifndef MATRIX_REPORT_TESTS_SUPPORT_MEMORY_HOST_H
#define MATRIX_REPORT_TESTS_SUPPORT_MEMORY_HOST_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/gathering_host.h"
#include "host/host.h"
#include "tests/support/memory_host_calls.h"

class MemoryHost final : public GatheringHost {
 public:
  static constexpr int file_limit = 4;
  static constexpr std::size_t file_capacity = std::size_t{32} * 1024;
  static constexpr std::size_t name_limit = 80;
  static constexpr int handle_limit = 4;
  static constexpr std::size_t output_capacity = std::size_t{64} * 1024;
  static constexpr std::uint32_t record_limit = 4096;

  // The port is bound here and made just after: the policy uses it only
  // from the first call on.
  MemoryHost() : GatheringHost(port_) {}

  // An empty folder, no terminal, nothing recorded and no failure planned.
  void reset();

  // ---- The folder: flat, names compared byte for byte -----------------
  // "F:\name" and "F:name" are "name" in the folder; a name with a folder
  // in it finds no folder ("path not found").
  //
  // Paths named on the command line (is_folder, find_in_folder,
  // open_read_path) are the files' names as they stand: a file added as
  // "old/1997/x.txt" lies in the folders "old" and "old/1997", which exist
  // as long as a file lies in them.

  // Adds or replaces a file: a program's name ("F:\x.txt", "x.txt") in the
  // drive's folder, or a path such as "old/1997/x.txt" under its folders.
  // The file's name is the one given, without its drive. False when the
  // folder or the file is full.
  bool add_file(std::string_view name, std::string_view bytes);
  // A device takes and gives bytes as a file does, but is_device says so.
  void set_device(std::string_view name);
  // Opens for reading only: creating or emptying it is refused (5).
  void set_read_only(std::string_view name);
  bool has_file(std::string_view name) const;
  std::string_view file(std::string_view name) const;  // empty when absent
  std::string_view file_name(int file) const;          // "" for -1
  // Each read hands over at most this many bytes (as a pipe might).
  void set_read_chunk(std::size_t bytes) { read_chunk_ = bytes; }
  // Each write to a file takes at most this many bytes (as a device
  // might); 0 for no limit.
  void set_write_chunk(std::size_t bytes) { write_chunk_ = bytes; }

  // ---- What a named path is (memory_named_kinds.cpp) --------------------
  // A file is a plain file, a device (set_device) a character device, and a
  // folder a folder; a path longer than the platform's names (host/host.h)
  // is too long. set_path_kind makes a path anything else (a fifo, say),
  // for named_path_kind alone: no other call sees it.
  static constexpr int path_kind_limit = 4;
  void set_path_kind(std::string_view path, NamedPathKind kind);

  // ---- The terminal ----------------------------------------------------
  void attach_terminal(int width, int height);
  std::string_view terminal_bytes() const { return {terminal_, terminal_size_}; }
  bool terminal_open() const { return terminal_open_; }
  bool settings_applied() const { return settings_applied_; }
  int settings_restores() const { return settings_restores_; }
  void type_ahead(int keys) { keys_waiting_ = keys; }
  int keys_waiting() const { return keys_waiting_; }

  // ---- The break key and the process -----------------------------------
  // Sets the watched flag, as the key would; nothing when not watched.
  void press_break();
  bool break_watched() const { return break_flag_ != nullptr; }
  std::string_view standard_output_bytes() const { return {output_, output_size_}; }
  std::string_view standard_error_bytes() const { return {error_, error_size_}; }
  // Whether the screen's copy stays gathered until the buffer is full or
  // flushed (true), or each copy call hands its bytes over (false, as
  // after reset).
  void set_gathering(bool gathering) { gathering_ = gathering; }
  bool ended() const { return ended_; }
  int end_status() const { return end_status_; }
  // Handles open now, the standard ones not counted.
  int open_handles() const;

  // ---- Calls -----------------------------------------------------------
  // Fails the n-th call from now on (1 is the first after reset) with
  // `error`; 0 fails none.
  void fail_call(std::uint32_t n, HostError error);
  std::uint32_t calls() const { return calls_; }
  // The n-th call (1-based); only the first record_limit are kept.
  const HostCallRecord& record(std::uint32_t n) const { return records_[n - 1]; }
  std::optional<HostCallRecord> failed_call() const;
  // Called at each call, after it is recorded and before it acts.
  using CallObserver = void (*)(const HostCallRecord& call);
  void observe_calls(CallObserver observer) { observer_ = observer; }

  // ---- The seam --------------------------------------------------------
  std::uint16_t open_read(std::string_view name, HostHandle& handle) override;
  std::uint16_t open_write(std::string_view name, HostHandle& handle) override;
  std::uint16_t read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                     std::size_t& got) override;
  std::uint16_t write(HostHandle handle, const std::uint8_t* bytes, std::size_t size,
                      std::size_t& put) override;
  std::uint16_t close(HostHandle handle) override;
  bool is_device(HostHandle handle) override;
  bool find_case_blind(std::string_view name, char* found, std::size_t room) override;
  HostHandle standard_input() override;
  HostHandle standard_output() override;
  bool is_folder(std::string_view path) override;
  bool find_in_folder(std::string_view folder, std::string_view name, char* found,
                      std::size_t room) override;
  std::uint16_t open_read_path(std::string_view path, HostHandle& handle) override;
  NamedPathKind named_path_kind(std::string_view path) override;
  bool open_terminal() override;
  TerminalSize terminal_size() override;
  void terminal_write(const std::uint8_t* bytes, std::size_t size) override;
  void apply_screen_settings() override;
  void restore_settings() override;
  void discard_type_ahead() override;
  void close_terminal() override;
  void start_process() override;
  void start_break_watch(volatile std::sig_atomic_t& flag) override;
  void stop_break_watch() override;
  void copy_to_standard_output(const std::uint8_t* bytes, std::size_t size) override;
  void flush_standard_output() override;
  std::uint16_t write_standard_output(const std::uint8_t* bytes, std::size_t size) override;
  std::uint16_t report_standard_output_refusal() override;
  void write_error_line(std::string_view line) override;
  [[noreturn]] void end_process(int status) override;

 private:
  // The port of the gathered output: standard output's and standard
  // error's bytes in this host. A host error travels as its place in
  // every_host_error plus one.
  class Port final : public OutputPort {
   public:
    explicit Port(MemoryHost& host) : host_(host) {}
    OutputError write_raw(OutputStream stream, const std::uint8_t* bytes,
                          std::size_t size) override;
    bool reader_gone(OutputError error) override;
    std::uint16_t run_code(OutputError error) override;
    std::size_t error_text(OutputError error, char* text, std::size_t room) override;
    std::string_view line_end() override;

   private:
    MemoryHost& host_;
  };

  struct File {
    bool used;
    bool device;
    bool read_only;
    std::uint8_t name_size;
    char name[name_limit];
    std::size_t size;
    std::uint8_t bytes[file_capacity];
  };
  struct OpenFile {
    bool used;
    bool writing;
    int file;
    std::size_t position;
  };

  // Appends up to `count` bytes to `to`, which holds `size` of `capacity`;
  // returns how many it took.
  static std::size_t append(char* to, std::size_t& size, const std::uint8_t* bytes,
                            std::size_t count, std::size_t capacity);

  int find_file(std::string_view folder_name) const;
  bool has_folder(std::string_view path) const;
  int new_file(std::string_view folder_name);
  OpenFile* open_file(HostHandle handle);
  int file_of(HostHandle handle);
  std::uint16_t open_handle(int file, bool writing, HostHandle& handle);
  // Records the call; true when it is the one chosen to fail.
  bool begin(HostCall call, int file, std::size_t position, std::size_t size);
  void moved(std::size_t bytes);
  // The error of the failing call when it reports a code, else none.
  bool fails_with_code(bool failing) const;
  std::size_t short_size(std::size_t size) const;

  struct PathKind {
    std::uint8_t path_size;
    char path[name_limit];
    NamedPathKind kind;
  };

  File files_[file_limit] = {};
  PathKind path_kinds_[path_kind_limit] = {};
  int path_kind_count_ = 0;
  OpenFile handles_[handle_limit] = {};
  std::size_t read_chunk_ = 0;
  std::size_t write_chunk_ = 0;

  bool terminal_present_ = false;
  bool terminal_open_ = false;
  int terminal_width_ = 0;
  int terminal_height_ = 0;
  bool settings_applied_ = false;
  int settings_restores_ = 0;
  int keys_waiting_ = 0;
  char terminal_[output_capacity] = {};
  std::size_t terminal_size_ = 0;

  volatile std::sig_atomic_t* break_flag_ = nullptr;
  bool ended_ = false;
  int end_status_ = -1;
  char output_[output_capacity] = {};
  std::size_t output_size_ = 0;
  char error_[output_capacity] = {};
  std::size_t error_size_ = 0;
  bool gathering_ = false;
  // Set while a failing call refuses standard output's raw writes.
  bool refusing_ = false;

  std::uint32_t calls_ = 0;
  std::uint32_t fail_at_ = 0;
  HostError fail_error_ = HostError::file_not_found;
  HostCallRecord records_[record_limit] = {};
  HostCallRecord current_ = {};
  CallObserver observer_ = nullptr;

  Port port_{*this};
};

#endif
