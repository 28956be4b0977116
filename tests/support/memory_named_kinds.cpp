// What a path named on the command line is, in the memory host: its files,
// its folders, and the kinds a test gives a path of its own.
#include <cstring>

#include "tests/support/memory_host.h"

void MemoryHost::set_path_kind(std::string_view path, NamedPathKind kind) {
  if (path_kind_count_ == path_kind_limit || path.size() > name_limit) return;
  PathKind& entry = path_kinds_[path_kind_count_++];
  entry.path_size = static_cast<std::uint8_t>(path.size());
  std::memcpy(entry.path, path.data(), path.size());
  entry.kind = kind;
}

// Never fails: a failing call finds nothing there, as a system that will
// not say does.
NamedPathKind MemoryHost::named_path_kind(std::string_view path) {
  const int file = find_file(path);
  if (begin(HostCall::named_path_kind, file, 0, 0)) return NamedPathKind::absent;
  for (int i = 0; i < path_kind_count_; ++i) {
    const PathKind& entry = path_kinds_[i];
    if (std::string_view(entry.path, entry.path_size) == path) return entry.kind;
  }
  if (platform_names.longest_name > 0 && path.size() > platform_names.longest_name) {
    return NamedPathKind::name_too_long;
  }
  if (platform_names.longest_part > 0 &&
      longest_part_size(path, platform_names.paths) > platform_names.longest_part) {
    return NamedPathKind::part_too_long;
  }
  if (file >= 0) {
    return files_[file].device ? NamedPathKind::character_device : NamedPathKind::plain_file;
  }
  return has_folder(path) ? NamedPathKind::folder : NamedPathKind::absent;
}
