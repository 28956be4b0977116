// The path of an entry in a folder that the user names, by each system's
// rule: the folder's own last separator is the one put before the entry,
// on every host, so these run on Linux for the Windows rule too.
#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "base/file_names.h"
#include "tests/support/case_name.h"

namespace {

struct JoinCase {
  std::string_view name;
  const PathRule* rule;
  std::string_view folder;
  std::string_view entry;
  std::string_view path;
};

void PrintTo(const JoinCase& c, std::ostream* out) { *out << c.name; }

constexpr std::array join_cases = {
    // Windows: backslashes and slashes mixed, the last one decides.
    JoinCase{"windows_last_separator_a_slash", &windows_paths, "d\\e/f", "ishodnii.txt",
             "d\\e/f/ishodnii.txt"},
    JoinCase{"windows_last_separator_a_backslash", &windows_paths, "d/e\\f", "ishodnii.txt",
             "d/e\\f\\ishodnii.txt"},
    JoinCase{"windows_no_separator_takes_a_backslash", &windows_paths, "old", "ishodnii.txt",
             "old\\ishodnii.txt"},
    JoinCase{"windows_folder_ending_in_a_separator", &windows_paths, "d\\e/", "ishodnii.txt",
             "d\\e/ishodnii.txt"},
    JoinCase{"windows_drive_alone", &windows_paths, "F:", "ishodnii.txt", "F:ishodnii.txt"},
    JoinCase{"windows_drive_and_folder", &windows_paths, "F:old", "ishodnii.txt",
             "F:old\\ishodnii.txt"},
    // POSIX: a backslash is a byte of the name, a colon too.
    JoinCase{"unix_folders", &unix_paths, "old/1997", "ishodnii.txt", "old/1997/ishodnii.txt"},
    JoinCase{"unix_backslash_is_no_separator", &unix_paths, "d/e\\f", "ishodnii.txt",
             "d/e\\f/ishodnii.txt"},
    JoinCase{"unix_colon_is_no_drive", &unix_paths, "F:", "ishodnii.txt", "F:/ishodnii.txt"},
    JoinCase{"unix_top_folder", &unix_paths, "/", "ishodnii.txt", "/ishodnii.txt"},
};

class PathInFolder : public testing::TestWithParam<JoinCase> {};

TEST_P(PathInFolder, PutsTheFolderOwnSeparator) {
  const JoinCase& c = GetParam();
  char path[64] = {};
  const std::size_t size = path_in_folder(*c.rule, c.folder, c.entry, path, sizeof path);
  EXPECT_EQ(std::string_view(path, size), c.path);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathInFolder, testing::ValuesIn(join_cases), case_name);

// A path that does not fit: its size comes back and nothing is written.
TEST(PathInFolderRoom, APathTooLongIsSizedButNotWritten) {
  char path[8];
  std::fill(std::begin(path), std::end(path), '#');
  EXPECT_EQ(path_in_folder(windows_paths, "d\\e/f", "ishodnii.txt", path, sizeof path), 18u);
  EXPECT_EQ(std::string(path, sizeof path), std::string(sizeof path, '#'));
}

}  // namespace
