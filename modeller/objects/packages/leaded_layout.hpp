// What the leaded packages (DIP, QFP, TO) share: a molded body with a die on a paddle and a
// die-attach layer, a leadframe slab and leads of one metal; the parts they make alike, the
// compact model's end of their rebuild, and the pieces of their archive forms.
#pragma once

#include <initializer_list>

#include "modeller/objects/packages/chip_layout.hpp"

namespace modeller {

class CChildStateMap;

class CLeadedChipLayout : public CChipObjLayout {
 public:
  CLeadedChipLayout() = default;
  CLeadedChipLayout(const CLeadedChipLayout& other);
  CModelProps* PowerHolder() const override { return dieProps.get(); }
  bool CanResizeAlong(int) const override { return false; }
  bool IsEmissivityUpdateNeeded(double threshold) const override;
  void UpdateEmissivity(double threshold) override;

  double moldThickness = 0;
  Ref<CModelProps> moldProps;
  double dieWidth = 0, dieLength = 0, dieThickness = 0;
  Ref<CModelProps> dieProps;
  std::int32_t leadCount = 0;
  double leadWidth = 0, leadThickness = 0, leadPitch = 0;
  Ref<CModelProps> leadProps;
  double paddleWidth = 0, paddleLength = 0, paddleThickness = 0;
  Ref<CModelProps> paddleProps;
  double attachThickness = 0, attachConductivity = 0;

 protected:
  // The body the emissivity threshold is measured against.
  virtual double LargestBodySize() const = 0;
  void MakeSets(IModelDocument* document);
  bool IsEqualLeaded(const CLeadedChipLayout& o) const;

  // The rebuild's frame: the children's appearance kept by name, the owner emptied; then the
  // resistor block in the compact model (side resistance by the leadframe mix `kf`), the
  // appearance given back.
  void BeginBuild(CParametricObj& owner, CChildStateMap& states);
  void EndBuild(CParametricObj& owner, CChildStateMap& states, PackagePartSink& sink, double kf);
  // kf = share kl + (1 - share) km of the lead and mold conductivities.
  double LeadframeConductivityMix(double share) const;
  // Leadframe (a copy of the lead set with kf), die, paddle and attach at the kinds' places.
  void AddLeadframe(PackagePartSink& sink, const double at[3], const double size[3], double kf);
  void AddDie(PackagePartSink& sink, const double at[3]);
  void AddPaddle(PackagePartSink& sink, const double at[3]);
  void AddAttach(PackagePartSink& sink, IModelDocument* document, const double at[3]);
  // The parts inside the body, in this order: leadframe, die, paddle, and the attach under the die.
  void AddInnerParts(PackagePartSink& sink, IModelDocument* document, const double frame_at[3],
                     const double frame_size[3], double kf, const double die_at[3], const double paddle_at[3]);
  // The air layer of thickness `air_gap` under a body of `width` by `length` standing at `at`.
  void AddAirGap(PackagePartSink& sink, IModelDocument* document, const double at[3], double air_gap, double width,
                 double length);
  void AddLead(PackagePartSink& sink, const std::string& name, const double at[3], const double size[3]);

  // The read side of the archive pieces every leaded package stores alike, in stored order;
  // `old` (schema 0 or 1) also reads the plain values the older forms kept in place of the sets.
  void ReadMoldBox(Archive& ar, bool old, double& width, double& length);  // then the thickness
  void ReadMoldThickness(Archive& ar, bool old);
  void ReadDie(Archive& ar, bool old, CDependentPropImpl& old_power);
  void ReadLeadCount(Archive& ar);
  void ReadLeadSection(Archive& ar, bool old);  // width, thickness, pitch
  void ReadPaddleAndAttach(Archive& ar, bool old);
  // The sets in stored order, or the older forms' tail.
  void ReadSetsOrOldTail(Archive& ar, std::uint32_t schema, const CDependentPropImpl& old_power,
                         std::initializer_list<Ref<CModelProps>*> sets);

  // Archive pieces of the older schemas (0 and 1): plain values read into the sets.
  void ReadOldMold(Archive& ar);
  void ReadOldDie(Archive& ar, CDependentPropImpl& old_power);
  static void ReadOldConductivity(Archive& ar, CModelProps* set);
  // The old forms' unused set, then the die's power (schema 1: an object value and a switch).
  void ReadOldTail(Archive& ar, std::uint32_t schema, const CDependentPropImpl& old_power);
};

}  // namespace modeller
