#include "modeller/ui/look/tree_icons.hpp"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>

namespace modeller::ui {
namespace {

using namespace tree_pixels;

// A body colour per node image, spread round the hue circle so that neighbours differ.
wxColour BodyColour(int image) {
  const wxImage::HSVValue hsv(std::fmod(std::max(image, 0) * 0.381966, 1.0), 0.45, 0.85);
  const wxImage::RGBValue rgb = wxImage::HSVtoRGB(hsv);
  return {static_cast<unsigned char>(rgb.red), static_cast<unsigned char>(rgb.green),
          static_cast<unsigned char>(rgb.blue)};
}

wxBitmap Blank(int width, wxMemoryDC& dc) {
  wxBitmap picture(width, kHeight, 24);
  dc.SelectObject(picture);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  return picture;
}

void Dot(wxMemoryDC& dc, const wxPoint& at, const wxColour& colour, int radius = 3) {
  dc.SetPen(wxPen(colour));
  dc.SetBrush(wxBrush(colour));
  dc.DrawCircle(at, radius);
}

}  // namespace

TreeIcons::TreeIcons() : icons_(kIconWidth, kHeight, true, 16), states_(kStateWidth, kHeight, true, 8) {}

wxColour TreeIcons::OverlayColour(int overlay) {
  switch (overlay) {
    case 1: return {200, 0, 0};      // disabled
    case 2: return {90, 90, 90};     // inactive (position locked)
    case 3: return {255, 140, 0};    // mate not satisfied
    default: return *wxWHITE;
  }
}

wxColour TreeIcons::VisibilityColour(int state) {
  switch (state) {
    case 0: return {128, 128, 128};  // fixed
    case 1: return {0, 160, 0};      // shown
    case 2: return {230, 200, 0};    // half
    case 3: return {40, 40, 40};     // hidden
    default: return *wxWHITE;
  }
}

wxCursor TreeIcons::DropCursor(bool copy) {
  // Drawn on a mask colour that becomes transparent; the hot spot is the arrow's tip.
  wxBitmap picture(32, 32, 24);
  {
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
    dc.Clear();
    const wxPoint arrow[] = {{0, 0}, {0, 15}, {4, 11}, {7, 17}, {9, 16}, {6, 10}, {11, 10}};
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawPolygon(7, arrow);
    dc.DrawRectangle(10, 16, 12, 9);  // the object carried
    if (copy) {
      dc.SetBrush(*wxBLACK_BRUSH);
      dc.DrawRectangle(24, 21, 7, 1);
      dc.DrawRectangle(27, 18, 1, 7);
    }
  }
  wxImage image = picture.ConvertToImage();
  image.SetMaskColour(255, 0, 255);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 0);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 0);
  return wxCursor(image);
}

wxColour TreeIcons::MarkColour() { return {0, 0, 220}; }
wxColour TreeIcons::NotesColour() { return {250, 220, 80}; }

int TreeIcons::Icon(int image, int selected, int overlay) {
  const auto key = std::make_tuple(image, selected, overlay);
  if (auto it = icon_index_.find(key); it != icon_index_.end()) return it->second;
  const int index = icons_.Add(DrawIcon(key));
  icon_index_.emplace(key, index);
  return index;
}

int TreeIcons::State(const std::array<int, 3>& layers) {
  if (layers[0] < 0) return -1;
  if (auto it = state_index_.find(layers); it != state_index_.end()) return it->second;
  const int index = states_.Add(DrawState(layers));
  state_index_.emplace(layers, index);
  return index;
}

wxBitmap TreeIcons::DrawIcon(const std::tuple<int, int, int>& key) {
  const auto [image, selected, overlay] = key;
  wxMemoryDC dc;
  wxBitmap picture = Blank(kIconWidth, dc);
  dc.SetPen(wxPen(selected != 0 ? wxColour(0, 0, 128) : wxColour(64, 64, 64)));
  dc.SetBrush(wxBrush(BodyColour(image)));
  dc.DrawRoundedRectangle(8, 1, 20, 14, 3);
  if (overlay != 0) Dot(dc, kOverlay, OverlayColour(overlay));
  dc.SelectObject(wxNullBitmap);
  return picture;
}

wxBitmap TreeIcons::DrawState(const std::array<int, 3>& layers) {
  wxMemoryDC dc;
  wxBitmap picture = Blank(kStateWidth, dc);
  Dot(dc, kVisibility, VisibilityColour(layers[0]), 5);
  if (layers[1] != 0) {
    dc.SetPen(wxPen(MarkColour(), 2));
    dc.DrawLine(17, 8, 21, 12);
    dc.DrawLine(21, 12, 27, 3);
    Dot(dc, kSelectionMark, MarkColour(), 1);
  }
  if (layers[2] != 0) {
    dc.SetPen(wxPen(wxColour(120, 100, 0)));
    dc.SetBrush(wxBrush(NotesColour()));
    dc.DrawRectangle(32, 3, 9, 10);
  }
  dc.SelectObject(wxNullBitmap);
  return picture;
}

}  // namespace modeller::ui
