// "Parameterization" (519): the rows' grid (object, property, values; a property picked from a
// drop-down list of the object's, values typed in place) and the case list (a click on a case's
// icon leaves it out or takes it in, F2 renames it) over the form; the buttons are the frame's.
#pragma once

#include <memory>

#include "modeller/forms/studies/parametrization_form.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

class wxGrid;
class wxGridEvent;
class wxListCtrl;
class wxImageList;

namespace modeller {

class CAppObj;

class CParametrizationDlg : public CPropertyPanel {
 public:
  CParametrizationDlg(wxWindow* parent, std::shared_ptr<CParametrizationDlgForm> form, common::IUserPrompt& prompt);
  ~CParametrizationDlg() override;
  wxGrid* Grid() const { return grid_; }
  wxListCtrl* Cases() const { return cases_; }

 protected:
  void AfterShowForm() override;

 private:
  void FillGrid();
  void FillCases();
  void OnCellChanged(wxGridEvent& e);
  void OnCaseClick(wxMouseEvent& e);

  CParametrizationDlgForm& form_;
  wxGrid* grid_ = nullptr;
  wxListCtrl* cases_ = nullptr;
  std::unique_ptr<wxImageList> icons_;
};

// The open project's parametric study in its dialog, modal.
void RunParametrizationDialog(wxWindow* parent, CAppObj& app);

}  // namespace modeller
