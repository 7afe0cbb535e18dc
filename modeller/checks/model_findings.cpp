#include "modeller/checks/model_findings.hpp"

#include <algorithm>
#include <mutex>

namespace modeller {

namespace {

bool SamePair(const CComponentConflict& a, const CComponentConflict& b) {
  return (a.path1 == b.path1 && a.path2 == b.path2) || (a.path1 == b.path2 && a.path2 == b.path1);
}

}  // namespace

bool AddError(CModelErrorSettings& settings, FindingPtr finding) {
  if (!finding) return false;
  std::lock_guard<std::mutex> hold(settings.FindingsLock());
  auto& list = settings.FindingsUnlocked();
  if (finding->Meets(check_category::kComponentConflicts)) {
    // Only component conflicts carry the category, so both sides are of that class.
    const auto* added = dynamic_cast<const CComponentConflict*>(finding.get());
    for (const FindingPtr& f : list) {
      const auto* listed = f->Meets(check_category::kComponentConflicts) ? dynamic_cast<const CComponentConflict*>(f.get())
                                                                          : nullptr;
      if (added && listed && SamePair(*added, *listed)) return false;
    }
  }
  list.push_back(std::move(finding));
  return true;
}

void ClearErrors(CModelErrorSettings& settings) {
  std::lock_guard<std::mutex> hold(settings.FindingsLock());
  settings.FindingsUnlocked().clear();
}

void RemoveErrors(CModelErrorSettings& settings, std::int32_t mask) {
  std::lock_guard<std::mutex> hold(settings.FindingsLock());
  auto& list = settings.FindingsUnlocked();
  list.erase(std::remove_if(list.begin(), list.end(), [mask](const FindingPtr& f) { return f->Meets(mask); }),
             list.end());
}

std::int32_t CountErrors(CModelErrorSettings& settings, std::int32_t mask) {
  std::lock_guard<std::mutex> hold(settings.FindingsLock());
  const auto& list = settings.FindingsUnlocked();
  return static_cast<std::int32_t>(
      std::count_if(list.begin(), list.end(), [mask](const FindingPtr& f) { return f->Meets(mask); }));
}

void CollectErrors(CModelErrorSettings& settings, std::int32_t mask, std::vector<FindingPtr>& out) {
  out.clear();
  std::lock_guard<std::mutex> hold(settings.FindingsLock());
  for (const FindingPtr& f : settings.FindingsUnlocked())
    if (f->Meets(mask)) out.push_back(f);
}

std::int32_t CountBlockingErrors(CModelErrorSettings& settings) {
  std::int32_t n = 0;
  for (const CheckCategory& row : settings.categories)
    if (row.enabled != 0 && row.checked == 1 && row.askBeforeRun == 1) n += CountErrors(settings, row.category);
  return n;
}

}  // namespace modeller
