// PCB layout files come from disk: any text is read or refused with the syntax result, and a
// refused text leaves nothing behind.
#include "fuzz_harness.hpp"

#include <cstdlib>
#include <string_view>

#include "modeller/imports/pcb-layout/pcb_layout.hpp"

namespace fuzz::pcb_layout {

int Read(const std::uint8_t* data, std::size_t size) {
  modeller::PcbLayoutFileData layout;
  const int result =
      modeller::ReadPcbLayoutText(std::string_view(reinterpret_cast<const char*>(data), size), layout);
  if (result != 0 && result != 2) std::abort();
  if (result == 2 && (!layout.unitPairs.empty() || !layout.componentRecords.empty())) std::abort();
  return 0;
}

}  // namespace fuzz::pcb_layout
