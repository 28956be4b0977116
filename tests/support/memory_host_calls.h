// What the memory host records and can make fail: the seam's calls and the
// host errors, each listed once below (the enums, the tables and the names
// are all made from these lists), and the record of one call.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_MEMORY_HOST_CALLS_H
#define MATRIX_REPORT_TESTS_SUPPORT_MEMORY_HOST_CALLS_H

#include <cstdint>

#include "base/run_codes.h"

// A broken pipe has no code of its own: its host number passes through,
// as on POSIX (EPIPE, 32). A short transfer is no error of the call.
inline constexpr std::uint16_t memory_broken_pipe_number = 32;

// The host errors the program's code table tells apart, each with the
// run-time code a failing call returns for it. A short transfer is a call
// that goes through but moves fewer bytes.
#define MEMORY_HOST_ERRORS(X)                      \
  X(file_not_found, code_file_not_found)           \
  X(path_not_found, code_path_not_found)           \
  X(too_many_open_files, code_too_many_open_files) \
  X(access_denied, code_access_denied)             \
  X(disk_full, code_disk_write_error)              \
  X(device_io_error, code_device_io_error)         \
  X(broken_pipe, memory_broken_pipe_number)        \
  X(short_transfer, 0)

// The seam's calls (host/host.h), one name each.
#define MEMORY_HOST_CALLS(X)        \
  X(open_read)                      \
  X(open_write)                     \
  X(read)                           \
  X(write)                          \
  X(close)                          \
  X(is_device)                      \
  X(find_case_blind)                \
  X(is_folder)                      \
  X(find_in_folder)                 \
  X(open_read_path)                 \
  X(named_path_kind)                \
  X(standard_input)                 \
  X(standard_output)                \
  X(open_terminal)                  \
  X(terminal_size)                  \
  X(terminal_write)                 \
  X(apply_screen_settings)          \
  X(restore_settings)               \
  X(discard_type_ahead)             \
  X(close_terminal)                 \
  X(start_process)                  \
  X(start_break_watch)              \
  X(stop_break_watch)               \
  X(copy_to_standard_output)        \
  X(flush_standard_output)          \
  X(write_standard_output)          \
  X(report_standard_output_refusal) \
  X(write_error_line)               \
  X(end_process)

#define MEMORY_HOST_ERROR_ENUMERATOR(name, code) name,
enum class HostError : std::uint8_t { MEMORY_HOST_ERRORS(MEMORY_HOST_ERROR_ENUMERATOR) };
#undef MEMORY_HOST_ERROR_ENUMERATOR

#define MEMORY_HOST_CALL_ENUMERATOR(name) name,
enum class HostCall : std::uint8_t { MEMORY_HOST_CALLS(MEMORY_HOST_CALL_ENUMERATOR) };
#undef MEMORY_HOST_CALL_ENUMERATOR

#define MEMORY_HOST_ERROR_VALUE(name, code) HostError::name,
inline constexpr HostError every_host_error[] = {MEMORY_HOST_ERRORS(MEMORY_HOST_ERROR_VALUE)};
#undef MEMORY_HOST_ERROR_VALUE

// The run-time code a failing call returns for `error`; 0 for a short
// transfer, which is no error of the call itself.
std::uint16_t memory_host_code(HostError error);
const char* host_error_name(HostError error);
const char* host_call_name(HostCall call);

// One call as the host received it.
struct HostCallRecord {
  HostCall call;
  std::int8_t file;        // the file it concerns (see file_name), -1 for none
  std::uint32_t position;  // bytes of the file, terminal or standard output before it
  std::uint32_t size;      // bytes it was asked to move
  std::uint32_t moved;     // bytes it moved
  bool failed;             // the call chosen to fail
};

#endif
