// The pages of the Model Check window, one per category of findings: each refills itself from the
// document's findings and sends a double-clicked row where its key leads.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <memory>
#include <string>

#include "modeller/forms/checks/check_tree_form.hpp"
#include "modeller/forms/checks/finding_pages.hpp"
#include "modeller/forms/checks/mates_page_form.hpp"

class wxButton;
class wxImageList;
class wxListCtrl;
class wxListBox;
class wxTextCtrl;

namespace common {
class CMultiLineListBox;
class CSortedHeaderCtrl;
class CUnitLabel;
}  // namespace common

namespace modeller {
class CDocGrid;
class CKelviaDoc;
}

namespace modeller::ui {

// What the pages do outside themselves.
struct ModelErrorsPageHost {
  CKelviaDoc& doc;
  common::CUnitsTable& units;
  std::string supportAddress{};
  std::function<void(const RowTarget&)> open{};  // a row's target: settings dialogs or an object
  std::function<void()> updateChecks{};        // after a limit changed
  CDocGrid* grid = nullptr;                    // the repairs edit its zones and lines
  // Selects a solver grid line in the grid editor: the zone's path, the axis, the coordinate.
  std::function<void(const std::string&, int, double)> selectGridLine{};
  std::function<void()> showHelp{};
};

class CModelErrorsBasePage : public wxPanel {
 public:
  CModelErrorsBasePage(wxWindow* parent, ModelErrorsPageHost& host) : wxPanel(parent), host_(host) {}
  virtual void RefreshRows() {}
  // Takes the page's entries; false (the page said why) when one is invalid.
  virtual bool ApplyOptions() { return true; }
  virtual void RefreshUnitLabels() {}
  virtual void SetSearchText(const std::string&) {}

 protected:
  CModelErrorSettings& Settings();
  ModelErrorsPageHost& host_;
};

// Makes the page of a kind.
CModelErrorsBasePage* CreateModelErrorsPage(wxWindow* parent, CheckPage kind, ModelErrorsPageHost& host);

// The Component Conflicts page's parts, for the window test.
class CModelErrorsCCPage : public CModelErrorsBasePage {
 public:
  CModelErrorsCCPage(wxWindow* parent, ModelErrorsPageHost& host);
  void RefreshRows() override;
  // A row chosen: its two paths in the two lists.
  void ShowRow(long row);
  // "&Trim" (the selected row) and "Trim A&ll": the later part of each pair cut back to the
  // earlier's face, the checks run again and what was done shown under the buttons.
  void TrimSelected();
  void TrimAll();
  wxListCtrl* List() const { return list_; }
  wxListBox* First() const { return first_; }
  wxListBox* Second() const { return second_; }
  wxButton* TrimButton() const { return trim_; }
  wxButton* TrimAllButton() const { return trim_all_; }
  wxTextCtrl* Trimmed() const { return trimmed_; }

 private:
  void FitColumn();
  void Trim(std::vector<ConflictRow> rows);
  wxListCtrl* list_;
  wxListBox* first_;
  wxListBox* second_;
  wxButton* trim_;
  wxButton* trim_all_;
  wxTextCtrl* trimmed_;
  std::vector<ConflictRow> rows_;
};

// The Mates page: the mating groups, their mated objects, the search text and the broken-only
// filter; the matings applied again or deleted, each list sorted by its header.
class CModelErrorsMatingPage : public CModelErrorsBasePage {
 public:
  CModelErrorsMatingPage(wxWindow* parent, ModelErrorsPageHost& host);
  ~CModelErrorsMatingPage() override;
  void RefreshRows() override;
  void SetSearchText(const std::string& text) override;
  void RefreshUnitLabels() override;
  // The buttons and keys, as the page runs them.
  void MateAll();
  void MateSelected();
  void DeleteSelected();
  // A click on a header: 0 the groups' list, 1 the mates'.
  void SortBy(int list, int column);
  wxListCtrl* Groups() const { return groups_; }
  wxListCtrl* Mates() const { return mates_; }
  wxButton* MateAllButton() const { return mate_all_; }
  wxButton* MateSelectedButton() const { return mate_selected_; }

 private:
  void FillGroups();
  void FillMates();
  long SelectedGroup() const;
  void SelectGroup(long row);
  void OpenRow(wxListCtrl* list, long row);
  wxTextCtrl* search_;
  common::CUnitLabel* anchor_label_;
  wxListCtrl* groups_;
  wxListCtrl* mates_;
  wxButton* mate_all_;
  wxButton* mate_selected_;
  wxButton* delete_;
  std::unique_ptr<wxImageList> marks_;
  std::unique_ptr<common::CSortedHeaderCtrl> group_header_, mate_header_;
  bool broken_only_ = true;
  MatesPage page_;
};

}  // namespace modeller::ui
