// The POSIX host as the platform's own.
#include "host/posix/posix_host.h"
#include "host/platform_host.h"

namespace {

PosixHost posix_host;

}  // namespace

Host& platform_host() { return posix_host; }
