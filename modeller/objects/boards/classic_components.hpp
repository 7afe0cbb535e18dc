// The classic board's component types (shared by reference between the project's container of
// types and the components placed on boards), the gap under a placed component, the placed
// component itself and the container, with their archive forms.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/appearance/visual_props.hpp"
#include "common/archive/record_of.hpp"
#include "common/model-base/obj_base.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CPcbComp_Box : public common::RecordOf<CPcbComp_Box, 3, common::CObjBase> {
 public:
  static const ClassInfo kClass;
  enum Type : std::int32_t { kSolidBlock = 0, kPlate = 1, kHeatSource = 2, kCylinder = 3 };

  CPcbComp_Box() = default;
  CPcbComp_Box(const CPcbComp_Box& other);
  void serialize(Archive& ar) override;
  CPcbComp_Box* Clone() const { return new CPcbComp_Box(*this); }
  void Reset();
  std::int32_t GetGeomKind() const;
  std::int32_t GetPropsKind() const;
  // Every value but the isotropic switch and the appearance, exactly.
  bool IsEqual(const CPcbComp_Box& other) const;
  double Height() const { return body.zmax - body.zmin; }

  std::string name;
  std::int32_t type = kSolidBlock;
  TBox3D body{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  double power = 0.0;
  double k[3] = {0.0, 0.0, 0.0};
  std::int32_t isotropic = 1;
  double junctionToCase = 0.0;
  double caseToBoard = 0.0;
  Ref<common::CVisualProps> visual;
  double emissivity = 0.9;
  std::int32_t emissivityOn = 1;
};

class CPcbCompInterface : public common::Persistent {
 public:
  static const ClassInfo kClass;
  enum Gap : std::int32_t { kNone = 0, kAir = 1, kSolidBlock = 2, kPlate = 3 };
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  void SetDefaults() {
    gapType = kNone;
    gapHeight = 0.001;
    gapConductivity = 38.7;
  }
  std::int32_t gapType = kNone;
  double gapHeight = 0.0;
  double gapConductivity = 0.0;
};

class CPcbCompsContainer;

class CPcbCompInstance : public common::RecordOf<CPcbCompInstance, 3> {
 public:
  static const ClassInfo kClass;
  CPcbCompInstance() = default;
  CPcbCompInstance(const CPcbCompInstance& other);
  void serialize(Archive& ar) override;
  // The one rule of a placed component's power: its own when overridden, else its type's.
  double GetPower() const;
  void Clear(CPcbComp_Box* type);
  void SetComponent(CPcbComp_Box* type) { component = Ref<CPcbComp_Box>(type); }
  // The type becomes an entry of the container: an equal one is shared, else it is appended
  // (renamed "-n" when its name is taken).
  void BindToContainer(CPcbCompsContainer& container);

  std::string name;
  double x = 0.0, y = 0.0;
  std::int32_t rotation = 0;  // quarter turns counter-clockwise
  std::int32_t side = 0;      // 0 top, 1 bottom
  std::int32_t powerOverride = 0;
  double ownPower = 0.0;
  std::unique_ptr<CPcbCompInterface> gap;
  Ref<CPcbComp_Box> component;
  Ref<common::CVisualProps> visual;
};

class CPcbCompsContainer : public common::Persistent {
 public:
  static const ClassInfo kClass;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  std::int32_t FindEqual(const CPcbComp_Box& type) const;
  bool InsertNear(CPcbComp_Box* type, const CPcbComp_Box* anchor, bool before);
  void Remove(const CPcbComp_Box* type);
  void RemoveAll() { entries.clear(); }
  std::int32_t GetCount() const { return static_cast<std::int32_t>(entries.size()); }
  CPcbComp_Box* GetAt(std::int32_t i) const { return entries[static_cast<std::size_t>(i)].get(); }

  std::vector<Ref<CPcbComp_Box>> entries;
};

// Whether a name is free among the types of a container (the named type skipped).
class CPcbCompNameChecker {
 public:
  CPcbCompNameChecker(const CPcbCompsContainer* container, const CPcbComp_Box* named)
      : container_(container), named_(named) {}
  bool IsFree(const std::string& name) const;

 private:
  const CPcbCompsContainer* container_;
  const CPcbComp_Box* named_;
};

// Whether a name is free among the placed components of a list.
class CPcbCompInstNameChecker {
 public:
  CPcbCompInstNameChecker(const std::vector<std::unique_ptr<CPcbCompInstance>>* list, const CPcbCompInstance* named)
      : list_(list), named_(named) {}
  bool IsFree(const std::string& name) const;

 private:
  const std::vector<std::unique_ptr<CPcbCompInstance>>* list_;
  const CPcbCompInstance* named_;
};

}  // namespace modeller
