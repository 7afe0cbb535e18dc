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
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/ui/views/enclosure_sides.hpp"
#include "modeller/ui/views/label_wnd.hpp"
#include "modeller/ui/views/self_drawn_gl.hpp"
#include "modeller/ui/views/view_3d_box_emit.hpp"
#include "modeller/ui/views/view_3d_shapes.hpp"
#include "modeller/ui/views/view_colours.hpp"
#include "modeller/views/draw_list_2d.hpp"
#include "modeller/views/object_tip.hpp"
#include "platform/gui/gl_offscreen.hpp"
#include "platform/gui/pcx_file.hpp"

namespace modeller::ui {

void C3DView::HoverSelect(const wxPoint& at) {
  const wxSize size = GetClientSize();
  const bool inside = at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y;
  CNodeObj* const under = inside ? PickAt(at.x, at.y) : nullptr;
  ShowObjectTip(at, under);
  const CNodeObj* hover = MouseTool() == 0 && !Measuring() ? under : nullptr;
  if (hover == select_hover_) return;
  select_hover_ = hover;
  Refresh(false);
}

// The object under the pointer by its path and kind; nothing, or the sun marker, shows no tip.
void C3DView::ShowObjectTip(const wxPoint& at, CNodeObj* under) {
  CKelviaDoc* doc = Document();
  std::string tip = doc != nullptr && under != nullptr && !OnSunMarker(at) ? FormatObjectTip(*doc, under) : std::string();
  if (tip == tip_) return;
  tip_ = std::move(tip);
  if (tip_.empty())
    UnsetToolTip();
  else
    SetToolTip(wxString::FromUTF8(tip_.substr(0, 79)));
}

void C3DView::OnMouse(wxMouseEvent& e) {
  const wxPoint at = e.GetPosition();
  const wxEventType type = e.GetEventType();
  const wxSize size = GetClientSize();
  const PixelRect client{0, 0, size.x, size.y};
  // The rubber band stays inside the client area, off its first row and column.
  const auto inside = [&size](wxPoint p) {
    return wxPoint(std::clamp(p.x, 1, std::max(1, size.x - 1)), std::clamp(p.y, 1, std::max(1, size.y - 1)));
  };
  if (type == wxEVT_MOUSEWHEEL) {
    LayOutCamera(ModelData());
    // Part of a notch is handled and changes nothing: no state to save.
    const double factor = camera_.zoom_factor;
    if (camera_.ZoomByWheel(e.GetWheelRotation(), false, at.x, at.y, client) && camera_.zoom_factor != factor) {
      history_.Push();
      Refresh(false);
    }
  } else if (type == wxEVT_LEFT_DOWN || type == wxEVT_MIDDLE_DOWN) {
    SetFocus();
    if (!HasCapture()) CaptureMouse();
    armed_ = true;
    middle_ = type == wxEVT_MIDDLE_DOWN;
    pressed_at_ = at;
    band_from_ = band_to_ = inside(at);
  } else if (type == wxEVT_MOTION && !armed_) {
    HoverSnapPoint(at);
    HoverTool(at);
    HoverSelect(at);
  } else if (type == wxEVT_MOTION && armed_ && (e.LeftIsDown() || e.MiddleIsDown())) {
    const bool started = rotating_ || zooming_ || banding_ || refused_ || moving_;
    if (!started && (std::abs(at.x - pressed_at_.x) >= 3 || std::abs(at.y - pressed_at_.y) >= 3)) {
      // The zoom tool zooms by the drag, the pan/rotate tool (and the middle button) turns the
      // model; the select tool draws a rubber band from where no object is.
      const std::int32_t tool = middle_ ? 2 : app_.Context().viewMouseTool ? app_.Context().viewMouseTool() : 0;
      if (tool == 1) {
        LayOutCamera(ModelData());
        camera_.BeginZoom(client, pressed_at_.x, pressed_at_.y);
        zooming_ = true;
      } else if (tool == 2) {
        camera_.BeginRotate(pressed_at_.x, pressed_at_.y, false, nullptr);
        rotating_ = true;
      } else if (tool == 0 && PickAt(pressed_at_.x, pressed_at_.y) == nullptr) {
        banding_ = true;
      } else if (tool != 0 || e.ControlDown() || !BeginMove(pressed_at_)) {
        refused_ = true;  // Lock Position among the reasons
      }
    }
    if (zooming_) {
      camera_.ZoomTo(at.x, at.y);
      Refresh(false);
    }
    if (rotating_ && camera_.RotateTo(at.x, at.y, false, false, size.x / 2, size.y / 2)) Refresh(false);
    if (banding_) {
      band_to_ = inside(at);
      Refresh(false);
    }
    if (moving_) MoveTo(at);
  } else if (type == wxEVT_LEFT_UP || type == wxEVT_MIDDLE_UP) {
    if (HasCapture()) ReleaseMouse();
    const bool dragged = zooming_ || rotating_ || banding_ || refused_ || moving_;
    if (moving_) {
      EndMove(true);
    } else if (zooming_) {
      camera_.EndZoom(true);
      history_.Push();
    } else if (rotating_) {
      camera_.EndRotate(true);
      history_.Push();
    } else if (banding_) {
      SelectInRect();
      Refresh(false);
    } else if (armed_ && !dragged && !middle_ && !e.ControlDown() && MeasureClick(at)) {
      Refresh(false);
    } else if (armed_ && !dragged && !middle_ && MouseTool() == 0 && OnSunMarker(at)) {
      // The sun marker takes the click and does nothing with it.
    } else if (armed_ && !middle_ && IsFaceTool(MouseTool())) {
      // These tools refuse drags: a press and release is a click on the face under it.
      ToolClick(at);
      Refresh(false);
    } else if (armed_ && !dragged && !middle_) {
      if (CKelviaDoc* doc = Document()) {
        CNodeObj* node = PickAt(at.x, at.y);
        // A side of the enclosure itself (its edges are drawn, so they are picked) stands for the model.
        if (!e.ControlDown() && IsFixedEnclosureSide(node)) node = doc->GetRoot();
        if (e.ControlDown()) {
          if (node != nullptr) doc->ToggleSelection(node, true);
        } else if (node != nullptr) {
          doc->SetCurrentNode(node, true, true);
        } else {
          doc->SetCurrentNode(doc->GetRoot(), true, true);
        }
      }
      Refresh(false);
    }
    armed_ = rotating_ = zooming_ = banding_ = refused_ = middle_ = false;
  }
}

PixelRect C3DView::RubberBand() const {
  if (!banding_) return {};
  return {std::min(band_from_.x, band_to_.x), std::min(band_from_.y, band_to_.y), std::max(band_from_.x, band_to_.x),
          std::max(band_from_.y, band_to_.y)};
}

void C3DView::DrawRubberBand() {
  const PixelRect band = RubberBand();
  if (band.right == band.left && band.bottom == band.top) return;
  const wxSize size = GetClientSize();
  glViewport(0, 0, size.x, size.y);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, size.x, size.y, 0, -1, 1);  // client pixels, rows downwards
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0x5555);
  glColor3ub(0, 0, 0);
  glBegin(GL_LINE_LOOP);
  glVertex2d(band.left + 0.5, band.top + 0.5);
  glVertex2d(band.right + 0.5, band.top + 0.5);
  glVertex2d(band.right + 0.5, band.bottom + 0.5);
  glVertex2d(band.left + 0.5, band.bottom + 0.5);
  glEnd();
  glDisable(GL_LINE_STIPPLE);
}

}  // namespace modeller::ui
