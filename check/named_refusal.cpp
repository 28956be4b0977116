#include "check/named_refusal.h"

#include "base/file_names.h"
#include "check/named_refusal_texts.h"

namespace {

namespace say = named_refusal_text;

CheckText refusal_line;

// The longest part's size, or the whole name's.
void put_too_long(CheckText& line, std::string_view path, bool part) {
  line.put(part ? say::part_1 : say::name_1);
  const std::size_t size = part ? longest_part_size(path, platform_names.paths) : path.size();
  line.put_number(static_cast<std::int64_t>(size));
  line.put(say::long_2);
  line.put(part ? say::part_3 : say::name_3);
  const std::size_t limit = part ? platform_names.longest_part : platform_names.longest_name;
  line.put_number(static_cast<std::int64_t>(limit));
  line.put(say::long_4);
}

}  // namespace

bool is_refused_kind(NamedPathKind kind) {
  return kind != NamedPathKind::absent && kind != NamedPathKind::plain_file &&
         kind != NamedPathKind::folder;
}

// The most of a name too long that the line shows: enough to know it by.
constexpr std::size_t shown_name_limit = 64;

void put_named_refusal(CheckText& line, std::string_view path, NamedPathKind kind,
                       std::string_view command) {
  const bool too_long =
      kind == NamedPathKind::name_too_long || kind == NamedPathKind::part_too_long;
  if (too_long && path.size() > shown_name_limit) {
    line.put(std::string_view(path.data(), shown_name_limit));
    line.put("...");
  } else {
    line.put(path);
  }
  line.put(": ");
  switch (kind) {
    case NamedPathKind::name_too_long:
    case NamedPathKind::part_too_long:
      put_too_long(line, path, kind == NamedPathKind::part_too_long);
      return;
    case NamedPathKind::fifo:
      line.put(say::fifo);
      break;
    case NamedPathKind::socket:
      line.put(say::socket);
      break;
    default:
      line.put(say::character_device);
      break;
  }
  line.put(say::save_1);
  line.put(command);
  line.put(say::save_2);
}

std::size_t system_path_of_name(std::string_view name, char* path) {
  if (platform_names.drive_is_the_systems) {
    for (std::size_t i = 0; i < name.size(); ++i) path[i] = name[i];
    return name.size();
  }
  std::size_t size = 0;
  for (const char c : below_drive(name)) {
    path[size++] = is_name_separator(c) ? platform_names.paths.separator : c;
  }
  return size;
}

bool refuse_named_path(Host& host, std::string_view path, std::string_view command) {
  const NamedPathKind kind = host.named_path_kind(path);
  if (!is_refused_kind(kind)) return false;
  refusal_line.clear();
  put_named_refusal(refusal_line, path, kind, command);
  refusal_line.put('\n');
  const std::string_view line = refusal_line.view();
  host.write_standard_output(reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
  return true;
}
