#include "check/check_run.h"

#include "check/check_diagnosis.h"
#include "check/check_host.h"
#include "check/check_record.h"
#include "host/host.h"
#include "report/program_flow.h"
#include "report/program_state.h"
#include "runtime/console.h"
#include "runtime/frame.h"

namespace {

CheckHost check_host;

}  // namespace

void run_check() {
  check_host.wrap(host(), end_check);
  use_host(check_host);
  clear_check_record();
  token_watch = note_token;
  start_runtime();
  clear_report_state();
  start_screen();
  run_matrix_report();
}

void stop_check() {
  token_watch = nullptr;
  use_platform_host();
}
