#include "check/check_run.h"

#include <cstdint>
#include <cstdlib>

#include "check/check_diagnosis.h"
#include "check/check_host.h"
#include "check/check_record.h"
#include "check/check_target.h"
#include "check/named_refusal.h"
#include "host/host.h"
#include "report/program_flow.h"
#include "report/report_texts.h"
#include "textio/token_read.h"

namespace {

CheckHost check_host;

void run_report_in_check(void*) { run_report(); }

// The input that the target names, or that the report would find under
// its own name, when it is no file to be read (check/named_refusal.h).
bool refused(Host& wrapped, const CheckTarget& target) {
  if (target.kind != TargetKind::working_folder) {
    return refuse_named_path(wrapped, target.path, "check");
  }
  char found[stream_name_limit + 1];
  if (!wrapped.find_case_blind(report_text::input_name, found, sizeof found)) return false;
  char path[stream_name_limit + 1];
  const std::size_t size = system_path_of_name(found, path);
  return refuse_named_path(wrapped, std::string_view(path, size), "check");
}

// One input: the report run on it through the check host, then its lines
// on standard output through the wrapped host. The run ends at the check
// host's end_process, which long-jumps back to contain_run. That is sound
// because no frame between the two holds an object with a destructor that
// would have to run: this file, the report and the layers under it keep
// their state in globals and plain values, and must go on doing so.
int check_one(Host& wrapped, const CheckTarget& target) {
  if (refused(wrapped, target)) return check_refused_status;
  clear_check_record(target);
  check_host.wrap(wrapped, target);
  use_host(check_host);
  token_watch = note_token;
  const int status = contain_run(run_report_in_check, nullptr);
  token_watch = nullptr;
  use_host(wrapped);
  diagnose(wrapped, status);
  check_host.let_input_go();
  const std::string_view lines = check_lines();
  wrapped.write_standard_output(reinterpret_cast<const std::uint8_t*>(lines.data()), lines.size());
  return status;
}

}  // namespace

void run_check(const CheckNames& names) {
  Host& wrapped = host();
  wrapped.start_process();
  int status = 0;
  if (names.size() == 0) {
    status = check_one(wrapped, working_folder_target);
  }
  for (int n = 0; n < names.size(); ++n) {
    const int file_status = check_one(wrapped, target_of_name(wrapped, names[n]));
    if (status == 0) status = file_status;
  }
  const std::uint16_t refused = wrapped.report_standard_output_refusal();
  wrapped.end_process(status == 0 && refused != 0 ? refused % 256 : status);
  std::abort();  // not reached: end_process does not return
}
