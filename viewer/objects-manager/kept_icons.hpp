// The composite icons of the objects trees (the objects manager's, the object picker's) are the
// same for every tree the program makes: each set is composed once, from the layers its first
// tree gave, and kept as that tree's image list holds it; a later tree's list takes the kept
// pictures (the same pixels, in the same order). The program's application object keeps them
// for all its windows and lets them go before the toolkit ends.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <wx/bitmap.h>

#include "common/ui/layered_icons.hpp"

class wxImageList;

namespace viewer::objects_manager {

enum class KeptIconSet { manager, picker };

class KeptIcons {
 public:
  // As common::TLayeredIcons::Build(list, layers()) does; `layers` is asked for only when the set
  // is composed. A list that already holds pictures is composed into afresh.
  bool Build(KeptIconSet set, wxImageList& list, common::TLayeredIcons& icons,
             const std::function<std::vector<common::IconLayer>()>& layers);
  void Clear() { kept_.clear(); }

 private:
  struct KeptSet {
    common::TLayeredIcons icons;  // composed into an empty list: its indices count from 0
    std::vector<wxBitmap> pictures;
  };
  std::map<KeptIconSet, KeptSet> kept_;
};

}  // namespace viewer::objects_manager
