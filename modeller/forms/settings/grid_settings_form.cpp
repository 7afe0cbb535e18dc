#include "modeller/forms/settings/grid_settings_form.hpp"

#include <locale>
#include <sstream>
#include <stdexcept>

#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

namespace grid_settings_sheet {
namespace gsheet = grid_sheet_controls;
constexpr int kSizePage = 0, kParamsPage = 1;

GridSheetModel Required(GridSheetModel model, CKelviaDoc& doc) {
  if (model.settings == nullptr || doc.GetProjectSettings() == nullptr || doc.GetSolverSettings() == nullptr)
    throw std::logic_error("Grid Settings opened without a grid zone's settings");
  return model;
}

}  // namespace grid_settings_sheet
using namespace grid_settings_sheet;

std::locale UserNumberLocale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

std::string GroupedCount(std::int64_t count, const std::locale& locale) {
  std::ostringstream out;
  out.imbue(locale);
  out << count;
  return out.str();
}

std::string ZoneCountLine(const GridCellCounts& c, const std::locale& locale) {
  return GroupedCount(c.zone, locale) + " (X:" + std::to_string(c.axis[0]) + "; Y:" + std::to_string(c.axis[1]) +
         "; Z:" + std::to_string(c.axis[2]) + ")";
}

CGridSettingsDlgForm::CGridSettingsDlgForm(CKelviaDoc& doc, SheetHost host, GridSheetModel model)
    : CSettingsSheetForm(std::move(host), "Grid Settings"), doc_(doc), model_(Required(std::move(model), doc)) {
  auto size = std::make_unique<CGRSDistribPageForm>(*model_.settings);
  size_ = size.get();
  AddPage(std::move(size));
  auto params = std::make_unique<CGRSParamsPageForm>(*model_.settings, *doc_.GetProjectSettings(),
                                                     *doc_.GetSolverSettings(), model_.modelSize);
  params_ = params.get();
  AddPage(std::move(params));
  FormControl& zones = Controls().Add(gsheet::kZoneList, ControlKind::kChoice);
  zones.items = model_.zoneNames;
  zones.value = model_.zone;
  Controls().Add(gsheet::kZoneCells, ControlKind::kEdit).enabled = false;
  Controls().Add(gsheet::kTotalCells, ControlKind::kEdit).enabled = false;
  Controls().Add(sheet_controls::kReset, ControlKind::kButton);
  if (model_.apply) Controls().Add(gsheet::kApply, ControlKind::kButton);
  const int last = RememberedPage(kMemoryName);
  SetStartPage(last >= 0 && last < PageCount() ? last : 0);
}

void CGridSettingsDlgForm::OnOpen() {
  CSettingsSheetForm::OnOpen();
  RefreshStatistics();
}

void CGridSettingsDlgForm::RefreshStatistics() {
  const GridCellCounts counts = model_.counts ? model_.counts() : GridCellCounts{};
  At(gsheet::kZoneCells).text = ZoneCountLine(counts);
  At(gsheet::kTotalCells).text = GroupedCount(counts.total);
}

void CGridSettingsDlgForm::StoreInOneStep(const char* label) {
  CCommit commit = doc_.Commit(CommitKind::kProject, label);
  commit.Stage(Change::kGridSettings);
  commit.Stage(Change::kSettings);
  StoreMadePages();
  commit.Push();
}

void CGridSettingsDlgForm::StoreProperties() { StoreInOneStep("Grid Settings"); }

void CGridSettingsDlgForm::NotifyModified(bool) { RememberPage(kMemoryName, ActivePage()); }

void CGridSettingsDlgForm::SwitchZone(int index) {
  CGridGenSettings* settings = model_.switchZone ? model_.switchZone(index) : nullptr;
  if (settings == nullptr) return;  // no settings there: the pages stay as they are
  model_.settings = settings;
  model_.zone = index;
  size_->TakeSettings(*this, *settings);
  params_->TakeSettings(*this, *settings);
  RefreshStatistics();
}

PressOutcome CGridSettingsDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (id == gsheet::kZoneList) {
    const int wanted = At(id).value;
    if (wanted != model_.zone) SwitchZone(wanted);
    At(id).value = model_.zone;
    return std::nullopt;
  }
  if (id == sheet_controls::kReset) {
    // The defaults are written at once, in a step of their own that Cancel does not take back.
    CCommit commit = doc_.Commit(CommitKind::kProject, "Grid Settings Reset");
    commit.Stage(Change::kGridSettings);
    commit.Stage(Change::kSettings);
    if (ActivePage() == kSizePage) size_->Reset(*this);
    if (ActivePage() == kParamsPage) params_->Reset(*this);
    commit.Push();
    return PressOutcome::Done(false);
  }
  if (id == gsheet::kApply && model_.apply) {
    if (Check refused = Validate()) return PressOutcome::Refused(*refused);
    StoreInOneStep("Grid Settings");
    model_.apply();
    RefreshStatistics();
    params_->Reload(*this);
    return PressOutcome::Done(false);
  }
  return CSettingsSheetForm::OnControl(event);
}

}  // namespace modeller
