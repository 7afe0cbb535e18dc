// The Options dialog's "3D View" and "Section View" pages: the display switches, opacities,
// vector counts and sizes of the two views.
#pragma once

#include <wx/panel.h>

#include "shell/options_dialog.hpp"

class wxCheckBox;
class wxRadioButton;
class wxSlider;

namespace viewer::shell {

// Control ids of the pages.
inline constexpr int kOptSectionOpacity = 1332, kOptFogOpacity = 1417, kOptHighlightEdges = 1334;
inline constexpr int kOptFastRepaint = 1333, kOptAxesTriad = 1335, kOptEnclosureWireframe = 1336;
inline constexpr int kOptMinMax = 1337, kOptReverseWheel = 1473, kOptOrthogonal = 1338, kOptPerspective = 1339;
inline constexpr int kOptVectorsX = 1327, kOptVectorsY = 1328, kOptVectorsZ = 1329, kOptVectorSize = 1330;
inline constexpr int kOptArrowheadSize = 1322, kOptVectorsEqualSize = 1034;
inline constexpr int kOptGridHide = 1342, kOptGridEqual = 1343, kOptGridSolver = 1344;

class COptions3DViewPage : public wxPanel, public IOptionsDlgPage {
 public:
  COptions3DViewPage(wxWindow* parent, COptionsDlg& dialog, CAppObj& app);
  void Load() override;
  void Store() override;
  void Apply() override;
  wxSlider* SectionOpacity() const { return opacity_; }

 private:
  void Exchange(bool saving);
  COptionsDlg& dialog_;
  CAppObj& app_;
  wxSlider* opacity_ = nullptr;
  wxSlider* fog_ = nullptr;
  wxCheckBox* checks_[6] = {};
  wxRadioButton* projection_[2] = {};
};

class COptionsSectViewPage : public wxPanel, public IOptionsDlgPage {
 public:
  COptionsSectViewPage(wxWindow* parent, COptionsDlg& dialog, CAppObj& app);
  void Load() override;
  void Store() override;
  void Apply() override;
  wxSlider* Slider(int id) const;

 private:
  void Exchange(bool saving);
  COptionsDlg& dialog_;
  CAppObj& app_;
  wxSlider* vectors_[3] = {};
  wxSlider* vector_size_ = nullptr;
  wxSlider* arrowhead_size_ = nullptr;
  wxCheckBox* equal_size_ = nullptr;
  wxRadioButton* grid_[3] = {};
};

}  // namespace viewer::shell
