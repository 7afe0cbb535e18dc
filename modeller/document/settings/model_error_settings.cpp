#include "modeller/document/settings/model_error_settings.hpp"

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"

namespace modeller {

const common::ClassInfo CModelErrorSettings::kClass =
    common::ClassOf<CModelErrorSettings>("CModelErrorSettings", nullptr, CModelErrorSettings::kSchema);

namespace {
// After the class record: registration reads its name.
const common::ClassRegistration kRegModelErrors(CModelErrorSettings::kClass);
}  // namespace

CModelErrorSettings::CModelErrorSettings() : categories(DefaultCategories()) {}

std::vector<CheckCategory> CModelErrorSettings::DefaultCategories() {
  return {{4, 0, 1, 0},   {8, 1, 1, 0},    {16, 1, 1, 0},   {32, 1, 1, 1},   {64, 1, 1, 1},  {128, 1, 1, 1},
          {256, 1, 1, 1}, {512, 1, 1, 1},  {1024, 1, 1, 1}, {2048, 0, 1, 1}, {4096, 1, 1, 0}};
}

namespace {
const CheckCategory* FirstRow(const std::vector<CheckCategory>& rows, std::int32_t category) {
  for (const CheckCategory& row : rows)
    if (row.category == category) return &row;
  return nullptr;
}
}  // namespace

std::int32_t CModelErrorSettings::IsCategoryEnabled(std::int32_t category) const {
  const CheckCategory* row = FirstRow(categories, category);
  return row ? row->enabled : 0;
}

std::int32_t CModelErrorSettings::GetCategoryOption(std::int32_t category) const {
  const CheckCategory* row = FirstRow(categories, category);
  return row ? row->checked : 0;
}

void CModelErrorSettings::SetCategoryOption(std::int32_t category, std::int32_t value) {
  for (CheckCategory& row : categories)
    if (row.category == category && row.enabled != 0) {
      row.checked = value;
      return;
    }
}

void CModelErrorSettings::serialize(common::Archive& ar) {
  std::lock_guard<std::mutex> hold(mutex_);
  if (ar.isStoring()) {
    for (double v : {maxFanVelocity, maxConductivity, reserved1, reserved2}) ar.writeF64(v);
    ar.writeI32(static_cast<std::int32_t>(categories.size()));
    for (const CheckCategory& c : categories)
      for (std::int32_t v : {c.category, c.enabled, c.checked, c.askBeforeRun}) ar.writeI32(v);
    ar.writeI32(autoUpdate);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  maxFanVelocity = ar.readF64();
  maxConductivity = ar.readF64();
  reserved1 = ar.readF64();
  reserved2 = ar.readF64();
  // A loaded project starts without findings: they belong to the model that was replaced.
  findings_.clear();
  categories.clear();
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, 16);
  for (std::uint32_t i = 0; i < n; ++i) {
    CheckCategory c;
    for (std::int32_t* v : {&c.category, &c.enabled, &c.checked, &c.askBeforeRun}) *v = ar.readI32();
    if (categories.size() < kRows) categories.push_back(c);
  }
  if (s == 0) categories.push_back({2048, 0, 1, 1});
  if (s <= 1) categories.push_back({4096, 1, 1, 0});
  autoUpdate = s == 3 ? ar.readI32() : 1;
}

}  // namespace modeller
