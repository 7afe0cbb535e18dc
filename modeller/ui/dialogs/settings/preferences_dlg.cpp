#include "modeller/ui/dialogs/settings/preferences_dlg.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include "common/ui/grid_control.hpp"
#include "common/units/units_table.hpp"

#include "modeller/profile/app_profile.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/forms/settings/preferences_form.hpp"
#include "modeller/app/settings_script_rows.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/prompt.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace preferences_dlg {

namespace gc = pref_general_controls;
namespace wc = pref_warning_controls;
namespace sc = pref_snap_controls;
namespace dc = pref_default_controls;
constexpr int kGeneral = 0, kColors = 1, kWarnings = 2, kSnapping = 3, kDefaults = 4;
constexpr int kDefaultsGrid = 10958;
namespace cc = pref_colors_controls;

std::vector<FrameItem> PreferencesLayout() {
  std::vector<FrameItem> layout = {
      {sheet_controls::kTabs, kDialogItself, "Page"},
      {kPanelSlot},
      {gc::kOpenLast, kGeneral, "&Open last used project at startup"},
      {gc::kSplash, kGeneral, "&Show Splash Screen"},
      {gc::kAutoSave, kGeneral, "Enable Autosave"},
      {gc::kAutoSavePeriod, kGeneral, "S&ave Period (sec)"},
      {gc::kBackupFiles, kGeneral, "Create .Backup.hcc Files"},
      {gc::kSolverCopy, kGeneral, "Create .Solver.hcc on GO"},
      {gc::kUndoDepth, kGeneral, "&Undo Depth"},
      {gc::kLibraryUndoDepth, kGeneral, "Undo &Depth for Libraries"},
      {gc::kReferencePoint, kGeneral, "Show &Reference Point"},
      {gc::kLargeModel, kGeneral, "&Large Model Rendering"},
      {gc::kReverseWheel, kGeneral, "Reverse Mouse &Wheel Direction for Zoom"},
      {gc::kUpdateCheck, kGeneral, "Check for Updates &Automatically"},
      {cc::kTree, kColors, "Colors"},
      {cc::kSwatch, kColors, ""},
      {cc::kEdit, kColors, "&Edit..."},
      {wc::kConfirmDelete, kWarnings, "Confirm &Delete"},
      {wc::kConfirmMoveSize, kWarnings, "&Confirm Move/Size"},
      {wc::kConfirmDisable, kWarnings, "Confirm D&isable"},
      {sc::kShowGrid, kSnapping, "&Show Snap Grid"},
      {sc::kSnapToGrid, kSnapping, "Snap to &Grid"},
      {sc::kSameStep, kSnapping, "Use the same step in all directions"},
      {sc::kSteps[0], kSnapping, "&X step (%s)", sc::kStepLabels[0], unit_categories::kLength},
      {sc::kSteps[1], kSnapping, "&Y step (%s)", sc::kStepLabels[1], unit_categories::kLength},
      {sc::kSteps[2], kSnapping, "&Z step (%s)", sc::kStepLabels[2], unit_categories::kLength},
      {sc::kShowAnchors, kSnapping, "Show &Anchor Lines"},
      {sc::kSnapToAnchors, kSnapping, "Snap to Anchor &Lines"},
      {sc::kRadius, kSnapping, "Snapping &Radius (%s)", sc::kRadiusLabel, unit_categories::kLength},
      {sc::kPercent, kSnapping, "% of &Enclosure Size"},
  };
  const auto& rows = DefaultSettingsRows();
  // A row with a unit: its name and the unit label, which changes that unit for the program.
  static const std::vector<std::string> withUnit = [&rows] {
    std::vector<std::string> captions;
    for (const DefaultRow& row : rows) captions.push_back(std::string(row.name) + " (%s)");
    return captions;
  }();
  for (int r = 0; r < dc::kRowCount; ++r) {
    const DefaultRow& row = rows[static_cast<std::size_t>(r)];
    if (row.category >= 0)
      layout.push_back({dc::kFirstValue + r, kDefaults, withUnit[static_cast<std::size_t>(r)].c_str(), dc::kFirstUnitLabel + r,
                        row.category});
    else
      layout.push_back({dc::kFirstValue + r, kDefaults, row.name});
  }
  layout.push_back({sheet_controls::kReset, kDialogItself, "Reset"});
  layout.push_back({form_buttons::kOk});
  layout.push_back({form_buttons::kCancel});
  return layout;
}

// The sheet's window: the Colors page's rows drawn as a tree of the two groups (the form's list
// stays behind it, hidden), its swatch painted with the selected row's colour.
class COptionsWindow final : public CPropertyPanel {
 public:
  COptionsWindow(wxWindow* parent, std::shared_ptr<CPreferencesDlgForm> form, common::IUserPrompt& prompt)
      : CPropertyPanel(parent, form, PreferencesLayout(), form->PageCount(), prompt), sheet_(*form) {
    BuildTree();
    BuildDefaultsGrid();
    ShowForm();
  }

 protected:
  void AfterShowForm() override {
    if (wxWindow* list = Item(cc::kTree, kColors)) list->Hide();
    FillDefaultsGrid();
    wxWindow* swatch = Item(cc::kSwatch, kColors);
    if (swatch == nullptr) return;
    const std::optional<std::uint32_t> colour = sheet_.ColorsPage().SwatchColour();
    swatch->SetBackgroundColour(colour ? wxColour(static_cast<unsigned long>(*colour)) : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    swatch->Refresh();
  }

 private:
  // The row's index in the form's list rides on each item.
  class RowData final : public wxTreeItemData {
   public:
    explicit RowData(int row) : row(row) {}
    int row;
  };

  void BuildTree() {
    wxWindow* list = Item(cc::kTree, kColors);
    if (list == nullptr) return;
    tree_ = new wxTreeCtrl(Panel(kColors), wxID_ANY, wxDefaultPosition, wxSize(260, 240),
                           wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
    tree_->SetIndent(25);
    const wxTreeItemId root = tree_->AddRoot("");
    wxTreeItemId group;
    const auto& rows = ColourRows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const int row = static_cast<int>(r);
      if (rows[r].index < 0) {
        group = tree_->AppendItem(root, gui::ToWx(rows[r].text), -1, -1, new RowData(row));
        tree_->SetItemBold(group);
      } else {
        tree_->AppendItem(group, gui::ToWx(rows[r].text), -1, -1, new RowData(row));
      }
    }
    tree_->ExpandAll();
    if (wxSizer* sizer = list->GetContainingSizer()) sizer->Replace(list, tree_);
    tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
      const auto* data = dynamic_cast<RowData*>(tree_->GetItemData(e.GetItem()));
      if (data == nullptr) return;
      (void)Form().Choose(cc::kTree, data->row);
      ShowForm();
    });
    // A double click is "Edit...".
    tree_->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) {
      wxCommandEvent press(wxEVT_BUTTON, cc::kEdit);
      press.SetEventObject(Item(cc::kEdit, kColors));
      ProcessWindowEvent(press);
    });
  }

  // The Default Settings page as the three-column grid: the row's name, its value (typed in
  // place, or chosen from its options) and its unit, whose click changes that unit for the
  // program. The form's fields stay behind it, hidden.
  void BuildDefaultsGrid() {
    wxPanel* panel = Panel(kDefaults);
    grid_ = new common::CMyUG(panel, kDefaultsGrid, wxDefaultPosition, wxSize(380, 300));
    grid_->CreateGrid(dc::kRowCount, 3);
    grid_->HideRowLabels();
    grid_->SetColLabelValue(0, "Function");
    grid_->SetColLabelValue(1, "Value");
    grid_->SetColLabelValue(2, "Units");
    grid_->SetDefaultRowSize(grid_->GetDefaultRowSize() + 2, true);
    grid_->SetColSize(0, 190);
    grid_->SetColSize(1, 100);
    grid_->SetColSize(2, 80);
    wxFont link = grid_->GetDefaultCellFont();
    link.SetUnderlined(true);
    const auto& rows = DefaultSettingsRows();
    for (int r = 0; r < dc::kRowCount; ++r) {
      const DefaultRow& row = rows[static_cast<std::size_t>(r)];
      grid_->SetCellValue(r, 0, gui::ToWx(row.name));
      grid_->SetReadOnly(r, 0);
      grid_->SetReadOnly(r, 2);
      grid_->SetCellTextColour(r, 2, *wxBLUE);
      grid_->SetCellFont(r, 2, link);
      if (!row.options.empty()) {
        wxArrayString options;
        for (const std::string& o : row.options) options.Add(gui::ToWx(o));
        grid_->SetCellEditor(r, 1, new wxGridCellChoiceEditor(options));
      }
    }
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(grid_, 1, wxEXPAND | wxALL, 4);
    panel->SetSizer(box, true);
    grid_->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& e) { TakeCell(e.GetRow(), e.GetCol()); });
    grid_->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& e) {
      if (e.GetCol() == 2 && ChooseUnit(e.GetRow())) return;
      e.Skip();
    });
  }

  // A value typed or chosen in the grid goes to the row's field.
  void TakeCell(int r, int col) {
    if (col != 1 || r < 0 || r >= dc::kRowCount) return;
    const DefaultRow& row = DefaultSettingsRows()[static_cast<std::size_t>(r)];
    const std::string text = gui::FromWx(grid_->GetCellValue(r, 1));
    if (row.options.empty()) {
      Form().SetText(dc::kFirstValue + r, text);
    } else {
      for (std::size_t i = 0; i < row.options.size(); ++i)
        if (row.options[i] == text) (void)Form().Choose(dc::kFirstValue + r, static_cast<int>(i));
    }
    ShowForm();
  }

  // The units of the row's category below its cell; another one becomes the program's.
  bool ChooseUnit(int r) {
    if (r < 0 || r >= dc::kRowCount) return false;
    const int category = DefaultSettingsRows()[static_cast<std::size_t>(r)].category;
    common::CUnitsTable* units = sheet_.Sheet().units;
    if (category < 0 || units == nullptr) return false;
    common::CUnitsCategory& c = units->Category(category);
    wxMenu menu;
    for (std::size_t i = 0; i < c.units.size(); ++i) {
      menu.AppendCheckItem(static_cast<int>(i) + 1, gui::ToWx(c.units[i].name));
      if (static_cast<std::int32_t>(i) == c.current) menu.Check(static_cast<int>(i) + 1, true);
    }
    const wxRect cell = grid_->CellToRect(r, 2);
    const int chosen = gui::TheApp().GetPrompt().ChooseMenuItem(grid_->GetGridWindow(), menu, cell.GetBottomLeft());
    if (chosen < 1 || static_cast<std::size_t>(chosen) > c.units.size() || chosen - 1 == c.current) return true;
    OnUnitsChanging();
    c.current = chosen - 1;
    OnUnitsChanged();
    return true;
  }

  // The grid shows the fields: the values as the form shows them, the units' current names.
  void FillDefaultsGrid() {
    if (grid_ == nullptr) return;
    for (wxWindow* child : Panel(kDefaults)->GetChildren())
      if (child != grid_) child->Hide();
    const auto& rows = DefaultSettingsRows();
    common::CUnitsTable* units = sheet_.Sheet().units;
    for (int r = 0; r < dc::kRowCount; ++r) {
      const DefaultRow& row = rows[static_cast<std::size_t>(r)];
      const FormControl* c = sheet_.Controls().FindIn(dc::kFirstValue + r, kDefaults);
      if (c == nullptr) continue;
      const bool option = !row.options.empty();
      const std::string value = option ? (c->value >= 0 && c->value < static_cast<int>(row.options.size())
                                              ? row.options[static_cast<std::size_t>(c->value)]
                                              : std::string())
                                       : c->text;
      if (gui::FromWx(grid_->GetCellValue(r, 1)) != value) grid_->SetCellValue(r, 1, gui::ToWx(value));
      const std::string unit = row.category >= 0 && units != nullptr ? units->Category(row.category).CurrentUnit().name : "";
      grid_->SetCellValue(r, 2, gui::ToWx(unit));
    }
  }

  CPreferencesDlgForm& sheet_;
  wxTreeCtrl* tree_ = nullptr;
  common::CMyUG* grid_ = nullptr;
};

}  // namespace preferences_dlg

bool EditOptions(wxWindow* parent, CAppObj& app) {
  if (!app.HasSession()) return false;
  CAppProfile& profile = app.Profile();
  wxWindow* owner = parent;
  // The colour dialog shows and keeps the profile's 16 custom colours.
  auto choose = [&profile, &owner](std::uint32_t initial) {
    std::array<std::uint32_t, 16> custom{};
    for (std::size_t k = 0; k < custom.size(); ++k) custom[k] = profile.CustomColour(k);
    const std::optional<std::uint32_t> colour = gui::TheApp().GetPrompt().ChooseColour(initial, custom, owner);
    for (std::size_t k = 0; k < custom.size(); ++k) profile.SetCustomColour(k, custom[k]);
    return colour;
  };
  std::shared_ptr<CPreferencesDlgForm> form = NewOptionsSheet(app, app.Session().OpenDocument(), choose);
  preferences_dlg::COptionsWindow dialog(parent, form, app.Context().Prompt());
  owner = &dialog;
  dialog.ShowModal();
  return form->Accepted();
}

}  // namespace modeller
