#include "shell/component_tables.hpp"

#include <algorithm>

#include "dialogs/board_table_dialog.hpp"
#include "dialogs/data_centre_dialog.hpp"
#include "document/data_centre_tables.hpp"
#include "shell/app_obj.hpp"
#include "shell/command_ids.hpp"

namespace viewer::shell {

namespace {

dialogs::TableLayout ComponentsLayout(CAppObj& app) {
  CWndPlacement* placement = app.FrameLayout().GetComponentsPlacement();
  return {&app.FrameLayout().ComponentsColumnWidths(), &placement->state, &placement->normal};
}

}  // namespace

ComponentTables::ComponentTables(CAppObj& app, wxWindow& owner, std::function<void(wxTopLevelWindow&, bool)> keep_on_screen)
    : app_(app), owner_(owner), keep_on_screen_(std::move(keep_on_screen)) {}

ComponentTables::~ComponentTables() {
  for (dialogs::CPcbComponentsDlg* table : board_tables_) table->on_gone = nullptr;
  if (data_centre_table_ != nullptr) data_centre_table_->on_gone = nullptr;
}

void ComponentTables::OpenBoardTable(CObjManGroupComp* board) {
  if (!app_.HasResult()) return;
  auto* table = new dialogs::CPcbComponentsDlg(&owner_, app_.Doc(), board, ComponentsLayout(app_), app_.Prompter());
  board_tables_.push_back(table);
  table->on_gone = [this, table] { std::erase(board_tables_, table); };
  keep_on_screen_(*table, !app_.FrameLayout().GetComponentsPlacement()->HasRect());
  table->Show();
}

bool ComponentTables::OpenDataCentreTable(int command) {
  if (!app_.HasResult() || data_centre_table_ != nullptr) return false;
  const CPlot3DDoc& doc = app_.Doc();
  std::unique_ptr<CTableData> source;
  if (command == command::kCracTable)
    source = std::make_unique<CCRACData>(doc, doc.current_frame);
  else if (command == command::kRackTable)
    source = std::make_unique<CRackData>(doc, doc.current_frame);
  else
    source = std::make_unique<CTileData>(doc, doc.current_frame);
  auto* table = new dialogs::CDCComponentsDlg(&owner_, app_.Doc(), std::move(source), ComponentsLayout(app_), app_.Prompter());
  data_centre_table_ = table;
  table->on_gone = [this, table] {
    if (data_centre_table_ == table) data_centre_table_ = nullptr;
  };
  // Centred on the main frame it would stand over its menu: off it, inside the screen.
  keep_on_screen_(*table, !app_.FrameLayout().GetComponentsPlacement()->HasRect());
  table->Show();
  return true;
}

void ComponentTables::DestroyAll() {
  // Each window tells it went, which takes it off the lists.
  for (dialogs::CPcbComponentsDlg* table : std::vector<dialogs::CPcbComponentsDlg*>(board_tables_)) table->CloseWithoutLayout();
  if (data_centre_table_ != nullptr) data_centre_table_->CloseWithoutLayout();
}

}  // namespace viewer::shell
