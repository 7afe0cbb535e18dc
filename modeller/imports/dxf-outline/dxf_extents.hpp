// The extents of a drawing's entities, grouped by layer, by colour or one group per entity, for
// the outline import. Pairs come from the drawing reader's group reader; entry names (2) and
// entity layers (8) are taken wherever they stand, so files with handles read as older ones do.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/imports/dxf-outline/dxf_outline.hpp"

namespace modeller {

// What the drawing says of itself besides its outlines.
struct DxfDrawingFacts {
  // By the header's $INSUNITS, else its $MEASUREMENT (inches or millimetres); 0 when it says
  // neither (or "unitless").
  double metresPerUnit = 0;
  std::string unitSource;               // "$INSUNITS 4", "$MEASUREMENT 1" or ""
  std::map<std::string, int> entities;  // the ENTITIES section's, by type
  std::string Describe() const;         // "2 LINE, 1 TEXT", or "no entity"
};

// False when the file cannot be read; its reasons (an entry without a name, a coordinate past
// the model's reach) are shown through the prompt first.
bool ReadDxfFile(const std::string& path, std::int32_t method, common::IUserPrompt& prompt,
                 std::vector<DxfOutline>& out, DxfDrawingFacts* facts = nullptr);
bool ReadDxfExtents(std::istream& in, std::int32_t method, common::IUserPrompt& prompt, std::vector<DxfOutline>& out,
                    DxfDrawingFacts* facts = nullptr);

}  // namespace modeller
