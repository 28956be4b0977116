#include "check/check_lines.h"

#include "base/file_names.h"
#include "check/check_texts.h"
#include "host/host.h"
#include "report/report_texts.h"

CheckVerdict check_verdict;
CheckText diagnosis;

namespace {

namespace say = check_text;

// The name the diagnosis gives the file: a path the check was given, as
// it was given; under the report's own name, the name the report opened
// as the platform's user knows it (host/host.h): as it stands, or as its
// path below the working folder that the drive stands for.
void put_file() {
  if (check_record.target.kind != TargetKind::working_folder) {
    diagnosis.put(check_record.target.path);
    return;
  }
  std::string_view name(check_record.input_name, check_record.input_name_size);
  if (name.empty()) name = report_text::input_name;
  if (platform_names.drive_is_the_systems) {
    diagnosis.put(name);
    return;
  }
  for (const char c : below_drive(name)) diagnosis.put(is_name_separator(c) ? '/' : c);
}

}  // namespace

void begin_diagnosis(int status) {
  diagnosis.clear();
  check_verdict.finding = CheckFinding::other_stop;
  check_verdict.token_fault = TokenFault::bad_start;
  check_verdict.has_position = false;
  check_verdict.at = {0, 0};
  check_verdict.status = status;
  check_verdict.note_count = 0;
}

void begin_line(const InputPosition* at) {
  if (diagnosis.view().empty()) {
    check_verdict.has_position = at != nullptr;
    if (at != nullptr) check_verdict.at = *at;
  }
  put_file();
  if (at != nullptr) {
    diagnosis.put(':');
    diagnosis.put_position(*at);
  }
  diagnosis.put(": ");
}

void begin_note(CheckNoteKind kind, const InputPosition& at) {
  diagnosis.put('\n');
  begin_line(&at);
  diagnosis.put(say::note);
  if (check_verdict.note_count < most_notes) {
    check_verdict.notes[check_verdict.note_count++] = {kind, at};
  }
}
