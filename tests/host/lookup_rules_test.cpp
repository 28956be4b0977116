// The two rules of a case-blind lookup that every host follows
// (base/file_names.h): which entry it takes, and the name it hands back.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "base/file_names.h"
#include "tests/support/case_name.h"

namespace {

struct PickCase {
  const char* name;
  std::string_view wanted;
  std::array<std::string_view, 4> entries;  // in folder order; "" ends them
  std::string_view taken;                   // "" for none
};

// The entry a lookup takes, the entries offered one by one in folder order.
std::string_view taken_entry(const PickCase& c) {
  std::string_view best;
  for (const std::string_view entry : c.entries) {
    if (!entry.empty() && entry_wins(c.wanted, entry, best)) best = entry;
  }
  return best;
}

constexpr PickCase pick_cases[] = {
    {"exact_after_others", "Data.txt", {"DATA.TXT", "data.txt", "Data.txt"}, "Data.txt"},
    {"exact_before_others", "Data.txt", {"Data.txt", "DATA.TXT", "data.txt"}, "Data.txt"},
    {"smallest_without_exact", "data.txt", {"dATA.txt", "DATA.TXT", "Data.txt"}, "DATA.TXT"},
    {"others_do_not_match", "data.txt", {"data.tx", "data.txt2", "dat.txt"}, ""},
    // Only A to Z and a to z are taken for each other, never bytes above 127.
    {"high_bytes_not_folded", "\xc4.txt", {"\xe4.txt", "\xc4.TXT"}, "\xc4.TXT"},
    {"upper_case_sorts_first", "ab", {"aB", "Ab", "AB"}, "AB"},
};

class LookupPick : public testing::TestWithParam<PickCase> {};

TEST_P(LookupPick, TakesTheExactEntryElseTheSmallest) {
  EXPECT_EQ(taken_entry(GetParam()), GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Entries, LookupPick, testing::ValuesIn(pick_cases), case_name);

struct NameCase {
  const char* name;
  std::string_view looked_up;
  std::string_view entry;
  std::string_view found;
};

constexpr NameCase name_cases[] = {
    {"drive_and_backslash", "F:\\ISHODNII.TXT", "ishodnii.txt", "F:\\ishodnii.txt"},
    {"drive_alone", "F:ISHODNII.TXT", "ishodnii.txt", "F:ishodnii.txt"},
    {"folders_kept", "F:\\Old/1997\\X.TXT", "x.txt", "F:\\Old/1997\\x.txt"},
    {"plain", "X.TXT", "x.txt", "x.txt"},
    {"longer_entry", "dir/a", "abcdef", "dir/abcdef"},
};

class LookupName : public testing::TestWithParam<NameCase> {};

// The name keeps everything up to its last part; room for the zero is
// needed, and nothing is written without it.
TEST_P(LookupName, ReplacesTheLastPartOnly) {
  const NameCase& c = GetParam();
  char found[32];
  ASSERT_TRUE(with_last_part(c.looked_up, c.entry, found, c.found.size() + 1));
  EXPECT_EQ(std::string_view(found), c.found);
  char untouched[32] = "-";
  EXPECT_FALSE(with_last_part(c.looked_up, c.entry, untouched, c.found.size()));
  EXPECT_STREQ(untouched, "-");
}

INSTANTIATE_TEST_SUITE_P(Names, LookupName, testing::ValuesIn(name_cases), case_name);

}  // namespace
