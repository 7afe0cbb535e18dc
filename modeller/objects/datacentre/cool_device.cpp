#include "modeller/objects/datacentre/cool_device.hpp"

#include <cmath>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/objects/datacentre/prism_shape.hpp"
#include "modeller/objects/parametric/child_state_map.hpp"

namespace modeller {

namespace {

constexpr double C(double celsius) { return celsius + 273.15; }
constexpr double F(double fahrenheit) { return (fahrenheit - 32) / 1.8 + 273.15; }
constexpr double kCfm = 0.0004719474432;  // m3/s per ft3/min

struct DeviceType {
  double width, height, depth;
  double cfm;
  double supply;  // K
  bool operatingPoint;
  double opReturn;  // K
  double risePer5;
  bool twoPoints;  // the two points below are the type's
  double points[2][2];  // return (K), heat (W)
};

constexpr double kRowH = 1.991, kRowD = 1.069;
const DeviceType kTypes[kCoolDeviceTypeCount] = {
    {0.3, kRowH, kRowD, 1200, C(15.6), false, C(22.2), 3.9, true, {{C(22.2), 4530}, {C(23.9), 4740}}},
    {0.3, kRowH, kRowD, 1200, C(16.8), false, C(23.9), 3.9, true, {{C(23.9), 4650}, {C(22.2), 4230}}},
    {0.3, kRowH, kRowD, 2900, C(23.2), false, C(29.4), 2.08, true, {{C(29.4), 10200}, {C(32.2), 12900}}},
    {0.6, kRowH, kRowD, 6900, C(21.7), false, C(29.4), 2.18, true, {{C(29.4), 30300}, {C(32.2), 37200}}},
    {0.3, kRowH, kRowD, 2290, C(17.38), false, C(23.9), 3.92, true, {{C(23.9), 8520}, {C(26.7), 9360}}},
    {0.3, kRowH, kRowD, 2290, C(17.65), false, C(23.9), 3.99, true, {{C(23.9), 8160}, {C(26.7), 8970}}},
    {0.3, kRowH, kRowD, 2290, C(17.38), false, C(23.9), 3.92, true, {{C(23.9), 8520}, {C(26.7), 9120}}},
    {0.3, kRowH, kRowD, 2290, C(17.65), false, C(23.9), 3.99, true, {{C(23.9), 8160}, {C(26.7), 8850}}},
    {0.6, kRowH, kRowD, 4600, C(15.63), false, C(23.9), 1.97, true, {{C(23.9), 21700}, {C(26.7), 26900}}},
    {0.3, kRowH, kRowD, 2100, C(20.8), true, F(98), 1.6, false, {}},
    {0.3, kRowH, kRowD, 2500, F(70.23), true, F(98), 1.1, false, {}},
    {0.3, kRowH, kRowD, 3300, F(72.18), true, F(98), 1.8, false, {}},
    {0.3, kRowH, kRowD, 4000, F(74.33), true, F(98), 1.6, false, {}},
    {0.6096, 0.355, 1.016, 833, F(66.55), true, F(98), 1.4, false, {}},
    {0.6096, 0.355, 1.016, 1000, F(66.44), true, F(98), 1.05, false, {}},
    {0.6096, 0.5715, 1.8288, 2250, F(68), true, F(92), 1.8, false, {}},
    {0.6096, 0.5715, 1.8288, 2700, F(71.89), true, F(92), 2.9, false, {}},
    {0.6096, 0.5715, 1.8288, 2250, F(67.17), true, F(92), 1.6, false, {}},
    {0.6096, 0.5715, 1.8288, 2700, F(68.62), true, F(92), 1.5, false, {}},
};

// The openings of a type on a unit of size (X, Y, Z) just set.
void TypeOpenings(std::int32_t type, double X, double Y, double Z, CFlowArray& in, CFlowArray& out) {
  using namespace dc_sides;
  in.clear();
  out.clear();
  if (type <= 1) {
    in = {{0, kRear, 0, 0, 0.3, 1.0}};
    out = {{1, kFront, 0, 0, 0.3, 1.0}};
  } else if (type == 2 || (type >= 9 && type <= 12)) {
    in = {{0, kRear, 0, 0, 0.3, 1.991}};
    out = {{1, kFront, 0, 0, X, Y}};
  } else if (type == 3) {
    in = {{0, kRear, 0, 0, 0.6, 1.991}};
    out = {{1, kFront, 0, 0, X, Y}};
  } else if (type <= 7) {
    in = {{0, kRear, 0, 0.49775, 0.3, 1.49325}};
    out = {{1, kFront, 0, Y / 4, X, 3 * Y / 4}};
  } else if (type == 8) {
    in = {{0, kRear, 0, 1.991 / 3, 0.6, 2 * 1.991 / 3}};
    out = {{1, kFront, 0, Y / 3, X, 2 * Y / 3}};
  } else if (type <= 14) {
    in = {{0, kRear, 0, 0, 0.6096, 0.355}};
    out = {{1, kFront, 0, 0, X, Y, -0.5}};
  } else {
    in = {{0, kRear, 0, 0, 0.6096, 0.5715, -0.5}, {0, kFront, 0, 0, X, Y, -0.5}};
    out = {{1, kBottom, 0, 0.35 * Z, X, 0.3 * Z}};
  }
}

const char* const kTextures[3] = {"Standard/DC Components/InRow 1", "Standard/DC Components/XDV fan",
                                  "Standard/DC Components/XDO fan"};
}  // namespace

const ClassInfo CCoolDeviceLayout::kClass =
    common::ClassOf<CCoolDeviceLayout>("CCoolDeviceLayout", &CCoolMdlLayout::kClass, kSchema);
const ClassInfo CCoolDevice::kClass = common::ClassOf<CCoolDevice>("CCoolDevice", &CCoolMdl::kClass, kSchema);

CCoolDeviceLayout::CCoolDeviceLayout() {
  colour = 0x615D51;
  supplyT = 285.75;
  thermostatT = C(23.9);
  SetTypeDefaults();
}

void CCoolDeviceLayout::SetTypeDefaults() {
  if (deviceType < 0 || deviceType >= kCoolDeviceTypeCount) return;
  const DeviceType& t = kTypes[deviceType];
  sizeX = t.width;
  sizeY = t.height;
  sizeZ = t.depth;
  flowRate = t.cfm * kCfm;
  constantSupplyT = false;
  supplyT = opSupplyT = t.supply;
  useOperatingPoint = t.operatingPoint;
  opReturnT = t.opReturn;
  supplyRisePer5 = t.risePer5;
  if (t.twoPoints) {
    pointReturnT[0] = t.points[0][0];
    pointHeat[0] = t.points[0][1];
    pointReturnT[1] = t.points[1][0];
    pointHeat[1] = t.points[1][1];
  }
  TypeOpenings(deviceType, sizeX, sizeY, sizeZ, inlets, outlets);
}

SupplyLaw CCoolDeviceLayout::OutletLaw() const {
  if (status == kCoolingFailed) {
    // The fans run and the air leaves as it came: the supply follows the return one to one.
    SupplyLaw law;
    law.supply = law.returnT = 300;
    law.risePer5 = 5;
    law.valid = true;
    return law;
  }
  return ComputeSupplyLaw(*this);
}

bool CCoolDeviceLayout::IsSameAs(const CCoolDeviceLayout& o) const {
  return IsEqualBase(o) && deviceType == o.deviceType && status == o.status && inlets == o.inlets && outlets == o.outlets;
}

void CCoolDeviceLayout::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeCoolBase(ar);
    ar.writeI32(deviceType);
    ar.writeI32(status);
    WriteFlowArray(ar, inlets);
    WriteFlowArray(ar, outlets);
    return;
  }
  common::CheckObjectSchema(ar, kSchema);
  SerializeCoolBase(ar);
  inlets.clear();
  outlets.clear();
  deviceType = builtType = ar.readI32();
  status = ar.readI32();
  ReadFlowArray(ar, inlets);
  ReadFlowArray(ar, outlets);
}

void CCoolDeviceLayout::BuildChildren(CParametricObj& owner) {
  ApplyColourToBody(owner);
  if (owner.GetChildCount() > 0) owner.GetChildAt(0)->SetName("Cooling Device");
  const bool full = owner.GetFixedChildCount() == 0 || deviceType != builtType;
  CChildStateMap states(owner);
  if (!full) states.Store();
  owner.ReleaseChildren();
  IModelDocument* document = owner.GetDocument();
  const double size[3] = {sizeX, sizeY, sizeZ}, origin[3] = {0, 0, 0};

  Ref<CModelProps> empty = NewUnitSet(document, kPropsNUL);
  Ref<CCompObj> shell = AddUnitPart(owner, empty.get(), kGeomArbitrary, "Cooling Device", size, origin, -1, 0, 0x240000);
  shell->SetLabel(owner.GetLabel());
  if (full) {
    builtType = deviceType;
    const int shape = Shape();
    // The front carries the in-row and wall units' texture, the bottom the overhead units' fan.
    PaintShell(*shell, colour, document, kTextures[shape], shape == 2 ? 1 : 2, shape == 2 ? 0 : 1);
  }
  Ref<CModelProps> solid = NewUnitSet(document, kPropsSBL);
  Ref<CCompObj> body = AddUnitPart(owner, solid.get(), kGeomBox, "Device Body", size, origin, -1, 0, 0x150000);
  body->SetLabel(owner.GetLabel());
  if (body->GetVisualProps() != nullptr) body->GetVisualProps()->SetColor(colour);

  if (status != kAllFailed) {
    std::vector<GUID> inlet_ids;
    const double n_in = static_cast<double>(inlets.size()), n_out = static_cast<double>(outlets.size());
    for (std::size_t i = 0; i < inlets.size(); ++i) {
      FlowSourceRecord opening;
      opening.name = NumberedName("Inlet", static_cast<std::int32_t>(i));
      inlets[i].GetPlacement(size, opening.size, opening.at, opening.axis, opening.quarterTurns);
      opening.flow = -flowRate / n_in;
      opening.flags = 0x150000;
      opening.angle = inlets[i].angle;
      inlet_ids.push_back(AddFlowSource(document, owner, opening));
    }
    const SupplyLaw law = OutletLaw();
    for (std::size_t i = 0; i < outlets.size(); ++i) {
      FlowSourceRecord opening;
      opening.name = NumberedName("Outlet", static_cast<std::int32_t>(i));
      outlets[i].GetPlacement(size, opening.size, opening.at, opening.axis, opening.quarterTurns);
      opening.flow = flowRate / n_out;
      opening.linked = inlet_ids;
      opening.flags = 0x150000;
      opening.angle = outlets[i].angle;
      opening.law = &law;
      AddFlowSource(document, owner, opening);
    }
  }
  owner.SetFlags(0x40200, 0);
  if (!full) states.Restore(false);

  // Height in the room: in-row units that stick out come down to the floor; overhead units on
  // the floor or through the ceiling go up to hang below it.
  const RoomLevels room = RoomLevelsOf(KelviaDocOf(owner));
  if (KelviaDocOf(owner) == nullptr) return;
  double& y = owner.Transform().Trans[1];
  if (Shape() == 0) {
    if (y + sizeY - room.roomHeight > 0.00001) y = room.floor;
  } else if (std::fabs(room.floor - y) <= 0.00001 || y + sizeY - room.ceiling > 0.00001) {
    y = room.ceiling - sizeY;
  }
}

std::int32_t CCoolDevice::GetMountKind() const {
  const CCoolDeviceLayout* layout = Layout();
  return layout != nullptr && layout->deviceType >= 13 ? 2 : 0;
}

void CCoolDevice::SetNameAndType(const std::string& name, std::int32_t type) {
  SetName(name);
  if (CCoolDeviceLayout* layout = Layout()) layout->deviceType = type;
}

int CoolDeviceProfile(int shape, const double s[3], double out[][2]) {
  const double Y = s[1], Z = s[2];
  if (shape == 1) {
    const double p[5][2] = {{0, 0}, {0, 0.75 * Z}, {0.7 * Y, Z}, {Y, Z}, {Y, 0}};
    for (int i = 0; i < 5; ++i) out[i][0] = p[i][0], out[i][1] = p[i][1];
    return 5;
  }
  if (shape == 2) {
    const double p[12][2] = {{0, 0.35 * Z},       {0, 0.65 * Z},       {0.1 * Y, 0.65 * Z}, {0.1 * Y, 0.7 * Z},
                             {0.3 * Y, 0.7 * Z},  {0.7 * Y, Z},        {Y, Z},              {Y, 0},
                             {0.7 * Y, 0},        {0.3 * Y, 0.3 * Z},  {0.1 * Y, 0.3 * Z},  {0.1 * Y, 0.35 * Z}};
    for (int i = 0; i < 12; ++i) out[i][0] = p[i][0], out[i][1] = p[i][1];
    return 12;
  }
  return 0;
}

namespace {
// The prisms' side faces in the order their triangles are numbered: bottom, top, rear, front,
// slant for the wall unit; nozzle bottom, the two steps, top, rear, then the rest.
const int kFiveSideOrder[5] = {0, 3, 4, 2, 1};
const int kTwelveSideOrder[12] = {0, 2, 10, 6, 7, 5, 4, 8, 1, 11, 3, 9};

PrismShape ShapeOf(const CCoolDevice& device) {
  const CCoolDeviceLayout* layout = device.Layout();
  PrismShape prism;
  if (layout == nullptr) return prism;
  double size[3] = {0, 0, 0};
  device.GetSize(size);
  const int shape = layout->Shape();
  prism.width = size[0];
  if (shape == 0) {
    prism.box = true;
    for (int a = 0; a < 3; ++a) prism.boxSize[a] = size[a];
    return prism;
  }
  double p[12][2];
  const int n = CoolDeviceProfile(shape, size, p);
  const int* order = shape == 1 ? kFiveSideOrder : kTwelveSideOrder;
  for (int i = 0; i < n; ++i) {
    prism.profile.push_back({p[i][0], p[i][1]});
    prism.sideOrder.push_back(order[i]);
  }
  // The wall unit's convex end is a fan about its centre; the nozzle's end is cut into ears.
  prism.centreFan = shape == 1;
  return prism;
}
}  // namespace

std::int32_t CCoolDevice::GetTriangleCount() const {
  return Layout() != nullptr ? ShapeOf(*this).TriangleCount() : 0;
}
void CCoolDevice::GetTriangle(std::int32_t index, RenderTriangle& out) const {
  if (Layout() != nullptr) ShapeOf(*this).Triangle(index, out);
}
std::int32_t CCoolDevice::GetEdgeCount() const { return Layout() != nullptr ? ShapeOf(*this).EdgeCount() : 0; }
void CCoolDevice::GetEdge(std::int32_t index, RenderEdge& out) const {
  if (Layout() != nullptr) ShapeOf(*this).Edge(index, out);
}

}  // namespace modeller
