// What the page gives the wasm host: the calls of page_calls.js, which
// reach the page's own functions for one run (the `page` object that the
// page hands to the module when it starts a run).
//
// Bytes pass by address and count in the module's memory; the page copies
// them out or in before the call returns.
#ifndef MATRIX_REPORT_HOST_WASM_PAGE_CALLS_H
#define MATRIX_REPORT_HOST_WASM_PAGE_CALLS_H

#include <cstddef>
#include <cstdint>

extern "C" {

// The files the user chose, by their number: 0 the input, 1 an old result
// file (given only to be verified).
//
// The size of the file `file`, or -1 when there is none.
std::int32_t page_file_size(std::int32_t file);

// Copies up to `size` bytes of that file, from `position` on, to `into`;
// returns how many it copied (0 at the end).
std::uint32_t page_read_file(std::int32_t file, std::uint32_t position, std::uint8_t* into,
                             std::uint32_t size);

// The result file is created, or emptied when the run created it before.
void page_create_result();

// Appends bytes to the result file.
void page_write_result(const std::uint8_t* bytes, std::uint32_t size);

// Bytes for the terminal, as one hand-over.
void page_write_terminal(const std::uint8_t* bytes, std::uint32_t size);

// Bytes written to the process's standard output, and to its standard
// error.
void page_write_output(const std::uint8_t* bytes, std::uint32_t size);
void page_write_error(const std::uint8_t* bytes, std::uint32_t size);

// The run ends with `status`.
void page_end(std::int32_t status);
}

#endif
