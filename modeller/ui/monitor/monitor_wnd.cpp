#include "modeller/ui/monitor/monitor_wnd.hpp"

#include <utility>

#include <wx/app.h>
#include <wx/sizer.h>

#include <filesystem>
#include <mutex>

#include "common/ui/clipboard.hpp"
#include "modeller/monitor-charts/chart_texts.hpp"
#include "modeller/ui/look/app_fonts.hpp"
#include "modeller/ui/monitor/monitor_cursors.hpp"
#include "platform/gui/wx_text.hpp"
#include "modeller/ui/monitor/probe_view.hpp"
#include "modeller/ui/monitor/steady_view.hpp"

namespace modeller {

namespace {

// The view choice: "Convergence" (no variable), then the probe variables 0 to 2.
constexpr const char* kChoiceEntries[] = {kMonitorConvergenceEntry, "Temperature", "Pressure", "Velocity"};

std::string ProjectTitle(const CKelviaDoc& doc) {
  const std::string path = doc.GetPathName();
  return path.empty() ? std::string("Untitled") : std::filesystem::path(path).stem().string();
}

}  // namespace

CMonitorWnd::CMonitorWnd(wxWindow* owner, CKelviaDoc& doc, MonitorEvents& events, const MonitorLook& look)
    // Owned by the main window, it stays above it (maximised, the main window would hide it).
    : wxFrame(owner, wxID_ANY, wxString(), wxDefaultPosition, wxSize(500, 500),
              wxDEFAULT_FRAME_STYLE | (owner != nullptr ? wxFRAME_FLOAT_ON_PARENT : 0)),
      doc_(doc),
      events_(events),
      look_(look) {
  if (!look_.font.IsOk()) look_.font = AppFont(kMonitorFontKind);
  SetSizeHints(400, 400);
  tools_ = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL);
  for (const ToolRow& row : ToolRows()) {
    const wxBitmap picture = MakeToolImage(row.picture);
    if (row.radio)
      tools_->AddRadioTool(row.id, row.label, picture, wxNullBitmap, row.tip);
    else
      tools_->AddTool(row.id, row.label, picture, row.tip);
  }
  tools_->AddSeparator();
  // Window ids stop at 32767: the choice's command number is its own, not its window's.
  choice_ = new wxChoice(tools_, wxID_ANY);
  for (const char* entry : kChoiceEntries) choice_->Append(entry);
  choice_->SetSelection(0);
  tools_->AddControl(choice_);
  tools_->Realize();
  tools_->Show(false);
  SetSizer(new wxBoxSizer(wxVERTICAL));

  Bind(wxEVT_IDLE, &CMonitorWnd::OnIdle, this);
  refreshTimer_.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RefreshView(); });
  choice_->Bind(wxEVT_CHOICE, &CMonitorWnd::OnChoice, this);
  Bind(wxEVT_TOOL, &CMonitorWnd::OnTool, this);
  UpdateTitle();
  ShowView(MonitorViewKind::kEmpty, -1);
  events_.SetView(this);
}

CMonitorWnd::~CMonitorWnd() {
  // No event may find the window once it is going.
  events_.SetView(nullptr);
  if (closed) closed();
}

bool CMonitorWnd::Destroy() {
  going_ = true;
  refreshTimer_.Stop();
  events_.SetView(nullptr);
  if (closed) std::exchange(closed, nullptr)();  // the owner keeps where it was left
  Hide();
  return wxFrame::Destroy();
}

void CMonitorWnd::OnMonitorEvent(const MonitorEvent& event) {
  {
    std::lock_guard hold(queueMutex_);
    queue_.push_back(event);
  }
  wxWakeUpIdle();
}

void CMonitorWnd::UpdateTitle() {
  const std::string study_case = studyCase ? studyCase() : std::string();
  const wxString title = gui::ToWx(std::string(kMonitorTitle) + " - " + (study_case.empty() ? ProjectTitle(doc_) : study_case));
  if (title != GetTitle()) SetTitle(title);
}

int CMonitorWnd::ChosenVariable() const {
  const int selection = choice_->GetSelection();
  return selection <= 0 ? -1 : selection - 1;
}

bool CMonitorWnd::ShowView(MonitorViewKind kind, int variable) {
  if (kind != MonitorViewKind::kProbes) variable = -1;
  if (view_ != nullptr && view_->Kind() == kind && view_->Variable() == variable) {
    SyncTools();
    return false;
  }
  const MonitorViewContext context{&doc_, &look_};
  CMonitorView* next = nullptr;
  switch (kind) {
    case MonitorViewKind::kEmpty:
      next = new CMonitorEmptyView(this, context);
      break;
    case MonitorViewKind::kInitialising:
      next = new CMonitorInitialView(this, context);
      break;
    case MonitorViewKind::kSteady:
      next = new CMonitorSteadyView(this, context);
      break;
    case MonitorViewKind::kTransient:
      next = new CMonitorTransientView(this, context);
      break;
    case MonitorViewKind::kProbes:
      next = new CMonitorProbeView(this, context, variable);
      break;
  }
  if (view_ != nullptr) {
    GetSizer()->Detach(view_);
    view_->Destroy();
  }
  view_ = next;
  GetSizer()->Add(view_, 1, wxEXPAND);
  view_->UpdateProbeList(true, nullptr, true, true);
  tools_->Show(ViewHasToolBar(kind));
  SendSizeEvent();
  Layout();
  SyncTools();
  return true;
}

void CMonitorWnd::SyncTools() {
  if (view_ == nullptr) return;
  tools_->ToggleTool(view_->PanMode() ? cmd::kMonitorPan : cmd::kMonitorZoom, true);
  // The choice follows a run that changed kind, but only during a refresh.
  if (!refreshing_) return;
  const int current = choice_->GetSelection();
  const int wanted = (view_->Kind() == MonitorViewKind::kProbes || current == 0) ? view_->Variable() + 1 : 0;
  if (wanted != current) choice_->SetSelection(wanted);
}

void CMonitorWnd::RefreshView() {
  if (going_) return;
  CMonitorData* data = doc_.GetMonitorData();
  if (data == nullptr) return;
  const int variable = ChosenVariable();
  MonitorViewKind kind;
  {
    std::lock_guard hold(data->Lock());
    kind = ChooseViewKind(*data, variable);
  }
  refreshing_ = true;
  ShowView(kind, variable);
  refreshing_ = false;
  view_->Refresh(false);
  ++refreshes_;
  lastRefresh_ = std::chrono::steady_clock::now();
}

void CMonitorWnd::RefreshWhenDue() {
  if (refreshTimer_.IsRunning()) return;  // the pending one will show this too
  using namespace std::chrono;
  const auto spacing = duration<double, std::milli>(std::max(100.0, 4.0 * view_->LastPaintMilliseconds()));
  const auto due = lastRefresh_ + duration_cast<steady_clock::duration>(spacing);
  const auto now = steady_clock::now();
  if (now >= due) {
    RefreshView();
    return;
  }
  refreshTimer_.StartOnce(std::max(1, static_cast<int>(duration_cast<milliseconds>(due - now).count())));
}

void CMonitorWnd::OnIdle(wxIdleEvent& e) {
  if (going_) return;
  UpdateTitle();  // a study moves on to its next case
  std::vector<MonitorEvent> events;
  {
    std::lock_guard hold(queueMutex_);
    events.swap(queue_);
  }
  bool redraw = false;
  for (const MonitorEvent& event : events) {
    switch (event.kind) {
      case MonitorEventKind::kRedraw:
        redraw = true;
        break;
      case MonitorEventKind::kProbeReplaced:
        view_->ReplaceProbe(event.before, event.after);
        break;
      case MonitorEventKind::kProbeAdded:
        view_->AddProbe(event.after);
        break;
      case MonitorEventKind::kProbeDropped:
        view_->UpdateProbeList(false, event.before, false, false);
        break;
      case MonitorEventKind::kProbeRowsRefreshed:
        view_->RefreshProbeRows();
        break;
    }
  }
  if (redraw) RefreshWhenDue();
  e.Skip();
}

void CMonitorWnd::OnChoice(wxCommandEvent&) {
  CMonitorData* data = doc_.GetMonitorData();
  const int variable = ChosenVariable();
  if (data == nullptr || (view_ != nullptr && variable == view_->Variable())) return;
  MonitorViewKind kind;
  {
    std::lock_guard hold(data->Lock());
    kind = ChooseViewKind(*data, variable);
  }
  ShowView(kind, variable);
  view_->Refresh(false);
}

const std::vector<CMonitorWnd::ToolRow>& CMonitorWnd::ToolRows() {
  static const std::vector<ToolRow> rows = {
      {cmd::kMonitorCopy, "Copy", MonitorToolImage::kCopy, "Put monitor information on the Clipboard", false,
       [](CMonitorWnd& w) { w.CopyView(); }},
      {cmd::kMonitorPan, "Pan", MonitorToolImage::kPan, "Set Pan mode", true,
       [](CMonitorWnd& w) { w.view_->SetPanMode(true); }},
      {cmd::kMonitorZoom, "Zoom", MonitorToolImage::kZoom, "Set Zoom mode", true,
       [](CMonitorWnd& w) { w.view_->SetPanMode(false); }},
      {cmd::kMonitorReset, "Reset View", MonitorToolImage::kReset, "Reset view", false,
       [](CMonitorWnd& w) {
         w.view_->SetPanMode(false);
         w.view_->ResetView();
       }},
  };
  return rows;
}

void CMonitorWnd::OnTool(wxCommandEvent& e) {
  if (view_ == nullptr) return;
  for (const ToolRow& row : ToolRows())
    if (row.id == e.GetId()) {
      row.run(*this);
      SyncTools();
      return;
    }
  e.Skip();
}

void CMonitorWnd::CopyView() {
  const std::string text = view_->CopyText();
  if (text.empty()) return;  // no log: nothing copied, nothing said
  if (!common::CopyTextToClipboard(text)) return;
  lastCopy_ = text;
  if (copied)
    copied();
  else
    doc_.App().Prompt().Ask(kMonitorCopiedMessage, common::PromptButtons::Ok, common::PromptIcon::Information);
}

CMonitorWnd* ShowConvergenceMonitor(wxWindow* owner, CKelviaDoc& doc, MonitorEvents& events, const MonitorLook& look,
                                    bool activate) {
  auto* monitor = new CMonitorWnd(owner, doc, events, look);
  if (activate)
    monitor->Show();
  else
    monitor->ShowWithoutActivating();
  // As the data does: the empty view until the first refresh, served when the loop idles.
  monitor->OnMonitorEvent({MonitorEventKind::kRedraw});
  return monitor;
}

}  // namespace modeller
