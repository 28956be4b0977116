#include "check/in_process_host.h"

#include <algorithm>
#include <cstring>

void InProcessHost::wrap(Host& wrapped, const CheckTarget& target) {
  wrapped_ = &wrapped;
  target_ = target;
  input_handle_ = no_host_handle;
  open_code_ = 0;
  read_code_ = 0;
  input_name_size_ = 0;
}

// A path is opened as it stands; under the report's own name the report
// looks for its input as it always does.
std::uint16_t InProcessHost::open_read(std::string_view name, HostHandle& handle) {
  if (target_.kind == TargetKind::working_folder) {
    input_name_size_ = std::min(name.size(), stream_name_limit);
    std::memcpy(input_name_, name.data(), input_name_size_);
    open_code_ = wrapped_->open_read(name, handle);
  } else {
    open_code_ = wrapped_->open_read_path(target_.path, handle);
  }
  if (open_code_ == 0) input_handle_ = handle;
  return open_code_;
}

std::uint16_t InProcessHost::open_write(std::string_view, HostHandle& handle) {
  handle = result_stand_in;
  return 0;
}

std::uint16_t InProcessHost::read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                                  std::size_t& got) {
  const std::uint16_t code = wrapped_->read(handle, buffer, size, got);
  if (code != 0 && handle == input_handle_ && read_code_ == 0) read_code_ = code;
  return code;
}

// The stand-in takes every byte, as a disk with room would.
std::uint16_t InProcessHost::write(HostHandle handle, const std::uint8_t* bytes, std::size_t size,
                                   std::size_t& put) {
  if (handle != result_stand_in) return wrapped_->write(handle, bytes, size, put);
  take_result(bytes, size);
  put = size;
  return 0;
}

std::uint16_t InProcessHost::close(HostHandle handle) {
  if (handle == result_stand_in) return 0;
  return wrapped_->close(handle);
}

bool InProcessHost::is_device(HostHandle handle) {
  return handle != result_stand_in && wrapped_->is_device(handle);
}

// A path given is opened as it stands: no other spelling of it, and
// nothing of the working folder, is looked for. Under the report's own
// name the result file is looked for too, as a report would; only looked
// at, never opened.
bool InProcessHost::find_case_blind(std::string_view name, char* found, std::size_t room) {
  if (target_.kind != TargetKind::working_folder) return false;
  return wrapped_->find_case_blind(name, found, room);
}

void InProcessHost::let_input_go() {
  if (input_handle_ == no_host_handle) return;
  wrapped_->close(input_handle_);
  input_handle_ = no_host_handle;
}
