/*
 * Recognises an option's command line by its first argument and turns the rest into names, or ends
 * the process with one line on standard error. is_names_command_line must hold before
 * read_names_command is called, since that reads argv[1] without looking at argc. The check's two
 * functions apply this pair to check_words.
 */
#include "check/check_command.h"

#include <cstdlib>
#include <string_view>

#include "check/check_run.h"
#include "check/check_text.h"
#include "check/check_texts.h"
#include "host/host.h"

namespace {

namespace say = check_text;

constexpr NamesCommandWords check_words = {say::option, say::option_with_value, say::unknown_option,
                                           say::empty_name, say::usage_tail};

// Not string_view::starts_with or substr: the program's code stays clear of
// calls that may throw.
bool begins_with(std::string_view argument, std::string_view head) {
  // The size test comes first, so the shortened view never reaches past the argument's end.
  return argument.size() >= head.size() && std::string_view(argument.data(), head.size()) == head;
}

CheckText usage_line;

// The most of an argument that the line quotes: enough to know it by.
constexpr std::size_t quoted_argument_limit = 256;

// "matrix_report: <what is wrong>; usage: ..." on standard error, and the
// end; nothing else is done.
[[noreturn]] void usage_error(std::string_view argument, std::string_view what,
                              std::string_view usage_tail) {
  usage_line.clear();
  usage_line.put(say::usage_error_head);
  if (argument.size() > quoted_argument_limit) {
    usage_line.put_quoted(std::string_view(argument.data(), quoted_argument_limit));
    usage_line.put("...");
  } else if (!argument.empty()) {
    usage_line.put_quoted(argument);
  }
  usage_line.put(what);
  usage_line.put(usage_tail);
  host().write_error_line(usage_line.view());
  host().end_process(check_usage_status);
  std::abort();  // not reached: end_process does not return
}

}  // namespace

bool is_names_command_line(int argc, const char* const* argv, const NamesCommandWords& words) {
  return argc >= 2 && begins_with(argv[1], words.option);
}

CheckNames read_names_command(int argc, const char* const* argv, const NamesCommandWords& words) {
  const std::string_view first = argv[1];
  if (first != words.option) {
    // The first argument is longer than the option here: "--check=a" gets the words for a value,
    // "--checks" those for glued text.
    const bool with_value = first.size() > words.option.size() && first[words.option.size()] == '=';
    usage_error(first, with_value ? words.option_with_value : say::option_glued, words.usage_tail);
  }
  // options_end starts at count, which means no "--" was met. For "--check -- -a" it becomes 0,
  // and "-a" is then taken as a name, as a second "--" would be.
  CheckNames read{argv + 2, argc - 2, argc - 2};
  for (int n = 0; n < read.count; ++n) {
    const std::string_view argument = read.args[n];
    const bool options_ended = read.options_end < read.count;
    if (!options_ended && argument == say::options_end) {
      read.options_end = n;
      continue;
    }
    // Empty names are refused even after "--", and before argument[0] is read below.
    if (argument.empty()) usage_error({}, words.empty_name, words.usage_tail);
    if (!options_ended && argument[0] == '-') {
      usage_error(argument, words.unknown_option, words.usage_tail);
    }
  }
  return read;
}

bool is_check_command_line(int argc, const char* const* argv) {
  return is_names_command_line(argc, argv, check_words);
}

void run_check_command(int argc, const char* const* argv) {
  run_check(read_names_command(argc, argv, check_words));
}
