// The Closely Spaced page of the Model Check window: the close pairs of lines, what lies on each
// line of the chosen pair, the threshold, and the repairs (editable lines, anchor tolerances of
// all zones or of the chosen pair's zone).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "modeller/forms/checks/close_spacing_form.hpp"
#include "modeller/ui/dialogs/checks/model_errors_pages.hpp"

class wxButton;
class wxListBox;
class wxListCtrl;
class wxStaticText;
class wxTextCtrl;

namespace common {
class CSortedHeaderCtrl;
class CUnitLabel;
}  // namespace common

namespace modeller::ui {

class CAnchorTolUpdateDlg;

class CModelErrorsCSpcPage : public CModelErrorsBasePage {
 public:
  CModelErrorsCSpcPage(wxWindow* parent, ModelErrorsPageHost& host);
  ~CModelErrorsCSpcPage() override;
  void RefreshRows() override;
  bool ApplyOptions() override;
  void RefreshUnitLabels() override;

  // The repairs, as their buttons run them.
  void FixEditableLines();
  void FixAll();
  void FixSelected();
  // A click on a column's header.
  void SortBy(int column);
  // A double click on a line of a panel (0 or 1).
  void OpenLine(int panel, int line);
  // How the fix dialog is shown (modal by default): the window test answers it in its loop.
  std::function<int(CAnchorTolUpdateDlg&)> showFixDialog;

  wxListCtrl* List() const { return list_; }
  wxListBox* Panel(int i) const { return panels_[static_cast<std::size_t>(i)].lines; }
  wxStaticText* PanelCount(int i) const { return panels_[static_cast<std::size_t>(i)].count; }
  wxButton* AllButton() const { return all_; }
  wxButton* SelectedButton() const { return selected_; }
  wxButton* EditableButton() const { return editable_; }
  wxTextCtrl* Threshold() const { return threshold_; }

 private:
  struct PanelControls {
    wxStaticText* title = nullptr;
    wxStaticText* count = nullptr;
    wxListBox* lines = nullptr;
    std::string format;
  };
  void FillList();
  void ShowDetails();
  const CCloseSpcWarning* SelectedFinding() const;
  void FixTolerances(const std::vector<ZoneFixRecord>& records, bool selected_only);
  void Tell(const std::string& text);

  common::CUnitLabel* list_label_;
  wxListCtrl* list_;
  std::unique_ptr<common::CSortedHeaderCtrl> header_;
  std::array<PanelControls, 2> panels_;
  wxButton* all_;
  wxButton* selected_;
  wxButton* editable_;
  wxTextCtrl* threshold_;
  std::vector<CloseSpacingRow> rows_;
  LineDetails details_;
  bool filling_ = false;
};

}  // namespace modeller::ui
