#include "check/check_target.h"

#include <cstring>

#include "report/report_texts.h"

namespace {

// The report's input name without its drive: "ishodnii.txt".
constexpr std::string_view input_entry =
    text::input_name.substr(text::input_name.find_last_of('\\') + 1);

// How a folder and an entry in it are joined: after a separator that ends
// the folder nothing more; otherwise the folder's own separator (on
// Windows either may be used), or the host's. On Windows a drive alone
// ("F:") is the current folder of that drive and takes none either.
#ifdef _WIN32
constexpr std::string_view separators = "\\/";
constexpr std::string_view ends_without_separator = "\\/:";
constexpr char host_separator = '\\';
#else
constexpr std::string_view separators = "/";
constexpr std::string_view ends_without_separator = "/";
constexpr char host_separator = '/';
#endif

// A folder's path and an entry's name: more than any host takes.
constexpr std::size_t joined_room = 8192;
char joined[joined_room];

}  // namespace

CheckTarget target_of_name(Host& host, std::string_view name) {
  if (!host.is_folder(name)) return {TargetKind::file, name};
  char entry[256];
  const std::string_view in_folder = host.find_in_folder(name, input_entry, entry, sizeof entry)
                                         ? std::string_view(entry)
                                         : input_entry;
  const bool ends_in_separator = ends_without_separator.find(name.back()) != std::string_view::npos;
  const std::size_t last = name.find_last_of(separators);
  const char separator = last == std::string_view::npos ? host_separator : name[last];
  const std::size_t size = name.size() + (ends_in_separator ? 0 : 1) + in_folder.size();
  if (size > joined_room) return {TargetKind::file, name};
  std::memcpy(joined, name.data(), name.size());
  std::size_t at = name.size();
  if (!ends_in_separator) joined[at++] = separator;
  std::memcpy(joined + at, in_folder.data(), in_folder.size());
  return {TargetKind::folder, std::string_view(joined, size)};
}
