// The 3D view's face tools (paint, rotate texture, pick colour, mate) and the custom looks of
// box faces: colours and textures face by face, the hovered face lit white over its colour, the
// faces of the mating being made stippled.
#include <GL/glew.h>

#include <array>
#include <cstdint>

#include "common/appearance/textures.hpp"
#include "common/appearance/visual_props.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/profile/recent_paintings.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/mates.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"
#include "modeller/ui/views/view_3d.hpp"
#include "modeller/ui/views/view_3d_box_emit.hpp"
#include "modeller/ui/views/view_3d_looked_shapes.hpp"
#include "modeller/ui/views/view_3d_shapes.hpp"
#include "modeller/ui/views/view_colours.hpp"
#include "modeller/views/box_face_look.hpp"
#include "modeller/views/face_painting.hpp"

namespace modeller::ui {

namespace {

// Face n of the box: its corners counter-clockwise seen from outside, and its normal.
void FaceCorners(const common::TBox3D& b, int n, common::TPoint3D corners[4], double normal[3]) {
  static constexpr int kCorners[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (int i = 0; i < 4; ++i) {
    const int k = kCorners[n][i];
    corners[i] = {(k & 1) ? b.xmax : b.xmin, (k & 2) ? b.ymax : b.ymin, (k & 4) ? b.zmax : b.zmin};
  }
  normal[0] = normal[1] = normal[2] = 0;
  normal[n / 2] = n % 2 == 0 ? -1 : 1;
}

void DrawFace(const common::TBox3D& b, int n) {
  common::TPoint3D corners[4];
  double normal[3];
  FaceCorners(b, n, corners, normal);
  glBegin(GL_QUADS);
  glNormal3dv(normal);
  for (const common::TPoint3D& p : corners) glVertex3d(p.x, p.y, p.z);
  glEnd();
}

// 32 x 32 bits, each row one byte four times.
struct Stipple {
  explicit Stipple(const std::array<GLubyte, 8>& rows) {
    for (std::size_t r = 0; r < 32; ++r)
      for (std::size_t k = 0; k < 4; ++k) bits[r * 4 + k] = rows[r % 8];
  }
  std::array<GLubyte, 128> bits{};
};
const Stipple kDiagonal({0x81, 0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0});
const Stipple kCross({0x81, 0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3});

// A mating's face of its node, in the root's axes (-1 for none).
int MateFace(const CMateObj& mate) {
  const TAnchorPoint p = mate.GetAnchorPoint(false);
  if (p.node == nullptr || p.axis < 0 || p.axis > 2) return -1;
  return 2 * p.axis + (p.side > 0 ? 1 : 0);
}

}  // namespace

std::int32_t C3DView::MouseTool() const { return app_.Context().viewMouseTool ? app_.Context().viewMouseTool() : 0; }

std::pair<CNodeObj*, std::int32_t> C3DView::ToolPickAt(const wxPoint& at) {
  const std::int32_t tool = MouseTool();
  const wxSize size = GetClientSize();
  if (!IsFaceTool(tool) || at.x < 0 || at.y < 0 || at.x >= size.x || at.y >= size.y) return {nullptr, -1};
  int face = -1;
  CNodeObj* node = PickAt(at.x, at.y, &face);
  const bool on_faces = tool >= 5 || (app_.Context().viewPaintTarget && app_.Context().viewPaintTarget() == 1);
  // Painting and turning use a face only where the look can differ face by face.
  if (!on_faces || ((tool == 3 || tool == 4) && !HasPerFaceLook(node))) face = -1;
  return {node, node != nullptr ? face : -1};
}

void C3DView::HoverTool(const wxPoint& at) {
  const std::pair<const CNodeObj*, std::int32_t> hover = ToolPickAt(at);
  if (hover == tool_hover_) return;
  tool_hover_ = hover;
  Refresh(false);
}

void C3DView::ToolClick(const wxPoint& at) {
  CKelviaDoc* doc = Document();
  const auto [node, face] = ToolPickAt(at);
  if (doc == nullptr || node == nullptr) return;
  switch (MouseTool()) {
    case 3: {
      CMruPainting& paintings = app_.Paintings();
      if (paintings.Count() == 0) return;
      const Painting newest{paintings.GetColor(0), paintings.IsTexture(0) ? paintings.GetTexture(0) : nullptr};
      PaintObject(*doc, node, face, newest, [](CNodeObj* part) {
        // A generated part keeps its new look through the next rebuild of its parametric object.
        for (CGroupObj* g = part->GetParent(); g != nullptr; g = g->GetParent())
          if (auto* parametric = dynamic_cast<CParametricObj*>(g)) return parametric->ForwardToLayout(part);
      });
      break;
    }
    case 4:
      TurnTexture(*doc, node, face);
      break;
    case 5:
      if (const std::optional<Painting> picked = PickPainting(*doc, node, face)) {
        if (picked->texture != nullptr)
          app_.Paintings().AddTexture(picked->texture);
        else
          app_.Paintings().AddColor(picked->colour);
        // What was picked is painted with next.
        if (app_.Context().setViewMouseTool) app_.Context().setViewMouseTool(3);
      }
      break;
    case 6:
      if (face >= 0) doc->PickMateFace(node, face);
      break;
    default:
      break;
  }
  tool_hover_ = {nullptr, -1};
}

bool C3DView::HasOwnFaces(const CPreprocObj& o) const {
  common::CVisualProps* look = o.GetNode()->GetVisualProps();
  const auto* faced = dynamic_cast<const common::CVisualPropsFaced*>(look);
  const auto* solid = dynamic_cast<const common::CVisualPropsSolid*>(look);
  return (faced != nullptr && faced->IsPerFace()) || (solid != nullptr && solid->IsTextured());
}

void C3DView::DrawLookedBox(const CPreprocObj& o, const common::TBox3D& box, double model_size) {
  if (IsSolidShape(o.GetGeomKind()))
    return DrawLookedShape(o, Shifted(o.GetTransform(), o.GetNode()->GetFlags()), model_size, textures_);
  const std::array<FaceLook, 6> faces = BoxFaceLooks(*o.GetNode()->GetVisualProps(), o.GetTransform());
  // The pieces the cut-outs leave, each face in its look; textures measured on the whole box, so
  // that a picture runs on across the pieces.
  const common::TPoint3D shift{box.xmin - o.GetBox().xmin, box.ymin - o.GetBox().ymin, box.zmin - o.GetBox().zmin};
  for (const common::TBoxNode& node : o.GetSplitBox().Pieces()) {
    const common::TBox3D piece = Moved(node.box, shift);
    for (int n = 0; n < 6; ++n) {
      if (((node.flags >> n) & 1u) == 0) continue;
      const FaceLook& f = faces[static_cast<std::size_t>(n)];
      common::TPoint3D corners[4];
      double normal[3];
      FaceCorners(piece, n, corners, normal);
      const common::TextureCache* image = BeginFaceLook(f, textures_);
      const bool textured = image != nullptr;
      glBegin(GL_QUADS);
      glNormal3dv(normal);
      for (const common::TPoint3D& p : corners) {
        if (textured) {
          const auto uv = FaceTexCoord(f, o.GetTransform(), box, p, f.texture->stretch(), f.texture->tileSize(),
                                       model_size, image->image_width, image->image_height);
          glTexCoord2f(uv[0], uv[1]);
        }
        glVertex3d(p.x, p.y, p.z);
      }
      glEnd();
      if (textured) glDisable(GL_TEXTURE_2D);
    }
  }
}

void C3DView::DrawToolOverlays(const CPreprocModelData& data) {
  const std::int32_t tool = MouseTool();
  CKelviaDoc* doc = Document();
  if (!IsFaceTool(tool) || doc == nullptr) return;
  const CMateAnchor* mating = tool == 6 ? doc->GetPendingMate() : nullptr;
  const bool mating_started = mating != nullptr && mating->GetNode() != nullptr;
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_LIGHTING);
  glDisable(GL_POLYGON_OFFSET_FILL);  // over the faces, which lie a little behind
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4ub(255, 255, 255, 128);
  const auto overlay = [&](const CNodeObj* node, int face, const Stipple* stipple) {
    if (stipple != nullptr) {
      glEnable(GL_POLYGON_STIPPLE);
      glPolygonStipple(stipple->bits.data());
    }
    for (const auto& o : data.Objects()) {
      if (o->GetNode() != node || (o->GetNode()->GetFlags() & kNotDrawnFlags) != 0) continue;
      const common::TPoint3D shift = DragShift(o->GetNode()->GetFlags());
      for (const common::TBoxNode& piece : o->GetSplitBox().Pieces())
        for (int n = 0; n < 6; ++n)
          if ((face < 0 || face == n) && ((piece.flags >> n) & 1u) != 0) DrawFace(Moved(piece.box, shift), n);
    }
    glDisable(GL_POLYGON_STIPPLE);
  };
  // The mating's own face crossed, its anchors' faces striped.
  bool hover_in_mating = false;
  if (mating_started) {
    overlay(mating->GetNode(), MateFace(*mating), &kCross);
    hover_in_mating = tool_hover_.first == mating->GetNode();
    for (std::int32_t i = 0; i < mating->GetMateCount(); ++i) {
      const CMateObj* mate = mating->GetMate(i);
      overlay(mate->GetNode(), MateFace(*mate), &kDiagonal);
      hover_in_mating = hover_in_mating || tool_hover_.first == mate->GetNode();
    }
  }
  // In the mate tool only a face lights: the whole object is no mating's face.
  if (tool_hover_.first != nullptr && !hover_in_mating && (tool != 6 || tool_hover_.second >= 0))
    overlay(tool_hover_.first, tool_hover_.second, tool != 6 ? nullptr : mating_started ? &kDiagonal : &kCross);
  glPopAttrib();
}

}  // namespace modeller::ui
