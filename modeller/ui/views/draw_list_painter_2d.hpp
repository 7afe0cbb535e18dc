// One paint pass of a 2D view's draw list on a toolkit device context: the pens and brushes of
// each item (kind colours, custom colours, wireframe, the current object, the hovered object and
// the multi-selection) and the shape of its kind seen from the view (boxes and rectangles as
// their face boxes, cylinders and disks face-on as ellipses, fans with housing, blades and hub,
// vents as slats, open sides and fluid regions as a stipple, coolers half red and half blue),
// the room's tile grid over its floor and ceiling, then the grid zones' outlines in build mode.
#pragma once

#include <wx/dc.h>

#include <cstdint>

#include "modeller/document/settings/room_settings.hpp"
#include "modeller/views/draw_list_2d.hpp"

namespace modeller::ui {

// What one paint handed to the device: the items painted and the pieces of their outlines and
// fills (a split board's face boxes and edges), for keeping a small repaint's cost small.
struct PaintTally2D {
  std::int64_t items = 0;
  std::int64_t pieces = 0;
};

struct PaintPass2D {
  std::int32_t edit_mode = 0;         // 0 build, 1 components, 2 grid
  bool fade = false;                  // grid mode: the model at a quarter of its colour
  int pass = 0;                       // 0 everything, 1 the wireframe objects only (over the grid)
  bool outline_only = false;          // a mouse manipulation runs: boxes outlined, not filled
  double model_size = 1.0;            // scales the flow arrows
  const CNodeObj* hovered = nullptr;  // drawn in the current object's colour
  // The data-centre room with its tiles shown (a raised floor or a drop ceiling), or null: the
  // tile grid over its floor and ceiling in the views that look along world y.
  const CRoomSettings* room = nullptr;
  // Items whose drawing lies wholly outside the window are left out (the same pixels).
  bool cull = true;
  // A partial repaint: the world rectangle repainted, in place of the window, for leaving out.
  const common::TRect2D* repainted = nullptr;
  PaintTally2D* tally = nullptr;  // counted into when set
};

// `data` and `view`: the model data the list was built from and the view's projection (grid zones).
void PaintDrawList(wxDC& dc, const C2DDrawContext& context, const C2DDrawList& list, const CPreprocModelData* data,
                   const common::CTransform& view, const PaintPass2D& pass);

// The world rectangle an item's drawing can reach: its box widened by its arrows' reach and a
// few pixels (pens, a point's circle). False for self-drawn bodies and points, whose drawing
// reaches beyond their items' boxes.
bool ItemReach(const C2DDrawItem& item, const C2DDrawContext& context, double model_size, common::TRect2D& reach);

// The pixel rectangle of a world box as the drawing context maps it (right and bottom exclusive).
wxRect DeviceRectOf(const C2DDrawContext& context, const common::TBox3D& box);

}  // namespace modeller::ui
