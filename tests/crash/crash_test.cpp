// The built program on a few thousand damaged input files: the golden
// inputs and the example, changed by a fixed-seed series of byte flips,
// inserted digits, signs, points, exponent letters, hexadecimal marks,
// end-of-data bytes, zero and high bytes, deletions, repeated lines, huge
// numbers, overlong tokens and changed headers. With the input there and
// the folder writable, every run must end by itself with status 0, 106
// (a token that is not a number) or 205 (a sum that overflows), never by a
// signal; an early end must close its output with the one report line for
// that status, and leave the result file in whole 128-byte blocks. A failing
// input is printed in full so that it can be run again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/golden_files.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#ifndef CRASH_RUNS
#define CRASH_RUNS 6000
#endif

namespace {

constexpr std::uint32_t mutation_seed = 20240611;

struct Seed {
  std::string name;
  std::string bytes;
};

// The golden inputs in name order, then the example.
std::vector<Seed> seeds() {
  std::vector<Seed> found;
  for (const std::string& name : golden_cases()) {
    found.push_back({name, read_file(golden_file(name, "ishodnii.txt"))});
  }
  found.push_back({"examples", read_file(source_root() + "/examples/ishodnii.txt")});
  return found;
}

// The input as a C string literal: printable bytes as they are, every
// other byte (and the quote and backslash) escaped; a hexadecimal escape
// that a hexadecimal digit follows closes the literal and opens the next.
std::string escaped(std::string_view bytes) {
  std::string out = "\"";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code >= 32 && code <= 126) {
      out += c;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", code);
      out += escape;
      if (i + 1 < bytes.size() && std::isxdigit(static_cast<unsigned char>(bytes[i + 1]))) {
        out += "\"\"";
      }
    }
  }
  return out + "\"";
}

// ---- Mutations ---------------------------------------------------------------

// Byte classes of the input: 0 to 32 but 26 separate tokens, 26 ends the
// data, everything else is part of a token.
bool token_byte(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code > 32;
}

struct Span {
  std::size_t begin;
  std::size_t end;
};

std::vector<Span> tokens_of(const std::string& text) {
  std::vector<Span> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && !token_byte(text[at])) ++at;
    const std::size_t begin = at;
    while (at < text.size() && token_byte(text[at])) ++at;
    if (at > begin) tokens.push_back({begin, at});
  }
  return tokens;
}

const std::vector<std::string> inserted_bytes = {
    "0",    "1",    "5",    "9",    "+", "-",  ".",    "E",  "e", "$", "\x1A", std::string(1, '\0'),
    "\x80", "\xFF", "\xA0", "\xE9", " ", "\t", "\r\n", "\n", ","};

// Numbers at and past the limits of the reals and the integers, and tokens
// that are barely numbers or not quite.
const std::vector<std::string> odd_numbers = {
    "1E38",    "1.7E38",    "1.8E38",    "-1.7E38",    "1.70141183E38", "1E39",       "-1E39",
    "1E-38",   "1E-39",     "1E-40",     "2.9E-39",    "3E-39",         "1E+",        "1E",
    "E5",      ".",         "-.",        "1..2",       "1e1e1",         ".5",         "5.",
    "+.5E-3",  "-0",        "-0.0E-0",   "1E0038",     "1E-000039",     "$10",        "1.5E9999",
    "1E-9999", "$7FFFFFFF", "$FFFFFFFF", "$100000000", "2147483647",    "2147483648", "-2147483648",
};

// Many digits, within the 64 bytes that one real token takes.
const std::vector<std::string> long_numbers = {
    std::string(41, '9'),
    "0." + std::string(41, '9'),
    "0." + std::string(40, '0') + "1",
    std::string(39, '9') + "E-1",
};

const std::vector<std::string> header_values = {
    "0",   "-1",  "-5",   "1",          "2",           "9",          "10",   "11", "127",
    "128", "255", "256",  "266",        "300",         "-128",       "-129", "$A", "$FF",
    "-$5", "+10", "0010", "2147483647", "-2147483648", "2147483648", "3.0",  "x",  ""};

class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : random_(seed) {}

  // One damaged copy of `text`: one to four changes.
  std::string mutate(std::string text) {
    const std::uint32_t changes = 1 + below(4);
    for (std::uint32_t i = 0; i < changes; ++i) change(text);
    return text;
  }

 private:
  // The engine's output sequence is fixed by the language for a given seed;
  // the distributions are not, so the draws are made here.
  std::uint32_t below(std::size_t bound) {
    return bound == 0 ? 0 : static_cast<std::uint32_t>(random_() % bound);
  }

  template <typename T>
  const T& pick(const std::vector<T>& from) {
    return from[below(from.size())];
  }

  std::size_t position(const std::string& text) { return below(text.size() + 1); }

  void replace_token(std::string& text, std::size_t index, const std::string& by) {
    const std::vector<Span> tokens = tokens_of(text);
    if (index >= tokens.size()) {
      text += " " + by;
      return;
    }
    text.replace(tokens[index].begin, tokens[index].end - tokens[index].begin, by);
  }

  std::string long_token() {
    std::string token;
    const std::size_t length = 33 + below(170);
    for (std::size_t i = 0; i < length; ++i) token += static_cast<char>('0' + below(10));
    switch (below(4)) {
      case 0:
        token[below(token.size())] = '.';
        break;
      case 1:
        token[below(token.size())] = 'E';
        break;
      case 2:
        token.insert(0, "-0.");
        break;
      default:
        break;
    }
    return token;
  }

  void change(std::string& text) {
    const std::size_t token_count = tokens_of(text).size();
    switch (below(11)) {
      case 0:  // flip one bit
        if (!text.empty()) text[below(text.size())] ^= static_cast<char>(1u << below(8));
        break;
      case 1:  // insert a byte that matters to the readers
      case 2:
        text.insert(position(text), pick(inserted_bytes));
        break;
      case 3: {  // delete a few bytes
        const std::size_t at = position(text);
        text.erase(at, 1 + below(8));
        break;
      }
      case 4: {  // repeat a line
        const std::size_t at = below(text.size());
        const std::size_t begin =
            text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
        const std::size_t newline = text.find('\n', at);
        const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
        text.insert(end, text.substr(begin, end - begin));
        break;
      }
      case 5:  // a number at or past the limits, or barely one at all
        replace_token(text, below(token_count + 1),
                      below(8) == 0 ? pick(long_numbers) : pick(odd_numbers));
        break;
      case 6:  // a token longer than a read takes at once
        replace_token(text, below(token_count + 1), long_token());
        break;
      case 7:  // a changed header
      case 8:
        replace_token(text, below(2), pick(header_values));
        break;
      case 9:  // the data cut short
        text.resize(position(text));
        break;
      default:  // all line ends gone, or the data doubled
        if (below(2) == 0) {
          std::replace(text.begin(), text.end(), '\n', ' ');
        } else {
          text += text;
        }
        break;
    }
  }

  std::mt19937 random_;
};

// ---- What a run must leave -----------------------------------------------------

const std::string dashed_line = std::string(56, '-') + "\r\n";
const std::string too_large = "Sliwkom bolwaja matritsa!!!!!\r\n";

bool ends_with(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Empty when the run is as it must be; otherwise what is wrong.
std::string fault_in(const RunOutcome& run, bool result_exists, const std::string& result) {
  if (run.signal != 0) return "ended by signal " + std::to_string(run.signal);
  const int status = run.exit_status;
  if (status != 0 && status != 106 && status != 205) {
    return "exit status " + std::to_string(status);
  }
  if (!result_exists) return "no result file";
  const std::string& output = run.output;
  const std::size_t report_at = output.find("Runtime error ");
  if (status == 0) {
    if (report_at != std::string::npos) return "a report after a normal end";
    const bool refused = output == too_large && result == too_large;
    const bool whole = ends_with(output, dashed_line) && ends_with(result, dashed_line);
    if (!refused && !whole) return "a normal end without the closing dashed line on both outputs";
    return "";
  }
  if (output.size() < 33 || report_at != output.size() - 33) {
    return "the output does not end with one report line";
  }
  const std::string_view report = std::string_view(output).substr(report_at);
  if (!is_error_report(report, status)) return "report line " + escaped(report);
  if (result.size() % 128 != 0) {
    return "result file of " + std::to_string(result.size()) + " bytes after an early end";
  }
  return "";
}

TEST(Crash, DamagedInputsEndWithAKnownStatus) {
  const std::vector<Seed> start_from = seeds();
  ASSERT_GE(start_from.size(), 2u);
  Mutator mutator(mutation_seed);
  TempDir dir;
  std::map<int, int> statuses;
  int faults = 0;
  for (int run_number = 0; run_number < CRASH_RUNS; ++run_number) {
    const Seed& seed = start_from[static_cast<std::size_t>(run_number) % start_from.size()];
    const std::string input = mutator.mutate(seed.bytes);
    dir.write("ishodnii.txt", input);
    std::filesystem::remove(dir.file("rezultat.txt"));
    StartedProgram started = start_program(dir.path());
    const RunOutcome run = finish_program(started, std::chrono::seconds(30));
    const bool result_exists = dir.exists("rezultat.txt");
    const std::string problem = fault_in(run, result_exists, dir.read("rezultat.txt"));
    ++statuses[run.signal != 0 ? -run.signal : run.exit_status];
    if (problem.empty()) continue;
    ADD_FAILURE() << "run " << run_number << " (from " << seed.name << "): " << problem
                  << "\ninput " << escaped(input) << "\noutput " << escaped(run.output);
    if (++faults == 10) break;
  }
  // The damage reaches every way out, or the runs above prove little.
  EXPECT_GT(statuses[0], 0);
  EXPECT_GT(statuses[106], 0);
  EXPECT_GT(statuses[205], 0);
  std::string seen;
  for (const auto& [status, count] : statuses) {
    // Appended piece by piece: a chain of operator+ on temporaries trips a
    // false -Wrestrict report of GCC 12 at -O3.
    seen.append(" ").append(std::to_string(status)).append(":").append(std::to_string(count));
  }
  RecordProperty("statuses", seen);
}

}  // namespace
