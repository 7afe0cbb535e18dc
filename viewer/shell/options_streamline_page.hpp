// The Options dialog's "Streamlines" page: the streamline type and four sub-pages chosen in a
// tree ("Appearance", "Animation", "Arrowheads", "Injector") that edit the program's streamline
// settings. The rules (layout by type, lists, the particle count) are forms/streamline_options.
#pragma once

#include <wx/panel.h>

#include <memory>

#include "common/ui/multi_page.hpp"
#include "forms/streamline_options.hpp"
#include "shell/options_dialog.hpp"

class wxChoice;
class wxCheckBox;
class wxRadioButton;
class wxSlider;
class wxStaticText;

namespace common {
class CColorButton;
}
namespace viewer::controls {
class CTreePageSelector;
}

namespace viewer::shell {

// Control ids of the page and its sub-pages.
inline constexpr int kStlTypeLine = 1351, kStlTypeRibbon = 1352, kStlTypeRod = 1353, kStlTree = 1350;
inline constexpr int kStlVariable = 1224, kStlSolidColour = 1222, kStlOpacity = 1184, kStlSizeLabel = 1226;
inline constexpr int kStlLineDiameter = 1200, kStlRibbonWidth = 1216, kStlRodDiameter = 1221;
inline constexpr int kStlRodEdges = 1219, kStlRodEdgesLabel = 1220;
inline constexpr int kStlLengthLabel = 1198, kStlParticleSize = 1212, kStlTraceLength = 1214;
inline constexpr int kStlCountLabel = 1210, kStlParticles = 1208, kStlTracingTime = 1204;
inline constexpr int kStlFrequency = 1206, kStlSpeed = 1185;
inline constexpr int kStlShowArrowheads = 1192, kStlArrowheadSize = 1193, kStlSpacingLabel = 1355;
inline constexpr int kStlArrowheadSpacing = 1190, kStlSameColour = 1189, kStlArrowheadColour = 1188;
inline constexpr int kStlInjector = 1368;
// The particle count's right end: unlimited.
inline constexpr int kStlParticlesMax = 100;

class COptionsStreamtracePage : public wxPanel, public IOptionsDlgPage {
 public:
  COptionsStreamtracePage(wxWindow* parent, COptionsDlg& dialog, CAppObj& app);
  ~COptionsStreamtracePage() override;
  // Load also lays the sub-pages out for the stored type.
  void Load() override;
  void Store() override;
  void Apply() override;
  void SelectSubPage(int index);
  int CurrentSubPage() const { return adaptor_.CurrentPage(); }
  controls::CTreePageSelector* Tree() const { return tree_; }
  wxWindow* SubPage(int index) const { return adaptor_.Page(static_cast<std::size_t>(index)); }

 private:
  void Exchange(bool saving);
  void Relayout();
  void Modified() { dialog_.OnPageModified(this); }
  int ShownType() const;
  wxWindow* MakeAppearance();
  wxWindow* MakeAnimation();
  wxWindow* MakeArrowheads();
  wxWindow* MakeInjector();

  COptionsDlg& dialog_;
  CAppObj& app_;
  controls::CTreePageSelector* tree_ = nullptr;
  common::CMultiPageAdaptor adaptor_;
  std::uint64_t injector_hint_ = 0;
  wxRadioButton* types_[3] = {};
  std::unique_ptr<forms::CStreamlineVariableList> variables_;
  wxChoice* variable_ = nullptr;
  common::CColorButton* solid_ = nullptr;
  wxSlider *opacity_ = nullptr, *diameter_ = nullptr, *ribbon_ = nullptr, *rod_ = nullptr;
  wxStaticText *size_label_ = nullptr, *edges_label_ = nullptr;
  wxChoice* edges_ = nullptr;
  wxStaticText *length_label_ = nullptr, *count_label_ = nullptr;
  wxSlider *particle_size_ = nullptr, *trace_length_ = nullptr, *particles_ = nullptr;
  wxSlider *tracing_time_ = nullptr, *frequency_ = nullptr, *speed_ = nullptr;
  wxCheckBox *show_arrowheads_ = nullptr, *same_colour_ = nullptr;
  wxSlider *arrowhead_size_ = nullptr, *spacing_ = nullptr;
  wxStaticText* spacing_label_ = nullptr;
  common::CColorButton* arrowhead_colour_ = nullptr;
  wxChoice* injector_ = nullptr;
};

}  // namespace viewer::shell
