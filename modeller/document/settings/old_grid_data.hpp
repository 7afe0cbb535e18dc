// Grid data of projects written before grid zones existed: one set of grid settings and the
// user's grid lines per axis for the whole model, read from such files and applied to the
// model's root grid zone.
#pragma once

#include <array>
#include <vector>

#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CGridPersistentNodes : public common::CObjBase {
 public:
  static const common::ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 1;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(common::Archive& ar) override;

  std::vector<double> positions;  // m, in stored order
};

class CGridPersistentData : public common::CObjBase {
 public:
  static const common::ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 2;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  // Schema 2; the two oldest forms (with the editor's insertion settings inside) are refused
  // with a bad schema.
  void serialize(common::Archive& ar) override;

  CGridGenSettings* GetSettings();
  CGridPersistentNodes* GetNodes(int axis);
  // The settings and the lines per axis become the grid's.
  void ApplyTo(CObjectGrid& grid);

 private:
  Ref<CGridGenSettings> settings_;
  std::array<Ref<CGridPersistentNodes>, 3> nodes_;
};

}  // namespace modeller
