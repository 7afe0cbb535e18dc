// The cooling device: a close-coupled cooling unit standing in a row of racks (types 0 to 12)
// or hung below the ceiling (13 to 18). Its build makes a shell, a solid body and one flow
// source per opening: the inlets draw room air, the outlets supply it by the unit's law.
#pragma once

#include <cstdint>

#include "common/archive/record_of.hpp"
#include "modeller/objects/datacentre/cool_mdl.hpp"
#include "modeller/objects/datacentre/dc_flow.hpp"

namespace modeller {

inline constexpr std::int32_t kCoolDeviceTypeCount = 19;

class CCoolDeviceLayout : public common::RecordOf<CCoolDeviceLayout, 0, CCoolMdlLayout> {
 public:
  static const ClassInfo kClass;
  enum Status : std::int32_t { kOperational = 0, kCoolingFailed = 1, kAllFailed = 2 };

  CCoolDeviceLayout();
  // The remembered built type is the clone's own: a clone rebuilt after OK keeps what the user
  // painted on the shell unless the type changed.
  CCoolDeviceLayout(const CCoolDeviceLayout& other) = default;
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CCoolDeviceLayout(*this); }
  void BuildChildren(CParametricObj& owner) override;
  std::int32_t GetKind() const override { return dc_kinds::kCoolingDevice; }

  // The size, flow, law and openings of `deviceType`; a type outside 0..18 changes nothing.
  void SetTypeDefaults();
  // 0 box, 1 five-sided prism, 2 twelve-sided prism.
  int Shape() const { return deviceType >= 15 ? 2 : deviceType >= 13 ? 1 : 0; }
  // The law the outlets supply by, the status taken into account.
  SupplyLaw OutletLaw() const;
  // The base values alone miss a pick or a reset to another type with equal values.
  bool IsSameAs(const CCoolDeviceLayout& other) const;

  std::int32_t deviceType = 0;
  std::int32_t builtType = 1;  // not stored
  CFlowArray inlets;
  CFlowArray outlets;
  std::int32_t status = kOperational;
};

class CCoolDevice : public CCoolKind<CCoolDevice, CCoolDeviceLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static constexpr std::int32_t kTypeStringId = 5350;  // "Cooling Device"

  CCoolDevice() = default;
  CCoolDevice(const CCoolDevice& other) = default;
  std::int32_t GetImageIndex() const override { return 55; }
  std::int32_t GetMountKind() const override;
  // The catalogue's entry: the name and type only (the type's values come with SetTypeDefaults).
  void SetNameAndType(const std::string& name, std::int32_t type);

  std::int32_t GetTriangleCount() const override;
  void GetTriangle(std::int32_t index, RenderTriangle& out) const override;
  std::int32_t GetEdgeCount() const override;
  void GetEdge(std::int32_t index, RenderEdge& out) const override;
};

// The side profile (y, z) of a shape, in the order the prism's faces are numbered.
int CoolDeviceProfile(int shape, const double size[3], double out[][2]);

}  // namespace modeller
