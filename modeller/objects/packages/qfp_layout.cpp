#include "modeller/objects/packages/qfp_layout.hpp"

#include <algorithm>
#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/objects/packages/package_materials.hpp"
#include "modeller/objects/packages/package_texts.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"

namespace modeller {

namespace qfp_ranges {
// The quad flat package's own stored sizes (m), each with its range.
constexpr common::ValueRange
    kAirGap{"Air gap", 0, common::kMaxModelLength},
    kLeadLength{"Lead length", 0, common::kMaxModelLength};
}  // namespace qfp_ranges

namespace {
constexpr double kQfpLeadframeShare = 0.45;
constexpr double kSquareTolerance = 1e-7;
}  // namespace

const ClassInfo CChipObjLayout_Qfp::kClass =
    common::ClassOf<CChipObjLayout_Qfp>("CChipObjLayout_Qfp", &CChipObjLayout::kClass, kSchema);

void QfpSideCounts(std::int32_t n, double bw, double bl, double p, std::int32_t& nx, std::int32_t& ny) {
  if (std::fabs(bw - bl) <= kSquareTolerance) {
    nx = ny = static_cast<std::int32_t>(n * 0.25);
    return;
  }
  double x = (bw - 2 * ((bl + bw) * 0.25 - p * n * 0.125)) / p;
  // A long body (or a pitch of 0) asks for more leads along x than there are: clamped before
  // the conversion, which also keeps an infinity out of it.
  if (std::isnan(x)) x = 0;
  x = std::clamp(x, 0.0, static_cast<double>(std::max(n, 0) / 2));
  nx = static_cast<std::int32_t>(x);
  ny = static_cast<std::int32_t>((n - 2 * nx) * 0.5);
}

void CChipObjLayout_Qfp::SetDefaults(IModelDocument* document) {
  CChipObjLayout::SetDefaults(document);
  sizeX = sizeY = 0.0132;
  moldThickness = 0.002;
  dieWidth = dieLength = 0.002;
  dieThickness = 0.0005;
  airGap = 0.00025;
  leadCount = 44;
  leadLength = 0.0016;
  leadWidth = 0.0004;
  leadThickness = 0.00018;
  leadPitch = 0.0008;
  paddleWidth = paddleLength = 0.004;
  paddleThickness = 0.0002;
  attachThickness = 0.00005;
  attachConductivity = 1.9;
  MakeSets(document);
}

void CChipObjLayout_Qfp::InitFromCatalogue(const std::string& text, double body_width, double body_length,
                                           double mold_thickness, std::int32_t leads, double lead_width, double pitch,
                                           double lead_span) {
  SetDefaults(nullptr);
  name = text;
  sizeX = (body_width + lead_span) * 0.001;
  sizeY = (body_length + lead_span) * 0.001;
  moldThickness = mold_thickness * 0.001;
  leadCount = leads;
  leadWidth = lead_width * 0.001;
  leadPitch = pitch * 0.001;
  leadLength = lead_span * 0.001 * 0.5;
}

double CChipObjLayout_Qfp::LargestBodySize() const { return std::max({moldThickness, BodyWidth(), BodyLength()}); }

void CChipObjLayout_Qfp::BuildChildren(CParametricObj& owner) {
  IModelDocument* document = owner.GetDocument();
  CChildStateMap states(owner);
  BeginBuild(owner, states);
  sizeZ = moldThickness + airGap;
  PackagePartSink sink(*this, owner);
  const double bw = BodyWidth(), bl = BodyLength(), e = leadLength, half = e / 2, t = leadThickness;
  const double km = ConductivityX(moldProps.get()), kf = LeadframeConductivityMix(kQfpLeadframeShare);
  const double u = moldThickness / 2 + airGap - dieThickness / 2;
  const double dx = (sizeX - dieWidth) / 2, dy = (sizeY - dieLength) / 2;
  using namespace package_text;

  const double mold_at[3] = {e, e, 0}, mold_size[3] = {bw, bl, moldThickness + airGap};
  sink.Add(moldProps.get(), PackageText(kMold), mold_at, mold_size, km, 0, 0);
  const double frame_at[3] = {e, e, u}, frame_size[3] = {bw, bl, t};
  const double die_at[3] = {dx, dy, u};
  const double paddle_at[3] = {(sizeX - paddleWidth) / 2, (sizeY - paddleLength) / 2, u - paddleThickness};
  AddInnerParts(sink, document, frame_at, frame_size, kf, die_at, paddle_at);
  AddAirGap(sink, document, mold_at, airGap, bw, bl);

  std::int32_t nx = 0, ny = 0;
  QfpSideCounts(leadCount, bw, bl, leadPitch, nx, ny);
  const double p = leadPitch, w = leadWidth;
  const double x0 = e + (bw - ((nx - 1) * p + w)) / 2, y0 = e + (bl - ((ny - 1) * p + w)) / 2;
  // A gull wing: shoulder at the leadframe height, foot on the board, leg between them.
  const auto wing = [&](std::int32_t number, const double at[3][3], const double size[3][3]) {
    for (std::int32_t s = 0; s < 3; ++s) AddLead(sink, PackageText(kQfpLead, number, s + 1), at[s], size[s]);
  };
  for (std::int32_t k = 0; k < ny; ++k) {
    const double y = y0 + k * p;
    const double along[3][3] = {{half, w, t}, {half, w, t}, {t, w, u}};
    const double left[3][3] = {{half, y, u}, {0, y, 0}, {half, y, 0}};
    wing(ny - k, left, along);
    const double right[3][3] = {{sizeX - e, y, u}, {sizeX - half, y, 0}, {sizeX - half - t, y, 0}};
    wing(nx + ny + 1 + k, right, along);
  }
  for (std::int32_t k = 0; k < nx; ++k) {
    const double x = x0 + k * p;
    const double across[3][3] = {{w, half, t}, {w, half, t}, {w, t, u}};
    const double near[3][3] = {{x, half, u}, {x, 0, 0}, {x, half, 0}};
    wing(ny + 1 + k, near, across);
    const double far[3][3] = {{x, sizeY - e, u}, {x, sizeY - half, 0}, {x, sizeY - half - t, 0}};
    wing(leadCount - k, far, across);
  }
  EndBuild(owner, states, sink, kf);
}

bool CChipObjLayout_Qfp::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CChipObjLayout_Qfp*>(&other);
  return o != nullptr && IsEqualLeaded(*o) && airGap == o->airGap && leadLength == o->leadLength;
}

void CChipObjLayout_Qfp::serialize(Archive& ar) {
  const std::uint32_t schema = ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema;
  SerializeChipBase(ar);
  if (ar.isStoring()) {
    for (double v : {moldThickness, dieWidth, dieLength, dieThickness, airGap}) ar.writeF64(v);
    ar.writeI32(leadCount);
    for (double v : {leadLength, leadWidth, leadThickness, leadPitch, paddleWidth, paddleLength, paddleThickness,
                     attachThickness, attachConductivity})
      ar.writeF64(v);
    for (const Ref<CModelProps>* set : {&moldProps, &dieProps, &leadProps, &paddleProps}) ar.writeObject(set->get());
    return;
  }
  const bool old = schema < 2;
  ReadMoldThickness(ar, old);
  CDependentPropImpl old_power;
  ReadDie(ar, old, old_power);
  airGap = common::ReadInRange(ar, qfp_ranges::kAirGap);
  ReadLeadCount(ar);
  leadLength = common::ReadInRange(ar, qfp_ranges::kLeadLength);
  ReadLeadSection(ar, old);
  ReadPaddleAndAttach(ar, old);
  ReadSetsOrOldTail(ar, schema, old_power, {&moldProps, &dieProps, &leadProps, &paddleProps});
}

}  // namespace modeller
