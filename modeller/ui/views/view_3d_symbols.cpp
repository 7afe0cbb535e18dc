#include "modeller/ui/views/view_3d_symbols.hpp"

#include <algorithm>

#include "common/appearance/visual_props.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/ui/views/view_colours.hpp"
#include "modeller/views/draw_list_2d.hpp"
#include "modeller/views/shape_faces_3d.hpp"
#include "modeller/views/symbol_geometry_3d.hpp"

namespace modeller::ui {

namespace {

bool IsFanSymbol(const CPreprocObj& o) {
  return (o.GetPropsKind() == kPropsFAN || o.GetPropsKind() == kPropsEFN) &&
         (o.GetGeomKind() == kGeomRect || o.GetGeomKind() == kGeomBaffle);
}

bool IsVentSymbol(const CPreprocObj& o, bool room) {
  if ((o.GetPropsKind() != kPropsPPR && o.GetPropsKind() != kPropsEVT) || o.GetGeomKind() != kGeomRect) return false;
  // The room's floor and ceiling show their tiles, not louvres.
  return !room || (o.GetNode()->GetId() != kRoomFloorId && o.GetNode()->GetId() != kRoomCeilingId);
}

// The custom look when it is one plain colour; null when the node shows its kind's colours.
common::CVisualProps* PlainLook(const CCompObj& node) {
  if (!ShowsCustomColours(node.GetFlags()) || node.GetVisualProps() == nullptr) return nullptr;
  return node.GetVisualProps()->AsColored();
}

bool ShowsOtherLook(const CCompObj& node) {
  return ShowsCustomColours(node.GetFlags()) && node.GetVisualProps() != nullptr &&
         node.GetVisualProps()->AsColored() == nullptr;
}

std::uint32_t SymbolColour(const CPreprocObj& o) {
  const common::CVisualProps* look = PlainLook(*o.GetNode());
  return look != nullptr ? look->GetColor() : KindColour(o.GetPropsKind());
}

// The colour of lit faces, in the material too: a colour restored by an attribute pop and set
// again unchanged does not always reach a colour-tracking material.
void LitColour(std::uint32_t c) {
  const GLfloat rgba[4] = {static_cast<GLfloat>(c & 0xFF) / 255, static_cast<GLfloat>((c >> 8) & 0xFF) / 255,
                           static_cast<GLfloat>((c >> 16) & 0xFF) / 255, 1};
  glColor4fv(rgba);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, rgba);
}

void Triangles(const SymbolMesh& mesh) {
  glBegin(GL_TRIANGLES);
  for (const SymbolVertex& v : mesh.triangles) {
    glNormal3d(v.n.x, v.n.y, v.n.z);
    glVertex3d(v.p.x, v.p.y, v.p.z);
  }
  glEnd();
}

void Lines(const std::vector<common::TPoint3D>& lines) {
  glBegin(GL_LINES);
  for (const common::TPoint3D& p : lines) glVertex3d(p.x, p.y, p.z);
  glEnd();
}

// Black, smooth and unlit, as the arrows are drawn.
void BeginBlackLines() {
  glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);  // the lines' colour is no material
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_LINE_SMOOTH);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glLineWidth(1.2f);
  glColor3ub(0, 0, 0);
}

void PushPlacement(const common::CTransform& placement) {
  double m[16];
  placement.GetMatrix4(m, false);
  glPushMatrix();
  glMultMatrixd(m);
}

bool IsFlowSourceFace(const CPreprocObj& o) { return o.GetPropsKind() == kPropsFSR && o.GetGeomKind() == kGeomRect; }

// A quarter of the shorter half side: the disc's radius; a thousandth of it the face's lift.
double FlowSourceMarkRadius(const double size[3]) { return std::min(size[0] / 2, size[1] / 2) * 0.25; }

// In custom colours a flow source shows which way it faces: its two sides in their own colours
// (each only from its side) and a disc in the middle of the upper one.
void DrawFlowSourceSides(const CPreprocObj& o) {
  double s[3];
  o.GetNode()->GetSize(s);
  const double q = FlowSourceMarkRadius(s), z = 0.001 * q;
  glPushAttrib(GL_POLYGON_BIT | GL_ENABLE_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_LIGHTING);
  LitColour(ViewColour(216) & 0xFFFFFF);
  glBegin(GL_QUADS);
  glNormal3d(0, 0, 1);
  glVertex3d(0, 0, z), glVertex3d(s[0], 0, z), glVertex3d(s[0], s[1], z), glVertex3d(0, s[1], z);
  glEnd();
  LitColour(ViewColour(226) & 0xFFFFFF);
  glBegin(GL_QUADS);
  glNormal3d(0, 0, -1);
  glVertex3d(0, 0, z), glVertex3d(0, s[1], z), glVertex3d(s[0], s[1], z), glVertex3d(s[0], 0, z);
  glEnd();
  LitColour(ViewColour(227) & 0xFFFFFF);
  const double disc[3] = {2 * q, 2 * q, 0.001 * q};
  glPushMatrix();
  glTranslated(s[0] / 2 - q, s[1] / 2 - q, z);
  for (const ShapeFacePart& part : ShapeFaceParts(kGeomCylinder, disc)) {
    glBegin(GL_TRIANGLES);
    for (const ShapeFaceVertex& v : part.triangles) {
      glNormal3d(v.n.x, v.n.y, v.n.z);
      glVertex3d(v.p.x, v.p.y, v.p.z);
    }
    glEnd();
  }
  glPopMatrix();
  glPopAttrib();
}

}  // namespace

std::vector<std::array<double, 4>> LouvreWindows(const CPreprocObj& o) {
  const common::CTransform& t = o.GetTransform();
  std::vector<std::array<double, 4>> windows;
  for (const common::TBoxNode& piece : o.GetSplitBox().Pieces()) {
    // The piece's corners brought into the vent's frame.
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int k = 0; k < 8; ++k) {
      const double world[3] = {(k & 1 ? piece.box.xmax : piece.box.xmin) - t.Trans[0],
                               (k & 2 ? piece.box.ymax : piece.box.ymin) - t.Trans[1],
                               (k & 4 ? piece.box.zmax : piece.box.zmin) - t.Trans[2]};
      double local[3];
      common::ApplyAxisRotationInverse(world, t.Rot, local);
      for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], local[a]), hi[a] = std::max(hi[a], local[a]);
    }
    windows.push_back({lo[0] - 1e-6, lo[1] - 1e-6, hi[0] + 1e-6, hi[1] + 1e-6});
  }
  return windows;
}

common::TPoint3D FlowSourceFaceLift(const CPreprocObj& o) {
  if (!IsFlowSourceFace(o) || o.GetNode() == nullptr) return {0, 0, 0};
  double s[3];
  o.GetNode()->GetSize(s);
  const double local[3] = {0, 0, 0.001 * FlowSourceMarkRadius(s)};
  double out[3];
  common::ApplyAxisRotation(local, o.GetTransform().Rot, out);
  return {out[0], out[1], out[2]};
}

bool ShowsLouvres(const CPreprocObj& o, bool room) {
  const CCompObj* node = o.GetNode();
  return node != nullptr && IsVentSymbol(o, room) && (node->GetFlags() & kWireframeNodeFlag) == 0 &&
         !ShowsOtherLook(*node);
}

bool SymbolTakesTheFaces(const CPreprocObj& o, bool room) {
  if (o.GetNode() == nullptr) return false;
  if (IsFlowSourceFace(o)) return ShowsCustomColours(o.GetNode()->GetFlags());
  if (ShowsOtherLook(*o.GetNode())) return false;
  return IsFanSymbol(o) || IsVentSymbol(o, room);
}

void SymbolDrawer3D::Draw(const CPreprocModelData& data, const SymbolPass& pass) {
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_TRANSFORM_BIT | GL_LIGHTING_BIT);
  glEnable(GL_NORMALIZE);
  // Blades, plate and slats are drawn front and back at one depth: the side towards the viewer
  // is lit as its own.
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
  for (const auto& object : data.Objects()) {
    const CPreprocObj& o = *object;
    const CCompObj* node = o.GetNode();
    if (node == nullptr || (node->GetFlags() & kNotDrawnFlags) != 0) continue;
    if (IsFanSymbol(o)) {
      DrawFan(o, pass);
      continue;
    }
    const bool wireframe = (node->GetFlags() & kWireframeNodeFlag) != 0;
    const std::int32_t kind = o.GetPropsKind();
    if (IsFlowSourceFace(o) && !wireframe && ShowsCustomColours(node->GetFlags())) {
      PushPlacement(pass.placement(o));
      DrawFlowSourceSides(o);
      glPopMatrix();
    }
    if (kind != kPropsFSR && kind != kPropsPVR && kind != kPropsCLP) continue;
    const SymbolMesh marks = FlowMarksOf(*node, kind, pass.model_size, pass.room);
    if (marks.lines.empty()) continue;
    PushPlacement(pass.placement(o));
    BeginBlackLines();
    Lines(marks.lines);
    glPopAttrib();
    glPopMatrix();
  }
  glPopAttrib();
  glDisable(GL_LIGHTING);
}

void SymbolDrawer3D::DrawFan(const CPreprocObj& o, const SymbolPass& pass) {
  const CCompObj& node = *o.GetNode();
  const bool wireframe = (node.GetFlags() & kWireframeNodeFlag) != 0;
  const FanLook look = FanLookOf(node, o.GetGeomKind());
  PushPlacement(pass.placement(o));
  glRotated(look.slope_degrees, 1, 0, 0);
  // A fan in a look of its own shows it on its box (drawn with the boxes); the cross still comes.
  if (!ShowsOtherLook(node)) {
    if (lists_.first == 0 && lists_.Allocate(2))
      for (int solid = 0; solid < 2; ++solid) {
        const SymbolMesh& figure = FanFigure(solid == 1);
        glNewList(lists_.first + static_cast<GLuint>(solid == 1 ? 0 : 1), GL_COMPILE);
        if (solid == 1)
          Triangles(figure);
        else
          Lines(figure.lines);
        glEndList();
      }
    const FanSymbolLayout layout = PlaceFanSymbol(look.face, look.direction, look.rotation_sign, !wireframe, look.failed);
    LitColour(SymbolColour(o) & 0xFFFFFF);
    if (wireframe) {
      glDisable(GL_LIGHTING);
    } else {
      glEnable(GL_LIGHTING);
      Triangles(layout.fillers);
    }
    if (layout.scale.x > 0 && lists_.first != 0) {
      glPushMatrix();
      glTranslated(layout.at.x, layout.at.y, layout.at.z);
      glScaled(layout.scale.x, layout.scale.y, layout.scale.z);
      glCallList(lists_.first + (wireframe ? 1 : 0));
      glPopMatrix();
    }
    glDisable(GL_LIGHTING);
    if (!layout.arrows.lines.empty()) {
      BeginBlackLines();
      Lines(layout.arrows.lines);
      glPopAttrib();
    }
  }
  if (look.failed) {
    const double sx = look.face.xmax, sy = look.face.ymax, m = std::min(sx, sy);
    glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glLineWidth(4);
    glColor3ub(255, 0, 0);
    glBegin(GL_LINES);
    for (double z : {0.02 * m, -0.02 * m})
      for (const auto& [from, to] : FailedFanCross(sx, sy, z)) {
        glVertex3d(from.x, from.y, from.z);
        glVertex3d(to.x, to.y, to.z);
      }
    glEnd();
    glPopAttrib();
  }
  glPopMatrix();
}

}  // namespace modeller::ui
