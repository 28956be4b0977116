// Files through Win32: CreateFileA, ReadFile, WriteFile, CloseHandle and
// GetFileType. The program's names go to CreateFileA as they stand.
#include <cstring>

#include "base/file_names.h"
#include "base/run_codes.h"
#include "host/windows/windows_errors.h"
#include "host/windows/windows_host.h"

namespace {

// The longest name the host takes, with its terminating zero; stream names
// are far shorter.
constexpr std::size_t name_room = MAX_PATH;

// Files are shared for reading and writing, as on a system without locks:
// the check against the input file below is made by identity instead.
constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// ---- Names -----------------------------------------------------------------

// `name` with a terminating zero; false when it does not fit.
bool zero_terminated(std::string_view name, char (&path)[name_room]) {
  if (name.size() >= name_room) return false;
  std::memcpy(path, name.data(), name.size());
  path[name.size()] = '\0';
  return true;
}

// The folder part of `path`, with its last separator ("F:\" for "F:\x"),
// the current folder of its drive ("F:" for "F:x"), or "." for a bare name
// (base/file_names.h).
void folder_of(const char* path, char (&folder)[name_room]) {
  const std::size_t base = last_part_start(path);
  if (base == 0) {
    std::memcpy(folder, ".", 2);
    return;
  }
  std::memcpy(folder, path, base);
  folder[base] = '\0';
}

bool folder_exists(const char* path) {
  char folder[name_room];
  folder_of(path, folder);
  const DWORD attributes = GetFileAttributesA(folder);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The code for a refused open. A missing file whose folder or drive does
// not exist either is "path not found": Windows says so itself, but some
// of its emulations report a missing drive as a missing file.
std::uint16_t open_failure_code(const char* path, DWORD error) {
  if (error == ERROR_FILE_NOT_FOUND && !folder_exists(path)) return code_path_not_found;
  return windows_error_code(error);
}

bool same_file(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION first;
  BY_HANDLE_FILE_INFORMATION second;
  if (!GetFileInformationByHandle(a, &first) || !GetFileInformationByHandle(b, &second)) {
    return false;  // a device or a pipe: no identity to compare
  }
  return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

// Whether `file` is the file that standard output writes, by the volume's
// serial number and the file's 128-bit id. A standard handle that the
// system cannot place on a volume reports serial 0 (wine does so for a
// handle it inherited from its host); the ids alone decide then.
bool is_standard_output(HANDLE file) {
  FILE_ID_INFO ours;
  FILE_ID_INFO output;
  if (!GetFileInformationByHandleEx(file, FileIdInfo, &ours, sizeof ours) ||
      !GetFileInformationByHandleEx(GetStdHandle(STD_OUTPUT_HANDLE), FileIdInfo, &output,
                                    sizeof output)) {
    return false;
  }
  const bool same_volume = ours.VolumeSerialNumber == output.VolumeSerialNumber ||
                           ours.VolumeSerialNumber == 0 || output.VolumeSerialNumber == 0;
  return same_volume && std::memcmp(&ours.FileId, &output.FileId, sizeof ours.FileId) == 0;
}

DWORD clamped_size(std::size_t size) {
  constexpr std::size_t largest = 0x7FFFFFFF;
  return static_cast<DWORD>(size < largest ? size : largest);
}

}  // namespace

// ---- The handle table --------------------------------------------------------

HANDLE WindowsHost::win32_handle(HostHandle handle) const {
  if (handle == standard_input_handle) return GetStdHandle(STD_INPUT_HANDLE);
  if (handle == standard_output_handle) return GetStdHandle(STD_OUTPUT_HANDLE);
  const int slot = handle - first_file_handle;
  if (slot < 0 || slot >= file_slots) return nullptr;
  return files_[slot].handle;
}

bool WindowsHost::same_file_open_for_reading(HANDLE candidate) const {
  for (const FileSlot& file : files_) {
    if (file.handle != nullptr && file.reading && same_file(file.handle, candidate)) return true;
  }
  return false;
}

// ---- Opening -------------------------------------------------------------------

std::uint16_t WindowsHost::open_in_slot(std::string_view name, DWORD access, DWORD disposition,
                                        int& slot, HANDLE& file) const {
  char path[name_room];
  if (!zero_terminated(name, path)) return windows_error_code(ERROR_FILENAME_EXCED_RANGE);
  slot = 0;
  while (slot < file_slots && files_[slot].handle != nullptr) ++slot;
  if (slot == file_slots) return code_too_many_open_files;
  file = CreateFileA(path, access, share_all, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return open_failure_code(path, GetLastError());
  return 0;
}

std::uint16_t WindowsHost::open_read(std::string_view name, HostHandle& handle) {
  int slot = 0;
  HANDLE file = nullptr;
  // A folder is refused by CreateFileA itself (access denied).
  const std::uint16_t code = open_in_slot(name, GENERIC_READ, OPEN_EXISTING, slot, file);
  if (code != 0) return code;
  files_[slot] = {file, true};
  handle = first_file_handle + slot;
  return 0;
}

// The file is opened without emptying it first, so that the file open for
// reading can be recognised and left as it is; only then is it emptied.
std::uint16_t WindowsHost::open_write(std::string_view name, HostHandle& handle) {
  int slot = 0;
  HANDLE file = nullptr;
  const std::uint16_t code = open_in_slot(name, GENERIC_WRITE, OPEN_ALWAYS, slot, file);
  if (code != 0) return code;
  // The result never replaces the input: the same file under another name
  // (a link) is refused, and both stay untouched.
  if (same_file_open_for_reading(file)) {
    CloseHandle(file);
    return code_access_denied;
  }
  // A device (the null device, a printer) has nothing to empty.
  const bool on_disk = GetFileType(file) == FILE_TYPE_DISK;
  if (on_disk && !SetEndOfFile(file)) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    return windows_error_code(error);
  }
  gathered_output_.note_result_file(on_disk && is_standard_output(file));
  files_[slot] = {file, false};
  handle = first_file_handle + slot;
  return 0;
}

// ---- Reading, writing, closing --------------------------------------------------

std::uint16_t WindowsHost::read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                                std::size_t& got) {
  got = 0;
  const HANDLE file = win32_handle(handle);
  if (file == nullptr) return windows_error_code(ERROR_INVALID_HANDLE);
  DWORD taken = 0;
  if (!ReadFile(file, buffer, clamped_size(size), &taken, nullptr)) {
    const DWORD error = GetLastError();
    // A pipe whose writer has gone reads as the end of the file.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    return windows_error_code(error);
  }
  got = taken;
  return 0;
}

std::uint16_t WindowsHost::write(HostHandle handle, const std::uint8_t* bytes, std::size_t size,
                                 std::size_t& put) {
  put = 0;
  const HANDLE file = win32_handle(handle);
  if (file == nullptr) return windows_error_code(ERROR_INVALID_HANDLE);
  DWORD taken = 0;
  if (!WriteFile(file, bytes, clamped_size(size), &taken, nullptr)) {
    return windows_error_code(GetLastError());
  }
  put = taken;
  return 0;
}

std::uint16_t WindowsHost::close(HostHandle handle) {
  if (handle == standard_input_handle || handle == standard_output_handle) return 0;
  const int slot = handle - first_file_handle;
  if (slot < 0 || slot >= file_slots || files_[slot].handle == nullptr) {
    return windows_error_code(ERROR_INVALID_HANDLE);
  }
  const HANDLE file = files_[slot].handle;
  files_[slot] = {};
  if (!CloseHandle(file)) return windows_error_code(GetLastError());
  return 0;
}

// A console, the null device, a printer: character devices. A pipe counts
// as one as well, as on Unix: it takes a statement's bytes as they come.
bool WindowsHost::is_device(HostHandle handle) {
  const HANDLE file = win32_handle(handle);
  if (file == nullptr || file == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(file);
  return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

// The file system is case-blind: the entry is the one the name finds, and
// `found` is the name with its last part spelt as the entry's. Wildcards
// would find others and are refused.
bool WindowsHost::find_case_blind(std::string_view name, char* found, std::size_t room) {
  char path[name_room];
  if (!zero_terminated(name, path) || std::strpbrk(path, "*?") != nullptr) return false;
  WIN32_FIND_DATAA entry;
  const HANDLE search = FindFirstFileA(path, &entry);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return with_last_part(path, entry.cFileName, found, room);
}

// ---- Files named on the command line --------------------------------------------
//
// Windows takes the program's names as they stand, so a path named on the
// command line is opened and looked up the same way.

bool WindowsHost::is_folder(std::string_view path) {
  char zero_ended[name_room];
  if (!zero_terminated(path, zero_ended)) return false;
  const DWORD attributes = GetFileAttributesA(zero_ended);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The folder and the name joined by Windows' rule (base/file_names.h),
// and the entry that Windows finds for them, spelt as it is.
bool WindowsHost::find_in_folder(std::string_view folder, std::string_view name, char* found,
                                 std::size_t room) {
  char joined[name_room];
  const std::size_t joined_size =
      path_in_folder(windows_paths, folder, name, joined, sizeof joined - 1);
  if (folder.empty() || joined_size >= name_room) return false;
  joined[joined_size] = '\0';
  if (std::strpbrk(joined, "*?") != nullptr) return false;
  WIN32_FIND_DATAA entry;
  const HANDLE search = FindFirstFileA(joined, &entry);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  const std::size_t size = std::strlen(entry.cFileName) + 1;
  if (size > room) return false;
  std::memcpy(found, entry.cFileName, size);
  return true;
}

std::uint16_t WindowsHost::open_read_path(std::string_view path, HostHandle& handle) {
  return open_read(path, handle);
}

namespace {

// The names Windows gives its devices in every folder, with or without an
// extension ("NUL", "c:\\old\\con.txt").
constexpr std::string_view device_names[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1",   "COM2",
                                             "COM3", "COM4", "COM5", "COM6", "COM7",   "COM8",
                                             "COM9", "LPT1", "LPT2", "LPT3", "LPT4",   "LPT5",
                                             "LPT6", "LPT7", "LPT8", "LPT9", "CONIN$", "CONOUT$"};

// Not substr: the program's code stays clear of calls that may throw.
bool is_device_name(std::string_view path) {
  const std::size_t start = last_part_start(path);
  std::string_view part(path.data() + start, path.size() - start);
  const std::size_t dot = part.find('.');
  if (dot != std::string_view::npos) part = std::string_view(part.data(), dot);
  for (const std::string_view name : device_names) {
    if (same_name_case_blind(part, name)) return true;
  }
  return false;
}

}  // namespace

// Opened for no access at all, which reads nothing and waits for nothing,
// only to ask its type: a console (CON), the null device (NUL), a port
// (COM1) or a pipe (\\.\pipe\...) is never read.
NamedPathKind WindowsHost::named_path_kind(std::string_view path) {
  char zero_ended[name_room];
  if (!zero_terminated(path, zero_ended)) return NamedPathKind::name_too_long;
  // A pipe is not even opened: opening one takes one of its instances.
  constexpr std::string_view pipe_folder = "\\\\.\\pipe\\";
  if (path.size() > pipe_folder.size() &&
      same_name_case_blind(std::string_view(zero_ended, pipe_folder.size()), pipe_folder)) {
    return NamedPathKind::fifo;
  }
  // Some emulations of Windows open no console by its name alone.
  if (is_device_name(path)) return NamedPathKind::character_device;
  const HANDLE file = CreateFileA(zero_ended, 0, share_all, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return GetLastError() == ERROR_FILENAME_EXCED_RANGE ? NamedPathKind::name_too_long
                                                        : NamedPathKind::absent;
  }
  const DWORD type = GetFileType(file);
  BY_HANDLE_FILE_INFORMATION information;
  const bool folder = type == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
                      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  CloseHandle(file);
  if (type == FILE_TYPE_PIPE) return NamedPathKind::fifo;
  if (type == FILE_TYPE_CHAR) return NamedPathKind::character_device;
  return folder ? NamedPathKind::folder : NamedPathKind::plain_file;
}
