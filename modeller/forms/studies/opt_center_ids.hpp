// The controls of the optimisation centre's sheet and its pages, by their dialog ids.
#pragma once

#include "modeller/command-ids/command_ids.hpp"

namespace modeller::opt_center_controls {

// The sheet's own buttons below the pages.
inline constexpr int kHelp = 11079, kClose = 11005;

// "Study Type".
inline constexpr int kParametric = 10759, kOptimisation = 10767;
inline constexpr int kIterations = 10768, kConvergence = 11014, kUnconverged = 10786;
inline constexpr int kThreshold = 11053, kFixAutomatically = 11013;
inline constexpr int kOptionsGroup = 11062, kCasesLabel = 11061, kCasesPerParameter = 11007;
inline constexpr int kPrecisionLabel = 11065, kOptPrecision = 11066;

// "Case Map".
inline constexpr int kBuildMap = 10883, kStart = 10891, kStop = 10893, kCopy = 10892;
inline constexpr int kViewCase = 10911, kViewPlot = 10912, kServers = cmd::kBatchServers;
inline constexpr int kDetails = 10885, kNetwork = 11081, kCaseList = 10884, kDetailsBox = 10887;

}  // namespace modeller::opt_center_controls
