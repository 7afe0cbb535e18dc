// Picking in the 3D view by GL selection: the objects whose pictures can meet the pick region
// are drawn again in selection mode under the pick matrix, each under its own name (and each box
// face under its face number when faces are picked), so what is hit is what is drawn: a
// cylinder's empty box corner hits nothing, a cut-out's hole nothing, a self-drawn body only its
// triangles. While measuring, the snap points near the region go in too, each a small box under
// its object's name, its index and its object's name again: the nearest hit tells a point from a
// face. Without a GL context the boxes are projected instead (and the nearest point's picture
// taken, seen or not).
#include "modeller/ui/views/view_3d.hpp"  // GLEW before GLU

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/ui/views/self_drawn_gl.hpp"
#include "modeller/ui/views/view_3d_box_emit.hpp"
#include "modeller/ui/views/view_3d_shapes.hpp"
#include "modeller/ui/views/view_3d_symbols.hpp"
#include "modeller/ui/views/view_colours.hpp"
#include "modeller/views/box_pick_3d.hpp"
#include "modeller/views/draw_list_2d.hpp"

namespace modeller::ui {

namespace {

// Vertices straight to GL; normals and colours mean nothing to a selection pass.
struct SelectionSink {
  void Normal(const double*) {}
  void Vertex(const double p[3]) { glVertex3dv(p); }
};

// A box's faces, each in a batch of its own under its face number when faces are picked (the
// normal before each face's corners tells which face comes).
struct NamedFacesSink {
  bool faces;
  int face = -1;
  void Normal(const double n[3]) {
    End();
    const int axis = n[0] != 0 ? 0 : n[1] != 0 ? 1 : 2;
    face = 2 * axis + (n[axis] > 0 ? 1 : 0);
    if (faces) glPushName(static_cast<GLuint>(face));
    glBegin(GL_QUADS);
  }
  void Vertex(const double p[3]) { glVertex3dv(p); }
  void End() {
    if (face < 0) return;
    glEnd();
    if (faces) glPopName();
    face = -1;
  }
};

bool Drawn(const CPreprocObj& o) {
  const CCompObj* node = o.GetNode();
  return node != nullptr && (node->GetFlags() & kNotDrawnFlags) == 0;
}

}  // namespace

std::uint32_t C3DView::RegisterPickObject(CNodeObj* node) {
  pick_names_.push_back(node);
  return static_cast<std::uint32_t>(pick_names_.size() - 1);
}

void C3DView::DrawForPick(const CPreprocObj& o, bool faces) {
  CCompObj* node = o.GetNode();
  glLoadName(RegisterPickObject(node));
  const std::uint32_t flags = node->GetFlags();
  // Faces as the view fills them: none for a wireframe object or a kind drawn unfilled.
  const bool custom = ShowsCustomColours(flags) && node->GetVisualProps() != nullptr;
  const bool filled = (flags & kWireframeNodeFlag) == 0 && (custom || !IsNoFill(KindColour(o.GetPropsKind())));
  RenderedShapes rendered;
  std::vector<PlacedLayerShape> layers;
  if (CollectRenderedShapes(o, o.GetTransform(), rendered)) {
    // Its triangles are its only face.
    if (filled && faces) glPushName(0);
    if (filled) GLDrawRenderedFaces(rendered);
    if (filled && faces) glPopName();
    GLDrawRenderedEdges(rendered);
  } else if (IsSolidShape(o.GetGeomKind())) {
    double size[3];
    node->GetSize(size);
    SelectionSink sink;
    for (const ShapeSlab& slab : DrawnSlabs(o, size, {0, 0, 0})) {
      ShapeEmitter<SelectionSink> shape(sink, slab.placement, slab.size, SecondHeightOf(*node));
      if (filled) {
        glBegin(GL_TRIANGLES);
        shape.Faces(o.GetGeomKind());
        glEnd();
      }
      glBegin(GL_LINES);
      shape.Edges(o.GetGeomKind());
      glEnd();
    }
  } else {
    // Piece by piece: a cut-out's hole picks what lies behind it.
    if (filled) {
      NamedFacesSink named{faces};
      EmitPieceFaces(o.GetSplitBox(), FlowSourceFaceLift(o), named);
      named.End();
    }
    SelectionSink sink;
    glBegin(GL_LINES);
    EmitOutline(o.GetSplitBox(), {0, 0, 0}, sink);
    glEnd();
  }
  if (CollectBoardLayerShapes(o, o.GetTransform(), layers)) GLDrawBoardLayers(layers);
}

const std::vector<PictureBounds>& C3DView::Pictures(const CPreprocModelData& data) {
  const Matrix4 mvp = MatrixMultiply(camera_.ProjectionMatrix(), camera_.ModelViewMatrix());
  const GLViewRect vp = camera_.Viewport();
  const bool same_viewport = vp.x == pictures_viewport_.x && vp.y == pictures_viewport_.y &&
                             vp.width == pictures_viewport_.width && vp.height == pictures_viewport_.height;
  // The model data built anew, or rebuilt in place (its serial number).
  const std::uint64_t build = ModelDataBuild(data);
  if (pictures_build_ == build && pictures_.size() == data.Objects().size() && mvp == pictures_camera_ && same_viewport)
    return pictures_;
  pictures_.clear();
  for (const auto& o : data.Objects()) pictures_.push_back(BoxPictureBounds(mvp, vp, o->GetBox()));
  pictures_build_ = build, pictures_camera_ = mvp, pictures_viewport_ = vp;
  return pictures_;
}

std::vector<SelectionHit> C3DView::SelectionPass(const std::vector<const CPreprocObj*>& objects, double x, double y,
                                                 double width, double height, bool faces, int& buffer,
                                                 const std::vector<SnapPoint>& snaps, double snap_half) {
  const GLViewRect vp = camera_.Viewport();
  GLint viewport[4] = {static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLint>(vp.width),
                             static_cast<GLint>(vp.height)};
  const Matrix4 projection = camera_.ProjectionMatrix(), model_view = camera_.ModelViewMatrix();
  return RunSelectionPass(buffer, [&](std::uint32_t* entries, int size) {
    pick_names_.assign(1, nullptr);  // name 0: no object
    glSelectBuffer(size, entries);
    glRenderMode(GL_SELECT);
    glInitNames();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(x, y, width, height, viewport);
    glMultMatrixd(projection.data());
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixd(model_view.data());
    glPushName(0);  // the scene's
    glPushName(0);  // the object's
    for (const CPreprocObj* o : objects) DrawForPick(*o, faces);
    for (const SnapPoint& p : snaps) {
      const GLuint name = RegisterPickObject(p.node);
      glLoadName(name);
      glPushName(static_cast<GLuint>(p.index));
      glPushName(name);
      const double d = snap_half;
      SelectionSink sink;
      glBegin(GL_QUADS);
      EmitBoxFaces({p.point.x - d, p.point.y - d, p.point.z - d, p.point.x + d, p.point.y + d, p.point.z + d}, sink);
      glEnd();
      glPopName();
      glPopName();
    }
    glPopName();
    glPopName();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return glRenderMode(GL_RENDER);
  });
}

CNodeObj* C3DView::PickAt(int x, int y, int* face, common::TPoint3D* hit) { return PickPoint(x, y, face, hit, nullptr); }

CNodeObj* C3DView::PickPoint(int x, int y, int* face, common::TPoint3D* hit, std::optional<SnapPoint>* snap) {
  if (face != nullptr) *face = -1;
  if (snap != nullptr) snap->reset();
  CPreprocModelData* const data = ModelData();
  if (data == nullptr) return nullptr;
  LayOutCamera(data);
  const bool measuring = Measuring();
  CKelviaDoc* const doc = Document();
  const bool snapping = snap != nullptr && measuring && doc != nullptr;
  if (!pick_by_selection_ || !MakeCurrent()) {
    // Without selection the point whose picture lies within a few pixels, hidden or not.
    if (snapping) {
      const std::vector<SnapPoint>& points = SnapPoints(*doc, *data);
      const int i = NearestSnapPoint(points, camera_, x, y, GetClientSize().y, 5);
      if (i >= 0) *snap = points[static_cast<std::size_t>(i)];
    }
    return PickByProjection(*data, x, y, face, hit);
  }
  // The region: 3 x 3 pixels about the pixel's centre, GL rows upwards.
  const double wx = x + 0.5, wy = camera_.Viewport().height - y - 0.5;
  const std::vector<PictureBounds>& pictures = Pictures(*data);
  std::vector<const CPreprocObj*> candidates;
  for (std::size_t i = 0; i < pictures.size(); ++i)
    if (Drawn(*data->Objects()[i]) && MayMeetRegion(pictures[i], wx, wy, 3, 3))
      candidates.push_back(data->Objects()[i].get());
  // The snap points whose boxes can meet the region.
  std::vector<SnapPoint> snaps;
  const double half = snapping ? SnapMarkHalfSize(*doc, camera_.zoom_factor) : 0;
  if (snapping) {
    const std::vector<PictureBounds>& boxes = SnapPictures(*doc, *data, half);
    const std::vector<SnapPoint>& points = SnapPoints(*doc, *data);
    for (std::size_t i = 0; i < points.size() && i < boxes.size(); ++i)
      if (MayMeetRegion(boxes[i], wx, wy, 3, 3)) snaps.push_back(points[i]);
  }
  const bool faces = face != nullptr || measuring;
  const std::vector<SelectionHit> hits = SelectionPass(candidates, wx, wy, 3, 3, faces, pick_buffers_.point, snaps, half);
  const int chosen = ChoosePointHit(hits, measuring);
  if (chosen < 0) return nullptr;
  const SelectionHit& h = hits[static_cast<std::size_t>(chosen)];
  if (h.names.size() < 2 || h.names[1] >= pick_names_.size()) return nullptr;
  CNodeObj* node = pick_names_[h.names[1]];
  if (node == nullptr) return nullptr;
  if (h.names.size() > 3) {
    // A snap point: its object, its index among the object's points.
    if (snap != nullptr)
      for (const SnapPoint& p : snaps)
        if (p.node == node && static_cast<std::uint32_t>(p.index) == h.names[2]) *snap = p;
  } else if (face != nullptr && faces && h.names.size() > 2 && h.names[2] < 6) {
    *face = static_cast<int>(h.names[2]);
  }
  if (hit != nullptr && !camera_.UnProject({wx, wy, h.zmin / 4294967295.0}, *hit)) return nullptr;
  return node;
}

CNodeObj* C3DView::PickByProjection(const CPreprocModelData& data, int x, int y, int* face, common::TPoint3D* hit) {
  PickRay ray;
  if (!camera_.PickRayAt(x, y, ray)) return nullptr;
  CNodeObj* best = nullptr;
  double nearest = std::numeric_limits<double>::infinity();
  for (const auto& o : data.Objects()) {
    CCompObj* node = o->GetNode();
    // Wireframe objects (the enclosure's sides among them) let the ray through.
    if (node == nullptr || (node->GetFlags() & (kNotDrawnFlags | kWireframeNodeFlag)) != 0) continue;
    for (const common::TBoxNode& piece : o->GetSplitBox().Pieces()) {
      int entered = -1;
      const double t = RayBoxEntry(ray, piece.box, &entered);
      if (t < nearest) {
        nearest = t, best = node;
        if (face != nullptr) *face = entered;
      }
    }
  }
  if (best != nullptr && hit != nullptr)
    *hit = {ray.origin.x + nearest * ray.direction.x, ray.origin.y + nearest * ray.direction.y,
            ray.origin.z + nearest * ray.direction.z};
  return best;
}

std::vector<CNodeObj*> C3DView::PickInRect(const PixelRect& band) {
  std::vector<CNodeObj*> picked;
  CPreprocModelData* const data = ModelData();
  if (data == nullptr) return picked;
  LayOutCamera(data);
  const int height = static_cast<int>(camera_.Viewport().height);
  // Each region draws only the objects it can meet.
  std::vector<std::pair<const CPreprocObj*, PictureBounds>> pictures;
  const double band_x = (band.left + band.right) / 2.0, band_y = height - (band.top + band.bottom) / 2.0;
  const std::vector<PictureBounds>& all = Pictures(*data);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const CPreprocObj& o = *data->Objects()[i];
    if (Drawn(o) && MayMeetRegion(all[i], band_x, band_y, band.right - band.left, band.bottom - band.top))
      pictures.emplace_back(&o, all[i]);
  }
  if (!pick_by_selection_ || !MakeCurrent()) {
    // Every object whose box's picture meets the band.
    for (const auto& [o, b] : pictures)
      if (!b.unbounded) picked.push_back(o->GetNode());
    return picked;
  }
  // A box or solid shape wholly inside the band is hit there for sure (its edges are drawn at
  // least): only what the band's edges cut, and the bodies drawing themselves, are tried.
  std::vector<std::pair<const CPreprocObj*, PictureBounds>> tried;
  RenderedShapes rendered;
  for (const auto& [o, b] : pictures)
    if (PictureInside(b, band.left, height - band.bottom, band.right, height - band.top) &&
        !CollectRenderedShapes(*o, o->GetTransform(), rendered))
      picked.push_back(o->GetNode());
    else
      tried.emplace_back(o, b);
  std::vector<const CPreprocObj*> candidates;
  for (const PickRegion& r : RectPickRegions(band.left, band.top, band.right, band.bottom)) {
    const double y = height - r.y;
    candidates.clear();
    for (const auto& [o, b] : tried)
      if (MayMeetRegion(b, r.x, y, r.width, r.height)) candidates.push_back(o);
    if (candidates.empty()) continue;
    // An object hit in several regions is listed for each; the caller keeps it once.
    for (const SelectionHit& h : SelectionPass(candidates, r.x, y, r.width, r.height, false, pick_buffers_.rect))
      if (h.names.size() >= 2 && h.names[1] < pick_names_.size() && pick_names_[h.names[1]] != nullptr)
        picked.push_back(pick_names_[h.names[1]]);
  }
  return picked;
}

void C3DView::SelectInRect() {
  CKelviaDoc* doc = Document();
  const PixelRect band = RubberBand();
  // A band without width or height selects nothing.
  if (doc == nullptr || band.right == band.left || band.bottom == band.top) return;
  std::vector<CNodeObj*> chosen;
  std::set<CNodeObj*> seen;
  for (CNodeObj* node : PickInRect(band)) {
    CNodeObj* whole = doc->GetSelectableObject(node);
    if (whole == nullptr || whole == doc->GetRoot() || whole == doc->GetActiveContainer()) continue;
    if (seen.insert(whole).second) chosen.push_back(whole);
  }
  doc->SelectObjects(chosen);
}

}  // namespace modeller::ui
