// Drawings for the outline import come from disk: any bytes give outlines, by each grouping
// method, or the reader's refusal, with no read outside the input.
#include "fuzz_harness.hpp"

#include <cstdlib>
#include <sstream>

#include "modeller/imports/dxf-outline/dxf_extents.hpp"

namespace fuzz::dxf_outline {

int Read(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (std::int32_t method : {modeller::kDxfByLayer, modeller::kDxfByColour, modeller::kDxfByEntity}) {
    std::istringstream in(text);
    common::ScriptedPrompt prompt;
    std::vector<modeller::DxfOutline> outlines;
    if (!modeller::ReadDxfExtents(in, method, prompt, outlines) && !outlines.empty()) std::abort();
  }
  return 0;
}

}  // namespace fuzz::dxf_outline
