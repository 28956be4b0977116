#include "check/verify_command.h"

#include <cstdlib>
#include <string_view>

#include "check/check_command.h"
#include "check/check_text.h"
#include "check/check_texts.h"
#include "check/verify_run.h"
#include "check/verify_texts.h"
#include "host/host.h"

namespace {

namespace say = verify_text;

bool begins_with(std::string_view argument, std::string_view head) {
  return argument.size() >= head.size() && std::string_view(argument.data(), head.size()) == head;
}

CheckText usage_line;

// The most of an argument that the line quotes: enough to know it by.
constexpr std::size_t quoted_argument_limit = 256;

// "matrix_report: <what is wrong>; usage: ..." on standard error, and the
// end; nothing else is done.
[[noreturn]] void usage_error(std::string_view argument, std::string_view what) {
  usage_line.clear();
  usage_line.put(check_text::usage_error_head);
  if (argument.size() > quoted_argument_limit) {
    usage_line.put_quoted(std::string_view(argument.data(), quoted_argument_limit));
    usage_line.put("...");
  } else if (!argument.empty()) {
    usage_line.put_quoted(argument);
  }
  usage_line.put(what);
  usage_line.put(say::usage_tail);
  host().write_error_line(usage_line.view());
  host().end_process(check_usage_status);
  std::abort();  // not reached: end_process does not return
}

}  // namespace

bool is_verify_command_line(int argc, const char* const* argv) {
  return argc >= 2 && begins_with(argv[1], say::option);
}

void run_verify_command(int argc, const char* const* argv) {
  const std::string_view first = argv[1];
  if (first != say::option) {
    const bool with_value = first.size() > say::option.size() && first[say::option.size()] == '=';
    usage_error(first, with_value ? say::option_with_value : check_text::option_glued);
  }
  CheckNames read{argv + 2, argc - 2, argc - 2};
  for (int n = 0; n < read.count; ++n) {
    const std::string_view argument = read.args[n];
    const bool options_ended = read.options_end < read.count;
    if (!options_ended && argument == check_text::options_end) {
      read.options_end = n;
      continue;
    }
    if (argument.empty()) usage_error({}, say::empty_name);
    if (!options_ended && argument[0] == '-') usage_error(argument, say::unknown_option);
  }
  run_verify(read);
}
