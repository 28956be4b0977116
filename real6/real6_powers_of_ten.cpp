// The powers of ten that the decimal text's steps multiply by.
#include "real6/real6_text_internal.h"

const std::array<std::uint64_t, 13> real6_internal::powers_of_ten = {
    1,        10,        100,        1000,        10000,        100000,        1000000,
    10000000, 100000000, 1000000000, 10000000000, 100000000000, 1000000000000,
};
