#include "modeller/objects/packages/leaded_layout.hpp"

#include "common/archive/value_range.hpp"

#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/packages/package_materials.hpp"
#include "modeller/objects/packages/package_texts.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"

namespace modeller {

namespace leaded_ranges {
// The stored sizes (m) and properties every leaded package has, each with its range.
constexpr double kL = common::kMaxModelLength;
constexpr common::ValueRange
    kMoldWidth{"Mold width", 0, kL},
    kMoldLength{"Mold length", 0, kL},
    kMoldThickness{"Mold thickness", 0, kL},
    kDieWidth{"Die width", 0, kL},
    kDieLength{"Die length", 0, kL},
    kDieThickness{"Die thickness", 0, kL},
    kLeadWidth{"Lead width", 0, kL},
    kLeadThickness{"Lead thickness", 0, kL},
    kLeadPitch{"Lead pitch", 0, kL},
    kPaddleWidth{"Paddle width", 0, kL},
    kPaddleLength{"Paddle length", 0, kL},
    kPaddleThickness{"Paddle thickness", 0, kL},
    kAttachThickness{"Attach thickness", 0, kL},
    kAttachConductivity{"Attach conductivity", 0, 1e7};
}  // namespace leaded_ranges

CLeadedChipLayout::CLeadedChipLayout(const CLeadedChipLayout& o)
    : CChipObjLayout(o),
      moldThickness(o.moldThickness),
      moldProps(CloneSet(o.moldProps.get())),
      dieWidth(o.dieWidth),
      dieLength(o.dieLength),
      dieThickness(o.dieThickness),
      dieProps(CloneSet(o.dieProps.get())),
      leadCount(o.leadCount),
      leadWidth(o.leadWidth),
      leadThickness(o.leadThickness),
      leadPitch(o.leadPitch),
      leadProps(CloneSet(o.leadProps.get())),
      paddleWidth(o.paddleWidth),
      paddleLength(o.paddleLength),
      paddleThickness(o.paddleThickness),
      paddleProps(CloneSet(o.paddleProps.get())),
      attachThickness(o.attachThickness),
      attachConductivity(o.attachConductivity) {}

void CLeadedChipLayout::MakeSets(IModelDocument* document) {
  moldProps = CreatePackageProps(document, kPropsSBL, kMoldRow);
  if (auto* mold = dynamic_cast<CProps_SBL*>(moldProps.get())) {  // the mold block
    mold->emissivity = 0.9;
    mold->initialTemperature = 293.15;
  }
  dieProps = CreatePackageProps(document, kPropsSBL, kDieRow);
  leadProps = CreatePackageProps(document, kPropsSBL, kCopperRow);
  paddleProps = CreatePackageProps(document, kPropsSBL, kCopperRow);
}

bool CLeadedChipLayout::IsEmissivityUpdateNeeded(double threshold) const {
  return SmallBodyRadiates(moldProps.get(), threshold, LargestBodySize());
}

void CLeadedChipLayout::UpdateEmissivity(double threshold) {
  if (IsEmissivityUpdateNeeded(threshold)) moldProps->DisableRadiation();
}

bool CLeadedChipLayout::IsEqualLeaded(const CLeadedChipLayout& o) const {
  return IsEqualBase(o) && moldThickness == o.moldThickness && dieWidth == o.dieWidth && dieLength == o.dieLength &&
         dieThickness == o.dieThickness && leadCount == o.leadCount && leadWidth == o.leadWidth &&
         leadThickness == o.leadThickness && leadPitch == o.leadPitch && paddleWidth == o.paddleWidth &&
         paddleLength == o.paddleLength && paddleThickness == o.paddleThickness &&
         attachThickness == o.attachThickness && attachConductivity == o.attachConductivity &&
         SameSets(moldProps.get(), o.moldProps.get()) && SameSets(dieProps.get(), o.dieProps.get()) &&
         SameSets(leadProps.get(), o.leadProps.get()) && SameSets(paddleProps.get(), o.paddleProps.get());
}

void CLeadedChipLayout::BeginBuild(CParametricObj& owner, CChildStateMap& states) {
  states.Store();
  owner.ReleaseChildren();
}

void CLeadedChipLayout::EndBuild(CParametricObj& owner, CChildStateMap& states, PackagePartSink& sink, double kf) {
  if (!sink.Detailed()) {
    const double km = ConductivityX(moldProps.get()), tm = moldThickness, tl = leadThickness;
    const double den = tl * kf + tm * km;
    const double side =
        sizeX * sizeY > 0 && den != 0 ? (0.5 * (sizeY + sizeX) / (sizeY * sizeX)) * (tl + tm) / den : 1e10;
    BuildResistorBlock(*this, owner, moldProps.get(), dieProps.get(), side);
  }
  states.Restore(true);
  owner.SetFlags(kNoDisassembleFlag, 0);
}

double CLeadedChipLayout::LeadframeConductivityMix(double share) const {
  return share * ConductivityX(leadProps.get()) + (1 - share) * ConductivityX(moldProps.get());
}

void CLeadedChipLayout::AddLeadframe(PackagePartSink& sink, const double at[3], const double size[3], double kf) {
  Ref<CModelProps> frame = CloneWithConductivity(leadProps.get(), kf);
  sink.Add(frame.get(), PackageText(package_text::kLeadframe), at, size, kf, 0, 0);
}

void CLeadedChipLayout::AddDie(PackagePartSink& sink, const double at[3]) {
  const double size[3] = {dieWidth, dieLength, dieThickness};
  sink.Add(dieProps.get(), PackageText(package_text::kDie), at, size, DependentConductivity(dieProps.get()), 0, 1.0);
}

void CLeadedChipLayout::AddPaddle(PackagePartSink& sink, const double at[3]) {
  const double size[3] = {paddleWidth, paddleLength, paddleThickness};
  double k[3] = {0, 0, 0};
  if (const auto* paddle = dynamic_cast<const CProps_SBL*>(paddleProps.get()))  // the paddle block
    for (int a = 0; a < 3; ++a) k[a] = paddle->conductivity[a];
  sink.Add(paddleProps.get(), PackageText(package_text::kPaddle), at, size, k, 0, 0);
}

void CLeadedChipLayout::AddAttach(PackagePartSink& sink, IModelDocument* document, const double at[3]) {
  Ref<CModelProps> plate = NewPlateLayer(document, attachThickness, attachConductivity);
  const double size[3] = {dieWidth, dieLength, attachThickness};
  sink.Add(plate.get(), PackageText(package_text::kAttach), at, size, attachConductivity, 3, 0);
}

void CLeadedChipLayout::AddInnerParts(PackagePartSink& sink, IModelDocument* document, const double frame_at[3],
                                      const double frame_size[3], double kf, const double die_at[3],
                                      const double paddle_at[3]) {
  AddLeadframe(sink, frame_at, frame_size, kf);
  AddDie(sink, die_at);
  AddPaddle(sink, paddle_at);
  AddAttach(sink, document, die_at);
}

void CLeadedChipLayout::AddAirGap(PackagePartSink& sink, IModelDocument* document, const double at[3],
                                  double air_gap, double width, double length) {
  Ref<CModelProps> gap = NewPlateLayer(document, air_gap, kAirConductivity);
  const double size[3] = {width, length, air_gap};
  sink.Add(gap.get(), PackageText(package_text::kAirGap), at, size, kAirConductivity, 3, 0);
}

void CLeadedChipLayout::AddLead(PackagePartSink& sink, const std::string& name, const double at[3],
                                const double size[3]) {
  sink.Add(leadProps.get(), name, at, size, ConductivityX(leadProps.get()), 0, 0);
}

void CLeadedChipLayout::ReadMoldBox(Archive& ar, bool old, double& width, double& length) {
  width = common::ReadInRange(ar, leaded_ranges::kMoldWidth);
  length = common::ReadInRange(ar, leaded_ranges::kMoldLength);
  ReadMoldThickness(ar, old);
}

void CLeadedChipLayout::ReadMoldThickness(Archive& ar, bool old) {
  moldThickness = common::ReadInRange(ar, leaded_ranges::kMoldThickness);
  if (old) ReadOldMold(ar);
}

void CLeadedChipLayout::ReadDie(Archive& ar, bool old, CDependentPropImpl& old_power) {
  dieWidth = common::ReadInRange(ar, leaded_ranges::kDieWidth);
  dieLength = common::ReadInRange(ar, leaded_ranges::kDieLength);
  dieThickness = common::ReadInRange(ar, leaded_ranges::kDieThickness);
  if (old) ReadOldDie(ar, old_power);
}

void CLeadedChipLayout::ReadLeadCount(Archive& ar) {
  leadCount = ar.readI32();
  CheckPartCount(ar, leadCount, "leads");
}

void CLeadedChipLayout::ReadLeadSection(Archive& ar, bool old) {
  leadWidth = common::ReadInRange(ar, leaded_ranges::kLeadWidth);
  leadThickness = common::ReadInRange(ar, leaded_ranges::kLeadThickness);
  leadPitch = common::ReadInRange(ar, leaded_ranges::kLeadPitch);
  if (old) ReadOldConductivity(ar, leadProps.get());
}

void CLeadedChipLayout::ReadPaddleAndAttach(Archive& ar, bool old) {
  paddleWidth = common::ReadInRange(ar, leaded_ranges::kPaddleWidth);
  paddleLength = common::ReadInRange(ar, leaded_ranges::kPaddleLength);
  paddleThickness = common::ReadInRange(ar, leaded_ranges::kPaddleThickness);
  if (old) ReadOldConductivity(ar, paddleProps.get());
  attachThickness = common::ReadInRange(ar, leaded_ranges::kAttachThickness);
  attachConductivity = common::ReadInRange(ar, leaded_ranges::kAttachConductivity);
}

void CLeadedChipLayout::ReadSetsOrOldTail(Archive& ar, std::uint32_t schema, const CDependentPropImpl& old_power,
                                          std::initializer_list<Ref<CModelProps>*> sets) {
  if (schema < 2) {
    ReadOldTail(ar, schema, old_power);
    return;
  }
  for (Ref<CModelProps>* set : sets) ReadCounted(ar, *set);
}

void CLeadedChipLayout::ReadOldMold(Archive& ar) {
  const double emissivity = ar.readF64(), k = ar.readF64(), initial = ar.readF64();
  SetOldConductivity(moldProps.get(), k, true);
  if (auto* mold = dynamic_cast<CProps_SBL*>(moldProps.get())) {  // the mold block
    mold->emissivity = emissivity;
    mold->initialTemperature = initial;
  }
}

void CLeadedChipLayout::ReadOldDie(Archive& ar, CDependentPropImpl& old_power) {
  CDependentPropImpl k;
  k.ReadArchive(ar);
  old_power.ReadArchive(ar);
  if (auto* die = dynamic_cast<CProps_SBL*>(dieProps.get())) die->conductivityCurve = k;  // the die block
}

void CLeadedChipLayout::ReadOldConductivity(Archive& ar, CModelProps* set) {
  SetOldConductivity(set, ar.readF64(), true);
}

void CLeadedChipLayout::ReadOldTail(Archive& ar, std::uint32_t schema, const CDependentPropImpl& old_power) {
  Ref<CModelProps> unused;
  ReadCounted(ar, unused);
  ReadOldDiePower(ar, schema, old_power, dieProps.get());
}

}  // namespace modeller
