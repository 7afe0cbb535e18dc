#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "fields/plot_context.hpp"
#include "tracing/streamtrace.hpp"

namespace viewer {

namespace {
common::Persistent* MakeStreamtrace() { return new CPlotStreamtrace; }
}  // namespace

const common::ClassInfo CPlotStreamtrace::kClass{"CPlotStreamtrace", nullptr, 7, true, &MakeStreamtrace};
namespace {
const common::ClassRegistration reg_streamtrace(CPlotStreamtrace::kClass);
}  // namespace

void CPlotStreamtrace::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    for (int a = 0; a < 3; ++a) ar.writeF64(start_[a]);
    ar.writeI32(mode);
    ar.writeI32(automatic ? 1 : 0);
    return;
  }
  common::CheckObjectSchema(ar, 7);
  Point3 p;
  for (int a = 0; a < 3; ++a) {
    p[a] = ar.readF64();
    if (!std::isfinite(p[a])) ar.fail(common::ArchiveCause::Generic, "a streamline start is not a number");
  }
  const std::int32_t m = ar.readI32();
  if (m < 0 || m > 2) ar.fail(common::ArchiveCause::Generic, "a streamline mode outside 0 to 2");
  const std::int32_t placed = ar.readI32();
  if (placed != 0 && placed != 1) ar.fail(common::ArchiveCause::Generic, "a streamline's automatic mark is not 0 or 1");
  automatic = placed != 0;
  if (const IPlotArchiveContext* ctx = ar.context<IPlotArchiveContext>()) p = ctx->ClampInsideDomain(p);
  start_ = p;
  mode = m;
  changed_ = true;
  points_.clear();
}

}  // namespace viewer
