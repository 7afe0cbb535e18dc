#include "run/element_statistics.hpp"

#include "elements/fans.hpp"
#include "elements/gauges.hpp"
#include "elements/mass_sources.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/plates.hpp"
#include "elements/porous.hpp"
#include "elements/solids.hpp"
#include "elements/walls.hpp"
#include "state/model_codes.hpp"

namespace solver {
namespace {

// A face element's five surface values: min, max, mean temperature, min, max pressure.
struct SurfaceFields {
  ElemField<double>*tMin, *tMax, *tMean, *pMin, *pMax;
};

std::optional<double> surface_value(const SurfaceFields& f, std::int32_t n, std::int32_t ib, std::int32_t code) {
  ElemField<double>* field = nullptr;
  // A face element keeps surface values only: min and max temperature serve both statistics.
  using enum ObjectiveCode;
  switch (as_objective_code(code)) {
    case min_temperature:
    case min_surface_temperature: field = f.tMin; break;
    case max_temperature:
    case max_surface_temperature: field = f.tMax; break;
    case mean_surface_temperature: field = f.tMean; break;
    case min_pressure: field = f.pMin; break;
    case max_pressure: field = f.pMax; break;
    default: break;
  }
  if (field == nullptr) return std::nullopt;
  return (*field)(n, ib);
}

}  // namespace

std::optional<double> Volume_Statistic(std::int32_t kind, std::int32_t n, std::int32_t ib, std::int32_t code) {
  if (kind == 2) {
    SolidStore& s = solids();
    using enum ObjectiveCode;
    switch (as_objective_code(code)) {
      case min_temperature: return s.TMin_SOLID(n, ib);
      case max_temperature: return s.TMax_SOLID(n, ib);
      case mean_surface_temperature: return s.TsAvg_SOLID(n, ib);
      case min_surface_temperature: return s.TsMin_SOLID(n, ib);
      case max_surface_temperature: return s.TsMax_SOLID(n, ib);
      default: return std::nullopt;
    }
  }
  if (kind == 3) {
    PorousStore& p = porous();
    using enum ObjectiveCode;
    switch (as_objective_code(code)) {
      case min_temperature: return p.TMin_POROUS(n, ib);
      case max_temperature: return p.TMax_POROUS(n, ib);
      case mean_surface_temperature: return p.TsAvg_POROUS(n, ib);
      case min_surface_temperature: return p.TsMin_POROUS(n, ib);
      case max_surface_temperature: return p.TsMax_POROUS(n, ib);
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<double> Face_Statistic(std::int32_t kind, std::int32_t n, std::int32_t ib, std::int32_t code) {
  switch (kind) {
    case 1: {
      FanStore& f = fans();
      return surface_value({&f.tMin_FAN, &f.tMax_FAN, &f.tMean_FAN, &f.pMin_FAN, &f.pMax_FAN}, n, ib, code);
    }
    case 4: {
      PerfStore& f = perfs();
      return surface_value({&f.tMin_PERF, &f.tMax_PERF, &f.tMean_PERF, &f.pMin_PERF, &f.pMax_PERF}, n, ib, code);
    }
    case 5: {
      PlateStore& f = plates();
      return surface_value({&f.tMin_PLATE, &f.tMax_PLATE, &f.tMean_PLATE, &f.pMin_PLATE, &f.pMax_PLATE}, n, ib, code);
    }
    case 6: {
      WallStore& f = walls();
      return surface_value({&f.TMin_WALL, &f.TMax_WALL, &f.TAvg_WALL, &f.PMin_WALL, &f.PMax_WALL}, n, ib, code);
    }
    case 7: {
      SymmStore& f = symms();
      return surface_value({&f.TMin_SYMM, &f.TMax_SYMM, &f.TAvg_SYMM, &f.PMin_SYMM, &f.PMax_SYMM}, n, ib, code);
    }
    case 8: {
      HoleStore& f = holes();
      return surface_value({&f.T_min, &f.T_max, &f.T_avr, &f.p_min, &f.p_max}, n, ib, code);
    }
    case 10: {
      MassSourceStore& f = mass_sources();
      return surface_value({&f.TMin_MSRC, &f.TMax_MSRC, &f.TFace_MSRC, &f.PMin_MSRC, &f.PMax_MSRC}, n, ib, code);
    }
    case 12: {
      CyclicStore& f = cyclics();
      return surface_value({&f.TMin_CYCLIC, &f.TMax_CYCLIC, &f.TAvg_CYCLIC, &f.PMin_CYCLIC, &f.PMax_CYCLIC}, n, ib,
                           code);
    }
    default:
      // Openings and vents keep no statistics in the store yet; radiating surfaces never do.
      return std::nullopt;
  }
}

}  // namespace solver
