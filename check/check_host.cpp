/*
 * Passes each call to the in-process host first, then notes its outcome in check_record. open_read
 * sets the handle by which read knows the input, and let_input_go clears it.
 */
#include "check/check_host.h"

#include <cstring>

#include "check/check_record.h"
#include "host/host.h"

std::uint16_t CheckHost::open_read(std::string_view name, HostHandle& handle) {
  const std::uint16_t code = InProcessHost::open_read(name, handle);
  const std::string_view opened = input_name();
  // The name is kept even when the open failed, so a diagnosis can still give it.
  std::memcpy(check_record.input_name, opened.data(), opened.size());
  check_record.input_name_size = static_cast<std::uint8_t>(opened.size());
  if (code == 0) check_record.input_handle = handle;
  return code;
}

std::uint16_t CheckHost::read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                              std::size_t& got) {
  const std::uint16_t code = InProcessHost::read(handle, buffer, size, got);
  if (handle == check_record.input_handle) check_record.input.feed(buffer, got);
  return code;
}

void CheckHost::let_input_go() {
  InProcessHost::let_input_go();
  check_record.input_handle = no_host_handle;
}
