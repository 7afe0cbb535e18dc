#include "modeller/objects/datacentre/rack.hpp"

#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"
#include "common/archive/value_range.hpp"

namespace modeller {

namespace rack_ranges {
// A rack's stored values (SI), each with its range.
constexpr double kL = common::kMaxModelLength;
constexpr common::ValueRange kDuct[6] = {{"Duct A", 0, kL},      {"Duct B", 0, kL},
                                         {"Duct C", 0, kL},      {"Duct D", 0, kL},
                                         {"Duct height", 0, kL}, {"Maximum inlet temperature", 0, 1e5}};
constexpr common::ValueRange kHeatRemoval{"Heat removal", 0, 100}, kCutoutArea{"Cable cutout area", 0, kL * kL},
    kHeight{"Equipment height", 0, kL}, kFlowRate{"Equipment flow rate", 0, 1e4}, kHeatLoad{"Equipment heat load", 0, 1e9},
    kTempRise{"Equipment temperature rise", 0, 1e5}, kDoor{"Rear door thickness", 0, kL},
    kCutoutOpen{"Cable cutout open area", 0, 100};
}  // namespace rack_ranges

namespace {

// Below this a flow counts as none.
constexpr double kNoFlow = 1.1754943508222875e-38;
// The smallest stored entry: the old form, kind and three reals.
constexpr std::uint64_t kSmallestEntry = 4 + 3 * 8;

void SetColour(CCompObj& part, std::uint32_t colour) {
  if (part.GetVisualProps() != nullptr) part.GetVisualProps()->SetColor(colour);
}

// One rack's build, step by step; the running numbers are the children's names.
class RackBuild {
 public:
  RackBuild(const CRackLayout& l, CParametricObj& owner)
      : l_(l), owner_(owner), doc_(owner.GetDocument()), W(l.sizeX), H(l.sizeY), Dt(l.TotalDepth()) {}

  void Run(bool first_build, bool drop_ceiling);

 private:
  bool Bit(std::int32_t b) const { return (l_.FlowConfiguration & b) != 0; }
  void Sums();
  void Shell(bool first_build);
  void EntryPass();
  bool MergesWithNext(std::size_t i) const {
    const auto& s = l_.Servers;
    return i + 1 < s.size() && s[i].Kind != kRackServer && s[i + 1].Kind == s[i].Kind;
  }
  // The height of entry i's group, or false when it merges into the next.
  bool GroupHeight(std::size_t i, double v, double& h) const;
  void OpenSlot(double v, double h);
  void RearOutlets();
  void Slices();
  void FaceLoop();
  void Duct(bool drop_ceiling);
  void CableCutout();
  GUID Inlet(const double size[2], const double at[3], int axis, int turns, double flow);
  void Outlet(const double size[2], const double at[3], int axis, int turns, double flow);
  double OutletFlow(double area) const { return aout_ > 0 ? q_ * area / aout_ : 0.0; }

  const CRackLayout& l_;
  CParametricObj& owner_;
  IModelDocument* doc_;
  const double W, H, Dt;
  double k_ = 1, p_ = 0, q_ = 0, ts_ = 297.15, ain_ = 0, aout_ = 0;
  bool single_ = false, per_entry_ = false, met_other_ = false, made_rear_ = false;
  std::int32_t c_ = 0;
  std::vector<GUID> inlets_;
  SupplyLaw law_;
};

void RackBuild::Sums() {
  if (l_.turnedOff) return;
  k_ = l_.HasRearDoor ? 1 - l_.HeatRemovalPercent / 100 : 1;
  double heat = 0;
  for (const RackServer& s : l_.Servers) {
    if (s.Kind == kRackServer || s.Kind == kRackWhole) p_ += s.HeatLoad;
    heat += s.HeatLoad;
    q_ += s.FlowRate;
  }
  const double dT = q_ != 0 ? k_ * heat / kAirDensity / kAirHeatCapacity / q_ : 0;
  ts_ = 297.15 + dT;
  law_.supply = ts_;
  law_.returnT = 297.15;
  law_.risePer5 = 5;
  law_.valid = std::isfinite(ts_) && ts_ > 0;
}

GUID RackBuild::Inlet(const double size[2], const double at[3], int axis, int turns, double flow) {
  FlowSourceRecord opening;
  opening.name = NumberedName("Inlet", c_);
  opening.size[0] = size[0];
  opening.size[1] = size[1];
  for (int a = 0; a < 3; ++a) opening.at[a] = at[a];
  opening.axis = axis;
  opening.quarterTurns = turns;
  opening.flow = flow;
  opening.flags = 0x100000;
  return AddFlowSource(doc_, owner_, opening);
}

void RackBuild::Outlet(const double size[2], const double at[3], int axis, int turns, double flow) {
  FlowSourceRecord opening;
  opening.name = NumberedName("Outlet", c_);
  opening.size[0] = size[0];
  opening.size[1] = size[1];
  for (int a = 0; a < 3; ++a) opening.at[a] = at[a];
  opening.axis = axis;
  opening.quarterTurns = turns;
  opening.flow = flow;
  opening.linked = inlets_;
  opening.flags = 0x100000;
  opening.law = &law_;
  AddFlowSource(doc_, owner_, opening);
}

void RackBuild::Shell(bool first_build) {
  const double size[3] = {W, H, Dt}, at[3] = {0, 0, -Dt};
  Ref<CModelProps> holder = NewUnitSet(doc_, kPropsNUL);
  static_cast<CProps_NUL&>(*holder).SetPower(p_ * k_);
  Ref<CCompObj> shell = AddUnitPart(owner_, holder.get(), kGeomArbitrary, "Rack", size, at, -1, 0, 0x240000);
  shell->SetLabel(owner_.GetLabel());
  if (first_build) PaintShell(*shell, l_.colour, doc_, "Standard/DC Components/Rack 1", 2, 1);
  Ref<CModelProps> solid = NewUnitSet(doc_, kPropsSBL);
  Ref<CCompObj> body = AddUnitPart(owner_, solid.get(), kGeomBox, "Body", size, at, -1, 0, 0x100000);
  body->SetLabel(owner_.GetLabel());
  SetColour(*body, l_.colour);
}

bool RackBuild::GroupHeight(std::size_t i, double v, double& h) const {
  const RackServer& s = l_.Servers[i];
  if (i + 1 == l_.Servers.size() && std::fabs(H - (v + s.Height)) < 0.01) {
    h = H - v;  // the last entry reaches the top
    return true;
  }
  h += s.Height;
  return !MergesWithNext(i);
}

void RackBuild::OpenSlot(double v, double h) {
  const double box[3] = {W, h, Dt}, box_at[3] = {0, v, -Dt};
  Ref<CModelProps> cut = NewUnitSet(doc_, kPropsCUT);
  AddUnitPart(owner_, cut.get(), kGeomBox, NumberedName("Rack Server", c_), box, box_at, -1, 0, 0x100000);
  // The slot's permeable rear and front share one sheet, its side walls one plate.
  Ref<CModelProps> sheet(CreateModelProps(kPropsPPR));
  static_cast<CProps_PPR&>(*sheet).objectType = CProps_PPR::kCustom;
  if (doc_ != nullptr) sheet->InitForDocument(*doc_);
  const double face[3] = {W, h, 0};
  for (int k = 0; k < 2; ++k) {
    const double at[3] = {0, v, (k == 0 ? 0 : Dt) - Dt};
    Ref<CCompObj> part = AddUnitPart(owner_, sheet.get(), kGeomRect, NumberedName("Rack Server", c_ + 1000 * (k + 1)),
                                     face, at, -1, 0, 0x100000);
    SetColour(*part, l_.colour);
  }
  Ref<CModelProps> plate = NewUnitSet(doc_, kPropsPLT);
  const double wall[3] = {Dt, h, 0};
  for (int k = 0; k < 2; ++k) {
    const double at[3] = {k == 0 ? 0 : W, v, -Dt};
    Ref<CCompObj> part = AddUnitPart(owner_, plate.get(), kGeomRect, NumberedName("Rack Server", c_ + 1000 * (k + 3)),
                                     wall, at, 1, 3, 0x100000);
    SetColour(*part, l_.colour);
  }
}

void RackBuild::EntryPass() {
  double v = 0, h = 0;
  const auto& servers = l_.Servers;
  for (std::size_t i = 0; i < servers.size(); ++i) {
    ++c_;
    const RackServer& s = servers[i];
    if (s.Kind == kRackBlanking) {
      if (Bit(rack_flow::kOutRear)) aout_ -= s.Height * W;
      met_other_ = true;
      v += s.Height;
      continue;
    }
    if (!GroupHeight(i, v, h)) continue;
    if (s.Kind == kRackServer) {
      if (!l_.turnedOff && std::fabs(s.FlowRate) > kNoFlow) {
        const double size[2] = {W, h}, at[3] = {0, v, 0};
        inlets_.push_back(Inlet(size, at, 0, 0, -s.FlowRate));
      } else {
        if (Bit(rack_flow::kOutRear)) aout_ -= h * W;
        met_other_ = true;
      }
    } else if (s.Kind == kRackOpen) {
      OpenSlot(v, h);
      if (Bit(rack_flow::kOutRear)) aout_ -= h * W;
      met_other_ = true;
    }
    v += h;
    h = 0;
  }
  if (per_entry_ && Bit(rack_flow::kOutRear) && met_other_) {
    aout_ -= (H - v) * W;
    made_rear_ = true;
  }
}

void RackBuild::RearOutlets() {
  double v = 0, h = 0;
  const auto& servers = l_.Servers;
  for (std::size_t i = 0; i < servers.size(); ++i) {
    ++c_;
    const RackServer& s = servers[i];
    if (s.Kind == kRackBlanking) {
      v += s.Height;
      continue;
    }
    if (!GroupHeight(i, v, h)) continue;
    if (s.Kind == kRackServer && !l_.turnedOff && std::fabs(s.FlowRate) > kNoFlow) {
      const double size[2] = {W, h}, at[3] = {W, v, -Dt};
      Outlet(size, at, 1, 2, OutletFlow(W * h));
    }
    v += h;
    h = 0;
  }
}

void RackBuild::Slices() {
  double g = 0.3048, e = 0;
  do {
    if (e + g > H) g = H - e;
    if (g < 0.01) break;
    ++c_;
    const double size[2] = {W, g}, in_at[3] = {0, e, 0}, out_at[3] = {W, e, -Dt};
    inlets_.assign(1, Inlet(size, in_at, 0, 0, ain_ > 0 ? -q_ * W * g / ain_ : 0.0));
    Outlet(size, out_at, 1, 2, OutletFlow(W * g));
    e += g;
  } while (H - e > 0.01);
}

void RackBuild::FaceLoop() {
  using namespace rack_flow;
  const bool slices = Bit(kInFront) && Bit(kOutRear) && single_;
  std::int32_t first = kInFront;
  if (per_entry_) first = made_rear_ ? kOutTop : kOutRear;
  for (std::int32_t b = first; b <= kOutBottom; b <<= 1) {
    if (!Bit(b)) continue;
    if (slices && (b == kInFront || b == kInRear || b == kOutFront || b == kOutRear)) continue;
    ++c_;
    if (!(std::fabs(q_) > kNoFlow)) continue;
    double at[3] = {0, 0, 0}, size[2] = {W, H};
    int axis = 0, turns = 0;
    if (b == kInFront || b == kOutFront) {
    } else if (b == kInRear || b == kOutRear) {
      at[0] = W;
      at[2] = -Dt;
      axis = 1;
      turns = 2;
    } else if (b == kOutTop && l_.HasExhaustDuct) {
      at[0] = W - l_.DuctD - l_.DuctB;
      at[1] = H;
      at[2] = l_.DuctC + l_.DuctA - Dt;
      size[0] = l_.DuctB;
      size[1] = l_.DuctA;
      turns = 3;
    } else if (b == kInTop || b == kOutTop) {
      at[1] = H;
      size[1] = Dt;
      turns = 3;
    } else {
      at[2] = -Dt;
      size[1] = Dt;
      turns = 1;
    }
    const double area = size[0] * size[1];
    if (b <= kInBottom)
      inlets_.push_back(Inlet(size, at, axis, turns, ain_ > 0 ? -q_ * area / ain_ : 0.0));
    else
      Outlet(size, at, axis, turns, OutletFlow(area));
  }
}

void RackBuild::Duct(bool drop_ceiling) {
  const double xL = W - l_.DuctD - l_.DuctB, xR = W - l_.DuctD, z0 = l_.DuctC - Dt, z1 = l_.DuctC + l_.DuctA - Dt;
  struct Wall {
    double length, x, z;
    int axis, turns;
  };
  const Wall walls[4] = {{l_.DuctB, xL, z0, -1, 0}, {l_.DuctB, xL, z1, -1, 0}, {l_.DuctA, xL, z0, 1, 3}, {l_.DuctA, xR, z1, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    Ref<CModelProps> plate = NewUnitSet(doc_, kPropsPLT);
    const double size[3] = {walls[i].length, l_.DuctHeight, 0.001}, at[3] = {walls[i].x, H, walls[i].z};
    Ref<CCompObj> wall = AddUnitPart(owner_, plate.get(), kGeomRect, NumberedName("Duct", i), size, at, walls[i].axis,
                                     walls[i].turns, 0x250000);
    SetColour(*wall, l_.colour);
  }
  if (!drop_ceiling) return;
  // Opens the ceiling over the duct.
  Ref<CModelProps> cut = NewUnitSet(doc_, kPropsCUT);
  const double size[3] = {l_.DuctB, l_.DuctA, 0}, at[3] = {xL, H + l_.DuctHeight, z0};
  Ref<CCompObj> hole = AddUnitPart(owner_, cut.get(), kGeomFlatBox, NumberedName("Duct", 4), size, at, 0, 1, 0x250000);
  SetColour(*hole, l_.colour);
}

void RackBuild::CableCutout() {
  const double f = l_.CableCutoutPercentOpen / 100;
  // A cutout that is not open passes no air: its loss coefficient would be infinite.
  if (!(f > 0) || !(l_.CableCutoutArea > 0)) return;
  Ref<CModelProps> sheet(CreateModelProps(kPropsPPR));
  auto& ppr = static_cast<CProps_PPR&>(*sheet);
  ppr.objectType = CProps_PPR::kCustom;
  ppr.thickness = 0.05;
  ppr.inertialResistance = 2.8 / (f * f * 0.05);
  if (doc_ != nullptr) sheet->InitForDocument(*doc_);
  const double s = std::sqrt(l_.CableCutoutArea);
  const double size[3] = {s, s, 0}, at[3] = {0, 0, -Dt};
  Ref<CCompObj> part = AddUnitPart(owner_, sheet.get(), kGeomRect, "Cable Cutout", size, at, 0, 3, 0x250000);
  SetColour(*part, l_.colour);
}

void RackBuild::Run(bool first_build, bool drop_ceiling) {
  using namespace rack_flow;
  Sums();
  for (std::int32_t b : {kInFront, kInRear, kInTop, kInBottom})
    if (Bit(b)) ain_ += (b <= kInRear ? W * H : W * Dt);
  for (std::int32_t b : {kOutFront, kOutRear, kOutTop, kOutBottom})
    if (Bit(b)) aout_ += b <= kOutRear ? W * H : b == kOutTop && l_.HasExhaustDuct ? l_.DuctB * l_.DuctA : W * Dt;
  single_ = l_.Servers.size() == 1 && l_.Servers[0].Kind == kRackWhole;
  per_entry_ = Bit(kInFront) && !single_;
  Shell(first_build);
  if (per_entry_) {
    EntryPass();
    if (made_rear_) RearOutlets();
  }
  if (!l_.turnedOff) {
    if (Bit(kInFront) && Bit(kOutRear) && single_ && std::fabs(q_) > kNoFlow) Slices();
    FaceLoop();
  }
  if (l_.HasExhaustDuct) Duct(drop_ceiling);
  if (l_.HasCableCutout) CableCutout();
}
}  // namespace

const ClassInfo CRackLayout::kClass = common::ClassOf<CRackLayout>("CRackLayout", &CCoolMdlLayout::kClass, kSchema);
const ClassInfo CRack::kClass = common::ClassOf<CRack>("CRack", &CCoolMdl::kClass, kSchema);

CRackLayout::CRackLayout() {
  sizeZ = 1.016;
  sizeY = 1.9812;
  sizeX = 0.6096;
  UseDefaultOperatingPoint();
  flowRate = 2.4777;
  colour = 0x342F30;
  Servers.push_back({kRackWhole, 0, 1.9812, 0, RackServer::kDefaultRise, 0});
}

bool CRackLayout::IsSameAs(const CRackLayout& o) const {
  return IsEqualBase(o) && DuctA == o.DuctA && DuctB == o.DuctB && DuctC == o.DuctC && DuctD == o.DuctD &&
         DuctHeight == o.DuctHeight && HasExhaustDuct == o.HasExhaustDuct &&
         MaxInletTemperature == o.MaxInletTemperature && FlowConfiguration == o.FlowConfiguration &&
         HasRearDoor == o.HasRearDoor && HeatRemovalPercent == o.HeatRemovalPercent &&
         RearDoorThickness == o.RearDoorThickness && HasCableCutout == o.HasCableCutout &&
         CableCutoutArea == o.CableCutoutArea && CableCutoutPercentOpen == o.CableCutoutPercentOpen &&
         Servers == o.Servers;
}

void CRackLayout::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeCoolBase(ar);
    for (double v : {DuctA, DuctB, DuctC, DuctD, DuctHeight, MaxInletTemperature}) ar.writeF64(v);
    ar.writeI32(FlowConfiguration);
    WriteSwitch(ar, HasRearDoor);
    ar.writeF64(HeatRemovalPercent);
    WriteSwitch(ar, HasCableCutout);
    ar.writeF64(CableCutoutArea);
    ar.writeI32(static_cast<std::int32_t>(Servers.size()));
    for (const RackServer& s : Servers) {
      ar.writeI32(RackServer::kRecordVersion);
      ar.writeI32(s.Kind);
      for (double v : {s.Height, s.FlowRate, s.HeatLoad}) ar.writeF64(v);
      ar.writeI32(s.FlowGiven);
      ar.writeF64(s.TempRise);
    }
    WriteSwitch(ar, HasExhaustDuct);
    ar.writeF64(RearDoorThickness);
    ar.writeF64(CableCutoutPercentOpen);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  SerializeCoolBase(ar);
  Servers.clear();
  {
    int i = 0;
    for (double* v : {&DuctA, &DuctB, &DuctC, &DuctD, &DuctHeight, &MaxInletTemperature})
      *v = common::ReadInRange(ar, rack_ranges::kDuct[i++]);
  }
  FlowConfiguration = ar.readI32();
  HasRearDoor = ReadSwitch(ar);
  HeatRemovalPercent = common::ReadInRange(ar, rack_ranges::kHeatRemoval);
  HasCableCutout = ReadSwitch(ar);
  CableCutoutArea = common::ReadInRange(ar, rack_ranges::kCutoutArea);
  const std::int32_t count = ar.readI32();
  if (count < 0) ar.fail(common::ArchiveCause::Generic, "rack entry count " + std::to_string(count));
  ar.checkCount(static_cast<std::uint64_t>(count), kSmallestEntry);
  Servers.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    RackServer s;
    const std::int32_t w = ar.readI32();
    s.Kind = w < 10 ? w : ar.readI32();
    s.Height = common::ReadInRange(ar, rack_ranges::kHeight);
    s.FlowRate = common::ReadInRange(ar, rack_ranges::kFlowRate);
    s.HeatLoad = common::ReadInRange(ar, rack_ranges::kHeatLoad);
    if (w >= 10) s.FlowGiven = ar.readI32();
    if (w >= 11) s.TempRise = common::ReadInRange(ar, rack_ranges::kTempRise);
    if (s.Kind < kRackServer || s.Kind > kRackWhole)
      ar.fail(common::ArchiveCause::Generic, "rack entry kind " + std::to_string(s.Kind));
    Servers.push_back(s);
  }
  if (schema >= 1)
    HasExhaustDuct = ReadSwitch(ar);
  else
    HasExhaustDuct = DuctHeight > 0;
  if (schema >= 2) RearDoorThickness = common::ReadInRange(ar, rack_ranges::kDoor);
  if (schema >= 3) CableCutoutPercentOpen = common::ReadInRange(ar, rack_ranges::kCutoutOpen);
}

void CRackLayout::BuildChildren(CParametricObj& owner) {
  ApplyColourToBody(owner);
  const bool first_build = owner.GetFixedChildCount() == 0;
  if (!first_build) owner.GetChildAt(0)->SetName("Rack");
  CChildStateMap states(owner);
  states.Store();
  owner.ReleaseChildren();
  RackBuild(*this, owner).Run(first_build, RoomLevelsOf(KelviaDocOf(owner)).dropCeiling);
  owner.SetFlags(0x40200, 0);
  states.Restore(false);
}

CRack::CRack() {
  SetFlags(0, node_flags::kSizeLocked);
  SetLabel("Rack");
}

void CRack::GetSize(double size[3]) const {
  const CRackLayout* l = Layout();
  if (l == nullptr) return;
  size[0] = l->sizeX;
  size[1] = l->sizeY;
  size[2] = l->TotalDepth();
}

void CRack::SetSize(const double size[3]) {
  CRackLayout* l = Layout();
  if (l == nullptr) return;
  double minimum[3];
  l->GetMinSize(GetDocument(), minimum);
  if (std::isfinite(size[1]) && !(size[1] < minimum[1])) l->sizeY = size[1];
  RebuildAfterParamChange();
}

double CRack::SetFromCatalogue(const std::string& name, double width, double depth, double height,
                               std::int32_t flow_config, double flow, double heat, double inlet_limit_celsius,
                               const double duct[4]) {
  SetName(name);
  CRackLayout* l = Layout();
  if (l == nullptr) return heat;
  l->sizeX = width;
  l->sizeZ = depth;
  l->sizeY = height;
  l->FlowConfiguration = flow_config;
  l->DuctA = duct[0];
  l->DuctB = duct[1];
  l->DuctC = duct[2];
  l->DuctD = duct[3];
  l->DuctHeight = 0;
  l->HasExhaustDuct = duct[0] > 0;
  l->MaxInletTemperature = inlet_limit_celsius + 273.15;
  l->Servers.assign(1, {kRackWhole, flow != 0 ? 1 : 0, height, flow, RackServer::kDefaultRise, heat});
  return heat;
}

double CRack::MaxTemperature() const {
  const CRackLayout* l = Layout();
  return l != nullptr ? l->MaxInletTemperature : 0.0;
}

void CRack::GetTriangle(std::int32_t index, RenderTriangle& out) const {
  double size[3] = {0, 0, 0};
  GetSize(size);
  if (Layout() != nullptr) GetBoxTriangle(size, index, out);
}

void CRack::GetEdge(std::int32_t index, RenderEdge& out) const {
  double size[3] = {0, 0, 0};
  GetSize(size);
  if (Layout() != nullptr) GetBoxEdge(size, index, out);
}

}  // namespace modeller
