// The table dialog's graph: the points of a table as a polyline with markers and the selected
// point's coordinates below the plot. A left click selects a point and drags it, a right click
// inserts one, the arrow keys move the selection and Delete removes it; a drag beyond the plot
// grows that axis by 1 % every 10 ms. The window keeps no points: it reads and edits them
// through its owner, so the grid beside it shows the same table. Scale and hit test are
// GraphScale's (modeller/forms/frame).
#pragma once

#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <cstdint>
#include <string>
#include <vector>

#include "modeller/forms/frame/graph_scale.hpp"

namespace modeller {

class IGraphPointReader {
 public:
  virtual std::int32_t GetCount() const = 0;
  // Argument (x) and value (y) in the units shown.
  virtual void GetPoint(std::int32_t index, double& x, double& y) const = 0;
  virtual std::int32_t GetSelected() const = 0;  // negative: none
  virtual void Select(std::int32_t index) = 0;

 protected:
  ~IGraphPointReader() = default;
};

class IGraphPointEditor : public IGraphPointReader {
 public:
  // The point's index afterwards (the owner keeps its points ordered).
  virtual std::int32_t MovePoint(std::int32_t index, double x, double y) = 0;
  // Its index, negative when refused.
  virtual std::int32_t InsertPoint(double x, double y) = 0;
  virtual void DeletePoint(std::int32_t index) = 0;

 protected:
  ~IGraphPointEditor() = default;
};

class CGraphEditorWnd : public wxWindow {
 public:
  CGraphEditorWnd(wxWindow* parent, wxWindowID id, const wxSize& size);
  ~CGraphEditorWnd() override;

  // Editable: reader and editor are the owner.
  void SetFunctions(IGraphPointEditor* editor);
  // Read-only: points are selected, never moved, inserted or deleted.
  void SetFunction(IGraphPointReader* reader);
  void SetAxisNames(const std::string& x, const std::string& y);
  void SetAxisUnits(const std::string& x, const std::string& y);

  // The picture the window paints, of its client size.
  wxBitmap Picture();
  const GraphScale& Scale() const { return scale_; }
  bool Dragging() const { return dragging_; }

 private:
  std::vector<GraphPoint> Points() const;
  GraphRect Plot() const;
  void FitToPoints();
  void Draw(wxDC& dc);
  void DrawReadOut(wxDC& dc);
  std::string Caption(const std::string& name, const std::string& unit) const;

  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnTimer(wxTimerEvent& event);
  void DragTo(wxPoint at);
  void EndDrag();
  void CancelDrag();

  IGraphPointReader* reader_ = nullptr;
  IGraphPointEditor* editor_ = nullptr;
  GraphScale scale_;
  std::string xName_, yName_, xUnit_, yUnit_;
  wxTimer timer_;
  bool dragging_ = false, scrolling_ = false, moved_ = false;
  std::int32_t dragIndex_ = -1;
  int overX_ = 0, overY_ = 0;
  GraphPoint grab_, origin_;
};

}  // namespace modeller
