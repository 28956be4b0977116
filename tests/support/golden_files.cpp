/*
 * Loads the recorded reports that tests compare a run with, straight from the source tree that
 * source_root() names. Every path is built by golden_file, and one unreadable file of a case makes
 * golden_report throw.
 */
#include "tests/support/golden_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/support/run_program.h"

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string golden_file(std::string_view name, std::string_view file) {
  std::string path = source_root();
  path.append("/tests/report/golden/").append(name).append("/").append(file);
  return path;
}

GoldenReport golden_report(std::string_view name) {
  // std::stoi stops at the first character after the digits, so "2" followed by a newline gives 2;
  // a file without a leading number throws.
  return GoldenReport{read_file(golden_file(name, "ishodnii.txt")),
                      read_file(golden_file(name, "stdout")),
                      read_file(golden_file(name, "expected_rezultat.txt")),
                      std::stoi(read_file(golden_file(name, "status")))};
}

std::vector<std::string> golden_cases() {
  std::vector<std::string> names;
  const auto folder = std::filesystem::path(source_root()) / "tests/report/golden";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  // A directory iterator promises no order, so sorting keeps the case list stable.
  std::sort(names.begin(), names.end());
  return names;
}

const GoldenReport& full_report() {
  static const GoldenReport report = golden_report("all_ten_replaced");
  return report;
}
