#include "modeller/ui/dialogs/imports/stl_preview.hpp"

#include <GL/glew.h>
#include <wx/dcclient.h>

#include <algorithm>
#include <cstdlib>

#include "modeller/forms/imports/stl_preview_pick.hpp"
#include "modeller/ui/views/view_colours.hpp"

namespace modeller::ui {
namespace {

constexpr int kClickSlack = 3;  // pixels a click may move and stay a click

void Colour(std::uint32_t bgr) {
  glColor3ub(static_cast<GLubyte>(bgr & 0xFF), static_cast<GLubyte>((bgr >> 8) & 0xFF),
             static_cast<GLubyte>((bgr >> 16) & 0xFF));
}

}  // namespace

// What a mouse mode does when the left button goes down, the mouse moves with it and it comes up.
struct C3DViewStl::Handlers {
  void (*down)(C3DViewStl&, const wxMouseEvent&);
  void (*move)(C3DViewStl&, const wxMouseEvent&);
  void (*up)(C3DViewStl&, const wxMouseEvent&);
};

const C3DViewStl::Handlers& C3DViewStl::HandlersOf(StlMouseMode mode) {
  static const Handlers kSelect{
      [](C3DViewStl& v, const wxMouseEvent& e) { v.start_ = v.now_ = e.GetPosition(); },
      [](C3DViewStl& v, const wxMouseEvent& e) {
        v.now_ = e.GetPosition();
        v.Refresh(false);
      },
      [](C3DViewStl& v, const wxMouseEvent& e) {
        v.now_ = e.GetPosition();
        const bool click = std::abs(v.now_.x - v.start_.x) < kClickSlack && std::abs(v.now_.y - v.start_.y) < kClickSlack;
        if (click) {
          if (v.selectPart) v.selectPart(PickStlPart(v.session_, v.camera_, v.now_.x, v.now_.y), e.ControlDown());
        } else if (v.selectBand) {
          v.selectBand(StlPartsInBand(v.session_, v.camera_, v.start_.x, v.start_.y, v.now_.x, v.now_.y));
        }
        v.Refresh(false);
      }};
  static const Handlers kZoom{
      [](C3DViewStl& v, const wxMouseEvent& e) { v.camera_.BeginZoom(v.Client(), e.GetX(), e.GetY()); },
      [](C3DViewStl& v, const wxMouseEvent& e) {
        v.camera_.ZoomTo(e.GetX(), e.GetY());
        v.Refresh(false);
      },
      [](C3DViewStl& v, const wxMouseEvent&) {
        v.camera_.EndZoom(true);
        v.Refresh(false);
      }};
  static const Handlers kRotate{
      [](C3DViewStl& v, const wxMouseEvent& e) { v.camera_.BeginRotate(e.GetX(), e.GetY(), false, nullptr); },
      [](C3DViewStl& v, const wxMouseEvent& e) {
        const wxSize size = v.GetClientSize();
        if (v.camera_.RotateTo(e.GetX(), e.GetY(), e.ControlDown(), e.MiddleIsDown(), size.x / 2, size.y / 2))
          v.Refresh(false);
      },
      [](C3DViewStl& v, const wxMouseEvent&) {
        v.camera_.EndRotate(true);
        v.Refresh(false);
      }};
  switch (mode) {
    case StlMouseMode::kZoom: return kZoom;
    case StlMouseMode::kRotate: return kRotate;
    case StlMouseMode::kSelect: break;
  }
  return kSelect;
}

C3DViewStl::C3DViewStl(wxWindow* parent, wxWindowID id, const CStlImportSession& session)
    : gui::GlCanvas(parent, id, wxSize(400, 300)), session_(session) {
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(this);
    if (Render()) SwapBuffers();
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    Refresh(false);
    e.Skip();
  });
  for (const auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MOTION, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                          wxEVT_LEFT_DCLICK})
    Bind(type, &C3DViewStl::OnMouse, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { dragging_ = false; });
  Bind(wxEVT_KEY_DOWN, &C3DViewStl::OnKey, this);
  Bind(wxEVT_KEY_UP, &C3DViewStl::OnKeyUp, this);
  LoadColors();
}

void C3DViewStl::LoadColors() {
  outline_ = ViewColour(view_colour::kOutline);
  selected_ = ViewColour(view_colour::kCurrent);
  Refresh(false);
}

void C3DViewStl::SetMode(StlMouseMode mode) {
  mode_ = mode;
  if (modeChanged) modeChanged();
}

void C3DViewStl::SetWireframe(bool on) {
  wireframe_ = on;
  if (modeChanged) modeChanged();
  Refresh(false);
}

void C3DViewStl::ShowAll() {
  fit_pending_ = true;
  Refresh(false);
}

PixelRect C3DViewStl::Client() const {
  const wxSize size = GetClientSize();
  return {0, 0, size.x, size.y};
}

void C3DViewStl::LayOut() {
  const wxSize size = GetClientSize();
  GLViewport viewport;
  viewport.SetFromWindow(std::max(1, size.x), std::max(1, size.y), 96, 96);
  camera_.LayoutPanels(viewport);
  if (fit_pending_ && FitStlCamera(session_, camera_)) fit_pending_ = false;
}

bool C3DViewStl::Render() {
  if (!MakeCurrent()) return false;
  LayOut();
  const std::uint32_t background = ViewColour(view_colour::kBackground);
  glClearColor((background & 0xFF) / 255.0f, ((background >> 8) & 0xFF) / 255.0f, ((background >> 16) & 0xFF) / 255.0f,
               1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const GLViewRect r = camera_.Viewport();
  glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
             static_cast<GLsizei>(r.height));
  DrawParts();
  DrawBand();
  glFlush();
  return true;
}

void C3DViewStl::DrawParts() {
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(camera_.ProjectionMatrix().data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(camera_.ModelViewMatrix().data());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_LIGHTING);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1, 1);
  for (std::size_t i = 1; i < session_.Count(); ++i) {
    const CStlObject& part = session_.Part(i);
    if (!part.visible) continue;
    const bool selected = session_.IsSelected(&part) || session_.IsSelected(&session_.Assembly());
    // Faces in the part's colour (none as a wire frame), then its edges: the selection colour
    // on a selected part, the outline colour otherwise.
    for (int pass = wireframe_ ? 1 : 0; pass < 2; ++pass) {
      glPolygonMode(GL_FRONT_AND_BACK, pass == 0 ? GL_FILL : GL_LINE);
      if (pass == 0)
        Colour(part.colour);
      else
        Colour(selected ? selected_ : outline_);
      if (pass == 1 && !selected && !wireframe_) continue;
      glBegin(GL_TRIANGLES);
      for (const StlFacet& f : part.facets)
        for (const StlPoint& p : {f.a, f.b, f.c}) glVertex3d(p.x, p.y, p.z);
      glEnd();
    }
  }
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_DEPTH_TEST);
}

void C3DViewStl::DrawBand() {
  if (!dragging_ || Mode() != StlMouseMode::kSelect || now_ == start_) return;
  const wxSize size = GetClientSize();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, size.x, size.y, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  Colour(outline_);
  glBegin(GL_LINE_LOOP);
  glVertex2d(start_.x + 0.5, start_.y + 0.5);
  glVertex2d(now_.x + 0.5, start_.y + 0.5);
  glVertex2d(now_.x + 0.5, now_.y + 0.5);
  glVertex2d(start_.x + 0.5, now_.y + 0.5);
  glEnd();
}

void C3DViewStl::OnMouse(wxMouseEvent& e) {
  const wxEventType type = e.GetEventType();
  if (type == wxEVT_LEFT_DCLICK) {
    // Ctrl+double-click hides the part under the mouse.
    if (Mode() == StlMouseMode::kSelect && e.ControlDown() && hidePart)
      if (const CStlObject* part = PickStlPart(session_, camera_, e.GetX(), e.GetY())) hidePart(*part);
    return;
  }
  if (type == wxEVT_MIDDLE_DOWN || type == wxEVT_LEFT_DOWN) {
    SetFocus();
    if (type == wxEVT_MIDDLE_DOWN) {
      held_ = StlMouseMode::kRotate;
      if (modeChanged) modeChanged();
    }
    dragging_ = true;
    if (!HasCapture()) CaptureMouse();
    HandlersOf(Mode()).down(*this, e);
  } else if (type == wxEVT_MOTION && dragging_) {
    HandlersOf(Mode()).move(*this, e);
  } else if ((type == wxEVT_LEFT_UP || type == wxEVT_MIDDLE_UP) && dragging_) {
    dragging_ = false;
    if (HasCapture()) ReleaseMouse();
    HandlersOf(Mode()).up(*this, e);
    if (type == wxEVT_MIDDLE_UP) {
      held_.reset();
      if (modeChanged) modeChanged();
    }
  }
}

void C3DViewStl::OnKey(wxKeyEvent& e) {
  switch (e.GetKeyCode()) {
    case 'R': SetMode(StlMouseMode::kRotate); break;
    case 'S': SetMode(StlMouseMode::kSelect); break;
    case 'Z': SetMode(StlMouseMode::kZoom); break;
    case WXK_SPACE:
      if (!held_) {
        held_ = mode_ == StlMouseMode::kRotate ? StlMouseMode::kZoom : StlMouseMode::kRotate;
        if (modeChanged) modeChanged();
      }
      break;
    case WXK_F5: ShowAll(); break;
    case WXK_F7: SetWireframe(true); break;
    case WXK_F8: SetWireframe(false); break;
    case WXK_DELETE:
      if (deleteSelection) deleteSelection();
      break;
    default: e.Skip(); return;
  }
}

void C3DViewStl::OnKeyUp(wxKeyEvent& e) {
  if (e.GetKeyCode() == WXK_SPACE && held_ && !dragging_) {
    held_.reset();
    if (modeChanged) modeChanged();
    return;
  }
  e.Skip();
}

}  // namespace modeller::ui
