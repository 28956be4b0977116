// The verify host: the host of one run of the report under `matrix_report
// --verify` (check/in_process_host.h). Unlike the check host it keeps
// every byte the report writes to its result file, which are the bytes the
// file would hold: the whole 128-byte blocks, and after a normal end the
// last one too. What opening and reading the input answered tells a file
// that cannot be read from a report.
#ifndef MATRIX_REPORT_CHECK_VERIFY_HOST_H
#define MATRIX_REPORT_CHECK_VERIFY_HOST_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/in_process_host.h"
#include "host/host.h"

class VerifyHost final : public InProcessHost {
 public:
  // The most a report writes is a few KiB; a run that writes more than
  // this is kept to this and marked.
  static constexpr std::size_t report_limit = std::size_t{32} * 1024;

  // Stands in for `wrapped` in a run on the input at `input_path`; an
  // empty path: the report's own name in the working folder.
  void wrap(Host& wrapped, std::string_view input_path);

  std::string_view report() const { return {reinterpret_cast<const char*>(report_), report_size_}; }
  bool report_overflowed() const { return report_overflowed_; }

 private:
  void take_result(const std::uint8_t* bytes, std::size_t size) override;

  std::uint8_t report_[report_limit] = {};
  std::size_t report_size_ = 0;
  bool report_overflowed_ = false;
};

#endif
