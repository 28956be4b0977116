// The check host: the host of `matrix_report --check`. It wraps the host
// the program would use and lets the report read its input through it, as
// a report does, while everything the report would change goes nowhere:
//   - the input file is looked for, opened and read by the wrapped host,
//     and its bytes are noted in check_record on their way;
//   - the result file is never created: open_write hands back a stand-in
//     that takes every write and touches no folder;
//   - there is no terminal, so the screen's bytes go to standard output,
//     where this host drops them with the run-time error report;
//   - the break key is not watched.
// At the end of the run the `ending` it was given writes the diagnosis,
// through the wrapped host, and chooses the status the process ends with.
#ifndef MATRIX_REPORT_CHECK_CHECK_HOST_H
#define MATRIX_REPORT_CHECK_CHECK_HOST_H

#include "host/host.h"

class CheckHost final : public Host {
 public:
  // Given the status the report ends with; returns the process's status.
  using Ending = int (*)(Host& wrapped, int status);

  void wrap(Host& wrapped, Ending ending) {
    wrapped_ = &wrapped;
    ending_ = ending;
  }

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

  bool open_terminal() override { return false; }
  TerminalSize terminal_size() override { return {0, 0}; }
  void terminal_write(const std::uint8_t*, std::size_t) override {}
  void apply_screen_settings() override {}
  void restore_settings() override {}
  void discard_type_ahead() override {}
  void close_terminal() override {}

  void start_process() override;
  void start_break_watch(volatile std::sig_atomic_t&) override {}
  void stop_break_watch() override {}
  void copy_to_standard_output(const std::uint8_t*, std::size_t) override {}
  void flush_standard_output() override {}
  std::uint16_t write_standard_output(const std::uint8_t*, std::size_t) override { return 0; }
  std::uint16_t report_standard_output_refusal() override { return 0; }
  [[noreturn]] void end_process(int status) override;

 private:
  Host* wrapped_ = nullptr;
  Ending ending_ = nullptr;
};

// The handle open_write hands back: no host makes it.
constexpr HostHandle result_stand_in = -2;

#endif
