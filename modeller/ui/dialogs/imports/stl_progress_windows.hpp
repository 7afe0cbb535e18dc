// The import window's two progress windows: "STL Import Progress" (the object, stage and detail
// lines and two bars of its state; shown while files are read) and "STEP File Import" (a wait
// window while a STEP file converts, whose Cancel asks "Are you sure?" and on Yes sets the
// conversion's cancel flag). Both belong to the import window.
#pragma once

#include <wx/dialog.h>

#include <atomic>

#include "modeller/forms/imports/stl_import_legend.hpp"

class wxGauge;
class wxStaticText;

namespace common {
class IUserPrompt;
}

namespace modeller::ui {

class CStlImportLegend : public wxDialog {
 public:
  CStlImportLegend(wxWindow* owner, CStlImportLegendState& state);
  ~CStlImportLegend() override;
  // The controls again from the state, drawn at once.
  void ShowState();
  wxStaticText* ObjectLine() const { return object_; }
  wxGauge* StageBar() const { return stage_; }

 private:
  CStlImportLegendState& state_;
  wxStaticText* object_ = nullptr;
  wxStaticText* stage_line_ = nullptr;
  wxStaticText* detail_ = nullptr;
  wxGauge* stage_ = nullptr;
  wxGauge* step_ = nullptr;
};

class CStepImportLegend : public wxDialog {
 public:
  CStepImportLegend(wxWindow* owner, common::IUserPrompt& prompt, std::atomic<bool>& cancel);
  // Cancel (and Escape): asks, and on Yes sets the flag; the window stays.
  void AskToCancel();

 private:
  common::IUserPrompt& prompt_;
  std::atomic<bool>& cancel_;
};

}  // namespace modeller::ui
