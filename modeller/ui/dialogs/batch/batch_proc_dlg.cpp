#include "modeller/ui/dialogs/batch/batch_proc_dlg.hpp"

#include <array>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "common/text/user_prompt.hpp"
#include "modeller/profile/batch_list.hpp"
#include "modeller/forms/batch/batch_queue_commands.hpp"
#include "modeller/ui/dialogs/batch/tipped_static.hpp"
#include "modeller/ui/look/icon_strip.hpp"
#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {
namespace {

namespace c = batch_controls;
namespace b = batch_ids;

constexpr int kHighestWindowId = 32767;
constexpr std::uint32_t kSeeThrough = 0xFF00FF;  // COLORREF of the strips' transparent pixels
const wxColour kMagenta(255, 0, 255);
constexpr int kHoverMs = 400;
constexpr int kTipCheckMs = 1000;
constexpr int kTipOffset = 14;
constexpr int kDragScrollMs = 50;

// The drag cursor: an arrow carrying a small page.
wxCursor DragCursor() {
  wxBitmap picture(32, 32, 24);
  {
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(kMagenta));
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    const wxPoint arrow[] = {{0, 0}, {0, 15}, {4, 11}, {7, 17}, {9, 16}, {6, 10}, {11, 10}};
    dc.DrawPolygon(7, arrow);
    dc.DrawRectangle(10, 16, 12, 10);
    dc.DrawLine(12, 19, 20, 19);
    dc.DrawLine(12, 22, 20, 22);
  }
  wxImage image = picture.ConvertToImage();
  image.SetMaskColour(255, 0, 255);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 0);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 0);
  return wxCursor(image);
}

// The item's state: waiting grey, running blue, completed green, failed red.
wxBitmap StateStrip() {
  static const std::array<wxColour, 4> colours = {wxColour(150, 150, 150), wxColour(0, 90, 220),
                                                  wxColour(0, 160, 60), wxColour(210, 30, 30)};
  return IconStrip(4, 16, 14, [](wxDC& dc, int k, const wxRect& cell) {
    dc.SetPen(wxPen(colours[static_cast<std::size_t>(k)]));
    dc.SetBrush(wxBrush(colours[static_cast<std::size_t>(k)]));
    dc.DrawEllipse(cell.x + 2, cell.y + 1, 12, 12);
  });
}

// The current item's marker: nothing, or a black triangle pointing at the state.
wxBitmap MarkerStrip() {
  return IconStrip(2, 27, 14, [](wxDC& dc, int k, const wxRect& cell) {
    if (k == 0) return;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    const wxPoint tip[] = {{cell.x + 1, cell.y + 2}, {cell.x + 9, cell.y + 7}, {cell.x + 1, cell.y + 12}};
    dc.DrawPolygon(3, tip);
  });
}

// How the item starts: a blank page from scratch, a page with a corner arrow for a restart.
wxBitmap StartStrip() {
  return IconStrip(2, 18, 16, [](wxDC& dc, int k, const wxRect& cell) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(cell.x + 4, cell.y + 1, 10, 14);
    if (k == 1) {
      dc.SetBrush(wxBrush(wxColour(0, 90, 220)));
      dc.DrawRectangle(cell.x + 6, cell.y + 8, 6, 5);
    }
  });
}

struct ButtonRow {
  int id;
  const char* text;
};
constexpr ButtonRow kOwnButtons[] = {{c::kAdd, "&Add..."}, {c::kRename, "&Rename..."}, {c::kRemove, "Remove"},
                                     {c::kRemoveAll, "Remove All"}};
constexpr ButtonRow kAppButtons[] = {{b::kNew, "&New"},       {b::kOpen, "&Open..."},       {b::kSave, "&Save"},
                                     {b::kSaveAs, "Save &As..."}, {b::kStart, "S&tart"},       {b::kContinue, "&Continue"}, {b::kStop, "Sto&p"},
                                     {b::kAbort, "&Abort"},       {b::kServers, "Ser&vers..."}};

// The running solver's commands, as the Solve menu has them; the switches are push-like.
struct SolverButton {
  int id;
  const char* text;
  bool toggle;
};
constexpr SolverButton kSolverButtons[] = {{cmd::kSolverOutputPlotFile, "&Output Plot File", false},
                                           {cmd::kSolverToggleHeat, "Start T", true},
                                           {cmd::kSolverSetPriority, "&Yield", true},
                                           {cmd::kConvergenceMonitor, "Show &Monitor", true}};

int TextWidth(wxWindow* window, std::string_view text) {
  return window->GetTextExtent(gui::ToWx(std::string(text))).GetWidth();
}

}  // namespace

CBatchProcDlg::CBatchProcDlg(wxWindow* parent, BatchWindowHost host)
    : wxDialog(parent, c::kDialog, gui::ToWx(BatchQueueTitle("")), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX),
      host_(std::move(host)) {
  list_ = new wxListCtrl(this, c::kList, wxDefaultPosition, wxSize(420, 260), wxLC_REPORT | wxLC_SINGLE_SEL);
  line1_ = new CTippedStatic(this, c::kLine1, wxSize(420, -1));
  line2_ = new CTippedStatic(this, c::kLine2, wxSize(420, -1));
  form_ = std::make_unique<CBatchProcDlgForm>(
      *host_.list, *host_.prompt, [this](std::string_view t) { return TextWidth(list_, t); },
      [this](std::string_view t) { return TextWidth(line1_, t); });
  BuildImages();

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto add_button = [&](int id, const char* text) {
    // The toolkit takes ids below 32767 only: a higher command's button gets one of its own.
    auto* button = new wxButton(this, id < kHighestWindowId ? id : wxID_ANY, text);
    buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 2);
    buttons_.emplace_back(id, button);
    wxEvtHandler& target = id < kHighestWindowId ? static_cast<wxEvtHandler&>(*this) : *button;
    const int bound = id < kHighestWindowId ? id : wxID_ANY;
    target.Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnButton(id); }, bound);
    target.Bind(wxEVT_UPDATE_UI, [this, id](wxUpdateUIEvent& e) {
      e.Enable(form_->IsOwnButton(id) ? form_->Enabled(id) : host_.commandEnabled && host_.commandEnabled(id));
    }, bound);
  };
  for (const ButtonRow& row : kOwnButtons) add_button(row.id, row.text);
  buttons->AddSpacer(6);
  for (const ButtonRow& row : kAppButtons) add_button(row.id, row.text);
  for (const SolverButton& row : kSolverButtons) {
    if (!row.toggle) {
      add_button(row.id, row.text);
      continue;
    }
    auto* toggle = new wxToggleButton(this, wxID_ANY, row.text);
    buttons->Add(toggle, 0, wxEXPAND | wxBOTTOM, 2);
    buttons_.emplace_back(row.id, toggle);
    toggle->Bind(wxEVT_TOGGLEBUTTON, [this, id = row.id](wxCommandEvent&) { OnButton(id); });
    toggle->Bind(wxEVT_UPDATE_UI, [this, id = row.id](wxUpdateUIEvent& e) {
      e.Enable(host_.commandEnabled && host_.commandEnabled(id));
      const bool on = host_.commandChecked && host_.commandChecked(id);
      e.Check(on);
      // The temperature switch names what pressing it does.
      if (id == cmd::kSolverToggleHeat) e.SetText(on ? "Stop T" : "Start T");
    });
  }
  network_ = new wxCheckBox(this, b::kNetwork, "N&etwork");
  buttons->Add(network_, 0, wxTOP | wxBOTTOM, 4);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(host_.commandEnabled && host_.commandEnabled(b::kNetwork)); },
       b::kNetwork);
  auto* close = new wxButton(this, c::kClose, "Close");
  buttons->Add(close, 0, wxEXPAND | wxTOP, 6);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TryClose(); }, c::kClose);
  // The help command's own id is beyond the toolkit's.
  auto* help = new wxButton(this, wxID_HELP, "&Help");
  buttons->Add(help, 0, wxEXPAND | wxTOP, 2);
  buttons_.emplace_back(c::kHelp, help);
  help->Enable(static_cast<bool>(host_.showHelp));
  help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (host_.showHelp) host_.showHelp();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    if (!e.CanVeto()) {
      Destroy();
      return;
    }
    TryClose();
  });

  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(list_, 1, wxEXPAND | wxBOTTOM, 4);
  left->Add(line1_, 0, wxEXPAND | wxBOTTOM, 2);
  left->Add(line2_, 0, wxEXPAND);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(left, 1, wxEXPAND | wxALL, 8);
  top->Add(buttons, 0, wxTOP | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  gui::FitDialogToScreen(*this, nullptr);
  SetDefaultItem(FindWindow(b::kStart));

  list_->InsertColumn(0, "-", wxLIST_FORMAT_LEFT,
                      list_->GetClientSize().GetWidth() - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list_));
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    if (filling_) return;
    form_->Select(static_cast<int>(e.GetIndex()));
    ShowStatus();
  });
  list_->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& e) { OnKey(e); });
  list_->Bind(wxEVT_LIST_BEGIN_DRAG, [this](wxListEvent&) {
    drag_source_ = form_->Selected();
    if (drag_source_ < 0) return;
    drop_target_ = -1;
    list_->CaptureMouse();
    drag_timer_.Start(kDragScrollMs);
  });
  row_tip_ = new common::CMonitorProbeTip(this, wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
  hover_timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (!tip_timer_.IsRunning() && ShowItemTip(wxGetMousePosition())) tip_timer_.Start(kTipCheckMs);
  });
  tip_timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (ShowItemTip(wxGetMousePosition())) {
      row_tip_->Refresh();
      return;
    }
    HideRowTip();
    tip_timer_.Stop();
  });
  // The rows lie in a window of their own, under the header: the pointer's moves come there.
  RowsArea()->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
    e.Skip();
    hover_timer_.Stop();
  });
  RowsArea()->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    e.Skip();
    row_tip_->Hide();
    hover_timer_.StartOnce(kHoverMs);
  });
  // While dragging the list holds the pointer: its moves come in the list's own coordinates.
  list_->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    e.Skip();
    if (drag_source_ >= 0) DragOver(ScreenPointOf(e));
  });
  list_->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    e.Skip();
    if (drag_source_ < 0) return;
    DragOver(ScreenPointOf(e));
    const int source = drag_source_, target = drop_target_;
    EndDrag();
    if (form_->Drop(source, target) >= 0) ShowRows();
  });
  drag_timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ScrollWhileDragging(); });
  list_->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { EndDrag(); });
  Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
    e.Skip();
    if (e.GetEventObject() == this && host_.closed) std::exchange(host_.closed, nullptr)();
  });

  form_->SetWidths(list_->GetClientSize().GetWidth(), line1_->GetClientSize().GetWidth(),
                   line2_->GetClientSize().GetWidth());
  OnUpdate(batch_hints::kWholeList);
}

CBatchProcDlg::~CBatchProcDlg() {
  drag_timer_.Stop();
  hover_timer_.Stop();
  tip_timer_.Stop();
  if (list_ != nullptr && list_->HasCapture()) list_->ReleaseMouse();
}

bool CBatchProcDlg::ShowItemTip(const wxPoint& screen) {
  int flags = 0;
  const long row = list_->HitTest(RowsArea()->ScreenToClient(screen), flags);
  if (row < 0 || (flags & wxLIST_HITTEST_ONITEM) == 0) return false;
  const std::string whole = form_->TipOf(static_cast<int>(row));
  if (whole.empty()) {  // the row shows its whole path
    HideRowTip();
    return false;
  }
  if (row_tip_->Row() != row) {
    row_tip_->SetTopLeft(screen + wxPoint(kTipOffset, kTipOffset));
    row_tip_->SetText(gui::ToWx(whole));
    row_tip_->SetRow(static_cast<int>(row));
  }
  // A child window: shown over the others without taking the focus from the list.
  row_tip_->Show();
  row_tip_->Raise();
  row_tip_->Refresh();
  return true;
}

wxWindow* CBatchProcDlg::RowsArea() const {
  wxWindow* area = list_->GetTargetWindow();
  return area != nullptr ? area : list_;
}

void CBatchProcDlg::HideRowTip() {
  row_tip_->Hide();
  row_tip_->SetText(wxString());
  row_tip_->SetRow(-1);
  row_tip_->SetTopLeft({0, 0});
}

void CBatchProcDlg::BuildImages() {
  const std::array<common::IconLayer, 3> layers = {
      common::IconLayer{0, wxRect(12, 1, 16, 14), StateStrip(), kSeeThrough},
      common::IconLayer{1, wxRect(1, 1, 27, 14), MarkerStrip(), kSeeThrough},
      common::IconLayer{2, wxRect(28, 0, 18, 16), StartStrip(), kSeeThrough}};
  state_images_.Create(46, 16, true);
  layered_.Build(state_images_, layers);
  list_->SetImageList(&state_images_, wxIMAGE_LIST_SMALL);
}

void CBatchProcDlg::OnUpdate(std::uint32_t hint) {
  form_->OnUpdate(hint);
  if (hint == batch_hints::kWholeList) {
    ShowRows();
  } else if ((hint & batch_hints::kStates) != 0) {
    // A run's state change: the images only, not the rows (a long queue is not filled again).
    for (const BatchRow& row : form_->Rows())
      if (row.index < list_->GetItemCount()) list_->SetItemImage(row.index, ImageOf(row));
  }
  SetTitle(gui::ToWx(form_->Title()));
  ShowStatus();
  Refresh();
  Update();
}

int CBatchProcDlg::ImageOf(const BatchRow& row) const {
  const std::array<int, 3> states = {row.state, row.current ? 1 : 0, row.image};
  return layered_.GetImageIndex(states);
}

void CBatchProcDlg::ShowRows() {
  HideRowTip();
  filling_ = true;
  list_->Freeze();
  list_->DeleteAllItems();
  long at = 0;
  for (const BatchRow& row : form_->Rows()) {
    const long item = list_->InsertItem(at++, gui::ToWx(row.text), ImageOf(row));
    // The queue index whole, the whole-path flag apart.
    list_->SetItemPtrData(item, static_cast<wxUIntPtr>(row.index) << 1 | (row.whole ? 1u : 0u));
  }
  if (form_->Selected() >= 0) {
    list_->SetItemState(form_->Selected(), wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  list_->Thaw();
  filling_ = false;
}

const common::CMonitorProbeTip& CBatchProcDlg::LineTip(int line) const { return (line == 0 ? line1_ : line2_)->Tip(); }

void CBatchProcDlg::ShowStatus() {
  for (int k = 0; k < 2; ++k) {
    const wxString shown = gui::ToWx(form_->Line(k).shown);
    (k == 0 ? line1_ : line2_)->SetTexts(shown, form_->Line(k).whole ? shown : gui::ToWx(form_->LineFull(k)));
  }
  UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

void CBatchProcDlg::OnButton(int id) {
  if (form_->IsOwnButton(id)) {
    if (form_->Press(id)) ShowRows();
    ShowStatus();
    return;
  }
  if (host_.runCommand) host_.runCommand(id);
}

void CBatchProcDlg::OnKey(wxListEvent& e) {
  BatchKey key = BatchKey::kOther;
  switch (e.GetKeyCode()) {
    case WXK_INSERT: key = BatchKey::kInsert; break;
    case WXK_DELETE: key = BatchKey::kDelete; break;
    case WXK_F2: key = BatchKey::kF2; break;
    case WXK_SPACE: key = BatchKey::kSpace; break;
    default: return;
  }
  // After the key's own handling, as a posted command.
  CallAfter([this, key] {
    form_->OnKey(key);
    ShowRows();
    ShowStatus();
  });
}

wxPoint CBatchProcDlg::ScreenPointOf(const wxMouseEvent& e) const {
  auto* from = dynamic_cast<wxWindow*>(e.GetEventObject());
  return (from != nullptr ? from : list_)->ClientToScreen(e.GetPosition());
}

void CBatchProcDlg::DragOver(const wxPoint& screen) {
  int flags = 0;
  const long row = list_->HitTest(RowsArea()->ScreenToClient(screen), flags);
  if (row == drop_target_) return;
  if (drop_target_ >= 0 && drop_target_ < list_->GetItemCount())
    list_->SetItemState(drop_target_, 0, wxLIST_STATE_DROPHILITED);
  drop_target_ = static_cast<int>(row);
  if (row < 0) {
    list_->SetCursor(wxCursor(wxCURSOR_NO_ENTRY));
  } else {
    list_->SetItemState(row, wxLIST_STATE_DROPHILITED, wxLIST_STATE_DROPHILITED);
    if (!drag_cursor_.IsOk()) drag_cursor_ = DragCursor();
    list_->SetCursor(drag_cursor_);
  }
}

void CBatchProcDlg::ScrollWhileDragging() {
  if (drag_source_ < 0) {
    drag_timer_.Stop();
    return;
  }
  const wxPoint screen = wxGetMousePosition();
  const wxRect rows(RowsArea()->GetScreenPosition(), RowsArea()->GetClientSize());
  if (!rows.Contains(screen) || list_->GetItemCount() == 0) return;
  // Within a scroll bar's width of the top or the bottom edge: one row on.
  const int edge = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list_);
  const long top = list_->GetTopItem();
  if (screen.y < rows.GetTop() + edge) {
    if (top <= 0) return;
    list_->EnsureVisible(top - 1);
  } else if (screen.y > rows.GetBottom() - edge) {
    const long below = top + list_->GetCountPerPage();
    if (below >= list_->GetItemCount()) return;
    list_->EnsureVisible(below);
  } else {
    return;
  }
  DragOver(screen);
}

void CBatchProcDlg::EndDrag() {
  drag_timer_.Stop();
  if (list_->HasCapture()) list_->ReleaseMouse();
  if (drop_target_ >= 0 && drop_target_ < list_->GetItemCount())
    list_->SetItemState(drop_target_, 0, wxLIST_STATE_DROPHILITED);
  list_->SetCursor(wxNullCursor);
  drag_source_ = -1;
  drop_target_ = -1;
}

wxWindow* CBatchProcDlg::Button(int command) const {
  for (const auto& [id, button] : buttons_)
    if (id == command) return button;
  return nullptr;
}

bool CBatchProcDlg::NetworkChecked() const { return network_->GetValue(); }

bool CBatchProcDlg::TryClose() {
  const bool active = host_.batchActive && host_.batchActive();
  if (!form_->Close(active, host_.save)) return false;
  Destroy();
  return true;
}

}  // namespace modeller
