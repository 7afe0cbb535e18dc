// "Streamline Pattern": a group of streamlines seeded on a rectangular grid or on circles in a
// plane normal to an axis; Apply makes the group (again: it replaces the last one), OK makes it
// unless nothing changed since. The rules are forms/streamline_pattern.
#pragma once

#include <wx/dialog.h>

#include "forms/streamline_pattern.hpp"

class wxChoice;
class wxPanel;
class wxTextCtrl;

namespace gui {
class Prompt;
}

namespace viewer::dialogs {

inline constexpr int kPatternKind = 1259, kPatternX = 1261, kPatternY = 1262, kPatternZ = 1263, kPatternNormalX = 1255,
                     kPatternApply = 12321, kPatternSize1 = 1250, kPatternSize2 = 1252, kPatternCount1 = 1242,
                     kPatternCount2 = 1245, kPatternSuppress = 1254, kPatternDiameter = 1249, kPatternCircular = 1240,
                     kPatternRadial = 1265;

class CStreamlinePatternDlg : public wxDialog {
 public:
  // `remembered`: the values of the last pattern of this run, shown and kept on OK.
  CStreamlinePatternDlg(wxWindow* parent, CPlot3DDoc& doc, const CObjManNode* picked, forms::PatternSettings& remembered,
                        gui::Prompt& prompt);
  // The fields into the pattern's values: false (with the message) on a text that is no number
  // or a count outside its range.
  bool Store();
  // Seeds, clipping (asking when some fall outside) and the group; false when none was made.
  bool CreatePattern();
  bool Apply();
  bool Ok();
  CObjManNode* Group() const { return group_; }
  wxTextCtrl* Field(int id) const;
  void ChooseKind(int kind);

 private:
  void ShowValues();
  void Modified();
  bool Refuse(const std::string& text, wxWindow* field);
  bool ReadLength(int id, double& si);
  bool ReadCount(int id, forms::CountRange range, int& count);
  CPlot3DDoc& doc_;
  forms::PatternSettings& remembered_;
  gui::Prompt& prompt_;
  forms::PatternAxes axes_;
  CObjManNode* group_ = nullptr;
  bool modified_ = true;
  wxPanel* pages_[2] = {};
};

}  // namespace viewer::dialogs
