// The web page's folder (host/wasm/page_folder.cpp), built here on its
// own with the page's side played by this file: which names it finds, what
// it refuses, and that bytes pass to and from the page unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "base/run_codes.h"
#include "host/wasm/page_calls.h"
#include "host/wasm/page_folder.h"

namespace {

// The page's side: the chosen file (absent when `input_given` is false), an
// old result file (when `archived_given`) and the result file's bytes as
// they arrive.
bool input_given = true;
std::string input = "3 2 -1 -2 3 0 -5 -6 9 8\r\n";
// The tests switch this and input_given to change what the page offers, and must set them back,
// since the tests after them share both.
bool archived_given = false;
std::string archived = "Summa old\r\n";
// Counts the calls that make a result file, so a test can show that a refused open never reached
// the page. The checks for 0 hold only while the test that makes the file comes after them.
int results_created = 0;
std::string result;

// Reads to the end in steps of at most `chunk` bytes, which must not exceed the 128 of the buffer.
// A small chunk forces many calls and so tests that the position carries on from one to the next.
std::string read_all(HostHandle handle, std::size_t chunk) {
  std::string bytes;
  std::uint8_t buffer[128];
  for (;;) {
    // Set to 0 in each round, so a failing read that leaves it alone ends the loop and does not
    // repeat it forever.
    std::size_t got = 0;
    EXPECT_EQ(page_read(handle, buffer, chunk, got), code_normal_end);
    if (got == 0) return bytes;
    bytes.append(reinterpret_cast<const char*>(buffer), got);
  }
}

struct OpenCase {
  const char* label;
  const char* name;
  std::uint16_t code;
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.label; }

class PageOpenRead : public ::testing::TestWithParam<OpenCase> {};

// Names are looked up exactly; the streams find another case through
// find_case_blind.
TEST_P(PageOpenRead, FindsOnlyTheInputByItsOwnName) {
  HostHandle handle = no_host_handle;
  EXPECT_EQ(page_open_read(GetParam().name, handle), GetParam().code);
  // Only an open that succeeded gives a handle to read and close. Left open, it would use up one
  // of the four that all tests here share.
  if (GetParam().code == code_normal_end) {
    EXPECT_EQ(read_all(handle, 128), input);
    EXPECT_EQ(page_close(handle), code_normal_end);
  }
}

// The labels serve as test names because GoogleTest takes only letters, digits and underscores
// there, which the file names themselves would break.
INSTANTIATE_TEST_SUITE_P(
    Names, PageOpenRead,
    ::testing::Values(OpenCase{"drive_and_backslash", "F:\\ishodnii.txt", code_normal_end},
                      OpenCase{"drive_and_slash", "F:/ishodnii.txt", code_normal_end},
                      OpenCase{"drive_only", "F:ishodnii.txt", code_normal_end},
                      OpenCase{"plain", "ishodnii.txt", code_normal_end},
                      OpenCase{"other_case", "F:\\ISHODNII.TXT", code_file_not_found},
                      OpenCase{"other_file", "F:\\other.txt", code_file_not_found},
                      OpenCase{"in_a_folder", "F:\\data\\ishodnii.txt", code_path_not_found},
                      OpenCase{"empty", "", code_path_not_found}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PageFolder, FindsEitherNameWithoutRegardToCase) {
  char found[80];
  // The drive and the backslash come back as they were asked for; only the last part takes the
  // spelling of the page's file.
  ASSERT_TRUE(page_find_case_blind("F:\\IshodniI.TXT", found, sizeof found));
  EXPECT_STREQ(found, "F:\\ishodnii.txt");
  EXPECT_FALSE(page_find_case_blind("F:\\ishodnii.tx", found, sizeof found));
  EXPECT_FALSE(page_find_case_blind("F:\\ishodnii.txt", found, 10)) << "no room";

  // The page now answers -1 for the size of the input, and both the lookup and the open must take
  // that as no file.
  input_given = false;
  EXPECT_FALSE(page_find_case_blind("F:\\ishodnii.txt", found, sizeof found));
  HostHandle handle = no_host_handle;
  EXPECT_EQ(page_open_read("F:\\ishodnii.txt", handle), code_file_not_found);
  input_given = true;
}

// An old result file given to be verified is found and read as it stands,
// beside the input, and is never written.
TEST(PageFolder, ReadsAnOldResultFileGivenToBeVerified) {
  archived_given = true;
  char found[80];
  ASSERT_TRUE(page_find_case_blind("F:\\REZULTAT.txt", found, sizeof found));
  EXPECT_STREQ(found, "F:\\rezultat.txt");
  HostHandle old_result = no_host_handle;
  ASSERT_EQ(page_open_read("rezultat.txt", old_result), code_normal_end);
  // Both files are open at once and read in different steps, so a position or file number shared
  // between handles would mix up their bytes.
  HostHandle own_input = no_host_handle;
  ASSERT_EQ(page_open_read("ishodnii.txt", own_input), code_normal_end);
  EXPECT_EQ(read_all(old_result, 3), archived);
  EXPECT_EQ(read_all(own_input, 5), input);
  // The name is the one that may be written, so it is the open reader that causes the refusal. No
  // result may have been created on the way.
  HostHandle writing = no_host_handle;
  EXPECT_EQ(page_open_write("rezultat.txt", writing), code_access_denied) << "open for reading";
  EXPECT_EQ(page_close(old_result), code_normal_end);
  EXPECT_EQ(page_close(own_input), code_normal_end);
  EXPECT_EQ(results_created, 0);
  archived_given = false;
  // The file is looked for afresh at each open: once the page no longer offers it, it is gone.
  // This holds only while no result has been made, as a made one answers with access denied.
  EXPECT_EQ(page_open_read("rezultat.txt", old_result), code_file_not_found);
}

// The one test that makes the result file: once made, it is found too.
TEST(PageFolder, CreatesOnlyTheResultAndHandsItsBytesOn) {
  char found[80];
  // Neither an old result nor a new one exists yet, so the lookup has nothing to find.
  EXPECT_FALSE(page_find_case_blind("F:\\REZULTAT.TXT", found, sizeof found));
  HostHandle handle = no_host_handle;
  // Of the names in the flat folder only the result may be written. The input and a new name are
  // denied, while a name with a folder in it gets the path code.
  EXPECT_EQ(page_open_write("F:\\ishodnii.txt", handle), code_access_denied);
  EXPECT_EQ(page_open_write("F:\\new.txt", handle), code_access_denied);
  EXPECT_EQ(page_open_write("F:\\out\\rezultat.txt", handle), code_path_not_found);
  EXPECT_EQ(results_created, 0);

  // The page is told to create the file when it is opened, before any byte is written.
  ASSERT_EQ(page_open_write("F:\\rezultat.txt", handle), code_normal_end);
  EXPECT_EQ(results_created, 1);
  EXPECT_FALSE(page_is_device(handle));
  const std::string_view bytes = "Summa\r\n";
  std::size_t put = 0;
  EXPECT_EQ(
      page_write(handle, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), put),
      code_normal_end);
  EXPECT_EQ(put, bytes.size());
  EXPECT_EQ(result, bytes);
  std::uint8_t buffer[8];
  std::size_t got = 0;
  // The handle was opened for writing, so reading through it is denied.
  EXPECT_EQ(page_read(handle, buffer, sizeof buffer, got), code_access_denied);
  EXPECT_EQ(page_close(handle), code_normal_end);
  EXPECT_EQ(page_close(handle), 6) << "a closed handle is unknown";

  // Lookup and reading part ways here: the file just made is found by name, but opening it to read
  // is denied, not reported as missing.
  ASSERT_TRUE(page_find_case_blind("F:\\REZULTAT.TXT", found, sizeof found));
  EXPECT_STREQ(found, "F:\\rezultat.txt");
  EXPECT_EQ(page_open_read("F:\\rezultat.txt", handle), code_access_denied);
}

TEST(PageFolder, ReadsTheInputInAnyChunksAndRefusesAFifthOpenFile) {
  // Four opens of the same file take all the handles there are. Each keeps its own position, so
  // reading the first to its end leaves the second at its start.
  HostHandle handles[4];
  for (HostHandle& handle : handles) {
    ASSERT_EQ(page_open_read("F:\\ishodnii.txt", handle), code_normal_end);
  }
  HostHandle fifth = no_host_handle;
  EXPECT_EQ(page_open_read("F:\\ishodnii.txt", fifth), code_too_many_open_files);
  EXPECT_EQ(read_all(handles[0], 1), input);
  EXPECT_EQ(read_all(handles[1], 7), input);
  // All four must go back, or later tests could open nothing.
  for (const HostHandle handle : handles) EXPECT_EQ(page_close(handle), code_normal_end);
}

TEST(PageFolder, StandardHandlesAreDevicesThatStayOpen) {
  EXPECT_TRUE(page_is_device(page_standard_input));
  EXPECT_TRUE(page_is_device(page_standard_output));
  std::uint8_t buffer[8];
  // Starts at 1 to show that the read itself sets it to 0. Standard input acts like a file at its
  // end: success and no bytes.
  std::size_t got = 1;
  EXPECT_EQ(page_read(page_standard_input, buffer, sizeof buffer, got), code_normal_end);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(page_close(page_standard_output), code_normal_end);
}

}  // namespace

// ---- The page's side --------------------------------------------------------

extern "C" {

namespace {

// File 0 is the input and any other number the old result. Null means that the page does not offer
// the file at present.
const std::string* given_file(std::int32_t file) {
  if (file == 0) return input_given ? &input : nullptr;
  return archived_given ? &archived : nullptr;
}

}  // namespace

// An absent file gives -1, which keeps it apart from an empty one of size 0.
std::int32_t page_file_size(std::int32_t file) {
  const std::string* given = given_file(file);
  return given != nullptr ? static_cast<std::int32_t>(given->size()) : -1;
}

// Copies at most `size` bytes from `position` and returns how many. With the 11 bytes of the old
// result and steps of 3, the read at 9 gives 2 and the one at 11 gives 0.
std::uint32_t page_read_file(std::int32_t file, std::uint32_t position, std::uint8_t* into,
                             std::uint32_t size) {
  const std::string* given = given_file(file);
  // The position is checked before the subtraction below, which is unsigned and would wrap to a
  // huge count past the end.
  if (given == nullptr || position >= given->size()) return 0;
  const std::size_t count = std::min<std::size_t>(size, given->size() - position);
  given->copy(reinterpret_cast<char*>(into), count, position);
  return static_cast<std::uint32_t>(count);
}

// Clears the bytes as well, so `result` holds only what was written since the latest creation.
void page_create_result() {
  ++results_created;
  result.clear();
}

// Adds to what has come so far, so the pieces must arrive in file order.
void page_write_result(const std::uint8_t* bytes, std::uint32_t size) {
  result.append(reinterpret_cast<const char*>(bytes), size);
}

// The tests look at none of these last four, but the page's side defines them so that code calling
// them can link.
void page_write_terminal(const std::uint8_t*, std::uint32_t) {}
void page_write_output(const std::uint8_t*, std::uint32_t) {}
void page_write_error(const std::uint8_t*, std::uint32_t) {}
void page_end(std::int32_t) {}
}
