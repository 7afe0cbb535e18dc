// The layered circuit board: a group holding its copper layer stack, the board group (the board
// solid and the dielectric, via and conductivity-mode values from which the solid's effective
// material follows) and the parts mounted on it; and the older single-component board that old
// projects hold, converted into a board group after loading.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/archive/record_of.hpp"
#include "modeller/document/updaters/load_updaters.hpp"
#include "modeller/grid/elements/board_roles.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/thermal_via.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/objects/boards/board_layer.hpp"

namespace modeller {

class CProps_SBL;
class CNewPcbObj;

struct ImportedVia {
  double x = 0.0, y = 0.0, diameter = 1.0;
};

// The older board: one component carrying the material values itself (read from old files only).
class CNewPcbBoard : public common::RecordOf<CNewPcbBoard, 3, CCompObj> {
 public:
  static const ClassInfo kClass;
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CNewPcbBoard(*this); }
  void SetSize(const double size[3]) override;

  std::int32_t mode = 0;
  double baseConductivity = 0.3, inPlaneX = 0.3, inPlaneY = 0.3, through = 0.3;
  double baseDensity = 1200.0, baseHeatCapacity = 880.0, boardDensity = 1200.0, boardHeatCapacity = 880.0;
};

class CNewPcbBoardGrp : public common::RecordOf<CNewPcbBoardGrp, 3, CGroupObj>, public IViaBoard, public ILayeredBoard {
 public:
  static const ClassInfo kClass;
  enum Mode : std::int32_t { kImportedVias = 0, kLayersAndVias = 1, kLayers = 2, kEntered = 3 };
  struct ForLoading {};

  CNewPcbBoardGrp();  // with its board solid
  explicit CNewPcbBoardGrp(ForLoading);
  CNewPcbBoardGrp(const CNewPcbBoardGrp& other);
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CNewPcbBoardGrp(*this); }
  CNewPcbBoardGrp* AsBoardGroup() override { return this; }
  void SetSize(const double size[3]) override;
  // The board solid's own length, width and thickness (also what ILayeredBoard asks).
  void GetSize(double size[3]) const override;

  CNewPcbObj* Board() const;
  CProps_SBL* GetBoardSolidProps() const;
  void SetBaseMaterial(const double base[3]);
  void SetBoardConductivity(double k_in, double k_through, double density, double heat_capacity);
  void SetBoardType(std::int32_t shape);
  void Recompute();
  bool HasDrawnLayers() const;
  bool IsSameAs(const CNewPcbBoardGrp& other) const;
  void ConvertFromLegacyBoard(CNewPcbBoard& legacy);

  // IViaBoard: the laminate the vias sit in.
  void GetLaminate(double conductivity[3], double& density, double& heat_capacity) const override;
  double GetBoardInitialTemperature() const override;
  // ILayeredBoard: what the board cells of the elements use.
  std::int32_t GetDetailMode() const override;
  void UpdateLayers() override;
  std::int32_t GetViaMode() const override { return mode; }
  double GetBaseConductivity() const override { return baseConductivity; }
  const CProps_THV* GetViaProps() const override { return viaProps.get(); }
  std::int32_t GetViaCount() const override { return static_cast<std::int32_t>(importedVias.size()); }
  void GetVia(std::int32_t index, double& x, double& y, double& diameter) const override;
  bool HasLayerStack() const override;
  std::int32_t GetLayerCount() const override;
  void GetLayer(std::int32_t index, BoardLayer& out) const override;
  double GetMetalCoverage(std::int32_t layer, double x0, double y0, double x1, double y1) const override;

  std::int32_t mode = kLayersAndVias;
  Ref<CProps_THV> viaProps;
  std::vector<ImportedVia> importedVias;
  double baseConductivity = 0.3, baseDensity = 1200.0, baseHeatCapacity = 880.0;
  double inPlaneX = 0.3, inPlaneY = 0.3, through = 0.3;
  double boardDensity = 1200.0, boardHeatCapacity = 880.0;
  std::int32_t shape = 0;  // 0 a box, 1 a cylinder
};

class CNewPcbObj : public common::RecordOf<CNewPcbObj, 2, CGroupObj>, public ILayeredBoardRole, public IViaBoard {
 public:
  static const ClassInfo kClass;
  static constexpr std::int32_t kTypeStringId = 678;  // "PCB"
  static constexpr std::int32_t kPowerParam = 7;
  struct ForLoading {};

  CNewPcbObj();  // four layers and a board group
  explicit CNewPcbObj(ForLoading);
  CNewPcbObj(const CNewPcbObj& other);
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CNewPcbObj(*this); }
  CNewPcbObj* AsNewPcb() override { return this; }
  bool IsValidSize(const double size[3]) const override;
  void SetSize(const double size[3]) override;
  void GetSize(double size[3]) const override;
  std::int32_t GetImageIndex() const override { return 27; }
  std::int32_t GetTypeStringId() const override { return kTypeStringId; }
  // The dialogs through their hooks (new_pcb_hooks.hpp).
  bool HasPropertyDialog() const override;
  bool EditProperties(IModelDocument* document, CParentWindow* parent) override;
  CPropertyPanel* CreatePropertyPanel(IModelDocument* document, CParentWindow* parent) override;

  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParamDependent(std::int32_t id, CDependentPropImpl& out) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParamDependent(std::int32_t id, const CDependentPropImpl& value) override;
  std::int32_t SetParam(std::int32_t id, double value) override;

  CNewPcbBoardGrp* GetBoardGroup() const { return boardGroup_; }
  double GetBoardThickness() const;
  void GetDefaultBoardSize(double size[3]) const;
  void RecomputeBoard();
  // For the elements: 0 none, 1 a block per cell layer, 2 a block per cell.
  std::int32_t GetConductivityModel() const;
  bool LayersFitBoardThickness() const;
  bool IsBoardThinnerThanSides() const;
  bool IsSameAs(const CNewPcbObj& other) const;
  void CopyBoardFrom(const CNewPcbObj& other);

  // The layer stack; index 0 at the bottom.
  void AddLayer(const CNewPcbLayer* layer);
  void DeleteLayer(std::int32_t index);
  void DeleteAllLayers() { layers_.clear(); }
  CNewPcbLayer* GetLayer(std::int32_t index) const;
  std::int32_t GetLayerCount() const { return static_cast<std::int32_t>(layers_.size()); }
  void UpdateLayers();
  double UpdateLayerPositions();
  void UpdateLayersForBoardArea();
  // The thermal vias below the board (all of them with none) follow its size and laminate.
  void UpdateThermalVias(CCompObj* via);

  // IViaBoard: vias mounted on the board sit in its board group's laminate.
  void GetLaminate(double conductivity[3], double& density, double& heat_capacity) const override;
  double GetBoardInitialTemperature() const override;

  // ILayeredBoardRole: the board read from an old file, converted after loading.
  CNodeObj* OldBoardGroup() const override { return pending_ ? legacy_.get() : nullptr; }
  bool ReplaceOldBoardGroup() override { return ConvertLegacyBoard(); }
  bool ConvertLegacyBoard();

 private:
  CModelProps* SolidProps() const;

  std::vector<std::unique_ptr<CNewPcbLayer>> layers_;
  CNewPcbBoardGrp* boardGroup_ = nullptr;  // a child; the tree holds it
  Ref<CNewPcbBoard> legacy_;
  bool pending_ = false;
};

// The board group enclosing a node (the board solid's), or null: how the grid finds the board.
CNewPcbBoardGrp* FindEnclosingBoardGroup(const CNodeObj* node);

}  // namespace modeller
