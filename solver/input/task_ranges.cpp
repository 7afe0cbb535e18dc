#include "input/task_ranges.hpp"

#include <cstdio>
#include <limits>

namespace solver {
namespace {

constexpr double kMaxLength = 1e4;       // m: the largest model the modeller takes
constexpr double kMaxTemperature = 5000;  // K: above the melting point of any solid in equipment
constexpr double kMaxTime = 1e10;        // s: the modeller's longest run
constexpr double kMaxFactor = 1e3;       // a time-step or scale factor of order one
constexpr double kMaxVelocity = 3000;    // m/s: the velocity at which a run is judged diverged

constexpr RealRange open_closed(double low, double high) { return {low, high, true, false}; }
constexpr RealRange closed(double low, double high) { return {low, high, false, false}; }
constexpr RealRange open(double low, double high) { return {low, high, true, true}; }
constexpr RealRange closed_open(double low, double high) { return {low, high, false, true}; }

constexpr RealRange kPrecision = open(0, 1);
constexpr RealRange kRelaxation = open_closed(0, 1);
constexpr RealRange kTemperature = open_closed(0, kMaxTemperature);
constexpr RealRange kTableTemperature = closed(0, kMaxTemperature);

RealRange stop_value(const TaskParams& t) {
  // A temperature to reach, or the change below which the run counts as steady.
  return t.StopCriterion == 1 ? kTemperature : closed_open(0, 1);
}

RealRange time_step(const TaskParams& t) {
  // A transient run takes at least one step before its end.
  const bool end_known = !t.steady && t.StopTime > 0 && t.StopTime <= kMaxTime;
  return open_closed(0, end_known ? t.StopTime : kMaxTime);
}

struct Row {
  const char* item;
  RealRange range;
  RealRange (*depends)(const TaskParams&) = nullptr;
};

const Row kRows[] = {
    {"Patch_Size_Ext", open_closed(0, kMaxLength)},
    {"Patch_Size_Int", open_closed(0, kMaxLength)},
    {"Demp_Rad", kRelaxation},
    {"MIterHeatBlk", open_closed(0, kMaxFactor)},
    {"Time_Mult", open_closed(0, kMaxFactor)},
    {"ConvergPrec", kPrecision},
    {"IntIterPrec", kPrecision},
    {"Prec_heat", kPrecision},
    {"PrecADI", kPrecision},
    {"Stopping Criterion Value", {}, stop_value},
    {"StopTime", open_closed(0, kMaxTime)},
    {"tSteps Time", closed(0, kMaxTime)},
    {"tSteps val", {}, time_step},
    {"CurNum_0", open_closed(0, 1e6)},
    {"CurNum_1", open_closed(0, 1e6)},
    {"Demp_Fan", kRelaxation},
    {"B_mult", open_closed(0, 1e6)},
    {"V_scale", closed(0, kMaxVelocity)},
    {"MM_GAS", closed(1, 1000)},  // kg/kmol: from atomic hydrogen to the heaviest vapours
    {"d_stolk", open_closed(0, 100)},  // Angstrom
    {"param_pf", open_closed(0, 1e4)},  // K
    {"RelHumidity", closed(0, 100)},
    {"mu_FLUID T", kTableTemperature},
    {"mu_FLUID val", open_closed(0, 1e3)},  // Pa s
    {"lam_FLUID T", kTableTemperature},
    {"lam_FLUID val", open_closed(0, 1e4)},  // W/(m K)
    {"Cp_GAS", open_closed(0, 1e5)},  // J/(kg K): hydrogen's 14300 is the largest
    {"Rho_FLUID T", kTableTemperature},
    {"Rho_FLUID val", open_closed(0, 1e5)},  // kg/m3
    {"P_level", open_closed(0, 1e9)},  // Pa
    {"T_level", kTemperature},
    {"th_inf", kTemperature},
    {"MinAllowT", kTemperature},
    {"<gravity acceleration X-components>", closed(-1e3, 1e3)},
    {"<gravity acceleration Y-components>", closed(-1e3, 1e3)},
    {"<gravity acceleration Z-components>", closed(-1e3, 1e3)},
    {"Pr_t", open_closed(0, 10)},
    {"Turb_AM_C", closed(0.09, 0.261)},
    {"Turb_kM_C", closed(0.01, 10)},
    {"Demp_Sec", closed(0, 1)},
    {"Turb_level", closed(0, 100)},  // percent (model 2) or m2/s
    {"Demp_HSRC", kRelaxation},
    // Read and dropped: a tolerance and a time scale of a model the solver does not run.
    {"Tmp 1", closed(0, kMaxFactor)},
    {"Tmp 2", closed(0, kMaxFactor)},
};

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

std::string RealRange::text() const {
  return (low_open ? "(" : "[") + number(low) + ", " + number(high) + (high_open ? ")" : "]");
}

RealRange task_real_range(std::string_view item, const TaskParams& t) {
  for (const Row& row : kRows)
    if (item == row.item) return row.depends ? row.depends(t) : row.range;
  constexpr double kMax = std::numeric_limits<double>::max();
  return closed(-kMax, kMax);
}

std::string task_range_message(std::string_view item, const RealRange& range) {
  return " " + std::string(item) + " must be in " + range.text();
}

}  // namespace solver
