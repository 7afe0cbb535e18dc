#include "turbulence/turbulence_record.hpp"

#include <cfloat>

#include "core/run_module.hpp"
#include "numkit/fortran_format.hpp"

namespace solver {
namespace {
RunModule<TurbulenceRecord> record;
}  // namespace

TurbulenceRecord& turbulence_record() { return record; }

void Set_TurbulenceScale(double scale) { record.scale = scale; }

void NewValueRange::start() {
  low = FLT_MAX;
  high = -FLT_MAX;
  at_low = at_high = {0, 0, 0, 0};
}

void NewValueRange::offer(double value, int i, int j, int k, std::int32_t ib) {
  if (value < low) {
    low = static_cast<float>(value);
    at_low = {i, j, k, ib};
  }
  if (value > high) {
    high = static_cast<float>(value);
    at_high = {i, j, k, ib};
  }
}

void NewValueRange::finish(bool any) {
  if (!any) low = high = 0.0f;
  record.nt_min = low;
  record.nt_max = high;
  record.where_min = at_low;
  record.where_max = at_high;
}

std::string Turbulence_StatLine(double norm1, double norm2, std::int64_t negative, std::int64_t all) {
  const double share = all > 0 ? static_cast<double>(negative) / static_cast<double>(all) * 100.0 : 0.0;
  return textio::I(1, 5) + textio::E(norm1, 13, 5) + textio::E(norm2, 13, 5) + "  nNeg nAll %: " +
         textio::I(negative, 12) + textio::I(all, 12) + textio::F(share, 9, 3);
}

}  // namespace solver
