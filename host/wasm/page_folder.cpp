// The page's folder: two names, the files' bytes on the page's side.
#include "host/wasm/page_folder.h"

#include <algorithm>
#include <cstring>

#include "base/file_names.h"
#include "base/run_codes.h"
#include "host/wasm/page_calls.h"

namespace {

// Indexed by the value of PageFile, so the order here must follow input = 0, result = 1.
constexpr std::string_view entry_names[] = {"ishodnii.txt", "rezultat.txt"};

// The system's number for a handle it does not know.
constexpr std::uint16_t code_invalid_handle = 6;

// The files open at once, and the handles they take.
constexpr int open_limit = 4;
// Handles 0 and 1 are standard input and output; files take 3 to 6, the slot's index plus 3.
constexpr HostHandle first_file_handle = 3;

// A slot is free while its file is none; the other two fields then mean nothing.
struct OpenFile {
  PageFile file;
  bool writing;
  // For reading, the offset of the next byte to ask the page for. For writing it only counts the
  // bytes handed over, since the page appends.
  std::uint32_t position;
};

OpenFile open_files[open_limit] = {
    {PageFile::none, false, 0},
    {PageFile::none, false, 0},
    {PageFile::none, false, 0},
    {PageFile::none, false, 0},
};

// Set by the first successful page_open_write and not cleared by page_close, so the result stays
// in the folder after its handle is gone.
bool result_created = false;

std::int32_t file_number(PageFile file) { return static_cast<std::int32_t>(file); }

// An old result file that the page gave, to be verified, is there until a
// run creates its own.
bool archived_result() {
  return !result_created && page_file_size(file_number(PageFile::result)) >= 0;
}

bool exists(PageFile file) {
  if (file == PageFile::input) return page_file_size(file_number(file)) >= 0;
  if (file == PageFile::result) return result_created || archived_result();
  return false;
}

// Must not be called with PageFile::none, whose value of -1 would index before the array.
std::string_view entry_name(PageFile file) { return entry_names[static_cast<int>(file)]; }

// The plain name that `name` gives in the folder; false for another
// folder, or for no name at all.
bool plain_name(std::string_view name, std::string_view& plain) {
  return entry_in_folder(name, plain) && !plain.empty();
}

// Null for a number outside the table and for a slot that is free, so a closed handle is refused
// until its slot is taken again.
OpenFile* open_file(HostHandle handle) {
  const int index = handle - first_file_handle;
  if (index < 0 || index >= open_limit || open_files[index].file == PageFile::none) return nullptr;
  return &open_files[index];
}

// Takes the lowest free slot, so the number of a closed handle is given out again. `handle` is
// left untouched when all slots are taken.
std::uint16_t take_handle(PageFile file, bool writing, HostHandle& handle) {
  for (int i = 0; i < open_limit; ++i) {
    if (open_files[i].file != PageFile::none) continue;
    open_files[i] = {file, writing, 0};
    handle = first_file_handle + i;
    return code_normal_end;
  }
  return code_too_many_open_files;
}

bool open_for_reading(PageFile file) {
  return std::any_of(std::begin(open_files), std::end(open_files),
                     [file](const OpenFile& f) { return f.file == file && !f.writing; });
}

}  // namespace

// The match is exact: "ISHODNII.TXT" is in the folder but names no entry. Finding it regardless of
// case is left to page_find_case_blind.
PageLookup page_lookup(std::string_view name) {
  std::string_view plain;
  if (!plain_name(name, plain)) return {false, PageFile::none};
  for (const PageFile file : {PageFile::input, PageFile::result}) {
    if (plain == entry_name(file)) return {true, file};
  }
  return {true, PageFile::none};
}

// A result the run created is not read back: its bytes are the page's once
// written. An old one the page gave reads as the input does.
std::uint16_t page_open_read(std::string_view name, HostHandle& handle) {
  const PageLookup found = page_lookup(name);
  if (!found.in_folder) return code_path_not_found;
  if (!exists(found.file)) return code_file_not_found;
  if (found.file == PageFile::result && !archived_result()) return code_access_denied;
  return take_handle(found.file, false, handle);
}

// The folder takes no file but the result; the user's file is never
// written.
std::uint16_t page_open_write(std::string_view name, HostHandle& handle) {
  const PageLookup found = page_lookup(name);
  if (!found.in_folder) return code_path_not_found;
  if (found.file != PageFile::result || open_for_reading(found.file)) return code_access_denied;
  // The slot is taken before the page empties the file: when no handle is free, an earlier result
  // keeps its bytes.
  const std::uint16_t code = take_handle(PageFile::result, true, handle);
  if (code != code_normal_end) return code;
  page_create_result();
  result_created = true;
  return code_normal_end;
}

std::uint16_t page_read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                        std::size_t& got) {
  got = 0;
  if (handle == page_standard_input) return code_normal_end;
  OpenFile* f = open_file(handle);
  if (f == nullptr) return code_invalid_handle;
  if (f->writing) return code_access_denied;
  got = page_read_file(file_number(f->file), f->position, buffer, static_cast<std::uint32_t>(size));
  f->position += static_cast<std::uint32_t>(got);
  return code_normal_end;
}

std::uint16_t page_write(HostHandle handle, const std::uint8_t* bytes, std::size_t size,
                         std::size_t& put) {
  put = 0;
  if (handle == page_standard_output) {
    page_write_output(bytes, static_cast<std::uint32_t>(size));
  } else {
    OpenFile* f = open_file(handle);
    if (f == nullptr) return code_invalid_handle;
    if (!f->writing) return code_access_denied;
    page_write_result(bytes, static_cast<std::uint32_t>(size));
    f->position += static_cast<std::uint32_t>(size);
  }
  // The page's calls report no failure, so a write that gets here counts as complete.
  put = size;
  return code_normal_end;
}

std::uint16_t page_close(HostHandle handle) {
  if (handle == page_standard_input || handle == page_standard_output) return code_normal_end;
  OpenFile* f = open_file(handle);
  if (f == nullptr) return code_invalid_handle;
  // Frees the slot; closing the same handle again then gives code_invalid_handle.
  f->file = PageFile::none;
  return code_normal_end;
}

bool page_is_device(HostHandle handle) {
  return handle == page_standard_input || handle == page_standard_output;
}

// Only one entry can match: the two names differ in more than case.
bool page_find_case_blind(std::string_view name, char* found, std::size_t room) {
  std::string_view plain;
  if (!plain_name(name, plain)) return false;
  for (const PageFile file : {PageFile::input, PageFile::result}) {
    const std::string_view entry = entry_name(file);
    if (exists(file) && same_name_case_blind(plain, entry)) {
      return with_last_part(name, entry, found, room);
    }
  }
  return false;
}
