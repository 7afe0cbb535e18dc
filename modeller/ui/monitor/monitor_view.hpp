// The views of the convergence monitor: a child window of the monitor frame each, painted from
// the project's monitor data into one memory bitmap that is copied to the screen in one blit.
// The frame swaps them as the run goes (empty, initialising, steady chart, transient summary).
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/window.h>

#include <string>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/monitor-charts/monitor_state.hpp"
#include "modeller/ui/monitor/monitor_look.hpp"

namespace modeller {

// What every view draws with: the project (its monitor data, units, settings) and the look.
struct MonitorViewContext {
  CKelviaDoc* doc = nullptr;
  const MonitorLook* look = nullptr;
  CMonitorData* Data() const { return doc ? doc->GetMonitorData() : nullptr; }
};

class CMonitorView : public wxWindow {
 public:
  CMonitorView(wxWindow* parent, const MonitorViewContext& context, MonitorViewKind kind, int variable);

  MonitorViewKind Kind() const { return kind_; }
  int Variable() const { return variable_; }

  // The probe list's upkeep (the probe chart's); the base redraws for the rows.
  virtual void UpdateProbeList(bool, CNodeObj*, bool, bool) {}
  virtual void RefreshProbeRows() { Refresh(false); }
  virtual void ReplaceProbe(CNodeObj*, CNodeObj*) {}
  virtual void AddProbe(CNodeObj*) {}

  // The tool bar's commands: pan, zoom, reset; the copy text (empty: nothing to copy).
  virtual void SetPanMode(bool) {}
  virtual bool PanMode() const { return false; }
  virtual void ResetView() {}
  virtual std::string CopyText() const { return {}; }

  // What a paint shows, drawn into a bitmap of the view's drawing size.
  wxBitmap Picture();
  // How long the last paint on the screen took: the frame spaces its refreshes by it.
  double LastPaintMilliseconds() const { return lastPaintMs_; }

 protected:
  // Draws the whole drawing area; the data's lock is held around it.
  virtual void Draw(wxDC& dc, const wxSize& size) = 0;
  // The part of the client area the view draws (the charts keep room for their scroll bars).
  virtual wxSize DrawingSize() const { return GetClientSize(); }
  const MonitorViewContext& Context() const { return context_; }
  const MonitorLook& Look() const { return *context_.look; }

 private:
  void OnPaint(wxPaintEvent&);
  MonitorViewContext context_;
  MonitorViewKind kind_;
  int variable_;
  double lastPaintMs_ = 0;
};

class CMonitorEmptyView : public CMonitorView {
 public:
  CMonitorEmptyView(wxWindow* parent, const MonitorViewContext& context)
      : CMonitorView(parent, context, MonitorViewKind::kEmpty, -1) {}

 protected:
  void Draw(wxDC& dc, const wxSize& size) override;
};

class CMonitorInitialView : public CMonitorView {
 public:
  CMonitorInitialView(wxWindow* parent, const MonitorViewContext& context)
      : CMonitorView(parent, context, MonitorViewKind::kInitialising, -1) {}

 protected:
  void Draw(wxDC& dc, const wxSize& size) override;
};

class CMonitorTransientView : public CMonitorView {
 public:
  CMonitorTransientView(wxWindow* parent, const MonitorViewContext& context)
      : CMonitorView(parent, context, MonitorViewKind::kTransient, -1) {}

 protected:
  void Draw(wxDC& dc, const wxSize& size) override;
};

// Fills the client area with the background: what every view starts from.
void FillBackground(wxDC& dc, const wxSize& size, const wxColour& colour);

}  // namespace modeller
