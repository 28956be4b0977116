// The memory host's terminal, break key and process.
#include "tests/support/memory_host.h"

void MemoryHost::attach_terminal(int width, int height) {
  terminal_present_ = true;
  terminal_width_ = width;
  terminal_height_ = height;
}

void MemoryHost::press_break() {
  if (break_flag_ != nullptr) *break_flag_ = 1;
}

// ---- The terminal ----------------------------------------------------------

bool MemoryHost::open_terminal() {
  if (begin(HostCall::open_terminal, -1, 0, 0)) return false;
  terminal_open_ = terminal_present_;
  return terminal_open_;
}

TerminalSize MemoryHost::terminal_size() {
  if (begin(HostCall::terminal_size, -1, 0, 0) || !terminal_open_) return {0, 0};
  return {terminal_width_, terminal_height_};
}

// Lost when failing; a short transfer is finished by the host's own loop.
void MemoryHost::terminal_write(const std::uint8_t* bytes, std::size_t size) {
  if (fails_with_code(begin(HostCall::terminal_write, -1, terminal_size_, size))) return;
  if (!terminal_open_) return;
  moved(append(terminal_, terminal_size_, bytes, size, output_capacity));
}

void MemoryHost::apply_screen_settings() {
  if (begin(HostCall::apply_screen_settings, -1, 0, 0)) return;
  if (terminal_open_) settings_applied_ = true;
}

void MemoryHost::restore_settings() {
  begin(HostCall::restore_settings, -1, 0, 0);
  if (settings_applied_) ++settings_restores_;
  settings_applied_ = false;
}

void MemoryHost::discard_type_ahead() {
  if (begin(HostCall::discard_type_ahead, -1, 0, 0)) return;
  if (terminal_open_) keys_waiting_ = 0;
}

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
  break_flag_ = &flag;
}

void MemoryHost::stop_break_watch() {
  begin(HostCall::stop_break_watch, -1, 0, 0);
  break_flag_ = nullptr;
}

// A failing call refuses the raw writes it makes with its error; a short
void MemoryHost::end_process(int status) {
  begin(HostCall::end_process, -1, 0, 0);
  ended_ = true;
  end_status_ = status;
  hand_over_at_end();
  leave_contained_run(status);
}
