#include "modeller/objects/packages/bga_layout.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/packages/package_materials.hpp"
#include "modeller/objects/packages/package_texts.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace bga_ranges {
// The package's stored sizes (m) and properties, each with its range.
constexpr double kL = common::kMaxModelLength;
constexpr common::ValueRange
    kMoldThickness{"Mold thickness", 0, kL},
    kSubstrateThickness{"Substrate thickness", 0, kL},
    kTraceLayerThickness{"Trace layer thickness", 0, kL},
    kTraceCoverage{"Trace coverage", 0, 100},
    kViaDiameter{"Via diameter", 0, kL},
    kViaPlatingThickness{"Via plating thickness", 0, kL},
    kBallPitch{"Ball pitch", 0, kL},
    kBallDiameter{"Ball diameter", 0, kL},
    kMaskThickness{"Mask thickness", 0, kL},
    kMaskConductivity{"Mask conductivity", 0, 1e7},
    kDieWidth{"Die width", 0, kL},
    kDieLength{"Die length", 0, kL},
    kDieThickness{"Die thickness", 0, kL},
    kAttachThickness{"Attach thickness", 0, kL},
    kOldConductivity{"Conductivity", 0, 1e7},
    kOldEmissivity{"Emissivity", 0, 1},
    kOldInitialTemperature{"Initial temperature", 0, 1e5};
}  // namespace bga_ranges

namespace {

// The package's part blocks.
CProps_SBL* Block(const Ref<CModelProps>& set) { return dynamic_cast<CProps_SBL*>(set.get()); }
}  // namespace

const ClassInfo CChipObjLayout_Bga::kClass =
    common::ClassOf<CChipObjLayout_Bga>("CChipObjLayout_Bga", &CChipObjLayout::kClass, kSchema);

std::vector<std::pair<std::int32_t, std::int32_t>> BallRingPositions(std::int32_t count, std::int32_t columns,
                                                                     std::int32_t rows) {
  std::vector<std::pair<std::int32_t, std::int32_t>> out;
  if (count <= 0 || columns <= 0 || rows <= 0) return out;
  const std::int64_t cells = static_cast<std::int64_t>(columns) * rows;
  out.reserve(static_cast<std::size_t>(std::min<std::int64_t>(count, cells)));
  const auto full = [&] { return static_cast<std::int64_t>(out.size()) >= count; };
  std::int32_t w = columns, l = rows;
  for (std::int32_t ring = 0; w > 0 && l > 0 && !full(); ++ring, w -= 2, l -= 2) {
    if (w == 1 || l == 1) {
      // A ring one ball wide is a single row: walked once along its length (the middle of an
      // odd square is such a ring of one).
      for (std::int32_t k = 0; k < w * l && !full(); ++k)
        out.emplace_back(ring + (w == 1 ? 0 : k), ring + (w == 1 ? k : 0));
      break;
    }
    // From the start corner: step, then place; the last ball lands on the corner.
    std::int32_t i = ring, j = ring;
    const std::int32_t steps[4][3] = {{w - 1, 1, 0}, {l - 1, 0, 1}, {w - 1, -1, 0}, {l - 1, 0, -1}};
    for (const auto& [n, di, dj] : steps)
      for (std::int32_t s = 0; s < n && !full(); ++s) {
        i += di;
        j += dj;
        out.emplace_back(i, j);
      }
  }
  return out;
}

CChipObjLayout_Bga::CChipObjLayout_Bga() {
  sizeX = sizeY = 0.027;
  sizeZ = PackageHeight();
  MakeSets(nullptr);
}

CChipObjLayout_Bga::CChipObjLayout_Bga(const CChipObjLayout_Bga& o)
    : Record(o),
      moldThickness(o.moldThickness),
      moldProps(CloneSet(o.moldProps.get())),
      substrateThickness(o.substrateThickness),
      substrateProps(CloneSet(o.substrateProps.get())),
      traceLayerCount(o.traceLayerCount),
      traceLayerThickness(o.traceLayerThickness),
      traceCoverage(o.traceCoverage),
      traceProps(CloneSet(o.traceProps.get())),
      viaCount(o.viaCount),
      viaDiameter(o.viaDiameter),
      viaPlatingThickness(o.viaPlatingThickness),
      ballCount(o.ballCount),
      ballsAlongWidth(o.ballsAlongWidth),
      ballsAlongLength(o.ballsAlongLength),
      ballPitch(o.ballPitch),
      ballDiameter(o.ballDiameter),
      ballProps(CloneSet(o.ballProps.get())),
      maskThickness(o.maskThickness),
      maskConductivity(o.maskConductivity),
      dieWidth(o.dieWidth),
      dieLength(o.dieLength),
      dieThickness(o.dieThickness),
      dieProps(CloneSet(o.dieProps.get())),
      attachThickness(o.attachThickness),
      attachProps(CloneSet(o.attachProps.get())) {}

void CChipObjLayout_Bga::MakeSets(IModelDocument* document) {
  moldProps = CreatePackageProps(document, kPropsSBL, kMoldRow);
  if (CProps_SBL* mold = Block(moldProps)) {
    mold->emissivity = 0.9;
    mold->initialTemperature = 293.15;
  }
  substrateProps = CreatePackageProps(document, kPropsSBL, kSubstrateRow);
  traceProps = CreatePackageProps(document, kPropsSBL, kCopperRow);
  ballProps = CreatePackageProps(document, kPropsSBL, kBallRow);
  dieProps = CreatePackageProps(document, kPropsSBL, kDieRow);
  attachProps = CreatePackageProps(document, kPropsSBL, kDieAttachRow);
}

void CChipObjLayout_Bga::SetDefaults(IModelDocument* document) {
  CChipObjLayout::SetDefaults(document);
  sizeX = sizeY = 0.027;
  moldThickness = 0.0018;
  substrateThickness = 0.0004;
  traceLayerCount = 2;
  traceLayerThickness = 3.8e-5;
  traceCoverage = 25.0;
  viaCount = 0;
  viaDiameter = 5e-5;
  viaPlatingThickness = 2.5e-5;
  ballCount = 256;
  ballsAlongWidth = ballsAlongLength = 20;
  ballPitch = 0.00127;
  ballDiameter = 9e-4;
  maskThickness = 5e-5;
  maskConductivity = 0.3;
  dieWidth = dieLength = 0.009;
  dieThickness = 3.302e-4;
  attachThickness = 4e-5;
  MakeSets(document);
  sizeZ = PackageHeight();
}

void CChipObjLayout_Bga::SetFromLibraryData(const std::string& text, double size_x, double size_y,
                                            double mold_thickness, double substrate_thickness,
                                            std::int32_t trace_layers, double die_width, double die_length,
                                            std::int32_t balls, std::int32_t along_width, std::int32_t along_length,
                                            double pitch, double diameter) {
  SetDefaults(nullptr);
  name = text;
  sizeX = size_x;
  sizeY = size_y;
  moldThickness = mold_thickness;
  substrateThickness = substrate_thickness;
  traceLayerCount = trace_layers;
  dieWidth = die_width;
  dieLength = die_length;
  ballCount = balls;
  ballsAlongWidth = along_width;
  ballsAlongLength = along_length;
  ballPitch = pitch;
  ballDiameter = diameter;
  sizeZ = PackageHeight();
}

void CChipObjLayout_Bga::BuildChildren(CParametricObj& owner) {
  IModelDocument* document = owner.GetDocument();
  CChildStateMap states(owner);
  states.Store();
  owner.ReleaseChildren();
  sizeZ = PackageHeight();
  const double X = sizeX, Y = sizeY, tm = moldThickness, ts = substrateThickness, h = BallHeight(), zs = h + ts;
  const double dx = (X - dieWidth) / 2, dy = (Y - dieLength) / 2;
  PackagePartSink sink(*this, owner);
  using namespace package_text;

  const double mold_at[3] = {0, 0, zs}, mold_size[3] = {X, Y, tm};
  sink.Add(moldProps.get(), PackageText(kMold), mold_at, mold_size, ConductivityX(moldProps.get()), 0, 0);
  const double die_at[3] = {dx, dy, zs}, die_size[3] = {dieWidth, dieLength, dieThickness};
  sink.Add(dieProps.get(), PackageText(kDie), die_at, die_size, DependentConductivity(dieProps.get()), 0, 1.0);

  // The substrate mixes laminate and the trace layers' copper and laminate.
  const double ks = ConductivityX(substrateProps.get()), kt = ConductivityX(traceProps.get());
  const double t = traceLayerCount * traceLayerThickness;
  const double kl = ((100 - traceCoverage) * ks + traceCoverage * kt) * 0.01;
  const double kxy = ts > 0 ? ((ts - t) * ks + t * kl) / ts : ks;
  const double kz_den = (ts - t) * kl + t * ks;
  const double kz = kz_den != 0 ? kl * ks * ts / kz_den : ks;
  Ref<CModelProps> substrate = CloneSet(substrateProps.get());
  if (CProps_SBL* s = Block(substrate)) {
    s->conductivity[0] = s->conductivity[1] = kxy;
    s->conductivity[2] = kz;
  }
  const double sub_at[3] = {0, 0, h}, sub_size[3] = {X, Y, ts}, sub_k[3] = {kxy, kxy, kz};
  sink.Add(substrate.get(), PackageText(kSubstrate), sub_at, sub_size, sub_k, 0, 0);

  // The via block under the die: plated vias with air in their cores.
  const double r = viaDiameter / 2 - viaPlatingThickness;
  const double core = r > 0 ? viaCount * std::numbers::pi * r * r : 0.0;
  const double plating =
      r > 0 ? viaCount * std::numbers::pi * viaPlatingThickness * (viaDiameter - viaPlatingThickness) : 0.0;
  const double area = dieWidth * dieLength;
  const double kzv = area > 0 ? (plating * kt + core * kAirConductivity + (area - plating - core) * kz) / area : kz;
  Ref<CModelProps> via = CloneSet(substrate.get());
  if (CProps_SBL* v = Block(via)) v->conductivity[2] = kzv;
  const double via_at[3] = {dx, dy, h}, via_size[3] = {dieWidth, dieLength, ts}, via_k[3] = {kxy, kxy, kzv};
  sink.Add(via.get(), PackageText(kVia), via_at, via_size, via_k, 0, 0);

  const double attach_size[3] = {dieWidth, dieLength, attachThickness};
  sink.Add(attachProps.get(), PackageText(kAttach), die_at, attach_size, ConductivityX(attachProps.get()), 3, 0);

  Ref<CModelProps> mask = NewPlateLayer(document, maskThickness, maskConductivity);
  const double mask_at[3] = {0, 0, h}, mask_size[3] = {X, Y, maskThickness};
  sink.Add(mask.get(), PackageText(kBallsMask), mask_at, mask_size, maskConductivity, 3, 0);

  // The balls with the air between them in their box: one effective conductivity.
  const double D = ballDiameter;
  const double vb = std::numbers::pi * D * D * D / 6, va = D * D * h - vb;
  const double kb = va + vb != 0 ? (ConductivityX(ballProps.get()) * vb + kAirConductivity * va) / (va + vb) : 0.0;
  Ref<CModelProps> balls_set = CloneWithConductivity(ballProps.get(), kb);
  Ref<CGroupObj> balls;
  if (sink.Detailed()) {
    balls.reset(new CGroupObj);
    balls->SetName(PackageText(kBalls));
    balls->SetFlags(kGeneratedPartFlag, 0);
  }
  const double x0 = (X - (ballsAlongWidth - 1) * ballPitch - D) / 2;
  const double y0 = (Y - (ballsAlongLength - 1) * ballPitch - D) / 2;
  const double ball_size[3] = {D, D, h};
  std::int32_t n = 0;
  for (const auto& [i, j] : BallRingPositions(ballCount, ballsAlongWidth, ballsAlongLength)) {
    const double at[3] = {x0 + i * ballPitch, y0 + j * ballPitch, 0};
    sink.Add(balls_set.get(), PackageText(kBall, ++n), at, ball_size, kb, 0, 0, balls.get());
  }
  if (balls) owner.AppendChild(balls.get());

  if (!sink.Detailed()) {
    const double km = ConductivityX(moldProps.get());
    const double den = ks * ts + tm * km;
    const double side = X * Y > 0 && den != 0 ? ((X + Y) / 2) / (X * Y) * (tm + ts) / den : 1e10;
    BuildResistorBlock(*this, owner, moldProps.get(), dieProps.get(), side);
  }
  states.Restore(true);
  owner.SetFlags(kNoDisassembleFlag, 0);
}

bool CChipObjLayout_Bga::IsEmissivityUpdateNeeded(double threshold) const {
  if (!(moldThickness > substrateThickness) || !moldProps) return true;
  return SmallBodyRadiates(moldProps.get(), threshold, std::max({sizeX, sizeY, moldThickness}));
}

void CChipObjLayout_Bga::UpdateEmissivity(double threshold) {
  if (moldProps && SmallBodyRadiates(moldProps.get(), threshold, std::max({sizeX, sizeY, moldThickness})))
    moldProps->DisableRadiation();
}

void CChipObjLayout_Bga::GetMinSize(const IModelDocument* document, double out[3]) const {
  const double t = GetModelTolerance(document);
  out[0] = out[1] = t;
  out[2] = 3 * t;
}

bool CChipObjLayout_Bga::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CChipObjLayout_Bga*>(&other);
  if (o == nullptr || !IsEqualBase(*o)) return false;
  const double mine[] = {
      moldThickness, substrateThickness, traceLayerThickness, traceCoverage,    viaDiameter, viaPlatingThickness,
      ballPitch,     ballDiameter,       maskThickness,       maskConductivity, dieWidth,    dieLength,
      dieThickness,  attachThickness};
  const double theirs[] = {o->moldThickness,    o->substrateThickness, o->traceLayerThickness,
                           o->traceCoverage,    o->viaDiameter,        o->viaPlatingThickness,
                           o->ballPitch,        o->ballDiameter,       o->maskThickness,
                           o->maskConductivity, o->dieWidth,           o->dieLength,
                           o->dieThickness,     o->attachThickness};
  return std::equal(std::begin(mine), std::end(mine), std::begin(theirs)) && traceLayerCount == o->traceLayerCount &&
         viaCount == o->viaCount && ballCount == o->ballCount && ballsAlongWidth == o->ballsAlongWidth &&
         ballsAlongLength == o->ballsAlongLength && SameSets(moldProps.get(), o->moldProps.get()) &&
         SameSets(substrateProps.get(), o->substrateProps.get()) && SameSets(traceProps.get(), o->traceProps.get()) &&
         SameSets(ballProps.get(), o->ballProps.get()) && SameSets(dieProps.get(), o->dieProps.get()) &&
         SameSets(attachProps.get(), o->attachProps.get());
}

void CChipObjLayout_Bga::serialize(Archive& ar) {
  const std::uint32_t schema = ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema;
  SerializeChipBase(ar);
  if (ar.isStoring()) {
    ar.writeF64(moldThickness);
    ar.writeF64(substrateThickness);
    ar.writeI32(traceLayerCount);
    ar.writeF64(traceLayerThickness);
    ar.writeF64(traceCoverage);
    ar.writeI32(viaCount);
    ar.writeF64(viaDiameter);
    ar.writeF64(viaPlatingThickness);
    ar.writeI32(ballCount);
    ar.writeI32(ballsAlongWidth);
    ar.writeI32(ballsAlongLength);
    for (double v :
         {ballPitch, ballDiameter, maskThickness, maskConductivity, dieWidth, dieLength, dieThickness, attachThickness})
      ar.writeF64(v);
    for (const Ref<CModelProps>* set : {&moldProps, &substrateProps, &traceProps, &ballProps, &dieProps, &attachProps})
      ar.writeObject(set->get());
    return;
  }
  const bool old = schema < 2;
  moldThickness = common::ReadInRange(ar, bga_ranges::kMoldThickness);
  if (old) {
    const double k = common::ReadInRange(ar, bga_ranges::kOldConductivity),
                 emissivity = common::ReadInRange(ar, bga_ranges::kOldEmissivity),
                 initial = common::ReadInRange(ar, bga_ranges::kOldInitialTemperature);
    SetOldConductivity(moldProps.get(), k, false);
    if (CProps_SBL* mold = Block(moldProps)) {
      mold->emissivity = emissivity;
      mold->initialTemperature = initial;
    }
  }
  substrateThickness = common::ReadInRange(ar, bga_ranges::kSubstrateThickness);
  if (old) SetOldConductivity(substrateProps.get(), common::ReadInRange(ar, bga_ranges::kOldConductivity), false);
  traceLayerCount = ar.readI32();
  traceLayerThickness = common::ReadInRange(ar, bga_ranges::kTraceLayerThickness);
  traceCoverage = common::ReadInRange(ar, bga_ranges::kTraceCoverage);
  if (old) SetOldConductivity(traceProps.get(), common::ReadInRange(ar, bga_ranges::kOldConductivity), false);
  viaCount = ar.readI32();
  viaDiameter = common::ReadInRange(ar, bga_ranges::kViaDiameter);
  viaPlatingThickness = common::ReadInRange(ar, bga_ranges::kViaPlatingThickness);
  ballCount = ar.readI32();
  ballsAlongWidth = ar.readI32();
  ballsAlongLength = ar.readI32();
  CheckPartCount(ar, ballCount, "balls");
  CheckPartCount(ar, ballsAlongWidth, "balls along the width");
  CheckPartCount(ar, ballsAlongLength, "balls along the length");
  ballPitch = common::ReadInRange(ar, bga_ranges::kBallPitch);
  ballDiameter = common::ReadInRange(ar, bga_ranges::kBallDiameter);
  if (old) SetOldConductivity(ballProps.get(), common::ReadInRange(ar, bga_ranges::kOldConductivity), false);
  maskThickness = common::ReadInRange(ar, bga_ranges::kMaskThickness);
  maskConductivity = common::ReadInRange(ar, bga_ranges::kMaskConductivity);
  dieWidth = common::ReadInRange(ar, bga_ranges::kDieWidth);
  dieLength = common::ReadInRange(ar, bga_ranges::kDieLength);
  dieThickness = common::ReadInRange(ar, bga_ranges::kDieThickness);
  CDependentPropImpl old_power;
  if (old) {
    CDependentPropImpl k;
    k.ReadArchive(ar);
    old_power.ReadArchive(ar);
    if (CProps_SBL* die = Block(dieProps)) die->conductivityCurve = k;
  }
  attachThickness = common::ReadInRange(ar, bga_ranges::kAttachThickness);
  if (old) {
    SetOldConductivity(attachProps.get(), common::ReadInRange(ar, bga_ranges::kOldConductivity), false);
    ReadOldDiePower(ar, schema, old_power, dieProps.get());
    return;
  }
  for (Ref<CModelProps>* set : {&moldProps, &substrateProps, &traceProps, &ballProps, &dieProps, &attachProps})
    ReadCounted(ar, *set);
}

}  // namespace modeller
