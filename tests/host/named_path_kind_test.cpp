// What the POSIX host says a named path is, through links and without
// opening it: each kind a user can name, and the two limits of a name.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/posix/posix_host.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace {

PosixHost posix;

struct KindCase {
  const char* name;
  const char* path;  // in the test's folder; absolute when it begins with "/"
  NamedPathKind kind;
};

// The size is written out, so a new row needs a new number: too many rows do not compile, and too
// few leave rows with null names and paths.
const std::array<KindCase, 9> kind_cases = {{
    {"a_plain_file", "file", NamedPathKind::plain_file},
    {"a_folder", "folder", NamedPathKind::folder},
    {"a_fifo", "fifo", NamedPathKind::fifo},
    {"a_link_to_a_fifo", "link_to_fifo", NamedPathKind::fifo},
    {"a_link_to_a_file", "link_to_file", NamedPathKind::plain_file},
    {"a_socket", "socket", NamedPathKind::socket},
    {"nothing", "absent", NamedPathKind::absent},
    {"a_dangling_link", "dangling", NamedPathKind::absent},
    {"the_zero_device", "/dev/zero", NamedPathKind::character_device},
}};

// GoogleTest finds this by the type of its argument and prints the row's name in place of its raw
// bytes.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class NamedPathKinds : public ::testing::TestWithParam<KindCase> {};

// Every kind is made anew for each row, although a row asks about only one of them.
TEST_P(NamedPathKinds, AsStatSeesIt) {
  const KindCase& c = GetParam();
  TempDir dir;
  dir.write("file", "1 1\n5\n6\n");
  std::filesystem::create_directory(dir.path() / "folder");
  // Nothing ever opens the other end, so a lookup that opened the fifo for reading in the usual
  // blocking way would hang here.
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  // Link targets are relative and resolve from the link's own folder. "gone" is never made, which
  // leaves the last link dangling.
  std::filesystem::create_symlink("fifo", dir.path() / "link_to_fifo");
  std::filesystem::create_symlink("file", dir.path() / "link_to_file");
  std::filesystem::create_symlink("gone", dir.path() / "dangling");
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = dir.file("socket");
  // The socket's path goes into a small fixed array together with its zero, hence strictly less.
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  // Binding is what makes the socket's entry in the folder; no listening is needed.
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

  const std::string path = c.path[0] == '/' ? std::string(c.path) : dir.file(c.path);
  EXPECT_EQ(posix.named_path_kind(path), c.kind);
  close(listener);
}

INSTANTIATE_TEST_SUITE_P(Paths, NamedPathKinds, ::testing::ValuesIn(kind_cases), case_name);

// The whole name's limit and one part's, at the limit and one byte past it.
TEST(NamedPathLimits, WholeNameAndOnePart) {
  TempDir dir;
  const std::string longest_part(posix_longest_part, 'p');
  dir.write(longest_part, "x");
  EXPECT_EQ(posix.named_path_kind(dir.file(longest_part)), NamedPathKind::plain_file);
  EXPECT_EQ(posix.named_path_kind(dir.file(longest_part + "p")), NamedPathKind::part_too_long);

  std::string at_limit = dir.path().string();
  while (at_limit.size() + 2 <= posix_longest_name) at_limit += "/.";
  // Each "/." adds two bytes and still names the same folder. The loop stops at the limit or one
  // byte short of it, and a single slash fills that last byte.
  at_limit.resize(posix_longest_name, '/');
  EXPECT_EQ(posix.named_path_kind(at_limit), NamedPathKind::folder);
  EXPECT_EQ(posix.named_path_kind(at_limit + "/"), NamedPathKind::name_too_long);
}

}  // namespace
