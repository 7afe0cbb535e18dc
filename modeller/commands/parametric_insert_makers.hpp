// The makers of the insert rows whose classes this program's parametric library holds (fans,
// heat sinks, components array, hollow box, LED).
#pragma once

#include "common/model-base/transform.hpp"
#include "modeller/commands/insert_tables.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

// The factor (at most 1) by which an object of a fixed shape is scaled so that, placed at
// `placement`, its box takes at most 90 % of the room between the placement and the model's
// sides (a model box from the origin to `model`). 1 for an object without a box.
double FitScale(CNodeObj& node, const common::CTransform& placement, const double model[3]);

void AddParametricInsertMakers(InsertMakerTable& makers);

}  // namespace modeller
