// Files as the text streams see them: opened by the program's own names
// (a drive letter and backslashes), read and written in blocks.
//
// Every call returns 0 on success or the program's code for the failure
// (host_errors.h); on failure nothing is left open.
#ifndef MATRIX_REPORT_RUNTIME_HOST_FILES_H
#define MATRIX_REPORT_RUNTIME_HOST_FILES_H

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr int host_standard_input = 0;
constexpr int host_standard_output = 1;
constexpr int host_standard_error = 2;

// Longest host path a stream name can become, with its terminating zero.
constexpr std::size_t host_path_size = 96;

// "F:\dir\name.txt" becomes "./dir/name.txt": a drive letter stands for the
// working directory and backslashes separate folders.
void host_path(std::string_view name, char (&path)[host_path_size]);

// Opens an existing file for reading. When the exact name is absent, the
// one entry of its folder whose name matches case-blind is opened instead.
// A folder is refused with code 5.
std::uint16_t host_open_read(std::string_view name, int& handle);

// Creates the file, or truncates an existing one (also one whose name
// matches case-blind), and opens it for writing.
std::uint16_t host_open_write(std::string_view name, int& handle);

// One read of up to `size` bytes; `got` is 0 at the end of the file.
std::uint16_t host_read(int handle, std::uint8_t* buffer, std::size_t size, std::size_t& got);

// One write of `size` bytes; `put` is how many the host took.
std::uint16_t host_write(int handle, const std::uint8_t* bytes, std::size_t size, std::size_t& put);

// Closes the handle; the standard handles are left open.
std::uint16_t host_close(int handle);

// True for a character device, a pipe or a socket: targets that take a
// statement's bytes as they come rather than in blocks.
bool host_is_device(int handle);

#endif
