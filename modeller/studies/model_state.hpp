// What a study changes in the model while a case is applied, saved before and put back after:
// the values of the case's properties and every group's own grid tolerances (a run may refine
// them for closely spaced objects).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "modeller/studies/opt_case.hpp"

namespace modeller {

class StudyModelState {
 public:
  // The values the parts' objects have now (a part whose object answers nothing is left out),
  // and the grid tolerances of every group below `root` with grid settings of its own.
  void Save(const std::vector<std::unique_ptr<COptCenterCasePart>>& parts, CNodeObj* root);
  // Everything saved set back, the last value saved first.
  void Restore() const;
  void Clear();
  bool Empty() const { return values_.empty() && grids_.empty(); }
  // Closely spaced boundaries before a case's run: each saved group named by a gap (its path
  // below `root`, or "Package" for the top) whose recorded first tolerance is below
  // m = min(model_size / 10, the widest gap naming it) takes m in all three directions,
  // isotropic. Gaps: {path, width}. True when any group changed.
  bool WidenTolerances(const std::vector<std::pair<std::string, double>>& gaps, const CNodeObj* root,
                       double model_size) const;

 private:
  struct Value {
    StudyObjectRef object;
    std::int32_t property;
    double value;
  };
  struct Grid {
    StudyObjectRef object;
    std::array<double, 3> first, second;
    std::int32_t firstFlag, secondFlag;
  };
  std::vector<Value> values_;
  std::vector<Grid> grids_;
};

}  // namespace modeller
