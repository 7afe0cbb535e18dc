// "Data Center Info": one of the data-centre tables (cooling units, racks or floor tiles) on the
// report list, which sorts itself by a heading click; the header shows its mark.
#pragma once

#include <memory>

#include "controls/report_list.hpp"
#include "dialogs/component_table_window.hpp"

namespace viewer {
class CTableData;
}

namespace viewer::dialogs {

inline constexpr int kDataCentreList = 1414, kDataCentreCopy = 1415;

class CDCComponentsDlg : public CComponentTableWindow {
 public:
  CDCComponentsDlg(wxWindow* parent, CPlot3DDoc& doc, std::unique_ptr<CTableData> source, TableLayout layout,
                   gui::Prompt& prompt);
  ~CDCComponentsDlg() override;
  controls::CReportCtrl* Report() const { return report_; }
  void ChooseRow(long row);

 private:
  std::unique_ptr<CTableData> source_;
  controls::CReportCtrl* report_ = nullptr;
};

}  // namespace viewer::dialogs
