// The in-process host: the common part of the hosts that run the report
// inside this process, on one input, for `--check` and `--verify`. It
// wraps the host the program would use and lets the report read its input
// through it, as a report does, while everything the report would change
// goes nowhere:
//   - the input is looked for, opened and read by the wrapped host (under
//     the report's own name, or at the path it was given); what opening
//     and reading it answered is kept;
//   - the result file is never created: open_write hands back a stand-in
//     that takes every write and touches no folder, and hands the bytes to
//     take_result;
//   - there is no terminal, so the screen's bytes go to standard output,
//     where this host drops them with the run-time error report;
//   - the break key is not watched, and the process was readied once,
//     before the first input.
// The run ends through end_process, which leaves the contained run that
// it was started in (host/host.h): the process goes on to the next step.
#ifndef MATRIX_REPORT_CHECK_IN_PROCESS_HOST_H
#define MATRIX_REPORT_CHECK_IN_PROCESS_HOST_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/run_codes.h"
#include "check/check_target.h"
#include "host/host.h"
#include "textio/text_stream.h"

class InProcessHost : public Host {
 public:
  // Stands in for `wrapped` in a run on `target`.
  void wrap(Host& wrapped, const CheckTarget& target);

  // 0, or the code that opening the input last answered.
  std::uint16_t open_code() const { return open_code_; }
  // 0, or the code of the first refused read of the input.
  std::uint16_t read_code() const { return read_code_; }
  // The name the report opened its input by (the working folder only).
  std::string_view input_name() const { return {input_name_, input_name_size_}; }
  // The input's handle while it is open, else no_host_handle.
  HostHandle input_handle() const { return input_handle_; }
  // Closes the input, which a report leaves open to the end of its
  // process: each input is let go once the run on it is over.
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
  HostHandle standard_input() override { return wrapped_->standard_input(); }
  HostHandle standard_output() override { return wrapped_->standard_output(); }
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
  // Back to the contain_run that started the report (host/host.h), past
  // the report's frames, which hold nothing that a destructor would have
  // to end.
  [[noreturn]] void end_process(int status) override { leave_contained_run(status); }

 protected:
  Host& wrapped() const { return *wrapped_; }

 private:
  // The bytes the report writes to its result file, in order; dropped
  // unless a host keeps them. Not pure: a pure call's slot would link the
  // run-time library's terminate path, whose start-up takes a block of the
  // heap that the report itself never asks for.
  virtual void take_result(const std::uint8_t*, std::size_t) {}

  Host* wrapped_ = nullptr;
  CheckTarget target_ = working_folder_target;
  HostHandle input_handle_ = no_host_handle;
  std::uint16_t open_code_ = 0;
  std::uint16_t read_code_ = 0;
  char input_name_[stream_name_limit + 1] = {};
  std::size_t input_name_size_ = 0;
};

// The handle open_write hands back: no host makes it.
constexpr HostHandle result_stand_in = -2;

#endif
