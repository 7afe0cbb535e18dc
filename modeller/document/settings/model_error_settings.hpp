// The project's model-check settings: the check categories with the user's choices, two warning
// thresholds and the automatic-update switch, kept in the project file. (The findings of a check
// run belong to the checks and are never stored.)
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "common/archive/archive.hpp"
#include "common/archive/record_of.hpp"

namespace modeller {

class CModelError;  // a finding, defined by the checks above this area

struct CheckCategory {
  std::int32_t category = 0;
  std::int32_t enabled = 1;
  std::int32_t checked = 1;
  std::int32_t askBeforeRun = 0;
  bool operator==(const CheckCategory&) const = default;
};

class CModelErrorSettings : public common::RecordOf<CModelErrorSettings, 3> {
 public:
  static const common::ClassInfo kClass;
  static constexpr std::size_t kRows = 11;

  CModelErrorSettings();
  void serialize(common::Archive& ar) override;  // under the lock of the findings
  static std::vector<CheckCategory> DefaultCategories();

  // The first row of the category: its `enabled`, its `checked` (0 for a category without a
  // row); switching sets the first row of the category that the user may switch.
  std::int32_t IsCategoryEnabled(std::int32_t category) const;
  std::int32_t GetCategoryOption(std::int32_t category) const;
  void SetCategoryOption(std::int32_t category, std::int32_t value);

  // The findings of the last check run, in the order added. Shared: a page that shows a finding
  // keeps it alive past the next run. Read and written by the checks under FindingsLock().
  using Findings = std::vector<std::shared_ptr<const CModelError>>;
  std::mutex& FindingsLock() { return mutex_; }
  Findings& FindingsUnlocked() { return findings_; }

  double maxFanVelocity = 50.0;
  double maxConductivity = 1000.0;
  double reserved1 = 20.0;
  double reserved2 = 5.0;
  std::int32_t autoUpdate = 1;
  std::vector<CheckCategory> categories;

 private:
  std::mutex mutex_;
  Findings findings_;
};

}  // namespace modeller
