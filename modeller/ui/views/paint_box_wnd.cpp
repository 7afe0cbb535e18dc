#include "modeller/ui/views/paint_box_wnd.hpp"

// GLEW before any other GL header: the unity build joins this file with the canvas's users.
#include <GL/glew.h>

#include <cmath>
#include <numbers>

#include <wx/dcclient.h>

namespace modeller::ui {

namespace {

// The four corners of face 2 x axis + side, counter-clockwise seen from outside.
void FaceCorners(const common::TBox3D& b, int face, common::TPoint3D out[4]) {
  const int axis = face / 2, u = (axis + 1) % 3, v = (axis + 2) % 3;
  const bool high = face % 2 == 1;
  const double w = high ? b.max(axis) : b.min(axis);
  const double us[4] = {b.min(u), b.max(u), b.max(u), b.min(u)};
  const double vs[4] = {b.min(v), b.min(v), b.max(v), b.max(v)};
  for (int i = 0; i < 4; ++i) {
    const int k = high ? i : 3 - i;
    out[i][axis] = w;
    out[i][u] = us[k];
    out[i][v] = vs[k];
  }
}

void DrawFace(const common::TBox3D& box, int face, IBoxFacePainter* painter) {
  common::TPoint3D corners[4];
  FaceCorners(box, face, corners);
  if (painter != nullptr) painter->BeginFace(face);
  glBegin(GL_QUADS);
  for (const common::TPoint3D& c : corners) {
    if (painter != nullptr) painter->Vertex(face, c);
    glVertex3d(c.x, c.y, c.z);
  }
  glEnd();
  if (painter != nullptr) painter->EndFace(face);
}

}  // namespace

CPaintBoxWnd::CPaintBoxWnd(wxWindow* parent, std::function<void()> no_context)
    : gui::GlCanvas(parent, wxID_ANY, wxSize(100, 100)), no_context_(std::move(no_context)) {
  view_.SetRotation(StartingBoxRotation());
  Bind(wxEVT_PAINT, &CPaintBoxWnd::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CPaintBoxWnd::OnLeftDown, this);
  Bind(wxEVT_MIDDLE_DOWN, &CPaintBoxWnd::OnMiddleDown, this);
  Bind(wxEVT_LEFT_UP, &CPaintBoxWnd::OnButtonUp, this);
  Bind(wxEVT_MIDDLE_UP, &CPaintBoxWnd::OnButtonUp, this);
  Bind(wxEVT_MOTION, &CPaintBoxWnd::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CPaintBoxWnd::OnLeave, this);
  Bind(wxEVT_KEY_DOWN, &CPaintBoxWnd::OnKey, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { CancelDrag(); });
}

void CPaintBoxWnd::SetBox(const common::TBox3D& box, IBoxFacePainter* painter, IPaintBoxListener* listener) {
  view_.SetBox(box);
  painter_ = painter;
  listener_ = listener;
  Refresh(false);
}

void CPaintBoxWnd::SetToolMode(bool rotation_mode, bool per_face) {
  if (rotation_mode && !rotation_mode_) hover_.reset();
  if (!rotation_mode && rotation_mode_ && drag_.Tracking()) CancelDrag();
  rotation_mode_ = rotation_mode;
  per_face_ = per_face;
  UpdateCursor();
  Refresh(false);
}

void CPaintBoxWnd::UpdateCursor() {
  const int id = cursor_of ? cursor_of(pressed_) : 0;
  if (id == cursor_id_) return;
  cursor_id_ = id;
  SetCursor(cursors_.Get(id));
}

bool CPaintBoxWnd::Render() {
  if (!MakeCurrent()) {
    if (!told_no_context_ && no_context_) no_context_();
    told_no_context_ = true;
    return false;
  }
  const wxSize size = GetClientSize();
  view_.SetClientSize(size.GetWidth(), size.GetHeight());
  glViewport(0, 0, size.GetWidth(), size.GetHeight());
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const common::TBox3D& box = view_.Box();
  const double depth = 4 * std::max({view_.HalfWidth(), view_.HalfHeight(), 1e-9}) + 1;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-view_.HalfWidth(), view_.HalfWidth(), -view_.HalfHeight(), view_.HalfHeight(), -depth, depth);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const BoxRotation& r = view_.Rotation();
  glRotated(r.angle * 180 / std::numbers::pi, r.axis.x, r.axis.y, r.axis.z);
  glTranslated(-(box.xmin + box.xmax) / 2, -(box.ymin + box.ymax) / 2, -(box.zmin + box.zmax) / 2);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDepthRange(0.002, 1);
  glColor3ub(192, 192, 192);
  for (int face = 0; face < 6; ++face) DrawFace(box, face, painter_);
  // The black edges, slightly in front: near them the whole object is picked.
  glDepthRange(0.001, 0.999);
  glColor3ub(0, 0, 0);
  for (int face = 0; face < 6; ++face) {
    common::TPoint3D corners[4];
    FaceCorners(box, face, corners);
    glBegin(GL_LINE_LOOP);
    for (const common::TPoint3D& c : corners) glVertex3d(c.x, c.y, c.z);
    glEnd();
  }
  if (hover_) {
    // The highlight: white at half strength over the hovered face, or over all of them.
    glDepthRange(0, 0.997);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4ub(255, 255, 255, 128);
    for (int face = 0; face < 6; ++face)
      if (*hover_ < 0 || *hover_ == face) DrawFace(box, face, nullptr);
    glDisable(GL_BLEND);
  }
  glDepthRange(0, 1);
  glDisable(GL_CULL_FACE);
  glFinish();
  return true;
}

void CPaintBoxWnd::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (Render()) SwapBuffers();
}

void CPaintBoxWnd::UpdateHover(int x, int y) {
  const std::optional<int> picked = view_.Pick(x, y, per_face_);
  if (picked == hover_) return;
  hover_ = picked;
  Refresh(false);
}

void CPaintBoxWnd::Press(const wxMouseEvent& e, bool middle) {
  drag_.Press({e.GetX(), e.GetY()}, middle, view_.Rotation());
  if (!HasCapture()) CaptureMouse();
  pressed_ = true;
  UpdateCursor();
}

// A click paints at once, before any movement.
void CPaintBoxWnd::OnLeftDown(wxMouseEvent& e) {
  SetFocus();
  Press(e, false);
  if (!rotation_mode_ && hover_ && listener_ != nullptr) listener_->OnPaintFace(*hover_);
}

void CPaintBoxWnd::OnMiddleDown(wxMouseEvent& e) {
  SetFocus();
  Press(e, true);
}

void CPaintBoxWnd::OnMotion(wxMouseEvent& e) {
  const bool was_tracking = drag_.Tracking();
  if (const std::optional<BoxRotation> turned = drag_.Move({e.GetX(), e.GetY()}, rotation_mode_)) {
    view_.SetRotation(*turned);
    Refresh(false);
  }
  if (was_tracking && !drag_.Tracking() && HasCapture()) ReleaseMouse();
  if (!rotation_mode_ && !drag_.Turning()) UpdateHover(e.GetX(), e.GetY());
}

void CPaintBoxWnd::OnButtonUp(wxMouseEvent& e) {
  if (const std::optional<BoxRotation> turned = drag_.Release({e.GetX(), e.GetY()}, rotation_mode_)) {
    view_.SetRotation(*turned);
    Refresh(false);
  }
  if (HasCapture()) ReleaseMouse();
  pressed_ = false;
  UpdateCursor();
}

void CPaintBoxWnd::OnLeave(wxMouseEvent&) {
  if (rotation_mode_ || !hover_ || drag_.Tracking()) return;
  hover_.reset();
  Refresh(false);
}

void CPaintBoxWnd::OnKey(wxKeyEvent& e) {
  if (!drag_.Turning()) {
    e.Skip();
    return;
  }
  if (e.GetKeyCode() == WXK_ESCAPE) CancelDrag();
}

// Esc, a lost capture or a mode change: the rotation the drag started from comes back.
void CPaintBoxWnd::CancelDrag() {
  if (const std::optional<BoxRotation> back = drag_.Cancel()) {
    view_.SetRotation(*back);
    Refresh(false);
  }
  if (HasCapture()) ReleaseMouse();
  pressed_ = false;
  UpdateCursor();
}

}  // namespace modeller::ui
