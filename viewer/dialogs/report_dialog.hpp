// "Project Report": the parts, the screenshots' sizes and the objects of the report before the
// document writes it, then the file it goes to. Its rules are forms/report_options.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/report_options.hpp"

class wxCheckBox;
class wxListBox;
class wxTextCtrl;

namespace gui {
class Prompt;
}
namespace viewer {
class CPlot3DDoc;
class CObjManNode;
}  // namespace viewer

namespace viewer::objects_manager {
class KeptIcons;
}

namespace viewer::dialogs {

inline constexpr int kReportGlobal = 1037, kReportSolver = 1036, kReportGrid = 1038, kReportScene = 1446,
                     kReportSection = 1447, kReportSceneWidth = 1464, kReportSceneHeight = 1465,
                     kReportSectionWidth = 1466, kReportSectionHeight = 1467, kReportObjects = 1394,
                     kReportAdd = 1395, kReportRemove = 1396, kReportRemoveAll = 1375;
inline constexpr char kReportFilter[] = "HTML Report Files (*.htm;*.html)|*.htm;*.html|";

class CReportFileDlg : public wxDialog {
 public:
  CReportFileDlg(wxWindow* parent, CPlot3DDoc& doc, CReportSettings& settings, gui::Prompt& prompt,
                 objects_manager::KeptIcons& icons);
  // "<< &Add" asks these for the objects (the object picker unless a caller sets its own).
  std::function<std::vector<const CObjManNode*>()> pick_objects;
  void AddObjects();
  void RemoveSelected();
  void RemoveAll();
  // "&Save As...": false (the dialog stays) on a size that is no whole number or a cancelled
  // save dialog; else the choices and the document's report objects are written.
  bool SaveAs();
  const forms::ReportForm& Form() const { return form_; }
  const forms::ReportParts& Parts() const { return parts_; }

 private:
  void ShowForm();
  void EnableSizes();
  CPlot3DDoc& doc_;
  CReportSettings& settings_;
  gui::Prompt& prompt_;
  forms::ReportParts parts_;
  forms::ReportForm form_;
  wxListBox* objects_ = nullptr;
};

}  // namespace viewer::dialogs
