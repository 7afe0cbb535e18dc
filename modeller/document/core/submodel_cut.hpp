// A sub-model taken out of a larger run: the model cut to the boundary's box, the plates on the
// box's faces made wall patches of the enclosure, the other flat objects there and the sub-model
// markers out of the model, and a hand-made grid moved with the model's new origin.
#pragma once

#include <functional>

#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/tree/boundary_data.hpp"

namespace modeller {

class IDocGridPipeline;

class SubmodelCut {
 public:
  // `detach` takes a node out of the model (the document dropping what pointed into it);
  // `box_of` is a node's box in the active container; `forget_current` leaves no object current.
  SubmodelCut(CPackageObj& root, std::function<void(CNodeObj*)> detach, std::function<TBox3D(CNodeObj*)> box_of,
              std::function<void()> forget_current, IDocGridPipeline* grid)
      : root_(root),
        detach_(std::move(detach)),
        box_of_(std::move(box_of)),
        forget_current_(std::move(forget_current)),
        grid_pipeline_(grid) {}

  // None: the model's boundary data goes.
  void Apply(CSmBoundaryData* data);

 private:
  CPackageObj& root_;
  std::function<void(CNodeObj*)> detach_;
  std::function<TBox3D(CNodeObj*)> box_of_;
  std::function<void()> forget_current_;
  IDocGridPipeline* grid_pipeline_;
};

}  // namespace modeller
