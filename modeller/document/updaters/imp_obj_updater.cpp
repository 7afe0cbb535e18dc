#include "modeller/document/updaters/imp_obj_updater.hpp"

#include <cstdio>

#include "modeller/model/tree/group_obj.hpp"

namespace modeller {

namespace {

std::string FormatPercent(const char* format, std::int32_t percent) {
  char text[128];
  std::snprintf(text, sizeof text, format, static_cast<int>(percent));
  return text;
}

// Stands in for the window when there is none.
class SilentProgress : public IBatchProgress {
 public:
  void SetProgress(const std::string&, std::int32_t) override {}
  bool IsCancelled() const override { return false; }
};

}  // namespace

void CImpObjUpdater::Collect(CNodeObj* tree) {
  if (tree == nullptr || !Process(tree)) return;
  if (CGroupObj* group = tree->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) Collect(group->GetChildAt(i));
}

bool CImpObjUpdater::Process(CNodeObj* node) {
  if (auto* body = dynamic_cast<IImportObjRole*>(node); body != nullptr && !node->HasFlags(node_flags::kDisabled))
    bodies_.push_back(body);
  return true;
}

void CImpObjUpdater::Run(const BatchRunner& runner) {
  if (bodies_.empty()) return;
  if (runner) {
    runner(kTitle, [this](IBatchProgress& progress) { UpdateAll(progress); });
    return;
  }
  SilentProgress none;
  UpdateAll(none);
}

bool CImpObjUpdater::UpdateAll(IBatchProgress& progress) {
  progress.SetProgress(FormatPercent(kProgressFormat, 0), 0);
  const auto n = static_cast<std::int32_t>(bodies_.size());
  std::int32_t shown = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    if (IImportObjRole* body = bodies_[static_cast<std::size_t>(i)]) {
      const ImportBatch batch{i, n, &progress, kProgressFormat};
      body->SetBatchUpdate(&batch);
      body->Rebuild();
      body->SetBatchUpdate(nullptr);
    }
    const std::int32_t percent = static_cast<std::int32_t>((100LL * (i + 1)) / n);
    if (percent > shown) {
      shown = percent;
      progress.SetProgress(FormatPercent(kProgressFormat, percent), percent);
    }
    if (progress.IsCancelled()) break;
  }
  progress.SetProgress(kDone, 100);
  return true;
}

}  // namespace modeller
