// The verify host: the host of one run of the report under `matrix_report
// --verify`. Like the check host (check/check_host.h) it lets the report
// read its input through the host it wraps and changes nothing; unlike it,
// it keeps every byte the report writes to its result file, which are the
// bytes the file would hold: the whole 128-byte blocks, and after a normal
// end the last one too. It also keeps what opening and reading the input
// answered, so that a file that cannot be read is told from a report.
#ifndef MATRIX_REPORT_CHECK_VERIFY_HOST_H
#define MATRIX_REPORT_CHECK_VERIFY_HOST_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/run_codes.h"
#include "host/host.h"
#include "textio/text_stream.h"

class VerifyHost final : public Host {
 public:
  // The most a report writes is a few KiB; a run that writes more than
  // this is kept to this and marked.
  static constexpr std::size_t report_limit = std::size_t{32} * 1024;

  // Stands in for `wrapped` in a run on the input at `input_path`; an
  // empty path: the report's own name in the working folder.
  void wrap(Host& wrapped, std::string_view input_path);

  std::string_view report() const { return {reinterpret_cast<const char*>(report_), report_size_}; }
  bool report_overflowed() const { return report_overflowed_; }
  // 0, or the code that opening the input last answered.
  std::uint16_t open_code() const { return open_code_; }
  // 0, or the code of the first refused read of the input.
  std::uint16_t read_code() const { return read_code_; }
  // The name the report opened its input by (the working folder only).
  std::string_view input_name() const { return {input_name_, input_name_size_}; }
  // Closes the input, which a report leaves open.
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
  // The report names no file so.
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
  // Back to the verify's contain_run (host/host.h).
  [[noreturn]] void end_process(int status) override { leave_contained_run(status); }

 private:
  Host* wrapped_ = nullptr;
  std::string_view input_path_;
  HostHandle input_handle_ = no_host_handle;
  std::uint16_t open_code_ = 0;
  std::uint16_t read_code_ = 0;
  char input_name_[stream_name_limit + 1] = {};
  std::size_t input_name_size_ = 0;
  std::uint8_t report_[report_limit] = {};
  std::size_t report_size_ = 0;
  bool report_overflowed_ = false;
};

#endif
