// A grid zone's data, owned by its group: the zone's box size, its last computed bounds, its
// own grid generation settings and the hand-placed grid lines, one list per axis.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/archive/class_registry.hpp"
#include "common/archive/record_of.hpp"
#include "common/model-base/json_serializer.hpp"
#include "common/model-base/obj_base.hpp"
#include "common/model-base/transform.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"

namespace modeller {

class CObjectGrid;
class CObjectGridAxis;

class CObjectGridNode : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  CObjectGridNode() = default;
  CObjectGridNode(double position, CObjectGridAxis* axis) : position_(position), axis_(axis) {}
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(common::Archive& ar) override;
  double GetPosition() const { return position_; }
  CObjectGridAxis* GetAxis() const { return axis_; }

 private:
  double position_ = 0.0;
  CObjectGridAxis* axis_ = nullptr;
};

class CObjectGridAxis : public common::Persistent, public common::IJsonSerializer {
 public:
  static const common::ClassInfo kClass;
  CObjectGridAxis() = default;
  CObjectGridAxis(CObjectGrid* grid, std::int32_t index) : grid_(grid), index_(index) {}
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(common::Archive& ar) override;
  void FromJson(const common::Json&) override {}
  void ToJson(common::Json&) const override {}

  void RemoveAllNodes() { nodes_.clear(); }
  void CopyFrom(const CObjectGridAxis& other);
  void AddPosition(double position) { nodes_.push_back(std::make_unique<CObjectGridNode>(position, this)); }
  std::vector<double> Positions() const;
  // The editable lines of one world axis of the zone's solver grid, taken into the zone's own
  // frame; none for an automatic zone.
  void SetFromGridNodes(const std::vector<double>& editable, int world_axis, const common::CTransform& placement,
                        std::int32_t automatic);
  std::int32_t GetIndex() const { return index_; }
  CObjectGrid* GetGrid() const { return grid_; }

 private:
  CObjectGrid* grid_ = nullptr;
  std::int32_t index_ = 0;
  std::vector<std::unique_ptr<CObjectGridNode>> nodes_;
};

class CObjectGrid : public common::RecordOf<CObjectGrid, 0>, public common::IJsonSerializer {
 public:
  static const common::ClassInfo kClass;

  CObjectGrid();  // for archive reading: zero bounds and size, the rest comes from the archive
  CObjectGrid(common::Persistent* owner, std::int32_t type);
  void serialize(common::Archive& ar) override;
  void FromJson(const common::Json& object) override;
  void ToJson(common::Json& object) const override;

  void CopyFrom(const CObjectGrid& other);
  bool IsEqual(const CObjectGrid& other) const;
  // The hand-back of the solver grid's editable lines, per world axis, under the zone's placement.
  void StoreEditableLines(const std::array<std::vector<double>, 3>& editable, const common::CTransform& placement);
  void SetBounds(const double lo[3], const double hi[3]);
  void GetGridSize(double size[3]) const;
  bool IsValidGridSize(const double size[3]) const;
  void SetGridSizeClamped(const double size[3]);
  // 1 for an HTC grid zone (its settings' GrdType), else 0.
  std::int32_t GetGrdType() const { return settings_ ? settings_->GrdType : 0; }

  common::Persistent* GetOwner() const { return owner_; }
  // The owning group's document, null outside a document's tree.
  IModelDocument* Document() const;
  void SetOwner(common::Persistent* owner) { owner_ = owner; }
  CObjectGridAxis* GetAxis(int i) const { return axes_[i].get(); }
  CGridGenSettings* GetSettings() const { return settings_.get(); }
  const std::array<double, 3>& BoundsMin() const { return bounds_min_; }
  const std::array<double, 3>& BoundsMax() const { return bounds_max_; }

 private:
  common::Persistent* owner_ = nullptr;
  std::array<std::unique_ptr<CObjectGridAxis>, 3> axes_;
  std::array<double, 3> bounds_min_{0, 0, 0};
  std::array<double, 3> bounds_max_{0, 0, 0};
  common::Ref<CGridGenSettings> settings_;
  std::array<double, 3> grid_size_{0, 0, 0};
};

}  // namespace modeller
