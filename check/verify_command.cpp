#include "check/verify_command.h"

#include "check/check_command.h"
#include "check/verify_run.h"
#include "check/verify_texts.h"

namespace {

namespace say = verify_text;

constexpr NamesCommandWords verify_words = {say::option, say::option_with_value,
                                            say::unknown_option, say::empty_name, say::usage_tail};

}  // namespace

bool is_verify_command_line(int argc, const char* const* argv) {
  return is_names_command_line(argc, argv, verify_words);
}

void run_verify_command(int argc, const char* const* argv) {
  run_verify(read_names_command(argc, argv, verify_words));
}
