// The memory host's standard output and standard error: the policy every
// host runs, over a port that keeps their bytes in memory.
#include "tests/support/memory_host.h"

#include <algorithm>
#include <cstring>

std::size_t MemoryHost::append(char* to, std::size_t& size, const std::uint8_t* bytes,
                               std::size_t count, std::size_t capacity) {
  const std::size_t taken = std::min(count, capacity - size);
  if (taken > 0) std::memcpy(to + size, bytes, taken);
  size += taken;
  return taken;
}

// ---- The calls of standard output and standard error -----------------------

// A failing call refuses the raw writes it makes with its error; a short
// transfer is finished by the port's own loop.
void MemoryHost::copy_to_standard_output(const std::uint8_t* bytes, std::size_t size) {
  refusing_ = fails_with_code(begin(HostCall::copy_to_standard_output, -1, output_size_, size));
  GatheringHost::copy_to_standard_output(bytes, size);
  if (!gathering_) GatheringHost::flush_standard_output();
  refusing_ = false;
}

void MemoryHost::flush_standard_output() {
  refusing_ = fails_with_code(begin(HostCall::flush_standard_output, -1, output_size_, 0));
  GatheringHost::flush_standard_output();
  refusing_ = false;
}

std::uint16_t MemoryHost::write_standard_output(const std::uint8_t* bytes, std::size_t size) {
  refusing_ = fails_with_code(begin(HostCall::write_standard_output, -1, output_size_, size));
  const std::uint16_t code = GatheringHost::write_standard_output(bytes, size);
  refusing_ = false;
  return code;
}

std::uint16_t MemoryHost::report_standard_output_refusal() {
  begin(HostCall::report_standard_output_refusal, -1, 0, 0);
  return GatheringHost::report_standard_output_refusal();
}

void MemoryHost::write_error_line(std::string_view line) {
  begin(HostCall::write_error_line, -1, error_size_, line.size());
  GatheringHost::write_error_line(line);
}

// ---- The port of the gathered output ---------------------------------------

namespace {

constexpr OutputError output_error(HostError error) { return static_cast<OutputError>(error) + 1; }

HostError host_error(OutputError error) { return static_cast<HostError>(error - 1); }

}  // namespace

// Standard output that is full refuses what does not fit, as a full disk.
OutputError MemoryHost::Port::write_raw(OutputStream stream, const std::uint8_t* bytes,
                                        std::size_t size) {
  if (stream == OutputStream::standard_error) {
    host_.moved(host_.current_.moved +
                append(host_.error_, host_.error_size_, bytes, size, output_capacity));
    return 0;
  }
  if (host_.refusing_) return output_error(host_.fail_error_);
  const std::size_t put = append(host_.output_, host_.output_size_, bytes, size, output_capacity);
  host_.moved(host_.current_.moved + put);
  return put == size ? 0 : output_error(HostError::disk_full);
}

bool MemoryHost::Port::reader_gone(OutputError error) {
  return host_error(error) == HostError::broken_pipe;
}

std::uint16_t MemoryHost::Port::run_code(OutputError error) {
  return memory_host_code(host_error(error));
}

std::size_t MemoryHost::Port::error_text(OutputError error, char* text, std::size_t room) {
  const std::string_view name = host_error_name(host_error(error));
  const std::size_t size = std::min(name.size(), room);
  std::memcpy(text, name.data(), size);
  return size;
}

std::string_view MemoryHost::Port::line_end() { return "\n"; }
