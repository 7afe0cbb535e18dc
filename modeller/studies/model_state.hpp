// What a study changes in the model while a case is applied, saved before and put back after:
// the values of the case's properties and every group's own grid tolerances (a run may refine
// them for closely spaced objects).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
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
