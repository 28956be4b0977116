// The memory host's folder: its files, the handles open on them, and the
// lookups of names.
#include "tests/support/memory_host.h"

#include <algorithm>
#include <cstring>

#include "base/file_names.h"
#include "base/run_codes.h"

namespace {

// The standard handles; files take the numbers from first_file_handle on.
constexpr HostHandle input_handle = 0;
constexpr HostHandle output_handle = 1;
constexpr HostHandle first_file_handle = 3;

}  // namespace

// ---- The folder's files ----------------------------------------------------

int MemoryHost::find_file(std::string_view in_folder) const {
  for (int i = 0; i < file_limit; ++i) {
    const File& f = files_[i];
    // The used test matters for an empty name, which would otherwise match a free slot with a
    // name_size of 0.
    if (f.used && std::string_view(f.name, f.name_size) == in_folder) return i;
  }
  return -1;
}

int MemoryHost::new_file(std::string_view in_folder) {
  // This bound keeps both the copy into name and the narrowing of the size to eight bits in range.
  if (in_folder.size() > name_limit) return -1;
  for (int i = 0; i < file_limit; ++i) {
    File& f = files_[i];
    if (f.used) continue;
    f.used = true;
    f.device = false;
    f.read_only = false;
    f.name_size = static_cast<std::uint8_t>(in_folder.size());
    std::memcpy(f.name, in_folder.data(), in_folder.size());
    // The slot's bytes are not cleared; a size of 0 is what makes the file empty.
    f.size = 0;
    return i;
  }
  return -1;
}

// A file's name in the folder is the name it was given, without its drive.
bool MemoryHost::add_file(std::string_view name, std::string_view bytes) {
  const std::string_view path = below_drive(name);
  // Tested before a slot is claimed, so bytes that do not fit leave the folder as it was.
  if (bytes.size() > file_capacity) return false;
  // Replacing a file keeps its slot, and with it the device and read-only marks and the handles
  // open on it.
  int i = find_file(path);
  if (i < 0) i = new_file(path);
  if (i < 0) return false;
  // An empty view may hold a null pointer, which memcpy must not be given even for no bytes.
  if (!bytes.empty()) std::memcpy(files_[i].bytes, bytes.data(), bytes.size());
  files_[i].size = bytes.size();
  return true;
}

// The file must have been added first: a name that is not in the folder is passed over without a
// word. set_read_only works the same way.
void MemoryHost::set_device(std::string_view name) {
  const int i = find_file(below_drive(name));
  if (i >= 0) files_[i].device = true;
}

void MemoryHost::set_read_only(std::string_view name) {
  const int i = find_file(below_drive(name));
  if (i >= 0) files_[i].read_only = true;
}

bool MemoryHost::has_file(std::string_view name) const { return find_file(below_drive(name)) >= 0; }

std::string_view MemoryHost::file(std::string_view name) const {
  const int i = find_file(below_drive(name));
  if (i < 0) return {};
  // The view borrows the slot's storage: its length is fixed now, but later writes to the file
  // change the bytes it shows.
  return {reinterpret_cast<const char*>(files_[i].bytes), files_[i].size};
}

std::string_view MemoryHost::file_name(int file) const {
  if (file < 0 || file >= file_limit || !files_[file].used) return {};
  return {files_[file].name, files_[file].name_size};
}

int MemoryHost::open_handles() const {
  int count = 0;
  for (const OpenFile& h : handles_) count += h.used ? 1 : 0;
  return count;
}

MemoryHost::OpenFile* MemoryHost::open_file(HostHandle handle) {
  // Handle 3 is slot 0 and handle 6 is slot 3. The standard handles 0 and 1 give negative slots
  // and so come back as null, as a closed handle does.
  const int slot = handle - first_file_handle;
  if (slot < 0 || slot >= handle_limit || !handles_[slot].used) return nullptr;
  return &handles_[slot];
}

int MemoryHost::file_of(HostHandle handle) {
  const OpenFile* h = open_file(handle);
  return h == nullptr ? -1 : h->file;
}

std::uint16_t MemoryHost::open_handle(int file, bool writing, HostHandle& handle) {
  // The lowest free slot is taken, so a number is used again as soon as its handle is closed. When
  // no slot is free, the caller's handle is left untouched.
  for (int slot = 0; slot < handle_limit; ++slot) {
    if (handles_[slot].used) continue;
    handles_[slot] = OpenFile{true, writing, file, 0};
    handle = first_file_handle + slot;
    return 0;
  }
  return code_too_many_open_files;
}

// ---- Files -----------------------------------------------------------------

std::uint16_t MemoryHost::open_read(std::string_view name, HostHandle& handle) {
  std::string_view in_folder;
  const bool in_this_folder = entry_in_folder(name, in_folder);
  // The lookup comes before begin so that the record can name the file, even when the call is then
  // made to fail. The planned failure in turn goes ahead of the ordinary refusals.
  const int file = in_this_folder ? find_file(in_folder) : -1;
  if (fails_with_code(begin(HostCall::open_read, file, 0, 0))) return memory_host_code(fail_error_);
  if (!in_this_folder) return code_path_not_found;
  if (file < 0) return code_file_not_found;
  return open_handle(file, false, handle);
}

std::uint16_t MemoryHost::open_write(std::string_view name, HostHandle& handle) {
  std::string_view in_folder;
  const bool in_this_folder = entry_in_folder(name, in_folder);
  int file = in_this_folder ? find_file(in_folder) : -1;
  if (fails_with_code(begin(HostCall::open_write, file, 0, 0))) {
    return memory_host_code(fail_error_);
  }
  if (!in_this_folder) return code_path_not_found;
  if (file >= 0 && files_[file].read_only) return code_access_denied;
  // A file open for reading is never emptied for writing.
  for (const OpenFile& h : handles_) {
    if (file >= 0 && h.used && !h.writing && h.file == file) return code_access_denied;
  }
  // Checked before the file is made or emptied, so that an open refused for want of a handle
  // changes nothing in the folder.
  if (open_handles() == handle_limit) return code_too_many_open_files;
  if (file < 0) file = new_file(in_folder);
  if (file < 0) return code_access_denied;  // the folder is full
  files_[file].size = 0;
  const std::uint16_t code = open_handle(file, true, handle);
  // A file made by this call had no slot yet when begin recorded it, so its record is filled in
  // here. Only calls up to record_limit have a record: call 4096 is the last, at index 4095.
  if (code == 0 && calls_ <= record_limit)
    records_[calls_ - 1].file = static_cast<std::int8_t>(file);
  return code;
}

std::uint16_t MemoryHost::read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                               std::size_t& got) {
  OpenFile* h = open_file(handle);
  const bool failing =
      begin(HostCall::read, h == nullptr ? -1 : h->file, h == nullptr ? 0 : h->position, size);
  // Set ahead of every return, so a refused read reports no bytes.
  got = 0;
  if (fails_with_code(failing)) return memory_host_code(fail_error_);
  // This has to come before the null test: standard input has no slot, so h is null for it.
  if (handle == input_handle) return 0;  // an empty standard input
  if (h == nullptr || h->writing) return code_access_denied;
  const File& f = files_[h->file];
  // The inner min keeps the subtraction from wrapping when add_file has put a shorter file under
  // an open handle: at position 100 of a file now 40 long, 40 - 40 leaves 0 bytes to read.
  std::size_t n = std::min(size, f.size - std::min(h->position, f.size));
  if (read_chunk_ > 0) n = std::min(n, read_chunk_);
  // A failing call that gets this far is a planned short transfer: it succeeds with fewer bytes.
  if (failing) n = short_size(n);
  std::memcpy(buffer, f.bytes + h->position, n);
  h->position += n;
  got = n;
  moved(n);
  return 0;
}

std::uint16_t MemoryHost::write(HostHandle handle, const std::uint8_t* bytes, std::size_t size,
                                std::size_t& put) {
  OpenFile* h = open_file(handle);
  const bool to_output = handle == output_handle;
  const bool failing = begin(HostCall::write, h == nullptr ? -1 : h->file,
                             to_output ? output_size_ : (h == nullptr ? 0 : h->position), size);
  put = 0;
  if (fails_with_code(failing)) return memory_host_code(fail_error_);
  const std::size_t offered = failing ? short_size(size) : size;
  if (to_output) {
    // These bytes go straight to output_, not through the port of the gathered output. What does
    // not fit is left out of put, and the code is still 0.
    put = append(output_, output_size_, bytes, offered, output_capacity);
  } else {
    if (h == nullptr || !h->writing) return code_access_denied;
    File& f = files_[h->file];
    // The position never passes file_capacity, so the subtraction cannot wrap. At position 32760
    // of 32768, an offer of 20 bytes has 8 taken; the caller learns of a full file from put, not
    // from the code.
    std::size_t taken = std::min(offered, file_capacity - h->position);
    if (write_chunk_ > 0) taken = std::min(taken, write_chunk_);
    std::memcpy(f.bytes + h->position, bytes, taken);
    h->position += taken;
    // The size only grows here, so writing over the start of a longer file does not cut it.
    f.size = std::max(f.size, h->position);
    put = taken;
  }
  moved(put);
  return 0;
}

// A refused close lets the handle go all the same.
std::uint16_t MemoryHost::close(HostHandle handle) {
  OpenFile* h = open_file(handle);
  const bool failing = begin(HostCall::close, h == nullptr ? -1 : h->file, 0, 0);
  if (h != nullptr) h->used = false;
  if (fails_with_code(failing)) return memory_host_code(fail_error_);
  // The standard handles have no slot and close without effect. Any other number without an open
  // slot, such as a handle closed twice, is refused.
  if (h == nullptr && handle != input_handle && handle != output_handle) {
    return code_access_denied;
  }
  return 0;
}

bool MemoryHost::is_device(HostHandle handle) {
  const int file = file_of(handle);
  // The answer has no room for an error, so a call chosen to fail says "not a device", even for
  // the standard handles.
  if (begin(HostCall::is_device, file, 0, 0)) return false;
  if (handle == input_handle || handle == output_handle) return true;
  return file >= 0 && files_[file].device;
}

// The entry the lookup rule of base/file_names.h takes.
bool MemoryHost::find_case_blind(std::string_view name, char* found, std::size_t room) {
  if (begin(HostCall::find_case_blind, -1, 0, 0)) return false;
  std::string_view in_folder;
  if (!entry_in_folder(name, in_folder)) return false;
  std::string_view best;
  for (int i = 0; i < file_limit; ++i) {
    const std::string_view entry = file_name(i);
    if (entry_wins(in_folder, entry, best)) best = entry;
  }
  // An empty best means that no entry was taken; found is then left unwritten.
  return !best.empty() && with_last_part(name, best, found, room);
}

// ---- Files named on the command line ---------------------------------------

// A folder exists while some file's path begins with it and a "/".
bool MemoryHost::has_folder(std::string_view path) const {
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  if (path.empty()) return false;
  for (const File& f : files_) {
    const std::string_view name(f.name, f.name_size);
    // For "old", the file "old/1997/x.txt" counts; "older/x.txt" does not, since its fourth
    // character is no slash. The size test comes first so that the index below stays inside the
    // name, and it asks for at least one character after the slash.
    if (f.used && name.size() > path.size() + 1 && name.substr(0, path.size()) == path &&
        name[path.size()] == '/') {
      return true;
    }
  }
  return false;
}

bool MemoryHost::is_folder(std::string_view path) {
  if (begin(HostCall::is_folder, -1, 0, 0)) return false;
  // The search itself lives in has_folder, which records nothing, so that other calls can use it
  // without adding a call to the record.
  return has_folder(path);
}

// The entry the lookup rule of base/file_names.h takes among those that lie
// in the folder itself.
bool MemoryHost::find_in_folder(std::string_view folder, std::string_view name, char* found,
                                std::size_t room) {
  if (begin(HostCall::find_in_folder, -1, 0, 0)) return false;
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  std::string_view best;
  for (int i = 0; i < file_limit; ++i) {
    const std::string_view path = file_name(i);
    // The size test also drops free slots, whose names are empty. In the folder "old", "old/x.txt"
    // yields the entry "x.txt", while "old/1997/x.txt" yields "1997/x.txt" and is passed over for
    // its slash.
    if (path.size() <= folder.size() + 1 || path.substr(0, folder.size()) != folder ||
        path[folder.size()] != '/') {
      continue;
    }
    const std::string_view entry = path.substr(folder.size() + 1);
    if (entry.find('/') == std::string_view::npos && entry_wins(name, entry, best)) best = entry;
  }
  // The closing zero needs room too: "x.txt" takes 6 bytes. When it does not fit, found is left
  // unwritten rather than cut short.
  if (best.empty() || best.size() + 1 > room) return false;
  std::memcpy(found, best.data(), best.size());
  found[best.size()] = '\0';
  return true;
}

// A missing file in a folder that exists (or in none) is "file not found";
// in a missing folder, "path not found".
std::uint16_t MemoryHost::open_read_path(std::string_view path, HostHandle& handle) {
  const int file = find_file(path);
  if (fails_with_code(begin(HostCall::open_read_path, file, 0, 0))) {
    return memory_host_code(fail_error_);
  }
  if (file >= 0) return open_handle(file, false, handle);
  // The path names a folder, not a file, and a folder cannot be opened for reading.
  if (has_folder(path)) return code_access_denied;
  const std::size_t slash = path.rfind('/');
  // "x.txt" and "/x.txt" have no folder that could be missing. For "new/x.txt" the part "new" is
  // looked up, and without it the answer is "path not found".
  if (slash == std::string_view::npos || slash == 0 || has_folder(path.substr(0, slash))) {
    return code_file_not_found;
  }
  return code_path_not_found;
}

HostHandle MemoryHost::standard_input() {
  // The result of begin is dropped, as this call has no way to fail; it still counts as a call and
  // takes its place in the record.
  begin(HostCall::standard_input, -1, 0, 0);
  return input_handle;
}

HostHandle MemoryHost::standard_output() {
  begin(HostCall::standard_output, -1, 0, 0);
  return output_handle;
}
