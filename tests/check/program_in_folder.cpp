/*
 * Records a folder's state in a map, so that listings taken before and after a run can be
 * compared. Links are recorded by their target and not followed; whatever is neither link nor
 * folder is opened and read, so the tree must hold no fifo.
 */
#include "tests/check/program_in_folder.h"

#include <sys/stat.h>

#include "tests/support/golden_files.h"

namespace fs = std::filesystem;

namespace {

FolderEntry entry_of(const fs::path& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  const bool is_folder = S_ISDIR(info.st_mode);
  std::string bytes;
  if (S_ISLNK(info.st_mode)) {
    bytes = fs::read_symlink(path).string();
  } else if (!is_folder) {
    bytes = read_file(path.string());
  }
  return {bytes, is_folder, info.st_mtim.tv_sec * 1000000000L + info.st_mtim.tv_nsec,
          info.st_ctim.tv_sec * 1000000000L + info.st_ctim.tv_nsec};
}

}  // namespace

FolderListing listing(const fs::path& folder) {
  FolderListing entries;
  entries["."] = entry_of(folder);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    entries[fs::relative(entry.path(), folder).string()] = entry_of(entry.path());
  }
  return entries;
}

RunOutcome run_in(const TempDir& dir, const std::vector<std::string>& arguments) {
  // The shell takes the next word as $0 and the rest as "$@", so arguments need no quoting; exec
  // puts the program in the shell's place, so the status or signal is its own.
  std::vector<std::string> command{"sh", "-c", "exec \"$0\" \"$@\" 2>&1"};
  const std::vector<std::string> program = program_command(program_path(), arguments);
  command.insert(command.end(), program.begin(), program.end());
  StartedProgram run = start_command(dir.path().string(), command);
  return finish_program(run);
}
