// What the leaded packages (DIP, QFP, TO) share: a molded body with a die on a paddle and a
// die-attach layer, a leadframe slab and leads of one metal; the parts they make alike, the
// compact model's end of their rebuild, and the pieces of their archive forms.
#pragma once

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
  void AddLead(PackagePartSink& sink, const std::string& name, const double at[3], const double size[3]);

  // Archive pieces of the older schemas (0 and 1): plain values read into the sets.
  void ReadOldMold(Archive& ar);
  void ReadOldDie(Archive& ar, CDependentPropImpl& old_power);
  static void ReadOldConductivity(Archive& ar, CModelProps* set);
  // The old forms' unused set, then the die's power (schema 1: an object value and a switch).
  void ReadOldTail(Archive& ar, std::uint32_t schema, const CDependentPropImpl& old_power);
};

}  // namespace modeller
