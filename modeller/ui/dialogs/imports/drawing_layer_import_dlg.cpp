#include "modeller/ui/dialogs/imports/drawing_layer_import_dlg.hpp"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dc.h>
#include <wx/artprov.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/vlbox.h>

#include "common/text/user_prompt.hpp"
#include "modeller/ui/dialogs/frame/frame_windows.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "modeller/ui/dialogs/imports/drawing_layer_preview.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {

namespace lc = layer_import_controls;

namespace drawing_layer_import_dlg {
// The toolbar's commands lie above the toolkit's window ids: its tools carry them less this.
constexpr int kToolOffset = 20000;
}  // namespace drawing_layer_import_dlg
namespace dl = drawing_layer_import_dlg;

// The layers with their colour swatches; several may be selected, the caret previews.
class CLayerSwatchList : public wxVListBox {
 public:
  CLayerSwatchList(wxWindow* parent, const CLayerImportState& state)
      : wxVListBox(parent, lc::kLayers, wxDefaultPosition, wxSize(230, 300), wxLB_MULTIPLE), state_(state) {}
  void MoveCaret(int n) { DoSetCurrent(n); }
  int Caret() const {
    for (std::size_t n = 0; n < GetItemCount(); ++n)
      if (IsCurrent(n)) return static_cast<int>(n);
    return -1;
  }
  void Refill() {
    SetItemCount(state_.Items().size());
    Refresh();
  }

 private:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override {
    if (n >= state_.Items().size()) return;
    const LayerListItem& item = state_.Items()[n];
    const int h = rect.height;
    const wxRect swatch(rect.x + 2, rect.y + 2, h - 4, h - 4);
    dc.SetPen(wxPen(dc.GetTextForeground()));
    dc.SetBrush(wxBrush(wxColour(item.colour & 0xFF, (item.colour >> 8) & 0xFF, (item.colour >> 16) & 0xFF)));
    dc.DrawRectangle(swatch);
    const wxString text = gui::ToWx(item.name);
    dc.DrawText(text, rect.x + h, rect.y + (h - dc.GetTextExtent(text).y) / 2);
  }
  wxCoord OnMeasureItem(size_t) const override { return 18; }
  const CLayerImportState& state_;
};

CDrawingLayerImportDlg::CDrawingLayerImportDlg(wxWindow* parent, std::shared_ptr<CLayerImportDlgForm> form,
                                               common::IUserPrompt& prompt, LayerImportHelp help)
    : wxDialog(parent, lc::kDialog, gui::ToWx(form->Caption()), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      form_(std::move(form)),
      prompt_(prompt),
      help_(std::move(help)) {
  const CLayerImportState& state = form_->State();
  auto* top = new wxBoxSizer(wxVERTICAL);
  toolbar_ = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL);
  toolbar_->AddTool(lc::kOpen - dl::kToolOffset, "Open", wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_TOOLBAR), "Select and Open DXF File");
  toolbar_->AddTool(lc::kImportAndExit - dl::kToolOffset, "Import and Exit", wxArtProvider::GetBitmap(wxART_TICK_MARK, wxART_TOOLBAR),
                    "Import Selected Layer and close dialog");
  toolbar_->AddSeparator();
  toolbar_->AddTool(lc::kHelp - dl::kToolOffset, "Help", wxArtProvider::GetBitmap(wxART_HELP, wxART_TOOLBAR), "Help");
  toolbar_->AddSeparator();
  unitsLabel_ = new wxStaticText(toolbar_, wxID_ANY, "Units:");
  toolbar_->AddControl(unitsLabel_);
  units_ = new wxChoice(toolbar_, wxID_ANY);
  for (const std::string& name : state.UnitNames()) units_->Append(gui::ToWx(name));
  toolbar_->AddControl(units_);
  has_help_ = help_.available && help_.available();
  toolbar_->EnableTool(lc::kHelp - dl::kToolOffset, has_help_);
  toolbar_->Realize();
  top->Add(toolbar_, 0, wxEXPAND);

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* layers = new wxStaticBoxSizer(new wxStaticBox(this, lc::kLayersBox, "&Layers"), wxVERTICAL);
  list_ = new CLayerSwatchList(layers->GetStaticBox(), state);
  layers->Add(list_, 1, wxEXPAND | wxALL, 3);
  left->Add(layers, 1, wxEXPAND | wxALL, 2);
  auto* options = new wxStaticBoxSizer(new wxStaticBox(this, lc::kOptionsBox, "Import Options"), wxVERTICAL);
  wxWindow* box = options->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, 4, 4);
  thicknessLabel_ = new wxStaticText(box, lc::kThicknessLabel, gui::ToWx(state.ThicknessLabel()));
  thickness_ = new wxTextCtrl(box, lc::kThickness, "", wxDefaultPosition, wxSize(80, -1));
  material_ = new wxChoice(box, lc::kMaterial);
  for (const char* m : kLayerMaterials) material_->Append(m);
  grid->Add(thicknessLabel_, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(thickness_);
  grid->Add(new wxStaticText(box, lc::kMaterialLabel, "Layer &Material :"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(material_);
  options->Add(grid, 0, wxALL, 3);
  inverted_ = new wxCheckBox(box, lc::kInverted, "&Inverted Traces");
  options->Add(inverted_, 0, wxALL, 3);
  left->Add(options, 0, wxEXPAND | wxALL, 2);
  body->Add(left, 0, wxEXPAND);
  preview_ = new CDrawingLayerPreview(this, lc::kPreview, state, [this] { Run(lc::kPreview); });
  body->Add(preview_, 1, wxEXPAND | wxALL, 3);
  top->Add(body, 1, wxEXPAND);
  status_ = new wxStaticText(this, wxID_ANY, kLayerImportNotSelected, wxDefaultPosition, wxDefaultSize,
                             wxST_NO_AUTORESIZE | wxBORDER_SUNKEN);
  top->Add(status_, 0, wxEXPAND | wxALL, 2);
  SetSizerAndFit(top);

  toolbar_->Bind(wxEVT_TOOL, [this](wxCommandEvent& e) { Run(e.GetId() + dl::kToolOffset); });
  units_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Run(lc::kUnits); });
  material_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Run(lc::kMaterial); });
  inverted_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Run(lc::kInverted); });
  thickness_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (!showing_) form_->SetText(lc::kThickness, gui::FromWx(thickness_->GetValue()));
  });
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { Run(lc::kLayers); });
  ShowForm();
}

wxWindow& CDrawingLayerImportDlg::LayerList() { return *list_; }

void CDrawingLayerImportDlg::SelectLayers(const std::vector<int>& rows) {
  list_->DeselectAll();
  for (int row : rows) list_->Select(row);
  if (!rows.empty()) list_->MoveCaret(rows.front());
  Run(lc::kLayers);
}

void CDrawingLayerImportDlg::Run(int id) {
  if (showing_) return;
  PressOutcome out;
  switch (id) {
    case lc::kLayers: {
      if (form_->Choose(lc::kLayers, list_->Caret())) return;
      std::vector<std::int32_t> chosen;
      for (std::size_t n = 0; n < list_->GetItemCount(); ++n)
        if (list_->IsSelected(n)) chosen.push_back(static_cast<std::int32_t>(n));
      form_->SelectLayers(std::move(chosen));
      break;
    }
    case lc::kUnits: form_->Choose(lc::kUnits, units_->GetSelection()); break;
    case lc::kMaterial: form_->Choose(lc::kMaterial, material_->GetSelection()); break;
    case lc::kInverted: form_->SetCheck(lc::kInverted, inverted_->GetValue()); break;
    case lc::kHelp:
      if (has_help_ && help_.show) help_.show();
      return;
    default: out = form_->Press(id); break;
  }
  if (id == lc::kOpen) {
    list_->Refill();
    list_->DeselectAll();
    if (!form_->SelectedLayers().empty()) list_->Select(form_->SelectedLayers().front());
  }
  ShowForm();
  if (out.refusal) Refuse(*out.refusal);
  if (out.closed) EndModal(form_->Accepted() ? wxID_OK : wxID_CANCEL);
}

void CDrawingLayerImportDlg::ShowForm() {
  showing_ = true;
  const CLayerImportState& state = form_->State();
  SetTitle(gui::ToWx(form_->Caption()));
  if (list_->GetItemCount() != state.Items().size()) list_->Refill();
  if (state.Caret() >= 0 && static_cast<std::size_t>(state.Caret()) < state.Items().size()) list_->MoveCaret(state.Caret());
  const bool shown = state.UnitsShown();
  unitsLabel_->Show(shown);
  units_->Show(shown);
  units_->SetSelection(state.DrawingUnitIndex());
  toolbar_->EnableTool(lc::kImportAndExit - dl::kToolOffset, form_->Control(lc::kImportAndExit)->enabled);
  toolbar_->Realize();
  thicknessLabel_->SetLabel(gui::ToWx(state.ThicknessLabel()));
  if (const FormControl* c = form_->Control(lc::kThickness); c && gui::FromWx(thickness_->GetValue()) != c->text)
    thickness_->ChangeValue(gui::ToWx(c->text));
  material_->SetSelection(form_->Control(lc::kMaterial)->value);
  inverted_->SetValue(form_->Control(lc::kInverted)->value != 0);
  status_->SetLabel(gui::ToWx(state.Status()));
  // GTK gives a dialog's caption no mouse events: the whole path is the status pane's tip.
  status_->SetToolTip(gui::ToWx(state.Path()));
  preview_->Refresh();
  showing_ = false;
}

void CDrawingLayerImportDlg::Refuse(const Refusal& refusal) {
  std::string text = refusal.text.empty() ? FormMessageText(refusal.message) : refusal.text;
  if (!text.empty()) common::ShowWarningMessage(prompt_, text);
  if (wxWindow* w = FindWindow(refusal.control)) {
    w->SetFocus();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(w)) edit->SelectAll();
  }
}

bool RunDrawingLayerImport(wxWindow* parent, const std::shared_ptr<CPropDlgBaseForm>& form, common::IUserPrompt& prompt,
                           const LayerImportHelp& help) {
  auto layers = std::dynamic_pointer_cast<CLayerImportDlgForm>(form);
  if (!layers) return false;
  CDrawingLayerImportDlg dialog(parent, std::move(layers), prompt, help);
  dialog.ShowModal();
  return true;
}

void RegisterDrawingLayerImport(FrameWindows& windows, LayerImportHelp help) {
  RegisterLayerImportDialog();
  windows.childRunners[lc::kDialog] = [help = std::move(help)](wxWindow* parent, const std::shared_ptr<CPropDlgBaseForm>& form,
                                                               common::IUserPrompt& prompt) {
    return RunDrawingLayerImport(parent, form, prompt, help);
  };
}

void UnregisterDrawingLayerImport(FrameWindows& windows) {
  SetLayerImportDialog(nullptr);
  windows.childRunners.erase(lc::kDialog);
}

}  // namespace modeller::ui
