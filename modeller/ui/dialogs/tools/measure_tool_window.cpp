#include "modeller/ui/dialogs/tools/measure_tool_window.hpp"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/tools/distance_measure_dlg_form.hpp"
#include "modeller/forms/tools/obj_placement_dlg_form.hpp"
#include "modeller/forms/tools/set_ref_point_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace {

constexpr int kLength = unit_categories::kLength;

std::vector<FrameItem> MeasureLayout() {
  namespace m = measure_controls;
  return {
      {m::kBase[0], kDialogItself, " Base Point Coordinates (%s)   X:", m::kBaseLabel, kLength},
      {m::kBase[1], kDialogItself, "Y:"},
      {m::kBase[2], kDialogItself, "Z:"},
      {m::kLock, kDialogItself, "L&ock"},
      {m::kVector[0], kDialogItself, " Distance to Vertex (%s)   dX:", m::kVectorLabel, kLength},
      {m::kVector[1], kDialogItself, "dY:"},
      {m::kVector[2], kDialogItself, "dZ:"},
      {m::kLength, kDialogItself, "L:"},
      {m::kApply, kDialogItself, "&Apply"},
      {m::kClose, kDialogItself, "&Close"},
  };
}

std::vector<FrameItem> PlacementLayout() {
  namespace p = placement_controls;
  std::vector<FrameItem> layout = {
      {p::kPoint[0], kDialogItself, "Reference Point coordinates { X; Y; Z }  (%s):", p::kPointLabel, kLength},
      {p::kPoint[1], kDialogItself, ""},
      {p::kPoint[2], kDialogItself, ""},
      {p::kEditPoint, kDialogItself, "&Edit...", wxID_ANY, -1, false, false, true},
      {p::kMove, kDialogItself, "&Move"},
      {p::kResize, kDialogItself, "&Resize"},
  };
  const char* axes[3] = {"&X    =", "&Y    =", "&Z    ="};
  const char* columns[4] = {" Min", " Center", " Max", " Origin"};
  for (int a = 0; a < 3; ++a)
    for (int c = 0; c < 4; ++c) {
      // The unit label heads the first row; each cell is labelled by its axis and column.
      FrameItem cell{p::kCell[a][c], kDialogItself, c == 0 ? axes[a] : columns[c]};
      if (a == 0 && c == 0) cell = {p::kCell[0][0], kDialogItself, "(%s)  &X    = Min", p::kUnitLabel, kLength};
      layout.push_back(cell);
    }
  layout.push_back({p::kApply, kDialogItself, "&Apply"});
  layout.push_back({p::kClose, kDialogItself, "&Close"});
  return layout;
}

std::vector<FrameItem> RefPointLayout() {
  namespace r = ref_point_controls;
  std::vector<FrameItem> layout = {
      {r::kCoordinate[0], kDialogItself, " Coordinates (%s)   X:", r::kUnitLabel, kLength},
      {r::kCoordinate[1], kDialogItself, "Y:"},
      {r::kCoordinate[2], kDialogItself, "Z:"},
  };
  // The captions outlive the layout, which holds their text; built once.
  static const std::vector<std::string> captions = [] {
    const char* names[4] = {"Min", "Center", "Max", "Origin"};
    const char* axes[3] = {"x ", "y ", "z "};
    std::vector<std::string> all;
    for (int a = 0; a < 3; ++a)
      for (const char* n : names) all.push_back(std::string(axes[a]) + n);
    return all;
  }();
  for (int a = 0; a < 3; ++a)
    for (int i = 0; i < 4; ++i) layout.push_back({r::kChoice[a][i], kDialogItself, captions[static_cast<std::size_t>(a * 4 + i)].c_str()});
  layout.push_back({r::kShow, kDialogItself, "&Show Reference Point "});
  layout.push_back({form_buttons::kOk, kDialogItself, "OK"});
  layout.push_back({r::kReset, kDialogItself, "&Reset"});
  layout.push_back({form_buttons::kCancel, kDialogItself, "Cancel"});
  return layout;
}

std::vector<FrameItem> LayoutOf(int dialog) {
  if (dialog == measure_controls::kDialog) return MeasureLayout();
  if (dialog == placement_controls::kDialog) return PlacementLayout();
  return RefPointLayout();
}

}  // namespace

CMeasureToolWindow::CMeasureToolWindow(wxWindow* parent, std::shared_ptr<CToolDlgForm> form, CKelviaDoc& doc,
                                       MeasureWindows& home, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, form, LayoutOf(form->DialogId()), 0, prompt), tool_(*form), doc_(&doc), home_(&home) {
  if (auto* measure = dynamic_cast<CDistanceMeasureDlgForm*>(&tool_)) {
    status_ = new wxStaticText(this, measure_controls::kObject, gui::ToWx(measure->ObjectText()));
    GetSizer()->Insert(0, status_, 0, wxALL, 4);
    // Grid mode closes it, once the notification that said so is over.
    measure->onCloseRequest = [this] {
      CallAfter([this] {
        if (!tool_.Closed()) tool_.Press(measure_controls::kClose);
        Destroy();
      });
    };
  } else if (auto* placement = dynamic_cast<CObjPlacementDlgForm*>(&tool_)) {
    status_ = new wxStaticText(this, placement_controls::kHeader, gui::ToWx(placement->Header()));
    GetSizer()->Insert(0, status_, 0, wxALL, 4);
    // Enter applies the page; its Close applies and closes.
    SetAffirmativeId(placement_controls::kApply);
  } else if (auto* ref = dynamic_cast<CSetRefPointDlgForm*>(&tool_)) {
    status_ = new wxStaticText(this, ref_point_controls::kGroup, gui::ToWx(ref->GroupText()));
    GetSizer()->Insert(0, status_, 0, wxALL, 4);
    for (int id : ref_point_controls::kCoordinate)
      if (wxWindow* box = Item(id)) {
        box->Bind(wxEVT_SET_FOCUS, [ref, id](wxFocusEvent& e) { ref->SetFocusedBox(id), e.Skip(); });
        box->Bind(wxEVT_KILL_FOCUS, [ref](wxFocusEvent& e) { ref->SetFocusedBox(0), e.Skip(); });
      }
  }
  SetEscapeId(tool_.DialogId() == measure_controls::kDialog ? measure_controls::kClose : form_buttons::kCancel);
  // Listening after the form: the form has taken a notification in when the window shows it.
  doc.DocListeners().Add(this);
  const auto kept = home.places.find(tool_.DialogId());
  if (kept != home.places.end()) {
    Move(kept->second);
    KeepPlacement();  // not centred on the main window as a first opening is
  }
  ShowForm();
  Fit();
}

CMeasureToolWindow::~CMeasureToolWindow() {
  MeasureWindows* home = home_;
  LeaveHome();
  LetGo();
  if (home != nullptr) home->open.Forget(this);
}

void CMeasureToolWindow::LeaveHome() {
  if (home_ != nullptr) home_->places[tool_.DialogId()] = GetPosition();
  home_ = nullptr;
}

void CMeasureToolWindow::LetGo() {
  if (doc_ != nullptr) doc_->DocListeners().Remove(this);
  doc_ = nullptr;
  tool_.ForgetDocument();
}

void CMeasureToolWindow::OnUpdate(const void*, std::uint64_t, CNodeObj*) {
  if (!tool_.Closed()) ShowForm();
}

void CMeasureToolWindow::Raise() {
  Show();
  wxDialog::Raise();
}

void CMeasureToolWindow::Dismiss() {
  LeaveHome();  // the set has forgotten it already
  LetGo();
  Hide();
  CPropertyPanel::Destroy();
}

bool CMeasureToolWindow::Destroy() {
  MeasureWindows* home = home_;
  LeaveHome();
  if (home != nullptr) home->open.Forget(this);
  LetGo();
  return CPropertyPanel::Destroy();
}

void CMeasureToolWindow::AfterShowForm() {
  if (status_ == nullptr) return;
  std::string text;
  bool page = page_shown_;
  if (auto* measure = dynamic_cast<CDistanceMeasureDlgForm*>(&tool_)) text = measure->ObjectText();
  if (auto* placement = dynamic_cast<CObjPlacementDlgForm*>(&tool_)) {
    text = placement->PageShown() ? placement->Header() : std::string();
    page = placement->PageShown();
  }
  if (auto* ref = dynamic_cast<CSetRefPointDlgForm*>(&tool_)) text = ref->GroupText();
  if (gui::FromWx(status_->GetLabel()) != text) status_->SetLabel(gui::ToWx(text));
  if (page != page_shown_) {
    // The page came or went: the window grows or shrinks around it.
    page_shown_ = page;
    Layout();
    Fit();
  }
}

void OpenMeasureToolWindow(wxWindow* parent, MeasureWindows& windows, CKelviaDoc& doc, int command,
                           const std::function<std::unique_ptr<CToolDlgForm>()>& make, common::IUserPrompt& prompt,
                           std::function<void(int command)> run_command) {
  windows.open.Open(doc, command, [&]() -> IToolWindow* {
    std::unique_ptr<CToolDlgForm> form = make ? make() : nullptr;
    if (!form) return nullptr;
    if (auto* placement = dynamic_cast<CObjPlacementDlgForm*>(form.get()))
      placement->onEditReferencePoint = [run_command] {
        if (run_command) run_command(placement_controls::kEditPoint);
      };
    auto* window = new CMeasureToolWindow(parent, std::shared_ptr<CToolDlgForm>(std::move(form)), doc, windows, prompt);
    window->Show();
    return window;
  });
}

}  // namespace modeller
