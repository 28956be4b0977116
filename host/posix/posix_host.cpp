// The POSIX host as the platform's own.
#include "host/posix/posix_host.h"
#include "host/platform_host.h"

namespace {

constinit PosixHost posix_host;

}  // namespace

// A drive stands for the working folder (posix_files.cpp).
const PlatformNames platform_names = {false, unix_paths, posix_longest_name, posix_longest_part};

PosixHost& posix_platform_host() { return posix_host; }

Host& platform_host() { return posix_host; }
