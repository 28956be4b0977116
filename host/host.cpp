// Which host the program's layers talk to.
#include "host/host.h"

#include "host/platform_host.h"

namespace {

Host* chosen_host = nullptr;

}  // namespace

Host& host() { return chosen_host != nullptr ? *chosen_host : platform_host(); }

void use_host(Host& chosen) { chosen_host = &chosen; }

void use_platform_host() { chosen_host = nullptr; }
