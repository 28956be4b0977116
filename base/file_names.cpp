// The program's file names, read the same way by every host.
#include "base/file_names.h"

#include <cstring>

namespace {

constexpr std::size_t drive_size = 2;  // "F:"

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool is_name_separator(char c) { return c == '\\' || c == '/'; }

// Only the colon in second place is tested; the first character may be anything.
bool has_drive(std::string_view name) { return name.size() >= drive_size && name[1] == ':'; }

std::string_view below_drive(std::string_view name) {
  if (!has_drive(name)) return name;
  name.remove_prefix(drive_size);
  // Just one separator goes: a second one stays in the result, and entry_in_folder then refuses
  // the name.
  if (!name.empty() && is_name_separator(name[0])) name.remove_prefix(1);
  return name;
}

std::size_t last_part_start(std::string_view name) {
  // Starting after the drive makes "F:x.txt" give 2. A name that ends in a separator gives its own
  // size, an empty last part.
  std::size_t start = has_drive(name) ? drive_size : 0;
  for (std::size_t i = start; i < name.size(); ++i) {
    if (is_name_separator(name[i])) start = i + 1;
  }
  return start;
}

// A name with no drive keeps a leading separator in below_drive, so "\x.txt" is refused while
// "F:\x.txt" is taken.
bool entry_in_folder(std::string_view name, std::string_view& entry) {
  const std::string_view below = below_drive(name);
  for (const char c : below) {
    if (is_name_separator(c)) return false;
  }
  entry = below;
  return true;
}

bool same_name_case_blind(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
  }
  return true;
}

bool entry_wins(std::string_view name, std::string_view entry, std::string_view best) {
  if (!same_name_case_blind(entry, name)) return false;
  if (best.empty()) return true;
  // An exact match already taken must stay: with name "a.txt", a later "A.TXT" is smaller in byte
  // order and would otherwise replace it.
  if (best == name) return false;
  return entry == name || entry < best;
}

bool with_last_part(std::string_view name, std::string_view entry, char* found, std::size_t room) {
  const std::size_t start = last_part_start(name);
  // The 1 is for the terminating zero; the test comes before the first write, so a refusal leaves
  // `found` untouched.
  if (start + entry.size() + 1 > room) return false;
  if (start > 0) std::memcpy(found, name.data(), start);
  if (!entry.empty()) std::memcpy(found + start, entry.data(), entry.size());
  found[start + entry.size()] = '\0';
  return true;
}

std::size_t path_in_folder(const PathRule& rule, std::string_view folder, std::string_view entry,
                           char* path, std::size_t room) {
  const bool ends_folder =
      !folder.empty() && rule.ends_folder.find(folder.back()) != std::string_view::npos;
  // The search is for separators, not ends_folder, so a drive's colon is never repeated as one. By
  // windows_paths, "C:/data" and "x.txt" give "C:/data/x.txt", 13 characters, while "F:dir" has no
  // separator and takes the rule's backslash.
  const std::size_t last = folder.find_last_of(rule.separators);
  const char separator = last == std::string_view::npos ? rule.separator : folder[last];
  const std::size_t size = folder.size() + (ends_folder ? 0 : 1) + entry.size();
  if (size > room) return size;
  std::size_t at = 0;
  if (!folder.empty()) std::memcpy(path, folder.data(), folder.size());
  at += folder.size();
  if (!ends_folder) path[at++] = separator;
  if (!entry.empty()) std::memcpy(path + at, entry.data(), entry.size());
  return size;
}

std::size_t last_path_part_start(const PathRule& rule, std::string_view path) {
  // Searching ends_folder lets a drive's colon count too: "F:x.txt" gives 2 by windows_paths.
  const std::size_t last = path.find_last_of(rule.ends_folder);
  return last == std::string_view::npos ? 0 : last + 1;
}

std::size_t longest_part_size(std::string_view path, const PathRule& rule) {
  std::size_t longest = 0;
  std::size_t part = 0;
  for (const char c : path) {
    part = rule.separators.find(c) == std::string_view::npos ? part + 1 : 0;
    // Updating at each character means the last part needs no separator after it to be counted.
    if (part > longest) longest = part;
  }
  return longest;
}
