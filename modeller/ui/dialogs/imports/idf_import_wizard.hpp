// The window of File > Import > IDF File...: the wizard "IDF Import" with its files, progress and
// settings pages, run modal over the main window.
#pragma once

#include "modeller/ui/dialogs/imports/idf_wizard_pages.hpp"

namespace modeller::ui {

class CIdfImportWizard : public wxWizard {
 public:
  CIdfImportWizard(wxWindow* parent, IdfWizardServices services);
  // Runs the wizard; the board Finish made, or none when it was cancelled.
  common::Ref<CNewPcbObj> Run();

 private:
  void OnChanging(wxWizardEvent& event);
  void OnChanged(wxWizardEvent& event);
  IdfWizardServices services_;
  CIdfFilesPage* files_ = nullptr;
  CIdfProgressPage* progress_ = nullptr;
  CIdfSettingsPage* settings_ = nullptr;
  common::Ref<CNewPcbObj> result_;
};

// The picture along the pages' left edge: a board with parts, drawn in code.
wxBitmap IdfWizardPicture();

// The converter of the precise outline run under "Please Wait.." over `parent` ("Building board
// - %d%%", Cancel stops it); none without the module's function.
BoardConverter ConvertBoardWithProgress(wxWindow* parent, int (*convertBoard)(const char*, const char*, int (*)(double)));

}  // namespace modeller::ui
