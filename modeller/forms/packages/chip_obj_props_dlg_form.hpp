// The IC package's dialog without a window: its name, its kind and the sheet of that kind. The
// package carries a working copy of its layout while the dialog is open; a kind chosen takes
// effect at the next store (a new layout of that kind, filled from its sheet); Apply and OK
// check every page first and rebuild only when the values differ from the layout last built;
// Cancel after a store puts the opening kind, name and layout back.
#pragma once

#include <array>
#include <memory>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/packages/chip_sheet.hpp"
#include "modeller/forms/packages/package_working_copy.hpp"

namespace modeller {

class CChipObj;

namespace chip_dlg_controls {
inline constexpr int kName = 12928, kKind = 12930, kApply = 12925, kLibrary = 12901, kMaterial = 10506;
}  // namespace chip_dlg_controls

class CChipsManager;

class CChipObjPropsDlgForm : public CPropDlgBaseForm {
 public:
  // `libraries`: the libraries "Library..." chooses from (none: no such button).
  CChipObjPropsDlgForm(FormHost host, CChipObj& package, CChipsManager* libraries = nullptr);

  std::uint64_t AcceptedHints() const override;
  std::int32_t CurrentKind() const { return kind_; }
  // The sheet shown (null before the opening), and any kind's (null for a kind without one).
  CChipPropsTabs* Sheet() const;
  const CChipPropsTabs* SheetOf(std::int32_t kind) const {
    return kind >= 0 && kind < 6 ? sheets_[static_cast<std::size_t>(kind)].get() : nullptr;
  }
  // A library package's values into the sheet of its kind (the package changes at the next store).
  void LoadFromLibrary(const CChipObjLayout& layout);

  void OnUnitsChanging() override;

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;
  Check Validate() override;
  // The pages of the kind shown; another kind's sheet is hidden.
  bool PanelAtHand(int panel) const override { return panel >= 0 && panel / kPanelsPerSheet == kind_; }
  void StoreProperties() override;
  bool RevertChanges() override;

 private:
  PageContext Context() const { return ContextOf(kind_); }
  PageContext ContextOf(std::int32_t kind) const;
  // The page of control `id` with the sheet's values read from what its controls hold.
  PageContext PageOf(int id);
  // The sheet of `kind` shown; every sheet keeps its controls, the one shown first in the list.
  void ShowKind(std::int32_t kind);
  int PageIndexOf(int id) const;
  void LoadControls();
  void ShowSheet();
  void FollowPage();

  CPackageWorkingCopy working_;
  CChipsManager* libraries_;
  std::array<std::unique_ptr<CChipPropsTabs>, 6> sheets_;
  std::size_t ownControls_ = 0;  // the dialog's own controls come first; the sheets' follow
  std::int32_t kind_ = -1;
};

}  // namespace modeller
