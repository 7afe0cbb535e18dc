#include <algorithm>
#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "fields/plot_context.hpp"
#include "sections/plot_section.hpp"
#include "sections/probe.hpp"

namespace viewer {

namespace {
common::Persistent* MakeSection() { return new CPlotSection; }
common::Persistent* MakeProbe() { return new CProbe; }

double ReadFinite(common::Archive& ar, const char* what) {
  const double v = ar.readF64();
  if (!std::isfinite(v)) ar.fail(common::ArchiveCause::Generic, std::string("the ") + what + " is not a number");
  return v;
}
}  // namespace

const common::ClassInfo CPlotSection::kClass{"CPlotSection", nullptr, 1, true, &MakeSection};
const common::ClassInfo CProbe::kClass{"CProbe", nullptr, 0, true, &MakeProbe};
namespace {
const common::ClassRegistration reg_section(CPlotSection::kClass);
const common::ClassRegistration reg_probe(CProbe::kClass);
}  // namespace

void CPlotSection::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(normal_);
    ar.writeF64(position_);
    ar.writeString(scalar_ ? scalar_->name() : std::string());
    ar.writeString(paint_ ? paint_->name() : std::string());
    ar.writeString(vector_ ? vector_->name() : std::string());
    ar.writeI32(rect.defined ? 1 : 0);
    ar.writeU8(rect.shown ? 1 : 0);
    for (double v : {rect.u0, rect.v0, rect.u1, rect.v1}) ar.writeF64(v);
    return;
  }
  common::CheckObjectSchema(ar, 1);
  const std::int32_t normal = ar.readI32();
  if (normal < 0 || normal > 2) ar.fail(common::ArchiveCause::Generic, "a section normal outside 0 to 2");
  double position = ReadFinite(ar, "section position");
  const std::string scalar = ar.readString(), paint = ar.readString(), vector = ar.readString();
  const std::int32_t defined = ar.readI32();
  const bool shown = ar.readU8() != 0;
  double c[4];
  for (double& v : c) v = ReadFinite(ar, "information rectangle");
  const IPlotArchiveContext* ctx = ar.context<IPlotArchiveContext>();
  normal_ = normal;
  if (ctx) {
    double lo = 0, hi = 0;
    ctx->GetAxisRange(normal, lo, hi);
    if (lo <= hi) position = std::clamp(position, lo, hi);
  }
  position_ = position;
  scalar_ = ctx && !scalar.empty() ? ctx->FindScalarByName(scalar) : nullptr;
  paint_ = ctx && !paint.empty() ? ctx->FindScalarByName(paint) : nullptr;
  vector_ = ctx && !vector.empty() ? ctx->FindVectorByName(vector) : nullptr;
  rect = InfoRectangle{};
  rect.defined = defined != 0;
  rect.shown = shown;
  rect.u0 = c[0];
  rect.v0 = c[1];
  rect.u1 = c[2];
  rect.v1 = c[3];
}

void CProbe::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    for (int a = 0; a < 3; ++a) ar.writeF64(position_[a]);
    return;
  }
  common::CheckObjectSchema(ar, 0);
  for (int a = 0; a < 3; ++a) position_[a] = ReadFinite(ar, "probe position");
  values_.clear();
}

}  // namespace viewer
