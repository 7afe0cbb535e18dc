// The texts of the package parts and kinds by string id: the model string table's when the
// application registered one, else the built-in English text.
#pragma once

#include <cstdint>
#include <string>

namespace modeller {

namespace package_text {
inline constexpr std::int32_t kMold = 4962, kDie = 4963, kSubstrate = 4965, kVia = 4967, kPaddle = 4968, kBalls = 4969,
                              kBallsMask = 4970, kBall = 4971, kAirGap = 5011, kLeadUp = 5012, kLeadDown = 5013,
                              kQfpLead = 5018, kLeadframe = 5024, kAttach = 5032, kSeatingPlane = 5049, kNetwork = 1582,
                              kPackage = 1606;
}

// The text of `id`; "%d" in it is replaced by `first`, a second "%d" by `second`.
std::string PackageText(std::int32_t id, std::int32_t first = 0, std::int32_t second = 0);
// Puts the built-in texts into the model string table where it has none of its own.
void RegisterPackageTexts();

}  // namespace modeller
