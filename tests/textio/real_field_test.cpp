#include <gtest/gtest.h>

#include <array>
#include <string>

#include "real6/real6.h"
#include "tests/textio/stream_fixture.h"
#include "textio/real_field.h"

namespace {

using Bytes = std::array<std::uint8_t, 6>;

Bytes bytes_of(Real6 v) {
  return {v.bytes[0], v.bytes[1], v.bytes[2], v.bytes[3], v.bytes[4], v.bytes[5]};
}

constexpr Bytes zero{};
constexpr Bytes one{0x81, 0, 0, 0, 0, 0};

class RealRead : public StreamFixture, public ::testing::Test {};

TEST_F(RealRead, TokenOfSeventyBytesIsCutAt64) {
  // 64 zeros are one token worth zero; the next token is what is left.
  open_input(std::string(64, '0') + "000001 1");
  EXPECT_EQ(bytes_of(read_real(stream)), zero);
  EXPECT_EQ(bytes_of(read_real(stream)), one);  // "000001"
  EXPECT_EQ(bytes_of(read_real(stream)), one);
  EXPECT_EQ(bytes_of(read_real(stream)), zero);  // end of the data
  EXPECT_EQ(io_status, 0);
}

// At the limit the 1 is the token's last byte; one byte longer it is the
// next token.
TEST_F(RealRead, TokenLimitIsExactly64Bytes) {
  open_input(std::string(63, '0') + "1");
  EXPECT_EQ(bytes_of(read_real(stream)), one);
  EXPECT_EQ(bytes_of(read_real(stream)), zero);
  open_input(std::string(64, '0') + "1");
  EXPECT_EQ(bytes_of(read_real(stream)), zero);
  EXPECT_EQ(bytes_of(read_real(stream)), one);
  EXPECT_EQ(io_status, 0);
}

TEST_F(RealRead, InvalidOrPartlyUsedTokenStores106AndYieldsZero) {
  // The first two tokens begin with a valid number but are not used up by it. "2E38" is well
  // formed but beyond the largest six-byte real, about 1.7E38.
  for (const char* token : {"1.5.3", "1e5.0", "abc", "1,5", "2E38"}) {
    // A code left by the previous token would make the assertion in open_input fail.
    io_status = 0;
    open_input(token);
    EXPECT_EQ(bytes_of(read_real(stream)), zero) << token;
    EXPECT_EQ(io_status, 106) << token;
  }
}

TEST_F(RealRead, EndOfDataByteYieldsZeroForEver) {
  open_input("1 \x1a 1");
  EXPECT_EQ(bytes_of(read_real(stream)), one);
  EXPECT_EQ(bytes_of(read_real(stream)), zero);
  EXPECT_EQ(bytes_of(read_real(stream)), zero);
  EXPECT_EQ(io_status, 0);
}

class RealWrite : public StreamFixture, public ::testing::Test {};

TEST_F(RealWrite, WidthChoosesDigitsAndPlacesTheText) {
  open_output();
  const Real6 v{0x87, 0xFE, 0xD4, 0x78, 0xE9, 0x76};  // 123.456
  // Width 17 has room for ten decimals, and 20 only adds three spaces. Width 10 leaves three
  // decimals, so 1.23456 rounds to 1.235. Width 3 is too small, yet one decimal is still written,
  // in eight characters.
  write_real(stream, v, 17, -1);
  write_real(stream, v, 3, -1);
  write_real(stream, v, 10, -1);
  write_real(stream, v, 20, -1);
  close_stream(stream);
  EXPECT_EQ(output(), " 1.2345600000E+02 1.2E+02 1.235E+02    1.2345600000E+02");
}

// A decimals argument of 0 or more, which no call of the report passes,
// gives the exponent form of the same width.
TEST_F(RealWrite, DecimalsOfZeroOrMoreGiveTheExponentForm) {
  open_output();
  const Real6 v{0x87, 0xFE, 0xD4, 0x78, 0xE9, 0x76};  // 123.456
  write_real(stream, v, 17, 2);
  write_real(stream, v, 10, 0);
  close_stream(stream);
  EXPECT_EQ(output(), " 1.2345600000E+02 1.235E+02");
}

TEST_F(RealWrite, TextMadeOnceWritesTheSameFieldsAsWriteReal) {
  open_output();
  const Real6 v{0x83, 0, 0, 0, 0, 0xE8};  // -7.25
  for (const std::int16_t width : {17, 3, 10, 20}) {
    write_real_text(stream, real_field_text(v, width), width);
  }
  close_stream(stream);
  EXPECT_EQ(output(), "-7.2500000000E+00-7.3E+00-7.250E+00   -7.2500000000E+00");
}

}  // namespace
