/*
 * Sets up, for tests and their forked children, the faults a run can meet, and computes the text
 * expected of it. Values that are costly or can be had only once per process (the token list, the
 * runnable copy, the mount namespace) sit in function statics, built on first use and shared
 * afterwards. A disk first asks for the namespace and mounts only if that gave an empty reason, so
 * a failure travels on as text for the test to report. Dropping root cannot be undone, hence it is
 * tried in a forked child.
 */
#include "tests/faults/fault_support.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

std::string error_line(int code, StatementPoint point) {
  const ErrorAddress address = address_of(point);
  char line[40];
  // Code 5 prints as 005. The longest usual line, with a three-digit code and four-digit halves,
  // takes 33 characters and the ending null, so 40 is enough.
  std::snprintf(line, sizeof line, "Runtime error %03d at %04X:%04X.\r\n", code,
                static_cast<unsigned>(address.segment), static_cast<unsigned>(address.offset));
  return line;
}

bool become_ordinary_user() {
  if (geteuid() != 0) return true;
  // Groups go first: once setuid has given up root, the process may no longer change them.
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
    // The folder needs the execute bit for others too, or user 65534 could not reach the copy
    // inside it.
    fs::permissions(folder.path(), everyone_reads_and_runs);
    fs::permissions(copy, everyone_reads_and_runs);
    return copy.string();
  }();
  return program;
}

bool ordinary_user_available() {
  const pid_t child = fork();
  if (child < 0) return false;
  // _exit skips the exit handlers and stdio buffers copied from the test process, which would
  // otherwise run or be flushed twice.
  if (child == 0) _exit(become_ordinary_user() ? 0 : 1);
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string join_tokens(const std::vector<std::string>& tokens, std::size_t first,
                        std::size_t last) {
  std::string text;
  // A `last` beyond the end is cut to the token count: tokens 2 2 1 from 1 to 9 give "2 1 ".
  for (std::size_t i = first; i < last && i < tokens.size(); ++i)
    text.append(tokens[i]).append(" ");
  return text;
}

namespace {

bool made_user_namespace = false;

// `text` written to the file at `path`, as to a file of /proc.
bool write_whole(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The text goes in a single write, since the kernel takes an id map only once and whole; a short
  // count is a failure.
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return close(fd) == 0 && written;
}

std::string with_error(const std::string& what) { return what + " (" + std::strerror(errno) + ")"; }

std::string make_own_mount_namespace() {
  if (unshare(CLONE_NEWNS) != 0) {
    if (errno != EPERM) return with_error("cannot make a mount namespace");
    // Not root: a user namespace with the mount namespace, in which this
    // process's user and group are root's. An ordinary user may map its
    // group only once the namespace has given up setting groups.
    const uid_t user = geteuid();
    // Both ids are read before unshare, because inside the new namespace they are unmapped until
    // the maps are written.
    const gid_t group = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      return with_error(
          "not root, and no user namespace can be made here for a mount namespace (the kernel "
          "may forbid them to ordinary users: sysctl kernel.unprivileged_userns_clone or "
          "user.max_user_namespaces; or this is a chroot)");
    }
    made_user_namespace = true;
    // For user 1000 the map is "0 1000 1": id 0 inside stands for 1000 outside, for a range of
    // one.
    if (!write_whole("/proc/self/setgroups", "deny") ||
        !write_whole("/proc/self/uid_map", "0 " + std::to_string(user) + " 1\n") ||
        !write_whole("/proc/self/gid_map", "0 " + std::to_string(group) + " 1\n")) {
      return with_error("cannot map this user to root in its user namespace");
    }
  }
  // Mounts made here must not reach the namespace this one was copied from.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    if (errno == EINVAL) {
      return "cannot keep this test's mounts to itself: / is not a mount point here (a chroot), "
             "so it cannot be made private";
    }
    return with_error("cannot make the mounts of this test's namespace private");
  }
  return "";
}

}  // namespace

const std::string& own_mount_namespace() {
  // A failure is kept as well: later calls return the same reason without trying again.
  static const std::string why_not = make_own_mount_namespace();
  return why_not;
}

bool in_own_user_namespace() { return made_user_namespace; }

SmallDisk::SmallDisk(std::filesystem::path folder, const char* options)
    : folder_(std::move(folder)), why_not_mounted_(own_mount_namespace()) {
  if (!why_not_mounted_.empty()) return;
  if (mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options) != 0)
    why_not_mounted_ = with_error("cannot mount a tmpfs here");
}

SmallDisk::~SmallDisk() {
  // Detaching succeeds even while something still holds a file open on the disk.
  if (mounted()) umount2(folder_.c_str(), MNT_DETACH);
}

bool SmallDisk::make_read_only() {
  // A remount replaces the mount's flags, so those of the first mount are repeated to keep them.
  return mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
               nullptr) == 0;
}

void SmallDisk::fill() const {
  const int fd = open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  static const char block[4096] = {};
  while (write(fd, block, sizeof block) > 0) {
  }
  // When no more can be written by the block, single bytes use up what remains.
  while (write(fd, block, 1) > 0) {
  }
  close(fd);
}
