// The layer import dialog ("Import Layer from Gerber or DXF file") over its form: the toolbar
// (Open, Import and Exit, Help, the units list of a DXF drawing), the layer list with the
// layers' swatches, the preview, the import options and a status pane whose tool tip is the
// whole path (the caption shows the file name). Modal over the board's dialog; OK after Import
// and Exit.
#pragma once

#include <functional>
#include <memory>

#include <wx/dialog.h>

#include "modeller/forms/imports/drawing_layer_import_form.hpp"

class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;
class wxToolBar;

namespace common {
class IUserPrompt;
}

namespace modeller {
struct FrameWindows;
}

namespace modeller::ui {

class CDrawingLayerPreview;
class CLayerSwatchList;

// The toolbar's Help: whether there is help to show (a program without its book has none) and
// showing it, as F1 in the main window does.
struct LayerImportHelp {
  std::function<bool()> available;
  std::function<void()> show;
};

class CDrawingLayerImportDlg : public wxDialog {
 public:
  CDrawingLayerImportDlg(wxWindow* parent, std::shared_ptr<CLayerImportDlgForm> form, common::IUserPrompt& prompt,
                         LayerImportHelp help = {});

  CLayerImportDlgForm& Form() { return *form_; }
  CDrawingLayerPreview& Preview() { return *preview_; }
  wxWindow& LayerList();
  wxStaticText& StatusPane() { return *status_; }
  wxChoice& UnitsList() { return *units_; }
  // The toolbar's and the options' commands, as a click on them runs them.
  void Run(int id);
  // The list's extended selection (the caret on the first).
  void SelectLayers(const std::vector<int>& rows);

 private:
  void ShowForm();
  void Refuse(const Refusal& refusal);

  std::shared_ptr<CLayerImportDlgForm> form_;
  common::IUserPrompt& prompt_;
  wxToolBar* toolbar_ = nullptr;
  wxStaticText* unitsLabel_ = nullptr;
  wxChoice* units_ = nullptr;
  CLayerSwatchList* list_ = nullptr;
  CDrawingLayerPreview* preview_ = nullptr;
  wxStaticText* thicknessLabel_ = nullptr;
  wxTextCtrl* thickness_ = nullptr;
  wxChoice* material_ = nullptr;
  wxCheckBox* inverted_ = nullptr;
  wxStaticText* status_ = nullptr;
  bool showing_ = false;
  LayerImportHelp help_;
  bool has_help_ = false;
};

// Runs the dialog over `parent` for a child form of the layer import (false: another form).
bool RunDrawingLayerImport(wxWindow* parent, const std::shared_ptr<CPropDlgBaseForm>& form, common::IUserPrompt& prompt,
                           const LayerImportHelp& help);

// The layered board's "&Import..." with this window (and its form) in the property dialogs over
// the main window of `windows`, its Help as `help` says; taken back by the unregister.
void RegisterDrawingLayerImport(FrameWindows& windows, LayerImportHelp help);
void UnregisterDrawingLayerImport(FrameWindows& windows);

}  // namespace modeller::ui
