#include "check/check_host.h"

#include <algorithm>
#include <cstring>

#include "check/check_record.h"
#include "host/host.h"

std::uint16_t CheckHost::open_read(std::string_view name, HostHandle& handle) {
  std::uint16_t code = 0;
  if (target_.kind == TargetKind::working_folder) {
    const std::size_t size = std::min(name.size(), stream_name_limit);
    std::memcpy(check_record.input_name, name.data(), size);
    check_record.input_name_size = static_cast<std::uint8_t>(size);
    code = wrapped_->open_read(name, handle);
  } else {
    code = wrapped_->open_read_path(target_.path, handle);
  }
  if (code == 0) check_record.input_handle = handle;
  return code;
}

std::uint16_t CheckHost::open_write(std::string_view, HostHandle& handle) {
  handle = result_stand_in;
  return 0;
}

std::uint16_t CheckHost::read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                              std::size_t& got) {
  const std::uint16_t code = wrapped_->read(handle, buffer, size, got);
  if (handle == check_record.input_handle) check_record.input.feed(buffer, got);
  return code;
}

// The stand-in takes every byte, as a disk with room would.
std::uint16_t CheckHost::write(HostHandle handle, const std::uint8_t* bytes, std::size_t size,
                               std::size_t& put) {
  if (handle == result_stand_in) {
    put = size;
    return 0;
  }
  return wrapped_->write(handle, bytes, size, put);
}

std::uint16_t CheckHost::close(HostHandle handle) {
  if (handle == result_stand_in) return 0;
  return wrapped_->close(handle);
}

bool CheckHost::is_device(HostHandle handle) {
  return handle != result_stand_in && wrapped_->is_device(handle);
}

// A path the check was given is opened as it stands: no other spelling of
// it, and nothing of the working folder, is looked for. Under the report's
// own name the result file is looked for too, as a report would; only
// looked at, never opened.
bool CheckHost::find_case_blind(std::string_view name, char* found, std::size_t room) {
  if (target_.kind != TargetKind::working_folder) return false;
  return wrapped_->find_case_blind(name, found, room);
}

HostHandle CheckHost::standard_input() { return wrapped_->standard_input(); }

HostHandle CheckHost::standard_output() { return wrapped_->standard_output(); }

void CheckHost::let_input_go() {
  if (check_record.input_handle == no_host_handle) return;
  wrapped_->close(check_record.input_handle);
  check_record.input_handle = no_host_handle;
}

// Back to the check's contain_run, past the report's frames, which hold
// nothing that a destructor would have to end (see check_run.cpp).
void CheckHost::end_process(int status) { leave_contained_run(status); }
