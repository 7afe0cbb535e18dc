// The extents of a drawing's entities, grouped by layer, by colour or one group per entity, for
// the outline import. Pairs come from the drawing reader's group reader; entry names (2) and
// entity layers (8) are taken wherever they stand, so files with handles read as older ones do.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/imports/dxf-outline/dxf_outline.hpp"

namespace modeller {

// False when the file cannot be read; its reasons (an entry without a name, more layers than
// declared) are shown through the prompt first.
bool ReadDxfFile(const std::string& path, std::int32_t method, common::IUserPrompt& prompt,
                 std::vector<DxfOutline>& out);
bool ReadDxfExtents(std::istream& in, std::int32_t method, common::IUserPrompt& prompt, std::vector<DxfOutline>& out);

}  // namespace modeller
