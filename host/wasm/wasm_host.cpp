// The wasm host: the program in a web page (or under Node), one run per
// instance of the module. The page gives the input file's bytes and takes
// the result file's, the terminal's and standard output's; the terminal is
// the page's, of 80 by 25 cells. There is no break key: a run takes
// milliseconds and the page offers none.
//
// Standard output is the page's, under the policy every host shares
// (host/gathering_host.h). The page takes every byte at once and never goes
// away, and the run is one thread with no ending path of its own: nothing
// can come between the program's writes, and the port keeps the guard that
// OutputPort gives.
#include <cstdlib>

#include "base/run_codes.h"
#include "host/gathering_host.h"
#include "host/platform_host.h"
#include "host/wasm/page_calls.h"
#include "host/wasm/page_folder.h"

namespace {

constexpr TerminalSize page_terminal_size = {80, 25};

// The port of the gathered output. The page takes every byte and never
// refuses one.
class PagePort final : public OutputPort {
 public:
  OutputError write_raw(OutputStream stream, const std::uint8_t* bytes, std::size_t size) override {
    if (stream == OutputStream::standard_output) {
      page_write_output(bytes, static_cast<std::uint32_t>(size));
    } else {
      page_write_error(bytes, static_cast<std::uint32_t>(size));
    }
    return 0;
  }
  bool reader_gone(OutputError) override { return false; }
  std::uint16_t run_code(OutputError error) override { return static_cast<std::uint16_t>(error); }
  std::size_t error_text(OutputError, char*, std::size_t) override { return 0; }
  // The page's terminal translates no line end.
  std::string_view line_end() override { return "\r\n"; }
};

PagePort page_port;

class WasmHost final : public GatheringHost {
 public:
  constexpr WasmHost() : GatheringHost(page_port) {}

  std::uint16_t open_read(std::string_view name, HostHandle& handle) override {
    return page_open_read(name, handle);
  }
  std::uint16_t open_write(std::string_view name, HostHandle& handle) override {
    return page_open_write(name, handle);
  }
  std::uint16_t read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                     std::size_t& got) override {
    return page_read(handle, buffer, size, got);
  }
  std::uint16_t write(HostHandle handle, const std::uint8_t* bytes, std::size_t size,
                      std::size_t& put) override {
    return page_write(handle, bytes, size, put);
  }
  std::uint16_t close(HostHandle handle) override { return page_close(handle); }
  bool is_device(HostHandle handle) override { return page_is_device(handle); }
  bool find_case_blind(std::string_view name, char* found, std::size_t room) override {
    return page_find_case_blind(name, found, room);
  }
  HostHandle standard_input() override { return page_standard_input; }
  HostHandle standard_output() override { return page_standard_output; }

  // The page's folder holds its two files and no folder: a name on the
  // command line finds the input as a program name would.
  bool is_folder(std::string_view) override { return false; }
  bool find_in_folder(std::string_view, std::string_view, char*, std::size_t) override {
    return false;
  }
  std::uint16_t open_read_path(std::string_view path, HostHandle& handle) override {
    return page_open_read(path, handle);
  }
  // Each file of the page's folder is a plain file's bytes.
  NamedPathKind named_path_kind(std::string_view path) override {
    return page_lookup(path).file == PageFile::none ? NamedPathKind::absent
                                                    : NamedPathKind::plain_file;
  }

  // The page's terminal is always there and keeps no settings of its own.
  bool open_terminal() override { return true; }
  TerminalSize terminal_size() override { return page_terminal_size; }
  void terminal_write(const std::uint8_t* bytes, std::size_t size) override {
    page_write_terminal(bytes, static_cast<std::uint32_t>(size));
  }
  void apply_screen_settings() override {}
  void restore_settings() override {}
  void discard_type_ahead() override {}
  void close_terminal() override {}

  void start_process() override {}
  void start_break_watch(volatile std::sig_atomic_t&) override {}
  void stop_break_watch() override {}

  // No gathered byte is left behind; the page learns the status; _Exit
  // then stops the module's code where it stands.
  [[noreturn]] void end_process(int status) override {
    hand_over_at_end();
    page_end(status);
    std::_Exit(status);
  }
};

WasmHost wasm_host;

}  // namespace

Host& platform_host() { return wasm_host; }

// A drive stands for the page's one folder (page_folder.h), and its paths
// are a plain name's.
const PlatformNames platform_names = {false, unix_paths, 0, 0};
