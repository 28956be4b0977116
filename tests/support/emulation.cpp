#include "tests/support/emulation.h"

#include <filesystem>

#include "tests/support/tmux_pane.h"

// The build's emulator: its command line's words as C strings, each
// followed by a comma; none in a native build (or where the build does
// not say).
#ifndef MATRIX_REPORT_EMULATOR_WORDS
#define MATRIX_REPORT_EMULATOR_WORDS
#endif

namespace {

// The emulator's command line, empty in a native build.
std::vector<std::string> emulator_command() {
  static constexpr const char* words[] = {MATRIX_REPORT_EMULATOR_WORDS nullptr};
  std::vector<std::string> command;
  for (const char* const* word = words; *word != nullptr; ++word) command.emplace_back(*word);
  return command;
}

}  // namespace

bool emulated_build() { return !emulator_command().empty(); }

std::vector<std::string> program_command(const std::string& program,
                                         const std::vector<std::string>& arguments) {
  std::vector<std::string> command = emulator_command();
  command.push_back(program);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

std::string program_command_line(const std::string& program) {
  std::string line;
  for (const std::string& word : program_command(program)) {
    if (!line.empty()) line += ' ';
    line += shell_quoted(word);
  }
  return line;
}

std::string process_name_of(const std::string& program) {
  // The system keeps the first 15 bytes of the name.
  constexpr std::size_t name_size = 15;
  return std::filesystem::path(program_command(program).front())
      .filename()
      .string()
      .substr(0, name_size);
}
