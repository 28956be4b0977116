// What the fault tests share: the tokens of the full report they hold a
// cut-short run against, the exact run-time error line and an ordinary
// user to run as.
#ifndef MATRIX_REPORT_TESTS_FAULTS_FAULT_SUPPORT_H
#define MATRIX_REPORT_TESTS_FAULTS_FAULT_SUPPORT_H

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report/statement_points.h"
#include "tests/support/golden_files.h"
#include "tests/support/steering.h"

// The input tokens of the full report (tests/support/golden_files.h):
// header, then matrix, then vector.
const std::vector<std::string>& full_report_tokens();

// "Runtime error NNN at 0000:OOOO." CR LF for `code` raised at `point`.
std::string error_line(int code, StatementPoint point);

// In a child before exec: leaves root for user and group 65534 with no
// supplementary groups, as setpriv --reuid=65534 --regid=65534
// --clear-groups does. A process that is not root is an ordinary user
// already and stays as it is. False when the change is refused.
bool become_ordinary_user();

// Whether become_ordinary_user works here (tried in a throw-away child).
bool ordinary_user_available();

// A copy of the program that user 65534 can run: the build folder may lie
// below a folder that only its owner may enter.
const std::string& program_for_ordinary_user();

// Gives the test process, once, a mount namespace of its own, so that
// nothing it mounts is seen by other processes or outlives it, with every
// mount in it private. Root makes one directly. An ordinary user makes a
// user namespace with it, where the kernel allows that, in which the
// process is root over its own mounts (as `unshare -U -r -m` does). Must be
// called while the process has one thread. "" when the namespace is there,
// else why it cannot be had here.
const std::string& own_mount_namespace();

// Whether own_mount_namespace made a user namespace: the process is root
// over its mounts there, but not over what the kernel keeps for the first
// namespace's root (an append-only flag, say).
bool in_own_user_namespace();

// A small file system of its own (tmpfs) mounted on a folder for the span
// of a test, to be filled or made read-only, in the mount namespace above.
class SmallDisk {
 public:
  // `options` as mount(8) takes them for tmpfs, such as "size=16k".
  SmallDisk(std::filesystem::path folder, const char* options);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return why_not_mounted_.empty(); }
  // Why the disk could not be mounted; "" when it was.
  const std::string& why_not_mounted() const { return why_not_mounted_; }
  bool make_read_only();
  // Fills the disk to the last block with a file of its own.
  void fill() const;

 private:
  std::filesystem::path folder_;
  std::string why_not_mounted_;
};

// `tokens` from `first` up to (not including) `last`, each followed by a
// space.
std::string join_tokens(const std::vector<std::string>& tokens, std::size_t first,
                        std::size_t last);

#endif
