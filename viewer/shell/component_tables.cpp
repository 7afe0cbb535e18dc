// The main frame's component tables: every board table window it opened, and the one
// data-centre table, each forgotten when it goes and all destroyed with the document.
#include <algorithm>

#include "dialogs/board_table_dialog.hpp"
#include "dialogs/data_centre_dialog.hpp"
#include "document/data_centre_tables.hpp"
#include "shell/app_obj.hpp"
#include "shell/main_frame.hpp"

namespace viewer::shell {

namespace {

dialogs::TableLayout ComponentsLayout(CAppObj& app) {
  CWndPlacement* placement = app.FrameLayout().GetComponentsPlacement();
  return {&app.FrameLayout().ComponentsColumnWidths(), &placement->state, &placement->normal};
}

}  // namespace

void CMainFrame::OpenBoardTable(CObjManGroupComp* board) {
  if (!app_.HasResult()) return;
  auto* table = new dialogs::CPcbComponentsDlg(this, app_.Doc(), board, ComponentsLayout(app_), app_.Prompter());
  board_tables_.push_back(table);
  table->on_gone = [this, table] { std::erase(board_tables_, table); };
  KeepOnScreen(*table, !app_.FrameLayout().GetComponentsPlacement()->HasRect());
  table->Show();
}

bool CMainFrame::OpenDataCentreTable(int command) {
  if (!app_.HasResult() || data_centre_table_ != nullptr) return false;
  const CPlot3DDoc& doc = app_.Doc();
  std::unique_ptr<CTableData> source;
  if (command == command::kCracTable)
    source = std::make_unique<CCRACData>(doc, doc.current_frame);
  else if (command == command::kRackTable)
    source = std::make_unique<CRackData>(doc, doc.current_frame);
  else
    source = std::make_unique<CTileData>(doc, doc.current_frame);
  auto* table = new dialogs::CDCComponentsDlg(this, app_.Doc(), std::move(source), ComponentsLayout(app_), app_.Prompter());
  data_centre_table_ = table;
  table->on_gone = [this, table] {
    if (data_centre_table_ == table) data_centre_table_ = nullptr;
  };
  // Centred on the main frame it would stand over its menu: off it, inside the screen.
  KeepOnScreen(*table, !app_.FrameLayout().GetComponentsPlacement()->HasRect());
  table->Show();
  return true;
}

void CMainFrame::DestroyComponentTables() {
  // Each window tells it went, which takes it off the lists.
  for (dialogs::CPcbComponentsDlg* table : std::vector<dialogs::CPcbComponentsDlg*>(board_tables_)) table->CloseWithoutLayout();
  if (data_centre_table_ != nullptr) data_centre_table_->CloseWithoutLayout();
}

}  // namespace viewer::shell
