// The layer import dialog without a window: the toolbar's Open (32995) and Import and Exit
// (32996), the layer list (11205: its selection is the caret; the window hands over an extended
// selection), the indicator (11211, its double click turns the drawing), the units list (32999,
// shown for a DXF file), the thickness (11210, Length), the material (11213) and the inverted
// traces (11209). Import and Exit hands the chosen layers to the board's layer page and closes.
#pragma once

#include <cstdint>
#include <vector>

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/forms/boards/new_pcb_layer_import.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/imports/drawing_layer_import_state.hpp"

namespace modeller {

struct ModelServices;

namespace layer_import_controls {
inline constexpr int kOpen = cmd::kDxfOpen, kImportAndExit = cmd::kDxfImport, kHelp = cmd::kDxfHelp, kUnits = cmd::kDxfUnits;
}

class CLayerImportDlgForm : public CPropDlgBaseForm {
 public:
  CLayerImportDlgForm(FormHost host, LayerImportDone done);

  const CLayerImportState& State() const { return state_; }
  // The list's extended selection (list indices; the caret stays where it is).
  void SelectLayers(std::vector<std::int32_t> indices) { selected_ = std::move(indices); }
  const std::vector<std::int32_t>& SelectedLayers() const { return selected_; }
  // Several layers chosen at once (a script's line): the caret on the first.
  bool ChooseSeveral(int id, const std::vector<int>& rows) override;

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;

 private:
  void OpenFile();
  void ShowState();

  CLayerImportState state_;
  LayerImportDone done_;
  std::vector<std::int32_t> selected_;
  double thickness_ = 3.4e-5;
  std::int32_t material_ = 0, inverted_ = 0;
};

// Registers the dialog as the layered board's "&Import...".
void RegisterLayerImportDialog(ModelServices& services);

}  // namespace modeller
