/*
 * Builds the expected texts and the real refusals that the fault tests need. Dropping root cannot
 * be undone, so it is tried in a forked child and otherwise belongs in the child about to run the
 * program. A disk is mounted only after the process has its own mount namespace. The token list,
 * the program copy and the namespace result are made once per process and kept in function
 * statics.
 */
#include "tests/faults/fault_support.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <utility>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uid_t ordinary_user = 65534;
constexpr gid_t ordinary_group = 65534;

}  // namespace

const std::vector<std::string>& full_report_tokens() {
  static const std::vector<std::string> tokens = [] {
    std::vector<std::string> found;
    std::istringstream input(full_report().input);
    for (std::string token; input >> token;) found.push_back(token);
    return found;
  }();
  return tokens;
}

std::string error_line(int code, CheckPoint point) {
  const ErrorAddress address = address_of(point);
  char line[40];
  // Code 5 prints as 005; the line is then 33 characters, which with the closing zero fits the 40
  // bytes.
  std::snprintf(line, sizeof line, "Runtime error %03d at %04X:%04X.\r\n", code,
                static_cast<unsigned>(address.segment), static_cast<unsigned>(address.offset));
  return line;
}

bool become_ordinary_user() {
  if (geteuid() != 0) return true;
  // The user goes last: once root is given up, the group calls would be refused.
  return setgroups(0, nullptr) == 0 && setgid(ordinary_group) == 0 && setuid(ordinary_user) == 0 &&
         geteuid() == ordinary_user;
}

const std::string& program_for_ordinary_user() {
  static const TempDir folder;
  static const std::string program = [] {
    namespace fs = std::filesystem;
    const fs::path copy = folder.path() / "matrix_report";
    fs::copy_file(program_path(), copy, fs::copy_options::overwrite_existing);
    const fs::perms everyone_reads_and_runs = fs::perms::owner_all | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read |
                                              fs::perms::others_exec;
    // The folder needs opening too, since user 65534 must pass through it to reach the copy.
    fs::permissions(folder.path(), everyone_reads_and_runs);
    fs::permissions(copy, everyone_reads_and_runs);
    return copy.string();
  }();
  return program;
}

bool ordinary_user_available() {
  const pid_t child = fork();
  if (child < 0) return false;
  // _exit keeps the child from running the exit handlers and flushing the buffers it shares with
  // the test process.
  if (child == 0) _exit(become_ordinary_user() ? 0 : 1);
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string join_tokens(const std::vector<std::string>& tokens, std::size_t first,
                        std::size_t last) {
  std::string text;
  for (std::size_t i = first; i < last && i < tokens.size(); ++i)
    text.append(tokens[i]).append(" ");
  return text;
}

namespace {

bool own_mount_namespace() {
  // Without MS_PRIVATE, mounts could still spread to the namespace this one was copied from.
  static const bool made =
      unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return made;
}

}  // namespace

SmallDisk::SmallDisk(std::filesystem::path folder, const char* options)
    : folder_(std::move(folder)) {
  mounted_ = own_mount_namespace() &&
             mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options) == 0;
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH unhooks the disk even while something still uses it.
  if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
}

bool SmallDisk::make_read_only() {
  return mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
               nullptr) == 0;
}

void SmallDisk::fill() const {
  const int fd = open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  static const char block[4096] = {};
  while (write(fd, block, sizeof block) > 0) {
  }
  // Single bytes take up whatever room is too small for a whole block.
  while (write(fd, block, 1) > 0) {
  }
  close(fd);
}
