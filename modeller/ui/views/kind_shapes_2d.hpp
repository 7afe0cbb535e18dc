// The 2D look of the kinds that show more than their box: where air enters and leaves a flow
// source, a filter and a cooling pipe (arrows scaled by the model's size), a resistor's face
// colours (an LED's among them), a cap's half ellipse and an inclined block's slab, and the
// texture of a custom-coloured face. Each draws with the pen and brush the paint pass chose
// unless it names its own.
#pragma once

#include <wx/dc.h>

#include "common/appearance/textures.hpp"
#include "common/model-base/transform.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/views/draw_list_2d.hpp"

namespace modeller::ui {

// How an item's object is seen: the local axis along the view's depth and whether its
// positive side faces the viewer.
struct Seen {
  int depth_axis = 2;
  bool facing = true;
};
Seen SeenFrom(const common::CTransform& item);
// A local point in view coordinates, and a local direction (the rotation only).
common::TPoint3D PlacePoint(const common::CTransform& t, double x, double y, double z);
common::TPoint3D TurnDirection(const common::CTransform& t, double x, double y, double z);

// One item as its kind's drawing sees it.
struct KindShape {
  wxDC& dc;
  const C2DDrawContext& context;
  const C2DDrawItem& item;
  CCompObj& node;
  double model_size = 1;
  bool wireframe = false;
  bool custom = false;  // custom colours: the chosen brush, not the kind's face colours
};

// An arrow 0.05 |d| long along the view-plane direction d: from p outward, or pointing into p.
void DrawArrow2D(wxDC& dc, const C2DDrawContext& context, const common::TPoint3D& p, const common::TPoint2D& d,
                 bool outward);

void DrawFlowSource2D(const KindShape& s);
void DrawPorousVolume2D(const KindShape& s);
void DrawCoolingPipe2D(const KindShape& s);
void DrawResistor2D(const KindShape& s);
void DrawCap2D(const KindShape& s);
void DrawInclinedBlock2D(const KindShape& s);

// The texture over a rectangle of pixels: stretched onto it, or tiled at `scale` device pixels
// an image pixel; as an ellipse when asked. False when the texture has no picture.
bool FillWithTexture(wxDC& dc, common::CTexture& texture, const wxRect& r, double scale, bool ellipse);
// The texture tiled over a polygon of pixels (whatever its stretch), clipped to it.
bool FillPolygonWithTexture(wxDC& dc, common::CTexture& texture, int n, const wxPoint* points, double scale);

}  // namespace modeller::ui
