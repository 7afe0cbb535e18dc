#include "modeller/objects/packages/dip_layout.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/objects/packages/package_materials.hpp"
#include "modeller/objects/packages/package_texts.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"

namespace modeller {

namespace {
constexpr double kDipLeadframeShare = 0.45;
constexpr common::ValueRange kAirGapRange{"Air gap", 0, common::kMaxModelLength};  // m
}  // namespace

const ClassInfo CChipObjLayout_Dip::kClass =
    common::ClassOf<CChipObjLayout_Dip>("CChipObjLayout_Dip", &CChipObjLayout::kClass, kSchema);

void CChipObjLayout_Dip::SetDefaults(IModelDocument* document) {
  CChipObjLayout::SetDefaults(document);
  sizeX = 310 * kMil;
  moldWidth = 250 * kMil;
  moldLength = 750 * kMil;
  moldThickness = 130 * kMil;
  dieWidth = dieLength = 82 * kMil;
  dieThickness = 20 * kMil;
  airGap = 15 * kMil;
  leadCount = 16;
  leadWidth = 18 * kMil;
  leadThickness = 12 * kMil;
  leadPitch = 100 * kMil;
  paddleWidth = 120 * kMil;
  paddleLength = 150 * kMil;
  paddleThickness = 7.5 * kMil;
  attachThickness = 1 * kMil;
  attachConductivity = 1.9;
  MakeSets(document);
}

void CChipObjLayout_Dip::InitFromCatalogue(const std::string& text, double package_width, double mold_width,
                                           double mold_length, double mold_thickness, std::int32_t leads,
                                           double pitch) {
  SetDefaults(nullptr);
  name = text;
  sizeX = package_width * kMil;
  moldWidth = mold_width * kMil;
  moldLength = mold_length * kMil;
  moldThickness = mold_thickness * kMil;
  leadPitch = pitch * kMil;
  leadCount = leads;
}

double CChipObjLayout_Dip::LargestBodySize() const { return std::max({moldLength, moldWidth, moldThickness}); }

void CChipObjLayout_Dip::BuildChildren(CParametricObj& owner) {
  IModelDocument* document = owner.GetDocument();
  CChildStateMap states(owner);
  BeginBuild(owner, states);
  sizeY = moldLength;
  sizeZ = airGap + moldThickness;
  PackagePartSink sink(*this, owner);
  const double km = ConductivityX(moldProps.get()), kf = LeadframeConductivityMix(kDipLeadframeShare);
  const double c = (sizeX - moldWidth) / 2, u = moldThickness / 2 + airGap - dieThickness / 2;
  const double dx = (sizeX - dieWidth) / 2, dy = (sizeY - dieLength) / 2;
  using namespace package_text;

  const double mold_at[3] = {c, 0, 0}, mold_size[3] = {moldWidth, moldLength, airGap + moldThickness};
  sink.Add(moldProps.get(), PackageText(kMold), mold_at, mold_size, km, 0, 0);
  const double frame_at[3] = {c, 0, u}, frame_size[3] = {moldWidth, moldLength, leadThickness};
  const double die_at[3] = {dx, dy, u};
  const double paddle_at[3] = {(sizeX - paddleWidth) / 2, (sizeY - paddleLength) / 2, u - paddleThickness};
  AddInnerParts(sink, document, frame_at, frame_size, kf, die_at, paddle_at);
  AddAirGap(sink, document, mold_at, airGap, moldWidth, moldLength);

  // Both rows start at the left row's centring, numbered the same way along y.
  const std::int32_t left = std::max(leadCount, 0) / 2, total = std::max(leadCount, 0);
  const double y0 = (moldLength - ((left - 1) * leadPitch + leadWidth)) / 2;
  for (std::int32_t n = 1; n <= total; ++n) {
    const bool right = n > left;
    const double y = y0 + (right ? n - left - 1 : n - 1) * leadPitch;
    const double up_at[3] = {right ? sizeX - c : 0, y, u}, up_size[3] = {c, leadWidth, leadThickness};
    const double down_at[3] = {right ? sizeX - leadThickness : 0, y, 0}, down_size[3] = {leadThickness, leadWidth, u};
    AddLead(sink, PackageText(kLeadUp, n), up_at, up_size);
    AddLead(sink, PackageText(kLeadDown, n), down_at, down_size);
  }
  EndBuild(owner, states, sink, kf);
}

bool CChipObjLayout_Dip::IsEqual(const CObjLayout& other) const {
  const auto* o = dynamic_cast<const CChipObjLayout_Dip*>(&other);
  return o != nullptr && IsEqualLeaded(*o) && moldWidth == o->moldWidth && moldLength == o->moldLength &&
         airGap == o->airGap;
}

void CChipObjLayout_Dip::serialize(Archive& ar) {
  const std::uint32_t schema = ar.isLoading() ? common::CheckObjectSchema(ar, kSchema) : kSchema;
  SerializeChipBase(ar);
  if (ar.isStoring()) {
    for (double v : {moldWidth, moldLength, moldThickness, dieWidth, dieLength, dieThickness, airGap}) ar.writeF64(v);
    ar.writeI32(leadCount);
    for (double v : {leadWidth, leadThickness, leadPitch, paddleWidth, paddleLength, paddleThickness, attachThickness,
                     attachConductivity})
      ar.writeF64(v);
    for (const Ref<CModelProps>* set : {&moldProps, &dieProps, &leadProps, &paddleProps}) ar.writeObject(set->get());
    return;
  }
  const bool old = schema < 2;
  ReadMoldBox(ar, old, moldWidth, moldLength);
  CDependentPropImpl old_power;
  ReadDie(ar, old, old_power);
  airGap = common::ReadInRange(ar, kAirGapRange);
  ReadLeadCount(ar);
  ReadLeadSection(ar, old);
  ReadPaddleAndAttach(ar, old);
  ReadSetsOrOldTail(ar, schema, old_power, {&moldProps, &dieProps, &leadProps, &paddleProps});
}

}  // namespace modeller
