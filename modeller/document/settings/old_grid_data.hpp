// Grid data of projects written before grid zones existed: one set of grid settings and the
// user's grid lines per axis for the whole model, read from such files and applied to the
// model's root grid zone; and the grid editor's selection and insertion settings of the same
// files.
#pragma once

#include <array>
#include <vector>

#include "common/archive/record_of.hpp"
#include "modeller/model/grid-zone/grid_ins_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CGridPersistentNodes : public common::RecordOf<CGridPersistentNodes, 1, common::CObjBase> {
 public:
  static const common::ClassInfo kClass;
  void serialize(common::Archive& ar) override;

  std::vector<double> positions;  // m, in stored order
};

class CGridPersistentData : public common::RecordOf<CGridPersistentData, 2, common::CObjBase> {
 public:
  static const common::ClassInfo kClass;
  // Written at schema 2; the two older forms, which held the editor's insertion settings and
  // the automatic switch apart from the settings, are read too.
  void serialize(common::Archive& ar) override;

  CGridGenSettings* GetSettings();
  CGridPersistentNodes* GetNodes(int axis);
  // New default settings on a manual grid, and copies of the three position lists.
  void SetPositions(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z);
  // The lines per axis and the stored settings become the grid's; the zone keeps its preset,
  // its kind and the two values the old files did not know.
  void ApplyTo(CObjectGrid& grid);

 private:
  void ReadOldForm(common::Archive& ar, std::uint32_t schema);

  Ref<CGridGenSettings> settings_;
  std::array<Ref<CGridPersistentNodes>, 3> nodes_;
};

class CGridUiPersistentData : public common::RecordOf<CGridUiPersistentData, 1, common::CObjBase> {
 public:
  static const common::ClassInfo kClass;
  // Any stored schema reads the one form.
  void serialize(common::Archive& ar) override;

  CGridInsSettings* GetInsSettings();

  TGridLineRef selection;  // the editor's selected line
 private:
  Ref<CGridInsSettings> ins_settings_;
};

}  // namespace modeller
