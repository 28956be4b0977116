// The memory host's set-up, its record of the calls and the failure it is
// told to plan.
#include "tests/support/memory_host.h"

namespace {

// Each table takes its entries in the order of a macro list, and the functions below index it by
// the enumerator's value without a range check, so the enumerators must run from 0 in that same
// order.
#define MEMORY_HOST_ERROR_CODE(name, code) code,
constexpr std::uint16_t error_codes[] = {MEMORY_HOST_ERRORS(MEMORY_HOST_ERROR_CODE)};
#undef MEMORY_HOST_ERROR_CODE

#define MEMORY_HOST_ERROR_NAME(name, code) #name,
constexpr const char* error_names[] = {MEMORY_HOST_ERRORS(MEMORY_HOST_ERROR_NAME)};
#undef MEMORY_HOST_ERROR_NAME

#define MEMORY_HOST_CALL_NAME(name) #name,
constexpr const char* call_names[] = {MEMORY_HOST_CALLS(MEMORY_HOST_CALL_NAME)};
#undef MEMORY_HOST_CALL_NAME

}  // namespace

std::uint16_t memory_host_code(HostError error) { return error_codes[static_cast<int>(error)]; }

const char* host_error_name(HostError error) { return error_names[static_cast<int>(error)]; }

const char* host_call_name(HostCall call) { return call_names[static_cast<int>(call)]; }

// ---- Set-up ----------------------------------------------------------------

void MemoryHost::reset() {
  // Slots are only marked free. records_ and fail_error_ also keep old values, which go unread
  // while calls_ and fail_at_ are 0.
  for (File& f : files_) f.used = false;
  for (OpenFile& h : handles_) h.used = false;
  path_kind_count_ = 0;
  read_chunk_ = 0;
  write_chunk_ = 0;
  terminal_present_ = false;
  terminal_open_ = false;
  terminal_width_ = 0;
  terminal_height_ = 0;
  settings_applied_ = false;
  settings_restores_ = 0;
  keys_waiting_ = 0;
  terminal_size_ = 0;
  break_flag_ = nullptr;
  ended_ = false;
  end_status_ = -1;
  output_size_ = 0;
  error_size_ = 0;
  gathering_ = false;
  refusing_ = false;
  gathered_output_.clear();
  calls_ = 0;
  fail_at_ = 0;
  observer_ = nullptr;
}

// ---- Planned failures ------------------------------------------------------

void MemoryHost::fail_call(std::uint32_t n, HostError error) {
  // `n` counts from the calls already made: after 5 calls, n = 2 plans call 7. Zero cancels the
  // plan, since begin counts up before it compares.
  fail_at_ = n == 0 ? 0 : calls_ + n;
  fail_error_ = error;
}

std::optional<HostCallRecord> MemoryHost::failed_call() const {
  // No record to give until the planned call has been made, or when its number lies beyond the
  // records kept.
  if (fail_at_ == 0 || fail_at_ > calls_ || fail_at_ > record_limit) return std::nullopt;
  return records_[fail_at_ - 1];
}

// ---- Recording -----------------------------------------------------------

bool MemoryHost::begin(HostCall call, int file, std::size_t position, std::size_t size) {
  // Counted first, so call 1 lands in records_[0].
  ++calls_;
  const bool failing = calls_ == fail_at_;
  current_ = HostCallRecord{call,
                            static_cast<std::int8_t>(file),
                            static_cast<std::uint32_t>(position),
                            static_cast<std::uint32_t>(size),
                            0,
                            failing};
  if (calls_ <= record_limit) records_[calls_ - 1] = current_;
  // The observer sees the call before its effect, with moved still 0. Whether this call fails is
  // already settled, so a failure planned from here with fail_call can strike the next call at the
  // earliest.
  if (observer_ != nullptr) observer_(current_);
  return failing;
}

// Belongs to the latest begin, so it must run before another call is begun.
void MemoryHost::moved(std::size_t bytes) {
  current_.moved = static_cast<std::uint32_t>(bytes);
  if (calls_ <= record_limit) records_[calls_ - 1].moved = current_.moved;
}

// A planned short transfer is no error: the call goes on.
bool MemoryHost::fails_with_code(bool failing) const {
  return failing && fail_error_ != HostError::short_transfer;
}

// Fewer bytes than asked, but at least one, so that a read is not taken
// for the end of the file.
std::size_t MemoryHost::short_size(std::size_t size) const { return size > 1 ? size / 2 : size; }
