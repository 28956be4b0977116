// What the check reads for one NAME of its command line, or for none: the
// report's own input in the working folder, found as the report finds it;
// a file named as the user wrote it; or the input found in a folder the
// user named.
#ifndef MATRIX_REPORT_CHECK_CHECK_TARGET_H
#define MATRIX_REPORT_CHECK_CHECK_TARGET_H

#include <cstdint>
#include <string_view>

#include "host/host.h"

enum class TargetKind : std::uint8_t {
  working_folder,  // no NAME: the report's own name, case-blind
  file,            // a NAME that is not a folder: opened as it stands
  folder,          // a NAME that is a folder: the input found in it, case-blind
};

struct CheckTarget {
  TargetKind kind;
  // A file or a folder's input: the host path opened, which also names the
  // file in the diagnosis ("old/1997/ISHODNII.TXT").
  std::string_view path;
};

constexpr CheckTarget working_folder_target = {TargetKind::working_folder, {}};

// Asks `host` what `name` is. In a folder the entry whose name matches the
// report's input name without regard to case is the input; where none
// matches, the input name itself, which then does not open. A folder's
// path lies in a fixed area, good until the next call.
CheckTarget target_of_name(Host& host, std::string_view name);

#endif
