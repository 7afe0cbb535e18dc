// The rack: a server cabinet described by its outer size, the faces air enters and leaves by, its
// entries from the floor up (servers, open slots, blanking panels, or the whole rack), an
// optional top exhaust duct, rear-door heat exchanger and cable cutout behind it.
#pragma once

#include <cstdint>
#include <vector>

#include "common/archive/record_of.hpp"
#include "modeller/document/updaters/load_updaters.hpp"
#include "modeller/objects/datacentre/cool_mdl.hpp"

namespace modeller {

enum RackServerKind : std::int32_t { kRackServer = 0, kRackOpen = 1, kRackBlanking = 2, kRackWhole = 3 };

struct RackServer {
  static constexpr std::int32_t kRecordVersion = 11;
  static constexpr double kDefaultRise = 11.1111;
  std::int32_t Kind = kRackServer;
  std::int32_t FlowGiven = 0;
  double Height = 0;    // m
  double FlowRate = 0;  // m3/s
  double TempRise = kDefaultRise;  // K
  double HeatLoad = 0;  // W
  bool operator==(const RackServer&) const = default;
};

namespace rack_flow {
inline constexpr std::int32_t kInFront = 0x01, kInRear = 0x02, kInTop = 0x04, kInBottom = 0x08;
inline constexpr std::int32_t kOutFront = 0x10, kOutRear = 0x20, kOutTop = 0x40, kOutBottom = 0x80;
}

class CRackLayout : public common::RecordOf<CRackLayout, 3, CCoolMdlLayout> {
 public:
  static const ClassInfo kClass;

  CRackLayout();
  CRackLayout(const CRackLayout& other) = default;
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CRackLayout(*this); }
  void BuildChildren(CParametricObj& owner) override;
  bool CanResizeAlong(int axis) const override { return axis == 1; }
  std::int32_t GetKind() const override { return dc_kinds::kRack; }
  bool IsSameAs(const CRackLayout& other) const;
  // The depth with the rear door.
  double TotalDepth() const { return HasRearDoor ? sizeZ + RearDoorThickness : sizeZ; }

  double DuctA = 0, DuctB = 0, DuctC = 0, DuctD = 0;
  double DuctHeight = 0.3048;
  bool HasExhaustDuct = false;
  double MaxInletTemperature = 297.0388888;
  std::int32_t FlowConfiguration = rack_flow::kInFront | rack_flow::kOutRear;
  bool HasRearDoor = false;
  double HeatRemovalPercent = 70;
  double RearDoorThickness = 0.14224;
  bool HasCableCutout = false;
  double CableCutoutArea = 0.064516;
  double CableCutoutPercentOpen = 20;
  std::vector<RackServer> Servers;
};

class CRack : public CCoolKind<CRack, CRackLayout>, public IRackRole {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static constexpr std::int32_t kTypeStringId = 5351;  // "Rack"

  CRack();
  CRack(const CRack& other) = default;
  std::int32_t GetImageIndex() const override { return 56; }
  std::int32_t GetMountKind() const override { return 0; }
  void GetSize(double size[3]) const override;
  // Only the height follows a size edit: width and depth are the cabinet's.
  void SetSize(const double size[3]) override;
  // The catalogue's entry: one whole-rack entry of the given flow and heat; returns the heat.
  double SetFromCatalogue(const std::string& name, double width, double depth, double height, std::int32_t flow_config,
                          double flow, double heat, double inlet_limit_celsius, const double duct[4]);

  // IRackRole
  void Rebuild() override { CCoolMdl::Rebuild(); }
  double MaxTemperature() const override;

  std::int32_t GetTriangleCount() const override { return Layout() != nullptr ? 12 : 0; }
  void GetTriangle(std::int32_t index, RenderTriangle& out) const override;
  std::int32_t GetEdgeCount() const override { return Layout() != nullptr ? 12 : 0; }
  void GetEdge(std::int32_t index, RenderEdge& out) const override;
};

}  // namespace modeller
