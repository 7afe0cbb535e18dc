// The component tables as the user reaches them: "PCBs Report" and a board's Properties open a
// "Printed Circuit Board" window each; the three data-centre commands one table at a time; rows,
// sorting with its mark, the copy, the shared widths, and the windows' lifetimes (a new file
// destroys every one, Close, Esc and the close box that one alone).
#include <wx/clipbrd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "components/plot_component.hpp"
#include "dialogs/board_table_dialog.hpp"
#include "dialogs/data_centre_dialog.hpp"
#include "forms/board_table.hpp"
#include "objects-manager/objects_manager_frame.hpp"
#include "shell/command_ids.hpp"
#include "shell/tests/shell_fixture.hpp"

namespace viewer::shell::testing {
namespace {

// A leaf with one solid part over cells (i, 0, 0)-(i+1, 1, 1) of the file's grid and its results.
CObjManComp* Leaf(CPlot3DDoc& doc, CObjManNode& parent, const std::string& name, int image, double power, int i,
                  std::initializer_list<std::pair<std::int32_t, double>> results) {
  auto part = std::make_unique<CPlotComponent>();
  EXPECT_EQ(part->Init(kSolidBlock, 0, name, {i, i + 1, 0, 1, 0, 1}, doc.main_grid.get()), 1);
  part->SetFrameCount(static_cast<std::size_t>(doc.current_frame) + 1);
  part->PrepareFrame(static_cast<std::size_t>(doc.current_frame), 0, results.size());
  for (const auto& [code, value] : results)
    part->GetFrameData(static_cast<std::size_t>(doc.current_frame))->Set(doc.quantities.FindByCode(code), value);
  auto* node = static_cast<CObjManComp*>(parent.Append(std::make_unique<CObjManComp>()));
  node->name = name;
  node->image_index = image;
  node->value = power;
  node->components.push_back(part.get());
  part->node = node;
  doc.components.push_back(std::move(part));
  return node;
}

CObjManGroupComp* Group(CObjManNode& parent, const std::string& name, bool board, int kind = 0) {
  auto* g = static_cast<CObjManGroupComp*>(parent.Append(std::make_unique<CObjManGroupComp>()));
  g->name = name;
  g->circuit_board = board;
  g->type_code = kind;
  return g;
}

std::vector<std::string> Column(wxListCtrl& list, int column) {
  std::vector<std::string> out;
  for (long r = 0; r < list.GetItemCount(); ++r) out.push_back(gui::FromWx(list.GetItemText(r, column)));
  return out;
}

TEST_F(ShellTest, TheComponentTablesListSortCopyAndGoWithTheirDocument) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  // Two boards: A with a sub-group, B; a cooling unit beside them.
  CObjManGroupComp* a = Group(*doc.component_root, "Board A", true);
  Leaf(doc, *a, "U2", 47, 2.0, 0, {{2, 330}, {31, 320}});
  CObjManGroupComp* sub = Group(*a, "Sub", false);
  Leaf(doc, *sub, "U1", 47, 1.0, 1, {{2, 350}});
  Leaf(doc, *sub, "Z", 1, 0.0, 1, {});  // a genuine 0 W: not listed
  const std::string long_name(300, 'L');
  Leaf(doc, *a, long_name, 47, kNoPower, 1, {});
  CObjManGroupComp* b = Group(*doc.component_root, "Board B", true);
  Leaf(doc, *b, "V1", 47, 3.0, 0, {});
  CObjManGroupComp* crac = Group(*doc.component_root, "CRAC-1", false, 46);
  Leaf(doc, *crac, "Inlet-1", 0, kNoPower, 0, {{13, 1.2}, {3, 300}});
  doc.pcb = 1;  // as the reader marks a file with boards

  // "PCBs Report" opens the first board's table.
  EXPECT_TRUE(gui::QueryCommand(Main(), Wx(command::kPcbReport)).enabled);
  RunCommand(Main(), Wx(command::kPcbReport));
  ASSERT_EQ(Main().BoardTables().size(), 1u);
  dialogs::CPcbComponentsDlg& first = *Main().BoardTables()[0];
  EXPECT_EQ(first.Board(), a);
  wxListCtrl& list = *first.List();
  ASSERT_EQ(list.GetColumnCount(), forms::kBoardColumns);
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"U2", "U1", long_name}));
  EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"2", "1", "Table defined"}));
  EXPECT_EQ(Column(list, 7), (std::vector<std::string>{"Vornholt-Resistor", "0-Resistor", "0-Resistor"}));
  // Power ascending: the one without a power first; again: descending. The list's heading
  // shows the sorted column.
  first.SortBy(1);
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{long_name, "U1", "U2"}));
  EXPECT_EQ(first.Header().SortColumn(), 1);
  EXPECT_TRUE(first.Header().Ascending());
  first.SortBy(1);
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"U2", "U1", long_name}));
  EXPECT_FALSE(first.Header().Ascending());
  // "Length" does not sort and keeps the mark where it was.
  first.SortBy(4);
  EXPECT_EQ(first.Header().SortColumn(), 1);
  // A row click makes its component current, its groups opened.
  sub->flags |= kNodeCollapsed;
  first.ChooseRow(1);
  EXPECT_EQ(doc.current_node->name, "U1");
  EXPECT_EQ(sub->flags & kNodeCollapsed, 0u);
  // The copy: headings and rows whole, then the message.
  prompt_->messages.clear();
  Press(first, dialogs::kBoardCopy);
  ASSERT_EQ(prompt_->messages.size(), 1u);
  EXPECT_EQ(prompt_->messages[0].text, forms::kTableCopiedMessage);
  wxTextDataObject copied;
  {
    wxClipboardLocker lock;
    ASSERT_TRUE(!!lock);
    ASSERT_TRUE(wxTheClipboard->GetData(copied));
  }
  const std::string text = gui::FromWx(copied.GetText());
  EXPECT_EQ(text.find("Name\tPower ("), 0u);
  EXPECT_NE(text.find("\r\n" + long_name + "\t"), std::string::npos);

  // The other board through the chooser; a board's Properties opens a second window.
  Choose(first.Boards(), 1);
  EXPECT_EQ(Column(list, 0), std::vector<std::string>{"V1"});
  doc.SelectNode(b);
  RunCommand(Main(), Wx(command::kProperties));
  ASSERT_EQ(Main().BoardTables().size(), 2u);
  EXPECT_EQ(Main().BoardTables()[1]->Board(), b);

  // "Close" keeps the widths: the next table takes them.
  list.SetColumnWidth(0, 123);
  Press(first, wxID_OK);
  ASSERT_EQ(Main().BoardTables().size(), 1u);  // that one alone forgotten
  ASSERT_EQ(app_->FrameLayout().ComponentsColumnWidths().size(), 16u);
  EXPECT_EQ(app_->FrameLayout().ComponentsColumnWidths()[0], 123);
  // Esc closes the other without keeping anything.
  dialogs::CPcbComponentsDlg& second = *Main().BoardTables()[0];
  second.List()->SetColumnWidth(0, 77);
  Press(second, wxID_CANCEL);
  EXPECT_TRUE(Main().BoardTables().empty());
  EXPECT_EQ(app_->FrameLayout().ComponentsColumnWidths()[0], 123);
  WxSession::Pump();

  // A data-centre table: one at a time, its first columns at the stored widths.
  EXPECT_TRUE(gui::QueryCommand(Main(), Wx(command::kCracTable)).enabled);
  RunCommand(Main(), Wx(command::kCracTable));
  dialogs::CDCComponentsDlg* centre = Main().DataCentreTable();
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(gui::FromWx(centre->GetTitle()), "CRAC(s) Information");
  EXPECT_EQ(centre->Report()->GetColumnCount(), 8);
  EXPECT_EQ(centre->Report()->GetColumnWidth(0), 123);
  EXPECT_EQ(centre->Report()->Count(), 1);
  EXPECT_EQ(gui::FromWx(centre->Report()->GetItemText(0, 0)), "CRAC-1");
  EXPECT_FALSE(gui::QueryCommand(Main(), Wx(command::kRackTable)).enabled);
  EXPECT_TRUE(gui::QueryCommand(Main(), Wx(command::kRackTable)).checked);
  centre->ChooseRow(0);
  EXPECT_EQ(doc.current_node, crac);
  // The list sorts itself by a heading click and the heading shows it.
  centre->Report()->SortItems(0, false);
  EXPECT_EQ(centre->Header().SortColumn(), 0);
  EXPECT_FALSE(centre->Header().Ascending());

  // Reading the file again destroys every table (they point at the nodes that go).
  RunCommand(Main(), Wx(command::kPcbReport));
  ASSERT_EQ(Main().BoardTables().size(), 1u);
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  EXPECT_TRUE(Main().BoardTables().empty());
  EXPECT_EQ(Main().DataCentreTable(), nullptr);
  WxSession::Pump();
  EXPECT_TRUE(gui::QueryCommand(Main(), Wx(command::kCracTable)).enabled);
}

}  // namespace
}  // namespace viewer::shell::testing

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "dialogs/report_dialog.hpp"
#include "document/component_nodes.hpp"

namespace viewer::shell::testing {
namespace {

TEST_F(ShellTest, TheProjectReportDialogTakesPartsSizesObjectsAndTheFileThenTheReportIsWritten) {
  const fs::path dotted = fs::path(folder_->path()) / "run.v2";
  fs::create_directories(dotted);
  fs::copy_file(File("EveryKind.plt"), dotted / "box", fs::copy_options::overwrite_existing);
  ASSERT_TRUE(app_->OpenDocumentFile((dotted / "box").string()));
  CPlot3DDoc& doc = app_->Doc();
  // The report the modeller left in the file: global settings, no grid.
  const std::string stored = "<html>\n<!--KELVIA REPORT VERSION 1-->\n<h2 id=\"Global Settings\">G</h2>\n</html>\n";
  doc.report.reset(std::tmpfile());
  std::fwrite(stored.data(), 1, stored.size(), doc.report.get());
  const CObjManNode* node = doc.component_root->children.front().get();
  app_->ReportSettings().bGrid = 1;
  ASSERT_TRUE(gui::QueryCommand(Main(), Wx(command::kProjectReport)).enabled);

  const fs::path out = dotted / "out.htm";
  prompt_->files = {std::nullopt, out.string()};
  std::string proposed;
  bool grid_enabled = true, stayed_on_bad_size = false, stayed_on_cancel = false;
  Main().on_report_dialog = [&](dialogs::CReportFileDlg& d) {
    d.CallAfter([&] {
      proposed = d.Form().path;
      grid_enabled = d.FindWindow(dialogs::kReportGrid)->IsEnabled();
      d.pick_objects = [&] { return std::vector<const CObjManNode*>{node, node}; };
      d.AddObjects();
      auto* width = static_cast<wxTextCtrl*>(d.FindWindow(dialogs::kReportSceneWidth));
      width->ChangeValue("6.5");
      stayed_on_bad_size = !d.SaveAs() && prompt_->files.size() == 2;
      width->ChangeValue("640");
      stayed_on_cancel = !d.SaveAs();  // the save dialog cancelled
      Press(d, wxID_OK);
    });
  };
  RunCommand(Main(), Wx(command::kProjectReport));
  Main().on_report_dialog = nullptr;
  // The proposal replaces the file name's extension only (the folder's dot stays).
  EXPECT_EQ(proposed, (dotted / "box").string() + ".htm");
  EXPECT_FALSE(grid_enabled);
  EXPECT_TRUE(stayed_on_bad_size);
  EXPECT_EQ(prompt_->messages.back().text, "Please enter an integer.");
  EXPECT_TRUE(stayed_on_cancel);
  EXPECT_EQ(app_->ReportSettings().strReportFile, out.string());
  EXPECT_EQ(app_->ReportSettings().n3DWidth, 640);
  EXPECT_EQ(app_->ReportSettings().bGrid, 1);  // the report has no grid: the choice stays
  EXPECT_EQ(doc.report_sections, std::vector<std::string>{GetPathName(*node)});
  EXPECT_TRUE(fs::exists(out));
}

}  // namespace
}  // namespace viewer::shell::testing

#include <wx/choice.h>
#include <wx/stattext.h>

#include "dialogs/find_dialog.hpp"

namespace viewer::shell::testing {
namespace {

TEST_F(ShellTest, FindObjectsListsTheMatchesAChosenRowBecomesCurrentAndTheCriteriaStay) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  const CObjManNode* first = doc.component_root->children.front().get();
  doc.component_root->flags &= ~kNodeCollapsed;  // else the collapsed root becomes current
  int count = -1;
  std::string row, count_text, power_unit;
  bool power_enabled = true;
  Main().on_find_dialog = [&](dialogs::CFindObjectDlg& d) {
    d.CallAfter([&] {
      power_enabled = d.FindWindow(dialogs::kFindPower)->IsEnabled();
      // Exact name of the model's first node, any type.
      Choose(d.Rule(dialogs::kFindNameRule), forms::kExactName);
      Choose(d.Rule(dialogs::kFindTypeRule), 0);
      static_cast<wxTextCtrl*>(d.FindWindow(dialogs::kFindName))->ChangeValue(gui::ToWx(first->name));
      Press(d, dialogs::kFindButton);
      count = d.Results()->GetItemCount();
      count_text = gui::FromWx(static_cast<wxStaticText*>(d.FindWindow(dialogs::kFindCount))->GetLabel());
      if (count > 0) {
        row = gui::FromWx(d.Results()->GetItemText(0));
        d.Results()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      }
      Press(d, wxID_CANCEL);
    });
  };
  // Through the menu's command (the objects manager's Ctrl+F sends the same).
  ASSERT_TRUE(gui::QueryCommand(Main(), Wx(command::kFindObjects)).enabled);
  RunCommand(Main(), Wx(command::kFindObjects));
  Main().on_find_dialog = nullptr;
  EXPECT_FALSE(power_enabled);  // "Ignore Power" at first
  ASSERT_GE(count, 1);
  EXPECT_EQ(count_text, std::to_string(count));
  EXPECT_EQ(row, doc.component_root->name + "/" + first->name);
  EXPECT_EQ(doc.current_node, first);
  // The next opening starts with this search's rules; the application keeps them, so no test
  // after this one sees them.
  EXPECT_EQ(app_->RememberedFindCriteria().name_rule, forms::kExactName);
  EXPECT_FALSE(app_->RememberedFindCriteria().match_type);
}

}  // namespace
}  // namespace viewer::shell::testing

#include "dialogs/pattern_dialog.hpp"

namespace viewer::shell::testing {
namespace {

TEST_F(ShellTest, TheStreamlinePatternRefusesCountsOutsideItsRangesAndApplyAgainReplacesItsGroup) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  const std::size_t groups = doc.streamlines->children.size();
  std::vector<std::string> refusals;
  std::size_t after_first = 0, after_second = 0, lines_second = 0;
  Main().on_pattern_dialog = [&](dialogs::CStreamlinePatternDlg& d) {
    d.CallAfter([&] {
      d.ChooseKind(0);
      d.Field(dialogs::kPatternSize1)->SetValue("0.001");
      d.Field(dialogs::kPatternSize2)->SetValue("0.001");
      d.Field(dialogs::kPatternCount2)->SetValue("4");
      for (const char* bad : {"-1", "1000", "3x"}) {
        d.Field(dialogs::kPatternCount1)->SetValue(bad);
        const std::size_t told = prompt_->messages.size();
        Press(d, dialogs::kPatternApply);
        if (prompt_->messages.size() == told + 1) refusals.push_back(prompt_->messages.back().text);
      }
      d.Field(dialogs::kPatternCount1)->SetValue("3");
      Press(d, dialogs::kPatternApply);
      after_first = doc.streamlines->children.size();
      d.Field(dialogs::kPatternCount1)->SetValue("2");
      Press(d, dialogs::kPatternApply);
      after_second = doc.streamlines->children.size();
      lines_second = d.Group() != nullptr ? d.Group()->children.size() : 0;
      Press(d, wxID_OK);  // nothing changed since: closes without another group
    });
  };
  RunCommand(Main(), Wx(command::kStreamlinePattern));
  Main().on_pattern_dialog = nullptr;
  EXPECT_EQ(refusals, (std::vector<std::string>(3, "Please enter an integer between 1 and 100.")));
  EXPECT_EQ(after_first, groups + 1);
  EXPECT_EQ(after_second, groups + 1);
  EXPECT_EQ(lines_second, 8u);  // 2 x 4
  EXPECT_EQ(doc.streamlines->children.size(), groups + 1);
  EXPECT_EQ(app_->RememberedPattern().count1, 2);
}

}  // namespace
}  // namespace viewer::shell::testing

#include <wx/listctrl.h>

#include "common/appearance/textures_container.hpp"
#include "dialogs/texture_libraries_dialog.hpp"

namespace viewer::shell::testing {
namespace {

TEST_F(ShellTest, TextureLibrariesListsTheLoadedAndTheMissedAndClosesAndOpensThem) {
  common::CTexturesLibsContainer& textures = app_->Textures();
  for (const char* name : {"Alpha", "Beta"}) {
    common::CTexturesLib* lib = textures.CreateLibrary();
    ASSERT_NE(lib, nullptr);
    ASSERT_TRUE(textures.SaveLibraryAs(lib, (fs::path(folder_->path()) / (std::string(name) + ".txl")).string()));
  }
  // An object names a library that is not open (as an appearance holds it).
  const common::Ref<common::CTexture> named(textures.FindTexture("Gone/wood"));
  std::vector<std::string> rows_before, rows_after, statuses;
  bool close_enabled_on_missed = true;
  std::string proposed;
  const auto names = [](wxListCtrl& list) {
    std::vector<std::string> out;
    for (long r = 0; r < list.GetItemCount(); ++r) out.push_back(gui::FromWx(list.GetItemText(r, 0)) + ":" + gui::FromWx(list.GetItemText(r, 1)));
    return out;
  };
  prompt_->file_requests.clear();
  prompt_->files = {(fs::path(folder_->path()) / "Alpha.txl").string()};
  Main().on_texture_dialog = [&](dialogs::CTexLibsDlg& d) {
    d.CallAfter([&] {
      rows_before = names(*d.List());
      // The missed one: closing greyed, opening proposes its file.
      d.List()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      prompt_->menu_choices = {dialogs::kTexLibClose};
      d.ShowLibraryMenu();
      close_enabled_on_missed = !prompt_->menus.empty() && prompt_->menus.back().size() == 2 && d.List()->GetItemCount() == 3;
      // Close "Alpha", then open its file again through the menu.
      d.List()->SetItemState(2, 0, wxLIST_STATE_SELECTED);
      d.List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      prompt_->menu_choices = {dialogs::kTexLibClose};
      d.ShowLibraryMenu();
      rows_after = names(*d.List());
      d.List()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);  // "Gone", now second
      d.OpenLibrary();
      if (!prompt_->file_requests.empty()) proposed = prompt_->file_requests.back().initial_path;
      statuses = names(*d.List());
      d.EndModal(wxID_OK);
    });
  };
  RunCommand(Main(), Wx(command::kTextureLibraries));
  Main().on_texture_dialog = nullptr;
  EXPECT_EQ(rows_before, (std::vector<std::string>{"Alpha:Loaded", "Beta:Loaded", "Gone:Missed"}));
  EXPECT_TRUE(close_enabled_on_missed);  // the menu closed nothing on the missed row
  EXPECT_EQ(rows_after, (std::vector<std::string>{"Beta:Loaded", "Gone:Missed"}));
  EXPECT_EQ(proposed, "Gone.txl");
  EXPECT_EQ(statuses, (std::vector<std::string>{"Beta:Loaded", "Alpha:Loaded", "Gone:Missed"}));
  // The profile keeps the list of what is open.
  EXPECT_EQ(app_->TexturesSettings().libraryPaths.size(), 2u);
}

// By hand (--gtest_also_run_disabled_tests): 50,000 components, one board of 5,000 and 90 of
// 500; the objects manager's first fill, the board table's opening, a sort and a row click.
TEST_F(ShellTest, DISABLED_BenchLargeModelTreeAndBoardTable) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  for (int b = 0; b < 91; ++b) {
    CObjManGroupComp* board = Group(*doc.component_root, "Board " + std::to_string(b), true);
    for (int c = 0; c < (b == 0 ? 5000 : 500); ++c) Leaf(doc, *board, "U" + std::to_string(c), 47, 1.0 + c % 7, 0, {{2, 300.0 + c % 11}});
  }
  doc.pcb = 1;
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); };
  auto t = Clock::now();
  RunCommand(Main(), Wx(command::kObjectsManager));
  std::printf("objects manager first fill: %.1f ms\n", ms(t));
  ASSERT_NE(Main().ObjectsManager(), nullptr);
  // The rows the tree lays out and paints afterwards (its idle time and first paints).
  t = Clock::now();
  WxSession::Pump();
  std::printf("objects manager shown (idle, paint): %.1f ms\n", ms(t));
  // The whole model opened: every row laid out.
  t = Clock::now();
  Main().ObjectsManager()->Tree()->Expand(Main().ObjectsManager()->ItemOf(doc.component_root.get()));
  WxSession::Pump();
  std::printf("model group opened (50,000 rows laid out): %.1f ms\n", ms(t));
  t = Clock::now();
  RunCommand(Main(), Wx(command::kPcbReport));
  std::printf("board table of 5000 rows opened: %.1f ms\n", ms(t));
  ASSERT_EQ(Main().BoardTables().size(), 1u);
  // The window alone, without the views' refresh that follows every command.
  t = Clock::now();
  Main().OpenBoardTable(nullptr);
  std::printf("board table window alone: %.1f ms\n", ms(t));
  ASSERT_EQ(Main().BoardTables().size(), 2u);
  dialogs::CPcbComponentsDlg& table = *Main().BoardTables()[1];
  EXPECT_EQ(table.List()->GetItemCount(), 5000);
  t = Clock::now();
  table.SortBy(1);
  std::printf("sorted by power: %.1f ms\n", ms(t));
  t = Clock::now();
  table.ChooseRow(10);
  std::printf("row click (selection change): %.1f ms\n", ms(t));
}

// The rack table, sorted by a click on its headings: racks named 10, 9 and 0A sort by the
// names' hexadecimal values (9, 0A, 10; decimal integers keep their numeric order), a column of
// temperatures by value both ways, every row keeping its cells and colours (the rack whose inlet
// runs above its allowed maximum keeps its red cell), and the heading shows the sort.
TEST_F(ShellTest, TheRackTableSortsByItsHeadingsWithEveryRowKeepingItsCellsAndColours) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  struct Rack {
    const char* name;
    double inlet_max, allowed;
  };
  int cell = 0;
  for (const Rack& r : {Rack{"10", 310, 305}, Rack{"9", 300, 305}, Rack{"0A", 290, 305}}) {
    CObjManGroupComp* rack = Group(*doc.component_root, r.name, false, 48);
    rack->max_temperature = r.allowed;
    Leaf(doc, *rack, "Inlet-1", 0, kNoPower, cell++, {{13, 0.1}, {3, r.inlet_max - 5}, {2, r.inlet_max}});
    Leaf(doc, *rack, "Outlet-1", 0, kNoPower, cell++, {{13, -0.1}, {3, r.inlet_max + 10}, {2, r.inlet_max + 12}});
  }
  RunCommand(Main(), Wx(command::kRackTable));
  dialogs::CDCComponentsDlg* table = Main().DataCentreTable();
  ASSERT_NE(table, nullptr);
  controls::CReportCtrl& list = *table->Report();
  ASSERT_EQ(list.Count(), 3);
  const int columns = list.GetColumnCount();
  using Row = std::vector<std::pair<std::string, std::uint32_t>>;
  const auto rows = [&] {
    std::vector<Row> out;
    for (long r = 0; r < list.Count(); ++r) {
      Row row;
      for (int c = 0; c < columns; ++c) {
        const wxColour colour = list.CellTextColour(r, c);
        row.emplace_back(gui::FromWx(list.GetItemText(r, c)), colour.Red() | colour.Green() << 8 | colour.Blue() << 16);
      }
      out.push_back(row);
    }
    return out;
  };
  const auto names = [&] {
    std::vector<std::string> out;
    for (const Row& r : rows()) out.push_back(r[0].first);
    return out;
  };
  const auto click = [&](int column) {
    wxListEvent e(wxEVT_LIST_COL_CLICK, list.GetId());
    e.SetEventObject(&list);
    e.m_col = column;
    list.ProcessWindowEvent(e);
  };
  std::vector<Row> start = rows();
  ASSERT_EQ(names(), (std::vector<std::string>{"10", "9", "0A"}));
  const std::uint32_t red = 0x0000FF;
  EXPECT_EQ(start[0][6].second, red) << "rack 10's inlet above its maximum";
  EXPECT_NE(start[1][6].second, red);
  const auto same_rows = [&](const char* when) {
    std::vector<Row> now = rows(), was = start;
    std::sort(now.begin(), now.end());
    std::sort(was.begin(), was.end());
    EXPECT_EQ(now, was) << when;
  };
  click(0);
  EXPECT_EQ(names(), (std::vector<std::string>{"9", "0A", "10"}));
  EXPECT_EQ(table->Header().SortColumn(), 0);
  EXPECT_TRUE(table->Header().Ascending());
  same_rows("by name");
  click(6);
  EXPECT_EQ(names(), (std::vector<std::string>{"0A", "9", "10"}));
  EXPECT_EQ(rows()[2][6].second, red);
  same_rows("by inlet");
  click(6);
  EXPECT_EQ(names(), (std::vector<std::string>{"10", "9", "0A"}));
  EXPECT_FALSE(table->Header().Ascending());
  EXPECT_EQ(table->Header().SortColumn(), 6);
  same_rows("by inlet, down");
}

}  // namespace
}  // namespace viewer::shell::testing
