// "Section Position": the tool window of the current section (the section node current in the
// objects manager; none: the bar is disabled). It moves the plane along its normal (track bar and
// field in the current length unit), turns it to X, Y or Z, aligns it with where a variable is
// lowest or highest or with an object's minimum, centre or maximum, sweeps it through the domain
// at its speed (again from the minimum with repeat) and hands a sweep to the section movie. Its
// rules are those of xyplots/bar_rules.hpp; the main frame makes it and tells it every hint.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "common/ui/unit_label.hpp"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSlider;
class wxTextCtrl;

namespace viewer {
class CObjManNode;
class CPlot3DDoc;
class CPlotSection;
class CSVarDescriptor;
}  // namespace viewer

namespace viewer::shell {

class CWndPlacement;

// The bar's controls.
inline constexpr int kSectionPositionLabel = 1165, kSectionPositionTrack = 1369, kSectionPositionField = 1164;
inline constexpr int kSectionNormalX = 1161, kSectionNormalY = 1162, kSectionNormalZ = 1163;
inline constexpr int kSectionGo = 1375, kSectionSpeed = 1373, kSectionRepeat = 1034, kSectionMovie = 1392;
inline constexpr int kSectionAlign = 1370, kSectionByVariable = 1360, kSectionByObject = 1361;
inline constexpr int kSectionVariables = 1166, kSectionVariableMin = 1168, kSectionVariableMax = 1167;
inline constexpr int kSectionObjectName = 1157, kSectionChooseObject = 1379;
inline constexpr int kSectionObjectMin = 1160, kSectionObjectCentre = 1158, kSectionObjectMax = 1159;
inline constexpr int kSectionClip = 1416, kSectionClipPlus = 1371, kSectionClipMinus = 1372;

struct SectionBarContext {
  CPlot3DDoc* doc = nullptr;
  common::CUnitsTable* units = nullptr;
  CWndPlacement* placement = nullptr;  // where the bar stood, kept as it hides
  // The program's record of the bars' client heights by length unit (none: not recorded).
  std::map<std::string, int>* made_heights = nullptr;
  // Posts a command to the main frame (the section movie).
  std::function<void(int command)> post_command;
  // "...": the object to align with, given the one chosen now (none: keep it).
  std::function<CObjManNode*(CObjManNode* current)> choose_object;
  // The variable the range view shows (none: the document's default).
  std::function<const CSVarDescriptor*()> range_variable;
};

class CSectionInfoBar : public wxDialog, public common::IUnitLabelListener {
 public:
  CSectionInfoBar(wxWindow* parent, SectionBarContext context);
  ~CSectionInfoBar() override;
  // The client height of a bar made in the current length unit, once the program has made one
  // and recorded it in `made` (its words and the fonts are those of every such bar); none before.
  static std::optional<int> MadeClientHeight(const std::map<std::string, int>& made, const common::CUnitsTable& units);

  void OnDocUpdate(std::uint64_t hints);
  // 2 the section's place, 4 the variable list, 8 the position field, 0x10 the alignment object.
  void Update(int flags);
  using wxDialog::Update;  // the window's own repaint stays reachable
  // Shows the bar (when hidden) with the position field focused.
  void FocusPosition();

  // The controls' actions.
  void SetAxis(int axis);
  void ApplyPositionField();
  void OnPositionTrack(int track);
  void OnSpeed(int speed);
  void ToggleSweep();
  void StopSweep();
  void OnSweepTimer();
  void AlignToVariable(int mode);  // 0 minimum, 1 maximum
  void AlignToObject(int mode);    // 0 minimum, 1 centre, 2 maximum
  void AlignTo();
  void ChooseObject();
  void ExportSweepMovie();
  // "Clip" and its side buttons: the section's clip of the 3D picture.
  void ApplyClip();

  void OnUnitsChanging() override {}
  void OnUnitsChanged() override;

  CPlotSection* section() const { return section_; }
  int axis() const { return axis_; }
  double position() const { return position_; }
  bool sweeping() const { return animating_; }
  bool repeat() const { return repeat_; }
  int variable_mode() const { return variable_mode_; }
  int object_mode() const { return object_mode_; }
  const CObjManNode* alignment_object() const { return align_object_; }
  wxTimer& sweep_timer() { return timer_; }
  template <class T>
  T* Control(int id) const {
    return dynamic_cast<T*>(FindWindow(id));
  }

 private:
  void UpdateControls();
  void EnableControls(bool sweeping);
  void ShowPosition();
  bool ReadPositionField();
  void MovePlane();
  bool ObjectBox(double& lo, double& hi) const;
  void CheckRadio(int id);
  void OnShown(bool shown);

  SectionBarContext context_;
  CPlotSection* section_ = nullptr;
  int axis_ = -1;
  double position_ = 0, min_ = 0, max_ = 0;
  int object_mode_ = -1, variable_mode_ = -1;
  const CSVarDescriptor* align_variable_ = nullptr;
  CObjManNode* align_object_ = nullptr;
  std::string object_path_;
  bool animating_ = false;
  bool repeat_ = true;
  bool in_timer_ = false;  // the plane still moving when the next tick comes
  int speed_ = 5;
  wxTimer timer_;
  common::CUnitLabel* position_label_ = nullptr;
  // Each radio group has a hidden member: checking it leaves the group with none checked.
  wxRadioButton *no_variable_mode_ = nullptr, *no_object_mode_ = nullptr;
};

}  // namespace viewer::shell
