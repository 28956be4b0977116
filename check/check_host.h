// The check host: the host of one input's run under `matrix_report
// --check`. It wraps the host the program would use and lets the report
// read its input through it, as a report does, while everything the report
// would change goes nowhere:
//   - the input is looked for, opened and read by the wrapped host (under
//     the report's own name, or at the path the check was given), and its
//     bytes are noted in check_record on their way;
//   - the result file is never created: open_write hands back a stand-in
//     that takes every write and touches no folder;
//   - there is no terminal, so the screen's bytes go to standard output,
//     where this host drops them with the run-time error report;
//   - the break key is not watched, and the process was readied once, by
//     the check, before its first input.
// The run ends through end_process, which leaves the contained run that
// the check started it in (host/host.h): the process goes on to
// the diagnosis and the next input.
#ifndef MATRIX_REPORT_CHECK_CHECK_HOST_H
#define MATRIX_REPORT_CHECK_CHECK_HOST_H

#include "base/run_codes.h"
#include "check/check_target.h"
#include "host/host.h"

class CheckHost final : public Host {
 public:
  // Stands in for `wrapped` in a run on `target`.
  void wrap(Host& wrapped, const CheckTarget& target) {
    wrapped_ = &wrapped;
    target_ = target;
  }

  // Closes the input, which a report leaves open to the end of its
  // process: the check lets each input go once its diagnosis is made.
  void let_input_go();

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
  // The report names no file so: these answer as for a path that is not
  // there, and look at nothing.
  bool is_folder(std::string_view) override { return false; }
  bool find_in_folder(std::string_view, std::string_view, char*, std::size_t) override {
    return false;
  }
  std::uint16_t open_read_path(std::string_view, HostHandle&) override {
    return code_file_not_found;
  }
  NamedPathKind named_path_kind(std::string_view) override { return NamedPathKind::absent; }

  bool open_terminal() override { return false; }
  TerminalSize terminal_size() override { return {0, 0}; }
  void terminal_write(const std::uint8_t*, std::size_t) override {}
  void apply_screen_settings() override {}
  void restore_settings() override {}
  void discard_type_ahead() override {}
  void close_terminal() override {}

  void start_process() override {}
  void start_break_watch(volatile std::sig_atomic_t&) override {}
  void stop_break_watch() override {}
  void copy_to_standard_output(const std::uint8_t*, std::size_t) override {}
  void flush_standard_output() override {}
  std::uint16_t write_standard_output(const std::uint8_t*, std::size_t) override { return 0; }
  std::uint16_t report_standard_output_refusal() override { return 0; }
  void write_error_line(std::string_view) override {}
  [[noreturn]] void end_process(int status) override;

 private:
  Host* wrapped_ = nullptr;
  CheckTarget target_ = working_folder_target;
};

// The handle open_write hands back: no host makes it.
constexpr HostHandle result_stand_in = -2;

#endif
