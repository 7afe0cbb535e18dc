#include "modeller/ui/dialogs/studies/opt_center_dlg.hpp"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/tglbtn.h>

#include "common/ui/clipboard.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/app/study_run.hpp"
#include "modeller/checks/model_checks.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/studies/opt_center_ids.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/ui/dialogs/frame/frame_windows.hpp"
#include "modeller/ui/dialogs/studies/cmd_parameters_dlg.hpp"
#include "modeller/ui/dialogs/studies/iconed_status_line.hpp"
#include "modeller/ui/dialogs/studies/select_object_dlg.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace opt_center_dlg {

namespace oc = opt_center_controls;
constexpr int kMethod = COptCenterDlgForm::kMethodPage, kTask = COptCenterDlgForm::kTaskPage;
constexpr int kTickMs = 250;
constexpr int kDetailsHeight = 96;

std::vector<FrameItem> Layout() {
  return {
      {sheet_controls::kTabs, kDialogItself, "Page"},
      {kPanelSlot},
      {.id = oc::kParametric, .panel = kMethod, .caption = "&Parametric Study", .radioGroup = 1},
      {.id = oc::kOptimisation, .panel = kMethod, .caption = "&Optimization Study", .radioGroup = 1},
      {oc::kIterations, kMethod, "&Max Number of Iterations"},
      {oc::kConvergence, kMethod, "&Convergence Precision"},
      {oc::kUnconverged, kMethod, "&Unconverged Case Precision"},
      {oc::kThreshold, kMethod, "&Threshold"},
      {oc::kFixAutomatically, kMethod, "&Fix Automatically"},
      {oc::kCasesPerParameter, kMethod, "C&ases per Parameter"},
      {oc::kOptPrecision, kMethod, "Optimi&zation Precision"},
      {10864, COptCenterDlgForm::kParameterPage, "&Add object..."},
      {kParametersButton, COptCenterDlgForm::kParameterPage, "Parameter..."},
      {10865, COptCenterDlgForm::kParameterPage, "&Remove"},
      {10866, COptCenterDlgForm::kParameterPage, "Remove All"},
      {10875, COptCenterDlgForm::kObjectivePage, "&Add object..."},
      {10876, COptCenterDlgForm::kObjectivePage, "&Remove"},
      {10877, COptCenterDlgForm::kObjectivePage, "Remove All"},
      {10818, COptCenterDlgForm::kConstraintPage, "&Add object..."},
      {10943, COptCenterDlgForm::kConstraintPage, "&Remove"},
      {10944, COptCenterDlgForm::kConstraintPage, "Remove A&ll"},
      {.id = oc::kDetailsBox, .panel = kTask, .caption = "", .readOnlyText = true},
      {oc::kDetails, kTask, "<< Details"},
      {oc::kNetwork, kTask, "Network"},
      {oc::kBuildMap, kTask, "&Build Map"},
      {oc::kStart, kTask, "&Start"},
      {oc::kStop, kTask, "S&top"},
      {oc::kCopy, kTask, "&Copy"},
      {oc::kViewCase, kTask, "View &Case"},
      {oc::kViewPlot, kTask, "View &Plot"},
      {oc::kServers, kTask, "Ser&vers..."},
      {oc::kHelp, kDialogItself, "Help"},
      {oc::kClose, kDialogItself, "Close"},
  };
}

// The six states' icons in state order: invalid red, waiting white, solved green, not started
// yellow, running grey, restartable blue.
wxBitmap StateIcon(int state) {
  static const wxColour kColours[] = {wxColour(220, 0, 0),   wxColour(255, 255, 255), wxColour(0, 170, 0),
                                      wxColour(240, 200, 0), wxColour(128, 128, 128), wxColour(0, 80, 220)};
  wxBitmap bitmap(16, 16);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(wxBrush(kColours[state]));
  dc.DrawEllipse(1, 1, 14, 14);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

OptCenterRuns WindowRuns(CAppObj& app, CKelviaDoc& doc, const OptCenterPrograms& programs) {
  OptCenterRuns runs;
  runs.start = [&app](std::string& why) { return app.Study().Start(why); };
  runs.stop = [&app] { app.Study().Stop(); };
  runs.launch = [start = programs.start](const platform::LaunchOptions& launch) {
    std::vector<std::string> argv{launch.program};
    argv.insert(argv.end(), launch.arguments.begin(), launch.arguments.end());
    return start && start(argv);
  };
  runs.programFile = app.Paths().folder + "boardwise";
  runs.viewer = app.Paths().viewer;
  runs.openInViewer = programs.openInViewer;
  runs.setClipboardText = [](const std::string& text) { (void)common::CopyTextToClipboard(text); };
  runs.tellCaptioned = [](const std::string& caption, const std::string& text) {
    if (auto* program = dynamic_cast<gui::App*>(wxTheApp))
      (void)program->MessageBox(text, gui::Buttons::ok, gui::Icon::information, caption);
  };
  runs.modelUsable = [&app] { return !app.Session().Checks().HasModelConflicts(true); };
  runs.projectPath = doc.GetPathName();
  runs.closeMonitor = programs.closeMonitor;
  return runs;
}

// The window of the list's rows, which takes the mouse (without a header the list's only child;
// the list itself where it draws its rows itself).
wxWindow* RowsWindow(wxListCtrl& list) {
  return list.GetChildren().empty() ? static_cast<wxWindow*>(&list) : list.GetChildren().front();
}

COptCenterDlg* OpenWindow(const FrameWindows& windows) {
  return dynamic_cast<COptCenterDlg*>(windows.optCentre.get());
}

}  // namespace opt_center_dlg

void CloseOptCenter(FrameWindows& windows, const CKelviaDoc& doc) {
  COptCenterDlg* going = opt_center_dlg::OpenWindow(windows);
  if (going == nullptr || going->IsBeingDeleted() || going->doc_ != &doc) return;
  going->timer_->Stop();
  going->doc_->SetBusy(false);
  going->doc_ = nullptr;
  // Deleted now, not at the next idle time: its pending events name the document that goes.
  delete going;
}

bool OptCenterRunsOnNetwork(const FrameWindows& windows) {
  COptCenterDlg* open = opt_center_dlg::OpenWindow(windows);
  return open != nullptr && !open->IsBeingDeleted() && open->Sheet().TaskPage().RunsOnNetwork();
}

COptCenterDlg::COptCenterDlg(wxWindow* parent, std::shared_ptr<COptCenterDlgForm> form, CAppObj& app,
                             WindowPlacementRecord& placement, std::function<void()> help,
                             OptSingleObjectChooser chooseOne, const OptCenterPrograms* programs)
    : CPropertyPanel(parent, form, opt_center_dlg::Layout(), form->PageCount(), app.Context().Prompt()),
      sheet_(*form), app_(app), placement_(placement) {
  // No other project opens while the window works on this one.
  doc_ = app.HasSession() ? app.Session().OpenDocument() : nullptr;
  if (doc_ != nullptr) doc_->SetBusy(true);
  if (programs != nullptr) {
    command_ = programs->command;
    command_state_ = programs->commandState;
  }
  namespace oc = opt_center_controls;
  SetWindowStyleFlag(GetWindowStyleFlag() | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX);
  wxPanel* page = Panel(opt_center_dlg::kTask);
  // The list's captions take two lines: a header of our own stands over a list without one.
  header_ = new CTwoLineHeader(page, wxID_ANY, [this](int column) {
    if (sheet_.TaskPage().SortBy(sheet_, column)) ShowForm();
  });
  cases_ = new wxListCtrl(page, oc::kCaseList, wxDefaultPosition, wxSize(520, 200),
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER);
  icons_ = std::make_unique<wxImageList>(16, 16, false, 6);
  for (int state = 0; state < 6; ++state) icons_->Add(opt_center_dlg::StateIcon(state));
  cases_->SetImageList(icons_.get(), wxIMAGE_LIST_SMALL);
  cases_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    if (filling_) return;
    (void)sheet_.Choose(opt_center_controls::kCaseList, static_cast<int>(e.GetIndex()));
    ShowForm();
  });
  cases_->Bind(wxEVT_LIST_COL_END_DRAG, [this](wxListEvent& e) {
    e.Skip();
    CallAfter([this] { FillHeader(); });
  });
  // A click on a row's icon changes its case's state; on its text it selects the row.
  if (wxWindow* rows = opt_center_dlg::RowsWindow(*cases_)) {
    rows->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
      e.Skip();
      int flags = 0;
      const long row = cases_->HitTest(e.GetPosition(), flags);
      if (row < 0 || (flags & wxLIST_HITTEST_ONITEMICON) == 0) return;
      sheet_.TaskPage().ClickIcon(static_cast<int>(row));
      FillCases();
    });
    // The header follows the rows sideways.
    for (const wxEventTypeTag<wxScrollWinEvent>& scrolled : {wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE, wxEVT_SCROLLWIN_LINEUP,
                                       wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                                       wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM})
      rows->Bind(scrolled, [this](wxScrollWinEvent& e) {
        e.Skip();
        CallAfter([this] { FillHeader(); });
      });
  }
  auto* list = new wxBoxSizer(wxVERTICAL);
  list->Add(header_, 0, wxEXPAND);
  list->Add(cases_, 1, wxEXPAND);
  // The monitor and the solver's priority, as the main window's commands have them.
  auto* commands = new wxBoxSizer(wxHORIZONTAL);
  for (const auto& [id, text] : {std::pair{cmd::kConvergenceMonitor, "Show &Monitor"}, std::pair{cmd::kSolverSetPriority, "&Yield"}}) {
    // Window ids stop below the commands' numbers: the button keeps its command beside it.
    auto* toggle = new wxToggleButton(page, wxID_ANY, text);
    toggle->Bind(wxEVT_TOGGLEBUTTON, [this, id = id](wxCommandEvent&) {
      if (command_) command_(id);
      ShowCommandStates();
    });
    commands_.emplace_back(id, toggle);
    commands->Add(toggle, 0, wxRIGHT, 4);
  }
  // The details box below the list, across its width: shown, the list gives up its height.
  if (wxWindow* details = Item(oc::kDetailsBox, opt_center_dlg::kTask)) {
    if (wxSizer* row = details->GetContainingSizer()) row->Detach(details);
    details->SetMinSize(wxSize(-1, opt_center_dlg::kDetailsHeight));
    list->Add(details, 0, wxEXPAND | wxTOP, 4);
  }
  list->Add(commands, 0, wxTOP, 4);
  // The page keeps the box's room while it is hidden: the list grows into it.
  list->SetMinSize(wxSize(-1, header_->GetBestSize().GetHeight() + cases_->GetMinSize().GetHeight() +
                                  opt_center_dlg::kDetailsHeight + 4 + commands->GetMinSize().GetHeight() + 4));
  if (wxSizer* sizer = page->GetSizer()) sizer->Insert(0, list, 1, wxEXPAND | wxALL, 4);
  // The Parameterization page's "New Parameter..." and "Parameter...": the parameters dialog
  // over this window.
  sheet_.EntriesPage(OptEntryKind::kParameter)
      .SetParameterDialogs({[this](std::int32_t category) {
                              CCmdParameter* chosen = RunModelParametersDialog(this, app_, ParametersMode::kSelect, category);
                              return chosen != nullptr ? chosen->GetName() : std::string();
                            },
                            [this] { (void)RunModelParametersDialog(this, app_, ParametersMode::kManage, -1); }});
  // Each entry page's grid stands before its buttons and status line.
  for (const auto& [kind, panel] : {std::pair{OptEntryKind::kParameter, COptCenterDlgForm::kParameterPage},
                                   std::pair{OptEntryKind::kObjective, COptCenterDlgForm::kObjectivePage},
                                   std::pair{OptEntryKind::kConstraint, COptCenterDlgForm::kConstraintPage}}) {
    wxPanel* entries = Panel(panel);
    grids_.push_back(std::make_unique<COptEntriesGrid>(entries, sheet_, sheet_.EntriesPage(kind), panel, chooseOne,
                                                       [this] { ShowForm(); }));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grids_.back()->Window(), 1, wxEXPAND);
    column->Add(grids_.back()->StatusLine(), 0, wxEXPAND | wxTOP, 4);
    if (wxSizer* sizer = entries->GetSizer()) sizer->Insert(0, column, 1, wxEXPAND | wxALL, 4);
  }
  // The caption's close box closes as Close does: refused while a study runs.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    if (!e.CanVeto()) {
      e.Skip();
      return;
    }
    Press(opt_center_controls::kClose);
  });
  Bind(wxEVT_BUTTON, [help = std::move(help)](wxCommandEvent& e) {
    e.Skip();
    if (e.GetId() == opt_center_controls::kHelp && help) help();
  });
  timer_ = std::make_unique<wxTimer>(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
  timer_->Start(opt_center_dlg::kTickMs);
  // Every page as large as the largest, whichever one the sheet opens on.
  wxSize largest;
  for (int p = 0; p < sheet_.PageCount(); ++p) largest.IncTo(Panel(p)->GetBestSize());
  for (int p = 0; p < sheet_.PageCount(); ++p) Panel(p)->SetMinSize(largest);
  // Its smallest size is the one it first shows at (its pages as the form shows them), set then.
  Fit();
  if (placement_.IsSet() && placement_.right > placement_.left && placement_.bottom > placement_.top) {
    SetMinSize(wxDefaultSize);  // the layout's minimum holds all pages at once: the first show sets the real one
    SetSize(placement_.left, placement_.top, placement_.right - placement_.left, placement_.bottom - placement_.top);
    KeepPlacement();
  }
  AfterShowForm();
}

COptCenterDlg::~COptCenterDlg() {
  timer_->Stop();
  // The project the window was opened on, if it is still the open one.
  if (doc_ != nullptr && app_.HasSession() && app_.Session().OpenDocument() == doc_) doc_->SetBusy(false);
  const wxRect r = GetRect();
  placement_ = {44, 0, IsMaximized() ? 3 : 1, -1, -1, -1, -1, r.x, r.y, r.x + r.width, r.y + r.height};
}

void COptCenterDlg::Press(int id) {
  wxCommandEvent press(wxEVT_BUTTON, id);
  press.SetEventObject(this);
  ProcessWindowEvent(press);
}

void COptCenterDlg::OnTick() {
  ShowCommandStates();
  if (!sheet_.TaskPage().IsRunning()) return;
  app_.Study().Poll();
  // The rows follow the study; its end gives the buttons back.
  sheet_.TaskPage().SyncWithStudy(sheet_);
  sheet_.ShowCaseProgress(0, -2);
  if (!app_.Study().IsRunning()) sheet_.ShowCaseProgress(0, -1);
  ShowForm();
}

void COptCenterDlg::AfterShowForm() {
  // The details box shown or hidden: the list takes its height or gives it back.
  if (wxWindow* details = Item(opt_center_controls::kDetailsBox, opt_center_dlg::kTask);
      details != nullptr && details->IsShown() != details_shown_) {
    details_shown_ = details->IsShown();
    Panel(opt_center_dlg::kTask)->Layout();
  }
  FillCases();
  for (const std::unique_ptr<COptEntriesGrid>& grid : grids_) grid->Fill();
  ShowCommandStates();
}

wxToggleButton* COptCenterDlg::CommandButton(int command) const {
  for (const auto& [id, toggle] : commands_)
    if (id == command) return toggle;
  return nullptr;
}

void COptCenterDlg::ShowCommandStates() {
  for (const auto& [id, toggle] : commands_) {
    bool checked = false;
    const bool enabled = command_state_ && command_state_(id, checked);
    toggle->Enable(enabled);
    toggle->SetValue(checked);
  }
}

void COptCenterDlg::FillCases() {
  if (cases_ == nullptr) return;
  filling_ = true;
  const COptCenterTaskPageForm& page = sheet_.TaskPage();
  const std::vector<std::string>& captions = page.Captions();
  const bool anew = cases_->GetColumnCount() != static_cast<int>(captions.size());
  if (anew) {
    cases_->ClearAll();
    for (std::size_t c = 0; c < captions.size(); ++c)
      cases_->InsertColumn(static_cast<long>(c), wxString(), wxLIST_FORMAT_LEFT, c == 0 ? 70 : c == 1 ? 45 : 110);
  }
  const std::vector<std::vector<std::string>>& rows = page.Rows();
  if (cases_->GetItemCount() != static_cast<int>(rows.size())) {
    cases_->DeleteAllItems();
    for (std::size_t r = 0; r < rows.size(); ++r) cases_->InsertItem(static_cast<long>(r), wxString());
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size() && c < captions.size(); ++c)
      cases_->SetItem(static_cast<long>(r), static_cast<int>(c), gui::ToWx(rows[r][c]));
    const int state = page.States()[r];
    cases_->SetItemImage(static_cast<long>(r), state >= 0 && state < 6 ? state : 0);
    // The study's best case in red on yellow.
    const bool best = static_cast<int>(r) == page.BestRow();
    cases_->SetItemTextColour(static_cast<long>(r), best ? wxColour(255, 0, 0) : cases_->GetTextColour());
    cases_->SetItemBackgroundColour(static_cast<long>(r), best ? wxColour(255, 255, 0) : cases_->GetBackgroundColour());
  }
  FitColumns(anew);
  FillHeader();
  filling_ = false;
}

void COptCenterDlg::FitColumns(bool anew) {
  // The list's own margins either side of a cell's text; the first column also holds the icon.
  constexpr int kCellMargins = 16, kIconRoom = 16 + 6;
  const COptCenterTaskPageForm& page = sheet_.TaskPage();
  const std::vector<std::string>& captions = page.Captions();
  for (int c = 0; c < cases_->GetColumnCount() && c < static_cast<int>(captions.size()); ++c) {
    int need = header_->CaptionWidth(captions[static_cast<std::size_t>(c)]);
    for (const std::vector<std::string>& row : page.Rows())
      if (static_cast<std::size_t>(c) < row.size())
        need = std::max(need, cases_->GetTextExtent(gui::ToWx(row[static_cast<std::size_t>(c)])).x + kCellMargins +
                                  (c == 0 ? kIconRoom : 0));
    // A column the user widened or narrowed stays so until its content needs more.
    if (anew || cases_->GetColumnWidth(c) < need) cases_->SetColumnWidth(c, need);
  }
}

void COptCenterDlg::FillHeader() {
  const COptCenterTaskPageForm& page = sheet_.TaskPage();
  std::vector<int> widths;
  for (int c = 0; c < cases_->GetColumnCount(); ++c) widths.push_back(cases_->GetColumnWidth(c));
  header_->SetColumns(page.Captions(), std::move(widths));
  header_->SetSortMark(page.SortColumn(), page.SortAscending());
  int unit_x = 0, unit_y = 0;
  cases_->GetScrollPixelsPerUnit(&unit_x, &unit_y);
  header_->SetScrollOffset(cases_->GetViewStart().x * unit_x);
}

COptCenterDlg* OpenOptCenter(wxWindow* parent, CAppObj& app, FrameWindows& windows, WindowPlacementRecord& placement,
                             const OptCenterPrograms& programs) {
  CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
  if (doc == nullptr) return nullptr;
  if (COptCenterDlg* open = opt_center_dlg::OpenWindow(windows)) {
    open->Raise();
    return open;
  }
  SheetHost host;
  host.doc = doc;
  host.units = &app.Context().Units();
  host.memory = &app.Context().Dialogs();
  host.prompt = &app.Context().Prompt();
  host.unitsChanged = [&app] { app.OnUnitsTableChanged(); };
  OptObjectChooser choose = [doc, parent] {
    CNodeObj* root = doc->GetActiveContainer() != nullptr ? doc->GetActiveContainer() : doc->GetRoot();
    CSelectObjectDlg dialog(root, parent, true, nullptr);
    if (dialog.ShowModal() != wxID_OK) return std::vector<CNodeObj*>{};
    return dialog.Chosen();
  };
  OptSingleObjectChooser chooseOne = [doc, parent](CNodeObj* initial) {
    CSelectObjectDlg dialog(doc->GetRoot(), parent, false, initial);
    if (dialog.ShowModal() != wxID_OK) return std::vector<CNodeObj*>{};
    return dialog.Chosen();
  };
  auto form = std::make_shared<COptCenterDlgForm>(*doc, GetOptCenter(*doc), std::move(host),
                                                  opt_center_dlg::WindowRuns(app, *doc, programs), std::move(choose));
  auto* window = new COptCenterDlg(parent, form, app, placement, programs.help, std::move(chooseOne), &programs);
  windows.optCentre = window;
  window->Show();
  return window;
}

}  // namespace modeller
