#pragma once
// Composite icons made of layers: each layer a strip of equal cells (its states) with a colour
// that stands for "transparent"; one image is added to an image list for every combination of
// the layers' states, so that a tree item shows, say, its visibility, its kind and its mark side
// by side in one icon and a click can be told apart by the layer it hit.
#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <cstdint>
#include <span>
#include <vector>

class wxImageList;

namespace common {

struct IconLayer {
  int index = 0;       // a variable layer counts from 0; a negative one is fixed (its first cell always)
  wxRect place;        // where the layer lies in the icon; its cells are place.width wide
  wxBitmap strip;      // the cells side by side
  std::uint32_t transparent = 0xFFFFFF;  // COLORREF (0x00BBGGRR) of the strip's see-through pixels
};

class TLayeredIcons {
 public:
  // Forgets what it held; appends the composites to `list` (whose icon size they take), layer 0
  // fastest. False, with nothing added, when a strip is missing or narrower than one cell.
  bool Build(wxImageList& list, std::span<const IconLayer> layers);
  // The image of one state per variable layer (a state outside a layer's count is its last).
  int GetImageIndex(std::span<const int> states) const;
  // The first variable layer whose place holds the point (icon coordinates), else -1.
  int HitTestLayer(int x, int y) const;
  // A zeroed state vector of one entry per variable layer, the spare one when there is one.
  std::vector<int> AcquireStates();
  void ReleaseStates(std::vector<int> states);
  void Free();

  int FirstIndex() const { return first_; }
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  int StateCount(int layer) const { return layers_[static_cast<std::size_t>(layer)].states; }
  int CompositeCount() const;

 private:
  struct Layer {
    wxRect place;
    int states = 1;
    int multiplier = 1;
  };
  int first_ = 0;
  std::vector<Layer> layers_;
  std::vector<int> spare_;
  bool has_spare_ = false;
};

}  // namespace common
