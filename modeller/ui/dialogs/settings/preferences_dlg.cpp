#include "modeller/ui/dialogs/settings/preferences_dlg.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include "modeller/app/app_profile.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/forms/settings/preferences_form.hpp"
#include "modeller/forms/settings/settings_script_rows.hpp"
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
    ShowForm();
  }
  wxTreeCtrl* ColourTree() const { return tree_; }

 protected:
  void AfterShowForm() override {
    if (wxWindow* list = Item(cc::kTree, kColors)) list->Hide();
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

  CPreferencesDlgForm& sheet_;
  wxTreeCtrl* tree_ = nullptr;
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
