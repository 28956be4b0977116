// Start-up, the statement check, and the end sequence shared by the normal
// end, a run-time error and a break.
#include "runtime/frame.h"

#include <cstdlib>
#include <cstring>

#include "base/address_text.h"
#include "base/decimal_text.h"
#include "base/run_codes.h"
#include "host/host.h"
#include "runtime/console.h"
#include "textio/text_stream.h"

std::uint16_t exit_code;
ErrorAddress error_address;
std::uint16_t error_statement;
RunFacts run_facts;

namespace {

// ---- The run-time error report ----------------------------------------
//
// "Runtime error NNN at SSSS:OOOO." CR LF: 33 bytes.

constexpr std::size_t report_size = 33;

// A closed or broken standard output loses the report but changes nothing
// else about the run's end.
void write_run_error_line() {
  char report[report_size + 1] = "Runtime error NNN at SSSS:OOOO.\r\n";
  const DecimalText code = decimal_text(exit_code % 256, 3);
  std::memcpy(report + 14, code.bytes, code.size);
  const AddressText address = address_text(error_address.segment, error_address.offset);
  std::memcpy(report + 21, address.bytes, address_text_size);
  host().write_standard_output(reinterpret_cast<const std::uint8_t*>(report), report_size);
}

bool is_open(const TextStream& s) {
  return s.mode == StreamMode::reading || s.mode == StreamMode::writing;
}

// The end sequence. Closing `screen` shows its waiting bytes and makes the
// break check once more, which may start a nested end with status 255.
[[noreturn]] void end_run() {
  if (is_open(keyboard)) close_stream(keyboard);
  if (is_open(screen)) close_stream(screen);
  stop_screen();
  if (error_address.segment != 0 || error_address.offset != 0) write_run_error_line();
  // A standard output that refused the screen's bytes or the report costs
  // a normal end its status; a run-time error or a break keeps its code.
  const std::uint16_t refused = host().report_standard_output_refusal();
  if (exit_code == code_normal_end) exit_code = refused;
  host().end_process(exit_code % 256);
  std::abort();  // not reached: end_process does not return
}

}  // namespace

void start_runtime() {
  io_status = 0;
  exit_code = 0;
  error_address = {0, 0};
  error_statement = 0;
  run_facts = RunFacts{};
  host().start_process();
}

void check_io(ErrorAddress address, std::uint16_t statement) {
  if (io_status != 0) run_error(io_status, address, statement);
}

void run_error(std::uint16_t code, ErrorAddress address, std::uint16_t statement) {
  exit_code = code;
  error_address = address;
  error_statement = statement;
  end_run();
}

void halt_program(std::uint16_t code) {
  exit_code = code;
  error_address = {0, 0};
  error_statement = 0;
  end_run();
}
