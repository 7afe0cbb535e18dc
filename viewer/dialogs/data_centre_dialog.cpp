#include "dialogs/data_centre_dialog.hpp"

#include "document/data_centre_tables.hpp"
#include "document/plot_document.hpp"
#include "forms/board_table.hpp"
#include "platform/gui/wx_text.hpp"

namespace viewer::dialogs {

CDCComponentsDlg::CDCComponentsDlg(wxWindow* parent, CPlot3DDoc& doc, std::unique_ptr<CTableData> source, TableLayout layout,
                                   gui::Prompt& prompt)
    : CComponentTableWindow(parent, source->GetTitle(), doc, layout, prompt), source_(std::move(source)) {
  report_ = new controls::CReportCtrl(this, kDataCentreList, wxDefaultPosition, wxSize(640, 200), wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  controls::CReportCtrl* report = report_;
  Build(report_, kDataCentreCopy, forms::DataCentreCaptions(*source_),
        [report](long c, const wxString& caption, int width) { report->InsertColumn(c, caption, wxLIST_FORMAT_LEFT, width); });
  report_->Freeze();
  report_->DeleteAllItems();
  for (int r = 0; r < source_->GetRowCount(); ++r) {
    std::string text;
    std::uint32_t colour = 0;
    source_->GetCell(r, 0, text, colour);
    const long item = report_->InsertItem(r, gui::ToWx(text), r);
    for (int c = 0; c < source_->GetColumnCount(); ++c) {
      if (!source_->GetCell(r, c, text, colour)) continue;
      if (c > 0) report_->SetItemText(item, c, gui::ToWx(text));
      if (colour != 0) report_->SetItemTextColor(item, c, wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF), false);
    }
  }
  report_->Thaw();
  header_->ClearSortMarks();
  // The list sorts itself; its heading shows the mark.
  Bind(controls::kEvtReportSorted, [this](wxCommandEvent& e) {
    if (e.GetInt() >= 0 && e.GetInt() < source_->GetColumnCount()) header_->SetSortColumn(e.GetInt(), e.GetExtraLong() != 0);
    if (const long selected = report_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); selected >= 0)
      report_->EnsureVisible(selected);
  });
  report_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { ChooseRow(e.GetIndex()); });
}

CDCComponentsDlg::~CDCComponentsDlg() = default;

void CDCComponentsDlg::ChooseRow(long row) {
  if (row < 0 || row >= report_->Count()) return;
  const std::intptr_t index = report_->GetItemData(row);
  if (index < 0 || index >= source_->GetRowCount()) return;
  SelectObject(const_cast<CObjManNode*>(source_->GetRowNode(static_cast<int>(index))));
}

}  // namespace viewer::dialogs
