#include "modeller/ui/views/view_3d.hpp"

#include <GL/glew.h>
#include <GL/glu.h>
#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/project_session.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "common/appearance/visual_props.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/ui/views/enclosure_sides.hpp"
#include "modeller/ui/views/label_wnd.hpp"
#include "modeller/ui/views/self_drawn_gl.hpp"
#include "modeller/ui/views/view_3d_looked_shapes.hpp"
#include "modeller/app/shared_model_data.hpp"
#include "modeller/ui/views/view_3d_box_emit.hpp"
#include "modeller/ui/views/view_3d_shapes.hpp"
#include "modeller/ui/views/value_hash.hpp"
#include "modeller/ui/views/view_colours.hpp"
#include "modeller/views/draw_list_2d.hpp"
#include "modeller/views/object_tip.hpp"
#include "platform/gui/dib_image.hpp"
#include "platform/gui/gl_offscreen.hpp"
#include "platform/gui/pcx_file.hpp"

namespace modeller::ui {

namespace {

void Colour(std::uint32_t c) {
  glColor3ub(static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF),
             static_cast<GLubyte>((c >> 16) & 0xFF));
}

// Straight to GL, vertex by vertex; a box in its own look is drawn at its turn.
struct ImmediateSink {
  // An object drawn apart (a box in its own look, a body that draws itself, a board's layers),
  // its faces or its edges.
  std::function<void(const CPreprocObj&, const common::TBox3D&, bool faces)> draw_apart;
  void Colour(std::uint32_t c) { ::modeller::ui::Colour(c); }
  void Normal(const double n[3]) { glNormal3dv(n); }
  void Vertex(const double p[3]) { glVertex3dv(p); }
  void Begin(GLenum mode) { glBegin(mode); }
  void End() { glEnd(); }
  void Apart(const CPreprocObj& o, const common::TBox3D& box, bool faces) { draw_apart(o, box, faces); }
};

// Into the arrays; a box in its own look is listed.
struct ArraySink {
  ModelArrays& out;
  std::vector<FaceVertex>* faces = &out.faces;  // none: edges
  std::uint8_t c[4] = {0, 0, 0, 255};
  float n[3] = {0, 0, 1};
  void Colour(std::uint32_t colour) {
    c[0] = static_cast<std::uint8_t>(colour & 0xFF), c[1] = static_cast<std::uint8_t>((colour >> 8) & 0xFF);
    c[2] = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
  }
  void Normal(const double v[3]) {
    for (int i = 0; i < 3; ++i) n[i] = static_cast<float>(v[i]);
  }
  void Vertex(const double p[3]) {
    const float q[3] = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
    if (faces != nullptr)
      faces->push_back({{q[0], q[1], q[2]}, {n[0], n[1], n[2]}, {c[0], c[1], c[2], c[3]}});
    else
      out.edges.push_back({{q[0], q[1], q[2]}, {c[0], c[1], c[2], c[3]}});
  }
  void Begin(GLenum mode) { faces = mode == GL_QUADS ? &out.faces : mode == GL_TRIANGLES ? &out.triangles : nullptr; }
  void End() {}
  void Apart(const CPreprocObj& o, const common::TBox3D& box, bool faces) {
    (faces ? out.apart_faces : out.apart_edges).emplace_back(&o, box);
  }
};

}  // namespace

C3DView::C3DView(wxWindow* parent, wxWindowID id, CAppObj& app, std::function<CGridUi*()> grid_editor,
                 std::function<void(int command)> post_command)
    : gui::GlCanvas(parent, id),
      app_(app),
      grid_editor_(std::move(grid_editor)),
      post_command_(std::move(post_command)) {
  SetWindowStyleFlag(GetWindowStyleFlag() | wxWANTS_CHARS);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(this);
    if (Render()) SwapBuffers();
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    Refresh(false);
    e.Skip();
  });
  for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MOTION, wxEVT_MOUSEWHEEL})
    Bind(type, &C3DView::OnMouse, this);
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) { OnDoubleClick(e); });
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
    // Nothing lies under a cursor that left.
    if (select_hover_ != nullptr || tool_hover_.first != nullptr) Refresh(false);
    select_hover_ = nullptr;
    tool_hover_ = {nullptr, -1};
    e.Skip();
  });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    if (rotating_) camera_.EndRotate(false);
    if (zooming_) camera_.EndZoom(false);
    EndMove(false);
    armed_ = rotating_ = zooming_ = banding_ = refused_ = middle_ = false;
  });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_HOME) return ShowWholeModel();
    // Esc drops a running turn or zoom: the view is as it was before the drag.
    if (e.GetKeyCode() == WXK_ESCAPE && (rotating_ || zooming_ || banding_ || moving_)) {
      if (rotating_) camera_.EndRotate(false);
      if (zooming_) camera_.EndZoom(false);
      EndMove(false);
      refused_ = true;  // the rest of the drag does nothing
      rotating_ = zooming_ = banding_ = armed_ = false;
      if (HasCapture()) ReleaseMouse();
      Refresh(false);
      return;
    }
    e.Skip();
  });
  app_.Context().Listeners().Add(this);
  if (app_.Reports().PictureSource() == nullptr) app_.Reports().SetPictureSource(this);
  if (app_.Reports().ReportPicture(true) == nullptr) app_.Reports().SetReportPicture(true, this);
  // The project file's header carries the same picture.
  if (!app_.Context().saveViewImage) {
    app_.Context().saveViewImage = [this](const std::string& path) { return SaveViewImage(path); };
    owns_header_picture_ = true;
  }
}

C3DView::~C3DView() {
  DropModelData();
  // The context's textures and lists go with it: deleted while it is still there.
  if (MakeCurrent()) {
    textures_.ReleaseGLTextures();
    arrays_.Release();
    if (element_list_ != 0) glDeleteLists(element_list_, 1);
    triad_.ReleaseResources();
    gravity_arrow_.ReleaseResources();
    symbols_.ReleaseResources();
    ReleaseLabelTextures();
  }
  app_.Context().Listeners().Remove(this);
  if (app_.Reports().PictureSource() == this) app_.Reports().SetPictureSource(nullptr);
  if (app_.Reports().ReportPicture(true) == this) app_.Reports().SetReportPicture(true, nullptr);
  if (owns_header_picture_) app_.Context().saveViewImage = nullptr;
}

CKelviaDoc* C3DView::Document() const { return app_.HasSession() ? app_.Session().OpenDocument() : nullptr; }

CPreprocModelData* C3DView::ModelData() {
  CKelviaDoc* doc = Document();
  if (doc == nullptr || doc != data_doc_ || data_stale_) DropModelData();
  if (doc != data_doc_) all_named_ = true;  // another document's nodes
  data_doc_ = doc;
  data_stale_ = false;
  if (doc == nullptr) return nullptr;
  if (data_ == nullptr) {
    data_ = app_.ViewsModelData().For(*doc);
    ++data_build_;
  }
  // Skipped while the container's serial number is the one of the last build.
  data_->Rebuild(doc->GetActiveContainer());
  return data_.get();
}

void C3DView::DropModelData() {
  if (data_ == nullptr) return;
  // Nodes taken out of a tree announce their end to its document, unless it went first.
  if (Document() != data_doc_) data_->DetachFromGoneDocument();
  data_.reset();
}

void C3DView::OnUpdate(const void*, std::uint64_t hint, CNodeObj* object) {
  if (hint == 0 || (hint & ~hint_sets::kModelDataKept) != 0) app_.ViewsModelData().Forget();
  // What the arrays emit again: the objects named (and those below them), or all of them.
  if ((hint & doc_hints::kNodeDestroyed) != 0 && object != nullptr) {
    object_arrays_.erase(object);
    named_.erase(object);
  } else if (object != nullptr) {
    named_.insert(object);
  } else if ((hint & hint_sets::kViewRedrawAll) != 0) {
    all_named_ = true;
  } else if ((hint & doc_hints::kCurrentData) != 0) {
    // The current object's data, told as its dialog's fields change it.
    if (CKelviaDoc* doc = Document(); doc != nullptr && doc->GetCurrentObject() != nullptr)
      named_.insert(doc->GetCurrentObject());
  }
  // Nodes an edit or an undo replaces go soon after it, not at some later paint; never inside
  // the notification, whose sender may be using the view's model. A selection changes no node.
  const bool keeps_data = hint != 0 && (hint & ~hint_sets::kModelDataKept) == 0;
  if (!keeps_data && !data_stale_ && data_ != nullptr)
    CallAfter([this] {
      if (data_stale_) DropModelData();
    });
  if (!keeps_data) data_stale_ = true;
  if ((hint & (doc_hints::kResetViews | doc_hints::kDocumentReset)) != 0) {
    fit_pending_ = true;
    history_.Clear();
    // Another document's textures may take the addresses of this one's.
    if (MakeCurrent()) textures_.ReleaseGLTextures();
  }
  if ((hint & hint_sets::kViewHoverStale) != 0) tool_hover_ = measure_hover_ = {nullptr, -1}, select_hover_ = nullptr;
  Refresh(false);
}

void C3DView::CaptureViewState(CViewUndoState& state) {
  if (fit_pending_ && history_.Size() == 0) {
    // A view not drawn since its document came is taken as its first drawing will show it (the
    // fit needs no context); the view itself stays as it was, to fit then or take a loaded state.
    const C3DCamera kept = camera_;
    const bool had_data = data_ != nullptr;
    LayOutCamera(ModelData());
    CaptureCameraState(camera_, state);
    camera_ = kept;
    fit_pending_ = true;
    history_.Clear();
    if (!had_data) DropModelData();  // the drawing reads the model as it is then
    return;
  }
  CaptureCameraState(camera_, state);
}

void C3DView::ApplyViewState(const CViewUndoState& state) {
  if (state.view_kind != 6) return;
  // A view not drawn since its document came (hidden, no GL context yet) would fit the model at
  // its first drawing, over the state: the fit happens now, needing no context, and the state
  // after it, saved as the view's next step (Previous goes back to the fit).
  const bool first = fit_pending_ && history_.Size() == 0;
  if (first) LayOutCamera(ModelData());
  fit_pending_ = false;
  ApplyCameraState(state, camera_);
  if (first) history_.Push();
  Refresh(false);
}

void C3DView::ShowWholeModel() {
  fit_pending_ = true;
  Refresh(false);
}

void C3DView::LayOutCamera(const CPreprocModelData* data) {
  const wxSize size = GetClientSize();
  GLViewport viewport;
  viewport.SetFromWindow(std::max(1, size.x), std::max(1, size.y), 96, 96);
  // The top-left panel (the gravity arrow) starts below the view's label.
  const CLabelWnd* label = LabelOf(this);
  camera_.LayoutPanels(viewport, label != nullptr ? label->GetRect().GetBottom() + 1 : 0);
  if (fit_pending_ && data != nullptr) {
    fit_pending_ = false;
    camera_.ResetView();
    camera_.FitToBox(data->GetModelBox());
    history_.Push();
  }
}

bool C3DView::Render() {
  if (!MakeCurrent()) return false;
  CPreprocModelData* const data = ModelData();
  LayOutCamera(data);
  const std::uint32_t background = ViewColour(view_colour::kBackground);
  glClearColor((background & 0xFF) / 255.0f, ((background >> 8) & 0xFF) / 255.0f, ((background >> 16) & 0xFF) / 255.0f,
               1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const GLViewRect r = camera_.Viewport();
  glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
             static_cast<GLsizei>(r.height));
  if (data == nullptr) return true;
  DrawModel(*data);
  DrawToolOverlays(*data);
  DrawSelectHover(*data);
  DrawChosenSnapPoint(*data);
  DrawGadgets();
  DrawRubberBand();
  return true;
}

common::TPoint3D C3DView::DragShift(std::uint32_t flags) const {
  // The current object and what it holds carry the current flag: they show where the drag puts them.
  if (!moving_ || (flags & node_flags::kCurrent) == 0) return {0, 0, 0};
  return move_shift_;
}

common::TBox3D C3DView::Shifted(const common::TBox3D& box, std::uint32_t flags) const {
  return Moved(box, DragShift(flags));
}

common::CTransform C3DView::Shifted(const common::CTransform& placement, std::uint32_t flags) const {
  if (!moving_ || (flags & node_flags::kCurrent) == 0) return placement;
  common::CTransform t = placement;
  t.Trans[0] += move_shift_.x, t.Trans[1] += move_shift_.y, t.Trans[2] += move_shift_.z;
  return t;
}

void C3DView::DrawModel(const CPreprocModelData& model) {
  const CPreprocModelData* data = &model;
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(camera_.ProjectionMatrix().data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(camera_.ModelViewMatrix().data());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glShadeModel(GL_FLAT);
  // One light from the viewer's upper left; colours follow the vertices' colour.
  glPushMatrix();
  glLoadIdentity();
  const GLfloat direction[4] = {-0.3f, 0.4f, 1.0f, 0.0f}, ambient[4] = {0.35f, 0.35f, 0.35f, 1};
  const GLfloat diffuse[4] = {0.65f, 0.65f, 0.65f, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, direction);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glPopMatrix();
  // No light beyond the one: a face towards it shows its colour, none brighter (no clamping).
  const GLfloat no_ambient[4] = {0, 0, 0, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, no_ambient);
  glEnable(GL_LIGHT0);
  glEnable(GL_NORMALIZE);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  // Faces pushed back a little so that the edges drawn over them show.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1, 1);
  if (ShowsSolverElements()) {
    DrawSolverElements();
    DrawDecorations(*data, false);
    glDisable(GL_DEPTH_TEST);
    glFlush();
    return;
  }
  const common::TBox3D& bounds = data->GetModelBox();
  const double model_size = std::max({std::abs(bounds.xmax - bounds.xmin), std::abs(bounds.ymax - bounds.ymin),
                                      std::abs(bounds.zmax - bounds.zmin), 1e-30});
  DrawModelItems(*data, model_size);
  CKelviaDoc* const doc = Document();
  symbols_.Draw(*data, {model_size, doc != nullptr && doc->HasRoomSettings(), [this](const CPreprocObj& o) {
                          return Shifted(o.GetTransform(), o.GetNode()->GetFlags());
                        }});
  DrawDecorations(*data, true);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glFlush();
}

namespace {

// Ends the sink's primitive and begins `mode` (0: none), unless it is the one begun.
template <class Sink>
void Into(Sink& sink, unsigned& batch, unsigned mode) {
  if (batch == mode) return;
  if (batch != 0) sink.End();
  batch = mode;
  if (mode != 0) sink.Begin(static_cast<GLenum>(mode));
}

}  // namespace

template <class Sink>
void C3DView::EmitObjectFaces(const CPreprocObj& o, Sink& sink, unsigned& batch, bool room) {
  CCompObj* node = o.GetNode();
  if (node == nullptr || (node->GetFlags() & kNotDrawnFlags) != 0 || (node->GetFlags() & kWireframeNodeFlag) != 0)
    return;
  const std::uint32_t kind_colour = KindColour(o.GetPropsKind());
  const bool custom = ShowsCustomColours(node->GetFlags()) && node->GetVisualProps() != nullptr;
  if (IsNoFill(kind_colour) && !custom) return;
  const std::uint32_t colour = custom ? node->GetVisualProps()->GetColor() : kind_colour;
  if (SymbolTakesTheFaces(o, room)) {
    // A vent's louvres stay with the faces; the other symbols are drawn after the items.
    if (ShowsLouvres(o, room)) {
      Into(sink, batch, GL_TRIANGLES);
      sink.Colour(colour);
      EmitLouvres(o, Shifted(o.GetTransform(), node->GetFlags()), sink);
    }
    return;
  }
  const common::TBox3D box = Shifted(o.GetBox(), node->GetFlags());
  RenderedShapes rendered;
  if ((custom && HasOwnFaces(o)) || CollectRenderedShapes(o, o.GetTransform(), rendered)) {
    Into(sink, batch, 0);
    sink.Apart(o, box, true);
    return;
  }
  if (IsSolidShape(o.GetGeomKind())) {
    Into(sink, batch, GL_TRIANGLES);
    sink.Colour(colour);
    double size[3];
    node->GetSize(size);
    for (const ShapeSlab& slab : DrawnSlabs(o, size, DragShift(node->GetFlags())))
      ShapeEmitter<Sink>(sink, slab.placement, slab.size, SecondHeightOf(*node)).Faces(o.GetGeomKind());
    return;
  }
  Into(sink, batch, GL_QUADS);
  sink.Colour(colour);
  // A flow source's face lies a little off the face it may lie on, on its own side.
  const common::TPoint3D lift = FlowSourceFaceLift(o), shift = DragShift(node->GetFlags());
  EmitPieceFaces(o.GetSplitBox(), {shift.x + lift.x, shift.y + lift.y, shift.z + lift.z}, sink);
}

template <class Sink>
void C3DView::EmitObjectEdges(const CPreprocObj& o, Sink& sink, unsigned& batch) {
  CCompObj* node = o.GetNode();
  if (node == nullptr || (node->GetFlags() & kNotDrawnFlags) != 0) return;
  Into(sink, batch, GL_LINES);
  const std::uint32_t flags = node->GetFlags();
  const common::TBox3D box = Shifted(o.GetBox(), flags);
  RenderedShapes rendered;
  if (CollectRenderedShapes(o, o.GetTransform(), rendered)) {
    Into(sink, batch, 0);
    sink.Apart(o, box, false);
    return;
  }
  sink.Colour(EdgeColour(o));
  if (IsSolidShape(o.GetGeomKind())) {
    double size[3];
    node->GetSize(size);
    for (const ShapeSlab& slab : DrawnSlabs(o, size, DragShift(flags)))
      ShapeEmitter<Sink>(sink, slab.placement, slab.size, SecondHeightOf(*node)).Edges(o.GetGeomKind());
  } else {
    EmitOutline(o.GetSplitBox(), DragShift(flags), sink);
  }
  // A board's layer drawing on its solid's top face, in the edges' colour.
  std::vector<PlacedLayerShape> layers;
  if (CollectBoardLayerShapes(o, o.GetTransform(), layers)) {
    Into(sink, batch, 0);
    sink.Apart(o, box, false);
  }
}

template <class Sink>
void C3DView::EmitModelItems(const CPreprocModelData& data, Sink& sink) {
  // Plain boxes go in one batch of quads, broken only where another shape or an object drawn
  // apart comes.
  glEnable(GL_LIGHTING);
  // Louvres are drawn front and back at one place: the side towards the viewer is lit as its
  // own (closed solids show no back faces).
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
  CKelviaDoc* const doc = Document();
  const bool room = doc != nullptr && doc->HasRoomSettings();
  unsigned batch = 0;
  for (const auto& o : data.Objects()) EmitObjectFaces(*o, sink, batch, room);
  Into(sink, batch, 0);
  glDisable(GL_LIGHTING);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  for (const auto& o : data.Objects()) EmitObjectEdges(*o, sink, batch);
  Into(sink, batch, 0);
}

namespace {

// What an object's part is emitted from besides its placement, box and marks: its cut pieces
// and outline (a neighbour moved away changes them; one build of the model data keeps them).
std::uint64_t ShapeOf(const CPreprocObj& o) {
  ValueHash hash;
  for (const common::TBoxNode& piece : o.GetSplitBox().Pieces()) {
    hash.AddBox(piece.box);
    hash.Add(piece.flags);
  }
  for (const common::TBoxEdge& edge : o.GetSplitBox().Edges()) {
    hash.Add(edge.axis);
    for (double v : {edge.start.x, edge.start.y, edge.start.z, edge.end.x, edge.end.y, edge.end.z}) hash.Add(v);
    hash.Add(edge.keep);
  }
  return hash.h;
}

// ... and its node's size and colour.
std::uint64_t LookOf(const CPreprocObj& o) {
  ValueHash hash;
  if (CCompObj* node = o.GetNode()) {
    double size[3];
    node->GetSize(size);
    for (double v : size) hash.Add(v);
    if (node->GetVisualProps() != nullptr) hash.Add(node->GetVisualProps()->GetColor());
  }
  return hash.h;
}

std::int32_t KindsOf(const CPreprocObj& o) { return o.GetPropsKind() * 4096 + o.GetGeomKind(); }

template <class T>
void Append(std::vector<T>& to, const std::vector<T>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

bool C3DView::ObjectArraysStale(const CPreprocObj& o, const ObjectArrays& kept, bool room, bool same_data) const {
  if (all_named_ || room != arrays_room_) return true;
  CCompObj* node = o.GetNode();
  if (kept.flags != node->GetFlags() || kept.kinds != KindsOf(o) || !(kept.transform == o.GetTransform()) ||
      kept.box.xmin != o.GetBox().xmin || kept.box.ymin != o.GetBox().ymin || kept.box.zmin != o.GetBox().zmin ||
      kept.box.xmax != o.GetBox().xmax || kept.box.ymax != o.GetBox().ymax || kept.box.zmax != o.GetBox().zmax ||
      kept.look != LookOf(o) || (!same_data && kept.shape != ShapeOf(o)))
    return true;
  if (named_.empty()) return false;
  for (const CNodeObj* n = node; n != nullptr; n = n->GetParent())
    if (named_.count(n) != 0) return true;
  return false;
}

void C3DView::BuildModelArrays(const CPreprocModelData& data) {
  CKelviaDoc* const doc = Document();
  const bool room = doc != nullptr && doc->HasRoomSettings();
  arrays_.Clear();
  arrays_nodes_.clear();
  arrays_build_ = ModelDataBuild(data);
  std::unordered_map<const CNodeObj*, ObjectArrays> kept;
  kept.reserve(data.Objects().size());
  for (const auto& o : data.Objects()) {
    CCompObj* node = o->GetNode();
    arrays_nodes_.push_back(node);
    if (node == nullptr) continue;
    ObjectArrays entry;
    if (auto it = object_arrays_.find(node); it != object_arrays_.end() && !ObjectArraysStale(*o, it->second, room, false))
      entry = std::move(it->second);
    else
      entry = EmitObjectArrays(*o, room);
    entry.face_at = arrays_.faces.size(), entry.triangle_at = arrays_.triangles.size();
    entry.edge_at = arrays_.edges.size();
    Append(arrays_.faces, entry.part.faces);
    Append(arrays_.triangles, entry.part.triangles);
    Append(arrays_.edges, entry.part.edges);
    // What is drawn apart is of this build's record of the object.
    for (const auto& apart : entry.part.apart_faces) arrays_.apart_faces.emplace_back(o.get(), apart.second);
    for (const auto& apart : entry.part.apart_edges) arrays_.apart_edges.emplace_back(o.get(), apart.second);
    kept.emplace(node, std::move(entry));
  }
  // Objects gone from the model are forgotten (a node made later at the same address is new).
  object_arrays_ = std::move(kept);
  named_.clear();
  all_named_ = false;
  arrays_room_ = room;
  // As the emission leaves the state: the drawing below sets what it needs.
  glDisable(GL_LIGHTING);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

ObjectArrays C3DView::EmitObjectArrays(const CPreprocObj& o, bool room) {
  ObjectArrays entry;
  ArraySink sink{entry.part};
  unsigned batch = 0;
  EmitObjectFaces(o, sink, batch, room);
  Into(sink, batch, 0);
  sink.faces = &entry.part.faces;
  EmitObjectEdges(o, sink, batch);
  Into(sink, batch, 0);
  entry.transform = o.GetTransform();
  entry.box = o.GetBox();
  entry.shape = ShapeOf(o);
  entry.look = LookOf(o);
  entry.flags = o.GetNode()->GetFlags();
  entry.kinds = KindsOf(o);
  ++objects_emitted_;
  return entry;
}

namespace {

bool SameApart(const std::vector<std::pair<const CPreprocObj*, common::TBox3D>>& a,
               const std::vector<std::pair<const CPreprocObj*, common::TBox3D>>& b) {
  const auto same = [](const common::TBox3D& p, const common::TBox3D& q) {
    return p.xmin == q.xmin && p.ymin == q.ymin && p.zmin == q.zmin && p.xmax == q.xmax && p.ymax == q.ymax &&
           p.zmax == q.zmax;
  };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].first != b[i].first || !same(a[i].second, b[i].second)) return false;
  return true;
}

}  // namespace

bool C3DView::PatchModelArrays(const CPreprocModelData& data) {
  CKelviaDoc* const doc = Document();
  const bool room = doc != nullptr && doc->HasRoomSettings();
  if (!arrays_.uploaded || all_named_ || room != arrays_room_ || arrays_build_ != ModelDataBuild(data) ||
      data.Objects().size() != arrays_nodes_.size())
    return false;
  // Beyond a few objects one upload of the whole costs less than many small ones.
  constexpr std::size_t kMostPatched = 64;
  std::vector<std::pair<const CPreprocObj*, ObjectArrays*>> changed;
  for (std::size_t i = 0; i < data.Objects().size(); ++i) {
    const CPreprocObj& o = *data.Objects()[i];
    CCompObj* node = o.GetNode();
    if (node != arrays_nodes_[i]) return false;
    if (node == nullptr) continue;
    auto it = object_arrays_.find(node);
    if (it == object_arrays_.end()) return false;
    if (!ObjectArraysStale(o, it->second, room, true)) continue;
    if (changed.size() == kMostPatched) return false;
    changed.emplace_back(&o, &it->second);
  }
  std::vector<ObjectArrays> emitted;
  emitted.reserve(changed.size());
  for (const auto& [o, kept] : changed) {
    ObjectArrays entry = EmitObjectArrays(*o, room);
    const ModelArrays &now = entry.part, &was = kept->part;
    if (now.faces.size() != was.faces.size() || now.triangles.size() != was.triangles.size() ||
        now.edges.size() != was.edges.size() || !SameApart(now.apart_faces, was.apart_faces) ||
        !SameApart(now.apart_edges, was.apart_edges))
      return false;
    emitted.push_back(std::move(entry));
  }
  for (std::size_t i = 0; i < changed.size(); ++i) {
    ObjectArrays& kept = *changed[i].second;
    ObjectArrays& entry = emitted[i];
    entry.face_at = kept.face_at, entry.triangle_at = kept.triangle_at, entry.edge_at = kept.edge_at;
    arrays_.Overwrite(entry.part, entry.face_at, entry.triangle_at, entry.edge_at);
    kept = std::move(entry);
  }
  named_.clear();
  glDisable(GL_LIGHTING);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  return true;
}

std::uint32_t C3DView::EdgeColour(const CPreprocObj& o) const {
  const std::uint32_t flags = o.GetNode()->GetFlags();
  const std::int32_t id = (flags & node_flags::kCurrent) != 0    ? view_colour::kCurrent
                          : (flags & node_flags::kSelected) != 0 ? view_colour::kSelection
                          : (flags & kWireframeNodeFlag) != 0    ? -1
                                                                 : view_colour::kOutline;
  return id < 0 ? KindColour(o.GetPropsKind()) & 0xFFFFFF : ViewColour(id);
}

void C3DView::DrawApart(const CPreprocObj& o, const common::TBox3D& box, bool faces, double model_size) {
  CCompObj* node = o.GetNode();
  RenderedShapes rendered;
  std::vector<PlacedLayerShape> layers;
  // A body that draws itself, moved with the current object while it is dragged.
  const bool shifted = moving_ && (node->GetFlags() & node_flags::kCurrent) != 0;
  if (shifted) {
    glPushMatrix();
    glTranslated(move_shift_.x, move_shift_.y, move_shift_.z);
  }
  UnitMarks marks;
  const bool marked = (node->GetFlags() & kUnmarkedFlags) == 0 && CollectUnitMarks(o, o.GetTransform(), marks);
  if (faces && CollectRenderedShapes(o, o.GetTransform(), rendered)) {
    const bool custom = ShowsCustomColours(node->GetFlags()) && node->GetVisualProps() != nullptr;
    // A unit's outline shows the paint or texture of the face each triangle stands for.
    if (custom && marked && marks.triangleFaces.size() == rendered.faces.size()) {
      DrawLookedUnitFaces(o, rendered, marks.triangleFaces, model_size, textures_);
    } else {
      Colour(custom ? node->GetVisualProps()->GetColor() : KindColour(o.GetPropsKind()));
      GLDrawRenderedFaces(rendered);
    }
  } else if (faces) {
    if (shifted) glPopMatrix();  // the box given is moved already
    return DrawLookedBox(o, box, model_size);
  } else {
    Colour(EdgeColour(o));
    if (CollectRenderedShapes(o, o.GetTransform(), rendered)) GLDrawRenderedEdges(rendered);
    if (marked) GLDrawUnitMarks(marks, 0.008 * model_size);
    if (CollectBoardLayerShapes(o, o.GetTransform(), layers)) GLDrawBoardLayers(layers);
  }
  if (shifted) glPopMatrix();
}

std::uint64_t C3DView::ModelArraysKey(const CPreprocModelData& data) const {
  // What the arrays hold besides the model data: the nodes' marks. The data is shared with the 2D
  // views, whose paint may rebuild it in place: its serial says so, and the arrays' objects of the
  // build before are gone by then.
  std::uint64_t key = ModelDataBuild(data);
  for (const auto& o : data.Objects()) key = (key * 1099511628211ull) ^ (o->GetNode() ? o->GetNode()->GetFlags() : 0);
  return key;
}

void C3DView::DrawModelItems(const CPreprocModelData& data, double model_size) {
  // While a drag moves the current object the picture changes at every step: drawn directly.
  if (moving_ || !vertex_arrays_) {
    ImmediateSink sink{[this, model_size](const CPreprocObj& o, const common::TBox3D& box, bool faces) {
      DrawApart(o, box, faces, model_size);
    }};
    return EmitModelItems(data, sink);
  }
  const std::uint64_t key = ModelArraysKey(data);
  if (!arrays_.uploaded || key != arrays_.key) {
    if (!PatchModelArrays(data)) {
      BuildModelArrays(data);
      arrays_.Upload();
    }
    arrays_.key = key;
  }
  glEnable(GL_LIGHTING);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
  arrays_.DrawFaces();
  for (const auto& [o, box] : arrays_.apart_faces) DrawApart(*o, box, true, model_size);
  glDisable(GL_LIGHTING);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  arrays_.DrawEdges();
  for (const auto& [o, box] : arrays_.apart_edges) DrawApart(*o, box, false, model_size);
}

void C3DView::DrawSelectHover(const CPreprocModelData& data) {
  if (select_hover_ == nullptr || MouseTool() != 0) return;
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_LIGHTING);
  glLineWidth(1.2f);
  ImmediateSink sink{[](const CPreprocObj&, const common::TBox3D&, bool) {}};
  sink.Colour(ViewColour(view_colour::kCurrent));
  double size[3];
  glBegin(GL_LINES);
  for (const auto& o : data.Objects()) {
    CCompObj* node = o->GetNode();
    if (node != select_hover_ || (node->GetFlags() & kNotDrawnFlags) != 0) continue;
    if (IsSolidShape(o->GetGeomKind())) {
      node->GetSize(size);
      for (const ShapeSlab& slab : DrawnSlabs(*o, size, {0, 0, 0}))
        ShapeEmitter<ImmediateSink>(sink, slab.placement, slab.size, SecondHeightOf(*node)).Edges(o->GetGeomKind());
    } else {
      EmitOutline(o->GetSplitBox(), {0, 0, 0}, sink);
    }
  }
  glEnd();
  glPopAttrib();
}

bool C3DView::SaveViewImage(const std::string& path) {
  gui::TDIBMem dib;
  return RenderPicture(dib) && gui::WritePcxFile(path, dib);
}

bool C3DView::SaveModelPicture(const std::string& path) {
  gui::TDIBMem dib;
  return RenderPicture(dib) && gui::SaveImageFile(path, dib);
}

bool C3DView::RenderPicture(gui::TDIBMem& dib) {
  constexpr int kSide = 250, kMargin = 10;
  CPreprocModelData* const data = ModelData();
  if (data == nullptr || !MakeCurrent()) return false;
  LayOutCamera(data);
  const C3DCamera users = camera_;  // the whole camera, drags and panels included
  camera_.SetDefaultView();
  camera_.FitToBox(data->GetModelBox());
  GLViewport picture;
  picture.SetFromWindow(kSide - 2 * kMargin, kSide - 2 * kMargin, 96, 96);
  camera_.LayoutPanels(picture);
  const bool drawn = gui::RenderOffscreen(
      kSide, kSide,
      [&] {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glViewport(kMargin, kMargin, kSide - 2 * kMargin, kSide - 2 * kMargin);
        DrawModel(*data);
      },
      dib);
  // The user's view, as it was, whether or not the picture could be made.
  camera_ = users;
  Refresh(false);
  return drawn;
}

}  // namespace modeller::ui
