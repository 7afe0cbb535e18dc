// An Options page of profile switches and whole numbers ("General", "Warnings"): each row a
// control over one value of the profile's options block; the General page adds the autosave
// rule (the period only while autosave is on) and notes a change of large-model rendering.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller {

class CAppProfile;

namespace pref_general_controls {
inline constexpr int kAutoSave = 10320, kAutoSavePeriod = 10329, kBackupFiles = 10321, kSolverCopy = 10322;
inline constexpr int kOpenLast = 10319, kSplash = 10334, kUndoDepth = 10341, kLibraryUndoDepth = 11459;
inline constexpr int kReferencePoint = 10333, kLargeModel = 10710, kUpdateCheck = 11521, kReverseWheel = 11527;
}  // namespace pref_general_controls

namespace pref_warning_controls {
inline constexpr int kConfirmDelete = 10323, kConfirmMoveSize = 10325, kConfirmDisable = 10324;
}  // namespace pref_warning_controls

enum class ProfileRowKind : std::uint8_t { kFlag, kInvertedFlag, kWhole };

struct ProfileRow {
  int control;
  std::size_t offset;  // in the profile's options block
  ProfileRowKind kind;
};

class CPrefProfilePageForm : public CSettingsPageForm {
 public:
  CPrefProfilePageForm(CAppProfile& profile, std::string title, std::vector<ProfileRow> rows, int page);
  // The two pages of this kind.
  static std::unique_ptr<CPrefProfilePageForm> General(CAppProfile& profile, int page);
  static std::unique_ptr<CPrefProfilePageForm> Warnings(CAppProfile& profile, int page);

  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& sheet) override;
  void Store(CSettingsSheetForm& sheet) override;
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;
  // The values again from the profile (after the sheet's Reset).
  void LoadFromProfile();
  // Whether the stored large-model rendering differs from the opening's (then the views redraw
  // the model anew).
  bool LargeModelRenderingChanged() const { return largeModelChanged_; }

 private:
  FormControl& C(CSettingsSheetForm& sheet, int id) const;
  void AutoSaveRule(CSettingsSheetForm& sheet);

  CAppProfile& profile_;
  std::vector<ProfileRow> rows_;
  int page_;
  std::vector<std::int32_t> values_;
  std::int32_t largeModelAtLoad_ = 0;
  bool largeModelChanged_ = false;
};

}  // namespace modeller
