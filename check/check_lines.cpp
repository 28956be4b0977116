#include "check/check_lines.h"

#include "check/check_texts.h"
#include "report/report_texts.h"

CheckVerdict check_verdict;
CheckText diagnosis;

namespace {

namespace say = check_text;

// The name the diagnosis gives the file: a path the check was given, as
// it was given; under the report's own name, the name the report opened,
// its drive standing for the working folder except on Windows.
void put_file() {
  if (check_record.target.kind != TargetKind::working_folder) {
    diagnosis.put(check_record.target.path);
    return;
  }
  std::string_view name(check_record.input_name, check_record.input_name_size);
  if (name.empty()) name = text::input_name;
  if (say::names_keep_drive) {
    diagnosis.put(name);
    return;
  }
  if (name.size() >= 2 && name[1] == ':') {
    name.remove_prefix(2);
    if (!name.empty() && (name[0] == '\\' || name[0] == '/')) name.remove_prefix(1);
  }
  for (const char c : name) diagnosis.put(c == '\\' ? '/' : c);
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
