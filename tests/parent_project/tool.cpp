// A tool of the parent project on matrix_report's six-byte reals.
#include "real6/real6.h"

int main() { return real6_is_zero(real6_from_int(0)) ? 0 : 1; }
