// The screen's bytes for standard output, gathered, and the refusals of
// standard output: one policy, GatheredOutput, that every host runs over a
// small port of its own (OutputPort). Internal to host/.
//
// With no terminal the screen's bytes are gathered in one fixed buffer and
// handed to standard output in large writes: a statement's bytes are a few
// dozen, and one write each would be most of the run's system calls. They
// go out when the buffer is full, before any other bytes for standard
// output, at the end of the run, and from the host's ending path (a
// termination signal, the console's event thread) when the process is ended
// from outside, always in the order they came.
//
// A write refused for any reason but a reader that has gone stops the copy
// and is kept, with its error number, so that the end of the run can name
// it: "matrix_report: standard output: <the system's text>" on standard
// error, once. Only the first refusal is kept.
//
// Standard output that is the result file itself (the same file under any
// name, appended to or not) would write the screen's copy and the report
// over the report: the copy is left out, said once on standard error, and
// the report goes to standard error.
#ifndef MATRIX_REPORT_HOST_GATHERED_OUTPUT_H
#define MATRIX_REPORT_HOST_GATHERED_OUTPUT_H

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string_view>

// A host's error number (errno, GetLastError); 0 for none.
using OutputError = unsigned long;

// The two streams a port writes to.
enum class OutputStream : std::uint8_t { standard_output, standard_error };

// What a host gives the policy: the raw write, what its errors mean, and
// the guard of the gathered bytes.
class OutputPort {
 public:
  // Writes all the bytes to the stream, going on after short writes; 0 or
  // the error that stopped it. Safe to call from the host's ending path.
  virtual OutputError write_raw(OutputStream stream, const std::uint8_t* bytes,
                                std::size_t size) = 0;

  // True for an error that says the reader of standard output has gone.
  virtual bool reader_gone(OutputError error) = 0;

  // The run-time code of an error (base/run_codes.h), by the host's table.
  virtual std::uint16_t run_code(OutputError error) = 0;

  // The system's text for the error, at most `room` bytes, no line end; 0
  // bytes where it has none.
  virtual std::size_t error_text(OutputError error, char* text, std::size_t room) = 0;

  // The line end of a message on standard error.
  virtual std::string_view line_end() = 0;

  // The guard of the gathered bytes between the program's thread and the
  // host's ending path. The program's thread takes them for each call of
  // the policy (false: the process is ending, leave them) and releases them
  // after; it also marks each of its writes of them, begin_hand_over and
  // end_hand_over. The ending path takes them with take_gathered_at_end
  // (false: leave them) and keeps them. As given here, for a host where
  // nothing can come between the program's writes (one thread, no ending
  // path of its own), each is a formality.
  virtual bool take_gathered() { return true; }
  virtual void release_gathered() {}
  virtual void begin_hand_over() {}
  virtual void end_hand_over() {}
  virtual bool take_gathered_at_end() { return true; }

 protected:
  constexpr OutputPort() = default;
  OutputPort(const OutputPort&) = default;
  OutputPort& operator=(const OutputPort&) = default;
  // A port is never destroyed through this class: as for Host, no virtual
  // destructor to register for a port that is a global.
  ~OutputPort() = default;
};

// The policy, over one port. A host holds one for its whole life
// (host/gathering_host.h).
class GatheredOutput {
 public:
  explicit constexpr GatheredOutput(OutputPort& port) : port_(port) {}

  // Gathers the bytes, handing the buffer over whenever it is full;
  // nothing once the copy has stopped.
  void gather(const std::uint8_t* bytes, std::size_t size);

  // Hands over what is gathered.
  void hand_over();

  // Writes the bytes to standard output after the gathered ones; 0 or the
  // run-time code of the error that stopped it.
  std::uint16_t write_after_gathered(const std::uint8_t* bytes, std::size_t size);

  // The run-time code of the first refusal, 0 when none; named on standard
  // error the first time.
  std::uint16_t refusal();

  // Told, as each file opened for writing (the program's one is the result
  // file) is open, whether it is the very file that standard output writes.
  void note_result_file(bool is_standard_output);

  // Writes `text` and the port's line end to standard error: in one write
  // where they fit the buffer of such lines, else in two. A standard error
  // that refuses them changes nothing. Every host's write_error_line.
  void write_error_line(std::string_view text);

  // Hands over what is gathered as the process is ended from outside,
  // unless the program's thread is handing it over itself or standard
  // output has failed. Safe where the port's guard says (a signal handler,
  // another thread); nothing more is handed over after it.
  void hand_over_at_end();

  // Back to where a run starts: nothing gathered, refused or said. For a
  // host that makes many runs in one process (the memory host).
  void clear();

 private:
  // Holds the whole screen of any report of this program.
  static constexpr std::size_t gather_size = 4096;

  void note_failure(OutputError error);
  void hand_over_taken();
  void name_refusal(OutputError error);
  void name_left_out_copy();

  OutputPort& port_;
  // The buffer and its count are shared with the ending path: the bytes
  // are stored before the count says they are there.
  std::uint8_t gathered_[gather_size] = {};
  volatile std::sig_atomic_t gathered_count_ = 0;
  // Set once standard output has failed: the copy stops there.
  volatile std::sig_atomic_t copy_stopped_ = 0;
  // The first refusal, 0 when none; named once.
  OutputError refusal_ = 0;
  bool refusal_named_ = false;
  // Whether standard output is the result file, and whether that was said.
  bool output_is_result_ = false;
  bool left_out_named_ = false;
};

#endif
