// The composite icons of the objects trees (the objects manager's, the object picker's) are the
// same for every tree the program makes: each set is composed once, from the layers its first
// tree gave, and kept as that tree's image list holds it; a later tree's list takes the kept
// pictures (the same pixels, in the same order).
#pragma once

#include <functional>
#include <vector>

#include "common/ui/layered_icons.hpp"

class wxImageList;

namespace viewer::objects_manager {

enum class KeptIconSet { manager, picker };

// As common::TLayeredIcons::Build(list, layers()) does; `layers` is asked for only when the set
// is composed. A list that already holds pictures is composed into afresh.
bool BuildKeptIcons(KeptIconSet set, wxImageList& list, common::TLayeredIcons& icons,
                    const std::function<std::vector<common::IconLayer>()>& layers);

}  // namespace viewer::objects_manager
