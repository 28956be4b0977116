#include "tests/support/emulation.h"

#include <filesystem>

#include "emulator_words.h"
#include "tests/support/tmux_pane.h"

namespace {

// The emulator's command line, empty in a native build.
std::vector<std::string> emulator_command() {
  std::vector<std::string> words;
  for (const char* const* word = emulator_words; *word != nullptr; ++word)
    words.emplace_back(*word);
  return words;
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
