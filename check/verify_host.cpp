#include "check/verify_host.h"

#include <algorithm>
#include <cstring>

namespace {

// The handle open_write hands back: no host makes it.
constexpr HostHandle result_keeper = -2;

}  // namespace

void VerifyHost::wrap(Host& wrapped, std::string_view input_path) {
  wrapped_ = &wrapped;
  input_path_ = input_path;
  input_handle_ = no_host_handle;
  open_code_ = 0;
  read_code_ = 0;
  input_name_size_ = 0;
  report_size_ = 0;
  report_overflowed_ = false;
}

// A path is opened as it stands; under the report's own name the report
// looks for its input as it always does.
std::uint16_t VerifyHost::open_read(std::string_view name, HostHandle& handle) {
  if (input_path_.empty()) {
    input_name_size_ = std::min(name.size(), stream_name_limit);
    std::memcpy(input_name_, name.data(), input_name_size_);
    open_code_ = wrapped_->open_read(name, handle);
  } else {
    open_code_ = wrapped_->open_read_path(input_path_, handle);
  }
  if (open_code_ == 0) input_handle_ = handle;
  return open_code_;
}

std::uint16_t VerifyHost::open_write(std::string_view, HostHandle& handle) {
  handle = result_keeper;
  return 0;
}

std::uint16_t VerifyHost::read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                               std::size_t& got) {
  const std::uint16_t code = wrapped_->read(handle, buffer, size, got);
  if (code != 0 && handle == input_handle_ && read_code_ == 0) read_code_ = code;
  return code;
}

// The keeper takes every byte, as a disk with room would.
std::uint16_t VerifyHost::write(HostHandle handle, const std::uint8_t* bytes, std::size_t size,
                                std::size_t& put) {
  if (handle != result_keeper) return wrapped_->write(handle, bytes, size, put);
  const std::size_t kept = std::min(size, report_limit - report_size_);
  std::memcpy(report_ + report_size_, bytes, kept);
  report_size_ += kept;
  if (kept < size) report_overflowed_ = true;
  put = size;
  return 0;
}

std::uint16_t VerifyHost::close(HostHandle handle) {
  if (handle == result_keeper) return 0;
  return wrapped_->close(handle);
}

bool VerifyHost::is_device(HostHandle handle) {
  return handle != result_keeper && wrapped_->is_device(handle);
}

bool VerifyHost::find_case_blind(std::string_view name, char* found, std::size_t room) {
  if (!input_path_.empty()) return false;
  return wrapped_->find_case_blind(name, found, room);
}

void VerifyHost::let_input_go() {
  if (input_handle_ == no_host_handle) return;
  wrapped_->close(input_handle_);
  input_handle_ = no_host_handle;
}
