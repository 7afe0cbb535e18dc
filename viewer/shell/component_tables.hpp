// The main window's component tables: every board table window it opened, and the one
// data-centre table, each forgotten when it goes and all destroyed with the document.
#pragma once

#include <functional>
#include <vector>

#include <wx/toplevel.h>

namespace viewer {
class CObjManGroupComp;
}

namespace viewer::dialogs {
class CPcbComponentsDlg;
class CDCComponentsDlg;
}  // namespace viewer::dialogs

namespace viewer::shell {

class CAppObj;

class ComponentTables {
 public:
  // `owner`: the tables' parent; `keep_on_screen` moves a table made inside the screen (true:
  // placed by default).
  ComponentTables(CAppObj& app, wxWindow& owner, std::function<void(wxTopLevelWindow&, bool)> keep_on_screen);
  // The tables still open are destroyed with the owner's children, after the owner's own end:
  // nothing is left then for them to tell that they went.
  ~ComponentTables();
  ComponentTables(const ComponentTables&) = delete;
  ComponentTables& operator=(const ComponentTables&) = delete;

  // A new "Printed Circuit Board" window for the board (none: the first) at every call; none
  // without a result.
  void OpenBoardTable(CObjManGroupComp* board);
  // The data-centre table of the command (33182, 33183, 33188); false while one is open or
  // without a result.
  bool OpenDataCentreTable(int command);
  void DestroyAll();
  const std::vector<dialogs::CPcbComponentsDlg*>& BoardTables() const { return board_tables_; }
  dialogs::CDCComponentsDlg* DataCentreTable() const { return data_centre_table_; }

 private:
  CAppObj& app_;
  wxWindow& owner_;
  std::function<void(wxTopLevelWindow&, bool)> keep_on_screen_;
  std::vector<dialogs::CPcbComponentsDlg*> board_tables_;
  dialogs::CDCComponentsDlg* data_centre_table_ = nullptr;
};

}  // namespace viewer::shell
