// A reader without a fault, beside the planted one in the driver's own program: run by name over
// the planted inputs, it must read them all, which shows the driver runs the reader it is given.
#include "fuzz_harness.hpp"

namespace fuzz::fault_free {

int Read(const std::uint8_t*, std::size_t) { return 0; }

}  // namespace fuzz::fault_free
