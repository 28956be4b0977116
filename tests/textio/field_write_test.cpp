/*
 * Exercises the text stream's writing half: how a value is padded into its field, when buffered
 * bytes leave the 128-byte buffer, and which code io_status holds after a failure. Tests drive one
 * stream through bind, open, write and close, then compare the file, the sink's record or the list
 * of host writes with the expected bytes. A disk file gets bytes when a block fills and at close,
 * while a device or screen stream also gets them at each statement's end. io_status is shared
 * state: once it holds a code, later writes store nothing until it is cleared.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/textio/stream_fixture.h"
#include "textio/field_write.h"
#include "textio/text_stream.h"
#include "textio/token_read.h"

namespace {

// ---- Field placement ---------------------------------------------------------

enum class Field { integer, character, string };

struct FieldCase {
  const char* name;
  // Picks the writer under test, and with it whether number or text is used; the other one is
  // ignored.
  Field field;
  std::int32_t number;  // integer value or character code
  const char* text;
  // A minimum, not a limit: longer text is written whole, and zero or a negative width adds no
  // spaces.
  std::int16_t width;
  const char* expected;
};

// Padding goes on the left and makes up the difference to the width: 42 in a field of 5 gets three
// spaces, while 123 in a field of 2 gets none and keeps all its digits. The lowest integer has its
// own case because its magnitude does not fit in an int32_t, so a conversion that simply negates
// the number would overflow.
constexpr std::array field_cases = {
    FieldCase{"integer_42", Field::integer, 42, "", 0, "42"},
    FieldCase{"integer_minus_5", Field::integer, -5, "", 0, "-5"},
    FieldCase{"integer_zero", Field::integer, 0, "", 0, "0"},
    FieldCase{"integer_lowest", Field::integer, INT32_MIN, "", 0, "-2147483648"},
    FieldCase{"integer_width_5", Field::integer, 42, "", 5, "   42"},
    FieldCase{"integer_never_cut", Field::integer, 123, "", 2, "123"},
    FieldCase{"comma_width_0", Field::character, ',', "", 0, ","},
    FieldCase{"comma_width_1", Field::character, ',', "", 1, ","},
    FieldCase{"comma_width_3", Field::character, ',', "", 3, "  ,"},
    FieldCase{"comma_width_minus_4", Field::character, ',', "", -4, ","},
    FieldCase{"string_width_60", Field::string, 0,
              "--------------------------------------------------------", 60,
              "    --------------------------------------------------------"},
    FieldCase{"string_width_0", Field::string, 0, "abc", 0, "abc"},
    FieldCase{"empty_string_in_field", Field::string, 0, "", 3, "   "},
};

class FieldPlacement : public StreamFixture, public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldPlacement, WritesSpacesThenText) {
  const FieldCase& c = GetParam();
  open_output();
  switch (c.field) {
    case Field::integer:
      write_integer(stream, c.number, c.width);
      break;
    case Field::character:
      write_char(stream, static_cast<char>(c.number), c.width);
      break;
    case Field::string:
      write_string(stream, c.text, c.width);
      break;
  }
  // The text is far shorter than a block, so it reaches the file only here; output() has to be
  // read after the close.
  close_stream(stream);
  EXPECT_EQ(io_status, 0);
  EXPECT_EQ(output(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldPlacement, ::testing::ValuesIn(field_cases), case_name);

// ---- When bytes reach the file -------------------------------------------------

class BlockRule : public StreamFixture, public ::testing::Test {
 protected:
  // Asks the file system, not the stream, so bytes still waiting in the buffer are not counted.
  std::size_t file_size() const {
    struct stat info {};
    stat(dir.file("out.txt").c_str(), &info);
    return static_cast<std::size_t>(info.st_size);
  }
};

// The first 100 bytes fit in the buffer, so the file stays empty even after a line end. The next
// 30 make 130: one block of 128 goes out and 2 bytes wait, which end_statement leaves alone on a
// disk file. Only the close writes them.
TEST_F(BlockRule, DiskFileGetsWholeBlocksThenRemainderAtClose) {
  open_output();
  write_string(stream, std::string(98, 'a'), 0);
  write_line_end(stream);  // 100 bytes
  EXPECT_EQ(file_size(), 0u);
  write_string(stream, std::string(30, 'b'), 0);
  end_statement(stream);  // 130 bytes
  EXPECT_EQ(file_size(), 128u);
  close_stream(stream);
  EXPECT_EQ(file_size(), 130u);
  EXPECT_EQ(output(), std::string(98, 'a') + "\r\n" + std::string(30, 'b'));
}

// Pins the boundary: a full buffer is written at once, not when the next byte needs room, so the
// position is back at 0 after exactly 128 bytes.
TEST_F(BlockRule, BlockIsHandedOnWithItsLastByte) {
  open_output();
  write_string(stream, std::string(128, 'x'), 0);
  EXPECT_EQ(file_size(), 128u);
  EXPECT_EQ(stream.buffer_pos, 0);
}

// Runs on the in-memory host, which lets a test see the size of each write and make a chosen one
// fail.
class HostBlocks : public MemoryStreamFixture, public ::testing::Test {};

// The first statement is 2 + 1 = 3 bytes. The second is 3 + 2 = 5, handed over by write_line_end
// itself, so neither the end_statement after it nor the close may add an empty write.
TEST_F(HostBlocks, DeviceGetsEachStatementAtItsEnd) {
  ASSERT_TRUE(memory.add_file("printer", ""));
  memory.set_device("printer");
  bind_name(stream, "printer");
  open_write(stream);
  ASSERT_EQ(stream.kind, StreamKind::device);
  write_string(stream, "12", 0);
  write_char(stream, ',', 0);
  end_statement(stream);
  write_string(stream, "abc", 0);
  write_line_end(stream);
  end_statement(stream);  // nothing waits: no write
  close_stream(stream);
  EXPECT_EQ(write_sizes(), (std::vector<std::size_t>{3, 5}));
  EXPECT_EQ(memory.file("printer"), "12,abc\r\n");
}

// A real device: the null device is one, and takes the statement whole.
TEST_F(BlockRule, NullDeviceIsADevice) {
  bind_name(stream, "/dev/null");
  open_write(stream);
  ASSERT_EQ(stream.kind, StreamKind::device);
  write_string(stream, "12,", 0);
  end_statement(stream);
  close_stream(stream);
  EXPECT_EQ(io_status, 0);
}

// The screen's sink sees each statement's bytes at its end.
std::vector<std::string> handed_over;
// Copies the bytes into a string, since the stream goes on to reuse its buffer. The record
// outlives a test, so each test that uses it clears it first.
void record_hand_over(const std::uint8_t* bytes, std::size_t count) {
  handed_over.emplace_back(reinterpret_cast<const char*>(bytes), count);
}

TEST_F(BlockRule, ScreenStreamHandsOverPerStatementAndOnClose) {
  handed_over.clear();
  open_screen_stream(stream, StreamMode::writing, record_hand_over);
  write_string(stream, "3,", 0);
  end_statement(stream);
  write_string(stream, "line", 0);
  write_line_end(stream);
  write_string(stream, "rest", 0);
  close_stream(stream);
  EXPECT_EQ(handed_over, (std::vector<std::string>{"3,", "line\r\n", "rest"}));
  EXPECT_EQ(stream.mode, StreamMode::closed);
}

// Bytes are copied in runs up to the buffer's end: whatever waits before a
// write and however long the write is, the sink gets whole 128-byte blocks,
// in order, each as its last byte is stored, and the rest stays waiting.
struct RunCase {
  const char* name;
  // Has to stay below 128: the test requires that nothing has been handed over before the second
  // write.
  std::size_t waiting;  // bytes already in the buffer
  std::size_t size;     // bytes of the one write that follows
};

// For example, 100 waiting and 300 more make 400 bytes: the first 28 complete a block, two more
// blocks follow, and 16 bytes stay in the buffer.
constexpr std::array run_cases = {
    RunCase{"empty_to_one", 0, 1},
    RunCase{"empty_to_127", 0, 127},
    RunCase{"empty_to_block", 0, 128},
    RunCase{"empty_past_block", 0, 129},
    RunCase{"one_to_block", 1, 127},
    RunCase{"one_past_block", 1, 128},
    RunCase{"last_free_byte", 127, 1},
    RunCase{"crossing_by_one", 127, 2},
    RunCase{"crossing_two_blocks", 100, 300},
    RunCase{"three_blocks_exactly", 0, 384},
    RunCase{"nothing_written", 60, 0},
};

class BlockRuns : public StreamFixture, public ::testing::TestWithParam<RunCase> {};

TEST_P(BlockRuns, SinkGetsWholeBlocksInOrder) {
  const RunCase& c = GetParam();
  std::string all;
  // The pattern repeats every 90 characters, which does not divide 128, so the blocks of one case
  // start with different characters and a swapped or repeated block shows up.
  for (std::size_t i = 0; i < c.waiting + c.size; ++i) all += static_cast<char>('!' + i % 90);
  handed_over.clear();
  open_screen_stream(stream, StreamMode::writing, record_hand_over);
  write_string(stream, std::string_view(all).substr(0, c.waiting), 0);
  ASSERT_TRUE(handed_over.empty());
  write_string(stream, std::string_view(all).substr(c.waiting), 0);
  const std::size_t blocks = all.size() / 128;
  // Stops the test on a wrong count, as the loop below indexes handed_over by block.
  ASSERT_EQ(handed_over.size(), blocks);
  for (std::size_t b = 0; b < blocks; ++b) EXPECT_EQ(handed_over[b], all.substr(b * 128, 128));
  // Checked before any close, which would hand the remainder on. It also bounds the read of the
  // buffer that follows.
  ASSERT_EQ(stream.buffer_pos, all.size() % 128);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.buffer), stream.buffer_pos),
            all.substr(blocks * 128));
  EXPECT_EQ(io_status, 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, BlockRuns, ::testing::ValuesIn(run_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Failures and the codes they leave -------------------------------------------

TEST_F(HostBlocks, ShortDiskWriteStores101AndDropsTheBlock) {
  // The failure is armed after the open so that it falls on the block's write. The 2 bytes beyond
  // the block are dropped with it, which is why the position is 0 and not 2, yet the stream stays
  // open for writing.
  open_output();
  memory.fail_call(1, HostError::short_transfer);
  write_string(stream, std::string(130, 'z'), 0);
  EXPECT_EQ(io_status, 101);
  EXPECT_EQ(stream.buffer_pos, 0);
  EXPECT_EQ(stream.mode, StreamMode::writing);
}

TEST_F(HostBlocks, RefusedWriteStoresItsCodeAndLaterWritesDoNothing) {
  open_output();
  memory.fail_call(1, HostError::disk_full);
  write_string(stream, std::string(128, 'z'), 0);
  EXPECT_EQ(io_status, 101);
  write_string(stream, "more", 0);
  EXPECT_EQ(stream.buffer_pos, 0);
  // With the code cleared, the close has no stored error to hold it back, so the empty file shows
  // that neither the block nor "more" was kept.
  io_status = 0;
  close_stream(stream);
  EXPECT_EQ(memory.file("out.txt"), "");
}

// The first 28 of the new bytes complete the block that is refused; the other 272 are neither
// tried nor buffered. write_sizes() counts the refused attempt, hence its single 128.
TEST_F(HostBlocks, RefusedBlockInALongWriteDropsTheRestOfTheWrite) {
  open_output();
  write_string(stream, std::string(100, 'a'), 0);
  memory.fail_call(1, HostError::disk_full);
  write_string(stream, std::string(300, 'b'), 0);  // would fill two blocks
  EXPECT_EQ(write_sizes(), std::vector<std::size_t>{128});
  EXPECT_EQ(io_status, 101);
  EXPECT_EQ(stream.buffer_pos, 0);
}

// A stored code stops new text from entering the buffer but not the close from writing what
// already waits there, and the close leaves the code as it was.
TEST_F(BlockRule, CloseWritesWaitingBytesEvenWithACodeStored) {
  open_output();
  write_string(stream, "kept", 0);
  io_status = 106;
  write_string(stream, "dropped", 0);
  end_statement(stream);
  close_stream(stream);
  EXPECT_EQ(io_status, 106);
  EXPECT_EQ(stream.mode, StreamMode::closed);
  EXPECT_EQ(output(), "kept");
}

struct ModeCase {
  const char* name;
  StreamMode mode;  // the stream's state before the operation
  int operation;
  std::uint16_t code;
};

// Unscoped so that its values convert to the int held in ModeCase.
enum Operation {
  op_open_read,
  op_open_write,
  op_close,
  op_read_integer,
  op_write_string,
  op_write_empty,
  op_line_end
};

// The last case expects 0 because an empty string with no width has nothing to store, so the
// stream's mode is never questioned.
constexpr std::array mode_cases = {
    ModeCase{"open_read_unbound", StreamMode::unbound, op_open_read, 102},
    ModeCase{"open_write_unbound", StreamMode::unbound, op_open_write, 102},
    ModeCase{"close_unbound", StreamMode::unbound, op_close, 103},
    ModeCase{"close_closed", StreamMode::closed, op_close, 103},
    ModeCase{"read_integer_writing", StreamMode::writing, op_read_integer, 104},
    ModeCase{"read_integer_closed", StreamMode::closed, op_read_integer, 104},
    ModeCase{"write_string_reading", StreamMode::reading, op_write_string, 105},
    ModeCase{"line_end_closed", StreamMode::closed, op_line_end, 105},
    ModeCase{"empty_string_checks_nothing", StreamMode::reading, op_write_empty, 0},
};

class ModeCodes : public StreamFixture, public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeCodes, WrongModeStoresItsCode) {
  const ModeCase& c = GetParam();
  if (c.mode == StreamMode::reading) open_input("1 2");
  if (c.mode == StreamMode::writing) open_output();
  // Binding a name without opening it is enough to leave a stream closed. An unbound case needs no
  // step here.
  if (c.mode == StreamMode::closed) bind_name(stream, dir.file("none.txt"));
  switch (c.operation) {
    case op_open_read:
      open_read(stream);
      break;
    case op_open_write:
      open_write(stream);
      break;
    case op_close:
      close_stream(stream);
      break;
    case op_read_integer:
      // A refused read still returns a value, 0, so callers can tell it from a real zero only by
      // io_status.
      EXPECT_EQ(read_integer(stream), 0);
      break;
    case op_write_string:
      write_string(stream, "x", 0);
      break;
    case op_write_empty:
      write_string(stream, "", 0);
      break;
    case op_line_end:
      write_line_end(stream);
      break;
  }
  EXPECT_EQ(io_status, c.code);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeCodes, ::testing::ValuesIn(mode_cases), case_name);

// ---- Binding and opening ----------------------------------------------------------

TEST(Binding, NameStopsAtZeroByteAndKeeps79Bytes) {
  TextStream s{};
  bind_name(s, std::string(100, 'n'));
  EXPECT_EQ(s.name_size, 79);
  // The explicit length carries the zero byte and the letters after it into the view; without it
  // the view would end at the zero byte and the cut would go untested.
  bind_name(s, std::string_view("abcdefghi\0jkl", 13));
  EXPECT_EQ(std::string_view(s.name, s.name_size), "abcdefghi");
  EXPECT_EQ(s.mode, StreamMode::closed);
}

class Opening : public StreamFixture, public ::testing::Test {};

// A missing file gives 2 and a missing folder 3. The test does not clear the first code, so the 2
// must give way to the 3.
TEST_F(Opening, MissingFileAndMissingFolder) {
  bind_name(stream, dir.file("absent.txt"));
  open_read(stream);
  EXPECT_EQ(io_status, 2);
  EXPECT_EQ(stream.mode, StreamMode::closed);
  bind_name(stream, dir.file("no/such.txt"));
  open_write(stream);
  EXPECT_EQ(io_status, 3);
  EXPECT_EQ(stream.mode, StreamMode::closed);
}

// Reads the file while the stream is still open and unwritten, so the emptying must come from the
// open itself.
TEST_F(Opening, OpenWriteEmptiesAnExistingFileAtOnce) {
  dir.write("out.txt", "old contents");
  open_output();
  EXPECT_EQ(output(), "");
  EXPECT_EQ(stream.kind, StreamKind::disk_file);
}

// The 5 waiting bytes must reach the file before the stream turns to reading. The code 106, rather
// than the 104 of a wrong mode, shows that the read took place and met text that is no number.
TEST_F(Opening, ReopeningAWritingStreamHandsItsBytesOnFirst) {
  open_output();
  write_string(stream, "first", 0);
  open_read(stream);
  EXPECT_EQ(io_status, 0);
  EXPECT_EQ(output(), "first");
  EXPECT_EQ(read_integer(stream), 0);
  EXPECT_EQ(io_status, 106);
}

}  // namespace
