// The memory host's own behaviour, where the whole runs do not show it:
// names and the flat folder, opening limits, devices, chunked and short
// reads, the error table, the counting of calls, the terminal and the end.
#include "tests/support/memory_host.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/run_codes.h"
#include "host/host.h"

namespace {

// The tests here share this one host, so its files, open handles, call count and planned failures
// would pass from one test to the next without the reset in the fixture. It stands at namespace
// scope, which also lets the lambda in the last test use it without capturing anything.
MemoryHost memory;

class MemoryHostTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so this reset runs before every test
  // body. A test written with plain TEST would start from whatever the one before it left behind.
  MemoryHostTest() { memory.reset(); }

  // Reads from the handle's present position, not from the start of the file, and leaves the
  // handle open. A failing read ends the loop just as the end of the file does, so a caller sees
  // an error only as missing bytes.
  std::string read_all(HostHandle handle) {
    std::string bytes;
    std::uint8_t block[128];
    std::size_t got = 0;
    // The end of a file is a read that succeeds and moves nothing, so the code alone would never
    // end the loop.
    while (memory.read(handle, block, sizeof block, got) == 0 && got > 0) {
      bytes.append(reinterpret_cast<const char*>(block), got);
    }
    return bytes;
  }
};

struct CodeCase {
  HostError error;
  std::uint16_t code;
};

// Each error a test can plan, beside the code the program gets for it. A short transfer has code 0
// because it is no failure: the call succeeds with fewer bytes.
constexpr std::array code_cases = {
    CodeCase{HostError::file_not_found, code_file_not_found},
    CodeCase{HostError::path_not_found, code_path_not_found},
    CodeCase{HostError::too_many_open_files, code_too_many_open_files},
    CodeCase{HostError::access_denied, code_access_denied},
    CodeCase{HostError::disk_full, code_disk_write_error},
    CodeCase{HostError::device_io_error, code_device_io_error},
    CodeCase{HostError::broken_pipe, 32},
    CodeCase{HostError::short_transfer, 0},
};

TEST_F(MemoryHostTest, EachErrorHasItsCode) {
  for (const CodeCase& c : code_cases) {
    EXPECT_EQ(memory_host_code(c.error), c.code) << host_error_name(c.error);
  }
  // An error added to the host's list without a row here fails the test.
  EXPECT_EQ(std::size(every_host_error), code_cases.size());
}

TEST_F(MemoryHostTest, DriveLetterNamesTheFlatFolder) {
  ASSERT_TRUE(memory.add_file("data.txt", "abc"));
  HostHandle h = no_host_handle;
  // Three forms of one name must lead to the same file. Each round closes its handle, or the count
  // at the end of the test would not be 0.
  for (const char* name : {"F:\\data.txt", "F:data.txt", "data.txt"}) {
    ASSERT_EQ(memory.open_read(name, h), 0) << name;
    EXPECT_EQ(read_all(h), "abc");
    EXPECT_EQ(memory.close(h), 0);
  }
  // Opening compares names exactly; finding another case is left to find_case_blind.
  EXPECT_EQ(memory.open_read("F:\\DATA.TXT", h), code_file_not_found);
  // A folder in a program's name gives the path code, not the file code, since this host's folder
  // is flat for such names.
  EXPECT_EQ(memory.open_read("F:\\sub\\data.txt", h), code_path_not_found);
  EXPECT_EQ(memory.open_write("F:\\sub\\new.txt", h), code_path_not_found);
  // A refused open must not leave a file behind under the last part of the name.
  EXPECT_FALSE(memory.has_file("new.txt"));
  EXPECT_EQ(memory.open_handles(), 0);
}

TEST_F(MemoryHostTest, CaseBlindLookupPrefersTheExactNameThenByteOrder) {
  ASSERT_TRUE(memory.add_file("rezultat.txt", ""));
  ASSERT_TRUE(memory.add_file("REZULTAT.TXT", ""));
  ASSERT_TRUE(memory.add_file("Rezultat.txt", ""));
  char found[32];
  // All three entries match without regard to case, and the exact one wins although REZULTAT.TXT
  // sorts before it.
  ASSERT_TRUE(memory.find_case_blind("F:\\rezultat.txt", found, sizeof found));
  EXPECT_STREQ(found, "F:\\rezultat.txt");
  // No entry is spelled this way, so byte order decides: "R" (0x52) comes before "r" (0x72), and
  // then "E" (0x45) before "e" (0x65), which leaves REZULTAT.TXT. The drive and backslash come
  // from the name asked for.
  ASSERT_TRUE(memory.find_case_blind("F:\\rezULTAT.txt", found, sizeof found));
  EXPECT_STREQ(found, "F:\\REZULTAT.TXT");
  EXPECT_FALSE(memory.find_case_blind("F:\\rezultat.tx", found, sizeof found));
  // The name found has 15 characters and needs 16 bytes with its zero, so 10 are too few.
  EXPECT_FALSE(memory.find_case_blind("F:\\rezultat.txt", found, 10)) << "no room";
}

// Paths named on the command line are the files' names as they stand,
// folders and all; a folder is there while a file lies in it.
TEST_F(MemoryHostTest, NamedPathsFindFoldersAndFiles) {
  ASSERT_TRUE(memory.add_file("old/1997/ISHODNII.TXT", "abc"));
  ASSERT_TRUE(memory.add_file("old/1997/Ishodnii.txt", "def"));
  ASSERT_TRUE(memory.add_file("old/notes.txt", ""));
  EXPECT_TRUE(memory.is_folder("old"));
  EXPECT_TRUE(memory.is_folder("old/1997/"));
  // "old/19" is the beginning of a stored name but does not end at a slash, so comparing prefixes
  // alone would wrongly call it a folder.
  EXPECT_FALSE(memory.is_folder("old/19"));
  EXPECT_FALSE(memory.is_folder("old/notes.txt"));
  char found[32];
  // Neither entry is spelled in small letters. Both begin with "I", and then "S" (0x53) sorts
  // before "s" (0x73). Only the entry's name is handed back, without the folder.
  ASSERT_TRUE(memory.find_in_folder("old/1997", "ishodnii.txt", found, sizeof found));
  EXPECT_STREQ(found, "ISHODNII.TXT") << "the first in byte order";
  ASSERT_TRUE(memory.find_in_folder("old/1997/", "Ishodnii.txt", found, sizeof found));
  EXPECT_STREQ(found, "Ishodnii.txt") << "the exact one first";
  EXPECT_FALSE(memory.find_in_folder("old", "ishodnii.txt", found, sizeof found))
      << "not in a folder below";
  // The name fills 12 bytes by itself and leaves no room for the zero.
  EXPECT_FALSE(memory.find_in_folder("old/1997", "ishodnii.txt", found, 12)) << "no room";
  HostHandle h = no_host_handle;
  ASSERT_EQ(memory.open_read_path("old/1997/Ishodnii.txt", h), 0);
  EXPECT_EQ(read_all(h), "def");
  EXPECT_EQ(memory.close(h), 0);
  EXPECT_EQ(memory.open_read_path("old/1997/ishodnii.txt", h), code_file_not_found);
  // The next three refusals differ by what is missing: a folder is there but cannot be read as a
  // file, then the folder of the name is absent, then only the file is.
  EXPECT_EQ(memory.open_read_path("old/1997", h), code_access_denied);
  EXPECT_EQ(memory.open_read_path("old/2000/x", h), code_path_not_found);
  EXPECT_EQ(memory.open_read_path("x", h), code_file_not_found);
  EXPECT_EQ(memory.open_read("F:\\old\\1997\\ISHODNII.TXT", h), code_path_not_found)
      << "a program name never finds a folder";
  // The host adds the line end itself, so callers pass the text without one.
  memory.write_error_line("one line");
  EXPECT_EQ(memory.standard_error_bytes(), "one line\n");
  EXPECT_EQ(memory.open_handles(), 0);
}

TEST_F(MemoryHostTest, OpenWriteEmptiesCreatesAndRefuses) {
  ASSERT_TRUE(memory.add_file("old.txt", "old"));
  HostHandle h = no_host_handle;
  // The old bytes go when the file is opened, before anything is written.
  ASSERT_EQ(memory.open_write("old.txt", h), 0);
  EXPECT_EQ(memory.file("old.txt"), "");
  std::size_t put = 0;
  ASSERT_EQ(memory.write(h, reinterpret_cast<const std::uint8_t*>("new"), 3, put), 0);
  EXPECT_EQ(put, 3u);
  EXPECT_EQ(memory.file("old.txt"), "new");
  EXPECT_FALSE(memory.is_device(h));
  memory.close(h);

  // A file open for reading is never emptied; once closed it can be.
  HostHandle reading = no_host_handle;
  ASSERT_EQ(memory.open_read("old.txt", reading), 0);
  EXPECT_EQ(memory.open_write("old.txt", h), code_access_denied);
  EXPECT_EQ(memory.file("old.txt"), "new");
  memory.close(reading);
  // With the reader closed the same open succeeds. The file is filled again so that the read-only
  // check below has bytes to lose.
  ASSERT_EQ(memory.open_write("old.txt", h), 0);
  ASSERT_EQ(memory.write(h, reinterpret_cast<const std::uint8_t*>("new"), 3, put), 0);
  memory.close(h);

  // The refusal has to come before the emptying, or the file would be left blank by an open that
  // failed.
  memory.set_read_only("old.txt");
  EXPECT_EQ(memory.open_write("old.txt", h), code_access_denied);
  EXPECT_EQ(memory.file("old.txt"), "new");
  // Four files fill the folder; a fifth cannot be made.
  for (const char* name : {"b", "c", "d"}) ASSERT_TRUE(memory.add_file(name, ""));
  EXPECT_EQ(memory.open_write("e", h), code_access_denied);
}

TEST_F(MemoryHostTest, HandlesRunOutAndStandardHandlesStayOpen) {
  ASSERT_TRUE(memory.add_file("in", "x"));
  HostHandle h = no_host_handle;
  // One file may be open many times, and each open takes a handle of its own. None is closed, so
  // the next open finds no handle left.
  for (int i = 0; i < MemoryHost::handle_limit; ++i) ASSERT_EQ(memory.open_read("in", h), 0);
  EXPECT_EQ(memory.open_read("in", h), code_too_many_open_files);
  // Closing a standard handle reports success but changes nothing: it remains a device, and the
  // count of open handles stays at the limit.
  EXPECT_EQ(memory.close(memory.standard_output()), 0);
  EXPECT_EQ(memory.close(memory.standard_input()), 0);
  EXPECT_TRUE(memory.is_device(memory.standard_output()));
  EXPECT_EQ(memory.open_handles(), MemoryHost::handle_limit);
}

TEST_F(MemoryHostTest, ChunkedAndShortReads) {
  ASSERT_TRUE(memory.add_file("in", std::string(300, 'r')));
  memory.set_device("in");
  // Caps every read at 50 bytes, although the block below offers room for 128.
  memory.set_read_chunk(50);
  HostHandle h = no_host_handle;
  ASSERT_EQ(memory.open_read("in", h), 0);
  EXPECT_TRUE(memory.is_device(h));
  std::uint8_t block[128];
  std::size_t got = 0;
  ASSERT_EQ(memory.read(h, block, sizeof block, got), 0);
  EXPECT_EQ(got, 50u);
  // The number counts from the next call, so 1 means the very next one. The short read moves 25
  // bytes where 50 would have come, and still returns 0.
  memory.fail_call(1, HostError::short_transfer);
  ASSERT_EQ(memory.read(h, block, sizeof block, got), 0);
  EXPECT_EQ(got, 25u);
  EXPECT_EQ(memory.read(h, block, 1, got), 0);
  EXPECT_EQ(got, 1u) << "a short read of one byte is still one byte";
  // The reads above took 50, 25 and 1 bytes, 76 in all, so 224 of the 300 remain.
  EXPECT_EQ(read_all(h).size(), 300u - 76u);
}

// The failing call returns its code and changes nothing; the calls after
// it go on; a refused close lets the handle go all the same.
TEST_F(MemoryHostTest, FailsExactlyTheChosenCallAndRecordsIt) {
  ASSERT_TRUE(memory.add_file("in", "abc"));
  HostHandle h = no_host_handle;
  // Opening is the first call counted and the read after it the second, so the read is the one
  // that fails.
  memory.fail_call(2, HostError::access_denied);
  EXPECT_EQ(memory.open_read("in", h), 0);
  std::uint8_t block[8];
  // Starts at a value no read here can give, so the 0 checked below must have been set by the
  // failing read.
  std::size_t got = 9;
  EXPECT_EQ(memory.read(h, block, sizeof block, got), code_access_denied);
  EXPECT_EQ(got, 0u);
  // All three bytes still come, because the failed read did not move the position.
  EXPECT_EQ(memory.read(h, block, sizeof block, got), 0);
  EXPECT_EQ(got, 3u);
  ASSERT_TRUE(memory.failed_call().has_value());
  EXPECT_EQ(memory.failed_call()->call, HostCall::read);
  EXPECT_EQ(memory.file_name(memory.failed_call()->file), "in");
  // The failed call counts like the others: one open and two reads. Records are numbered from 1,
  // so record 3 is the second read, which began at position 0.
  EXPECT_EQ(memory.calls(), 3u);
  EXPECT_EQ(memory.record(3).position, 0u);
  EXPECT_EQ(memory.record(3).moved, 3u);

  // Counted from here and not from the reset: three calls are already behind, and the close
  // becomes the fourth.
  memory.fail_call(1, HostError::device_io_error);
  EXPECT_EQ(memory.close(h), code_device_io_error);
  EXPECT_EQ(memory.open_handles(), 0);
  EXPECT_EQ(memory.calls(), 4u);
}

TEST_F(MemoryHostTest, TerminalSettingsTypeAheadAndLostWrites) {
  EXPECT_FALSE(memory.open_terminal()) << "no terminal attached";
  EXPECT_EQ(memory.terminal_size().width, 0);
  memory.attach_terminal(40, 12);
  ASSERT_TRUE(memory.open_terminal());
  EXPECT_EQ(memory.terminal_size().width, 40);
  EXPECT_EQ(memory.terminal_size().height, 12);
  memory.apply_screen_settings();
  EXPECT_TRUE(memory.settings_applied());
  memory.terminal_write(reinterpret_cast<const std::uint8_t*>("ab"), 2);
  // A broken pipe loses the whole write, while the short transfer planned next still lets both of
  // its bytes arrive. That is why the terminal ends up with "abcd".
  memory.fail_call(1, HostError::broken_pipe);
  memory.terminal_write(reinterpret_cast<const std::uint8_t*>("lost"), 4);
  memory.fail_call(1, HostError::short_transfer);
  memory.terminal_write(reinterpret_cast<const std::uint8_t*>("cd"), 2);
  EXPECT_EQ(memory.terminal_bytes(), "abcd");
  memory.type_ahead(3);
  memory.discard_type_ahead();
  EXPECT_EQ(memory.keys_waiting(), 0);
  memory.restore_settings();
  // The second restore finds nothing to undo, so the count of restores stays at 1.
  memory.restore_settings();
  EXPECT_FALSE(memory.settings_applied());
  EXPECT_EQ(memory.settings_restores(), 1);
  memory.close_terminal();
  EXPECT_FALSE(memory.terminal_open());
}

TEST_F(MemoryHostTest, BreakKeyOnlyWhileWatchedAndTheEndUnwinds) {
  // The type a signal handler may write to, volatile so that each check reads it afresh.
  volatile std::sig_atomic_t flag = 0;
  // A press before the watch starts is not kept: the flag is still 0 once the watch begins.
  memory.press_break();
  memory.start_break_watch(flag);
  EXPECT_EQ(flag, 0);
  memory.press_break();
  EXPECT_EQ(flag, 1);
  memory.stop_break_watch();
  // Cleared by hand, since otherwise the 1 from the earlier press would hide whether the next one
  // was ignored.
  flag = 0;
  memory.press_break();
  EXPECT_EQ(flag, 0);

  memory.fail_call(1, HostError::broken_pipe);
  EXPECT_EQ(memory.write_standard_output(reinterpret_cast<const std::uint8_t*>("x"), 1), 32);
  EXPECT_EQ(memory.write_standard_output(reinterpret_cast<const std::uint8_t*>("y"), 1), 0);
  EXPECT_EQ(memory.standard_output_bytes(), "y");
  // Ending the process must not end the test program. contain_run takes control back and returns
  // the status given to end_process.
  auto end = [] { memory.end_process(42); };
  EXPECT_EQ(contain_run(end), 42);
  EXPECT_TRUE(memory.ended());
  EXPECT_EQ(memory.end_status(), 42);
}

}  // namespace
