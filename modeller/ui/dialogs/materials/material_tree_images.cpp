#include "modeller/ui/dialogs/materials/material_tree_images.hpp"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "modeller/forms/materials/material_pages.hpp"

namespace modeller {

namespace material_tree_images {

constexpr int kWidth = 18, kHeight = 16;
const wxColour kTransparent(255, 0, 255);

// One picture: its colours and shape; the selected one is outlined darker.
struct Picture {
  wxColour fill;
  enum Shape { kPage, kFolder, kBlock, kDrop, kBubbles, kStripes, kHalf } shape;
};

void Draw(wxDC& dc, const Picture& p, bool selected) {
  dc.SetBrush(wxBrush(p.fill));
  dc.SetPen(wxPen(selected ? *wxBLACK : wxColour(96, 96, 96)));
  switch (p.shape) {
    case Picture::kPage: dc.DrawRectangle(4, 1, 10, 14); break;
    case Picture::kFolder:
      dc.DrawRectangle(1, 3, 7, 3);
      dc.DrawRectangle(1, 5, 16, 10);
      break;
    case Picture::kBlock: dc.DrawRectangle(2, 3, 14, 11); break;
    case Picture::kDrop:
      dc.DrawCircle(9, 10, 5);
      dc.DrawLine(9, 1, 9, 5);
      break;
    case Picture::kBubbles:
      dc.DrawCircle(6, 10, 4);
      dc.DrawCircle(12, 5, 3);
      break;
    case Picture::kStripes:
      dc.DrawRectangle(1, 6, 16, 5);
      dc.DrawLine(1, 12, 17, 12);
      break;
    case Picture::kHalf:
      dc.DrawRectangle(2, 3, 14, 11);
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(2, 3, 14, 5);
      break;
  }
}

}  // namespace material_tree_images

int MaterialTreeImage(int kind, bool folder) {
  if (folder) return 1;
  switch (kind) {
    case kKindSolid: return 3;
    case kKindLiquid: return 5;
    case kKindGas: return 7;
    case kKindSurface: return 9;
    case kKindPCM: return 11;
    default: return 0;
  }
}

wxImageList* MakeMaterialTreeImages() {
  using material_tree_images::Picture;
  namespace m = material_tree_images;
  // Index 0 is the plain page (the normal picture of anything else; its selected one is the
  // folder's normal picture at 1, as the pairs overlap there).
  const Picture pictures[] = {
      {wxColour(255, 255, 255), Picture::kPage},    {wxColour(240, 200, 80), Picture::kFolder},
      {wxColour(255, 230, 140), Picture::kFolder},  {wxColour(150, 150, 160), Picture::kBlock},
      {wxColour(190, 190, 200), Picture::kBlock},   {wxColour(40, 110, 220), Picture::kDrop},
      {wxColour(110, 170, 250), Picture::kDrop},    {wxColour(170, 220, 240), Picture::kBubbles},
      {wxColour(210, 240, 250), Picture::kBubbles}, {wxColour(200, 120, 60), Picture::kStripes},
      {wxColour(240, 170, 110), Picture::kStripes}, {wxColour(120, 180, 90), Picture::kHalf},
      {wxColour(170, 220, 140), Picture::kHalf},
  };
  auto* list = new wxImageList(m::kWidth, m::kHeight, true, 13);
  for (int i = 0; i < 13; ++i) {
    wxBitmap bitmap(m::kWidth, m::kHeight, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(wxBrush(m::kTransparent));
      dc.Clear();
      // Even entries past the first are the selected pictures of their pairs.
      m::Draw(dc, pictures[i], i > 0 && i % 2 == 0);
    }
    list->Add(bitmap, m::kTransparent);
  }
  return list;
}

wxCursor MakeMaterialDragCursor(bool ctrl) {
  constexpr int kSize = 32;
  const wxColour transparent = material_tree_images::kTransparent;
  wxBitmap bitmap(kSize, kSize, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(transparent));
    dc.Clear();
    // The arrow, its tip at the hot spot.
    const wxPoint arrow[] = {{0, 0}, {0, 15}, {4, 11}, {7, 17}, {9, 16}, {6, 10}, {11, 10}};
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawPolygon(7, arrow);
    // The material it carries.
    dc.SetBrush(wxBrush(wxColour(150, 150, 160)));
    dc.DrawRectangle(12, 16, 11, 9);
    if (ctrl) {
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(20, 22, 9, 9);
      dc.DrawLine(22, 26, 27, 26);
      dc.DrawLine(24, 24, 24, 29);
    }
  }
  wxImage image = bitmap.ConvertToImage();
  image.SetMaskColour(transparent.Red(), transparent.Green(), transparent.Blue());
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 0);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 0);
  return wxCursor(image);
}

}  // namespace modeller
