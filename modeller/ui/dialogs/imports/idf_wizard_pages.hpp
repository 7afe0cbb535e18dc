// The IDF import wizard's three pages over their page logic: the input files (207), the load's
// bar and log (208) and the settings with the matched parts' check-box list (206).
#pragma once

#include <wx/wizard.h>

#include <functional>
#include <string>
#include <vector>

#include "common/units/unit_listeners.hpp"
#include "modeller/forms/imports/idf_files_state.hpp"
#include "modeller/forms/imports/idf_load_state.hpp"
#include "modeller/forms/imports/idf_settings_state.hpp"

class wxGauge;
class wxListBox;
class wxListCtrl;
class wxChoice;
class wxTextCtrl;

namespace common {
class CUnitsTable;
class CUnitLabel;
class IUserPrompt;
}  // namespace common

namespace modeller::ui {

namespace idf_wizard_controls {
inline constexpr int kFilesPage = 207, kProgressPage = 208, kSettingsPage = 206;
inline constexpr int kBoardFile = 10243, kBrowseBoard = 10244, kLibraries = 10250, kAddLibrary = 10249,
                     kRemoveLibrary = 10251, kRemoveAll = 10252;
inline constexpr int kBar = 10257, kLog = 10259;
inline constexpr int kBoardName = 10245, kFilterKind = 10254, kFilterText = 10258, kComponents = 10246,
                     kSelect = 10247, kUnselect = 10248, kPrecisionLabel = 10256, kPrecision = 10255,
                     kHolesPrecisionLabel = 11324, kHolesPrecision = 11323, kConvert = 11117, kPrecise = 11119,
                     kHoles = 10929, kCutouts = 11118, kVias = 11393;
}  // namespace idf_wizard_controls

// What the pages need of the program.
struct IdfWizardServices {
  CIdfLoadState::LoaderFactory makeLoader;
  std::vector<std::string>* remembered = nullptr;  // the last imported files, board first
  common::CUnitsTable* units = nullptr;
  common::IUserPrompt* prompt = nullptr;
  std::string folder;       // the program's private temporary folder
  BoardConverter convert;   // none: the STEP and STL module is missing
  IModelDocument* document = nullptr;
  std::function<void()> unitsChanged;  // the program's units table was changed by a unit label
};

class CIdfFilesPage : public wxWizardPageSimple {
 public:
  CIdfFilesPage(wxWizard* wizard, const IdfWizardServices& services);
  const CIdfFilesState& State() const { return state_; }
  // Leaving forwards: false (after the message) keeps the page.
  bool Leave();

 private:
  void Refill(int selection);
  const IdfWizardServices& services_;
  CIdfFilesState state_;
  wxTextCtrl* board_ = nullptr;
  wxListBox* libraries_ = nullptr;
};

class CIdfProgressPage : public wxWizardPageSimple, private IProgressBar, private IYieldControlListener {
 public:
  CIdfProgressPage(wxWizard* wizard, const IdfWizardServices& services, const CIdfFilesPage& files);
  // Entering: loads once; the automatic Next follows a load where every part matched.
  void Entered();
  const CIdfLoadState& State() const { return state_; }
  void Back() { state_.Back(); }

 private:
  void Load();
  void SetPosition(int position) override;
  bool YieldControl() override;
  void EnableNext(bool on);
  const IdfWizardServices& services_;
  const CIdfFilesPage& files_;
  CIdfLoadState state_;
  wxGauge* bar_ = nullptr;
  wxTextCtrl* log_ = nullptr;
};

class CIdfSettingsPage : public wxWizardPageSimple, private common::IUnitLabelListener {
 public:
  CIdfSettingsPage(wxWizard* wizard, const IdfWizardServices& services, const CIdfProgressPage& progress);
  ~CIdfSettingsPage() override;
  // Entering after a Back (or the first time) rebuilds the rows, every one checked.
  void Entered();
  void Back() { needs_refresh_ = true; }
  // Finish: the board, or none when the wizard stays (a bad precision, a cancelled outline).
  common::Ref<CNewPcbObj> Finish();

 private:
  void ShowRows();
  void ChecksToRows();
  void RowsToChecks();
  void UpdateUnitTexts();
  void ShowPrecisions();
  bool ReadPrecisions();
  void Selection(std::uint8_t value);
  void OnUnitsChanging() override;
  void OnUnitsChanged() override;
  const IdfWizardServices& services_;
  const CIdfProgressPage& progress_;
  CIdfSettingsState state_;
  bool needs_refresh_ = true;
  wxTextCtrl *name_ = nullptr, *filter_text_ = nullptr, *precision_ = nullptr, *holes_precision_ = nullptr;
  wxChoice* filter_ = nullptr;
  wxListCtrl* list_ = nullptr;
  common::CUnitLabel *precision_label_ = nullptr, *holes_label_ = nullptr;
};

}  // namespace modeller::ui
