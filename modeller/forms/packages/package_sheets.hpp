// The sheets of the package kinds and the controls their pages show.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "modeller/forms/packages/chip_sheet.hpp"

namespace modeller {

namespace qfp_controls {
inline constexpr int kWidth = 13047, kLength = 13015;
inline constexpr int kMoldThickness = 13162, kAirGap = 13092, kMoldEdit = 13135;
inline constexpr int kLeadCount = 13053, kLeadPitch = 13067, kLeadLength = 13071, kLeadWidth = 13167;
inline constexpr int kLeadThickness = 13169, kLeadEdit = 13139;
inline constexpr int kDieWidth = 13066, kDieLength = 13070, kDieThickness = 13088, kDieEdit = 13141;
inline constexpr int kPaddleWidth = 13174, kPaddleLength = 13175, kPaddleThickness = 13078, kPaddleEdit = 13150;
inline constexpr int kAttachThickness = 13082, kAttachConductivity = 13177, kAttachMaterial = 13160;
}  // namespace qfp_controls

namespace bga_controls {
inline constexpr int kWidth = 12935, kLength = 12937;
inline constexpr int kMoldThickness = 12940, kMoldEdit = 13183, kViaCount = 12961, kViaDiameter = 12970;
inline constexpr int kPlating = 12963;
inline constexpr int kSubstrateThickness = 12946, kSubstrateEdit = 13187, kLayerCount = 12950;
inline constexpr int kLayerThickness = 12951, kCoverage = 12956, kTraceEdit = 13190;
inline constexpr int kBallCount = 12966, kAlongWidth = 12988, kAlongLength = 12996, kPitch = 13001;
inline constexpr int kDiameter = 12980, kBallEdit = 13193, kMaskThickness = 12985, kMaskConductivity = 13194;
inline constexpr int kMaskMaterial = 13196;
inline constexpr int kDieWidth = 12954, kDieLength = 12960, kDieThickness = 12976, kDieEdit = 13141;
inline constexpr int kAttachThickness = 13000, kAttachEdit = 13160;
}  // namespace bga_controls

namespace dip_controls {
inline constexpr int kWidth = 13039, kLength = 13140;
inline constexpr int kMoldWidth = 13148, kMoldThickness = 13152, kAirGap = 13157, kMoldEdit = 13135;
inline constexpr int kLeadCount = 13043, kLeadPitch = 13151, kLeadWidth = 13144, kLeadThickness = 13147;
inline constexpr int kLeadEdit = 13139;
inline constexpr int kDieWidth = 13022, kDieLength = 13023, kDieThickness = 13025, kDieEdit = 13141;
inline constexpr int kPaddleWidth = 13156, kPaddleLength = 13158, kPaddleThickness = 13032, kPaddleEdit = 13150;
inline constexpr int kAttachThickness = 13036, kAttachConductivity = 13130, kAttachMaterial = 13160;
}  // namespace dip_controls

namespace to_controls {
inline constexpr int kWidth = 13245, kLength = 13257;
inline constexpr int kMoldLength = 13264, kMoldThickness = 13267, kMoldEdit = 13135;
inline constexpr int kPlaneWidth = 13276, kPlaneLength = 13278, kPlaneThickness = 13279, kMoldGap = 13281;
inline constexpr int kPlaneEdit = 13187;
inline constexpr int kLeadCount = 13249, kLeadPitch = 13266, kLeadWidth = 13260, kLeadThickness = 13263;
inline constexpr int kLeadEdit = 13139;
inline constexpr int kDieWidth = 13228, kDieLength = 13229, kDieThickness = 13231, kDieEdit = 13141;
inline constexpr int kPaddleWidth = 13271, kPaddleLength = 13273, kPaddleThickness = 13238, kPaddleEdit = 13150;
inline constexpr int kAttachThickness = 13242, kAttachConductivity = 13251, kAttachMaterial = 13160;
}  // namespace to_controls

namespace res_model_controls {
inline constexpr int kWidth = 12912, kLength = 12913, kThickness = 12914, kRjb = 13105, kRjc = 13104, kRjs = 13301;
inline constexpr int kEstimate = 13111;
inline constexpr int kPower = 13096, kDependence = 13097, kJoule = 11426, kEditJoule = 11458, kPowerMenu = 13298;
inline constexpr int kInitialTemperature = 13094, kMaxTemperature = 13299, kDensity = 13303, kHeatCapacity = 13304;
inline constexpr int kEmissivity = 13091;
}  // namespace res_model_controls

namespace del_controls {
inline constexpr int kWidth = 13288, kLength = 13287, kThickness = 13290, kPower = 13296, kTransient = 13297;
inline constexpr int kDensity = 13308, kHeatCapacity = 13304, kInitialTemperature = 13294;
// The network's rows: the row chosen, its cells' editors, the row buttons.
inline constexpr int kRows = 10874, kNodeI = 10875, kNodeJ = 10876, kResistance = 10877;
inline constexpr int kAdd = 13289, kRemove = 13290, kRemoveAll = 13291;
}  // namespace del_controls

// The nodes a network row's column may take: every node but the one its other column holds.
std::vector<std::int32_t> DelphiNodesBeside(std::int32_t other);

// The lead counts offered, in their order.
const std::vector<std::int32_t>& QfpLeadCounts();
const std::vector<std::int32_t>& DipLeadCounts();
const std::vector<std::int32_t>& ToLeadCounts();

std::unique_ptr<CChipPropsTabs> MakeResSheet();
std::unique_ptr<CChipPropsTabs> MakeDelSheet();
std::unique_ptr<CChipPropsTabs> MakeQfpSheet();
std::unique_ptr<CChipPropsTabs> MakeBgaSheet();
std::unique_ptr<CChipPropsTabs> MakeDipSheet();
std::unique_ptr<CChipPropsTabs> MakeToSheet();

}  // namespace modeller
