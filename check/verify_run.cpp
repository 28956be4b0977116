#include "check/verify_run.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "base/file_names.h"
#include "check/check_text.h"
#include "check/named_refusal.h"
#include "check/verify_host.h"
#include "check/verify_lines.h"
#include "host/host.h"
#include "report/program_flow.h"
#include "report/report_texts.h"

VerifyVerdict verify_verdict;

namespace {

VerifyHost verify_host;
ArchivedBytes archived;
CheckText lines;

// A path and room for it: a folder's path and an entry's name, more than
// any host takes.
struct PathRoom {
  static constexpr std::size_t room = 8192;
  char bytes[room];
  std::size_t size;
  std::string_view view() const { return {bytes, size}; }
};

PathRoom input_path;
PathRoom result_path;
char result_program_name[stream_name_limit + 1];

// The two files of one NAME, as the user knows them.
struct VerifyFiles {
  bool working_folder;   // the report's own names, found as the report finds them
  bool result_found;     // looked for in any case and found (folders and the working folder)
  bool result_any_case;  // the result file's name was matched in any case
};

// Not substr: the program's code stays clear of calls that may throw.
std::string_view last_part(std::string_view name) {
  const std::size_t start = last_part_start(name);
  return {name.data() + start, name.size() - start};
}

// `entry` of the report's file named `program_name`, found in any case in
// `folder` ("." where empty), and joined to it.
void find_in(Host& host, std::string_view folder, std::string_view program_name, PathRoom& path,
             bool& found) {
  const std::string_view entry = last_part(program_name);
  char found_entry[256];
  found = host.find_in_folder(folder.empty() ? std::string_view(".") : folder, entry, found_entry,
                              sizeof found_entry);
  const std::string_view name = found ? std::string_view(found_entry) : entry;
  if (folder.empty()) {
    for (std::size_t i = 0; i < name.size(); ++i) path.bytes[i] = name[i];
    path.size = name.size();
    return;
  }
  path.size = path_in_folder(platform_names.paths, folder, name, path.bytes, PathRoom::room);
  if (path.size > PathRoom::room) path.size = 0;
}

// The working folder's file under the report's own name, as the user
// knows it; `program_name` receives the name found, if any.
bool find_own(Host& host, std::string_view name, PathRoom& path, char* program_name) {
  const bool found = host.find_case_blind(name, program_name, stream_name_limit + 1);
  path.size = system_path_of_name(found ? std::string_view(program_name) : name, path.bytes);
  return found;
}

VerifyFiles find_files(Host& host, const CheckNames& names, int n) {
  if (names.size() == 0) {
    const bool found = find_own(host, report_text::result_name, result_path, result_program_name);
    char input_name[stream_name_limit + 1];
    find_own(host, report_text::input_name, input_path, input_name);
    return {true, found, true};
  }
  const std::string_view name = names[n];
  bool found = false;
  if (host.is_folder(name)) {
    find_in(host, name, report_text::input_name, input_path, found);
    find_in(host, name, report_text::result_name, result_path, found);
    return {false, found, true};
  }
  // A result file named as it stands; its input in its folder.
  for (std::size_t i = 0; i < name.size() && i < PathRoom::room; ++i)
    result_path.bytes[i] = name[i];
  result_path.size = std::min(name.size(), PathRoom::room);
  const std::string_view folder(name.data(), last_path_part_start(platform_names.paths, name));
  find_in(host, folder, report_text::input_name, input_path, found);
  return {false, true, false};
}

void say_unreadable(std::string_view path, const Unreadable& what, VerifyFinding finding) {
  put_unreadable(lines, path, what);
  verify_verdict.finding = finding;
  verify_verdict.status = verify_trouble_status;
}

// Reads the whole result file; 0 or the code that stopped it.
std::uint16_t read_result(Host& host, const VerifyFiles& files, std::uint16_t& read_code) {
  archived.clear();
  read_code = 0;
  HostHandle handle = no_host_handle;
  const std::uint16_t code = files.working_folder && files.result_found
                                 ? host.open_read(result_program_name, handle)
                                 : host.open_read_path(result_path.view(), handle);
  if (code != 0) return code;
  std::uint8_t block[4096];
  for (;;) {
    std::size_t got = 0;
    read_code = host.read(handle, block, sizeof block, got);
    if (read_code != 0 || got == 0) break;
    archived.feed(block, got);
  }
  host.close(handle);
  return 0;
}

void run_report_in_verify(void*) { run_report(); }

// One NAME: its lines in `lines`, its verdict in verify_verdict.
void verify_one(Host& host, const CheckNames& names, int n) {
  const VerifyFiles files = find_files(host, names, n);
  const std::string_view result = result_path.view();
  const std::string_view input = input_path.view();
  verify_verdict.run_status = 0;
  verify_verdict.comparison = {};
  verify_verdict.archived_size = 0;
  Unreadable what{true, host.named_path_kind(result), 0, false, files.result_any_case, input};
  if (is_refused_kind(what.kind) || what.kind == NamedPathKind::folder) {
    say_unreadable(result, what, VerifyFinding::result_unreadable);
    return;
  }
  std::uint16_t read_code = 0;
  what.code = read_result(host, files, read_code);
  if (what.code == 0 && read_code != 0) {
    what.code = read_code;
    what.in_reading = true;
  }
  if (what.code != 0) {
    say_unreadable(result, what, VerifyFinding::result_unreadable);
    return;
  }
  verify_verdict.archived_size = archived.size;
  Unreadable input_what{false, host.named_path_kind(input), 0, false, true, result};
  if (is_refused_kind(input_what.kind) || input_what.kind == NamedPathKind::folder) {
    say_unreadable(input, input_what, VerifyFinding::input_unreadable);
    return;
  }
  verify_host.wrap(host, files.working_folder ? std::string_view() : input);
  use_host(verify_host);
  const int status = contain_run(run_report_in_verify, nullptr);
  use_host(host);
  verify_host.let_input_go();
  verify_verdict.run_status = status;
  if (verify_host.open_code() != 0 || verify_host.read_code() != 0) {
    input_what.in_reading = verify_host.open_code() == 0;
    input_what.code = input_what.in_reading ? verify_host.read_code() : verify_host.open_code();
    say_unreadable(input, input_what, VerifyFinding::input_unreadable);
    return;
  }
  const std::string_view report = verify_host.report();
  compare_with_report(report, archived, verify_verdict.comparison);
  if (verify_verdict.comparison.same) {
    put_same(lines, result, input, status, report.size());
    verify_verdict.finding = VerifyFinding::same;
    verify_verdict.status = verify_same_status;
    return;
  }
  put_different(lines, result, input, report, archived, verify_verdict.comparison);
  verify_verdict.finding = VerifyFinding::different;
  verify_verdict.status = verify_different_status;
}

}  // namespace

void run_verify(const CheckNames& names) {
  Host& host = ::host();
  host.start_process();
  int status = verify_same_status;
  const int count = names.size() == 0 ? 1 : names.size();
  for (int n = 0; n < count; ++n) {
    lines.clear();
    verify_one(host, names, n);
    const std::string_view text = lines.view();
    host.write_standard_output(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    status = std::max(status, verify_verdict.status);
  }
  if (host.report_standard_output_refusal() != 0) status = verify_trouble_status;
  host.end_process(status);
  std::abort();  // not reached: end_process does not return
}
