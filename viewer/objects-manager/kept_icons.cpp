#include "objects-manager/kept_icons.hpp"

#include <wx/imaglist.h>

namespace viewer::objects_manager {

bool KeptIcons::Build(KeptIconSet set, wxImageList& list, common::TLayeredIcons& icons,
                      const std::function<std::vector<common::IconLayer>()>& layers) {
  if (list.GetImageCount() != 0) return icons.Build(list, layers());
  if (auto found = kept_.find(set); found != kept_.end()) {
    for (const wxBitmap& picture : found->second.pictures) list.Add(picture);
    icons = found->second.icons;
    return true;
  }
  if (!icons.Build(list, layers())) return false;
  KeptSet made{icons, {}};
  made.pictures.reserve(static_cast<std::size_t>(list.GetImageCount()));
  for (int i = 0; i < list.GetImageCount(); ++i) made.pictures.push_back(list.GetBitmap(i));
  kept_.emplace(set, std::move(made));
  return true;
}

}  // namespace viewer::objects_manager
