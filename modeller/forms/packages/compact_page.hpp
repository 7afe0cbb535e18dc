// The last page of the detailed kinds: the compact model chosen instead of the parts, its type,
// the convection and heat sink of the two Vornholt types, and the junction resistances (the run's
// results, shown at two significant digits; typed for "Custom 2R").
#pragma once

#include <memory>

#include "modeller/forms/packages/chip_sheet.hpp"

namespace modeller {

namespace compact_controls {
inline constexpr int kConvert = 13127, kType = 13206, kConvection = 13125, kHeatSink = 13128;
inline constexpr int kRjb = 13105, kRjc = 13104;
}  // namespace compact_controls

std::unique_ptr<CChipEditPage> MakeCompactPage();

}  // namespace modeller
