// The page's folder: the two files of a run. "ishodnii.txt" is the file the
// user chose (there when the page gave one); "rezultat.txt" is there once
// the run has created it, and its bytes go straight on to the page, or,
// before that, when the page gave an old one to be verified, which then
// reads as the input does. Names
// are the program's own ("F:\ishodnii.txt"): a drive and one backslash (or
// slash) may stand in front of a plain name; any other folder is missing.
//
// Internal to host/wasm/.
#ifndef MATRIX_REPORT_HOST_WASM_PAGE_FOLDER_H
#define MATRIX_REPORT_HOST_WASM_PAGE_FOLDER_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/host.h"

enum class PageFile : std::int8_t { none = -1, input = 0, result = 1 };

// What a name finds in the folder.
struct PageLookup {
  bool in_folder;  // false for a name in another folder
  PageFile file;   // the entry it names exactly, or none
};

PageLookup page_lookup(std::string_view name);

// The folder's operations, in the Host's terms.
std::uint16_t page_open_read(std::string_view name, HostHandle& handle);
std::uint16_t page_open_write(std::string_view name, HostHandle& handle);
std::uint16_t page_read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                        std::size_t& got);
std::uint16_t page_write(HostHandle handle, const std::uint8_t* bytes, std::size_t size,
                         std::size_t& put);
std::uint16_t page_close(HostHandle handle);
bool page_is_device(HostHandle handle);
bool page_find_case_blind(std::string_view name, char* found, std::size_t room);

constexpr HostHandle page_standard_input = 0;
constexpr HostHandle page_standard_output = 1;

#endif
