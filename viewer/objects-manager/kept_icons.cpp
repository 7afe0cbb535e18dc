#include "objects-manager/kept_icons.hpp"

#include <wx/imaglist.h>

#include <map>

#include "platform/gui/toolkit_end.hpp"

namespace viewer::objects_manager {
namespace {

struct KeptSet {
  common::TLayeredIcons icons;  // composed into an empty list: its indices count from 0
  std::vector<wxBitmap> pictures;
};

// Made with the first set; it goes with the toolkit's end.
std::map<KeptIconSet, KeptSet>* kept = nullptr;

}  // namespace

bool BuildKeptIcons(KeptIconSet set, wxImageList& list, common::TLayeredIcons& icons,
                    const std::function<std::vector<common::IconLayer>()>& layers) {
  if (list.GetImageCount() != 0) return icons.Build(list, layers());
  if (kept == nullptr) {
    kept = new std::map<KeptIconSet, KeptSet>;
    gui::AtToolkitEnd([] {
      delete kept;
      kept = nullptr;
    });
  }
  if (auto found = kept->find(set); found != kept->end()) {
    for (const wxBitmap& picture : found->second.pictures) list.Add(picture);
    icons = found->second.icons;
    return true;
  }
  if (!icons.Build(list, layers())) return false;
  KeptSet made{icons, {}};
  made.pictures.reserve(static_cast<std::size_t>(list.GetImageCount()));
  for (int i = 0; i < list.GetImageCount(); ++i) made.pictures.push_back(list.GetBitmap(i));
  kept->emplace(set, std::move(made));
  return true;
}

}  // namespace viewer::objects_manager
