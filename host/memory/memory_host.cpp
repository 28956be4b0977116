// The memory host's folder, terminal and process.
#include "host/memory/memory_host.h"

#include <algorithm>
#include <cstring>

#include "base/file_names.h"
#include "base/run_codes.h"
#include "host/host.h"

namespace {

// ---- Tables --------------------------------------------------------------

struct ErrorEntry {
  HostError error;
  // This is the value the file calls return to their caller, where 0 means success.
  std::uint16_t code;
  const char* name;
};

// A broken pipe has no code of its own: its host number passes through,
// as on POSIX (EPIPE, 32). A short transfer is no error of the call.
constexpr std::uint16_t broken_pipe_number = 32;

// The lookups index this table by the enumerator's value, so the rows must stand in the order of
// HostError, one for each error. A row moved or left out would give later errors the wrong code
// and name.
constexpr ErrorEntry error_table[] = {
    {HostError::file_not_found, code_file_not_found, "file_not_found"},
    {HostError::path_not_found, code_path_not_found, "path_not_found"},
    {HostError::too_many_open_files, code_too_many_open_files, "too_many_open_files"},
    {HostError::access_denied, code_access_denied, "access_denied"},
    {HostError::disk_full, code_disk_write_error, "disk_full"},
    {HostError::device_io_error, code_device_io_error, "device_io_error"},
    {HostError::broken_pipe, broken_pipe_number, "broken_pipe"},
    {HostError::short_transfer, 0, "short_transfer"},
};

// Indexed by the value of HostCall, so a new call needs its name at the same place here as in the
// enumeration.
constexpr const char* call_names[] = {
    "open_read",
    "open_write",
    "read",
    "write",
    "close",
    "is_device",
    "find_case_blind",
    "is_folder",
    "find_in_folder",
    "open_read_path",
    "named_path_kind",
    "standard_input",
    "standard_output",
    "open_terminal",
    "terminal_size",
    "terminal_write",
    "apply_screen_settings",
    "restore_settings",
    "discard_type_ahead",
    "close_terminal",
    "start_process",
    "start_break_watch",
    "stop_break_watch",
    "copy_to_standard_output",
    "flush_standard_output",
    "write_standard_output",
    "report_standard_output_refusal",
    "write_error_line",
    "end_process",
};

// The standard handles; files take the numbers from first_file_handle on.
constexpr HostHandle input_handle = 0;
constexpr HostHandle output_handle = 1;
// Slot 0 of the handle table is handle 3, slot 1 is handle 4, and so on. Handle 2 is neither given
// out nor matched to a slot.
constexpr HostHandle first_file_handle = 3;

// Adds to a fixed buffer and returns how many bytes fitted. With 10 bytes of room left and 25
// offered, it stores the first 10 and returns 10. The size must not exceed the capacity on entry,
// or the unsigned subtraction would wrap round.
std::size_t append(char* to, std::size_t& size, const std::uint8_t* bytes, std::size_t count,
                   std::size_t capacity) {
  const std::size_t taken = std::min(count, capacity - size);
  // The test keeps memcpy from being called with a null source when there is nothing to copy.
  if (taken > 0) std::memcpy(to + size, bytes, taken);
  size += taken;
  return taken;
}

}  // namespace

std::uint16_t memory_host_code(HostError error) {
  return error_table[static_cast<int>(error)].code;
}

const char* host_error_name(HostError error) { return error_table[static_cast<int>(error)].name; }

const char* host_call_name(HostCall call) { return call_names[static_cast<int>(call)]; }

// ---- Set-up and inspection -----------------------------------------------

void MemoryHost::reset() {
  // Clearing the used marks is enough: new_file and open_handle set the other fields again when
  // they take a slot, and old contents lie beyond a new file's size of 0.
  for (File& f : files_) f.used = false;
  for (OpenFile& h : handles_) h.used = false;
  path_kind_count_ = 0;
  // Zero means no limit on the bytes moved by one read; the write limit below works the same way.
  read_chunk_ = 0;
  write_chunk_ = 0;
  terminal_present_ = false;
  terminal_open_ = false;
  terminal_width_ = 0;
  terminal_height_ = 0;
  settings_applied_ = false;
  settings_restores_ = 0;
  keys_waiting_ = 0;
  terminal_size_ = 0;
  break_flag_ = nullptr;
  ended_ = false;
  end_status_ = -1;
  output_size_ = 0;
  error_size_ = 0;
  gathering_ = false;
  refusing_ = false;
  gathered_output_.clear();
  calls_ = 0;
  // Calls are numbered from 1, so 0 matches none of them and stands for no arranged failure.
  fail_at_ = 0;
  observer_ = nullptr;
}

// Compares names byte for byte, with case, and returns the slot or -1. That slot number is also
// what handles and call records keep as their file.
int MemoryHost::find_file(std::string_view in_folder) const {
  for (int i = 0; i < file_limit; ++i) {
    const File& f = files_[i];
    if (f.used && std::string_view(f.name, f.name_size) == in_folder) return i;
  }
  return -1;
}

// Takes the first free slot and returns it, or -1 if the name is too long or the slots are used
// up. It does not look for a file of the same name, so callers try find_file first.
int MemoryHost::new_file(std::string_view in_folder) {
  if (in_folder.size() > name_limit) return -1;
  for (int i = 0; i < file_limit; ++i) {
    File& f = files_[i];
    if (f.used) continue;
    f.used = true;
    f.device = false;
    f.read_only = false;
    f.name_size = static_cast<std::uint8_t>(in_folder.size());
    std::memcpy(f.name, in_folder.data(), in_folder.size());
    f.size = 0;
    return i;
  }
  return -1;
}

// Replaces the contents if the file is there already, keeping its device and read-only marks. The
// checks come before the first change, so a refused call leaves the files as they were.
bool MemoryHost::add_file(std::string_view name, std::string_view bytes) {
  std::string_view in_folder;
  if (!entry_in_folder(name, in_folder) || bytes.size() > file_capacity) return false;
  int i = find_file(in_folder);
  if (i < 0) i = new_file(in_folder);
  if (i < 0) return false;
  if (!bytes.empty()) std::memcpy(files_[i].bytes, bytes.data(), bytes.size());
  files_[i].size = bytes.size();
  return true;
}

// Stores the path just as given, without entry_in_folder. The slashes kept in the name are what
// has_folder and find_in_folder later read as folders.
bool MemoryHost::add_file_at(std::string_view path, std::string_view bytes) {
  if (bytes.size() > file_capacity) return false;
  int i = find_file(path);
  if (i < 0) i = new_file(path);
  if (i < 0) return false;
  if (!bytes.empty()) std::memcpy(files_[i].bytes, bytes.data(), bytes.size());
  files_[i].size = bytes.size();
  return true;
}

// A name that is not found is passed over silently, so the file must be added before it is marked.
void MemoryHost::set_device(std::string_view name) {
  std::string_view in_folder;
  const int i = entry_in_folder(name, in_folder) ? find_file(in_folder) : -1;
  if (i >= 0) files_[i].device = true;
}

void MemoryHost::set_read_only(std::string_view name) {
  std::string_view in_folder;
  const int i = entry_in_folder(name, in_folder) ? find_file(in_folder) : -1;
  if (i >= 0) files_[i].read_only = true;
}

bool MemoryHost::has_file(std::string_view name) const {
  std::string_view in_folder;
  return entry_in_folder(name, in_folder) && find_file(in_folder) >= 0;
}

// The view points into the file's own storage and is not a copy, so later writes to the file show
// through it. A missing file and an empty one both give an empty view; has_file tells them apart.
std::string_view MemoryHost::file(std::string_view name) const {
  std::string_view in_folder;
  const int i = entry_in_folder(name, in_folder) ? find_file(in_folder) : -1;
  if (i < 0) return {};
  return {reinterpret_cast<const char*>(files_[i].bytes), files_[i].size};
}

// Gives an empty view for a free slot or a number out of range, so a caller may walk the slots
// without checking them first.
std::string_view MemoryHost::file_name(int file) const {
  if (file < 0 || file >= file_limit || !files_[file].used) return {};
  return {files_[file].name, files_[file].name_size};
}

// Only makes a terminal available; the size and write calls have no effect on it until
// open_terminal succeeds.
void MemoryHost::attach_terminal(int width, int height) {
  terminal_present_ = true;
  terminal_width_ = width;
  terminal_height_ = height;
}

// Has an effect only between start_break_watch and stop_break_watch, while the flag's address is
// held.
void MemoryHost::press_break() {
  if (break_flag_ != nullptr) *break_flag_ = 1;
}

int MemoryHost::open_handles() const {
  int count = 0;
  for (const OpenFile& h : handles_) count += h.used ? 1 : 0;
  return count;
}

void MemoryHost::fail_call(std::uint32_t n, HostError error) {
  // Counts from the next call: after 4 calls, n = 1 gives 5, the number begin reaches on its next
  // increment. The count then moves past it, so the failure strikes once. Zero cancels an arranged
  // failure.
  fail_at_ = n == 0 ? 0 : calls_ + n;
  fail_error_ = error;
}

std::optional<HostCallRecord> MemoryHost::failed_call() const {
  // There is no record to give if no failure was arranged, if its call has not come yet, or if
  // that call lies beyond the records kept. Call number n is kept at index n - 1.
  if (fail_at_ == 0 || fail_at_ > calls_ || fail_at_ > record_limit) return std::nullopt;
  return records_[fail_at_ - 1];
}

// ---- Recording -----------------------------------------------------------

bool MemoryHost::begin(HostCall call, int file, std::size_t position, std::size_t size) {
  // Each host call passes through here once, before it does its work, and the increment comes
  // first so that the first call is number 1. The result says whether this call is the one
  // arranged to fail; what failing means is left to the caller.
  ++calls_;
  const bool failing = calls_ == fail_at_;
  current_ = HostCallRecord{call,
                            static_cast<std::int8_t>(file),
                            static_cast<std::uint32_t>(position),
                            static_cast<std::uint32_t>(size),
                            0,
                            failing};
  // Past the limit, calls are still counted and can still fail, but only current_ holds their
  // details.
  if (calls_ <= record_limit) records_[calls_ - 1] = current_;
  // The observer sees the call before its work is done, so the moved count is still 0.
  if (observer_ != nullptr) observer_(current_);
  return failing;
}

// Sets the count and does not add to it. A call that moves bytes in several steps must pass the
// running sum, as write_raw does.
void MemoryHost::moved(std::size_t bytes) {
  current_.moved = static_cast<std::uint32_t>(bytes);
  if (calls_ <= record_limit) records_[calls_ - 1].moved = current_.moved;
}

// Separates the two kinds of arranged failure: a short transfer goes on and moves fewer bytes,
// while the other errors end the call with a code.
bool MemoryHost::fails_with_code(bool failing) const {
  return failing && fail_error_ != HostError::short_transfer;
}

// Fewer bytes than asked, but at least one, so that a read is not taken
// for the end of the file.
std::size_t MemoryHost::short_size(std::size_t size) const { return size > 1 ? size / 2 : size; }

MemoryHost::OpenFile* MemoryHost::open_file(HostHandle handle) {
  // Handles 0 to 2 give a negative slot and so no entry; handle 3 gives slot 0. A closed handle
  // also yields null, because its slot is no longer marked used.
  const int slot = handle - first_file_handle;
  if (slot < 0 || slot >= handle_limit || !handles_[slot].used) return nullptr;
  return &handles_[slot];
}

int MemoryHost::file_of(HostHandle handle) {
  const OpenFile* h = open_file(handle);
  return h == nullptr ? -1 : h->file;
}

std::uint16_t MemoryHost::open_handle(int file, bool writing, HostHandle& handle) {
  for (int slot = 0; slot < handle_limit; ++slot) {
    if (handles_[slot].used) continue;
    // A new handle starts at position 0. The lowest free slot is taken, so a closed handle's
    // number is soon given out again. If no slot is free, the caller's handle is left unchanged.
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
  const int file = in_this_folder ? find_file(in_folder) : -1;
  // The file is looked up before begin so that the record can carry its slot, or -1. An arranged
  // error comes ahead of the real result, even for a file that is missing.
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
  // The refusals come before the file is created or emptied, so a refused open leaves existing
  // contents whole.
  if (file >= 0 && files_[file].read_only) return code_access_denied;
  // A file open for reading is never emptied for writing.
  for (const OpenFile& h : handles_) {
    if (file >= 0 && h.used && !h.writing && h.file == file) return code_access_denied;
  }
  // Checked here, although open_handle checks too, because by then the file would already have
  // been emptied or a new one created.
  if (open_handles() == handle_limit) return code_too_many_open_files;
  if (file < 0) file = new_file(in_folder);
  if (file < 0) return code_access_denied;  // the folder is full
  files_[file].size = 0;
  const std::uint16_t code = open_handle(file, true, handle);
  // For a new file the record was made with -1, before the slot was known, so the slot is filled
  // in now.
  if (code == 0 && calls_ <= record_limit)
    records_[calls_ - 1].file = static_cast<std::int8_t>(file);
  return code;
}

std::uint16_t MemoryHost::read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                               std::size_t& got) {
  OpenFile* h = open_file(handle);
  const bool failing =
      begin(HostCall::read, h == nullptr ? -1 : h->file, h == nullptr ? 0 : h->position, size);
  // Set before the first return, so that the caller finds 0 and not an old count after a refusal.
  got = 0;
  if (fails_with_code(failing)) return memory_host_code(fail_error_);
  if (handle == input_handle) return 0;  // an empty standard input
  if (h == nullptr || h->writing) return code_access_denied;
  const File& f = files_[h->file];
  // The inner min keeps the unsigned subtraction from wrapping if the file has become shorter than
  // the position. With 100 bytes in the file, position 90 and 64 asked for, n is 10; at the end it
  // is 0, which is a success with nothing read.
  std::size_t n = std::min(size, f.size - std::min(h->position, f.size));
  if (read_chunk_ > 0) n = std::min(n, read_chunk_);
  // Halved after the other limits, so the result is short of what would really have come: 10
  // becomes 5, while 1 stays 1.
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
  // For standard output the record's position is the number of bytes already held there, since
  // that handle has no entry with a position.
  const bool failing = begin(HostCall::write, h == nullptr ? -1 : h->file,
                             to_output ? output_size_ : (h == nullptr ? 0 : h->position), size);
  put = 0;
  if (fails_with_code(failing)) return memory_host_code(fail_error_);
  const std::size_t offered = failing ? short_size(size) : size;
  if (to_output) {
    // When the output buffer is full, this call still returns 0 and shows the loss only through
    // put. Port::write_raw reports the same case as an error.
    put = append(output_, output_size_, bytes, offered, output_capacity);
  } else {
    if (h == nullptr || !h->writing) return code_access_denied;
    File& f = files_[h->file];
    // A file cannot grow past its capacity; what does not fit is left out of put and the call
    // still succeeds. If 100 bytes are offered in a short transfer with a chunk limit of 30, they
    // are cut to 50 and then to 30.
    std::size_t taken = std::min(offered, file_capacity - h->position);
    if (write_chunk_ > 0) taken = std::min(taken, write_chunk_);
    std::memcpy(f.bytes + h->position, bytes, taken);
    h->position += taken;
    // The size only grows here; writing below the present end leaves it as it is.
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
  // Closing a standard handle succeeds and changes nothing. Another handle with no open entry,
  // such as one closed before, is refused.
  if (h == nullptr && handle != input_handle && handle != output_handle) {
    return code_access_denied;
  }
  return 0;
}

bool MemoryHost::is_device(HostHandle handle) {
  const int file = file_of(handle);
  // There is no code to return, so an arranged failure of either kind, a short transfer included,
  // just answers false.
  if (begin(HostCall::is_device, file, 0, 0)) return false;
  if (handle == input_handle || handle == output_handle) return true;
  return file >= 0 && files_[file].device;
}

// An entry named exactly so wins; otherwise the first match in byte order.
bool MemoryHost::find_case_blind(std::string_view name, char* found, std::size_t room) {
  if (begin(HostCall::find_case_blind, -1, 0, 0)) return false;
  std::string_view in_folder;
  if (!entry_in_folder(name, in_folder)) return false;
  int best = -1;
  for (int i = 0; i < file_limit; ++i) {
    const File& f = files_[i];
    const std::string_view entry(f.name, f.name_size);
    if (!f.used || !same_name_case_blind(entry, in_folder)) continue;
    // An exact match ends the search at once, since no later entry may replace it.
    if (entry == in_folder) {
      best = i;
      break;
    }
    if (best < 0 || entry < file_name(best)) best = i;
  }
  if (best < 0) return false;
  // The part of the name before the entry is copied over unchanged, and only the entry takes its
  // stored spelling. If the name has 10 bytes and its entry 8, the first 2 are kept.
  const std::size_t base = name.size() - in_folder.size();
  const std::string_view entry = file_name(best);
  // The 1 is for the closing zero byte. If the whole does not fit, found is left untouched rather
  // than cut.
  if (base + entry.size() + 1 > room) return false;
  std::memcpy(found, name.data(), base);
  std::memcpy(found + base, entry.data(), entry.size());
  found[base + entry.size()] = '\0';
  return true;
}

// ---- Files named on the command line ---------------------------------------

// A folder exists while some file's path begins with it and a "/".
bool MemoryHost::has_folder(std::string_view path) const {
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  // A path of slashes alone, or an empty one, does not count as a folder here.
  if (path.empty()) return false;
  for (const File& f : files_) {
    const std::string_view name(f.name, f.name_size);
    // At least one byte must follow the slash, and the size test also keeps the index below in
    // range. The path "a" matches "a/b" but not "ab/c", where the byte after "a" is no slash.
    if (f.used && name.size() > path.size() + 1 && name.substr(0, path.size()) == path &&
        name[path.size()] == '/') {
      return true;
    }
  }
  return false;
}

bool MemoryHost::is_folder(std::string_view path) {
  if (begin(HostCall::is_folder, -1, 0, 0)) return false;
  return has_folder(path);
}

// An entry named exactly so wins; otherwise the first match in byte order.
bool MemoryHost::find_in_folder(std::string_view folder, std::string_view name, char* found,
                                std::size_t room) {
  if (begin(HostCall::find_in_folder, -1, 0, 0)) return false;
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  // Empty stands for no match yet. That is unambiguous because the size test below lets through
  // only entries of at least one byte.
  std::string_view best;
  for (const File& f : files_) {
    const std::string_view path(f.name, f.name_size);
    if (!f.used || path.size() <= folder.size() + 1 || path.substr(0, folder.size()) != folder ||
        path[folder.size()] != '/') {
      continue;
    }
    const std::string_view entry = path.substr(folder.size() + 1);
    // An entry with a further slash lies in a deeper folder, so neither it nor the folder that
    // holds it is found here.
    if (entry.find('/') != std::string_view::npos || !same_name_case_blind(entry, name)) continue;
    if (entry == name) {
      best = entry;
      break;
    }
    if (best.empty() || entry < best) best = entry;
  }
  if (best.empty() || best.size() + 1 > room) return false;
  // Only the entry's own name is written, without the folder, unlike find_case_blind, which keeps
  // the leading part.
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
  // The path names a folder and not a file, which is refused as access denied and not reported as
  // missing.
  if (has_folder(path)) return code_access_denied;
  const std::size_t slash = path.rfind('/');
  // With only "a/x" stored, "a/c" is file not found because the folder "a" exists, while "a/b/c"
  // is path not found because "a/b" does not. A slash at index 0 means the root, which counts as
  // existing.
  if (slash == std::string_view::npos || slash == 0 || has_folder(path.substr(0, slash))) {
    return code_file_not_found;
  }
  return code_path_not_found;
}

HostHandle MemoryHost::standard_input() {
  // The result of begin is dropped: the call is counted and recorded, but an arranged failure does
  // not change the answer.
  begin(HostCall::standard_input, -1, 0, 0);
  return input_handle;
}

HostHandle MemoryHost::standard_output() {
  begin(HostCall::standard_output, -1, 0, 0);
  return output_handle;
}

// ---- The terminal ----------------------------------------------------------

bool MemoryHost::open_terminal() {
  if (begin(HostCall::open_terminal, -1, 0, 0)) return false;
  // Opening succeeds only after attach_terminal. The later terminal calls test terminal_open_, not
  // whether a terminal is present.
  terminal_open_ = terminal_present_;
  return terminal_open_;
}

TerminalSize MemoryHost::terminal_size() {
  // A size of 0 by 0 tells the caller that no size is to be had.
  if (begin(HostCall::terminal_size, -1, 0, 0) || !terminal_open_) return {0, 0};
  return {terminal_width_, terminal_height_};
}

// Lost when failing; a short transfer is finished by the host's own loop.
void MemoryHost::terminal_write(const std::uint8_t* bytes, std::size_t size) {
  if (fails_with_code(begin(HostCall::terminal_write, -1, terminal_size_, size))) return;
  if (!terminal_open_) return;
  // Bytes beyond the buffer's capacity are dropped without an error; the record's moved count
  // shows how many were kept.
  moved(append(terminal_, terminal_size_, bytes, size, output_capacity));
}

void MemoryHost::apply_screen_settings() {
  if (begin(HostCall::apply_screen_settings, -1, 0, 0)) return;
  if (terminal_open_) settings_applied_ = true;
}

void MemoryHost::restore_settings() {
  begin(HostCall::restore_settings, -1, 0, 0);
  // Counts a restore only if settings were in force, so calling this twice, or before
  // close_terminal, counts one restore and not two.
  if (settings_applied_) ++settings_restores_;
  settings_applied_ = false;
}

void MemoryHost::discard_type_ahead() {
  if (begin(HostCall::discard_type_ahead, -1, 0, 0)) return;
  if (terminal_open_) keys_waiting_ = 0;
}

// Puts the settings back as well, so the count is right even if restore_settings was not called.
// An arranged failure is recorded but does not stop the closing, and the terminal can be opened
// again afterwards.
void MemoryHost::close_terminal() {
  begin(HostCall::close_terminal, -1, 0, 0);
  if (settings_applied_) ++settings_restores_;
  settings_applied_ = false;
  terminal_open_ = false;
}

// ---- The break key and the process -----------------------------------------

void MemoryHost::start_process() { begin(HostCall::start_process, -1, 0, 0); }

void MemoryHost::start_break_watch(volatile std::sig_atomic_t& flag) {
  if (begin(HostCall::start_break_watch, -1, 0, 0)) return;
  // Only the address is kept, so the flag must live until stop_break_watch or reset clears it.
  break_flag_ = &flag;
}

void MemoryHost::stop_break_watch() {
  begin(HostCall::stop_break_watch, -1, 0, 0);
  break_flag_ = nullptr;
}

// A failing call refuses the raw writes it makes with its error; a short
// transfer is finished by the port's own loop.
void MemoryHost::copy_to_standard_output(const std::uint8_t* bytes, std::size_t size) {
  // The mark is read by Port::write_raw while the base class does its work. It is cleared
  // afterwards so that later calls are not refused too.
  refusing_ = fails_with_code(begin(HostCall::copy_to_standard_output, -1, output_size_, size));
  GatheringHost::copy_to_standard_output(bytes, size);
  // Calls the base class's flush directly, so the flush belongs to this call and is not counted as
  // another host call.
  if (!gathering_) GatheringHost::flush_standard_output();
  refusing_ = false;
}

void MemoryHost::flush_standard_output() {
  refusing_ = fails_with_code(begin(HostCall::flush_standard_output, -1, output_size_, 0));
  GatheringHost::flush_standard_output();
  refusing_ = false;
}

std::uint16_t MemoryHost::write_standard_output(const std::uint8_t* bytes, std::size_t size) {
  refusing_ = fails_with_code(begin(HostCall::write_standard_output, -1, output_size_, size));
  // The base call must run while refusing_ is set, so its code is held until the mark has been
  // cleared.
  const std::uint16_t code = GatheringHost::write_standard_output(bytes, size);
  refusing_ = false;
  return code;
}

std::uint16_t MemoryHost::report_standard_output_refusal() {
  // An arranged failure is only recorded here, as in write_error_line below; refusing_ is not set
  // and the base class runs as usual.
  begin(HostCall::report_standard_output_refusal, -1, 0, 0);
  return GatheringHost::report_standard_output_refusal();
}

void MemoryHost::write_error_line(std::string_view line) {
  begin(HostCall::write_error_line, -1, error_size_, line.size());
  GatheringHost::write_error_line(line);
}

// ---- The port of the gathered output ---------------------------------------

namespace {

// An OutputError of 0 means no error, so host errors are shifted up by one. Without the shift, the
// error whose value is 0 would read as success.
constexpr OutputError output_error(HostError error) { return static_cast<OutputError>(error) + 1; }

// Undoes the shift, so it must be given a real error and not 0.
HostError host_error(OutputError error) { return static_cast<HostError>(error - 1); }

}  // namespace

// Standard output that is full refuses what does not fit, as a full disk.
OutputError MemoryHost::Port::write_raw(OutputStream stream, const std::uint8_t* bytes,
                                        std::size_t size) {
  if (stream == OutputStream::standard_error) {
    // One host call may lead to several raw writes, so the new bytes are added to those already
    // moved. Standard error is not subject to refusing_, and what does not fit is dropped while 0
    // is still returned.
    host_.moved(host_.current_.moved +
                append(host_.error_, host_.error_size_, bytes, size, output_capacity));
    return 0;
  }
  if (host_.refusing_) return output_error(host_.fail_error_);
  // The part that fits is kept even when the write is refused. With 10 bytes of room and 25
  // offered, 10 are stored and counted, and the result is the disk-full error.
  const std::size_t put = append(host_.output_, host_.output_size_, bytes, size, output_capacity);
  host_.moved(host_.current_.moved + put);
  return put == size ? 0 : output_error(HostError::disk_full);
}

bool MemoryHost::Port::reader_gone(OutputError error) {
  return host_error(error) == HostError::broken_pipe;
}

std::uint16_t MemoryHost::Port::run_code(OutputError error) {
  return memory_host_code(host_error(error));
}

std::size_t MemoryHost::Port::error_text(OutputError error, char* text, std::size_t room) {
  const std::string_view name = host_error_name(host_error(error));
  // The name is cut to the room given and gets no closing zero byte, so the caller must use the
  // returned length.
  const std::size_t size = std::min(name.size(), room);
  std::memcpy(text, name.data(), size);
  return size;
}

std::string_view MemoryHost::Port::line_end() { return "\n"; }

void MemoryHost::end_process(int status) {
  begin(HostCall::end_process, -1, 0, 0);
  // The end and its status are noted before the two calls below, so both of them run with the host
  // already marked as ended.
  ended_ = true;
  end_status_ = status;
  hand_over_at_end();
  leave_contained_run(status);
}
