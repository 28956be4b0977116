// A path that --check or --verify names or finds, but does not open because
// it is no plain file or folder: a pipe would wait for its writer, a device
// such as /dev/zero may never end, and a name longer than the system takes
// would be refused with a bare error number. One line says what it is.
#ifndef MATRIX_REPORT_CHECK_NAMED_REFUSAL_H
#define MATRIX_REPORT_CHECK_NAMED_REFUSAL_H

#include <string_view>

#include "check/check_text.h"
#include "host/host.h"

// The status of a --check that meets such a name: the "cannot open input"
// of the BSD sysexits (EX_NOINPUT). A run-time error 66 passed through from
// the system says "run-time error 66" on its line; this refusal never does.
constexpr int check_refused_status = 66;

// True for a kind that is not opened: anything but a plain file, a folder,
// or nothing there (which opening then names).
bool is_refused_kind(NamedPathKind kind);

// Puts "PATH: what it is; what to do" into `line`, without a line end;
// `command` is the word for what the user does with a file ("check").
void put_named_refusal(CheckText& line, std::string_view path, NamedPathKind kind,
                       std::string_view command);

// Asks `host` what `path` is; when it is not to be opened, writes its line
// to standard output and returns true.
bool refuse_named_path(Host& host, std::string_view path, std::string_view command);

// The path of the system that a program name ("F:\ishodnii.txt") stands
// for, as the user knows it (host/host.h): the name itself where its drive
// is the system's, else its path below the working folder. Written to
// `path`, which holds at least the name's size; returns its size.
std::size_t system_path_of_name(std::string_view name, char* path);

#endif
