#include "modeller/project-io/old-format/old_project_format.hpp"

#include "modeller/document/app/model_services.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "common/archive/byte_stream.hpp"
#include "common/model-base/geometry.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/old_grid_data.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/context/param_ids.hpp"

namespace modeller {

namespace {

using common::Archive;
using common::ArchiveCause;
using common::CTransform;

constexpr std::array<const char*, 8> kBanners{"QTE Version 0.878", "QTE Version 1.001", "QTE Version 1.002",
                                              "QTE Version 1.003", "QTE Version 1.004", "QTE Version 1.005",
                                              "QTE Version 1.006", "QTE Version 1.007"};
constexpr std::size_t kHeaderSize = 80;
constexpr std::size_t kElementSize = 200;
constexpr std::size_t kSideSize = 52;
constexpr std::size_t kGlobalSize = 360;  // the largest form; shorter forms leave zeros
// The smallest entry: name, position, 12 unused, the count, 4 unused, two switches.
constexpr std::size_t kEntryMinSize = 64 + 12 + 12 + 4 + 4 + 8;

// Units categories of the values in the file.
enum Category : int {
  kAcceleration = 0, kAngularVelocity = 2, kDensity = 4, kHeatCapacity = 5, kHeatFlux = 6, kHtc = 7,
  kInertial = 8, kLength = 9, kMolecularMass = 12, kPermeability = 13, kPower = 14, kPressure = 15,
  kRoughness = 18, kTemperature = 19, kConductivity = 20, kDynViscosity = 26, kKinViscosity = 27,
  kNoUnit = -1
};

// One raw record read whole; values by byte offset, zeros past what the file held.
struct Record {
  std::vector<std::uint8_t> bytes;
  explicit Record(std::size_t size) : bytes(size, 0) {}
  void Read(Archive& ar, std::size_t length) { ReadExact(ar, bytes.data(), length); }
  // Every real of these records is a size, position, property or setting: none may be NaN or
  // infinite.
  float F(std::size_t at) const {
    float v;
    std::memcpy(&v, bytes.data() + at, 4);
    if (!std::isfinite(v))
      common::ThrowArchiveError(ArchiveCause::Generic, {}, "a real that is not finite at byte " + std::to_string(at) +
                                                               " of a record");
    return v;
  }
  std::int32_t I(std::size_t at) const {
    std::int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  }
  char B(std::size_t at) const { return static_cast<char>(bytes[at]); }
  void SetF(std::size_t at, float v) { std::memcpy(bytes.data() + at, &v, 4); }
  void SetI(std::size_t at, std::int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
  // A zero-terminated text that never runs past its field [at, end).
  std::string Text(std::size_t at, std::size_t end) const {
    const auto* first = reinterpret_cast<const char*>(bytes.data() + at);
    return std::string(first, strnlen(first, end - at));
  }
};

std::int32_t ReadI32(Archive& ar) {
  std::uint8_t b[4];
  ReadExact(ar, b, 4);
  std::int32_t v;
  std::memcpy(&v, b, 4);
  return v;
}

void Skip(Archive& ar, std::size_t n) {
  std::uint8_t scratch[64];
  while (n > 0) {
    const std::size_t step = std::min(n, sizeof scratch);
    ReadExact(ar, scratch, step);
    n -= step;
  }
}

// A count from the file that must fit into the data left at `each` bytes an item.
std::size_t CheckedCount(Archive& ar, std::int64_t count, std::size_t each) {
  if (count < 0 || static_cast<std::uint64_t>(count) > ar.remaining() / each)
    ar.fail(ArchiveCause::Generic, "count larger than the data left");
  return static_cast<std::size_t>(count);
}

struct Reader {
  CKelviaDoc& doc;
  Archive& ar;
  int index;  // the old version index, 0 to 7

  // A value in the current unit of its category, in SI, rounded to 7 significant digits.
  double Si(double value, int category) const {
    if (category != kNoUnit) value = doc.App().Units().ToSICurrent(category, value, false);
    return common::RoundToSignificant(value, 7);
  }
  double Gauge(double value) const { return Si(value, kPressure) - doc.GetGlobalSettings()->fPressure; }

  Record ReadElement() {
    Record r(kElementSize);
    r.Read(ar, kElementSize);
    return r;
  }

  // The type data of an element, with the defaults older indices lacked.
  Record ReadTypeData(std::int32_t type) {
    Record d(428);
    switch (type) {
      case 1:
        if (index >= 4) {
          d.Read(ar, 48);
        } else {
          d.Read(ar, 36);
          for (std::size_t at : {36, 40, 44}) d.SetF(at, d.F(0));
        }
        break;
      case 2:
        if (index >= 4) {
          d.Read(ar, 44);
        } else {
          if (index >= 1) {
            d.Read(ar, 32);
          } else {
            d.Read(ar, 24);
            d.SetF(24, 0.0f);
            d.SetF(28, 293.0f);
          }
          for (std::size_t at : {32, 36, 40}) d.SetF(at, d.F(0));
        }
        break;
      case 3: d.Read(ar, 24); break;
      case 4: d.Read(ar, 60); break;
      case 5:
        if (index >= 5) {
          d.Read(ar, 36);
        } else {
          d.Read(ar, 28);
          d.SetF(28, 0.00015f);
          d.SetF(32, 0.01f);
        }
        break;
      case 6:
        if (index >= 1) {
          d.Read(ar, 428);
          if (index == 1) {
            const double rpm = d.F(424) * 30.0 / std::numbers::pi;
            d.SetF(424, std::fabs(rpm) > std::numeric_limits<float>::max() ? static_cast<float>(std::copysign(HUGE_VAL, rpm))
                                                                           : static_cast<float>(rpm));
          }
        } else {
          d.Read(ar, 424);
          d.SetF(424, 0.0f);
        }
        break;
      case 7: d.Read(ar, 16); break;
      case 8: d.Read(ar, 48); break;
      default: break;
    }
    return d;
  }

  void ReadGlobals(Record& g) {
    static constexpr std::array<std::size_t, 8> kSizes{332, 348, 348, 352, 352, 352, 356, 360};
    g.Read(ar, kSizes[static_cast<std::size_t>(index)]);
    if (index == 0) {
      g.SetI(332, 0);
      g.SetF(340, 1000.0f);
      g.SetF(344, 300000000.0f);
    }
    if (index <= 6) {
      g.SetF(348, 1.0f);
      g.SetI(352, -1);
      g.SetF(356, 0.1f * g.F(24));
    }
  }

  void ApplyGlobals(const Record& g) {
    CGlobalSettings& s = *doc.GetGlobalSettings();
    const std::int32_t medium = g.I(332);
    s.nMediumType = medium >= 0 && medium <= 2 ? medium : 0;
    s.Gas_fMolecularMass = Si(g.F(88), kMolecularMass);
    s.Liq_fDynViscosity = Si(g.F(92), kDynViscosity);
    s.depLiq_fDynViscosity = CDependentPropImpl(s.Liq_fDynViscosity);
    s.Liq_fConductivity = Si(g.F(96), kConductivity);
    s.Liq_fDensity = Si(g.F(340), kDensity);
    s.depLiq_fDensity = CDependentPropImpl(s.Liq_fDensity);
    s.Liq_fBeta = Si(g.F(344), kNoUnit);
    s.Gas_fHeatCapacity = s.Liq_fHeatCapacity = Si(g.F(100), kHeatCapacity);
    for (std::size_t i = 0; i < 3; ++i) s.fGVector[i] = Si(g.F(112 + 4 * i), kAcceleration);
    s.fTemperature = Si(g.F(108), kTemperature);
    s.fPressure = Si(g.F(104), kPressure);
    const std::int32_t heat = g.I(328);
    s.bEnableHeatTransfer = (heat & 2) == 0 ? 1 : 0;
    s.bEnableRadiation = (heat & 1) != 0 ? 1 : 0;
    const std::int32_t flow = g.I(124);
    s.nFlowMode = flow != 0 ? 1 : 0;
    s.nTurbModel = OfferedTurbulenceModel(flow <= 1 ? 0 : flow == 2 ? 1 : flow == 3 ? 2 : 3);
    s.fPrandtlNum = Si(g.F(128), kNoUnit);
    s.fTurbulence = Si(g.F(148), kNoUnit);
    s.fTurbulenceDM = Si(g.F(152), kNoUnit);
    s.fConstantC = Si(g.F(136), kNoUnit);
    s.fUrelaxFactor = Si(g.F(144), kNoUnit);
  }

  void ApplySolver(const Record& g, const std::array<std::vector<std::int32_t>, 3>& planes) {
    CSolverSettings& s = *doc.GetSolverSettings();
    auto yes = [&](std::size_t at) { return g.B(at) == 'T'; };
    auto not_no = [&](std::size_t at) { return g.B(at) != 'F' ? 1 : 0; };
    s.temporalBehaviour = yes(33) ? 0 : 1;
    s.maxIterations = g.I(8);
    s.convergencePrecision = Si(g.F(24), kNoUnit);
    const double step = Si(g.F(40), kNoUnit);
    s.timeStep = CDependentPropImpl(step == 0 ? 0.01 : step);
    s.timeInterval = 100.0 * s.timeStep.GetIndependentValue();
    s.checkMethodOff = g.I(20) == 0 ? 1 : 0;
    s.secondOrder = not_no(69);
    s.projectionMethod = not_no(72);
    s.multiplierB = Si(g.F(80), kNoUnit);
    s.velocityScale = Si(g.F(84), kNoUnit);
    s.innerIterationPrecision = Si(g.F(28), kNoUnit);
    const double relax = Si(g.F(76), kNoUnit);
    if (yes(72))
      s.fanUnderrelaxation = relax > 0 && relax <= 1 ? relax : 0.2;
    else
      s.reservedReal = relax;
    s.localTimeStepping = yes(33) && g.B(68) != 'F' ? 1 : 0;
    const double courant = Si(g.F(52), kNoUnit);
    s.courantNumber = courant == -100000.0 ? -1.0 : courant;
    s.autoHeatScaling = g.I(352) < 0 ? 1 : 0;
    s.reservedFlag = g.I(352) > 0 ? 1 : 0;
    s.heatIterationFactor = Si(g.F(348), kNoUnit);
    s.heatPrecision = Si(g.F(356), kNoUnit);
    s.saveListing = yes(2) ? 1 : 0;
    s.listingType = g.I(324) == 0 ? 1 : 0;
    static constexpr std::array<std::size_t, 7> kCells{176, 180, 182, 181, 177, 178, 179};
    for (std::size_t i = 0; i < kCells.size(); ++i) s.listingCellVars[i] = not_no(kCells[i]);
    s.listingFaceVars[2] = not_no(183);
    for (std::size_t axis = 0; axis < 3; ++axis)
      s.planes[axis].insert(s.planes[axis].end(), planes[axis].begin(), planes[axis].end());
    s.savePlot = yes(3) ? 1 : 0;
    // P, T, Vt, k, V, q: the first six plot switches.
    static constexpr std::array<std::pair<std::size_t, std::size_t>, 6> kPlot{
        {{226, 0}, {230, 1}, {232, 2}, {231, 3}, {227, 4}, {233, 5}}};
    for (const auto& [at, slot] : kPlot) s.plotVars[slot] = not_no(at);
    s.saveRestart = 1;
  }

  static std::int32_t WallType(std::int32_t code) {
    static constexpr std::array<std::int32_t, 4> kTable{0, 0, 1, 2};
    return code >= 0 && code < 4 ? kTable[static_cast<std::size_t>(code)] : 0;
  }

  void FillWallPatch(CProps_EWP& p, std::int32_t type, float t, float flux, float htc, float emissivity) {
    p.wallType = type;
    p.specifiedTemperature = CDependentPropImpl(Si(t, kTemperature));
    p.ambientTemperature = CDependentPropImpl(Si(t, kTemperature));
    p.useDocumentAmbient = 0;
    p.heatFlux = CDependentPropImpl(Si(flux, kHeatFlux));
    p.htcTemperature = CDependentPropImpl(Si(htc, kHtc));
    p.htcTime = p.htcTemperature;
    p.emissivity = Si(emissivity, kNoUnit);
  }

  void FillOpen(CProps_EOP& p, float turbulence, float viscosity, float gauge, float ambient) {
    p.turbulenceLevel = Si(turbulence, kNoUnit);
    p.turbulentViscosity = Si(viscosity, kKinViscosity);
    p.gaugePressure = CDependentPropImpl(Gauge(gauge));
    p.ambientTemperature = CDependentPropImpl(Si(ambient, kTemperature));
  }

  void ReadSides(const Record& enclosure) {
    std::array<Record, 6> sides{Record(kSideSize), Record(kSideSize), Record(kSideSize),
                                Record(kSideSize), Record(kSideSize), Record(kSideSize)};
    for (Record& s : sides) s.Read(ar, kSideSize);
    pending_sides_ = sides;
    pending_enclosure_ = enclosure;
  }

  void ApplyEnclosure() {
    const Record& e = pending_enclosure_;
    double size[3];
    double largest = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      size[i] = Si(e.F(128 + 4 * i), kLength);
      largest = std::max(largest, std::fabs(size[i]));
    }
    CPackageObj* root = doc.GetRoot();
    if (largest > 0) root->SetSize(size);
    CEnclosureObj* enclosure = root->GetEnclosure();
    for (int end = 0; end < 2; ++end) {
      for (int axis = 0; axis < 3; ++axis) {
        const Record& r = pending_sides_[static_cast<std::size_t>(3 * end + axis)];
        CESideObj* side = enclosure->GetSideOf(axis, end);
        switch (r.I(12)) {
          case 0:
            side->SetSideKind(kPropsEWP);
            if (auto* p = static_cast<CProps_EWP*>(side->FindSideProps(kPropsEWP))) {
              FillWallPatch(*p, WallType(r.I(8)), r.F(4), r.F(16), r.F(0), r.F(48));
            }
            break;
          case 1:
            side->SetSideKind(kPropsEOP);
            if (auto* p = static_cast<CProps_EOP*>(side->FindSideProps(kPropsEOP))) {
              FillOpen(*p, r.F(36), r.F(40), r.F(28), r.F(4));
              p->emissivity = Si(r.F(48), kNoUnit);
            }
            break;
          case 2: side->SetSideKind(kPropsESW); break;
          default: break;
        }
      }
    }
  }

  // The property set of an element, or null for a type that gives no object. Held from the start:
  // a record's real that is not finite ends the read part-way.
  Ref<CModelProps> MakeProps(std::int32_t type, const Record& e, const Record& d, const double size[3]) {
    const bool enclosure_switch = e.I(192) != 0;
    const double thickness = Si(e.F(140), kLength);
    auto dep = [](double v) { return CDependentPropImpl(v); };
    switch (type) {
      case 1: {
        Ref<CProps_SBL> p(new CProps_SBL);
        p->blockType = d.I(28) == 0 ? CProps_SBL::kConducting : CProps_SBL::kSpecifiedTemperature;
        for (std::size_t i = 0; i < 3; ++i) p->conductivity[i] = Si(d.F(36 + 4 * i), kConductivity);
        p->conductivityCurve = dep(p->conductivity[0]);
        p->emissivity = Si(d.F(32), kNoUnit);
        p->specifiedTemperature = dep(Si(d.F(12), kTemperature));
        p->density = dep(Si(d.F(4), kDensity));
        p->heatCapacity = dep(Si(d.F(8), kHeatCapacity));
        p->heatSource->SetPower(Si(d.F(20), kPower));
        return Ref<CModelProps>(p.get());
      }
      case 2: {
        Ref<CProps_PLT> p(new CProps_PLT);
        p->thermalModel = d.I(24) == 0 ? CProps_PLT::kConjugate : CProps_PLT::kSpecifiedTemperature;
        p->thickness = thickness;
        for (std::size_t i = 0; i < 3; ++i) p->conductivity[i] = Si(d.F(32 + 4 * i), kConductivity);
        p->roughnessPlus = Si(d.F(4), kRoughness);
        p->roughnessMinus = Si(d.F(8), kRoughness);
        p->emissivityPlus = Si(d.F(16), kNoUnit);
        p->emissivityMinus = Si(d.F(20), kNoUnit);
        p->specifiedTemperature = dep(Si(d.F(28), kTemperature));
        p->heatSource->SetPower(Si(d.F(12), kPower));
        return Ref<CModelProps>(p.get());
      }
      case 3: {
        Ref<CProps_PPR> p(new CProps_PPR);
        p->thickness = thickness;
        p->conductivity = Si(d.F(0), kConductivity);
        p->inertialResistance = Si(d.F(4), kInertial);
        p->permeability = Si(d.F(8), kPermeability);
        p->legacyOpenRatio = Si(d.F(12), kNoUnit);
        p->customOpenRatio = Si(d.F(20), kNoUnit);
        p->heatSource->SetPower(Si(d.F(16), kPower));
        return Ref<CModelProps>(p.get());
      }
      case 4: {
        Ref<CProps_PVR> p(new CProps_PVR);
        p->thermalModel = d.I(52) == 0 ? 1 : 0;
        for (std::size_t i = 0; i < 3; ++i) p->conductivity[i] = Si(d.F(4 * i), kConductivity);
        p->conductivityTable = dep(p->conductivity[0]);
        p->emissivity = Si(d.F(56), kNoUnit);
        p->inertialResistance = Si(d.F(20), kInertial);
        p->permeability = Si(d.F(24), kPermeability);
        p->legacyOpenRatio = Si(d.F(28), kNoUnit);
        p->specifiedTemperature = dep(Si(d.F(32), kTemperature));
        p->density = dep(Si(d.F(12), kDensity));
        p->heatCapacity = dep(Si(d.F(16), kHeatCapacity));
        p->heatSource->SetPower(Si(d.F(44), kPower));
        return Ref<CModelProps>(p.get());
      }
      case 5: {
        Ref<CProps_EVT> p(new CProps_EVT);
        p->thickness = thickness;
        p->conductivity = Si(d.F(0), kConductivity);
        p->gaugePressure = dep(Gauge(d.F(4)));
        p->inertialResistance = Si(d.F(8), kInertial);
        p->permeability = Si(d.F(12), kPermeability);
        p->legacyOpenRatio = Si(d.F(16), kNoUnit);
        p->turbulenceLevel = Si(d.F(24), kNoUnit);
        p->porousOpenRatio = Si(d.F(28), kNoUnit);
        p->turbulentViscosity = Si(d.F(32), kKinViscosity);
        p->ambientTemperature = dep(Si(d.F(20), kTemperature));
        return Ref<CModelProps>(p.get());
      }
      case 6: {
        const double speed = Si(d.F(424), kAngularVelocity);
        if (enclosure_switch) {
          Ref<CProps_EFN> p(new CProps_EFN);
          p->SetParam(param_ids::kAngularVelocity, speed);
          p->gaugePressure = dep(Gauge(d.F(0)));
          p->ambientTemperature = dep(Si(d.F(4), kTemperature));
          return Ref<CModelProps>(p.get());
        }
        Ref<CProps_FAN> p(new CProps_FAN);
        p->SetDefaults();
        p->SetParam(param_ids::kAngularVelocity, speed);
        return Ref<CModelProps>(p.get());
      }
      case 7: {
        if (!enclosure_switch) return Ref<CModelProps>(CreateModelProps(kPropsCUT));
        Ref<CProps_EOP> p(new CProps_EOP);
        FillOpen(*p, d.F(8), d.F(12), d.F(0), d.F(4));
        return Ref<CModelProps>(p.get());
      }
      case 8: {
        if (enclosure_switch) {
          Ref<CProps_EWP> p(new CProps_EWP);
          FillWallPatch(*p, WallType(d.I(12)), d.F(8), d.F(20), d.F(4), d.F(44));
          return Ref<CModelProps>(p.get());
        }
        const bool flat = size[0] == 0 || size[1] == 0 || size[2] == 0;
        Ref<CProps_HSx> p(flat ? static_cast<CProps_HSx*>(new CProps_HS2) : new CProps_HS3);
        p->SetPower(Si(d.F(0), kPower));
        return Ref<CModelProps>(p.get());
      }
      default: return {};
    }
  }

  // The component of one element record in model coordinates, or null.
  Ref<CCompObj> MakeComponent(const Record& e, const Record& d) {
    const std::int32_t type = e.I(0);
    const std::size_t first = e.I(188) == 0 ? 104 : 116;
    double lower[3], size[3];
    for (std::size_t i = 0; i < 3; ++i) {
      lower[i] = Si(e.F(first + 4 * i), kLength);
      size[i] = Si(e.F(128 + 4 * i), kLength);
    }
    CTransform t;
    t.SetAxes(e.F(144), e.F(148), e.F(152));
    for (std::size_t i = 0; i < 3; ++i) t.Trans[i] = lower[i];
    if (type == 8 && e.I(192) == 0) {
      // A flat heat source lies in the local x-y plane.
      if (size[0] == 0)
        t.RotateQuarterTurns(1, 3);
      else if (size[1] == 0)
        t.RotateQuarterTurns(0, 1);
    }
    const Ref<CModelProps> props = MakeProps(type, e, d, size);
    if (!props) return {};
    double local[3];
    common::ApplyAxisRotationInverse(size, t.Rot, local);
    for (double& v : local) v = std::fabs(v);
    const std::int32_t geometry = IsPlanarPropsKind(props->GetKind()) ? 0 : 1;
    Ref<CCompObj> comp(CreateCompObjWithProps(props.get(), geometry, false));
    comp->Release();
    comp->SetName(CleanImportedName(e.Text(4, 104)));
    comp->SetSize(local);
    comp->SetTransform(t);
    return comp;
  }

  // The node's model transform expressed in `parent`'s frame.
  void PutInto(CGroupObj* parent, CNodeObj* node, bool at_front) {
    CTransform frame;
    if (!GetRelativeTransform(frame, parent, doc.GetRoot())) frame = CTransform();
    frame.Invert();
    CTransform t = node->GetTransform();
    t.PreMultiply(frame);
    node->SetTransform(t);
    if (at_front)
      parent->InsertChild(0, node, false);
    else
      parent->AddChild(node);
  }

  // The first enclosure side whose plane holds the component's box.
  CESideObj* SideHolding(CCompObj* comp) {
    CEnclosureObj* enclosure = doc.GetRoot()->GetEnclosure();
    double size[3];
    comp->GetSize(size);
    double model[3];
    doc.GetRoot()->GetSize(model);
    const double tolerance = 1e-6 * std::max({std::fabs(model[0]), std::fabs(model[1]), std::fabs(model[2]), 1e-3});
    for (int i = 0; i < 6; ++i) {
      CESideObj* side = enclosure->GetSide(i);
      CTransform frame;
      if (side == nullptr || !GetRelativeTransform(frame, side, doc.GetRoot())) continue;
      frame.Invert();
      CTransform t = comp->GetTransform();
      t.PreMultiply(frame);
      double low = 0, high = 0;
      bool first = true;
      for (int corner = 0; corner < 8; ++corner) {
        const double p[3] = {(corner & 1) ? size[0] : 0.0, (corner & 2) ? size[1] : 0.0, (corner & 4) ? size[2] : 0.0};
        double out[3];
        t.Apply(p, out);
        low = first ? out[2] : std::min(low, out[2]);
        high = first ? out[2] : std::max(high, out[2]);
        first = false;
      }
      if (std::fabs(low) <= tolerance && std::fabs(high) <= tolerance) return side;
    }
    return nullptr;
  }

  void ReadEntry() {
    Record head(64 + 12 + 12);
    head.Read(ar, head.bytes.size());
    const std::size_t m = CheckedCount(ar, ReadI32(ar), kElementSize);
    std::vector<Ref<CCompObj>> comps;
    Record first_element(kElementSize);
    for (std::size_t i = 0; i < m; ++i) {
      Record e = ReadElement();
      Record d = ReadTypeData(e.I(0));
      if (i == 0) first_element = e;
      if (Ref<CCompObj> c = MakeComponent(e, d)) comps.push_back(c);
    }
    Skip(ar, 4);
    const std::int32_t placement = ReadI32(ar);
    const std::int32_t side_switch = ReadI32(ar);
    if (m >= 2) {
      if (placement != 0 && side_switch != 0) return;  // such groups had no place
      Ref<CGroupObj> group(new CGroupObj);
      group->SetName(CleanImportedName(head.Text(0, 64)));
      CTransform g;
      g.SetAxes(first_element.F(156), first_element.F(160), first_element.F(164));
      for (std::size_t i = 0; i < 3; ++i) g.Trans[i] = Si(head.F(64 + 4 * i), kLength);
      CTransform inverse = g;
      inverse.Invert();
      for (const Ref<CCompObj>& c : comps) {
        CTransform t = c->GetTransform();
        t.PreMultiply(inverse);
        c->SetTransform(t);
        group->InsertChild(0, c.get(), false);
      }
      group->SetTransform(g);
      CGroupObj* parent = doc.GetProjectObjects();
      if (placement != 0) parent = doc.GetRoot()->GetInterior();
      PutInto(parent, group.get(), false);
      return;
    }
    if (comps.empty()) return;
    CCompObj* c = comps.front().get();
    if (placement == 0) {
      PutInto(doc.GetProjectObjects(), c, false);
    } else if (side_switch == 0) {
      PutInto(doc.GetRoot()->GetInterior(), c, false);
    } else if (CESideObj* side = SideHolding(c)) {
      PutInto(side, c, false);
    }
  }

  void ReadGridLines() {
    Ref<CGridPersistentData> data(new CGridPersistentData);
    for (int axis = 0; axis < 3; ++axis) {
      std::uint8_t head[4];
      ReadExact(ar, head, 4);
      const std::int16_t k = static_cast<std::int16_t>(head[0] | (head[1] << 8));
      const std::size_t n = CheckedCount(ar, k, 12);
      std::vector<double>& out = data->GetNodes(axis)->positions;
      for (std::size_t i = 0; i < n; ++i) {
        Record line(12);
        line.Read(ar, 12);
        if ((line.I(8) & 1) == 0) out.push_back(Si(line.F(0), kLength));
      }
    }
    CObjectGrid* grid = doc.GetRoot()->GetObjectGrid();
    if (grid == nullptr) return;
    // The file's lines replace the root's; its grid settings stay the project's.
    for (int axis = 0; axis < 3; ++axis) {
      CObjectGridAxis* a = grid->GetAxis(axis);
      if (a == nullptr) continue;
      a->RemoveAllNodes();
      for (double p : data->GetNodes(axis)->positions) a->AddPosition(p);
    }
  }

  void Run() {
    doc.CreateOwnedParts();
    Record enclosure = ReadElement();
    ReadTypeData(enclosure.I(0));
    ReadSides(enclosure);
    Skip(ar, 28);
    Record g(kGlobalSize);
    ReadGlobals(g);
    ApplyGlobals(g);
    ApplyEnclosure();
    const std::size_t n = CheckedCount(ar, ReadI32(ar), kEntryMinSize);
    for (std::size_t i = 0; i < n; ++i) ReadEntry();
    std::array<std::int32_t, 3> counts{};
    for (auto& c : counts) c = ReadI32(ar);
    std::int64_t unused = 0;
    for (int i = 0; i < 3; ++i) {
      const std::int32_t c = ReadI32(ar);
      if (c < 0) ar.fail(ArchiveCause::Generic, "count larger than the data left");
      unused += c;
    }
    std::array<std::vector<std::int32_t>, 3> planes;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      const std::size_t k = CheckedCount(ar, counts[axis], 4);
      planes[axis].reserve(k);
      for (std::size_t i = 0; i < k; ++i) planes[axis].push_back(ReadI32(ar));
    }
    Skip(ar, CheckedCount(ar, unused, 4) * 4);
    ApplySolver(g, planes);
    ReadGridLines();
    Skip(ar, 44);
  }

  std::array<Record, 6> pending_sides_{Record(0), Record(0), Record(0), Record(0), Record(0), Record(0)};
  Record pending_enclosure_{0};
};

}  // namespace

void ReadExact(Archive& ar, void* buffer, std::size_t length) {
  if (ar.remaining() < length) ar.fail(ArchiveCause::Generic, "the file ends early");
  ar.readBytes(buffer, length);
}

bool MatchOldProjectBanner(CKelviaDoc& doc, Archive& ar) {
  if (ar.remaining() < kHeaderSize) return false;
  char header[kHeaderSize];
  ar.readBytes(header, kHeaderSize);
  for (std::size_t i = 0; i < kBanners.size(); ++i) {
    if (std::memcmp(header, kBanners[i], 18) == 0) {  // the 17 characters and the zero
      const std::uint32_t version = 0x02000000u + static_cast<std::uint32_t>(i);
      doc.SetVersions(version, version);
      return true;
    }
  }
  return false;
}

namespace {
// What the first format held must be a project the current reader takes: the project is stored
// and read back, and a value outside its range (a negative size, a fraction past 1) refuses the
// old file with the current reader's words. Kept otherwise, its save could never be opened again.
void RequireCurrentRanges(CKelviaDoc& doc, const Archive& ar) {
  common::MemorySink sink;
  {
    Archive out(sink, ar.fileName());
    doc.Serialize(out);
  }
  const std::vector<std::uint8_t> bytes = sink.take();
  CKelviaDoc check(doc.App());
  check.DeleteContents();
  common::MemorySource source(bytes);
  Archive in(source, ar.fileName());
  check.Serialize(in);
}
}  // namespace

void LoadOldFormat(CKelviaDoc& doc, Archive& ar) {
  const std::uint32_t version = doc.FileVersion();
  const int index = static_cast<int>(version & 0xFFFF);
  if ((version >> 16) != 0x0200 || index > 7) ar.fail(ArchiveCause::Generic, "not a project of the first format");
  Reader reader{doc, ar, index};
  reader.Run();
  RequireCurrentRanges(doc, ar);
}

bool ReadOldProjectFile(CKelviaDoc& doc, std::FILE* file, const std::string& path) {
  common::FileSource source(file);
  Archive ar(source, path);
  if (!MatchOldProjectBanner(doc, ar)) return false;
  LoadOldFormat(doc, ar);
  return true;
}

void InstallOldProjectReader(ModelServices& services) { services.oldProjectReader = &ReadOldProjectFile; }

}  // namespace modeller
