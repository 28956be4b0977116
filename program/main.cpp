// matrix_report: reads a matrix and a vector from "F:\ishodnii.txt" and
// writes its report to the screen and to "F:\rezultat.txt". A lone --help
// or --version is answered on standard output before anything else starts,
// so that no file is touched and the terminal stays as it was; a command
// line that begins with --check goes to the check (check/check_command.h)
// and one that begins with --verify to the verify (check/verify_command.h),
// which change nothing; every other command line runs the report.
#include <cstdint>
#include <string_view>

#include "check/check_command.h"
#include "check/verify_command.h"
#include "host/host.h"
#include "program/usage_texts.h"
#include "report/program_flow.h"

namespace {

// The text a command line of one known option asks for; empty for any
// other command line.
std::string_view answer_to(int argc, const char* const* argv) {
  if (argc != 2) return {};
  const std::string_view option = argv[1];
  if (option == usage_text::help_option) return usage_text::usage;
  if (option == usage_text::version_option) return usage_text::version;
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view answer = answer_to(argc, argv);
  if (!answer.empty()) {
    // One write of the whole text, straight from the host. A standard
    // output that refuses it is named on standard error and costs the
    // status, as it does at the end of a run.
    host().write_standard_output(reinterpret_cast<const std::uint8_t*>(answer.data()),
                                 answer.size());
    return host().report_standard_output_refusal() % 256;
  }
  if (is_check_command_line(argc, argv)) run_check_command(argc, argv);
  if (is_verify_command_line(argc, argv)) run_verify_command(argc, argv);
  run_report();
}
