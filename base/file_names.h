// The program's file names ("F:\ishodnii.txt") and the one way every host
// and the check read them. A name may start with a drive, a letter and a
// colon; a backslash or a slash right after the drive names the drive's
// top folder. Backslashes and slashes both separate folders. Where a host
// looks a name up without regard to case, only A to Z and a to z are taken
// for each other.
#ifndef MATRIX_REPORT_BASE_FILE_NAMES_H
#define MATRIX_REPORT_BASE_FILE_NAMES_H

#include <cstddef>
#include <string_view>

// True for a backslash or a slash.
bool is_name_separator(char c);

// True when the name starts with a drive ("F:").
bool has_drive(std::string_view name);

// The name without its drive and the one separator that may follow it:
// "F:\dir\x.txt" and "F:dir\x.txt" give "dir\x.txt"; a name without a drive
// comes back as it is.
std::string_view below_drive(std::string_view name);

// Where the last part of the name begins: after its last separator, else
// after its drive, else at 0.
std::size_t last_part_start(std::string_view name);

// The entry that the name gives in the drive's one folder: "F:\x.txt",
// "F:x.txt" and "x.txt" all give "x.txt". False when the name goes down
// into another folder; `entry` is then left as it was.
bool entry_in_folder(std::string_view name, std::string_view& entry);

// Whether two names are the same when the case of A to Z is not counted.
bool same_name_case_blind(std::string_view a, std::string_view b);

// ---- Looking a name up without regard to case -------------------------------
// Of a folder's entries whose names match `name` case-blind, a lookup takes
// the one named exactly so, else the smallest in byte order.

// True when `entry` matches `name` and is to be taken in place of `best`,
// the entry taken so far (empty while there is none).
bool entry_wins(std::string_view name, std::string_view entry, std::string_view best);

// `name` with its last part (last_part_start) replaced by `entry`, written
// to `found` with a terminating zero. False, and nothing written, when it
// does not fit `room`.
bool with_last_part(std::string_view name, std::string_view entry, char* found, std::size_t room);

// ---- Paths of the system itself ---------------------------------------------
// A path that the user names on the command line is the system's own, and
// is read by the system's rule, not by the program's.

// How a system writes its paths: the characters that separate folders, the
// last characters after which a folder takes no separator before an entry
// (a separator, and on Windows a drive alone: "F:" is the current folder
// of drive F:), and the separator the system puts itself.
struct PathRule {
  std::string_view separators;
  std::string_view ends_folder;
  char separator;
};

inline constexpr PathRule unix_paths = {"/", "/", '/'};
inline constexpr PathRule windows_paths = {"\\/", "\\/:", '\\'};

// The path of `entry` in `folder` by `rule`: nothing between them after a
// folder that ends so, else the separator that the folder itself uses
// last, else the rule's own. Returns the path's size; the path is written
// to `path` only when it fits `room`, and with no terminating zero.
std::size_t path_in_folder(const PathRule& rule, std::string_view folder, std::string_view entry,
                           char* path, std::size_t room);

// Where the last part of `path` begins by `rule`: after the last character
// that ends a folder ("old/1997/" in "old/1997/x.txt"), else at 0.
std::size_t last_path_part_start(const PathRule& rule, std::string_view path);

// The size of the longest part of `path` between the separators of `rule`.
std::size_t longest_part_size(std::string_view path, const PathRule& rule);

#endif
