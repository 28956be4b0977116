// The platform's own host, which host() uses unless another was chosen.
// Each platform's host sources define it.
#ifndef MATRIX_REPORT_HOST_PLATFORM_HOST_H
#define MATRIX_REPORT_HOST_PLATFORM_HOST_H

#include "host/host.h"

Host& platform_host();

#endif
