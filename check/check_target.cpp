#include "check/check_target.h"

#include "base/file_names.h"
#include "report/report_texts.h"

namespace {

// A folder's path and an entry's name: more than any host takes.
constexpr std::size_t joined_room = 8192;
char joined[joined_room];

}  // namespace

CheckTarget target_of_name(Host& host, std::string_view name) {
  if (!host.is_folder(name)) return {TargetKind::file, name};
  // The last part of the report's input name: "ishodnii.txt".
  const std::size_t entry_start = last_part_start(report_text::input_name);
  const std::string_view input_entry(report_text::input_name.data() + entry_start,
                                     report_text::input_name.size() - entry_start);
  char entry[256];
  const std::string_view in_folder = host.find_in_folder(name, input_entry, entry, sizeof entry)
                                         ? std::string_view(entry)
                                         : input_entry;
  // Joined as the platform joins its paths.
  const std::size_t size =
      path_in_folder(platform_names.paths, name, in_folder, joined, sizeof joined);
  if (size > joined_room) return {TargetKind::file, name};
  return {TargetKind::folder, std::string_view(joined, size)};
}
