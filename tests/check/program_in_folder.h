// The built program run in a real folder, and the folder's listing taken
// before and after, to show that a run left every entry as it was.
#ifndef MATRIX_REPORT_TESTS_CHECK_PROGRAM_IN_FOLDER_H
#define MATRIX_REPORT_TESTS_CHECK_PROGRAM_IN_FOLDER_H

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

struct FolderEntry {
  std::string bytes;  // empty for a folder, the target for a link
  bool folder;
  long modified_ns;
  long changed_ns;
  bool operator==(const FolderEntry&) const = default;
};

// Every entry under a folder, the folder itself as ".", by its path.
using FolderListing = std::map<std::string, FolderEntry>;

FolderListing listing(const std::filesystem::path& folder);

// `matrix_report ARGUMENTS...` in `dir` (through the emulator of a cross
// build), standard error joined to standard output after it.
RunOutcome run_in(const TempDir& dir, const std::vector<std::string>& arguments);

#endif
