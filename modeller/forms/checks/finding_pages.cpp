#include "modeller/forms/checks/finding_pages.hpp"

#include <cstdio>

#include "modeller/document/core/commit.hpp"

namespace modeller {

namespace {

constexpr std::uint32_t kOddRowColour = 0xF0F0F0;
constexpr std::uint32_t kEvenRowColour = 0xFFFFFF;

std::string Format(const char* pattern, const std::string& argument) {
  const std::string::size_type at = std::string(pattern).find("%s");
  std::string out = pattern;
  if (at != std::string::npos) out.replace(at, 2, argument);
  return out;
}

struct CodeLine {
  std::int32_t code;
  const char* line;
};
// The lines of the property conflict codes; "%s" takes the object's name.
constexpr CodeLine kCodeLines[] = {
    {1, "PCB '%s' : Board thickness less than sum of layers"},
    {2, "PCB '%s' : Board thickness exceeds 4 mm"},
    {3, "Object '%s' : default UAF filter thickness changed"},
    {4, "Object '%s' : compact model heat sink requires flow"},
    {5, "Incorrect Solar Radiation settings."},
    {6, "Hollow Box '%s' : Wall thickness exceeds 4 mm"},
    {10, "Component '%s' has T-dependent heat source, but probe of the heat source does not exist."},
    {13, "Temperature of '%s' is lower than minimum allowed."},
    {14, "'%s' fan curves are not allowed in transient flows."},
    {18, "It is not possible to use Fast solver with cyclic Enclosure boundary conditions."},
    {19, "Cold Plate option for Plates is no longer available. To continue, replace Plate with Cold Plate component."},
    {22, "'%s' time dependent fan curves are not allowed in steady flows."},
    {23, "The number of VIAs exceeds specified area of component '%s'."},
    {24, "'%s' time dependent power are not allowed in steady flows."},
    {26, "Emissivity must be enabled in objects with Specified Temperature (%s)"},
    {27, "Emissivity must be enabled in objects with zero thermal conductivity (%s)"},
    {28, "CAD Imported object (%s) can have only isotropic thermal conductivity"},
    {29, "Obsolete Fan (%s) with specified flow direction"},
    {30, "Axial Fan (%s) with Agnle > 0 must have Hub Diameter = 0"},
    {31, "Axial Fan (%s) with Agnle > 0 must have Shroud Depth = 0"},
};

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

std::string PropertyConflictLine(const CCompPropsConflict& f, const std::string& support_address) {
  if (f.code == 8 || f.code == 21) return f.text;
  if (f.code == 17)
    return "Conflict encountered during snapping. Please e-mail this case to " +
           (support_address.empty() ? std::string("technical support") : support_address) + ".";
  for (const CodeLine& l : kCodeLines)
    if (l.code == f.code) return Format(l.line, f.objectName);
  return {};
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
