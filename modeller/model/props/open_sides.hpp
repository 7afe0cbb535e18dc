// Small enclosure-side kinds: an opening to the surroundings (outside pressure, temperature,
// incoming turbulence, sky temperature), symmetry and cyclic sides, and the cut-out volume.
#pragma once

#include "common/archive/record_of.hpp"
#include "modeller/model/props/props_of_kind.hpp"
#include "modeller/model/props/shared_parts.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

class CProps_EOP : public CPropsOfKind<CProps_EOP, kPropsEOP> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 5;

  static PropFields Fields();

  CProps_EOP() { SetDefaults(); }
  void serialize(Archive& ar) override;
  bool GetInflowTurbulence(double& viscosity, double& intensity) const override {
    viscosity = turbulentViscosity, intensity = turbulenceLevel;
    return true;
  }
  const CDependentPropImpl* GetGaugePressure() const override { return &gaugePressure; }
  bool GetAmbientTemperature(CDependentPropImpl*& out) override { return ExposeDependent(out, ambientTemperature); }
  bool GetSurface(SurfaceView& out) override;
  std::int32_t GetMaxTableSize() const override;
  bool HasPropertyDialog() const override { return true; }
  // The ambient pressure is the document's plus the opening's gauge pressure.
  std::int32_t GetParam(std::int32_t id, double& out) const override {
    return GetSideParam(*this, gaugePressure, id, out);
  }

  CDependentPropImpl gaugePressure;
  CDependentPropImpl ambientTemperature;
  std::int32_t reserved = 0;
  double turbulentViscosity = 1.5e-4;
  double turbulenceLevel = 0.01;
  double emissivity = 0.9;
  double skyTemperature = 258.15;
  std::int32_t skyFromAmbient = 1;

 private:
  double black_[2] = {1.0, 1.0};
};

// Side kinds with no values of their own; each answers a fixed emissivity.
template <std::int32_t Kind>
class CPropsMarker : public CModelProps {
 public:
  std::int32_t GetKind() const override { return Kind; }
  bool GetSurface(SurfaceView& out) override {
    if (emissivity_[0] < 0) return None(out);
    return ExposeSurface(out, &emissivity_[0], &emissivity_[1]);
  }

 protected:
  explicit CPropsMarker(double emissivity) : emissivity_{emissivity, emissivity} {}
  // Stores the base record; reads it back from `first_tagged` on.
  void SerializeMarker(Archive& ar, std::uint32_t highest, std::uint32_t first_tagged);

 private:
  double emissivity_[2];
};

class CProps_ESW : public common::RecordOf<CProps_ESW, 1, CPropsMarker<kPropsESW>> {
 public:
  static const ClassInfo kClass;
  CProps_ESW() : Record(1e-05) {}
  void serialize(Archive& ar) override { SerializeMarker(ar, kSchema, 1); }
  CModelProps* Clone() const override { return new CProps_ESW; }
};

class CProps_ECY : public common::RecordOf<CProps_ECY, 0, CPropsMarker<kPropsECY>> {
 public:
  static const ClassInfo kClass;
  CProps_ECY() : Record(1.0) {}
  void serialize(Archive& ar) override { SerializeMarker(ar, kSchema, 0); }
  CModelProps* Clone() const override { return new CProps_ECY; }
};

class CProps_CUT : public common::RecordOf<CProps_CUT, 1, CPropsMarker<kPropsCUT>> {
 public:
  static const ClassInfo kClass;
  CProps_CUT() : Record(-1.0) {}  // a cut-out has no surface
  void serialize(Archive& ar) override { SerializeMarker(ar, kSchema, 1); }
  CModelProps* Clone() const override { return new CProps_CUT; }
};

}  // namespace modeller
