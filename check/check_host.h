// The check host: the host of one input's run under `matrix_report
// --check` (check/in_process_host.h). It notes the input's name and bytes
// in check_record on their way, and drops what the report writes to its
// result file. The process goes on to the diagnosis and the next input.
#ifndef MATRIX_REPORT_CHECK_CHECK_HOST_H
#define MATRIX_REPORT_CHECK_CHECK_HOST_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check/in_process_host.h"
#include "host/host.h"

class CheckHost final : public InProcessHost {
 public:
  // Closes the input, and says so in check_record.
  void let_input_go();

  std::uint16_t open_read(std::string_view name, HostHandle& handle) override;
  std::uint16_t read(HostHandle handle, std::uint8_t* buffer, std::size_t size,
                     std::size_t& got) override;
};

#endif
