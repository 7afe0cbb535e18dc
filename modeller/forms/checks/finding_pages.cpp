#include "modeller/forms/checks/finding_pages.hpp"

#include <cstdio>

#include "modeller/document/core/commit.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"

namespace modeller {

namespace {

constexpr std::uint32_t kOddRowColour = 0xF0F0F0;
constexpr std::uint32_t kEvenRowColour = 0xFFFFFF;

}  // namespace

RowTarget TargetOfKey(const std::string& key) {
  if (key.empty()) return {};
  if (key == kGlobalSettingsKey) return {RowTarget::kGlobalConditions, {}};
  if (key == kSolverSettingsKey) return {RowTarget::kSolverSettings, {}};
  return {RowTarget::kObject, key};
}

std::vector<ConflictRow> ComponentConflictRows(CModelErrorSettings& settings) {
  std::vector<FindingPtr> found;
  CollectErrors(settings, check_category::kComponentConflicts, found);
  std::vector<ConflictRow> rows;
  for (const FindingPtr& f : found)
    if (const auto* c = dynamic_cast<const CComponentConflict*>(f.get())) rows.push_back({f, c->GetText(), c->path1, c->path2});
  return rows;
}

TrimReport TrimConflictRows(CKelviaDoc& doc, CDocGrid& grid, const std::vector<ConflictRow>& rows) {
  std::vector<const CComponentConflict*> conflicts;
  for (const ConflictRow& r : rows)
    if (const auto* c = dynamic_cast<const CComponentConflict*>(r.finding.get())) conflicts.push_back(c);
  const CPreprocModelData* data = grid.GetModelData();
  return TrimConflictingParts(doc, conflicts, data != nullptr ? data->GetTolerance() : 0.0);
}

std::vector<KeyedRow> PropertyConflictRows(CModelErrorSettings& settings, const std::string& support_address) {
  std::vector<FindingPtr> found;
  CollectErrors(settings, check_category::kPropertyConflicts, found);
  std::vector<KeyedRow> rows;
  for (const FindingPtr& f : found)
    if (const auto* c = dynamic_cast<const CCompPropsConflict*>(f.get()))
      rows.push_back({f, PropertyConflictLine(*c, support_address), c->code == 5 ? kGlobalSettingsKey : c->objectPath});
  return rows;
}

std::vector<KeyedRow> MiscellaneousRows(CModelErrorSettings& settings) {
  std::vector<FindingPtr> found;
  CollectErrors(settings, check_category::kMiscellaneous, found);
  std::vector<KeyedRow> rows;
  for (const FindingPtr& f : found)
    if (const auto* w = dynamic_cast<const CPropsMiscWarning*>(f.get()))
      rows.push_back({f, w->text, w->objectKey, rows.size() % 2 == 0 ? kOddRowColour : kEvenRowColour});
  return rows;
}

const LimitPage kFanVelocityPage{check_category::kFanVelocity, 25, 0.0, "%6.2f", &CModelErrorSettings::maxFanVelocity};
const LimitPage kConductivityPage{check_category::kConductivity, 20, 0.01, "%8.4g", &CModelErrorSettings::maxConductivity};

std::vector<ValueRow> LimitPageRows(const LimitPage& page, CModelErrorSettings& settings, const common::CUnitsTable& units) {
  std::vector<FindingPtr> found;
  CollectErrors(settings, page.category, found);
  std::vector<ValueRow> rows;
  for (const FindingPtr& f : found) {
    std::string path;
    double value = 0.0;
    if (const auto* v = dynamic_cast<const CPropsFanVWarning*>(f.get())) path = v->objectPath, value = v->value;
    else if (const auto* t = dynamic_cast<const CPropsTCWarning*>(f.get())) path = t->objectPath, value = t->value;
    else continue;
    char text[64];
    std::snprintf(text, sizeof text, page.format, units.FromSICurrent(page.unitCategory, value, false));
    rows.push_back({f, path, text});
  }
  return rows;
}

void ChangeCheckSettings(CKelviaDoc& doc, const std::function<void()>& change) {
  CCommit commit(doc, CommitKind::kProject, "Model Check");
  commit.Stage(Change::kSettings);
  change();
  commit.Push();
}

bool ApplyLimit(const LimitPage& page, CModelErrorSettings& settings, const common::CUnitsTable& units, double shown,
                std::string& message, CKelviaDoc* doc) {
  const double si = units.ToSICurrent(page.unitCategory, shown, false);
  if (!(si > page.minimum)) {
    char text[96];
    std::snprintf(text, sizeof text, "Please enter a number greater than %g.",
                  units.FromSICurrent(page.unitCategory, page.minimum, false));
    message = text;
    return false;
  }
  if (settings.*page.limit == si) return false;
  if (doc) ChangeCheckSettings(*doc, [&] { settings.*page.limit = si; });
  else settings.*page.limit = si;
  return true;
}

}  // namespace modeller
