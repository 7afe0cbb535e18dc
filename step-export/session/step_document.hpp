// The STEP file of an export session: an assembly document with one named, coloured shape per
// finished body, under a top assembly named after the model, with the module's header texts.
#pragma once

#include <TopoDS_Shape.hxx>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace meshford {

struct NamedBody {
  TopoDS_Shape shape;
  std::string name;            // bytes, one document character each
  std::uint32_t colour = 0;    // 0x00BBGGRR
};

struct StepHeader {
  std::string author;
  std::string organization;
  std::string title;
};

// Red, green and blue of a 0x00BBGGRR colour as fractions of 255, with exact 0 written as 0.001
// and exact 1 as 0.999; bits 24 to 31 are ignored.
std::array<double, 3> ToStepColour(std::uint32_t colour);

// Writes the bodies as one STEP assembly at `path` (through a temporary file renamed over the
// path). True only when the transfer and the write were done; otherwise nothing is left at the
// path but what was there before.
bool WriteStepAssembly(const std::vector<NamedBody>& bodies, const std::string& model_name,
                       const StepHeader& header, const std::string& path);

}  // namespace meshford
