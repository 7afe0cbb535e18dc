// The statistics of an element that the objective functions combine, by function code:
// ObjectiveCode 0..6 (state/model_codes.hpp)
// (a face element has surface values only). Computed by the result output at each output.
#pragma once

#include <cstdint>
#include <optional>

namespace solver {

// Statistic `code` of volume element kind (2 SOLID, 3 POROUS) number n of block ib; nothing
// when the kind keeps no such value.
std::optional<double> Volume_Statistic(std::int32_t kind, std::int32_t n, std::int32_t ib, std::int32_t code);
// The same for face element kinds 1..12 (RADSRF and unknown kinds keep none).
std::optional<double> Face_Statistic(std::int32_t kind, std::int32_t n, std::int32_t ib, std::int32_t code);

}  // namespace solver
