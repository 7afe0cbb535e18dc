// The layered board's "&Import...": what a layer import hands the layers page (the chosen
// drawing layers in list order, the material preset, the drawing's length unit, the thickness,
// the inverted choice and the quarter turn), and how the page turns it into traced layers. The
// import dialog lives above this area and registers its maker here; a scripted run reads a file
// straight into the same source.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/units/units_table.hpp"
#include "modeller/document/app/model_services.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/imports/board-drawing/drawing_store.hpp"

namespace modeller {

class CNewPcbObj;

// The name ends in ".dxf", whatever its case; every other file is read as Gerber.
bool IsDxfPath(const std::string& path);

class ILayerImportSource {
 public:
  virtual ~ILayerImportSource() = default;
  virtual std::int32_t GetSelectedLayerCount() const = 0;
  // Null outside 0..count-1.
  virtual const TDXFLayer* GetSelectedLayer(std::int32_t i) const = 0;
  // An index into the layer metals; -1: none, no layer is made.
  virtual std::int32_t GetMaterialIndex() const = 0;
  // An index into the Length units: the unit the drawing's coordinates are in.
  virtual std::int32_t DrawingUnitIndex() const = 0;
  virtual double Thickness() const = 0;  // m
  virtual bool Inverted() const = 0;
  virtual std::int32_t Orientation() const = 0;  // quarter turns 0..3
};

// One new traced layer per chosen drawing layer (a missing layer, no material or a layer whose
// bounds have no area is skipped), then the board recomputed; the number of layers made. Layers
// the project's reader would refuse in the saved board (a metal area beyond the largest model's)
// are taken out again: none is made, and the reader's words are given in `refused`.
std::int32_t ApplyLayerImport(CNewPcbObj& board, const ILayerImportSource& source, const common::CUnitsTable& units,
                              std::string* refused = nullptr);

// The import dialog of the host's program (its services'), modal over the board's dialog; empty
// without one or without a document.
const LayerImportDialogMaker& LayerImportDialog(const FormHost& host);

// A drawing file read without a dialog (the scripted import): its layers chosen by name.
class CLayerImportFile : public ILayerImportSource {
 public:
  // "" when read; else why not (a Gerber parse that failed, a DXF file that gave no layer).
  std::string Open(const std::string& path);
  const CDXFCreationClass& Store() const { return store_; }
  // Every layer when `names` is empty; false (and the unknown name) for a name not in the file.
  bool Choose(const std::vector<std::string>& names, std::string& unknown);

  std::int32_t GetSelectedLayerCount() const override { return static_cast<std::int32_t>(chosen_.size()); }
  const TDXFLayer* GetSelectedLayer(std::int32_t i) const override;
  std::int32_t GetMaterialIndex() const override { return material; }
  std::int32_t DrawingUnitIndex() const override { return dxf_ ? drawingUnit : 0; }
  double Thickness() const override { return thickness; }
  bool Inverted() const override { return inverted; }
  std::int32_t Orientation() const override { return orientation; }

  std::int32_t material = 0, drawingUnit = 0, orientation = 1;
  double thickness = 3.4e-5;
  bool inverted = false;

 private:
  CDXFCreationClass store_;
  bool dxf_ = false;
  std::vector<std::int32_t> chosen_;
};

}  // namespace modeller
