// The painting box of the visual-properties dialog: the edited object shown as one box that the
// mouse turns; in painting mode the face under the cursor (or the whole object) is highlighted
// and a click on it is reported to the owner, which paints. The faces are drawn through the
// owner's painter, so they show the colours being edited; the box changes no look itself.
#pragma once

#include <functional>

#include "common/model-base/geometry.hpp"
#include "modeller/views/paint_box_model.hpp"
#include "modeller/ui/views/view_cursors.hpp"
#include "platform/gui/gl_canvas.hpp"

namespace modeller::ui {

// Draws a face's colour or texture: called around each face's four corners.
class IBoxFacePainter {
 public:
  virtual ~IBoxFacePainter() = default;
  virtual void BeginFace(int face) = 0;
  virtual void EndFace(int face) = 0;
  virtual void Vertex(int face, const common::TPoint3D& corner) = 0;
};

class IPaintBoxListener {
 public:
  virtual ~IPaintBoxListener() = default;
  // A click in painting mode: the face 0..5, or -1 for the whole object.
  virtual void OnPaintFace(int face) = 0;
};

class CPaintBoxWnd : public gui::GlCanvas {
 public:
  // `no_context`: told once when no GL context can be made (message 474).
  CPaintBoxWnd(wxWindow* parent, std::function<void()> no_context = {});

  void SetBox(const common::TBox3D& box, IBoxFacePainter* painter, IPaintBoxListener* listener);
  void SetToolMode(bool rotation_mode, bool per_face);
  // Draws the box into the back buffer; false without a context.
  bool Render();
  const PaintBoxView& View() const { return view_; }
  std::optional<int> Hovered() const { return hover_; }
  // The owner's tool cursor by whether a button is held; the cursor shown follows each press,
  // release and tool change.
  std::function<int(bool pressed)> cursor_of;
  void UpdateCursor();
  int ShownCursor() const { return cursor_id_; }

  static constexpr int kNoContextMessage = 474;

 private:
  void OnPaint(wxPaintEvent&);
  void OnLeftDown(wxMouseEvent& e);
  void OnMiddleDown(wxMouseEvent& e);
  void OnButtonUp(wxMouseEvent& e);
  void OnMotion(wxMouseEvent& e);
  void OnLeave(wxMouseEvent&);
  void OnKey(wxKeyEvent& e);
  void CancelDrag();
  void UpdateHover(int x, int y);
  void Press(const wxMouseEvent& e, bool middle);

  PaintBoxView view_;
  PaintBoxDrag drag_;
  IBoxFacePainter* painter_ = nullptr;
  IPaintBoxListener* listener_ = nullptr;
  std::function<void()> no_context_;
  bool told_no_context_ = false;
  bool rotation_mode_ = false, per_face_ = true;
  std::optional<int> hover_;
  CViewCursors cursors_;
  int cursor_id_ = 0;
  bool pressed_ = false;
};

}  // namespace modeller::ui
