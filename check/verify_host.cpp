#include "check/verify_host.h"

#include <algorithm>
#include <cstring>

#include "check/check_target.h"

void VerifyHost::wrap(Host& wrapped, std::string_view input_path) {
  InProcessHost::wrap(wrapped, input_path.empty() ? working_folder_target
                                                  : CheckTarget{TargetKind::file, input_path});
  report_size_ = 0;
  report_overflowed_ = false;
}

void VerifyHost::take_result(const std::uint8_t* bytes, std::size_t size) {
  const std::size_t kept = std::min(size, report_limit - report_size_);
  std::memcpy(report_ + report_size_, bytes, kept);
  report_size_ += kept;
  if (kept < size) report_overflowed_ = true;
}
