#include "common/ui/layered_icons.hpp"

#include <wx/image.h>
#include <wx/imaglist.h>

#include <algorithm>

namespace common {

namespace {

struct StripPixels {
  wxImage image;
  wxRect place;
  int states = 1;
  bool fixed = false;
  unsigned char r = 0, g = 0, b = 0;  // the see-through colour
};

}  // namespace

bool TLayeredIcons::Build(wxImageList& list, std::span<const IconLayer> layers) {
  Free();
  int width = 0, height = 0;
  list.GetSize(0, width, height);
  if (width <= 0 || height <= 0) {
    // An empty list answers no size on some toolkits: take the layers' extent.
    for (const IconLayer& l : layers) width = std::max(width, l.place.GetRight() + 1), height = std::max(height, l.place.GetBottom() + 1);
  }
  std::vector<StripPixels> strips;
  for (const IconLayer& l : layers) {
    if (!l.strip.IsOk() || l.place.width <= 0 || l.strip.GetWidth() < l.place.width) return false;
    StripPixels s;
    s.image = l.strip.ConvertToImage();
    s.place = l.place;
    s.fixed = l.index < 0;
    s.states = s.fixed ? 1 : l.strip.GetWidth() / l.place.width;
    s.r = l.transparent & 0xFF, s.g = (l.transparent >> 8) & 0xFF, s.b = (l.transparent >> 16) & 0xFF;
    strips.push_back(std::move(s));
  }
  std::vector<Layer> variable;
  int multiplier = 1;
  for (const StripPixels& s : strips) {
    if (s.fixed) continue;
    variable.push_back({s.place, s.states, multiplier});
    multiplier *= s.states;
  }
  first_ = list.GetImageCount();
  layers_ = variable;
  for (int j = 0; j < multiplier; ++j) {
    // Black under a see-through mask; each layer's own pixels over it.
    wxImage composite(width, height, true);
    composite.SetAlpha();
    unsigned char* alpha = composite.GetAlpha();
    unsigned char* rgb = composite.GetData();
    std::fill_n(alpha, static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    std::size_t v = 0;
    for (const StripPixels& s : strips) {
      int state = 0;
      if (!s.fixed) {
        const Layer& layer = variable[v++];
        state = (j / layer.multiplier) % layer.states;
      }
      const int x0 = state * s.place.width;
      // Straight through the pixel arrays: the image's accessors check every pixel's place, and
      // the objects trees make their icons with every new window.
      const unsigned char* strip = s.image.GetData();
      const std::size_t strip_width = static_cast<std::size_t>(s.image.GetWidth());
      for (int y = 0; y < s.place.height && y < s.image.GetHeight(); ++y)
        for (int x = 0; x < s.place.width; ++x) {
          const unsigned char* from =
              strip + 3 * (static_cast<std::size_t>(y) * strip_width + static_cast<std::size_t>(x0 + x));
          const unsigned char r = from[0], g = from[1], b = from[2];
          const int cx = s.place.x + x, cy = s.place.y + y;
          if ((r == s.r && g == s.g && b == s.b) || cx < 0 || cy < 0 || cx >= width || cy >= height) continue;
          const std::size_t to =
              static_cast<std::size_t>(cy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(cx);
          rgb[3 * to] = r, rgb[3 * to + 1] = g, rgb[3 * to + 2] = b;
          alpha[to] = 255;
        }
    }
    list.Add(wxBitmap(composite));
  }
  return true;
}

int TLayeredIcons::CompositeCount() const {
  int n = 1;
  for (const Layer& l : layers_) n *= l.states;
  return layers_.empty() ? 0 : n;
}

int TLayeredIcons::GetImageIndex(std::span<const int> states) const {
  int index = first_;
  for (std::size_t i = 0; i < layers_.size() && i < states.size(); ++i)
    index += std::clamp(states[i], 0, layers_[i].states - 1) * layers_[i].multiplier;
  return index;
}

int TLayeredIcons::HitTestLayer(int x, int y) const {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].place.Contains(x, y)) return static_cast<int>(i);
  return -1;
}

std::vector<int> TLayeredIcons::AcquireStates() {
  if (has_spare_) {
    has_spare_ = false;
    std::vector<int> out = std::move(spare_);
    out.assign(layers_.size(), 0);
    return out;
  }
  return std::vector<int>(layers_.size(), 0);
}

void TLayeredIcons::ReleaseStates(std::vector<int> states) {
  if (has_spare_) return;
  spare_ = std::move(states);
  has_spare_ = true;
}

void TLayeredIcons::Free() {
  first_ = 0;
  layers_.clear();
  spare_.clear();
  has_spare_ = false;
}

}  // namespace common
