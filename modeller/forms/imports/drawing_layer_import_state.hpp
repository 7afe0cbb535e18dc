// The logic of the layer import dialog ("Import Layer from Gerber or DXF file"): one drawing
// opened into the drawing store (a ".dxf" name, in any case, through the drawing reader; any
// other through the Gerber parser), its layers listed in the store's order, the layer at the
// list's caret previewed with its orientation on the board, and at "Import and Exit" the chosen
// layers in list order with the thickness, material, inverted choice and drawing unit that the
// board's layer page applies. No window header: the dialog's window binds its controls to it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/boards/new_pcb_layer_import.hpp"
#include "modeller/imports/board-drawing/drawing_store.hpp"

namespace modeller {

namespace layer_import_controls {
inline constexpr int kDialog = 479;
inline constexpr int kLayersBox = 11204, kLayers = 11205, kPreview = 11211, kOptionsBox = 11206;
inline constexpr int kThicknessLabel = 11207, kThickness = 11210, kMaterialLabel = 11208, kMaterial = 11213;
inline constexpr int kInverted = 11209;
}  // namespace layer_import_controls

inline constexpr const char* kLayerImportCaption = "Import Layer from Gerber or DXF file";
inline constexpr const char* kLayerImportFilter =
    "Gerber Format Files (*.gbr)|*.gbr|DXF Format Files (*.dxf)|*.dxf|All files (*.*)|*.*|";
inline constexpr const char* kLayerImportNotSelected = "Not Selected";
inline constexpr std::array<const char*, 3> kLayerMaterials = {"Copper (Pure)", "Copper (Aluminized)", "Custom"};

// The file name shown in the caption: after the path's last separator.
std::string CaptionOf(const std::string& path);
// The bounds widened on one axis to the drawing area's shape (height / width), centred.
DrawingBounds FitBounds(DrawingBounds bounds, double areaAspect);

struct LayerListItem {
  std::int32_t index = 0;
  std::string name;
  std::uint32_t colour = 0;  // 0x00BBGGRR
};

class CLayerImportState : public ILayerImportSource {
 public:
  enum class Refusal { kNone, kThickness, kNoLayer };
  // What the dialog says for a refusal ("" for none).
  static const char* RefusalText(Refusal r);

  // `length`: the program's Length category, whose current unit is the first drawing unit and
  // the unit the thickness is entered in.
  explicit CLayerImportState(const common::CUnitsCategory& length);

  // Reads the file; a Gerber file the parser gave up on shows its reason and lists no layer.
  void Open(const std::string& path, common::IUserPrompt& prompt);
  const std::string& Path() const { return path_; }
  bool IsDxf() const { return dxf_; }
  bool UnitsShown() const { return opened_ && dxf_; }
  // The caption's " [file name]" once a file is open.
  std::string Caption() const;
  const std::vector<LayerListItem>& Items() const { return items_; }

  // The list's caret moved (a selection change): the preview takes that layer, turned to 1.
  void SetCaret(std::int32_t index);
  std::int32_t Caret() const { return caret_; }
  bool ImportEnabled() const { return importEnabled_; }
  const std::string& Status() const { return status_; }
  // The previewed layer's entities and its bounds fitted to the area; false when empty.
  bool Preview(double areaAspect, std::vector<DXFEntityRef>& entities, DrawingBounds& bounds,
               std::uint32_t& colour) const;

  // 0..3 quarter turns; the indicator's double click advances it.
  std::int32_t Orientation() const override { return orientation_; }
  void AdvanceOrientation() { orientation_ = (orientation_ + 1) % 4; }

  std::string ThicknessLabel() const;
  const std::vector<std::string>& UnitNames() const { return unitNames_; }
  void SetDrawingUnit(std::int32_t index);
  // For a DXF file the chosen unit; for a Gerber file 0, the millimetre of its polygons.
  std::int32_t DrawingUnitIndex() const override { return dxf_ ? drawingUnit_ : 0; }

  // "Import and Exit": refused for a thickness (m) not above 0 or no layer at the caret;
  // otherwise the chosen layers are the selected list indices in list order.
  Refusal ImportAndExit(double thickness, std::vector<std::int32_t> selected, std::int32_t material, bool inverted);
  std::int32_t GetSelectedLayerCount() const override { return static_cast<std::int32_t>(chosen_.size()); }
  const TDXFLayer* GetSelectedLayer(std::int32_t i) const override;
  const CDXFCreationClass& GetStore() const { return *store_; }
  std::int32_t GetMaterialIndex() const override { return material_; }
  double Thickness() const override { return thickness_; }
  bool Inverted() const override { return inverted_; }

 private:
  const common::CUnitsCategory& length_;
  std::vector<std::string> unitNames_;
  std::unique_ptr<CDXFCreationClass> store_;
  std::string path_;
  bool dxf_ = false, opened_ = false, importEnabled_ = false, inverted_ = false;
  std::vector<LayerListItem> items_;
  std::int32_t caret_ = -1, orientation_ = 1, drawingUnit_ = 0, material_ = -1;
  double thickness_ = 3.4e-5;
  std::string status_ = kLayerImportNotSelected;
  std::vector<std::int32_t> chosen_;
};

}  // namespace modeller
