#include "window/main_dialog.hpp"

#include <algorithm>

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "common/ui/clipboard.hpp"
#include "conversion/formula.hpp"
#include "platform/gui/wx_text.hpp"
#include "table/leave_question.hpp"
#include "window/about_dialog.hpp"
#include "window/editor_dialog.hpp"
#include "window/help_key.hpp"
#include "window/options_dialog.hpp"
#include "window/pictures.hpp"
#include "window/unitra_app.hpp"
#include "window/window_ids.hpp"

namespace unitra::window {

namespace {

// The window's size in dialog units, with and without the logo band at the top.
constexpr int kWidthDu = 166;
constexpr int kHeightDu = 100;
constexpr int kLogoDu = 30;

// The hidden mnemonic labels' commands, which focus their fields.
constexpr int kFocusQuantity = wxID_HIGHEST + 1;
constexpr int kFocusValue1 = wxID_HIGHEST + 2;
constexpr int kFocusValue2 = wxID_HIGHEST + 3;

template <typename T>
struct KeptValue {
  T& value;
  T before;
  ~KeptValue() { value = before; }
};

}  // namespace

MainDialog::MainDialog(UnitraApp& app)
    : wxDialog(nullptr, wxID_ANY, kProgramTitle, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX),
      app_(app),
      fields_(app.Units(), EvaluateUnitraFormula) {
  SetName("Unitra");
  SetIcons(DrawIcons());
  fields_.SetPrecision(app.Settings().precision);
  // "Hide Logo" takes effect at the next start: the layout is chosen once.
  BuildControls(!app.Settings().hide_logo);
  RefreshQuantityList();
  value1_->SetFocus();
  value1_->SelectAll();

  Bind(wxEVT_CLOSE_WINDOW, &MainDialog::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, &MainDialog::OnCharHook, this);
  Bind(wxEVT_LEFT_DOWN, &MainDialog::OnMouseDown, this);
  Bind(wxEVT_MOTION, &MainDialog::OnMouseMove, this);
  Bind(wxEVT_LEFT_UP, &MainDialog::OnMouseUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &MainDialog::OnCaptureLost, this);
}

MainDialog::~MainDialog() { app_.MainWindowGone(); }

void MainDialog::BuildControls(bool with_logo) {
  const int top = with_logo ? kLogoDu : 0;
  SetClientSize(ConvertDialogToPixels(wxSize(kWidthDu, with_logo ? kHeightDu : kHeightDu - kLogoDu)));
  auto at = [&](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y + top)); };
  auto size = [&](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };

  if (with_logo) {
    const wxSize logo = ConvertDialogToPixels(wxSize(kWidthDu - 14, kLogoDu - 9));
    auto* picture = new wxStaticBitmap(this, wxID_ANY, DrawLogo(logo), ConvertDialogToPixels(wxPoint(7, 5)), logo);
    // The logo is a bare part of the window: it drags the window too.
    picture->Bind(wxEVT_LEFT_DOWN, &MainDialog::OnMouseDown, this);
    picture->Bind(wxEVT_MOTION, &MainDialog::OnMouseMove, this);
    picture->Bind(wxEVT_LEFT_UP, &MainDialog::OnMouseUp, this);
  }
  // In tab order; each field after its hidden mnemonic label.
  (new wxStaticText(this, wxID_ANY, "&v", at(0, 0), size(1, 1)))->Hide();
  quantities_ = new wxOwnerDrawnComboBox(this, kQuantityList, "", at(7, 5), size(152, 12), 0, nullptr,
                                         wxCB_READONLY | wxODCB_STD_CONTROL_PAINT);
  (new wxStaticText(this, wxID_ANY, "&1", at(0, 0), size(1, 1)))->Hide();
  value1_ = new wxTextCtrl(this, kValue1, "", at(7, 21), size(74, 12), wxTE_RIGHT | wxTE_PROCESS_ENTER);
  unit1_ = new wxChoice(this, kUnit1, at(85, 21), size(74, 12));
  (new wxStaticText(this, wxID_ANY, "&2", at(0, 0), size(1, 1)))->Hide();
  value2_ = new wxTextCtrl(this, kValue2, "", at(7, 37), size(74, 12), wxTE_PROCESS_ENTER);
  unit2_ = new wxChoice(this, kUnit2, at(85, 37), size(74, 12));
  new wxButton(this, kUnitsButton, "&Units...", at(7, 53), size(36, 14));
  new wxButton(this, kOptionsButton, "&Options...", at(45, 53), size(36, 14));
  new wxButton(this, kAboutButton, "&About...", at(83, 53), size(36, 14));
  new wxButton(this, kHelpButton, "&Help", at(121, 53), size(36, 14));

  // The hidden labels cannot take a mnemonic in this toolkit: their letters are accelerators.
  wxAcceleratorEntry keys[] = {{wxACCEL_ALT, 'V', kFocusQuantity},
                               {wxACCEL_ALT, '1', kFocusValue1},
                               {wxACCEL_ALT, '2', kFocusValue2}};
  SetAcceleratorTable(wxAcceleratorTable(3, keys));
  Bind(wxEVT_MENU, &MainDialog::OnFocusField, this, kFocusQuantity, kFocusValue2);

  quantities_->Bind(wxEVT_COMBOBOX, &MainDialog::OnQuantity, this);
  unit1_->Bind(wxEVT_CHOICE, &MainDialog::OnUnit, this);
  unit2_->Bind(wxEVT_CHOICE, &MainDialog::OnUnit, this);
  value1_->Bind(wxEVT_TEXT, &MainDialog::OnValue, this);
  value2_->Bind(wxEVT_TEXT, &MainDialog::OnValue, this);
  // Enter in a field is consumed: nothing closes.
  value1_->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) {});
  value2_->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) {});
  Bind(wxEVT_BUTTON, &MainDialog::OnUnits, this, kUnitsButton);
  Bind(wxEVT_BUTTON, &MainDialog::OnOptions, this, kOptionsButton);
  Bind(wxEVT_BUTTON, &MainDialog::OnAbout, this, kAboutButton);
  Bind(wxEVT_BUTTON, &MainDialog::OnHelp, this, kHelpButton);
  HelpOnF1(*this);
}

void MainDialog::ShowAtStart() {
  const UnitraSettings& settings = app_.Settings();
  if (settings.use_default_position) {
    CentreOnScreen();
  } else {
    Move(settings.window_x, settings.window_y);
  }
  ApplyAlwaysOnTop();
  Show();
}

void MainDialog::ApplyAlwaysOnTop() {
  long style = GetWindowStyleFlag();
  style = app_.Settings().always_on_top ? style | wxSTAY_ON_TOP : style & ~static_cast<long>(wxSTAY_ON_TOP);
  SetWindowStyleFlag(style);
}

void MainDialog::RefreshQuantityList() {
  KeptValue<bool> guard{updating_, updating_};
  updating_ = true;
  fields_.Refill();
  quantity_data_.clear();
  wxArrayString names;
  int selected = 0;
  for (const ListItem& item : fields_.Quantities()) {
    if (item.data == fields_.CurrentQuantity()) selected = static_cast<int>(quantity_data_.size());
    names.Add(gui::ToWx(item.text));
    quantity_data_.push_back(item.data);
  }
  // One batch: the list of a large table is filled at once, not item by item.
  quantities_->Set(names);
  if (!quantity_data_.empty()) quantities_->SetSelection(selected);
  FillUnitLists();
}

void MainDialog::FillUnitLists() {
  KeptValue<bool> guard{updating_, updating_};
  updating_ = true;
  unit1_->Clear();
  unit2_->Clear();
  unit_data_.clear();
  for (const ListItem& item : fields_.Units()) {
    unit1_->Append(gui::ToWx(item.text));
    unit2_->Append(gui::ToWx(item.text));
    unit_data_.push_back(item.data);
  }
  auto select = [&](wxChoice* list, int unit) {
    if (unit_data_.empty()) return;
    const auto found = std::find(unit_data_.begin(), unit_data_.end(), unit);
    list->SetSelection(found == unit_data_.end() ? 0 : static_cast<int>(found - unit_data_.begin()));
  };
  select(unit1_, fields_.SourceUnit());
  select(unit2_, fields_.TargetUnit());
  ShowValues();
}

void MainDialog::ShowValues() {
  KeptValue<bool> guard{updating_, updating_};
  updating_ = true;
  // Written so that the controls notify; the guard keeps the notifications from converting.
  if (value1_->GetValue() != gui::ToWx(fields_.Value1())) value1_->SetValue(gui::ToWx(fields_.Value1()));
  if (value2_->GetValue() != gui::ToWx(fields_.Value2())) value2_->SetValue(gui::ToWx(fields_.Value2()));
}

void MainDialog::AfterConversion() {
  ShowValues();
  if (app_.Settings().copy_to_clipboard && fields_.LastResult()) {
    common::CopyTextToClipboard(*fields_.LastResult());  // a failure is silent
  }
}

void MainDialog::OnQuantity(wxCommandEvent& event) {
  if (updating_) return;
  const int item = event.GetSelection();
  if (item < 0 || item >= static_cast<int>(quantity_data_.size())) return;
  fields_.ChooseQuantity(quantity_data_[static_cast<std::size_t>(item)]);
  FillUnitLists();
}

void MainDialog::OnUnit(wxCommandEvent& event) {
  if (updating_) return;
  const int item = event.GetSelection();
  if (item < 0 || item >= static_cast<int>(unit_data_.size())) return;
  ++conversions_;
  const int unit = unit_data_[static_cast<std::size_t>(item)];
  if (event.GetId() == kUnit1) {
    fields_.ChooseSourceUnit(unit);
  } else {
    fields_.ChooseTargetUnit(unit);
  }
  AfterConversion();
}

void MainDialog::OnValue(wxCommandEvent& event) {
  if (updating_) return;
  ++conversions_;
  if (event.GetId() == kValue1) {
    fields_.TypeValue1(gui::FromWx(value1_->GetValue()));
  } else {
    fields_.TypeValue2(gui::FromWx(value2_->GetValue()));
  }
  AfterConversion();
}

void MainDialog::OnUnits(wxCommandEvent&) {
  if (OpenUnitsDialog(this, app_)) RefreshQuantityList();
}

void MainDialog::OnOptions(wxCommandEvent&) {
  if (!OpenOptionsDialog(this, app_)) return;
  fields_.SetPrecision(app_.Settings().precision);
  ApplyAlwaysOnTop();
}

void MainDialog::OnAbout(wxCommandEvent&) { OpenAboutDialog(this); }

void MainDialog::OnHelp(wxCommandEvent&) { app_.ShowHelpTopic(kMainHelpTopic); }

void MainDialog::OnFocusField(wxCommandEvent& event) {
  wxWindow* field = event.GetId() == kFocusQuantity ? static_cast<wxWindow*>(quantities_)
                    : event.GetId() == kFocusValue1 ? value1_
                                                    : value2_;
  field->SetFocus();
}

bool MainDialog::MayLeave() {
  const LeaveSteps steps{
      .ask =
          [this] {
            const gui::Answer answer = app_.MessageBox(kUnsavedQuestion, gui::Buttons::yes_no_cancel, gui::Icon::warning);
            return answer == gui::Answer::yes  ? LeaveAnswer::kYes
                   : answer == gui::Answer::no ? LeaveAnswer::kNo
                                               : LeaveAnswer::kCancel;
          },
      .choose_file =
          [this] {
            gui::FileRequest request;
            request.filter = kUnitsFilter;
            request.save = true;
            request.default_extension = kUnitsExtension;
            request.overwrite_prompt = true;
            request.owner = this;
            return app_.GetPrompt().ChooseFile(request);
          },
      .tell = [this](const std::string& message) { app_.MessageBox(message, gui::Buttons::ok, gui::Icon::error); },
  };
  return unitra::MayLeave(app_.Units(), steps);
}

void MainDialog::OnClose(wxCloseEvent& event) {
  if (!MayLeave() && event.CanVeto()) {
    event.Veto();
    return;
  }
  const wxPoint place = GetPosition();
  app_.RememberWindowPlace(place.x, place.y);
  app_.CloseHelp();
  Destroy();
}

void MainDialog::OnCharHook(wxKeyEvent& event) {
  // Esc takes the close box's road (the question included); Enter is the fields' own.
  if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
    Close();
    return;
  }
  event.Skip();
}

// Dragging by any bare part of the window moves it, as by its caption.
void MainDialog::OnMouseDown(wxMouseEvent& event) {
  auto* source = static_cast<wxWindow*>(event.GetEventObject());
  const wxPoint screen = source->ClientToScreen(event.GetPosition());
  drag_offset_ = screen - GetPosition();
  dragging_ = true;
  if (!HasCapture()) CaptureMouse();
}

void MainDialog::OnMouseMove(wxMouseEvent& event) {
  if (!dragging_ || !event.LeftIsDown()) return;
  auto* source = static_cast<wxWindow*>(event.GetEventObject());
  Move(source->ClientToScreen(event.GetPosition()) - drag_offset_);
}

void MainDialog::OnMouseUp(wxMouseEvent&) {
  dragging_ = false;
  if (HasCapture()) ReleaseMouse();
}

void MainDialog::OnCaptureLost(wxMouseCaptureLostEvent&) { dragging_ = false; }

}  // namespace unitra::window
