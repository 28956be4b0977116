// matrix_report: reads a matrix and a vector from "F:\ishodnii.txt" and
// writes its report to the screen and to "F:\rezultat.txt". A lone --help
// or --version is answered on standard output before anything else starts,
// so that no file is touched and the terminal stays as it was; a lone
// --check runs the report without changing anything and says where it
// would stop (check/check_run.h); every other command line is ignored.
#include <cstdint>
#include <string_view>

#include "check/check_run.h"
#include "check/check_texts.h"
#include "host/host.h"
#include "program/usage_texts.h"
#include "report/program_flow.h"
#include "report/program_state.h"
#include "runtime/console.h"
#include "runtime/frame.h"

namespace {

// The text a command line of one known option asks for; empty for any
// other command line.
std::string_view answer_to(int argc, const char* const* argv) {
  if (argc != 2) return {};
  const std::string_view option = argv[1];
  if (option == text::help_option) return text::usage;
  if (option == text::version_option) return text::version;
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
  if (argc == 2 && std::string_view(argv[1]) == check_text::option) run_check();
  start_runtime();
  clear_report_state();
  start_screen();
  run_matrix_report();
}
