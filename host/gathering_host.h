// A host whose standard output runs the one policy of
// host/gathered_output.h, over the port that the host gives it: this class
// answers the seam's calls for standard output and standard error with the
// policy, once for every host. Internal to host/.
#ifndef MATRIX_REPORT_HOST_GATHERING_HOST_H
#define MATRIX_REPORT_HOST_GATHERING_HOST_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/gathered_output.h"
#include "host/host.h"

class GatheringHost : public Host {
 public:
  void copy_to_standard_output(const std::uint8_t* bytes, std::size_t size) override {
    gathered_output_.gather(bytes, size);
  }
  void flush_standard_output() override { gathered_output_.hand_over(); }
  std::uint16_t write_standard_output(const std::uint8_t* bytes, std::size_t size) override {
    return gathered_output_.write_after_gathered(bytes, size);
  }
  std::uint16_t report_standard_output_refusal() override { return gathered_output_.refusal(); }
  void write_error_line(std::string_view line) override { gathered_output_.write_error_line(line); }

  // For the host's ending path: end_process, and whatever ends the process
  // from outside (a termination signal, the console's event thread).
  void hand_over_at_end() { gathered_output_.hand_over_at_end(); }

 protected:
  // The port only needs to be there by the first call. A host built over a
  // port that is a global is itself a constant, made before the program
  // starts, with no code run for it.
  constexpr explicit GatheringHost(OutputPort& port) : gathered_output_(port) {}
  ~GatheringHost() = default;

  GatheredOutput gathered_output_;
};

#endif
