// Characters outside plain ASCII that editors and word processors put
// into numbers, in their UTF-8 bytes: what each is, and what to write in
// its place. The table is searched in order.
#ifndef MATRIX_REPORT_CHECK_CHECK_NAMED_BYTES_H
#define MATRIX_REPORT_CHECK_CHECK_NAMED_BYTES_H

#include <string_view>

struct NamedBytes {
  std::string_view bytes;
  std::string_view name;
  std::string_view instead;  // what to do, after "; "
};

inline constexpr NamedBytes named_bytes_table[] = {
    {"\xC2\xA0", "a no-break space", "write a plain space instead"},
    {"\xE2\x80\xAF", "a narrow no-break space", "write a plain space instead"},
    {"\xE2\x80\x89", "a thin space", "write a plain space instead"},
    {"\xE2\x80\x8B", "a zero-width space", "remove it"},
    {"\xE2\x88\x92", "a typographic minus", "write \"-\" instead"},
    {"\xE2\x80\x93", "an en dash", "write \"-\" instead"},
    {"\xE2\x80\x94", "an em dash", "write \"-\" instead"},
    {"\xC2\xB7", "a middle dot", "write \".\" instead"},
    {"\xC3\x97", "a multiplication sign", "write the power of ten after \"E\" instead"},
};

#endif
