#include "modeller/objects/packages/to_layout.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "common/model-base/geometry.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/packages/package_materials.hpp"
#include "modeller/objects/packages/package_texts.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace to_ranges {
// The TO package's own stored sizes (m), each with its range.
constexpr double kL = common::kMaxModelLength;
constexpr common::ValueRange
    kSeatingPlaneWidth{"Seating plane width", 0, kL},
    kSeatingPlaneLength{"Seating plane length", 0, kL},
    kSeatingPlaneThickness{"Seating plane thickness", 0, kL},
    kMoldGap{"Mold gap", 0, kL};
}  // namespace to_ranges

namespace {
constexpr double kTOLeadframeShare = 0.25;
// Below this body width the die and paddle scale with the body.
constexpr double kSmallBodyWidth = 0.008;
}  // namespace

const ClassInfo CChipObjLayout_TO2::kClass =
    common::ClassOf<CChipObjLayout_TO2>("CChipObjLayout_TO2", &CChipObjLayout::kClass, kSchema);

CChipObjLayout_TO2::CChipObjLayout_TO2(const CChipObjLayout_TO2& o)
    : Record(o),
      moldWidth(o.moldWidth),
      moldLength(o.moldLength),
      seatingPlaneWidth(o.seatingPlaneWidth),
      seatingPlaneLength(o.seatingPlaneLength),
      seatingPlaneThickness(o.seatingPlaneThickness),
      moldGap(o.moldGap),
      seatingPlaneProps(CloneSet(o.seatingPlaneProps.get())) {}

void CChipObjLayout_TO2::SetDefaults(IModelDocument* document) {
  CChipObjLayout::SetDefaults(document);
  sizeX = 0.01;
  sizeY = 0.0215;
  moldWidth = moldLength = 0.01;
  moldThickness = 0.0045;
  seatingPlaneWidth = 0.01;
  seatingPlaneLength = 0.014;
  seatingPlaneThickness = 0.0013;
  moldGap = 0.002;
  dieWidth = dieLength = 0.005;
  dieThickness = 0.0006;
  leadCount = 3;
  leadWidth = 0.0015;
  leadThickness = 0.0004;
  leadPitch = 0.00254;
  paddleWidth = paddleLength = 0.006;
  paddleThickness = 0.0005;
  attachThickness = 2.54e-5;
  attachConductivity = 1.9;
  MakeSets(document);
  seatingPlaneProps = CreatePackageProps(document, kPropsSBL, kCopperRow);
}

void CChipObjLayout_TO2::InitFromCatalogue(const std::string& text, double package_length, double mold_width,
                                           double mold_length, double mold_thickness, double plane_width,
                                           double plane_length, double plane_thickness, double mold_gap,
                                           std::int32_t leads, double lead_width, double lead_thickness, double pitch) {
  SetDefaults(nullptr);
  name = text;
  sizeY = package_length * 0.001;
  moldWidth = mold_width * 0.001;
  moldLength = mold_length * 0.001;
  moldThickness = mold_thickness * 0.001;
  seatingPlaneWidth = plane_width * 0.001;
  seatingPlaneLength = plane_length * 0.001;
  seatingPlaneThickness = plane_thickness * 0.001;
  moldGap = mold_gap * 0.001;
  leadCount = leads;
  leadWidth = lead_width * 0.001;
  leadThickness = lead_thickness * 0.001;
  leadPitch = pitch * 0.001;
  if (moldWidth < kSmallBodyWidth) {
    paddleWidth = paddleLength = common::RoundToSignificant(0.6 * moldWidth, 2);
    dieWidth = dieLength = common::RoundToSignificant(0.4 * moldWidth, 2);
  }
}

double CChipObjLayout_TO2::LargestBodySize() const { return std::max({moldLength, moldWidth, moldThickness}); }

void CChipObjLayout_TO2::BuildChildren(CParametricObj& owner) {
  IModelDocument* document = owner.GetDocument();
  CChildStateMap states(owner);
  BeginBuild(owner, states);
  sizeX = moldWidth;
  sizeZ = moldThickness;
  PackagePartSink sink(*this, owner);
  const double c = LeadReach(), h = seatingPlaneThickness + paddleThickness;
  const double dx = (sizeX - dieWidth) / 2, dy = c + (moldLength - dieLength) / 2;
  const double km = ConductivityX(moldProps.get()), kf = LeadframeConductivityMix(kTOLeadframeShare);
  using namespace package_text;

  const double mold_at[3] = {0, c, 0}, mold_size[3] = {moldWidth, moldLength, moldThickness};
  sink.Add(moldProps.get(), PackageText(kMold), mold_at, mold_size, km, 0, 0);
  const double plane_at[3] = {(sizeX - seatingPlaneWidth) / 2, c + moldGap, 0};
  const double plane_size[3] = {seatingPlaneWidth, seatingPlaneLength, seatingPlaneThickness};
  double plane_k[3] = {0, 0, 0};
  if (const auto* plane = dynamic_cast<const CProps_SBL*>(seatingPlaneProps.get()))  // the seating plane block
    std::copy(plane->conductivity, plane->conductivity + 3, plane_k);
  sink.Add(seatingPlaneProps.get(), PackageText(kSeatingPlane), plane_at, plane_size, plane_k, 0, 0);
  const double frame_at[3] = {0, c, h}, frame_size[3] = {moldWidth, moldLength, leadThickness};
  const double die_at[3] = {dx, dy, h};
  const double paddle_at[3] = {(sizeX - paddleWidth) / 2, c + (moldLength - paddleLength) / 2, seatingPlaneThickness};
  AddInnerParts(sink, document, frame_at, frame_size, kf, die_at, paddle_at);

  const double x0 = (moldWidth - ((leadCount - 1) * leadPitch + leadWidth)) / 2;
  for (std::int32_t i = 1; i <= leadCount; ++i) {
    const double x = x0 + (i - 1) * leadPitch;
    const double up_at[3] = {x, 0, h}, up_size[3] = {leadWidth, c, leadThickness};
    const double down_at[3] = {x, 0, 0}, down_size[3] = {leadWidth, leadThickness, h};
    AddLead(sink, PackageText(kLeadUp, i), up_at, up_size);
    AddLead(sink, PackageText(kLeadDown, i), down_at, down_size);
  }
  EndBuild(owner, states, sink, kf);
}

bool CChipObjLayout_TO2::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CChipObjLayout_TO2*>(&other);
  return o != nullptr && IsEqualLeaded(*o) && moldWidth == o->moldWidth && moldLength == o->moldLength &&
         seatingPlaneWidth == o->seatingPlaneWidth && seatingPlaneLength == o->seatingPlaneLength &&
         seatingPlaneThickness == o->seatingPlaneThickness && moldGap == o->moldGap &&
         SameSets(seatingPlaneProps.get(), o->seatingPlaneProps.get());
}

void CChipObjLayout_TO2::serialize(Archive& ar) {
  const std::uint32_t schema = ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema;
  SerializeChipBase(ar);
  if (ar.isStoring()) {
    for (double v : {moldWidth, moldLength, moldThickness, seatingPlaneWidth, seatingPlaneLength, seatingPlaneThickness,
                     moldGap, dieWidth, dieLength, dieThickness})
      ar.writeF64(v);
    ar.writeI32(leadCount);
    for (double v : {leadWidth, leadThickness, leadPitch, paddleWidth, paddleLength, paddleThickness, attachThickness,
                     attachConductivity})
      ar.writeF64(v);
    for (const Ref<CModelProps>* set : {&moldProps, &seatingPlaneProps, &dieProps, &leadProps, &paddleProps})
      ar.writeObject(set->get());
    return;
  }
  const bool old = schema < 2;
  ReadMoldBox(ar, old, moldWidth, moldLength);
  seatingPlaneWidth = common::ReadInRange(ar, to_ranges::kSeatingPlaneWidth);
  seatingPlaneLength = common::ReadInRange(ar, to_ranges::kSeatingPlaneLength);
  seatingPlaneThickness = common::ReadInRange(ar, to_ranges::kSeatingPlaneThickness);
  moldGap = common::ReadInRange(ar, to_ranges::kMoldGap);
  if (old) ReadOldConductivity(ar, seatingPlaneProps.get());
  CDependentPropImpl old_power;
  ReadDie(ar, old, old_power);
  ReadLeadCount(ar);
  ReadLeadSection(ar, old);
  ReadPaddleAndAttach(ar, old);
  ReadSetsOrOldTail(ar, schema, old_power, {&moldProps, &seatingPlaneProps, &dieProps, &leadProps, &paddleProps});
}

}  // namespace modeller
