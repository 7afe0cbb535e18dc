// The modeller's main window, through its own application object on the test display and as
// the built program in a process of its own: the project of the command line, its tree, the
// bars and the status line; File > Open and the recent files; a damaged project; File > Exit
// with the layout and the recent files written.
#include <gtest/gtest.h>

#include <set>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/process.h>
#include <wx/utils.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <tuple>

#include "common/text/rich_text.hpp"
#include "common/ui/clipboard.hpp"
#include "common/testing/temp_folder.hpp"
#include "platform/zip/zip_archive.hpp"
#include "modeller/checks/model_checks.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/tests/imported_meshes.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/solver-run/control/run_messages.hpp"
#include "modeller/commands/tree_clicks.hpp"
#include "modeller/commands/tests/box_project.hpp"
#include "modeller/project-io/run-files/run_files.hpp"
#include "modeller/ui/monitor/monitor_view.hpp"
#include "modeller/ui/monitor/monitor_wnd.hpp"
#include "modeller/ui/objects-manager/objects_manager_frame.hpp"
#include "modeller/ui/dialogs/library-sync/change_objects_properties_dlg.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/ui/panes/grid_mode_bar.hpp"
#include "modeller/ui/panes/package_mode_bar.hpp"
#include "modeller/ui/shell/boardwise_app.hpp"
#include "modeller/ui/shell/crash_reports.hpp"
#include "modeller/profile/command_stat_table.hpp"
#include "modeller/app/main_menu_layout.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/pipeline/grid_and_elements.hpp"
#include "modeller/model/tree/mates.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/ui/dialogs/checks/anchor_tol_update_dlg.hpp"
#include "modeller/ui/dialogs/checks/close_spacing_page.hpp"
#include "modeller/ui/dialogs/checks/model_errors_dlg.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"
#include "modeller/ui/dialogs/imports/stl_import_wnd.hpp"
#include "platform/gui/testing/modal_dialogs.hpp"
#include "modeller/ui/look/button_pictures.hpp"
#include "modeller/ui/shell/main_frame.hpp"
#include "platform/gui/button_pictures.hpp"
#include "modeller/ui/shell/painting_combo.hpp"
#include "modeller/ui/shell/panel_window.hpp"
#include "modeller/ui/shell/program_starts.hpp"
#include "modeller/ui/shell/status_line.hpp"
#include "modeller/ui/views/view_2d.hpp"
#include "platform/gui/open_request.hpp"
#include "platform/gui/progress.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/http/testing/loopback_server.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "platform/gui/testing/x_windows.hpp"
#include "platform/gui/testing/managed_display.hpp"
#include "platform/gui/window_picture.hpp"
#include "platform/gui/wx_text.hpp"
#include "modeller/ui/shell/tests/test_paths.hpp"
#include "modeller/ui/shell/tests/shown_window.hpp"

namespace modeller::ui {
namespace {

// Enter in a text field, as the toolkit sends it.
void PressEnter(wxWindow* field) {
  wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
  enter.SetEventObject(field);
  field->GetEventHandler()->ProcessEvent(enter);
}

namespace fs = std::filesystem;
using gui::testing::WxSession;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The user's profile file, in the test's fresh configuration folder.
fs::path ProfilePath() { return fs::path(std::getenv("XDG_CONFIG_HOME")) / "Vornholt" / "Boardwise.conf"; }

struct Folder {
  Folder() {
    // A viewer that writes down the words it was started with.
    std::ofstream(Viewer()) << "#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$d/args.tmp\" && mv \"$d/args.tmp\" \"$d/viewer-args\"\n";
    fs::permissions(Viewer(), fs::perms::owner_all);
    // A units converter that leaves a mark that it ran.
    std::ofstream(Unitra()) << "#!/bin/sh\ntouch \"$(dirname \"$0\")/unitra-ran\"\n";
    fs::permissions(Unitra(), fs::perms::owner_all);
  }
  fs::path Viewer() const { return path / "fake vistrane"; }
  fs::path ViewerArgs() const { return path / "viewer-args"; }
  fs::path Unitra() const { return path / "fake unitra"; }
  ProgramPaths Paths() const {
    ProgramPaths paths = ProgramPaths::Find("/nonexistent/boardwise");
    paths.viewer = Viewer().string();
    paths.unitsConverter = Unitra().string();
    return paths;
  }
  // A project written by the document's own writer; `edit_mode` 2 saves it in grid mode.
  std::string Project(const std::string& name, const char* extra_group = nullptr, std::int32_t edit_mode = 0) const {
    CAppContext context;
    CKelviaDoc doc(context);
    testing::MakeBoxProject(doc);
    if (extra_group != nullptr) testing::AddGroup(*doc.GetRoot()->GetInterior(), extra_group);
    doc.SetEditModeQuiet(edit_mode);
    const std::string file = (path / (name + ".hcb")).string();
    EXPECT_TRUE(doc.SaveProject(file));
    return file;
  }
  std::string Damaged() const {
    const std::string file = (path / "bad.hcb").string();
    std::ofstream(file, std::ios::binary) << "BWPROJ\x01\x02 not a project at all";
    return file;
  }
  common::testing::TempFolder temp{"boardwise-window-"};
  fs::path path{temp.path()};
};

std::vector<std::string> TopLevelTexts(wxTreeCtrl& tree) {
  std::vector<std::string> texts;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tree.GetFirstChild(tree.GetRootItem(), cookie); item.IsOk();
       item = tree.GetNextChild(tree.GetRootItem(), cookie))
    texts.push_back(gui::FromWx(tree.GetItemText(item)));
  return texts;
}

wxTreeItemId FindItem(wxTreeCtrl& tree, const wxTreeItemId& parent, const std::string& text) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tree.GetFirstChild(parent, cookie); item.IsOk(); item = tree.GetNextChild(parent, cookie)) {
    if (gui::FromWx(tree.GetItemText(item)) == text) return item;
    if (wxTreeItemId below = FindItem(tree, item, text); below.IsOk()) return below;
  }
  return {};
}

// A new project's model emptied (its board gone) and sized 200 x 100 x 50 mm: its interior.
CGroupObj* EmptyModel(CKelviaDoc& doc) {
  const double size[3] = {0.2, 0.1, 0.05};
  doc.ResizeModel(size, nullptr, false);
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  while (interior->GetChildCount() > 0) interior->RemoveChild(interior->GetChildAt(0));
  return interior;
}

// A grid zone "Zone" holding the blocks "Left" and "Right" 10 um apart across x, its anchor
// tolerances the finest.
CGroupObj* ZoneWithCloseBlocks(CGroupObj& interior) {
  CGroupObj* zone = grid_testing::AddZone(&interior, grid_testing::Box(0.1, 0.01, 0.01, 0.19, 0.09, 0.04), false, "Zone");
  grid_testing::AddBlock(zone, grid_testing::Box(0.0, 0.0, 0.0, 0.02, 0.02, 0.01), "Left");
  grid_testing::AddBlock(zone, grid_testing::Box(0.02001, 0.0, 0.0, 0.04, 0.02, 0.01), "Right");
  zone->GetObjectGrid()->GetSettings()->ATolerance.Data = {1e-6, 1e-6, 1e-6};
  return zone;
}

// The model's grid made by hand in grid mode, with two editable lines 50 um apart across x.
CGridUi& CloseEditableLines(CKelviaDoc& doc, CMainFrameWnd& frame) {
  EXPECT_TRUE(doc.SetCurrentObject(doc.GetRoot(), true, true, true));
  frame.SendCommand(cmd::kGridMode);
  WxSession::Pump();
  CGridUi& editor = *frame.GridEditor();
  editor.Clear();
  for (const double x : {0.05, 0.05005}) {
    const double p[3] = {x, 0, 0};
    EXPECT_TRUE(editor.InsertGridLine(0, p)) << x;
  }
  return editor;
}

// The commands (and separators, 0) the bar shows, in its order.
std::vector<int> BarCommands(wxAuiToolBar& bar, const actions::ActionRegistry& registry) {
  std::vector<int> ids;
  for (size_t i = 0; i < bar.GetToolCount(); ++i) {
    const wxAuiToolBarItem* item = bar.FindToolByIndex(static_cast<int>(i));
    ids.push_back(item->GetKind() == wxITEM_SEPARATOR ? 0 : registry.FromToolkitId(item->GetId()));
  }
  return ids;
}

wxColour PixelOf(wxImageList& list, int index, const wxPoint& at) {
  const wxImage image = list.GetBitmap(index).ConvertToImage();
  return {image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y)};
}

// The modeller's application object, a scripted prompt and the main frame on the display.
struct MainWindowTest : ::testing::Test {
  void Start(const std::string& project, const fs::path& installation = {}) {
    auto* gui_app = new BoardwiseApp(app, profile, project);
    gui_app->installationFolder = installation.empty() ? folder.path : installation;
    ASSERT_TRUE(StartShown(gui_app, session, boardwise, &prompt));
    WxSession::Pump();
  }
  CMainFrameWnd* Frame() const { return boardwise != nullptr ? boardwise->MainFrame() : nullptr; }
  std::string Title() const { return gui::FromWx(Frame()->GetTitle()); }
  void TearDown() override { session.reset(); }
  // The Model Check window opened by its command on the page of `number` (as other code opens it).
  template <class Page>
  Page* OpenCheckPage(std::int32_t number) {
    Frame()->SendCommand(cmd::kModelCheck);
    WxSession::Pump();
    CModelErrorsDlg* dlg = Frame()->ModelCheckWindow();
    if (dlg == nullptr) return nullptr;
    dlg->OpenPage(number);
    return dynamic_cast<Page*>(dlg->Page(dlg->ShownItem()));
  }

  Folder folder;
  CAppObj app{folder.Paths()};
  ProfileFile profile;
  gui::testing::ScriptedPrompt* prompt = nullptr;
  BoardwiseApp* boardwise = nullptr;
  std::unique_ptr<WxSession> session;
};

TEST_F(MainWindowTest, ProjectOfTheCommandLineShowsItsTitleTreeBarsAndStatusLine) {
  Start(folder.Project("box"));
  EXPECT_EQ(Title(), "box - Boardwise");
  // The first start without a layout: the objects manager and the parameters bar shown, the
  // monitor not. (The frame asks to be maximised; the test display has no window manager to do it.)
  EXPECT_TRUE(Frame()->Monitor() == nullptr || !Frame()->Monitor()->IsShown());
  CObjectsManagerFrame* manager = Frame()->ObjectsManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(gui::FromWx(manager->GetTitle()), "box - Objects Manager");
  EXPECT_TRUE(Frame()->Bars().Manager().GetPane(Frame()->ControlBar()).IsShown());
  wxTreeCtrl& tree = *manager->Tree();
  EXPECT_EQ(TopLevelTexts(tree), (std::vector<std::string>{"Project Objects", "Enclosure", "Solver Settings",
                                                           "Grid Settings", app.Session().Document().GetRoot()->GetName(),
                                                           "Mates"}));
  EXPECT_TRUE(FindItem(tree, tree.GetRootItem(), "Board").IsOk());
  EXPECT_TRUE(tree.IsBold(FindItem(tree, tree.GetRootItem(), "Solver Settings")));

  // The six bars in their rows; the View bar ends with the looks, the snap buttons gone.
  for (const char* name : {"Main", "Painting", "View", "Edit", "Align", "PCB"})
    EXPECT_NE(Frame()->Bars().Bar(name), nullptr) << name;
  auto& aui = Frame()->Bars().Manager();
  EXPECT_EQ(aui.GetPane(Frame()->Bars().Bar("Main")).dock_row, 0);
  EXPECT_EQ(aui.GetPane(Frame()->Bars().Bar("Edit")).dock_row, 1);
  EXPECT_EQ(aui.GetPane(Frame()->Bars().Bar("PCB")).dock_direction, wxAUI_DOCK_BOTTOM);
  EXPECT_FALSE(aui.GetPane(Frame()->Bars().Bar("Align")).IsLeftDockable());
  EXPECT_EQ(BarCommands(*Frame()->Bars().Bar("View"), Frame()->Actions()),
            (std::vector<int>{32911, 32905, 32920, 0, 32897, 32919, 0, 32942, 32943, 0, 32908, 32907, 32906}));
  EXPECT_EQ(BarCommands(*Frame()->Bars().Bar("Edit"), Frame()->Actions()),
            (std::vector<int>{57643, 57644, 0, 57635, 57634, 57637, 32788, 32786, 0, 33069, 32785, 32790, 33029, 32948,
                              0, 32805, 32791, 0, 33043}));

  // Seven status panes; at 1000 pixels the text panes share what the four others leave.
  CStatusLine& status = *Frame()->StatusLine();
  EXPECT_EQ(status.GetFieldsCount(), 7);
  status.RecalcPaneWidths(1000);
  int fixed = 40;  // the size grip's corner
  for (int pane = 3; pane < 7; ++pane) fixed += status.GetStatusWidth(pane);
  const auto text = StatusTextPaneWidths(1000, fixed);
  for (int pane = 0; pane < 3; ++pane) EXPECT_EQ(status.GetStatusWidth(pane), text[static_cast<std::size_t>(pane)]);
  status.SetCheckResults(3, 1);
  EXPECT_EQ(gui::FromWx(status.GetStatusText(3)).find("3 conflicts") != std::string::npos, true);
  EXPECT_EQ(status.CheckIcon(), CheckIndicator::Icon::conflict);
  // Every pane shows its text whole (the toolkit cuts a longer one to "13 co..."), and the seven
  // still fit the frame.
  for (const auto& [conflicts, warnings] : {std::pair{13, 0}, std::pair{1234, 0}, std::pair{0, 5}, std::pair{3, 1}}) {
    status.SetCheckResults(conflicts, warnings);
    int total = 0;
    for (int pane = 0; pane < 7; ++pane) {
      wxRect field;
      ASSERT_TRUE(status.GetFieldRect(pane, field));
      total += status.GetStatusWidth(pane);
      if (pane < 3) continue;
      // The toolkit's margin of 2 pixels either side.
      EXPECT_GE(field.width, status.GetTextExtent(status.GetStatusText(pane)).x + 4)
          << pane << " \"" << status.GetStatusText(pane) << "\"";
    }
    EXPECT_LE(total, 1000);
  }
  EXPECT_EQ(status.GetStatusWidth(0), status.GetStatusWidth(1));
  // Four panels with the default views, the first holding the focus.
  EXPECT_EQ(Frame()->Panels()->PanelType(1), 4);
  EXPECT_EQ(Frame()->Panels()->PanelType(3), 6);
}

// The model check follows the model: two fans laid across each other show one conflict and its
// icon in the check pane; taken out again, the pane empties.
TEST_F(MainWindowTest, ModelCheckCountsFollowTheModelOnTheStatusLine) {
  Start(folder.Project("box"));
  CKelviaDoc& doc = app.Session().Document();
  CStatusLine& status = *Frame()->StatusLine();
  const wxString before = status.GetStatusText(3);
  const CheckIndicator::Icon icon_before = status.CheckIcon();
  ASSERT_NE(icon_before, CheckIndicator::Icon::conflict) << before;
  std::vector<CCompObj*> fans;
  for (const double x : {0.0, 0.01}) {
    CCompObj* fan = CreateCompObj(kPropsFAN, kGeomBox);
    const double size[3] = {0.02, 0.02, 0.02};
    fan->SetSize(size);
    fan->Transform().Trans = {0.001 + x, 0.001, 0.001};
    doc.GetRoot()->GetInterior()->AddChild(fan);
    fan->Release();
    fans.push_back(fan);
  }
  // The check runs once the edits pause, a moment after the notice.
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  WxSession::PumpUntil([&] { return !app.Session().Checks().RunWaiting(); });
  EXPECT_NE(gui::FromWx(status.GetStatusText(3)).find("1 conflict"), std::string::npos) << status.GetStatusText(3);
  EXPECT_EQ(gui::FromWx(status.GetStatusText(3)).find("conflicts"), std::string::npos);
  EXPECT_EQ(status.CheckIcon(), CheckIndicator::Icon::conflict);
  for (CCompObj* fan : fans) doc.GetRoot()->GetInterior()->RemoveChild(fan);
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  WxSession::PumpUntil([&] { return !app.Session().Checks().RunWaiting(); });
  EXPECT_EQ(status.GetStatusText(3), before);
  EXPECT_EQ(status.CheckIcon(), icon_before);
}

// A move and its undo are drawn without a model check: the one run comes once the edits pause,
// and it finds what a check at each edit would have found.
TEST_F(MainWindowTest, AMoveAndItsUndoAreDrawnBeforeTheModelCheckRuns) {
  Start(folder.Project("box"));
  CKelviaDoc& doc = app.Session().Document();
  CModelChecks& checks = app.Session().Checks();
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  ASSERT_GT(interior->GetChildCount(), 0);
  WxSession::PumpUntil([&] { return !checks.RunWaiting(); });
  const std::int64_t runs = checks.Runs();
  const wxString counts = Frame()->StatusLine()->GetStatusText(3);
  doc.SetCurrentObject(interior->GetChildAt(0), false, false, true);
  const double to[3] = {0.003, 0.002, 0.001};
  ASSERT_TRUE(doc.MoveCurrentObjectTo(to));
  EXPECT_EQ(checks.Runs(), runs);
  WxSession::Pump();
  // (A slow machine may reach the pause while the move is drawn.)
  const std::int64_t before_undo = checks.Runs();
  ASSERT_TRUE(doc.Undo(false));
  EXPECT_EQ(checks.Runs(), before_undo);
  EXPECT_TRUE(checks.RunWaiting());
  ASSERT_TRUE(WxSession::PumpUntil([&] { return !checks.RunWaiting(); }));
  EXPECT_EQ(checks.Runs(), before_undo + 1);
  EXPECT_EQ(Frame()->StatusLine()->GetStatusText(3), counts);
}

// 32870 opens the Model Check window over the findings: its tree counts them, a conflict row
// shows its two paths, the fixed category refuses to switch, and Close forgets the window,
// which opens again where it was closed.
TEST_F(MainWindowTest, ModelCheckWindowShowsTheFindingsAndClosesWhereItWas) {
  Start(folder.Project("box"));
  CKelviaDoc& doc = app.Session().Document();
  for (const double x : {0.0, 0.01}) {
    CCompObj* fan = CreateCompObj(kPropsFAN, kGeomBox);
    const double size[3] = {0.02, 0.02, 0.02};
    fan->SetSize(size);
    fan->Transform().Trans = {0.001 + x, 0.001, 0.001};
    fan->SetName(x == 0.0 ? "Fan A" : "Fan B");
    doc.GetRoot()->GetInterior()->AddChild(fan);
    fan->Release();
  }
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  Frame()->SendCommand(cmd::kModelCheck);
  WxSession::Pump();
  CModelErrorsDlg* dlg = Frame()->ModelCheckWindow();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->IsShown());
  const gui::CommandState row = gui::QueryCommand(*Frame(), Frame()->Actions().ToolkitId(cmd::kModelCheck));
  EXPECT_TRUE(row.handled && row.enabled && row.checked);
  wxTreeCtrl& tree = *dlg->Tree();
  const wxTreeItemId conflicts = FindItem(tree, tree.GetRootItem(), "Component Conflicts (1)");
  ASSERT_TRUE(conflicts.IsOk());
  EXPECT_EQ(tree.GetItemImage(conflicts), 4);  // on, and fixed
  tree.SelectItem(conflicts);
  WxSession::Pump();
  auto* page = dynamic_cast<CModelErrorsCCPage*>(dlg->Page(dlg->ShownItem()));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->List()->GetItemCount(), 1);
  EXPECT_EQ(page->List()->GetItemText(0), "Intersection and/or touching between Fan and Fan");
  page->ShowRow(0);
  EXPECT_EQ(page->First()->GetString(0), "/Interior/Fan B");
  EXPECT_EQ(page->Second()->GetString(0), "/Interior/Fan A");
  prompt->messages.clear();
  dlg->ClickIcon(2);
  ASSERT_FALSE(prompt->messages.empty());
  EXPECT_EQ(prompt->messages.back().text, "You cannot change state of this item");
  EXPECT_FALSE(dlg->UpdateButton()->IsEnabled());  // automatic update on
  // The Mates page opened by number with a search text; the tree keeps its selection.
  const wxTreeItemId selected = tree.GetSelection();
  dlg->OpenPage(3, "Fan");
  EXPECT_EQ(dlg->ShownItem(), 5u);
  EXPECT_TRUE(tree.GetSelection() == selected);
  auto* mates = dynamic_cast<CModelErrorsMatingPage*>(dlg->Page(5));
  ASSERT_NE(mates, nullptr);
  EXPECT_EQ(mates->Groups()->GetItemCount(), 0);  // the box has no mates

  // A change while the window is open: the automatic re-run refills the tree and the shown
  // page (its old rows keep their findings until then).
  dlg->OpenPage(0);
  ASSERT_EQ(page->List()->GetItemCount(), 1);
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  for (const char* name : {"Fan A", "Fan B"}) interior->RemoveChild(interior->FindChildByName(name));
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  WxSession::Pump();
  EXPECT_TRUE(FindItem(tree, tree.GetRootItem(), "Component Conflicts (0)").IsOk());
  EXPECT_EQ(page->List()->GetItemCount(), 0);

  dlg->SetPosition(wxPoint(40, 50));
  const wxRect closed_at = dlg->GetRect();
  wxCommandEvent close(wxEVT_BUTTON, wxID_OK);
  close.SetEventObject(dlg->FindWindow(wxID_OK));
  dlg->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(close);
  WxSession::Pump();
  EXPECT_EQ(Frame()->ModelCheckWindow(), nullptr);
  Frame()->SendCommand(cmd::kModelCheck);
  WxSession::Pump();
  ASSERT_NE(Frame()->ModelCheckWindow(), nullptr);
  EXPECT_EQ(Frame()->ModelCheckWindow()->GetRect(), closed_at);
}

// Two resistors of long names drawn into one another: the Component Conflicts line shows whole
// (its column as wide as its text), the window fits the screen, and "Trim A&ll" cuts the later
// back to the earlier's face: the check finds nothing more and the page says what it did.
TEST_F(MainWindowTest, ComponentConflictsPageTrimsTheLaterOfTwoOverlappingParts) {
  Start(folder.Project("box"));
  CKelviaDoc& doc = app.Session().Document();
  const std::string first = "U1 - A PART NUMBER OF SOME LENGTH (SOIC-8 WIDE BODY)";
  const std::string second = "U2 - A PART NUMBER OF SOME LENGTH (SOIC-8 WIDE BODY)";
  for (const double x : {0.0, 0.015}) {
    CCompObj* part = CreateCompObj(kPropsRES, kGeomBox);
    const double size[3] = {0.02, 0.01, 0.005};
    part->SetSize(size);
    part->Transform().Trans = {0.002 + x, 0.002, 0.002};
    part->SetName(x == 0.0 ? first : second);
    doc.GetRoot()->GetInterior()->AddChild(part);
    part->Release();
  }
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  Frame()->SendCommand(cmd::kModelCheck);
  WxSession::Pump();
  CModelErrorsDlg* dlg = Frame()->ModelCheckWindow();
  ASSERT_NE(dlg, nullptr);
  EXPECT_LE(dlg->GetSize().x, 1280);
  EXPECT_LE(dlg->GetSize().y, 800);
  wxTreeCtrl& tree = *dlg->Tree();
  const wxTreeItemId conflicts = FindItem(tree, tree.GetRootItem(), "Component Conflicts (1)");
  ASSERT_TRUE(conflicts.IsOk());
  tree.SelectItem(conflicts);
  WxSession::Pump();
  auto* page = dynamic_cast<CModelErrorsCCPage*>(dlg->Page(dlg->ShownItem()));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->List()->GetItemCount(), 1);
  const wxString line = page->List()->GetItemText(0);
  EXPECT_EQ(line, "Intersection and/or touching between Resistor and Resistor");
  EXPECT_GE(page->List()->GetColumnWidth(0), page->List()->GetTextExtent(line).x);
  EXPECT_TRUE(page->TrimAllButton()->IsEnabled());

  page->TrimAll();
  WxSession::Pump();
  EXPECT_TRUE(FindItem(tree, tree.GetRootItem(), "Component Conflicts (0)").IsOk());
  EXPECT_EQ(page->List()->GetItemCount(), 0);
  EXPECT_FALSE(page->TrimAllButton()->IsEnabled());
  EXPECT_EQ(page->Trimmed()->GetValue(), "/Interior/" + second + " trimmed along x to the upper face of /Interior/" +
                                             first + " (75 % of it kept)");
  CNodeObj* cut = doc.GetRoot()->GetInterior()->FindChildByName(second);
  ASSERT_NE(cut, nullptr);
  EXPECT_NEAR(doc.BoxInActiveContainer(cut).xmin, 0.022, 1e-12);
  EXPECT_NEAR(doc.BoxInActiveContainer(cut).xmax, 0.037, 1e-12);

  // A value page's path shows whole too: a block beside them too conductive.
  CCompObj* solid = CreateCompObj(kPropsSBL, kGeomBox);
  const double size[3] = {0.01, 0.01, 0.01};
  solid->SetSize(size);
  solid->Transform().Trans = {0.05, 0.002, 0.002};
  solid->SetName(first + " HEAT SPREADER OF A VERY CONDUCTIVE KIND");
  auto* sbl = dynamic_cast<CProps_SBL*>(solid->GetProps());
  ASSERT_NE(sbl, nullptr);
  for (double& k : sbl->conductivity) k = 5000.0;
  sbl->conductivityCurve = CDependentPropImpl{5000.0};
  doc.GetRoot()->GetInterior()->AddChild(solid);
  solid->Release();
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  WxSession::Pump();
  dlg->OpenPage(5);  // Thermal Conductivity
  WxSession::Pump();
  wxListCtrl* values = nullptr;
  for (wxWindow* child : dlg->Page(dlg->ShownItem())->GetChildren())
    if (auto* l = dynamic_cast<wxListCtrl*>(child)) values = l;
  ASSERT_NE(values, nullptr);
  ASSERT_EQ(values->GetItemCount(), 1);
  const wxString path = values->GetItemText(0, 0);
  EXPECT_NE(path.Find("HEAT SPREADER OF A VERY CONDUCTIVE KIND"), wxNOT_FOUND) << path;
  EXPECT_GE(values->GetColumnWidth(0), values->GetTextExtent(path).x);
}

// The Closely Spaced page over two blocks 10 um apart in a zone: the row and what lies on each
// of its lines; "&All" asks in its fix dialog: Cancel changes nothing, OK raises the zone's
// anchor tolerance along the close axis.
TEST_F(MainWindowTest, CloselySpacedPageShowsThePairAndFixesItsZone) {
  Start("");
  CKelviaDoc& doc = app.Session().Document();
  CGroupObj* zone = ZoneWithCloseBlocks(*EmptyModel(doc));
  CGridGenSettings& settings = *zone->GetObjectGrid()->GetSettings();
  doc.NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  Frame()->SendCommand(cmd::kModelCheck);
  WxSession::Pump();
  CModelErrorsDlg* dlg = Frame()->ModelCheckWindow();
  ASSERT_NE(dlg, nullptr);
  dlg->OpenPage(2);
  auto* page = dynamic_cast<CModelErrorsCSpcPage*>(dlg->Page(dlg->ShownItem()));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->List()->GetItemCount(), 1);
  EXPECT_EQ(page->List()->GetItemText(0, 0), "Zone");
  EXPECT_EQ(page->List()->GetItemText(0, 4), "0.01");
  EXPECT_FALSE(page->SelectedButton()->IsEnabled());
  page->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  WxSession::Pump();
  EXPECT_EQ(page->Panel(0)->GetString(0), "/Interior/Zone/Left");
  EXPECT_EQ(page->Panel(1)->GetString(0), "/Interior/Zone/Right");
  EXPECT_EQ(page->PanelCount(1)->GetLabel(), "1");
  EXPECT_TRUE(page->SelectedButton()->IsEnabled());

  std::string listed;
  gui::testing::InModal([&] { page->FixAll(); }, [&](wxDialog& d) {
    auto* fix = dynamic_cast<CAnchorTolUpdateDlg*>(&d);
    ASSERT_NE(fix, nullptr);
    listed = gui::FromWx(fix->List()->GetItemText(0, 0) + " " + fix->List()->GetItemText(0, 1));
    EXPECT_TRUE(fix->DoNotJoinBox()->GetValue());
    d.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(listed, "Zone (0.01, 0, 0) mm");
  EXPECT_EQ(settings.ATolerance.Data[0], 1e-6);
  prompt->messages.clear();
  gui::testing::InModal([&] { page->FixAll(); }, [](wxDialog& d) { d.EndModal(wxID_OK); });
  EXPECT_GT(zone->GetObjectGrid()->GetSettings()->ATolerance.Data[0], 1e-6);
  EXPECT_EQ(zone->GetObjectGrid()->GetSettings()->ATolerance.Data[1], 1e-6);
  EXPECT_TRUE(doc.IsModified());

  // A threshold typed outside [1e-7, 0.1] waits; Close then says why and the window stays.
  page->Threshold()->SetValue("0.5");
  EXPECT_EQ(doc.GetProjectSettings()->closeSpacingThreshold, 0.001);
  prompt->messages.clear();
  wxCommandEvent close(wxEVT_BUTTON, wxID_OK);
  close.SetEventObject(dlg->FindWindow(wxID_OK));
  dlg->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(close);
  WxSession::Pump();
  ASSERT_FALSE(prompt->messages.empty());
  EXPECT_EQ(prompt->messages.back().text, "Please enter a number less than or equal to 0.1.");
  EXPECT_EQ(Frame()->ModelCheckWindow(), dlg);
  page->Threshold()->SetValue("0.002");
  EXPECT_EQ(doc.GetProjectSettings()->closeSpacingThreshold, 0.002);
}

// The Mates page over one group: a broken mate marked and highlighted by the search, "Mate
// &Selected" mending it, "&Mate All" after a sort, and Delete of the whole group.
TEST_F(MainWindowTest, MatesPageMendsSortsAndDeletes) {
  Start("");
  CKelviaDoc& doc = app.Session().Document();
  CGroupObj* interior = EmptyModel(doc);
  CCompObj* anchor = grid_testing::AddBlock(interior, grid_testing::Box(0.0, 0.01, 0.01, 0.01, 0.02, 0.02), "Anchor");
  Ref<CMateAnchor> group(new CMateAnchor);
  group->Init(anchor, 0, 1, 0.01);
  for (const char* name : {"Bolted", "Clip"}) {
    const double x = std::string(name) == "Bolted" ? 0.01 : 0.03;
    Ref<CMateObj> mate(new CMateObj);
    mate->Init(grid_testing::AddBlock(interior, grid_testing::Box(x, 0.01, 0.01, x + 0.01, 0.02, 0.02), name), 0, -1, 0.0);
    group->AddMate(mate.get());
  }
  doc.Mates().push_back(group);
  doc.NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  Frame()->SendCommand(cmd::kModelCheck);
  WxSession::Pump();
  CModelErrorsDlg* dlg = Frame()->ModelCheckWindow();
  ASSERT_NE(dlg, nullptr);
  dlg->OpenPage(3, "cl");
  auto* page = dynamic_cast<CModelErrorsMatingPage*>(dlg->Page(dlg->ShownItem()));
  ASSERT_NE(page, nullptr);
  page->RefreshRows();
  ASSERT_EQ(page->Groups()->GetItemCount(), 1);
  ASSERT_EQ(page->Mates()->GetItemCount(), 1);  // broken only: the clip
  EXPECT_EQ(page->Mates()->GetItemText(0, 0), "Clip");
  EXPECT_EQ(page->Mates()->GetItemTextColour(0), wxColour(0x57, 0x41, 0x2F));  // matched by "cl"
  EXPECT_NE(page->Groups()->GetItemTextColour(0), wxColour(0x57, 0x41, 0x2F));
  wxListItem mark;
  mark.SetId(0);
  mark.SetMask(wxLIST_MASK_IMAGE);
  ASSERT_TRUE(page->Mates()->GetItem(mark));
  EXPECT_EQ(mark.GetImage(), 0);  // the red cross
  EXPECT_TRUE(page->MateAllButton()->IsEnabled());
  EXPECT_TRUE(page->MateSelectedButton()->IsEnabled());

  page->SetSearchText("");
  page->MateSelected();
  EXPECT_EQ(page->Groups()->GetItemCount(), 0);  // nothing broken is left
  EXPECT_FALSE(page->MateAllButton()->IsEnabled());
  EXPECT_TRUE(doc.IsMateSatisfied(0, 1));
  ASSERT_TRUE(doc.Undo(false));
  page->SortBy(0, 2);
  page->MateAll();
  EXPECT_TRUE(doc.IsMateSatisfied(0, 1));
  ASSERT_TRUE(doc.Undo(false));
  page->RefreshRows();
  ASSERT_EQ(page->Groups()->GetItemCount(), 1);
  page->Groups()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  page->DeleteSelected();
  EXPECT_TRUE(doc.Mates().empty());
  EXPECT_EQ(page->Groups()->GetItemCount(), 0);
}

// The Closely Spaced page over two pairs: two editable grid lines 50 um apart on the model's
// manual grid and two blocks 10 um apart in a zone. The grid's pair names its editable line,
// whose double click selects that line in the grid editor; "&Editable Lines" deletes one of
// the two and the tree counts one pair less. "&Selected" on the blocks' pair, its dialog's
// "Do Not Join Components" cleared, raises the zone's anchor tolerance along x so that its grid
// joins the two faces' lines; the faces themselves stay 10 um apart, so the pair stays listed,
// and "&All" then says that it is to be removed by hand.
TEST_F(MainWindowTest, CloselySpacedRepairsChangeTheGridAndTheZone) {
  Start("");
  CKelviaDoc& doc = app.Session().Document();
  ZoneWithCloseBlocks(*EmptyModel(doc));
  doc.NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  CGridUi& editor = CloseEditableLines(doc, *Frame());
  auto editable_near = [&](double x) {
    const std::vector<double> lines = editor.GetGrid()->Nodes(0).GetCoordinates(node_kinds::kEditable);
    return std::count_if(lines.begin(), lines.end(), [x](double c) { return std::fabs(c - x) < 1e-9; });
  };
  ASSERT_EQ(editable_near(0.05) + editable_near(0.05005), 2);
  auto* page = OpenCheckPage<CModelErrorsCSpcPage>(2);
  ASSERT_NE(page, nullptr);
  wxTreeCtrl& tree = *Frame()->ModelCheckWindow()->Tree();
  EXPECT_TRUE(FindItem(tree, tree.GetRootItem(), "Closely Spaced (2)").IsOk());
  ASSERT_EQ(page->List()->GetItemCount(), 2);
  EXPECT_TRUE(page->EditableButton()->IsEnabled());
  long grid_row = -1;
  for (long i = 0; i < page->List()->GetItemCount(); ++i)
    if (page->List()->GetItemText(i, 2) == "50") grid_row = i;
  ASSERT_GE(grid_row, 0);
  page->List()->SetItemState(grid_row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  WxSession::Pump();
  ASSERT_EQ(page->Panel(1)->GetCount(), 1u);
  EXPECT_EQ(page->Panel(1)->GetString(0), "Editable Grid Line");
  EXPECT_EQ(page->PanelCount(1)->GetLabel(), "0");  // the grid line is not counted
  page->OpenLine(1, 0);
  ASSERT_NE(editor.GetGridLine(editor.GetSelectedGridLine()), nullptr);
  EXPECT_NEAR(editor.GetGridLine(editor.GetSelectedGridLine())->coord, 0.05005, 1e-12);

  page->FixEditableLines();
  WxSession::Pump();
  EXPECT_EQ(editable_near(0.05) + editable_near(0.05005), 1);
  EXPECT_TRUE(FindItem(tree, tree.GetRootItem(), "Closely Spaced (1)").IsOk());
  ASSERT_EQ(page->List()->GetItemCount(), 1);
  EXPECT_FALSE(page->EditableButton()->IsEnabled());
  EXPECT_EQ(page->List()->GetItemText(0, 0), "Zone");

  auto zone_settings = [&] {
    return doc.GetRoot()->GetInterior()->FindChildByName("Zone")->AsGroupObj()->GetObjectGrid()->GetSettings();
  };
  // The zone's grid lines between the two faces.
  auto lines_at_gap = [&] {
    CGroupObj* z = doc.GetRoot()->GetInterior()->FindChildByName("Zone")->AsGroupObj();
    CDocGrid& grid = app.Session().Grid();
    const CSolverGrid* g = CGridAndElements::FindObjectGrid(grid.Pipeline().GetGrid(true), z->GetObjectGrid());
    if (g == nullptr) return -1L;
    const std::vector<double> lines = g->Nodes(0).GetCoordinates();
    return static_cast<long>(std::count_if(lines.begin(), lines.end(), [](double c) { return c > 0.11999 && c < 0.12002; }));
  };
  EXPECT_EQ(lines_at_gap(), 2);
  page->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  WxSession::Pump();
  ASSERT_TRUE(page->SelectedButton()->IsEnabled());
  page->showFixDialog = [](CAnchorTolUpdateDlg&) { return static_cast<int>(wxID_CANCEL); };
  page->FixSelected();
  EXPECT_EQ(zone_settings()->ATolerance.Data[0], 1e-6);
  std::string listed;
  page->showFixDialog = [&](CAnchorTolUpdateDlg& d) {
    listed = gui::FromWx(d.List()->GetItemText(0, 0) + " " + d.List()->GetItemText(0, 1));
    EXPECT_TRUE(d.DoNotJoinBox()->GetValue());  // the zone keeps its components apart now
    d.DoNotJoinBox()->SetValue(false);
    return static_cast<int>(wxID_OK);
  };
  prompt->messages.clear();
  page->FixSelected();
  WxSession::Pump();
  EXPECT_EQ(listed, "Zone (0.01, 0, 0) mm");
  EXPECT_GT(zone_settings()->ATolerance.Data[0], 1e-6);
  EXPECT_EQ(zone_settings()->ATolerance.Data[1], 1e-6);
  EXPECT_EQ(zone_settings()->PreserveChannels, 0);
  EXPECT_EQ(lines_at_gap(), 1);
  EXPECT_TRUE(prompt->messages.empty());  // "&Selected" says nothing
  ASSERT_EQ(page->List()->GetItemCount(), 1);
  EXPECT_TRUE(FindItem(tree, tree.GetRootItem(), "Closely Spaced (1)").IsOk());
  // Nothing more to raise or to join: "&All" only says what is left to do.
  page->showFixDialog = [](CAnchorTolUpdateDlg&) {
    ADD_FAILURE() << "no dialog";
    return static_cast<int>(wxID_CANCEL);
  };
  page->FixAll();
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages.back().text, "Remaining warnings have to be removed manually.");
}

// "&All" over close editable grid lines only: one of them goes, nothing is left, and so
// nothing is said to be left.
TEST_F(MainWindowTest, CloselySpacedAllOverGridLinesLeavesNoWordWhenNothingRemains) {
  Start("");
  CKelviaDoc& doc = app.Session().Document();
  EmptyModel(doc);
  doc.NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  CloseEditableLines(doc, *Frame());
  auto* page = OpenCheckPage<CModelErrorsCSpcPage>(2);
  ASSERT_NE(page, nullptr);
  CModelErrorsDlg* dlg = Frame()->ModelCheckWindow();
  ASSERT_EQ(page->List()->GetItemCount(), 1);
  prompt->messages.clear();
  page->FixAll();
  WxSession::Pump();
  EXPECT_EQ(page->List()->GetItemCount(), 0);
  EXPECT_TRUE(FindItem(*dlg->Tree(), dlg->Tree()->GetRootItem(), "Closely Spaced (0)").IsOk());
  EXPECT_FALSE(page->AllButton()->IsEnabled());
  EXPECT_TRUE(prompt->messages.empty()) << prompt->messages.back().text;
}

// The Mates page over a group with one mate in place and one away: the tree counts the broken
// one; "Mate &Selected" moves the clip onto the anchor's face and the tree counts none; after an
// undo, Delete with the clip chosen in the mates list removes that mate only.
TEST_F(MainWindowTest, MatesPageMovesTheMateAndDeletesOneMate) {
  Start("");
  CKelviaDoc& doc = app.Session().Document();
  CGroupObj* interior = EmptyModel(doc);
  CCompObj* anchor = grid_testing::AddBlock(interior, grid_testing::Box(0.0, 0.01, 0.01, 0.01, 0.02, 0.02), "Anchor");
  Ref<CMateAnchor> group(new CMateAnchor);
  group->Init(anchor, 0, 1, 0.01);
  for (const char* name : {"Bolted", "Clip"}) {
    const bool bolted = std::string(name) == "Bolted";
    const double x = bolted ? 0.01 : 0.05;
    const double y = bolted ? 0.01 : 0.05;
    Ref<CMateObj> mate(new CMateObj);
    mate->Init(grid_testing::AddBlock(interior, grid_testing::Box(x, y, 0.01, x + 0.01, y + 0.01, 0.02), name), 0, -1,
               0.0);
    group->AddMate(mate.get());
  }
  doc.Mates().push_back(group);
  doc.NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  auto* page = OpenCheckPage<CModelErrorsMatingPage>(3);
  ASSERT_NE(page, nullptr);
  wxTreeCtrl& tree = *Frame()->ModelCheckWindow()->Tree();
  EXPECT_TRUE(FindItem(tree, tree.GetRootItem(), "Mates (1)").IsOk());
  ASSERT_EQ(page->Groups()->GetItemCount(), 1);
  EXPECT_EQ(page->Groups()->GetItemText(0, 0), "Anchor");
  EXPECT_EQ(page->Groups()->GetItemText(0, 1), "X");
  EXPECT_EQ(page->Groups()->GetItemText(0, 2), "10");  // mm
  ASSERT_EQ(page->Mates()->GetItemCount(), 1);
  EXPECT_EQ(page->Mates()->GetItemText(0, 0), "Clip");
  EXPECT_EQ(page->Mates()->GetItemText(0, 3), "-40");  // the anchor's face less the clip's

  auto box_of = [&](const char* name) { return doc.BoxInActiveContainer(interior->FindChildByName(name)); };
  page->MateSelected();
  WxSession::Pump();
  EXPECT_NEAR(box_of("Clip").xmin, 0.01, 1e-12);
  EXPECT_NEAR(box_of("Clip").xmax, 0.02, 1e-12);
  EXPECT_NEAR(box_of("Clip").ymin, 0.05, 1e-12);  // moved along the mate's axis only
  EXPECT_TRUE(FindItem(tree, tree.GetRootItem(), "Mates (0)").IsOk());
  EXPECT_EQ(page->Groups()->GetItemCount(), 0);

  ASSERT_TRUE(doc.Undo(false));
  WxSession::Pump();
  interior = doc.GetRoot()->GetInterior();  // an undo puts a new tree in place
  EXPECT_NEAR(box_of("Clip").xmin, 0.05, 1e-12);
  page->RefreshRows();
  ASSERT_EQ(page->Groups()->GetItemCount(), 1);
  page->Groups()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  WxSession::Pump();
  ASSERT_EQ(page->Mates()->GetItemCount(), 1);
  page->Mates()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  page->DeleteSelected();
  WxSession::Pump();
  ASSERT_EQ(doc.Mates().size(), 1u);
  ASSERT_EQ(doc.Mates()[0]->GetMateCount(), 1);
  EXPECT_EQ(doc.Mates()[0]->GetMate(0)->GetAnchorPoint(false).node->GetName(), "Bolted");
  EXPECT_EQ(page->Groups()->GetItemCount(), 0);  // nothing broken is left
  EXPECT_TRUE(FindItem(tree, tree.GetRootItem(), "Mates (0)").IsOk());
}

TEST_F(MainWindowTest, TreeSelectionAndKeysActOnTheDocumentAndUndoComesBack) {
  Start(folder.Project("box"));
  wxTreeCtrl& tree = *Frame()->ObjectsManager()->Tree();
  const wxTreeItemId rack = FindItem(tree, tree.GetRootItem(), "Rack");
  ASSERT_TRUE(rack.IsOk());
  tree.SelectItem(rack);
  WxSession::Pump();
  CKelviaDoc& doc = app.Session().Document();
  ASSERT_NE(doc.GetCurrentObject(), nullptr);
  EXPECT_EQ(doc.GetCurrentObject()->GetName(), "Rack");
  // D in the tree disables it; Undo on the Edit bar is enabled then and takes it back.
  wxTreeEvent key(wxEVT_TREE_KEY_DOWN, &tree);
  wxKeyEvent d(wxEVT_KEY_DOWN);
  d.m_keyCode = 'D';
  key.SetKeyEvent(d);
  tree.GetEventHandler()->ProcessEvent(key);
  EXPECT_TRUE(doc.GetCurrentObject()->HasFlags(node_flags::kDisabled));
  EXPECT_TRUE(doc.IsModified());
  Frame()->UpdateBars();
  wxAuiToolBar& edit = *Frame()->Bars().Bar("Edit");
  EXPECT_TRUE(edit.GetToolEnabled(wxID_UNDO));
  EXPECT_FALSE(edit.GetToolEnabled(Frame()->Actions().ToolkitId(32798)));  // its dialog comes later
  Frame()->SendCommand(cmd::kUndo);
  EXPECT_FALSE(doc.GetRoot()->GetInterior()->GetChildAt(0)->HasFlags(node_flags::kDisabled));
  Frame()->SendCommand(cmd::kRedo);
  EXPECT_TRUE(doc.GetRoot()->GetInterior()->GetChildAt(0)->HasFlags(node_flags::kDisabled));
  Frame()->SendCommand(cmd::kUndo);
  // The tree still shows the whole project.
  EXPECT_EQ(TopLevelTexts(tree).size(), 6u);
  // H hides it, and Undo shows it again.
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Rack"));
  WxSession::Pump();
  wxKeyEvent h(wxEVT_KEY_DOWN);
  h.m_keyCode = 'H';
  key.SetKeyEvent(h);
  tree.GetEventHandler()->ProcessEvent(key);
  EXPECT_TRUE(doc.GetRoot()->GetInterior()->FindChildByName("Rack")->HasFlags(node_flags::kHidden));
  Frame()->SendCommand(cmd::kUndo);
  EXPECT_FALSE(doc.GetRoot()->GetInterior()->FindChildByName("Rack")->HasFlags(node_flags::kHidden));
  // F2 edits the label; the text typed renames the object, a taken name is refused.
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Rack"));
  WxSession::Pump();
  // (The edit control itself ends when the display's focus goes elsewhere, as it may while
  // other tests share the display: the edit's start is what is looked at.)
  int edits = 0;
  const auto count_edits = [&edits](wxTreeEvent& e) {
    ++edits;
    e.Skip();
  };
  tree.Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, count_edits);
  wxKeyEvent f2(wxEVT_KEY_DOWN);
  f2.m_keyCode = WXK_F2;
  key.SetKeyEvent(f2);
  tree.GetEventHandler()->ProcessEvent(key);
  tree.Unbind(wxEVT_TREE_BEGIN_LABEL_EDIT, count_edits);
  EXPECT_EQ(edits, 1);
  if (tree.GetEditControl() != nullptr) tree.EndEditLabel(tree.GetSelection(), true);
  WxSession::Pump();
  for (const auto& [typed, kept] : {std::pair{"Locked", "Rack"}, std::pair{"Shelf", "Shelf"}}) {
    wxTreeEvent end(wxEVT_TREE_END_LABEL_EDIT, &tree, tree.GetSelection());
    end.SetLabel(typed);
    tree.GetEventHandler()->ProcessEvent(end);
    EXPECT_EQ(doc.GetCurrentObject()->GetName(), kept) << typed;
    EXPECT_EQ(end.IsAllowed(), std::string(typed) == kept) << typed;
  }
  prompt->messages.clear();
  Frame()->SendCommand(cmd::kUndo);
  ASSERT_NE(doc.GetRoot()->GetInterior()->FindChildByName("Rack"), nullptr);
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Rack"));
  WxSession::Pump();

  // Overlays and state layers as the items' pictures show them.
  TreeIcons& pictures = Frame()->ObjectsManager()->Pictures();
  const auto overlay_of = [&](const char* name) {
    return PixelOf(pictures.Icons(), tree.GetItemImage(FindItem(tree, tree.GetRootItem(), name)), tree_pixels::kOverlay);
  };
  EXPECT_EQ(overlay_of("Off"), TreeIcons::OverlayColour(1));
  EXPECT_EQ(overlay_of("Locked"), TreeIcons::OverlayColour(2));
  EXPECT_EQ(overlay_of("Board"), TreeIcons::OverlayColour(0));
  const auto state_pixel = [&](const char* name, const wxPoint& at) {
    return PixelOf(pictures.States(), tree.GetItemState(FindItem(tree, tree.GetRootItem(), name)), at);
  };
  EXPECT_EQ(state_pixel("Hidden", tree_pixels::kVisibility), TreeIcons::VisibilityColour(3));
  EXPECT_EQ(state_pixel("Board", tree_pixels::kVisibility), TreeIcons::VisibilityColour(1));
  EXPECT_EQ(state_pixel("Rack", tree_pixels::kSelectionMark), *wxWHITE);
  // Space marks the current object for group operations; its state icon shows the mark.
  wxKeyEvent space(wxEVT_KEY_DOWN);
  space.m_keyCode = WXK_SPACE;
  key.SetKeyEvent(space);
  tree.GetEventHandler()->ProcessEvent(key);
  EXPECT_TRUE(doc.GetCurrentObject()->HasFlags(node_flags::kSelected));
  EXPECT_EQ(state_pixel("Rack", tree_pixels::kSelectionMark), TreeIcons::MarkColour());
  // A selection change alone rebuilds nothing: the items stay the same.
  const wxTreeItemId board = FindItem(tree, tree.GetRootItem(), "Board");
  Frame()->OnUpdate(nullptr, 0x8000, nullptr);
  EXPECT_EQ(FindItem(tree, tree.GetRootItem(), "Board"), board);
}

// The objects manager changes the rows a change names: a selection, from the tree or from the
// document, and a move make no new tree; a hide reads the hidden object's row and the rows above
// it again, not every row.
TEST_F(MainWindowTest, TheObjectsManagerChangesOnlyTheRowsAChangeNames) {
  std::string project;
  {
    CAppContext context;
    CKelviaDoc doc(context);
    testing::MakeBoxProject(doc);
    CGroupObj* many = testing::AddGroup(*doc.GetRoot()->GetInterior(), "Many");
    for (int i = 0; i < 300; ++i) {
      CCompObj* block = CreateCompObj(kPropsSBL, kGeomBox);
      block->SetName("Block " + std::to_string(i));
      many->AddChild(block);
      block->Release();
    }
    project = (folder.path / "many.hcb").string();
    ASSERT_TRUE(doc.SaveProject(project));
  }
  Start(project);
  CObjectsManagerFrame& manager = *Frame()->ObjectsManager();
  wxTreeCtrl& tree = *manager.Tree();
  WxSession::Pump();
  CKelviaDoc& doc = app.Session().Document();
  const std::int64_t rebuilds = manager.Rebuilds();
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Rack"));
  WxSession::Pump();
  ASSERT_NE(doc.GetCurrentObject(), nullptr);
  EXPECT_EQ(doc.GetCurrentObject()->GetName(), "Rack");
  CNodeObj* block = doc.GetRoot()->GetInterior()->FindChildByName("Many")->AsGroupObj()->GetChildAt(150);
  ASSERT_TRUE(doc.SetCurrentObject(block, true, true, true));
  WxSession::Pump();
  const ObjectsTreeItem* selected = manager.EntryOf(tree.GetSelection());
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->node, block);
  const double to[3] = {0.01, 0.01, 0.01};
  ASSERT_TRUE(doc.MoveCurrentObjectTo(to));
  WxSession::Pump();
  EXPECT_EQ(manager.Rebuilds(), rebuilds);
  // H hides it: its row (and its group's and the model's) read again.
  const std::int64_t refreshed = manager.ItemsRefreshed();
  wxTreeEvent key(wxEVT_TREE_KEY_DOWN, &tree);
  wxKeyEvent h(wxEVT_KEY_DOWN);
  h.m_keyCode = 'H';
  key.SetKeyEvent(h);
  tree.GetEventHandler()->ProcessEvent(key);
  WxSession::Pump();
  ASSERT_TRUE(block->HasFlags(node_flags::kHidden));
  EXPECT_EQ(manager.Rebuilds(), rebuilds);
  EXPECT_GE(manager.ItemsRefreshed() - refreshed, 1);
  EXPECT_LE(manager.ItemsRefreshed() - refreshed, 4);
  const wxTreeItemId row = FindItem(tree, tree.GetRootItem(), "Block 150");
  ASSERT_TRUE(row.IsOk());
  EXPECT_EQ(PixelOf(manager.Pictures().States(), tree.GetItemState(row), tree_pixels::kVisibility),
            TreeIcons::VisibilityColour(3));
}

// A mouse event on the tree at a point of the item: `dx` pixels from the left edge of its state
// icon, in the middle of its height.
void MouseOnItem(wxTreeCtrl& tree, const wxTreeItemId& item, wxEventType type, int dx, bool shift = false,
                 bool ctrl = false) {
  tree.EnsureVisible(item);
  WxSession::Pump();
  wxRect r;
  ASSERT_TRUE(tree.GetBoundingRect(item, r, false));
  const int y = r.y + r.height / 2;
  int left = 0;
  for (int flags = 0; left < r.width; ++left)
    if (tree.HitTest(wxPoint(left, y), flags) == item && (flags & wxTREE_HITTEST_ONITEMSTATEICON) != 0) break;
  wxMouseEvent e(type);
  e.SetPosition(wxPoint(left + dx, y));
  e.SetEventObject(&tree);
  e.m_shiftDown = shift;
  e.m_controlDown = ctrl;
  e.m_leftDown = type == wxEVT_LEFT_DOWN;
  tree.GetEventHandler()->ProcessEvent(e);
  WxSession::Pump();
}

std::vector<std::string> ChildNames(const CGroupObj& group) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < group.GetChildCount(); ++i) names.push_back(group.GetChildAt(i)->GetName());
  return names;
}

// A change of the tree comes as hints, several in one pass of the event loop (a project that
// opens sends five): the tree is made again once for them, at the next idle pass, or at once
// when anything asks the control for its items, so every read shows the document as it is.
TEST_F(MainWindowTest, TheHintsOfOnePassRebuildTheTreeOnceAndAReadBeforeThenSeesTheNewItems) {
  Start(folder.Project("box"));
  wxTreeCtrl& tree = *Frame()->ObjectsManager()->Tree();
  WxSession::Pump();
  // A rebuild deletes every item, the hidden root (the one item without a parent) among them.
  // (The count outlives the test: the tree's items go again with the frame.)
  auto rebuild_count = std::make_shared<int>(0);
  tree.Bind(wxEVT_TREE_DELETE_ITEM, [rebuild_count](wxTreeEvent& e) {
    auto* control = static_cast<wxTreeCtrl*>(e.GetEventObject());
    if (!control->GetItemParent(e.GetItem()).IsOk()) ++*rebuild_count;
    e.Skip();
  });
  const int& rebuilds = *rebuild_count;
  CKelviaDoc& doc = app.Session().Document();
  CGroupObj& interior = *doc.GetRoot()->GetInterior();
  testing::AddGroup(interior, "First");
  for (std::uint64_t hint : {doc_hints::kTree, doc_hints::kMates, doc_hints::kTree, doc_hints::kModel})
    doc.NotifyUpdate(nullptr, hint, nullptr);
  EXPECT_EQ(rebuilds, 0);
  WxSession::Pump();
  EXPECT_EQ(rebuilds, 1);
  EXPECT_TRUE(FindItem(tree, tree.GetRootItem(), "First").IsOk());
  EXPECT_EQ(rebuilds, 1);

  // Read at once through the control the test held since before the hint: its root's items, its
  // selection (the new current object), and a walk from the item at a point.
  const auto shown = [&](const wxTreeItemId& item) { return item.IsOk() ? gui::FromWx(tree.GetItemText(item)) : ""; };
  const std::vector<std::pair<const char*, std::function<std::string()>>> reads = {
      {"Second", [&] { return shown(FindItem(tree, tree.GetRootItem(), "Second")); }},
      {"Third", [&] { return shown(tree.GetSelection()); }},
      {"Fourth", [&] {
         int flags = 0;
         const wxTreeItemId top = tree.HitTest(wxPoint(2, 2), flags);
         const wxTreeItemId root = top.IsOk() ? tree.GetItemParent(top) : wxTreeItemId();
         return root.IsOk() ? shown(FindItem(tree, root, "Fourth")) : "no item at the top";
       }},
  };
  for (const auto& [name, read] : reads) {
    CGroupObj* added = testing::AddGroup(interior, name);
    ASSERT_TRUE(doc.SetCurrentObject(added, true, true, true)) << name;
    const int before = rebuilds;
    doc.NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
    EXPECT_EQ(rebuilds, before) << name;
    EXPECT_EQ(read(), name);
    EXPECT_EQ(rebuilds, before + 1) << name;
  }
}

TEST_F(MainWindowTest, TreeClicksOnStatesAndIconsShiftRangesPopupAndDeleteOnMates) {
  Start(folder.Project("box"));
  CObjectsManagerFrame& manager = *Frame()->ObjectsManager();
  wxTreeCtrl& tree = *manager.Tree();
  CKelviaDoc& doc = app.Session().Document();
  const auto item = [&](const char* name) { return FindItem(tree, tree.GetRootItem(), name); };
  const auto node = [&](const char* name) { return doc.GetRoot()->GetInterior()->FindChildByName(name); };
  for (const char* name : {"Locked", "Hidden"}) tree.EnsureVisible(item(name));
  WxSession::Pump();
  ASSERT_TRUE(tree.IsVisible(item("Locked")));
  // The state icon's first layer hides, its second marks; the icon disables.
  MouseOnItem(tree, item("Locked"), wxEVT_LEFT_DOWN, tree_pixels::kVisibility.x);
  EXPECT_EQ(doc.GetCurrentObject(), node("Locked"));
  EXPECT_TRUE(node("Locked")->HasFlags(node_flags::kHidden));
  EXPECT_EQ(PixelOf(manager.Pictures().States(), tree.GetItemState(item("Locked")), tree_pixels::kVisibility),
            TreeIcons::VisibilityColour(3));
  MouseOnItem(tree, item("Locked"), wxEVT_LEFT_DOWN, tree_pixels::kSelectionMark.x);
  EXPECT_TRUE(node("Locked")->HasFlags(node_flags::kSelected));
  MouseOnItem(tree, item("Off"), wxEVT_LEFT_DOWN, tree_pixels::kStateWidth + 12);
  EXPECT_EQ(doc.GetCurrentObject(), node("Off"));
  EXPECT_FALSE(node("Off")->HasFlags(node_flags::kDisabled));  // it was disabled: enabled again
  Frame()->SendCommand(cmd::kUndo);
  EXPECT_TRUE(node("Off")->HasFlags(node_flags::kDisabled));

  // Shift-click from "Rack" to "Off": every item shown between them is marked ("Board" lies in
  // the closed "Rack").
  Frame()->SendCommand(cmd::kUnselectAll);
  tree.SelectItem(item("Rack"));
  WxSession::Pump();
  MouseOnItem(tree, item("Off"), wxEVT_LEFT_DOWN, tree_pixels::kStateWidth + 40, true);
  for (const char* marked : {"Rack", "Locked", "Off"}) EXPECT_TRUE(node(marked)->HasFlags(node_flags::kSelected)) << marked;
  EXPECT_FALSE(node("Hidden")->HasFlags(node_flags::kSelected));
  EXPECT_FALSE(node("Rack")->AsGroupObj()->GetChildAt(0)->HasFlags(node_flags::kSelected));
  EXPECT_EQ(PixelOf(manager.Pictures().States(), tree.GetItemState(item("Locked")), tree_pixels::kSelectionMark),
            TreeIcons::MarkColour());

  // The popup of a mated object: its rows in the states of their rules.
  tree.SelectItem(item("Rack"));
  WxSession::Pump();
  std::unique_ptr<wxMenu> popup = manager.BuildPopupMenu();
  const auto menu_item = [&](int command) { return popup->FindItem(Frame()->Actions().ToolkitId(command)); };
  ASSERT_NE(menu_item(cmd::kShowMates), nullptr);
  EXPECT_TRUE(menu_item(cmd::kShowMates)->IsEnabled());
  EXPECT_TRUE(menu_item(cmd::kRename)->IsEnabled());
  EXPECT_TRUE(menu_item(cmd::kHide)->IsEnabled());
  EXPECT_FALSE(menu_item(cmd::kObjectProperties)->IsEnabled());  // its dialog comes later
  EXPECT_EQ(gui::FromWx(menu_item(cmd::kToggleSelectionMark)->GetItemLabelText()), "Select for Group");
  tree.SelectItem(item("Hidden"));
  WxSession::Pump();
  popup = manager.BuildPopupMenu();
  EXPECT_FALSE(menu_item(cmd::kShowMates)->IsEnabled());  // no mating

  // Delete on a mated object removes that mating's anchor; on a mating, the whole mating.
  const wxTreeItemId mates = item("Mates");
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = tree.GetFirstChild(mates, cookie);
  tree.SelectItem(tree.GetLastChild(first));
  WxSession::Pump();
  wxTreeEvent key(wxEVT_TREE_KEY_DOWN, &tree);
  wxKeyEvent del(wxEVT_KEY_DOWN);
  del.m_keyCode = WXK_DELETE;
  key.SetKeyEvent(del);
  tree.GetEventHandler()->ProcessEvent(key);
  WxSession::Pump();
  ASSERT_EQ(doc.Mates().size(), 2u);
  EXPECT_EQ(doc.Mates()[0]->GetMateCount(), 0);
  tree.SelectItem(tree.GetFirstChild(item("Mates"), cookie));
  WxSession::Pump();
  manager.RunCommand(cmd::kDelete);
  WxSession::Pump();
  ASSERT_EQ(doc.Mates().size(), 1u);
  EXPECT_EQ(doc.Mates()[0]->GetNode()->GetName(), "Locked");
  EXPECT_EQ(tree.GetChildrenCount(item("Mates"), false), 1u);
}

// Double clicks open what their items open: a model object its property dialog (a stand-in
// registered for solid blocks: the program has none yet), a fixed leaf its settings dialog on
// the leaf's page (the dialog is not in the program yet: only the page is kept), a mated object
// of "Mates" makes that object current; a group without a dialog and a fixed group open nothing.
TEST_F(MainWindowTest, DoubleClicksOnTreeItemsOpenWhatTheirItemsOpen) {
  Start(folder.Project("box"));
  CObjectsManagerFrame& manager = *Frame()->ObjectsManager();
  wxTreeCtrl& tree = *manager.Tree();
  CKelviaDoc& doc = app.Session().Document();
  CCompObj* block = CreateCompObj(kPropsSBL, kGeomBox);
  block->SetName("Block");
  doc.GetRoot()->GetInterior()->AddChild(block);
  block->Release();
  doc.NotifyUpdate(nullptr, 0x400, nullptr);
  WxSession::Pump();
  CPropertyPanel* panel = reinterpret_cast<CPropertyPanel*>(&manager);  // an address the document keeps
  int opened = 0;
  PropsKindHooks hooks;
  hooks.create_property_panel = [&](CModelProps&, CCompObj* comp, IModelDocument*, CParentWindow*) {
    ++opened;
    EXPECT_EQ(comp, block);
    return panel;
  };
  RegisterPropsKindHooks(kPropsSBL, hooks);
  const auto item = [&](const char* name) { return FindItem(tree, tree.GetRootItem(), name); };
  // On the label: fixed items have no state icon to measure from.
  const auto double_click = [&](const wxTreeItemId& at) {
    ASSERT_TRUE(at.IsOk());
    tree.EnsureVisible(at);
    WxSession::Pump();
    wxRect label;
    ASSERT_TRUE(tree.GetBoundingRect(at, label, true));
    wxMouseEvent e(wxEVT_LEFT_DCLICK);
    e.SetPosition(wxPoint(label.x + label.width / 2, label.y + label.height / 2));
    e.SetEventObject(&tree);
    tree.GetEventHandler()->ProcessEvent(e);
    WxSession::Pump();
  };
  double_click(item("Block"));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(doc.GetCurrentObject(), block);
  EXPECT_EQ(doc.GetObjectDialog(), panel);
  doc.FinishObjectDialog(false);
  RegisterPropsKindHooks(kPropsSBL, {});

  // The solver's page item runs its settings sheet on that page: its modal loop is looked at
  // when it goes idle.
  std::vector<std::string> sheets;
  std::vector<int> pages;
  const auto look = [&](wxIdleEvent& e) {
    e.Skip();
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d != nullptr && d->IsModal()) {
        sheets.push_back(gui::FromWx(d->GetTitle()));
        auto* tabs = dynamic_cast<wxChoice*>(d->FindWindow(12320));
        pages.push_back(tabs != nullptr ? tabs->GetSelection() : -1);
        d->EndModal(wxID_CANCEL);
      }
  };
  wxTheApp->Bind(wxEVT_IDLE, look);
  double_click(item("Plot File"));
  WxSession::PumpUntil([&] { return !sheets.empty(); }, 3000);
  wxTheApp->Unbind(wxEVT_IDLE, look);
  EXPECT_EQ(sheets, (std::vector<std::string>{"Solver Settings"}));
  EXPECT_EQ(pages, (std::vector<int>{2}));
  EXPECT_EQ(manager.SettingsPage(), -1);  // taken by the sheet it opened
  EXPECT_EQ(doc.GetCurrentObject(), nullptr);  // a fixed item: no current object

  // "Mates": the mating of "Board" with "Locked"; its mated object's entry makes "Locked" current.
  const wxTreeItemId mates = item("Mates");
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = tree.GetFirstChild(mates, cookie);
  tree.Expand(first);
  double_click(tree.GetLastChild(first));
  ASSERT_NE(doc.GetCurrentObject(), nullptr);
  EXPECT_EQ(doc.GetCurrentObject()->GetName(), "Locked");

  double_click(item("Locked"));  // a group: no dialog
  EXPECT_FALSE(doc.IsObjectDialogOpen());
  double_click(item("Solver Settings"));
  EXPECT_FALSE(doc.IsObjectDialogOpen());
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(doc.IsObjectDialogOpen());
  EXPECT_EQ(opened, 1);
}

TEST_F(MainWindowTest, DraggingInTheTreeMovesCopiesOrRefusesWithItsCursorAndUndoes) {
  Start(folder.Project("box"));
  CObjectsManagerFrame& manager = *Frame()->ObjectsManager();
  wxTreeCtrl& tree = *manager.Tree();
  CKelviaDoc& doc = app.Session().Document();
  const auto item = [&](const char* name) { return FindItem(tree, tree.GetRootItem(), name); };
  const auto interior = [&] { return doc.GetRoot()->GetInterior(); };
  const auto drag = [&](const char* name) {
    wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, &tree, item(name));
    begin.Veto();  // as the tree sends it: refused unless its handler allows it
    tree.GetEventHandler()->ProcessEvent(begin);
    return begin.IsAllowed();
  };
  const auto drop = [&](const wxTreeItemId& target) {
    wxTreeEvent end(wxEVT_TREE_END_DRAG, &tree, target);
    tree.GetEventHandler()->ProcessEvent(end);
    WxSession::Pump();
  };
  for (const char* name : {"Rack", "Hidden"}) tree.EnsureVisible(item(name));
  WxSession::Pump();
  const std::vector<std::string> before = ChildNames(*interior());
  ASSERT_EQ(before, (std::vector<std::string>{"Rack", "Locked", "Off", "Hidden"}));

  // Onto itself: the "no" cursor, and the drop changes nothing and leaves no step.
  ASSERT_TRUE(drag("Hidden"));
  MouseOnItem(tree, item("Hidden"), wxEVT_MOTION, 50);
  EXPECT_TRUE(tree.GetCursor().IsSameAs(manager.NoDropCursor()));
  drop(item("Hidden"));
  EXPECT_EQ(ChildNames(*interior()), before);
  EXPECT_FALSE(doc.Undo(true));

  // Onto the closed "Rack": a move, put behind it; the project objects take a copy, with Ctrl a move.
  ASSERT_TRUE(drag("Hidden"));
  MouseOnItem(tree, item("Rack"), wxEVT_MOTION, 50);
  EXPECT_TRUE(tree.GetCursor().IsSameAs(manager.MoveCursor()));
  MouseOnItem(tree, item("Project Objects"), wxEVT_MOTION, 50);
  EXPECT_TRUE(tree.GetCursor().IsSameAs(manager.CopyCursor()));
  MouseOnItem(tree, item("Project Objects"), wxEVT_MOTION, 50, false, true);
  EXPECT_TRUE(tree.GetCursor().IsSameAs(manager.MoveCursor()));
  drop(item("Rack"));
  EXPECT_FALSE(manager.IsDragging());
  EXPECT_EQ(ChildNames(*interior()), (std::vector<std::string>{"Rack", "Hidden", "Locked", "Off"}));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(gui::FromWx(tree.GetItemText(tree.GetSelection())), "Hidden");  // the moved object is current
  Frame()->SendCommand(cmd::kUndo);
  EXPECT_EQ(ChildNames(*interior()), before);
  Frame()->SendCommand(cmd::kRedo);
  EXPECT_EQ(ChildNames(*interior()), (std::vector<std::string>{"Rack", "Hidden", "Locked", "Off"}));

  // A copy into the project objects; the tree shows it there.
  ASSERT_TRUE(drag("Locked"));
  drop(item("Project Objects"));
  EXPECT_EQ(ChildNames(*doc.GetProjectObjects()), (std::vector<std::string>{"Locked", "Spare"}));
  EXPECT_EQ(ChildNames(*interior()), (std::vector<std::string>{"Rack", "Hidden", "Locked", "Off"}));
  EXPECT_EQ(tree.GetChildrenCount(item("Project Objects"), false), 2u);
  // The model's root is not dragged at all.
  wxTreeItemIdValue cookie;
  wxTreeItemId root = tree.GetFirstChild(tree.GetRootItem(), cookie);
  for (int i = 0; i < 4; ++i) root = tree.GetNextChild(tree.GetRootItem(), cookie);
  ASSERT_EQ(manager.EntryOf(root)->node, doc.GetRoot());
  wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, &tree, root);
  begin.Veto();
  tree.GetEventHandler()->ProcessEvent(begin);
  EXPECT_FALSE(begin.IsAllowed());
  EXPECT_FALSE(manager.IsDragging());
}

// A rack inserted by its row (33040) becomes current: the page shows its own rows.
TEST_F(MainWindowTest, InformationPageShowsAnInsertedRacksRows) {
  Start(folder.Project("box"));
  Frame()->SendCommand(33040);
  WxSession::Pump();
  ASSERT_NE(app.Session().Document().GetCurrentObject(), nullptr);
  EXPECT_EQ(app.Session().Document().GetCurrentObject()->runtimeClass().name, "CRack");
  const std::string page = Frame()->ObjectsManager()->InformationShown();
  EXPECT_NE(page.find("<tr><td>State</td><td>Normal operated</td></tr>"), std::string::npos) << page;
  EXPECT_NE(page.find("<tr><td>Maximum Inlet Temperature</td>"), std::string::npos) << page;
  EXPECT_NE(page.find("Servers"), std::string::npos) << page;
}

// The page's "&Copy" (its context menu): the page as rich text and as plain text on the
// clipboard, the rich text reading back as the plain text; a name with braces and a backslash
// survives both.
TEST_F(MainWindowTest, TheInformationPagesCopyPutsItsRichTextAndItsPlainText) {
  Start(folder.Project("box"));
  CKelviaDoc& doc = app.Session().Document();
  CNodeObj* rack = doc.GetRoot()->GetInterior()->FindChildByName("Rack");
  ASSERT_NE(rack, nullptr);
  rack->SetName("x{y}\\z");
  ASSERT_TRUE(doc.SetCurrentObject(rack, true, true, true));
  WxSession::Pump();
  wxHtmlWindow& page = *Frame()->ObjectsManager()->Information();
  prompt->menu_choices.push_back(wxID_COPY);
  wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, page.GetId());
  menu.SetEventObject(&page);
  page.GetEventHandler()->ProcessEvent(menu);
  ASSERT_EQ(prompt->menus.size(), 1u);
  ASSERT_EQ(prompt->menus[0].size(), 1u);
  EXPECT_EQ(prompt->menus[0][0].first, wxID_COPY);

  const std::optional<std::string> plain = common::PasteTextFromClipboard();
  ASSERT_TRUE(plain);
  EXPECT_NE(plain->find("Object Name"), std::string::npos) << *plain;
  EXPECT_NE(plain->find("x{y}\\z"), std::string::npos) << *plain;
  std::string rich;
  {
    wxClipboardLocker lock;
    ASSERT_TRUE(!!lock);
    wxCustomDataObject data{wxDataFormat(common::kRichTextFormat)};
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    rich.assign(static_cast<const char*>(data.GetData()), data.GetSize());
  }
  rich = rich.c_str();  // the desktop may pad the block with zeros
  EXPECT_EQ(rich.rfind("{\\rtf1", 0), 0u) << rich.substr(0, 80);
  EXPECT_NE(rich.find("x\\{y\\}\\\\z"), std::string::npos) << rich;
  EXPECT_EQ(common::RichTextToPlain(rich), *plain);
}

TEST_F(MainWindowTest, InformationPageShowsTheCurrentObjectAndItsUnitLinkChangesTheUnit) {
  Start(folder.Project("box"));
  CObjectsManagerFrame& manager = *Frame()->ObjectsManager();
  wxTreeCtrl& tree = *manager.Tree();
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Rack"));
  WxSession::Pump();
  const std::string rack = manager.InformationShown();
  EXPECT_NE(rack.find("<tr><td>Object Name</td><td>Rack</td></tr>"), std::string::npos) << rack;
  EXPECT_NE(rack.find("<tr><td>Number of objects with power</td><td>0</td></tr>"), std::string::npos) << rack;
  // Without a current object the tree's entry reports: the grid zones' parameters.
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Parameters"));
  WxSession::Pump();
  EXPECT_EQ(app.Session().Document().GetCurrentObject(), nullptr);
  EXPECT_NE(manager.InformationShown().find("<h4>Parameters</h4>"), std::string::npos) << manager.InformationShown();

  // The length unit's link offers the category's units with the current one checked; another
  // one chosen shows in the page.
  common::CUnitsCategory& length = app.Session().Document().App().Units().Category(9);
  const std::string before = length.CurrentUnit().name;
  const int was = length.current;
  const std::size_t other = was == 0 ? 1 : 0;
  const std::string link = "www." + before;
  ASSERT_NE(manager.InformationShown().find("href=\"" + link + "\""), std::string::npos);
  prompt->menu_choices.push_back(static_cast<int>(other) + 1);
  wxHtmlLinkEvent click(manager.Information()->GetId(), wxHtmlLinkInfo(gui::ToWx(link)));
  click.SetEventObject(manager.Information());
  manager.Information()->GetEventHandler()->ProcessEvent(click);
  WxSession::Pump();
  ASSERT_EQ(prompt->menus.size(), 1u);
  ASSERT_EQ(prompt->menus[0].size(), length.units.size());
  EXPECT_TRUE(prompt->menus[0][static_cast<std::size_t>(was)].second);  // the unit it was, checked
  EXPECT_EQ(prompt->menus[0][0].first, 1);
  EXPECT_EQ(length.CurrentUnit().name, length.units[other].name);
  EXPECT_NE(manager.InformationShown().find("href=\"www." + length.units[other].name + "\""), std::string::npos)
      << manager.InformationShown();

  // Ctrl+Shift+H switches the page's report mode: an imported body adds its volumetric accuracy,
  // and again takes it away; the current object stays shown (H alone would hide it).
  Ref<CImportObj> body = parametric_testing::ImportedBoxBody(0.04, 0.02, 0.01);
  CKelviaDoc& doc = app.Session().Document();
  doc.GetRoot()->GetInterior()->AddChild(body.get());
  ASSERT_TRUE(doc.SetCurrentObject(body.get(), true, true, true));
  WxSession::Pump();
  EXPECT_NE(manager.InformationShown().find("<h3>Resolution</h3>"), std::string::npos) << manager.InformationShown();
  EXPECT_EQ(manager.InformationShown().find("Volumetric Accuracy"), std::string::npos);
  const auto ctrl_shift_h = [&] {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = 'H';
    key.SetControlDown(true);
    key.SetShiftDown(true);
    key.SetEventObject(&tree);
    tree.GetEventHandler()->ProcessEvent(key);
    WxSession::Pump();
  };
  ctrl_shift_h();
  EXPECT_TRUE(manager.ReportMode());
  EXPECT_NE(manager.InformationShown().find("<h3>Volumetric Accuracy</h3>"), std::string::npos) << manager.InformationShown();
  EXPECT_FALSE(body->HasFlags(node_flags::kHidden));
  ctrl_shift_h();
  EXPECT_FALSE(manager.ReportMode());
  EXPECT_EQ(manager.InformationShown().find("Volumetric Accuracy"), std::string::npos);
}

TEST_F(MainWindowTest, PackageModeBarShowsTheCurrentObjectAndEnterAppliesIt) {
  // The box with a block in it and a wall patch on its X max side.
  std::string project;
  {
    CAppContext context;
    CKelviaDoc doc(context);
    testing::MakeBoxProject(doc);
    CCompObj* block = CreateCompObj(kPropsSBL, kGeomBox);
    block->SetName("Block");
    doc.GetRoot()->GetInterior()->AddChild(block);
    block->Release();
    CCompObj* patch = CreateCompObj(kPropsEWP, kGeomRect);
    patch->SetName("Patch");
    doc.GetRoot()->GetEnclosure()->GetSideOf(0, 1)->AddChild(patch);
    patch->Release();
    for (auto [kind, geometry, name] : {std::tuple{kPropsPLT, kGeomRect, "Plate"}, std::tuple{kPropsMPO, kGeomPoint, "Probe"},
                                        std::tuple{kPropsSBL, kGeomIBlock, "Slope"}, std::tuple{kPropsPLT, kGeomBaffle, "Baffle"}}) {
      CCompObj* part = CreateCompObj(kind, geometry);
      part->SetName(name);
      const double size[3] = {0.02, 0.03, 0.05}, slant[3] = {0.1, 0.03, 0.04};
      if (geometry == kGeomIBlock) {  // and a quarter turn about y: its x along the container's -Z
        part->SetSize(size);
        common::CTransform turned = part->GetTransform();
        turned.RotateQuarterTurns(1, 1);
        part->SetTransform(turned);
      }
      if (geometry == kGeomBaffle) part->SetSize(slant);
      doc.GetRoot()->GetInterior()->AddChild(part);
      part->Release();
    }
    project = (folder.path / "parts.hcb").string();
    ASSERT_TRUE(doc.SaveProject(project));
  }
  Start(project);
  CPckgModeBar& bar = *Frame()->PackageModeBar();
  wxTreeCtrl& tree = *Frame()->ObjectsManager()->Tree();
  CKelviaDoc& doc = app.Session().Document();
  EXPECT_TRUE(bar.IsShown());
  EXPECT_FALSE(Frame()->GridModeBar()->IsShown());
  // The parts all stand at the origin, conflicts that would refuse grid mode; the bars are
  // what this test is about.
  doc.hasModelConflicts = nullptr;
  // Grid mode swaps the bars, build mode swaps them back.
  Frame()->SendCommand(cmd::kGridMode);
  Frame()->UpdateBars();
  EXPECT_TRUE(Frame()->GridModeBar()->IsShown());
  EXPECT_FALSE(bar.IsShown());
  Frame()->SendCommand(cmd::kBuildMode);
  Frame()->UpdateBars();
  ASSERT_TRUE(bar.IsShown());

  // A plain group has no size page: the position rows move up into its place.
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Rack"));
  WxSession::Pump();
  EXPECT_EQ(gui::FromWx(bar.Name()->GetValue()), "Rack");
  EXPECT_FALSE(bar.SizePage()->IsShown());
  const int without_page = bar.PositionLabel()->GetPosition().y;
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Block"));
  WxSession::Pump();
  ASSERT_TRUE(bar.SizePage()->IsShown());
  EXPECT_GT(bar.PositionLabel()->GetPosition().y, without_page + bar.SizePage()->GetSize().y / 2);
  EXPECT_EQ(gui::FromWx(bar.SizeLabel(0)->GetLabel()), "dx, +X =");
  // Properties... and Painting... show their commands' rules, as the menu rows do (their
  // dialogs not built yet: disabled, never enabled and silent).
  bar.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (int command : {cmd::kObjectProperties, 32806}) {
    wxButton* button = bar.CommandButton(command);
    ASSERT_NE(button, nullptr) << command;
    const actions::Action* row = Frame()->Actions().Find(command);
    EXPECT_EQ(button->IsEnabled(), row != nullptr && row->run && row->IsEnabled()) << command;
  }
  // Enter in a size field applies the bar: twice the width, one step that Undo takes back.
  double before[3] = {0, 0, 0};
  doc.GetCurrentObject()->GetSize(before);
  bar.SizeField(0)->ChangeValue("2*" + bar.SizeField(0)->GetValue());
  PressEnter(bar.SizeField(0));
  WxSession::Pump();
  double after[3] = {0, 0, 0};
  doc.GetCurrentObject()->GetSize(after);
  EXPECT_NEAR(after[0], 2 * before[0], 1e-12);
  EXPECT_NEAR(after[1], before[1], 1e-12);
  Frame()->SendCommand(cmd::kUndo);
  WxSession::Pump();
  doc.GetRoot()->GetInterior()->FindChildByName("Block")->GetSize(after);
  EXPECT_NEAR(after[0], before[0], 1e-12);

  // On the X max side: "X max", quarter turns about X only, the X position fixed.
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Patch"));
  WxSession::Pump();
  ASSERT_EQ(doc.GetCurrentObject()->GetName(), "Patch");
  EXPECT_EQ(gui::FromWx(bar.Side()->GetStringSelection()), "X max");
  EXPECT_TRUE(bar.TurnButton(0, 1)->IsEnabled());
  EXPECT_FALSE(bar.TurnButton(1, 1)->IsEnabled());
  EXPECT_TRUE(bar.TurnButton(1, 2)->IsEnabled());
  EXPECT_FALSE(bar.PositionField(0)->IsEnabled());
  EXPECT_TRUE(bar.PositionField(1)->IsEnabled());
  // Asked for while the object shows neither, the thickness and slope rows stay hidden.
  EXPECT_FALSE(bar.Thickness()->IsShownOnScreen());
  EXPECT_FALSE(bar.SlopeAngle()->IsShownOnScreen());

  // A plate's thickness of 0 is refused with 443 and the plate keeps its size; a point
  // component has no size page and no turns.
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Plate"));
  WxSession::Pump();
  ASSERT_EQ(doc.GetCurrentObject()->GetName(), "Plate");
  ASSERT_TRUE(bar.Thickness()->IsShownOnScreen());
  double plate[3] = {0, 0, 0};
  doc.GetCurrentObject()->GetSize(plate);
  prompt->messages.clear();
  bar.Thickness()->ChangeValue("0");
  PressEnter(bar.Thickness());
  WxSession::Pump();
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text, "Please enter a number greater than 0.");
  double kept[3] = {0, 0, 0};
  doc.GetCurrentObject()->GetSize(kept);
  EXPECT_EQ(std::vector<double>(kept, kept + 3), std::vector<double>(plate, plate + 3));
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Probe"));
  WxSession::Pump();
  ASSERT_EQ(doc.GetCurrentObject()->GetName(), "Probe");
  EXPECT_FALSE(bar.SizePage()->IsShown());
  EXPECT_FALSE(bar.TurnButton(2, 1)->IsEnabled());
  EXPECT_TRUE(bar.PositionField(0)->IsEnabled());
  // An inclined block (second height 0.04 m) given a slope of 0.05 m at 36.8699 degrees: its
  // sizes become 0.04 and 0.07 m as they are typed, and Enter gives the block those sizes.
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Slope"));
  WxSession::Pump();
  ASSERT_EQ(doc.GetCurrentObject()->GetName(), "Slope");
  ASSERT_TRUE(bar.SlopeLength()->IsShownOnScreen());
  // Typed and read in the bar's units (lengths category 9, angles category 1).
  const common::CUnitsTable& units = app.Context().Units();
  const auto shown = [&](int category, double si) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", units.FromSICurrent(category, si, false));
    return std::string(text);
  };
  const auto read = [&](wxTextCtrl* field) { return units.ToSICurrent(9, std::stod(gui::FromWx(field->GetValue())), false); };
  bar.SlopeLength()->SetValue(shown(9, 0.05));
  bar.SlopeAngle()->SetValue(shown(1, 36.8699 * std::acos(-1.0) / 180));
  EXPECT_NEAR(read(bar.SizeField(1)), 0.04, 1e-5);
  EXPECT_NEAR(read(bar.SizeField(2)), 0.07, 1e-5);
  PressEnter(bar.SizeField(1));
  WxSession::Pump();
  double sloped[3] = {0, 0, 0};
  doc.GetRoot()->GetInterior()->FindChildByName("Slope")->GetSize(sloped);
  EXPECT_NEAR(sloped[1], 0.04, 1e-5);
  EXPECT_NEAR(sloped[2], 0.07, 1e-5);
  EXPECT_EQ(gui::FromWx(bar.SizeLabel(0)->GetLabel()), "dx, -Z =");  // turned a quarter about y
  // A (0.1, 0.03, 0.04) baffle shows its length in its plane, 0.05 m; given (0.1, 0.1) it keeps
  // its slant: (0.1, 0.06, 0.08).
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Baffle"));
  WxSession::Pump();
  ASSERT_EQ(doc.GetCurrentObject()->GetName(), "Baffle");
  EXPECT_NEAR(read(bar.SizeField(1)), 0.05, 1e-9);
  bar.SizeField(1)->ChangeValue(shown(9, 0.1));
  PressEnter(bar.SizeField(1));
  WxSession::Pump();
  double baffle[3] = {0, 0, 0};
  doc.GetRoot()->GetInterior()->FindChildByName("Baffle")->GetSize(baffle);
  EXPECT_NEAR(baffle[0], 0.1, 1e-9);
  EXPECT_NEAR(baffle[1], 0.06, 1e-9);
  EXPECT_NEAR(baffle[2], 0.08, 1e-9);
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Patch"));
  WxSession::Pump();

  // The origin anchor's mates fill the list after the mates hint; it shows with the Mate tool only.
  CMateAnchor& anchor = *doc.GetPendingMate();
  anchor.Init(doc.GetCurrentObject(), 0, 1, 0.0);
  Ref<CMateObj> mate(new CMateObj);
  mate->Init(doc.GetRoot()->GetInterior()->FindChildByName("Block"), 0, -1, 0.0);
  anchor.AddMate(mate.get());
  doc.NotifyUpdate(nullptr, 0x20, nullptr);
  WxSession::Pump();
  ASSERT_EQ(bar.MatesList()->GetCount(), 1u);
  EXPECT_EQ(gui::FromWx(bar.MatesList()->GetString(0)), "Block");
  EXPECT_FALSE(bar.MatesList()->IsShownOnScreen());
}

TEST_F(MainWindowTest, OpenAndTheRecentFilesOpenAnotherProject) {
  const std::string box = folder.Project("box");
  const std::string other = folder.Project("other", "Extra");
  Start(box);
  prompt->files.push_back(other);
  Frame()->SendCommand(cmd::kOpen);
  WxSession::Pump();
  EXPECT_EQ(Title(), "other - Boardwise");
  wxTreeCtrl& tree = *Frame()->ObjectsManager()->Tree();
  EXPECT_TRUE(FindItem(tree, tree.GetRootItem(), "Extra").IsOk());
  EXPECT_EQ(gui::FromWx(Frame()->ObjectsManager()->GetTitle()), "other - Objects Manager");
  // The second recent file is the first project.
  wxCommandEvent recent(wxEVT_MENU, wxID_FILE2);
  Frame()->ProcessWindowEvent(recent);
  WxSession::Pump();
  EXPECT_EQ(Title(), "box - Boardwise");
  EXPECT_FALSE(FindItem(*Frame()->ObjectsManager()->Tree(), Frame()->ObjectsManager()->Tree()->GetRootItem(), "Extra").IsOk());

  // The recent files stay one block right above Exit, one separator before them and after.
  wxMenu* file = Frame()->GetMenuBar()->GetMenu(0);
  std::vector<std::string> tail;
  for (wxMenuItem* item : file->GetMenuItems())
    tail.push_back(item->IsSeparator() ? "-" : item->GetId() >= wxID_FILE1 && item->GetId() <= wxID_FILE9 ? "file"
                                                : gui::FromWx(item->GetItemLabelText()));
  ASSERT_GE(tail.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(tail.end() - 5, tail.end()), (std::vector<std::string>{"-", "file", "file", "-", "Exit"}));
}

// View -> Convergence Monitor opens the open project's monitor, which a run's records reach
// through the application's run host; a second time closes it, and it goes with its project.
TEST_F(MainWindowTest, ConvergenceMonitorFollowsTheRunHostAndGoesWithItsProject) {
  const std::string box = folder.Project("box");
  const std::string other = folder.Project("other");
  Start(box);
  EXPECT_EQ(Frame()->Monitor(), nullptr);
  Frame()->SendCommand(cmd::kConvergenceMonitor);
  WxSession::Pump();
  CMonitorWnd* monitor = Frame()->Monitor();
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(gui::FromWx(monitor->GetTitle()), "Convergence Monitor - box");
  ASSERT_NE(app.Host().monitorEvents, nullptr);
  const int refreshes = monitor->RefreshCount();
  app.Host().monitorEvents->Redraw();
  EXPECT_TRUE(WxSession::PumpUntil([&] { return monitor->RefreshCount() > refreshes; }));
  Frame()->SendCommand(cmd::kConvergenceMonitor);
  WxSession::Pump();
  EXPECT_EQ(Frame()->Monitor(), nullptr);
  // A run's start opens it again; opening another project closes it.
  ASSERT_TRUE(app.Host().showMonitor);
  app.Host().showMonitor();
  ASSERT_NE(Frame()->Monitor(), nullptr);
  prompt->files.push_back(other);
  Frame()->SendCommand(cmd::kOpen);
  WxSession::Pump();
  EXPECT_EQ(Title(), "other - Boardwise");
  EXPECT_EQ(Frame()->Monitor(), nullptr);
}

// Before a run the layered board's cells are prepared under the progress window, on a thread of
// their own while the other windows wait; Cancel there abandons the run: no solver starts.
TEST_F(MainWindowTest, BoardPreparationBeforeARunShowsItsProgressAndCancelStartsNoSolver) {
  Start(folder.Project("box"));
  CKelviaDoc& doc = app.Session().Document();
  const double box[3] = {0.1, 0.1, 0.1};
  doc.ResizeModel(box, nullptr, false);
  Ref<CNewPcbObj> layered(new CNewPcbObj);
  const double board[3] = {0.08, 0.08, 0.0016};
  layered->GetBoardGroup()->SetSize(board);
  layered->GetBoardGroup()->mode = CNewPcbBoardGrp::kImportedVias;  // a block each grid cell
  layered->RecomputeBoard();
  CTransform at;
  at.Trans = {0.01, 0.01, 0.01};
  layered->SetTransform(at);
  doc.GetRoot()->GetInterior()->AddChild(layered.get());
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  app.Host().solverPath = SOLVER;
  app.Host().doubleSolverPath = SOLVER;
  // A board as slow to prepare as a big one, so that the user has the time to cancel.
  std::atomic<std::thread::id> preparing_thread{};
  app.Host().preparation.prepare_cell = [&](CSolvElemsContainer& cells, std::int32_t index) {
    preparing_thread = std::this_thread::get_id();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    PrepareBoardCell(cells, index);
  };

  wxString shown;
  bool frame_enabled = true;
  wxTimer user;
  user.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    for (wxWindow* top : wxTopLevelWindows) {
      auto* text = dynamic_cast<wxStaticText*>(top->FindWindow(1137));
      if (top->GetLabel() != "Please Wait.." || text == nullptr || text->GetLabel().empty() || !shown.empty()) continue;
      shown = text->GetLabel();
      frame_enabled = Frame()->IsEnabled();
      wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
      click.SetEventObject(top->FindWindow(wxID_CANCEL));
      top->FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(click);
    }
  });
  user.Start(20);
  Frame()->SendCommand(cmd::kSolverStart);
  user.Stop();
  EXPECT_EQ(shown.rfind("Processing PCB - ", 0), 0u) << shown;
  EXPECT_NE(preparing_thread.load(), std::this_thread::get_id());
  EXPECT_FALSE(frame_enabled);
  EXPECT_TRUE(Frame()->IsEnabled());
  EXPECT_FALSE(Frame()->RunPending());
  EXPECT_FALSE(app.Session().IsSolverRunning());
}

// The solver's leaks are its own tests' to check: the window tests' leak suppressions are the
// toolkit's, not the MPI runtime's, so under the sanitizers the solver these tests start ends
// with a leak report and its status says so. Its children run without the leak checker.
// (Until the end of the test: the built modeller started by later tests keeps its checker.)
struct SolverChildrenWithoutLeakCheck {
  SolverChildrenWithoutLeakCheck() {
    ::setenv("ASAN_OPTIONS", (kept.empty() ? std::string("detect_leaks=0") : kept + ":detect_leaks=0").c_str(), 1);
  }
  ~SolverChildrenWithoutLeakCheck() {
    if (had) {
      ::setenv("ASAN_OPTIONS", kept.c_str(), 1);
    } else {
      ::unsetenv("ASAN_OPTIONS");
    }
  }
  const bool had = std::getenv("ASAN_OPTIONS") != nullptr;
  const std::string kept = had ? std::getenv("ASAN_OPTIONS") : "";
};

// A run stopped at its pass limit says so and offers Continue: the bundled fan box limited to
// 50 passes, Yes to Continue twice, each a restart from the fields the run before it left (the
// Restart/Stop button's run, the run rules kept), and the third run ends converged; the monitor
// data holds the three runs' histories one after another (a fresh start would clear them).
TEST_F(MainWindowTest, ARunStoppedAtItsLimitContinuesToConvergence) {
  const SolverChildrenWithoutLeakCheck no_leak_check;
  const fs::path project = folder.path / "fan-box.hcb";
  fs::copy_file(fs::path(SOURCE_ROOT) / "examples" / "fan-box-project" / "fan-box.hcb", project);
  app.Host().solverPath = SOLVER;
  app.Host().doubleSolverPath = SOLVER;
  Start(project.string());
  app.Session().Document().GetSolverSettings()->maxIterations = 50;
  prompt->answers = {gui::Answer::yes, gui::Answer::yes, gui::Answer::no};
  Frame()->SendCommand(cmd::kSolverStart);
  ASSERT_TRUE(Frame()->RunPending()) << (prompt->messages.empty() ? "" : prompt->messages.back().text);
  const std::string asked = std::string(kMsgIterations) + kMsgOfferContinue;
  const auto count_asked = [&] {
    int n = 0;
    for (const auto& m : prompt->messages) n += m.text == asked;
    return n;
  };
  bool restart_rule_seen = false;
  ASSERT_TRUE(WxSession::PumpUntil(
      [&] {
        if (count_asked() > 0 && Frame()->RunPending())
          restart_rule_seen |= gui::QueryCommand(*Frame(), Frame()->Actions().ToolkitId(cmd::kSolverRestart)).enabled;
        return !Frame()->RunPending();
      },
      120000));
  WxSession::Pump();
  EXPECT_EQ(count_asked(), 2);
  EXPECT_TRUE(restart_rule_seen);
  ASSERT_TRUE(app.Session().LastOutcome().has_value());
  EXPECT_EQ(app.Session().LastOutcome()->end, RunEnd::kConverged) << app.Session().LastOutcome()->lastLine;
  EXPECT_EQ(prompt->messages.back().text, std::string("Solution converged.") + kMsgOfferToView);
  const CMonitorData& data = *app.Session().Document().GetMonitorData();
  ASSERT_EQ(data.logs.size(), 3u);
  EXPECT_TRUE(prompt->answers.empty());
}

// Solve -> Start/Stop on a small steady project runs the built solver: its start opens the
// monitor and enables Stop and Abort on the menu and the Main bar; the run converges, the
// monitor shows the steady chart of the records the project now holds, and the rules come back.
TEST_F(MainWindowTest, SolveStartRunsTheSolverToConvergenceIntoTheMonitor) {
  const SolverChildrenWithoutLeakCheck no_leak_check;
  const fs::path project = folder.path / "box.hcb";
  fs::copy_file(fs::path(FIXTURES) / "steady-block.hcb", project);
  // The steady project asks for single precision: the one solver serves as both programs.
  app.Host().solverPath = SOLVER;
  app.Host().doubleSolverPath = SOLVER;
  Start(project.string());
  const auto enabled = [&](int id) {
    WxSession::Pump();
    const gui::CommandState rule = gui::QueryCommand(*Frame(), Frame()->Actions().ToolkitId(id));
    return rule.handled && rule.enabled;
  };
  wxAuiToolBar& main_bar = *Frame()->Bars().Bar("Main");
  const auto button = [&](int id) { return main_bar.GetToolEnabled(Frame()->Actions().ToolkitId(id)); };
  EXPECT_TRUE(enabled(cmd::kSolverStart));
  EXPECT_FALSE(enabled(cmd::kSolverStop));
  EXPECT_FALSE(enabled(cmd::kSolverAbort));
  EXPECT_FALSE(button(cmd::kSolverAbort));
  ASSERT_EQ(Frame()->Monitor(), nullptr);

  EXPECT_FALSE(enabled(cmd::kStartVistrane)) << "no plot file yet";
  // The conduction-only project keeps its enclosure fan: the model check warns of fans without
  // flow, and No to looking at the warnings lets the run go. Yes to the question at the run's
  // end: the results go to the viewer.
  prompt->answers.push_back(gui::Answer::no);
  prompt->answers.push_back(gui::Answer::yes);
  Frame()->SendCommand(cmd::kSolverStart);
  EXPECT_EQ(prompt->messages.empty() ? std::string() : prompt->messages.front().text,
            "The case you are trying to run contains warnings.\nDo you wish to view them?");
  ASSERT_TRUE(Frame()->RunPending()) << (prompt->messages.empty() ? "" : prompt->messages.back().text);
  ASSERT_NE(Frame()->Monitor(), nullptr);
  // The monitor floats over the main window (maximised, it would hide it) and was shown without
  // being activated: the keys typed after Start reach the main window.
  EXPECT_TRUE(Frame()->Monitor()->HasFlag(wxFRAME_FLOAT_ON_PARENT));
  EXPECT_TRUE(Frame()->ObjectsManager() == nullptr || Frame()->ObjectsManager()->HasFlag(wxFRAME_FLOAT_ON_PARENT));
  // Read at once, without pumping: a solver running after the reads was running during them.
  Frame()->UpdateBars();
  const auto rule_now = [&](int id) {
    return gui::QueryCommand(*Frame(), Frame()->Actions().ToolkitId(id)).enabled;
  };
  const bool stop = rule_now(cmd::kSolverStop), start_again = rule_now(cmd::kSolverStart);
  const bool abort_button = button(cmd::kSolverAbort);
  if (app.Session().IsSolverRunning()) {
    EXPECT_TRUE(stop);
    EXPECT_TRUE(start_again);  // it stops the run it started
    EXPECT_TRUE(abort_button);
  }
  ASSERT_TRUE(WxSession::PumpUntil([&] { return !Frame()->RunPending(); }, 120000));
  WxSession::Pump();

  ASSERT_TRUE(app.Session().LastOutcome().has_value());
  EXPECT_EQ(app.Session().LastOutcome()->end, RunEnd::kConverged) << app.Session().LastOutcome()->lastLine;
  EXPECT_TRUE(app.Session().LastOutcome()->converged);
  // The run folder keeps the complete report the solver was handed: the viewer's version
  // marker, the statistics pair and the fixture's block in its own section.
  const std::string report = ReadAll(fs::path(app.RunFolderPath()) / "rep.dat");
  for (const char* part : {"\n<!--KELVIA REPORT VERSION 1-->\n", "<!--BEGIN VISTRANE MODEL STATISTICS-->",
                           "\n<!--BEGIN KELVIA COMPONENT [/Interior/Hot]-->\n", "<!--END KELVIA COMPONENT [/Interior/Hot]-->"})
    EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report.substr(0, 400);
  const CMonitorData& data = *app.Session().Document().GetMonitorData();
  ASSERT_EQ(data.logs.size(), 1u);
  const auto& steady = dynamic_cast<const CIterationLogSteady&>(*data.logs[0]);
  ASSERT_FALSE(steady.records.empty());
  EXPECT_GT(steady.records.back().iteration, 0) << steady.records.size();
  EXPECT_GT(steady.records.back().residuals[0], 0.0);  // temperature
  CMonitorWnd* monitor = Frame()->Monitor();
  ASSERT_NE(monitor, nullptr);
  ASSERT_NE(monitor->View(), nullptr);
  // The monitor redraws at most every 100 ms: a run that ends sooner after its start leaves the
  // last redraw on the monitor's timer.
  EXPECT_TRUE(WxSession::PumpUntil([&] { return monitor->View()->Kind() == MonitorViewKind::kSteady; }, 5000))
      << static_cast<int>(monitor->View()->Kind());
  EXPECT_TRUE(monitor->Tools()->IsShown());
  // The outcome was told; the run rules are back.
  bool told = false;
  for (const auto& m : prompt->messages) told |= m.text.find(app.Session().LastOutcome()->message) == 0;
  EXPECT_TRUE(told);
  const std::string plot = GetPlotFilePath(*app.Session().Document().GetSolverSettings(), project.string());
  ASSERT_TRUE(fs::exists(plot)) << plot;
  ASSERT_TRUE(WxSession::PumpUntil([&] { return fs::exists(folder.ViewerArgs()); }, 10000));
  EXPECT_EQ(ReadAll(folder.ViewerArgs()), plot + "\n") << "the plot file, as one word";
  // Tools -> Start Vistrane shows the project's plot file too.
  fs::remove(folder.ViewerArgs());
  EXPECT_TRUE(enabled(cmd::kStartVistrane));
  Frame()->SendCommand(cmd::kStartVistrane);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return fs::exists(folder.ViewerArgs()); }, 10000));
  EXPECT_EQ(ReadAll(folder.ViewerArgs()), plot + "\n");
  // No viewer beside the program: 468.
  fs::remove(folder.Viewer());
  Frame()->SendCommand(cmd::kStartVistrane);
  ASSERT_FALSE(prompt->messages.empty());
  EXPECT_EQ(prompt->messages.back().text,
            "Unable to start Vistrane.\nMake sure that Vistrane.exe is in the same directory as Kelvia");
  EXPECT_TRUE(enabled(cmd::kSolverStart));
  EXPECT_FALSE(enabled(cmd::kSolverStop));
  EXPECT_FALSE(button(cmd::kSolverAbort));

  // Solve -> Restart/Stop asks for the fields to go on from: a cancel starts nothing, the
  // fields the first run wrote start a run that reads them.
  CSolverSettings& settings = *app.Session().Document().GetSolverSettings();
  const std::string fields = GetOutputFieldsPath(settings, project.string());
  ASSERT_TRUE(fs::exists(fields)) << fields;
  EXPECT_TRUE(enabled(cmd::kSolverRestart));
  prompt->file_requests.clear();
  prompt->files.push_back(std::nullopt);
  Frame()->SendCommand(cmd::kSolverRestart);
  EXPECT_FALSE(Frame()->RunPending());
  ASSERT_EQ(prompt->file_requests.size(), 1u);
  EXPECT_EQ(prompt->file_requests[0].filter, "Restart Files (*.fld)|*.fld|All Files (*.*)|*.*|");
  EXPECT_FALSE(prompt->file_requests[0].save);
  prompt->files.push_back(fields);
  Frame()->SendCommand(cmd::kSolverRestart);
  ASSERT_TRUE(Frame()->RunPending()) << (prompt->messages.empty() ? "" : prompt->messages.back().text);
  EXPECT_EQ(settings.restartFromFile, 1);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return !Frame()->RunPending(); }, 120000));
  ASSERT_TRUE(app.Session().LastOutcome().has_value());
  EXPECT_EQ(app.Session().LastOutcome()->end, RunEnd::kConverged) << app.Session().LastOutcome()->lastLine;
}

// During a transient run Start/Stop asks to stop: No lets the run go on, Yes ends it as
// terminated. A second run aborted (after its question) leaves no solver and no pending end.
TEST_F(MainWindowTest, StartDuringItsRunStopsAfterTheQuestionAndAbortKillsTheSolver) {
  const SolverChildrenWithoutLeakCheck no_leak_check;
  const fs::path project = folder.path / "slow.hcb";
  fs::copy_file(fs::path(FIXTURES) / "transient-block.hcb", project);
  app.Host().solverPath = SOLVER;
  app.Host().doubleSolverPath = SOLVER;
  Start(project.string());
  const auto asked = [&](const char* text) {
    for (const auto& m : prompt->messages)
      if (m.text == text) return true;
    return false;
  };

  // The centre of a Main bar button's picture: the stop pictures' red square, or not.
  const auto button_centre = [&](int id) {
    wxAuiToolBar* bar = Frame()->Bars().Bar("Main");
    const wxImage picture = bar->FindTool(Frame()->Actions().ToolkitId(id))->GetBitmapFor(bar).ConvertToImage();
    return wxColour(picture.GetRed(8, 7), picture.GetGreen(8, 7), picture.GetBlue(8, 7));
  };
  const wxColour stop_red(220, 0, 0), white(255, 255, 255);
  EXPECT_NE(button_centre(cmd::kSolverStart), stop_red);
  Frame()->SendCommand(cmd::kSolverStart);
  ASSERT_TRUE(Frame()->RunPending());
  // While it runs, the button that started it shows the stop picture, and Start/Stop T its own
  // one while temperatures are computed (a T on the square); Restart keeps its picture.
  Frame()->UpdateBars();
  if (app.Session().IsSolverRunning()) {
    EXPECT_EQ(button_centre(cmd::kSolverStart), stop_red);
    EXPECT_NE(button_centre(cmd::kSolverRestart), stop_red);
    for (bool heat : {true, false}) {
      Frame()->SendCommand(cmd::kSolverToggleHeat);
      ASSERT_EQ(app.Session().HeatOn(), heat);
      Frame()->UpdateBars();
      EXPECT_EQ(button_centre(cmd::kSolverToggleHeat) == white, heat);
    }
  }
  // The running solver's own rows: Output Plotting File and Start/Stop T (heat transfer is on),
  // and Yield, which lowers the running solver's priority and shows it checked.
  const auto state = [&](int id) { return gui::QueryCommand(*Frame(), Frame()->Actions().ToolkitId(id)); };
  EXPECT_TRUE(state(cmd::kSolverOutputPlotFile).enabled);
  EXPECT_TRUE(state(cmd::kSolverToggleHeat).enabled);
  EXPECT_FALSE(state(cmd::kSolverSetPriority).checked);
  Frame()->SendCommand(cmd::kSolverSetPriority);
  EXPECT_TRUE(state(cmd::kSolverSetPriority).checked);
  errno = 0;
  EXPECT_GT(getpriority(PRIO_PROCESS, static_cast<id_t>(app.Session().SolverPid())), 0);
  prompt->answers.push_back(gui::Answer::no);
  Frame()->SendCommand(cmd::kSolverStart);
  EXPECT_TRUE(asked("Terminate Solver on next iteration?"));
  EXPECT_TRUE(app.Session().IsSolverRunning());
  prompt->answers.push_back(gui::Answer::yes);
  Frame()->SendCommand(cmd::kSolverStart);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return !Frame()->RunPending(); }, 120000));
  ASSERT_TRUE(app.Session().LastOutcome().has_value());
  EXPECT_EQ(app.Session().LastOutcome()->end, RunEnd::kTerminated) << app.Session().LastOutcome()->lastLine;
  Frame()->UpdateBars();
  EXPECT_NE(button_centre(cmd::kSolverStart), stop_red);

  Frame()->SendCommand(cmd::kSolverStart);
  ASSERT_TRUE(Frame()->RunPending());
  const long pid = app.Session().SolverPid();
  prompt->answers.push_back(gui::Answer::yes);
  Frame()->SendCommand(cmd::kSolverAbort);
  EXPECT_TRUE(asked("Abort Solver without saving results?"));
  EXPECT_FALSE(Frame()->RunPending());
  EXPECT_FALSE(app.Session().IsSolverRunning());
  EXPECT_NE(kill(static_cast<pid_t>(pid), 0), 0);  // reaped: no such process is left
  ASSERT_TRUE(app.Session().LastOutcome().has_value());
  EXPECT_FALSE(app.Session().LastOutcome()->converged);

  // File -> New while a solver runs asks 973: Cancel keeps the project and its run; OK stops the
  // solver, which ends as stopped by the user (its results saved) before the new project comes.
  Frame()->SendCommand(cmd::kSolverStart);
  ASSERT_TRUE(Frame()->RunPending());
  // Closing the window while it runs asks 707 after the project's own question: Cancel keeps
  // the window and the run.
  prompt->messages.clear();
  prompt->answers.push_back(gui::Answer::no);
  prompt->answers.push_back(gui::Answer::cancel);
  Frame()->Close(false);
  WxSession::Pump();
  EXPECT_TRUE(asked("The Solver will stop if you close Kelvia"));
  ASSERT_NE(Frame(), nullptr);
  EXPECT_TRUE(Frame()->IsShown());
  EXPECT_TRUE(app.Session().IsSolverRunning());
  prompt->messages.clear();
  // The run left the project modified: its own question comes first.
  prompt->answers.push_back(gui::Answer::no);
  prompt->answers.push_back(gui::Answer::cancel);
  Frame()->SendCommand(cmd::kNew);
  EXPECT_TRUE(asked("Save changes to slow?"));
  EXPECT_TRUE(asked("The Solver will stop if you open a new case now"));
  EXPECT_TRUE(app.Session().IsSolverRunning());
  EXPECT_EQ(Title(), "slow - Boardwise");
  prompt->answers.push_back(gui::Answer::no);
  prompt->answers.push_back(gui::Answer::ok);
  Frame()->SendCommand(cmd::kNew);
  EXPECT_FALSE(app.Session().IsSolverRunning());
  bool stopped_by_user = false;
  for (const auto& m : prompt->messages) stopped_by_user |= m.text.rfind("Solver terminated by user.", 0) == 0;
  EXPECT_TRUE(stopped_by_user) << "the solver was killed instead of stopped";
  EXPECT_EQ(Title(), "Untitled - Boardwise");
}

// A result file whose path holds blanks, quotes, ")]" and runs past 300 characters reaches a
// running viewer whole; with none running, the viewer beside the program is started with it as
// one word; with none there either, 468.
TEST(ViewerHandOver, AnyPathReachesARunningViewerElseANewOneElse468) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  Folder folder;
  const fs::path requests = folder.path / "requests";
  fs::create_directory(requests);
  fs::permissions(requests, fs::perms::owner_all);
  const fs::path long_folder = folder.path / std::string(150, 'd') / std::string(150, 'e');
  const std::string file = (long_folder / "case \"one\" )] (2).plt").string();
  ASSERT_GT(file.size(), 300u);
  common::ScriptedPrompt prompt;
  std::vector<std::string> opened;
  {
    gui::RequestServer viewer(kViewerService, [&](const std::string& path) { opened.push_back(path); });
    ASSERT_TRUE(viewer.Start(requests));
    // The request waits for the viewer's answer, which this thread gives.
    std::atomic<bool> done{false}, handed{false};
    std::thread ask([&] {
      handed = OpenInViewer(folder.Viewer().string(), file, prompt, requests);
      done = true;
    });
    WxSession::PumpUntil([&] { return done.load() && !opened.empty(); }, 10000);
    ask.join();
    EXPECT_TRUE(handed);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], file);
    EXPECT_FALSE(fs::exists(folder.ViewerArgs()));  // no second viewer
  }
  EXPECT_TRUE(OpenInViewer(folder.Viewer().string(), file, prompt, requests));
  ASSERT_TRUE(WxSession::PumpUntil([&] { return fs::exists(folder.ViewerArgs()); }, 10000));
  EXPECT_EQ(ReadAll(folder.ViewerArgs()), file + "\n");
  fs::remove(folder.Viewer());
  EXPECT_FALSE(OpenInViewer(folder.Viewer().string(), file, prompt, requests));
  ASSERT_EQ(prompt.shown().size(), 1u);
  EXPECT_EQ(prompt.last(), kMsgUnableToStartViewer);
}

// Tools > Start Unitra starts the converter found beside the program at the start; gone since
// then, the command tells 467. (Missing at the start, the command is disabled: the commands'
// window test, whose program has no converter beside it.)
TEST_F(MainWindowTest, StartUnitraStartsTheConverterAndOneGoneSinceTheStartIsTold) {
  Start(folder.Project("box"));
  wxMenu* tools = nullptr;
  wxMenuItem* item = Frame()->GetMenuBar()->FindItem(Frame()->Actions().ToolkitId(cmd::kStartUnitra), &tools);
  ASSERT_NE(item, nullptr);
  tools->UpdateUI(Frame());
  EXPECT_TRUE(item->IsEnabled());
  Frame()->SendCommand(cmd::kStartUnitra);
  EXPECT_TRUE(WxSession::PumpUntil([&] { return fs::exists(folder.path / "unitra-ran"); }, 10000));
  EXPECT_TRUE(prompt->messages.empty());
  fs::remove(folder.Unitra());
  Frame()->SendCommand(cmd::kStartUnitra);
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text, "Unable to start Unitra");
}

// Every button of the six bars shows its picture, no letters and no blank: the icon theme's for
// the standard actions, else its own SVG picture's rendering, pixel for pixel.
TEST_F(MainWindowTest, EveryBarButtonShowsItsPicture) {
  Start(folder.Project("box"));
  const actions::ActionRegistry& registry = Frame()->Actions();
  std::size_t own = 0, standard = 0;
  for (const char* name : {"Main", "Painting", "View", "Edit", "Align", "PCB"}) {
    wxAuiToolBar* bar = Frame()->Bars().Bar(name);
    ASSERT_NE(bar, nullptr) << name;
    for (size_t i = 0; i < bar->GetToolCount(); ++i) {
      wxAuiToolBarItem* item = bar->FindToolByIndex(static_cast<int>(i));
      if (item->GetKind() == wxITEM_SEPARATOR || item->GetWindow() != nullptr || item->GetId() == wxID_ANY) continue;
      const int command = registry.FromToolkitId(item->GetId());
      const wxBitmap shown = item->GetBitmapBundle().GetBitmap(kBarButtonSize);
      ASSERT_TRUE(shown.IsOk()) << name << " " << command;
      const wxImage image = shown.ConvertToImage();
      // Not blank: a drawing of some size, in more than one colour.
      int covered = 0;
      std::set<std::uint32_t> colours;
      for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
          if (!image.HasAlpha() || image.GetAlpha(x, y) >= 128) {
            ++covered;
            colours.insert(image.GetRed(x, y) << 16 | image.GetGreen(x, y) << 8 | image.GetBlue(x, y));
          }
      EXPECT_GT(covered, 16) << name << " " << command;
      EXPECT_GT(colours.size(), 1u) << name << " " << command;
      const std::string_view svg = ButtonPictureSvg(command);
      if (svg.empty()) {
        // A standard action: the theme's picture.
        const wxImage theme = ButtonPicture(command).ConvertToImage();
        ASSERT_TRUE(theme.IsOk()) << name << " " << command;
        ASSERT_EQ(theme.GetSize(), image.GetSize()) << name << " " << command;
        EXPECT_TRUE(std::equal(theme.GetData(), theme.GetData() + 3 * 16 * 15, image.GetData())) << name << " " << command;
        ++standard;
        continue;
      }
      const wxImage drawn = gui::PictureAt(gui::SvgButtonPicture(svg, kBarButtonSize), kBarButtonSize).ConvertToImage();
      ASSERT_EQ(image.GetSize(), kBarButtonSize) << name << " " << command;
      for (const wxPoint at : {wxPoint(4, 4), wxPoint(8, 8), wxPoint(11, 5), wxPoint(5, 11), wxPoint(12, 12)})
        EXPECT_EQ(wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y)),
                  wxColour(drawn.GetRed(at.x, at.y), drawn.GetGreen(at.x, at.y), drawn.GetBlue(at.x, at.y)))
            << name << " " << command << " at " << at.x << "," << at.y;
      ++own;
    }
  }
  EXPECT_GT(own, 40u);
  EXPECT_GT(standard, 5u);
}

// The menu bar is the statistics table's: every row at its path, each enabled exactly when its
// rule says; a row whose command is not built yet shows disabled, never enabled and silent.
TEST_F(MainWindowTest, EveryRowOfTheTableIsInTheMenuAtItsPathEnabledByItsRule) {
  Start(folder.Project("box"));
  wxMenuBar* bar = Frame()->GetMenuBar();
  const actions::ActionRegistry& registry = Frame()->Actions();
  std::size_t waiting = 0, checked = 0;
  for (const MenuItemPath& row : MainMenuItems(MainMenuLayout())) {
    if (row.id == kRecentFileRow) continue;
    // Down the path's menus by their titles.
    std::vector<std::string> titles;
    for (std::size_t at = 0, cut; at <= row.path.size(); at = cut + 1) {
      cut = row.path.find('/', at);
      if (cut == std::string::npos) cut = row.path.size();
      titles.push_back(row.path.substr(at, cut - at));
    }
    const int top = bar->FindMenu(gui::ToWx(titles[0]));
    ASSERT_NE(top, wxNOT_FOUND) << row.path;
    wxMenu* menu = bar->GetMenu(static_cast<std::size_t>(top));
    for (std::size_t i = 1; i + 1 < titles.size() && menu != nullptr; ++i) {
      wxMenu* sub = nullptr;
      for (wxMenuItem* item : menu->GetMenuItems())
        if (item->IsSubMenu() && gui::FromWx(item->GetItemLabelText()) == titles[i]) sub = item->GetSubMenu();
      menu = sub;
    }
    ASSERT_NE(menu, nullptr) << row.path;
    wxMenuItem* item = menu->FindChildItem(registry.ToolkitId(row.id));
    ASSERT_NE(item, nullptr) << row.path;
    menu->UpdateUI(Frame());
    const actions::Action* action = registry.Find(row.id);
    ASSERT_NE(action, nullptr) << row.path;
    if (!action->run) {
      EXPECT_FALSE(item->IsEnabled()) << row.path;
      ++waiting;
    } else {
      EXPECT_EQ(item->IsEnabled(), action->IsEnabled()) << row.path;
      ++checked;
    }
  }
  EXPECT_GT(checked, 80u);
  EXPECT_GT(waiting, 0u);
  // Edit > Clone waits for its dialog: disabled; Tools > Expert > Model Check has its window.
  for (const auto& [id, enabled] : {std::pair{cmd::kClone, false}, std::pair{cmd::kModelCheck, true}}) {
    wxMenu* menu = nullptr;
    wxMenuItem* item = bar->FindItem(registry.ToolkitId(id), &menu);
    ASSERT_NE(item, nullptr) << id;
    menu->UpdateUI(Frame());
    EXPECT_EQ(item->IsEnabled(), enabled) << id;
  }
}

// File > Exit asks each library kind about its modified libraries: Cancel there keeps the
// window (and asks nothing more); answered, the program closes. (A stand-in library kind: the
// program's own libraries are asked the same way.)
TEST_F(MainWindowTest, CancelAtTheLibraryQuestionKeepsTheWindow) {
  Start(folder.Project("box"));
  int asked = 0;
  bool go_on = false;
  app.Questions().AddLibraryQuestion([&] {
    ++asked;
    return go_on;
  });
  Frame()->SendCommand(cmd::kExit);
  WxSession::Pump();
  EXPECT_EQ(asked, 1);
  ASSERT_NE(Frame(), nullptr);
  EXPECT_TRUE(Frame()->IsShown());
  go_on = true;
  Frame()->SendCommand(cmd::kExit);
  EXPECT_TRUE(WxSession::PumpUntil([&] { return Frame() == nullptr; }));
  EXPECT_EQ(asked, 2);
}

// The tutorial's picture of the main window: the fan-box example opened in the window as built,
// its client area read back from the screen and written as a PNG (into docs/images/ when
// TUTORIAL_PICTURES names that folder: scripts/tutorial-pictures), then read back from the file.
// The pixels of the front view in it are the view's own: a solid block's kind colour where the
// view draws a block, white where it draws the air.
TEST_F(MainWindowTest, TheTutorialsPictureIsTheMainWindowAsItShowsTheExample) {
  const fs::path example = fs::path(SOURCE_ROOT) / "examples" / "fan-box-project" / "fan-box.hcb";
  fs::copy_file(example, folder.path / "fan-box.hcb");
  Start((folder.path / "fan-box.hcb").string());
  // No window manager on the test display: the frames go where they are put, side by side.
  Frame()->SetSize(0, 0, 1000, 720);
  if (CObjectsManagerFrame* manager = Frame()->ObjectsManager()) manager->SetSize(0, 740, 400, 260);
  C2DView* front = nullptr;
  for (int i = 0; i < 4 && front == nullptr; ++i)
    if (Frame()->Panels()->PanelType(i) == 0) front = dynamic_cast<C2DView*>(Frame()->Panels()->Panel(i));
  ASSERT_NE(front, nullptr);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return front->IsShownOnScreen() && front->GetClientSize().x > 100; }));
  // The display shows the layout only once the resized panels have settled and painted again.
  wxRect last;
  int steady = 0;
  ASSERT_TRUE(WxSession::PumpUntil([&] {
    const wxRect now(front->GetScreenPosition(), front->GetSize());
    steady = now == last ? steady + 1 : 0;
    last = now;
    return steady >= 10;
  }));
  Frame()->Refresh();
  Frame()->Update();
  for (int i = 0; i < 10; ++i) {
    WxSession::Pump();
    wxMilliSleep(2);
  }

  const wxImage picture = gui::ClientAreaPicture(*Frame());
  ASSERT_TRUE(picture.IsOk());
  EXPECT_EQ(picture.GetSize(), Frame()->GetClientSize());
  const char* to = std::getenv("TUTORIAL_PICTURES");
  const fs::path png = (to != nullptr && *to != '\0' ? fs::path(to) : folder.path) / "tutorial-main-window.png";
  ASSERT_TRUE(gui::WritePng(picture, png)) << png;
  wxImage written;
  ASSERT_TRUE(written.LoadFile(gui::ToWx(png.string()), wxBITMAP_TYPE_PNG));
  ASSERT_EQ(written.GetSize(), picture.GetSize());

  // Where the front view lies in the frame's client area.
  const wxPoint offset = Frame()->ScreenToClient(front->ClientToScreen(wxPoint(0, 0)));
  const wxImage drawn = front->RenderScene().ConvertToImage();
  ASSERT_TRUE(drawn.IsOk());
  const auto colour = [](const wxImage& image, int x, int y) {
    return std::tuple<int, int, int>{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
  };
  const std::tuple<int, int, int> block{164, 64, 164}, air{255, 255, 255};
  // Pixels of the view that another window may cover are left out: the rulers and labels over
  // its edges (its children, drawn by themselves), and any window beside it or beside one of its
  // parents that overlaps it (a splitter's neighbour over its last rows while the layout settles).
  const wxPoint view_origin = front->ClientToScreen(wxPoint(0, 0));
  std::vector<wxRect> covered;
  for (const wxWindow* child : front->GetChildren())
    if (child->IsShown()) covered.push_back(wxRect(child->GetScreenPosition(), child->GetSize()));
  for (const wxWindow* w = front; w != nullptr && !w->IsTopLevel(); w = w->GetParent())
    for (const wxWindow* sibling : w->GetParent()->GetChildren())
      if (sibling != w && sibling->IsShown() && !sibling->IsTopLevel())
        covered.push_back(wxRect(sibling->GetScreenPosition(), sibling->GetSize()));
  for (wxRect& r : covered) {
    r.Offset(-view_origin.x, -view_origin.y);
    r.Inflate(2);
  }
  const auto under_a_child = [&](int x, int y) {
    return std::any_of(covered.begin(), covered.end(), [&](const wxRect& r) { return r.Contains(x, y); });
  };
  int blocks = 0, airs = 0;
  for (int y = 2; y < drawn.GetHeight() - 2; y += 3)
    for (int x = 2; x < drawn.GetWidth() - 2; x += 3) {
      if (under_a_child(x, y)) continue;
      const auto c = colour(drawn, x, y);
      if (c != block && c != air) continue;
      // Away from an edge of what is drawn there, so a pixel's rounding cannot move it.
      bool inside = true;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) inside = inside && colour(drawn, x + dx, y + dy) == c;
      if (!inside) continue;
      ++(c == block ? blocks : airs);
      EXPECT_EQ(colour(written, offset.x + x, offset.y + y), c) << x << ", " << y;
      if (::testing::Test::HasFailure()) return;
    }
  EXPECT_GT(blocks, 10);  // the three packages
  EXPECT_GT(airs, 100);
#ifdef SUITE_HELP_BOOKS
  // The built book carries the committed picture the tutorial's page shows.
  wxFileInputStream file(gui::ToWx(BOARDWISE_HELP_BOOK));
  wxZipInputStream book(file);
  std::set<std::string> entries;
  while (std::unique_ptr<wxZipEntry> entry{book.GetNextEntry()}) entries.insert(gui::FromWx(entry->GetName()));
  EXPECT_TRUE(entries.count("tutorial.html") == 1 && entries.count("images/tutorial-main-window.png") == 1);
#endif
}

TEST_F(MainWindowTest, DamagedProjectGivesItsMessageAndLeavesANewProject) {
  const std::string bad = folder.Damaged();
  Start(bad);
  ASSERT_FALSE(prompt->messages.empty());
  // The message says why, not only that it failed.
  EXPECT_EQ(prompt->messages.front().text,
            "Unable to open the project " + bad + ".\nnot a project file of this program");
  EXPECT_EQ(Title(), "Untitled - Boardwise");
  EXPECT_EQ(TopLevelTexts(*Frame()->ObjectsManager()->Tree()).size(), 6u);
}

// Exit while a STEP file converts: the conversion is asked to stop and ends (the part it was on
// kept) while the main window and the import window still stand; then the program closes.
TEST_F(MainWindowTest, ExitDuringAStepConversionClosesOnceTheConversionHasEnded) {
  Start(folder.Project("box"));
  Frame()->SendCommand(cmd::kImportStep);
  WxSession::Pump();
  CStlImportWnd* window = Frame()->ImportWindow();
  ASSERT_NE(window, nullptr);
  int made = 0;
  bool stood = true;  // the frame and the window at every part
  window->convertStep = [&](const std::string& path, const std::atomic<bool>& cancel,
                            const std::function<void(std::unique_ptr<CStlObject>)>& onPart,
                            const std::function<void()>& idle, std::string&) {
    for (int i = 0; i < 3; ++i) {
      if (cancel) return StepConversionResult::kCancelled;
      auto part = std::make_unique<CStlObject>();
      part->facets = stl_testing::Box({3.0 * i, 0, 0}, {3.0 * i + 1, 1, 1});
      for (const StlFacet& f : part->facets)
        for (const StlPoint& p : {f.a, f.b, f.c}) part->bounds.Extend(p);
      part->name = fs::path(path).filename().string() + "-" + std::to_string(i);
      onPart(std::move(part));
      ++made;
      if (i == 0) Frame()->SendCommand(cmd::kExit);
      idle();
      stood = stood && Frame() != nullptr && Frame()->ImportWindow() == window;
    }
    return StepConversionResult::kConverted;
  };
  prompt->files.push_back((fs::path(folder.path) / "parts.step").string());
  window->RunCommand(cmd::kStlOpenFile);
  EXPECT_TRUE(stood);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(WxSession::PumpUntil([&] { return Frame() == nullptr; }));
}

TEST_F(MainWindowTest, ExitClosesTheWindowAndWritesTheLayoutAndTheRecentFiles) {
  const std::string box = folder.Project("box");
  Start(box);
  Frame()->Panels()->SetPanelLayout(3);
  // The first panel's view replaced by another type, the objects manager's splitter moved.
  Frame()->Panels()->SetPanelViewType(0, 2);
  Frame()->ObjectsManager()->Splitter()->SetSashPosition(150);
  WxSession::Pump();
  // A look keeps its radio mark and its number.
  Frame()->SendCommand(33056);
  EXPECT_TRUE(gui::QueryCommand(*Frame(), Frame()->Actions().ToolkitId(33056)).checked);
  EXPECT_FALSE(gui::QueryCommand(*Frame(), Frame()->Actions().ToolkitId(33053)).checked);
  // The monitor, moved and sized by the user, keeps its place for the next start.
  Frame()->SendCommand(cmd::kConvergenceMonitor);
  ASSERT_NE(Frame()->Monitor(), nullptr);
  Frame()->Monitor()->SetSize(130, 140, 520, 460);
  WxSession::Pump();
  // Both commands count in the use statistics the support report shows.
  EXPECT_EQ(app.Profile().CommandCount(33056), 1);
  EXPECT_EQ(app.Profile().CommandCount(cmd::kConvergenceMonitor), 1);
  EXPECT_NE(app.Profile().FormatCommandStatistics().find(
                "50.0 - Main menu/View/Convergence Monitor (ID_VIEW_MONITOR)\n"),
            std::string::npos)
      << app.Profile().FormatCommandStatistics();
  // The import window too keeps the place it was closed at.
  Frame()->SendCommand(cmd::kImportStl);
  ASSERT_NE(Frame()->ImportWindow(), nullptr);
  Frame()->ImportWindow()->SetSize(160, 120, 600, 450);
  WxSession::Pump();
  Frame()->ImportWindow()->Close();
  WxSession::Pump();
  // A bar hidden and a button taken off another: so at the next start.
  Frame()->Bars().ShowBar("Align", false);
  Frame()->BarButtons("Main")->Show(cmd::kSave, false);
  Frame()->SendCommand(cmd::kExit);
  EXPECT_TRUE(WxSession::PumpUntil([&] { return Frame() == nullptr; }));
  session.reset();  // the program's end: the layout and the recent files go to the profile
  ASSERT_TRUE(profile.Save());
  const std::string text = ReadAll(ProfilePath());
  EXPECT_NE(text.find("Layout-PanelLayoutIds=text:3 0"), std::string::npos) << text;
  EXPECT_NE(text.find("Layout-Flags=text:1 0"), std::string::npos) << text;
  EXPECT_NE(text.find("Layout-Frame=text:44 "), std::string::npos) << text;
  EXPECT_NE(text.find("Layout-Monitor=text:44 0 1 -1 -1 -1 -1 130 140 650 600\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Layout-STLImportWindow=text:44 0 1 -1 -1 -1 -1 160 120 760 570\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Workspace]\nApplicationLook="), std::string::npos) << text;
  EXPECT_NE(text.find("Layout-ToolBars=text:Main 1 57600:1 57601:1 57603:0 "), std::string::npos) << text;
  EXPECT_NE(text.find(fs::path(box).filename().string()), std::string::npos) << text;

  // A restart comes back with the panels as they were left, the project in the recent files.
  ProfileFile again;
  CAppObj restarted(ProgramPaths::Find("/nonexistent/boardwise"));
  auto* gui_app = new BoardwiseApp(restarted, again, "");
  gui_app->SetPrompt(std::make_unique<gui::testing::ScriptedPrompt>());
  WxSession second(gui_app);
  ASSERT_TRUE(second.Started());
  ASSERT_NE(gui_app->MainFrame(), nullptr);
  EXPECT_EQ(gui_app->MainFrame()->Panels()->PanelLayout(), 3);
  EXPECT_EQ(gui_app->Layout().panel_layout, 3);
  EXPECT_EQ(gui_app->MainFrame()->Panels()->PanelType(0), 2);
  ASSERT_NE(gui_app->MainFrame()->ObjectsManager(), nullptr);
  EXPECT_EQ(gui_app->MainFrame()->ObjectsManager()->Splitter()->GetSashPosition(), 150);
  EXPECT_EQ(gui_app->Documents().History().GetCount(), 1u);
  EXPECT_NE(gui_app->MainFrame()->ObjectsManager(), nullptr);
  EXPECT_EQ(gui_app->Look(), 33056);
  EXPECT_FALSE(gui_app->MainFrame()->Bars().IsBarShown("Align"));
  EXPECT_EQ(gui_app->MainFrame()->Bars().Bar("Main")->FindTool(gui_app->MainFrame()->Actions().ToolkitId(cmd::kSave)), nullptr);
  EXPECT_EQ(gui_app->MainFrame()->Monitor(), nullptr) << "the monitor never opens by itself";
  gui_app->MainFrame()->SendCommand(cmd::kConvergenceMonitor);
  ASSERT_NE(gui_app->MainFrame()->Monitor(), nullptr);
  WxSession::Pump();
  EXPECT_EQ(gui_app->MainFrame()->Monitor()->GetRect(), wxRect(130, 140, 520, 460));
  gui_app->MainFrame()->SendCommand(cmd::kImportStl);
  ASSERT_NE(gui_app->MainFrame()->ImportWindow(), nullptr);
  WxSession::Pump();
  EXPECT_EQ(gui_app->MainFrame()->ImportWindow()->GetRect(), wxRect(160, 120, 600, 450));
}

wxKeyEvent CtrlKey(int code, bool shift, wxWindow* target) {
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = code;
  key.SetControlDown(true);
  key.SetShiftDown(shift);
  key.SetEventObject(target);
  return key;
}

TEST_F(MainWindowTest, CtrlShiftOResetsTheCurrentGroupsOriginAndNothingMoves) {
  std::string project;
  {
    CAppContext context;
    CKelviaDoc doc(context);
    testing::MakeBoxProject(doc);
    CCompObj* block = CreateCompObj(kPropsSBL, kGeomBox);
    block->SetName("Block");
    const double size[3] = {0.01, 0.01, 0.01};
    block->SetSize(size);
    CTransform at;
    at.Trans = {0.02, 0.03, 0.04};
    block->SetTransform(at);
    doc.GetRoot()->GetInterior()->FindChildByName("Rack")->AsGroupObj()->AddChild(block);
    block->Release();
    project = (folder.path / "origin.hcb").string();
    ASSERT_TRUE(doc.SaveProject(project));
  }
  Start(project);
  wxTreeCtrl& tree = *Frame()->ObjectsManager()->Tree();
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Rack"));
  WxSession::Pump();
  CKelviaDoc& doc = app.Session().Document();
  CGroupObj* rack = doc.GetRoot()->GetInterior()->FindChildByName("Rack")->AsGroupObj();
  ASSERT_EQ(doc.GetCurrentObject(), rack);
  const std::array<double, 3> origin = rack->GetTransform().Trans;
  wxKeyEvent o = CtrlKey('O', true, Frame()->Panels());
  EXPECT_EQ(wxTheApp->FilterEvent(o), 1);
  WxSession::Pump();
  // The origin went to the block's corner (the block was the whole content), the block the
  // other way: it stays where it was in the model.
  const std::array<double, 3> moved = rack->GetTransform().Trans;
  const std::array<double, 3> block = rack->FindChildByName("Block")->GetTransform().Trans;
  EXPECT_NEAR(moved[0] - origin[0], 0.02, 1e-12);
  EXPECT_NEAR(moved[1] - origin[1], 0.03, 1e-12);
  EXPECT_NEAR(moved[2] - origin[2], 0.04, 1e-12);
  const double placed[3] = {0.02, 0.03, 0.04};
  for (std::size_t axis = 0; axis < 3; ++axis) EXPECT_NEAR(block[axis] + moved[axis] - origin[axis], placed[axis], 1e-12);
  EXPECT_TRUE(doc.IsModified());
  // Ctrl+Shift+J is taken and does nothing.
  wxKeyEvent j = CtrlKey('J', true, Frame()->Panels());
  EXPECT_EQ(wxTheApp->FilterEvent(j), 1);
}

TEST_F(MainWindowTest, TheMeasureAndHeatSinkButtonsOpenTheirMenusWithTheLastChoiceChecked) {
  Start(folder.Project("box"));
  wxAuiToolBar& edit = *Frame()->Bars().Bar("Edit");
  wxAuiToolBar& pcb = *Frame()->Bars().Bar("PCB");
  const auto toolkit = [&](int id) { return Frame()->Actions().ToolkitId(id); };
  ASSERT_NE(edit.FindTool(toolkit(33043)), nullptr);
  EXPECT_TRUE(edit.GetToolDropDown(toolkit(33043)));
  EXPECT_TRUE(pcb.GetToolDropDown(toolkit(32838)));
  EXPECT_FALSE(edit.GetToolDropDown(wxID_UNDO));
  // The profile's default first: Distance Measure checked; the Distance Toolkit chosen.
  prompt->menu_choices.push_back(toolkit(32794));
  Frame()->OpenDropDown(33043, edit, wxPoint(0, 0));
  ASSERT_EQ(prompt->menus.size(), 1u);
  EXPECT_EQ(prompt->menus[0], (std::vector<std::pair<int, bool>>{{toolkit(32944), true}, {toolkit(32794), false},
                                                                 {toolkit(32799), false}}));
  EXPECT_EQ(app.Profile().GetLastMenuCommand(8), 32794);
  Frame()->OpenDropDown(33043, edit, wxPoint(0, 0));  // dismissed: nothing chosen
  ASSERT_EQ(prompt->menus.size(), 2u);
  EXPECT_TRUE(prompt->menus[1][1].second);
  EXPECT_EQ(app.Profile().GetLastMenuCommand(8), 32794);
  Frame()->OpenDropDown(32838, pcb, wxPoint(0, 0));
  ASSERT_EQ(prompt->menus.size(), 3u);
  // The heat sinks' list offers the radial sink too.
  EXPECT_EQ(prompt->menus[2], (std::vector<std::pair<int, bool>>{{toolkit(32949), true}, {toolkit(32950), false},
                                                                 {toolkit(32951), false}}));
}

// A measure by hand, not a check (--gtest_also_run_disabled_tests): 20,000 components in 200
// groups through the objects manager, against the document's own walk over them.
TEST_F(MainWindowTest, DISABLED_ObjectsManagerTimesWithTwentyThousandComponents) {
  std::string project;
  {
    CAppContext context;
    CKelviaDoc doc(context);
    doc.InitNewDocument();
    for (int g = 0; g < 200; ++g) {
      CGroupObj* group = testing::AddGroup(*doc.GetRoot()->GetInterior(), ("Group " + std::to_string(g)).c_str());
      group->SetFlags(0, node_flags::kCollapsed);
      for (int c = 0; c < 100; ++c) {
        CCompObj* block = CreateCompObj(kPropsSBL, kGeomBox);
        block->SetName("Block " + std::to_string(c));
        group->AddChild(block);
        block->Release();
      }
    }
    project = (folder.path / "big.hcb").string();
    ASSERT_TRUE(doc.SaveProject(project));
  }
  Start(project);
  CObjectsManagerFrame& manager = *Frame()->ObjectsManager();
  CKelviaDoc& doc = app.Session().Document();
  const auto ms = [](auto&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  std::size_t nodes = 0;
  const double walk = ms([&] {
    std::function<void(CNodeObj*)> visit = [&](CNodeObj* n) {
      ++nodes;
      if (CGroupObj* g = n->AsGroupObj())
        for (std::int32_t i = 0; i < g->GetChildCount(); ++i) visit(g->GetChildAt(i));
    };
    visit(doc.GetRoot());
  });
  const double fill = ms([&] { manager.Rebuild(); });
  const double selection = ms([&] { Frame()->OnUpdate(nullptr, 0x8000, nullptr); });
  const double tree_hint = ms([&] { Frame()->OnUpdate(nullptr, 0x400, nullptr); });
  const double states = ms([&] { Frame()->OnUpdate(nullptr, 0x1000, nullptr); });
  Frame()->Restore();
  WxSession::Pump();
  const double resize = ms([&] {
    for (int i = 0; i < 10; ++i) {
      Frame()->SetSize(wxSize(900 + 10 * i, 700));
      Frame()->Layout();
    }
  }) / 10;
  std::printf("nodes %zu: document walk %.2f ms, first fill %.1f ms, 0x8000 %.2f ms, 0x400 %.1f ms, 0x1000 %.1f ms, "
              "resize %.2f ms a layout pass\n",
              nodes, walk, fill, selection, tree_hint, states, resize);
  EXPECT_GT(nodes, 20000u);
}

// A measure by hand, not a check (--gtest_also_run_disabled_tests): an objects library of
// 5,000 objects reopened at start-up, the start to the first idle pass, then its edit in the
// objects manager (the tree's first fill with it) and a change undone through its history.
TEST_F(MainWindowTest, DISABLED_ObjectsManagerTimesWithAFiveThousandObjectLibrary) {
  const std::string parts = (folder.path / "big.hdp").string();
  {
    const fs::path snapshots = folder.path / "made";
    fs::create_directory(snapshots);
    CObjLib made(snapshots.string() + "/", 0);
    made.New();
    for (int i = 0; i < 5000; ++i) {
      CGroupObj* object = testing::AddGroup(*made.GetRoot(), ("Object " + std::to_string(i)).c_str());
      CCompObj* block = CreateCompObj(kPropsSBL, kGeomBox);
      block->SetName("Block");
      object->AddChild(block);
      block->Release();
    }
    ASSERT_TRUE(made.Save(parts));
  }
  const auto ms = [](auto&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  app.Profile().objectsLibrary = parts;
  const double reopen = ms([&] { app.ObjectsLibrary().ReopenLibrary(); });
  ASSERT_EQ(app.ObjectsLibrary().PathName(), parts);
  const double start = ms([&] {
    Start(folder.Project("box"));
    app.Context().RunIdle();
  });
  CObjectsManagerFrame& manager = *Frame()->ObjectsManager();
  CKelviaDoc& doc = app.Session().Document();
  app.Context().Preferences().libraryUndoDepth = 10;
  const double enter = ms([&] {
    Frame()->SendCommand(cmd::kEditLibraryObjects);
    WxSession::Pump();
  });
  ASSERT_TRUE(doc.IsEditingLibrary());
  const double fill = ms([&] { manager.Rebuild(); });
  const double rename = ms([&] { doc.RenameCurrentObject("Renamed"); });
  const double undo = ms([&] {
    Frame()->SendCommand(cmd::kUndo);
    WxSession::Pump();
  });
  std::printf("library of 5,000 objects: reopened %.1f ms, start to the first idle pass %.1f ms, entering its edit "
              "%.1f ms, the tree's fill with it %.1f ms, a rename %.1f ms, its undo %.1f ms\n",
              reopen, start, enter, fill, rename, undo);
  EXPECT_EQ(doc.GetEditedLibrary()->GetRoot()->GetChildCount(), 5000);
}

TEST_F(MainWindowTest, PanelsFollowTheirLayoutCtrlTabAndTheMaximisedSwitchBar) {
  Start(folder.Project("box"));
  CMultiPanelWnd& panels = *Frame()->Panels();
  Frame()->SetSize(1000, 700);
  WxSession::Pump();
  const wxSize client = panels.GetClientSize();
  const PanelRects expected = LayOutPanels(0, {0, 0, client.x, client.y}, {});
  for (int i = 0; i < 4; ++i) {
    const PanelRect& r = expected[static_cast<std::size_t>(i)];
    EXPECT_EQ(panels.Panel(i)->GetRect(), wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top)) << i;
  }
  // Two columns, the second panel active: Ctrl+Tab and Ctrl+Shift+Tab both go to the first.
  panels.SetPanelLayout(3);
  panels.ActivatePanel(1);
  WxSession::Pump();
  EXPECT_FALSE(panels.Panel(2)->IsShown());
  for (bool shift : {false, true}) {
    panels.ActivatePanel(1);
    wxKeyEvent key = CtrlKey(WXK_TAB, shift, panels.Panel(1));
    if (wxWindow::FindFocus() != panels.Panel(1)) GTEST_SKIP() << "the display gives no keyboard focus";
    EXPECT_EQ(wxTheApp->FilterEvent(key), 1);
    EXPECT_EQ(panels.ActivePanel(), 0) << shift;
  }
  // Four panels, the first active: Ctrl+Shift+F6 goes round to the last.
  panels.SetPanelLayout(0);
  panels.ActivatePanel(0);
  wxKeyEvent f6 = CtrlKey(WXK_F6, true, panels.Panel(0));
  EXPECT_EQ(wxTheApp->FilterEvent(f6), 1);
  EXPECT_EQ(panels.ActivePanel(), 3);
  // W maximises the active panel below a switch bar of four buttons; a click on its second
  // button shows the second panel alone.
  Frame()->SendCommand(cmd::kMaximizeView);
  WxSession::Pump();
  EXPECT_TRUE(panels.IsMaximised());
  ASSERT_TRUE(panels.SwitchBar()->IsShown());
  EXPECT_EQ(panels.SwitchBar()->ButtonCount(), 4);
  EXPECT_TRUE(panels.Panel(3)->IsShown());
  EXPECT_FALSE(panels.Panel(0)->IsShown());
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.m_x = panels.SwitchBar()->ButtonWidth() + 2;
  click.m_y = 4;
  panels.SwitchBar()->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(panels.ActivePanel(), 1);
  EXPECT_TRUE(panels.Panel(1)->IsShown());
  EXPECT_FALSE(panels.Panel(3)->IsShown());
  // The active panel's view replaced: the new view takes the focus back.
  panels.SetPanelViewType(1, 6);
  EXPECT_EQ(panels.PanelType(1), 6);
  EXPECT_EQ(panels.ActivePanel(), 1);
}

TEST_F(MainWindowTest, HidingAGroupOfBarButtonsKeepsOneSeparatorAndShowingOneRestoresBoth) {
  Start(folder.Project("box"));
  ToolBarButtons& view = *Frame()->BarButtons("View");
  view.Show(32942, false);
  view.Show(32943, false);
  view.TidySeparators();
  Frame()->RebuildBar("View");
  EXPECT_EQ(BarCommands(*Frame()->Bars().Bar("View"), Frame()->Actions()),
            (std::vector<int>{32911, 32905, 32920, 0, 32897, 32919, 0, 32908, 32907, 32906}));
  view.Show(32942, true);
  view.TidySeparators();
  Frame()->RebuildBar("View");
  EXPECT_EQ(BarCommands(*Frame()->Bars().Bar("View"), Frame()->Actions()),
            (std::vector<int>{32911, 32905, 32920, 0, 32897, 32919, 0, 32942, 0, 32908, 32907, 32906}));
}

TEST_F(MainWindowTest, GridModeShowsTheGridModeBarWhoseRulesFollowTheAutomaticGrid) {
  Start(folder.Project("box"));
  // The snap options, as their menu items show them when their menu opens: Snap To Grid turned
  // on through its item reaches the document's drags; in grid mode all four are grey and unticked.
  const auto snap_item = [&](int command) {
    wxMenu* menu = nullptr;
    wxMenuItem* item = Frame()->GetMenuBar()->FindItem(Frame()->Actions().ToolkitId(command), &menu);
    EXPECT_NE(item, nullptr) << command;
    if (menu != nullptr) menu->UpdateUI(Frame());
    return item;
  };
  const bool snapping = app.Context().Preferences().snapToSteps;
  Frame()->SendCommand(32916);
  EXPECT_NE(app.Context().Preferences().snapToSteps, snapping);
  EXPECT_NE(app.Profile().MiscInt(misc::kSnapToGrid) != 0, snapping);
  if (!app.Context().Preferences().snapToSteps) Frame()->SendCommand(32916);
  ASSERT_TRUE(snap_item(32916)->IsEnabled());
  EXPECT_TRUE(snap_item(32916)->IsChecked());
  ASSERT_TRUE(app.Session().Document().SetCurrentObject(app.Session().Document().GetRoot(), true, true, true));
  Frame()->SendCommand(cmd::kGridMode);
  Frame()->UpdateBars();
  for (int command : {32912, 32915, 32914, 32916}) {
    wxMenuItem* item = snap_item(command);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->IsEnabled()) << command;
    EXPECT_FALSE(item->IsChecked()) << command;
  }
  EXPECT_TRUE(app.Profile().MiscInt(misc::kSnapToGrid) != 0);  // the option itself stays
  CGridModeBar& bar = *Frame()->GridModeBar();
  ASSERT_TRUE(bar.IsShown());
  // The grid's cells in the first status pane.
  EXPECT_EQ(gui::FromWx(Frame()->StatusLine()->GetStatusText(0)).rfind("Number of Cells: ", 0), 0u);
  EXPECT_TRUE(bar.Automatic()->IsEnabled());
  EXPECT_TRUE(bar.Automatic()->GetValue());
  EXPECT_FALSE(bar.EditRadio(0)->IsEnabled());
  EXPECT_TRUE(bar.CommandButton(cmd::kGridCheck)->IsEnabled());
  EXPECT_FALSE(bar.CommandButton(cmd::kGridClear)->IsEnabled());
  EXPECT_TRUE(bar.CommandButton(cmd::kGridSettings)->IsEnabled());
  EXPECT_TRUE(bar.LineLabel()->GetLabel().empty());
  EXPECT_FALSE(bar.Position()->IsEnabled());
  // A manual grid: the edit modes and the grid commands open; the last edit mode opens the
  // parameters of adding lines, whose change factor is kept within 1 and 2.
  bar.Automatic()->SetValue(false);
  wxCommandEvent click(wxEVT_CHECKBOX, bar.Automatic()->GetId());
  click.SetInt(0);
  click.SetEventObject(bar.Automatic());
  bar.Automatic()->GetEventHandler()->ProcessEvent(click);
  Frame()->UpdateBars();
  EXPECT_TRUE(bar.EditRadio(5)->IsEnabled());
  EXPECT_TRUE(bar.CommandButton(cmd::kGridClear)->IsEnabled());
  bar.EditRadio(5)->SetValue(true);
  wxCommandEvent radio(wxEVT_RADIOBUTTON, bar.EditRadio(5)->GetId());
  radio.SetEventObject(bar.EditRadio(5));
  bar.EditRadio(5)->GetEventHandler()->ProcessEvent(radio);
  ASSERT_TRUE(bar.Change()->IsEnabled());
  bar.Change()->ChangeValue("2.5");
  bar.TakeChangeFactor();
  ASSERT_FALSE(prompt->messages.empty());
  EXPECT_EQ(prompt->messages.back().text, "Please specify change factor >= 1 and <= 2");
  EXPECT_EQ(bar.Change()->GetValue(), "2");
  // A line put at x = 12.3 mm, then Enter in "Position" with 37.1 mm: the grid holds that line
  // at the typed place only, as many lines as before.
  CGridUi& editor = *Frame()->GridEditor();
  const double point[3] = {0.0123, 0, 0};
  ASSERT_TRUE(editor.InsertGridLine(0, point));
  Frame()->UpdateBars();
  WxSession::Pump();
  ASSERT_TRUE(bar.Position()->IsEnabled());
  const std::size_t lines = editor.GetGrid()->Nodes(0).GetCoordinates().size();
  char typed[32];
  std::snprintf(typed, sizeof typed, "%g", app.Context().Units().FromSICurrent(9, 0.0371, false));
  bar.Position()->ChangeValue(typed);
  PressEnter(bar.Position());
  WxSession::Pump();
  const std::vector<double> now = editor.GetGrid()->Nodes(0).GetCoordinates();
  EXPECT_EQ(now.size(), lines);
  EXPECT_NE(std::find_if(now.begin(), now.end(), [](double x) { return std::abs(x - 0.0371) < 1e-9; }), now.end());
  EXPECT_EQ(std::find_if(now.begin(), now.end(), [](double x) { return std::abs(x - 0.0123) < 1e-9; }), now.end());
  // Build mode: the grid mode bar goes; the snap option shows again.
  Frame()->SendCommand(cmd::kBuildMode);
  Frame()->UpdateBars();
  EXPECT_FALSE(bar.IsShown());
  EXPECT_TRUE(snap_item(32916)->IsChecked());
}

// A project saved in grid mode opens in grid mode from the command line and through File >
// Open: the window asks for the grid while the project is being read (it found none and the
// program ended with a segmentation fault).
TEST_F(MainWindowTest, AProjectSavedInGridModeOpensInGridModeFromTheCommandLineAndThroughFileOpen) {
  const auto in_grid_mode = [&](const std::string& title) {
    EXPECT_EQ(Title(), title + " - Boardwise");
    EXPECT_EQ(app.Session().Document().GetEditMode(), 2) << title;
    EXPECT_TRUE(Frame()->GridModeBar()->IsShown()) << title;
    EXPECT_NE(Frame()->GridEditor()->GetGrid(), nullptr) << title;
    EXPECT_EQ(gui::FromWx(Frame()->StatusLine()->GetStatusText(0)).rfind("Number of Cells: ", 0), 0u) << title;
  };
  Start(folder.Project("first", "Extra", 2));
  ASSERT_NE(Frame(), nullptr);
  in_grid_mode("first");
  // Saved again from the window, still in grid mode, and opened from a new project.
  const std::string second = (folder.path / "second.hcb").string();
  prompt->files.push_back(second);
  Frame()->SendCommand(cmd::kSaveAs);
  WxSession::Pump();
  ASSERT_TRUE(fs::exists(second));
  Frame()->SendCommand(cmd::kNew);
  WxSession::Pump();
  ASSERT_EQ(Title(), "Untitled - Boardwise");
  prompt->files.push_back(second);
  Frame()->SendCommand(cmd::kOpen);
  WxSession::Pump();
  in_grid_mode("second");
  wxTreeCtrl& tree = *Frame()->ObjectsManager()->Tree();
  EXPECT_TRUE(FindItem(tree, tree.GetRootItem(), "Extra").IsOk());
  // And one in grid mode opened over another in grid mode.
  prompt->files.push_back(folder.Project("third", nullptr, 2));
  Frame()->SendCommand(cmd::kOpen);
  WxSession::Pump();
  in_grid_mode("third");
}

// Help > Support puts the project's support package beside it and its notice names the file;
// before that nothing of it is beside the project.
TEST_F(MainWindowTest, HelpSupportPutsThePackageBesideTheProjectAndNamesIt) {
  Start(folder.Project("box"));
  const fs::path package = folder.path / "box-support.zip";
  wxMenuItem* item = Frame()->GetMenuBar()->FindItem(Frame()->Actions().ToolkitId(cmd::kSupport));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(gui::FromWx(item->GetItemLabelText()), "Support");
  EXPECT_FALSE(fs::exists(package));
  const std::size_t before = prompt->messages.size();
  Frame()->SendCommand(cmd::kSupport);
  ASSERT_EQ(prompt->messages.size(), before + 1);
  EXPECT_NE(prompt->messages.back().text.find("box-support.zip (" + package.string() + ")"), std::string::npos)
      << prompt->messages.back().text;
  EXPECT_EQ(prompt->messages.back().icon, gui::Icon::information);
  const auto entries = platform::zip::ListEntries(package.string());
  ASSERT_TRUE(entries);
  EXPECT_NE(std::find(entries->begin(), entries->end(), "box.log"), entries->end());
}

TEST_F(MainWindowTest, SecondWindowHasNoMenuOrBarsAndClosingItKeepsTheMainOne) {
  Start(folder.Project("box"));
  Frame()->SendCommand(cmd::kSecondWindow);
  CMainFrameWnd* second = Frame()->SecondWindow();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->IsSecondWindow());
  EXPECT_EQ(second->GetMenuBar(), nullptr);
  EXPECT_EQ(second->Bars().Bar("Main"), nullptr);
  EXPECT_EQ(second->ControlBar(), nullptr);
  EXPECT_EQ(gui::FromWx(second->GetTitle()), "box - Boardwise");
  EXPECT_NE(second->Panels(), nullptr);
  second->Close();
  EXPECT_TRUE(WxSession::PumpUntil([&] { return Frame()->SecondWindow() == nullptr; }));
  ASSERT_NE(Frame(), nullptr);
  EXPECT_TRUE(Frame()->IsShown());
  EXPECT_EQ(Title(), "box - Boardwise");
}

// A help book of its contents and, when asked, the main frame's and the objects manager's
// topics.
void WriteHelpBook(const fs::path& path, bool frame_topics = false) {
  wxFFileOutputStream file(path.string());
  wxZipOutputStream zip(file);
  const auto add = [&](const char* name, const std::string& text) {
    zip.PutNextEntry(name);
    zip.Write(text.data(), text.size());
  };
  const auto topic = [](const char* name, const char* page, int id) {
    return std::string("<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"") + name +
           "\"><param name=\"Local\" value=\"" + page + "\">" +
           (id != 0 ? "<param name=\"ID\" value=" + std::to_string(id) + ">" : std::string()) + "</OBJECT>\n";
  };
  std::string files = "contents.html\n", toc = topic("Contents", "contents.html", 0);
  if (frame_topics) {
    files += "mainframe.html\nmanager.html\n";
    toc += topic("Main window", "mainframe.html", kMainFrameHelpContext) +
           topic("Objects Manager", "manager.html", kObjectsManagerHelpContext);
    add("mainframe.html", "<html><body>The main window</body></html>");
    add("manager.html", "<html><body>The objects manager</body></html>");
  }
  add("boardwise.hhp",
      "[OPTIONS]\nContents file=toc.hhc\nTitle=Boardwise\nDefault topic=contents.html\n\n[FILES]\n" + files);
  add("toc.hhc", "<HTML><BODY><UL>\n" + toc + "</UL></BODY></HTML>\n");
  add("contents.html", "<html><body>Boardwise contents</body></html>");
  zip.Close();
  file.Close();
}

TEST_F(MainWindowTest, HelpTopicsOpensTheBookBesideTheProgramAndAMissingBookIsTold) {
  Start("");
  // Without a book beside the test program the user is told.
  EXPECT_EQ(boardwise->Help()->Path(), gui::ProgramFolder() / "boardwise.htb");
  boardwise->SetHelpBook(folder.path / "no-such.htb");
  Frame()->SendCommand(cmd::kHelpTopics);
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text, "This help topic doesn't exist. Contact\nVornholt for an updated help file.");

  WriteHelpBook(folder.path / "boardwise.htb");
  boardwise->SetHelpBook(folder.path / "boardwise.htb");
  Frame()->SendCommand(cmd::kHelpTopics);
  EXPECT_EQ(prompt->messages.size(), 1u);
  const auto opened = [&] {
    wxHtmlHelpWindow* window = boardwise->Help()->Controller()->GetHelpWindow();
    return window != nullptr && window->GetHtmlWindow() != nullptr ? window->GetHtmlWindow()->GetOpenedPage()
                                                                    : wxString();
  };
  EXPECT_TRUE(WxSession::PumpUntil([&] { return opened().Contains("contents.html"); })) << opened();
  wxWindow* viewer = boardwise->Help()->Controller()->GetFrame();
  ASSERT_TRUE(WxSession::CloseAsItsUserDoes(viewer));
  WxSession::PumpUntil([&] { return boardwise->Help()->Controller()->GetFrame() == nullptr; }, 1000);
}

// The book the build makes from docs/help/boardwise: Help Topics opens the main window's page, F1
// the page of the main window or of the objects manager (each page's title and heading); the main
// window's page has a section for every menu of the menu bar and names each of its commands.
// No "doesn't exist" on the way.
TEST_F(MainWindowTest, TheBuiltHelpBookOpensAtThePageOfEachFrame) {
#ifndef SUITE_HELP_BOOKS
  GTEST_SKIP() << "this build has no help books (python3-markdown, scripts/setup)";
#endif
  Start(folder.Project("box"));
  boardwise->SetHelpBook(BOARDWISE_HELP_BOOK);
  const auto shown = [&] {
    wxHtmlHelpController* help = boardwise->Help()->Controller();
    wxHtmlHelpWindow* window = help != nullptr ? help->GetHelpWindow() : nullptr;
    if (window == nullptr || window->GetHtmlWindow() == nullptr) return std::pair<std::string, std::string>();
    std::string text = gui::FromWx(window->GetHtmlWindow()->ToText());
    text = text.substr(std::min(text.size(), text.find_first_not_of(" \n\t")));
    return std::pair(gui::FromWx(help->GetFrame()->GetTitle()), text);
  };
  const auto expect_page = [&](const std::string& title, const std::string& where) {
    ASSERT_TRUE(WxSession::PumpUntil([&] { return shown().second.rfind(title, 0) == 0; })) << where << ": " << shown().second.substr(0, 40);
    EXPECT_NE(shown().first.find(title), std::string::npos) << where << ": " << shown().first;
  };
  const auto press_f1_in = [&](wxWindow* window) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_F1;
    key.SetEventObject(window);
    return gui::TheApp().FilterEvent(key);
  };
  Frame()->SendCommand(cmd::kHelpTopics);
  ASSERT_NO_FATAL_FAILURE(expect_page("The main window", "Help Topics"));
  EXPECT_EQ(press_f1_in(Frame()->Panels()), wxEventFilter::Event_Processed);
  ASSERT_NO_FATAL_FAILURE(expect_page("The main window", "F1 in the main window"));
  const std::string text = shown().second;
  wxMenuBar* bar = Frame()->GetMenuBar();
  for (std::size_t m = 0; m < bar->GetMenuCount(); ++m) {
    const std::string menu = gui::FromWx(wxMenuItem::GetLabelText(bar->GetMenuLabel(m)));
    EXPECT_NE(text.find(menu + " menu"), std::string::npos) << menu;
    // Every command of it named there (the recent projects, the views' looks and the numbered
    // lists stand for themselves).
    std::vector<wxMenu*> menus{bar->GetMenu(m)};
    while (!menus.empty()) {
      wxMenu* each = menus.back();
      menus.pop_back();
      for (wxMenuItem* item : each->GetMenuItems()) {
        if (item->IsSeparator()) continue;
        if (item->IsSubMenu()) menus.push_back(item->GetSubMenu());
        if (item->GetId() >= wxID_FILE1 && item->GetId() <= wxID_FILE9) continue;
        const std::string label = gui::FromWx(item->GetItemLabelText());
        EXPECT_NE(text.find(label), std::string::npos) << menu << " > " << label;
      }
    }
  }
  ASSERT_NE(Frame()->ObjectsManager(), nullptr);
  EXPECT_EQ(press_f1_in(Frame()->ObjectsManager()->Tree()), wxEventFilter::Event_Processed);
  ASSERT_NO_FATAL_FAILURE(expect_page("The objects manager", "F1 in the objects manager"));
  // Every topic the program asks for (the units dialog's Help among them).
  for (int context : ModellerHelpContexts())
    EXPECT_TRUE(boardwise->Help()->ShowTopic(context)) << std::hex << context;
  EXPECT_TRUE(prompt->messages.empty());
  wxWindow* viewer = boardwise->Help()->Controller()->GetFrame();
  ASSERT_TRUE(WxSession::CloseAsItsUserDoes(viewer));
  WxSession::PumpUntil([&] { return boardwise->Help()->Controller()->GetFrame() == nullptr; }, 1000);
}

TEST_F(MainWindowTest, F1OpensTheTopicOfTheFrameItWasPressedIn) {
  Start(folder.Project("box"));
  WriteHelpBook(folder.path / "boardwise.htb", true);
  boardwise->SetHelpBook(folder.path / "boardwise.htb");
  const auto opened = [&] {
    wxHtmlHelpController* help = boardwise->Help()->Controller();
    wxHtmlHelpWindow* window = help != nullptr ? help->GetHelpWindow() : nullptr;
    return window != nullptr && window->GetHtmlWindow() != nullptr ? window->GetHtmlWindow()->GetOpenedPage()
                                                                    : wxString();
  };
  const auto press_f1_in = [&](wxWindow* window) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_F1;
    key.SetEventObject(window);
    return gui::TheApp().FilterEvent(key);
  };
  const int counted = app.Profile().CommandCount(cmd::kHelpTopics);
  EXPECT_EQ(press_f1_in(Frame()->Panels()), wxEventFilter::Event_Processed);
  EXPECT_TRUE(WxSession::PumpUntil([&] { return opened().Contains("mainframe.html"); })) << opened();
  EXPECT_EQ(app.Profile().CommandCount(cmd::kHelpTopics), counted + 1);
  ASSERT_NE(Frame()->ObjectsManager(), nullptr);
  EXPECT_EQ(press_f1_in(Frame()->ObjectsManager()->Tree()), wxEventFilter::Event_Processed);
  EXPECT_TRUE(WxSession::PumpUntil([&] { return opened().Contains("manager.html"); })) << opened();
  // In the help window itself F1 is the window's own.
  wxWindow* viewer = boardwise->Help()->Controller()->GetFrame();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(press_f1_in(viewer), wxEventFilter::Event_Skip);
  EXPECT_TRUE(prompt->messages.empty());
  ASSERT_TRUE(WxSession::CloseAsItsUserDoes(viewer));
  WxSession::PumpUntil([&] { return boardwise->Help()->Controller()->GetFrame() == nullptr; }, 1000);

  // Without a book the user is told, as by Help Topics.
  boardwise->SetHelpBook(folder.path / "no-such.htb");
  press_f1_in(Frame());
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text, "This help topic doesn't exist. Contact\nVornholt for an updated help file.");
}

// The version file a loopback server gives, naming `word` (major × 256 + minor) on the
// modeller's line.
std::string VersionFile(int word) {
  return "9.0\n" + std::to_string(word / 256) + "." + std::to_string(word % 256) + "\n1.0\n1.0\n";
}

TEST_F(MainWindowTest, CheckForUpdatesAsksALoopbackServerWithoutHoldingTheWindow) {
  Start("");
  const int installed = static_cast<int>((static_cast<std::uint32_t>(app.Paths().version) >> 16) & 0xFFFF);
  std::atomic<int> served{installed};
  std::atomic<bool> answer{true};
  platform::http::testing::LoopbackServer server([&](const std::string&) -> std::optional<std::string> {
    if (!answer) return std::nullopt;
    return platform::http::testing::LoopbackServer::Ok(VersionFile(served));
  });
  UpdateCommand& updates = boardwise->Updates();
  // No server in the installation: the command says so at once.
  updates.SetServer({});
  Frame()->SendCommand(cmd::kCheckForUpdates);
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text, "Server is unavailable. Check your network/internet connections and try again.");

  updates.SetServer({server.Url("/version"), {}, {}, {}});
  const auto ask = [&](gui::Answer reply) {
    prompt->messages.clear();
    prompt->answers.push_back(reply);
    Frame()->SendCommand(cmd::kCheckForUpdates);
    EXPECT_TRUE(WxSession::PumpUntil([&] { return !prompt->messages.empty(); }, 5000));
    return prompt->messages.empty() ? std::string() : prompt->messages[0].text;
  };
  EXPECT_EQ(ask(gui::Answer::ok), "Software is up to date.");
  served = installed + 1;
  EXPECT_EQ(ask(gui::Answer::no), "An update for Boardwise is available. Do you wish to download it?");
  EXPECT_EQ(app.Profile().MiscInt(misc::kLastOfferedVersion), installed + 1);
  EXPECT_TRUE(prompt->folder_requests.empty());
  // Only the version file was asked for.
  for (const std::string& request : server.Requests()) EXPECT_EQ(request.rfind("GET /version HTTP/1.1\r\n", 0), 0u);

  // A server that never answers: the window goes on, and the check gives up in its time.
  answer = false;
  updates.timeout = std::chrono::milliseconds(400);
  prompt->messages.clear();
  const auto start = std::chrono::steady_clock::now();
  Frame()->SendCommand(cmd::kCheckForUpdates);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  EXPECT_TRUE(updates.Running());
  EXPECT_TRUE(WxSession::PumpUntil([&] { return !prompt->messages.empty(); }, 5000));
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text, "Server is unavailable. Check your network/internet connections and try again.");
}

// The progress window shown now, if any.
gui::ProgressWindow* ShownProgressWindow() {
  for (wxWindow* top : wxTopLevelWindows)
    if (auto* progress = dynamic_cast<gui::ProgressWindow*>(top); progress != nullptr && progress->IsShown())
      return progress;
  return nullptr;
}

TEST_F(MainWindowTest, YesToAnUpdateDownloadsTheSetupIntoTheChosenFolder) {
  Start("");
  const int installed = static_cast<int>((static_cast<std::uint32_t>(app.Paths().version) >> 16) & 0xFFFF);
  const std::string setup(400000, 'S');
  std::atomic<bool> stall{false};
  using platform::http::testing::LoopbackServer;
  LoopbackServer server([&](const std::string& request) -> std::optional<std::string> {
    if (request.rfind("GET /version ", 0) == 0) return LoopbackServer::Ok(VersionFile(installed + 1));
    if (!stall) return LoopbackServer::Ok(setup);
    // Part of the file, then nothing more: only Cancel ends it.
    return "HTTP/1.1 200 OK\r\nContent-Length: 4000000\r\n\r\n" + setup;
  }, true);
  const fs::path downloads = folder.path / "downloads";
  fs::create_directories(downloads);
  const fs::path file = downloads / "Boardwise_Setup.exe";
  const auto names = [&] {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(downloads)) found.push_back(entry.path().filename().string());
    return found;
  };
  UpdateCommand& updates = boardwise->Updates();
  const auto offer_yes = [&](std::optional<std::string> chosen, std::size_t boxes) {
    prompt->messages.clear();
    prompt->folder_requests.clear();
    prompt->answers.push_back(gui::Answer::yes);
    if (chosen) prompt->folders.push_back(*chosen);
    Frame()->SendCommand(cmd::kCheckForUpdates);
    EXPECT_TRUE(WxSession::PumpUntil([&] { return prompt->messages.size() >= boxes && !updates.Running(); }, 8000));
    WxSession::Pump();
    EXPECT_EQ(prompt->messages.size(), boxes);
    EXPECT_EQ(prompt->messages.empty() ? "" : prompt->messages[0].text,
              "An update for Boardwise is available. Do you wish to download it?");
  };

  // Credentials over plain http to another machine: refused before a folder is asked.
  updates.SetServer({server.Url("/version"), "http://updates.example/Boardwise_Setup.exe", "fitter", "s3cret"});
  offer_yes(std::nullopt, 2);
  EXPECT_EQ(prompt->messages[1].text, "Server is unavailable. Check your network/internet connections and try again.");
  EXPECT_TRUE(prompt->folder_requests.empty());
  EXPECT_NE(app.Context().Log().find("only https"), std::string::npos) << app.Context().Log();

  // The main road: a folder, the file downloaded there with the credentials, 1819.
  updates.SetServer({server.Url("/version"), server.Url("/files/setup"), "fitter", "s3cret"});
  offer_yes(downloads.string(), 2);
  ASSERT_EQ(prompt->folder_requests.size(), 1u);
  EXPECT_EQ(prompt->folder_requests[0].title, "Please select a folder to save the downloaded setup file.");
  EXPECT_EQ(prompt->messages[1].text,
            "The setup file was saved to '" + file.string() +
                "'. To install the update, make sure that all Kelvia processes are closed and then double-click the "
                "downloaded file to start installation.");
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), setup);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644));
  EXPECT_EQ(names(), std::vector<std::string>{"Boardwise_Setup.exe"});
  const std::vector<std::string> requests = server.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().rfind("GET /files/setup HTTP/1.1\r\n", 0), 0u);
  EXPECT_NE(requests.back().find("Authorization: Basic Zml0dGVyOnMzY3JldA=="), std::string::npos);  // fitter:s3cret
  // The password is never written down.
  EXPECT_EQ(app.Context().Log().find("s3cret"), std::string::npos);
  EXPECT_EQ(app.Context().Log().find("Zml0dGVyOnMzY3JldA"), std::string::npos);

  // A folder chooser cancelled: nothing fetched.
  const std::size_t asked = server.Requests().size();
  offer_yes(std::nullopt, 1);
  EXPECT_EQ(prompt->folder_requests.size(), 1u);
  EXPECT_EQ(server.Requests().size(), asked + 1);  // the version file only

  // Cancel in the progress window part way: no message, no partial file, the earlier one kept.
  stall = true;
  wxTimer cancel;
  bool shown = false;
  cancel.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (gui::ProgressWindow* progress = ShownProgressWindow()) {
      shown = true;
      progress->RequestCancel();
    }
  });
  cancel.Start(100);
  offer_yes(downloads.string(), 1);
  cancel.Stop();
  EXPECT_TRUE(shown);
  EXPECT_EQ(names(), std::vector<std::string>{"Boardwise_Setup.exe"});
  std::ifstream kept(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), setup);
  EXPECT_NE(app.Context().Log().find("Setup download: cancelled"), std::string::npos);
}

// Runs a second program and pumps events (this modeller answers it on this thread) until it
// ends; its exit status.
int RunSecondProgram(const std::vector<std::string>& args) {
  wxString command = REQUEST_CLIENT;
  for (const std::string& a : args) command += " '" + wxString::FromUTF8(a.c_str()) + "'";
  auto* process = new wxProcess;
  int code = -1;
  bool done = false;
  process->Bind(wxEVT_END_PROCESS, [&](wxProcessEvent& e) {
    code = e.GetExitCode();
    done = true;
  });
  if (wxExecute(command, wxEXEC_ASYNC, process) <= 0) return -2;
  WxSession::PumpUntil([&] { return done; }, 10000);
  if (done) delete process;  // with a handler of its own the toolkit leaves it to us
  return code;
}

TEST_F(MainWindowTest, CopyPastesThroughTheDesktopClipboardAndAnotherModellersCopyClearsTheRecord) {
  Start(folder.Project("box"));
  CKelviaDoc& doc = app.Session().Document();
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  CNodeObj* rack = interior->FindChildByName("Rack");
  ASSERT_NE(rack, nullptr);
  ASSERT_TRUE(doc.SetCurrentObject(rack, true, true, true));
  WxSession::Pump();
  ObjectClipboard& clipboard = Frame()->ObjectsClipboard();
  Frame()->SendCommand(cmd::kCopy);
  EXPECT_EQ(clipboard.source, rack);
  // This modeller hears its own copy too: the record goes once the loop comes round.
  EXPECT_TRUE(WxSession::PumpUntil([&] { return clipboard.source == nullptr; }, 2000));
  const int children = interior->GetChildCount();
  Frame()->SendCommand(cmd::kPaste);
  ASSERT_EQ(interior->GetChildCount(), children + 1);
  EXPECT_EQ(doc.GetCurrentObject()->GetName(), "Rack-1");
  EXPECT_NE(interior->FindChildByName("Rack-1")->AsGroupObj()->FindChildByName("Board"), nullptr);
  WxSession::Pump();
  ASSERT_NE(Frame()->ObjectsManager(), nullptr);
  EXPECT_TRUE(FindItem(*Frame()->ObjectsManager()->Tree(), Frame()->ObjectsManager()->Tree()->GetRootItem(), "Rack-1").IsOk());
  EXPECT_TRUE(doc.IsModified());

  // Another modeller's copy notice through this one's socket.
  ASSERT_NE(boardwise->Requests(), nullptr);
  const std::string socket = boardwise->Requests()->SocketPath().string();
  EXPECT_EQ(socket.rfind("Boardwise-"), socket.size() - std::string("Boardwise-" + std::to_string(::getpid())).size());
  clipboard.source = rack;
  WxSession::Pump();
  EXPECT_EQ(clipboard.source, rack);
  EXPECT_EQ(RunSecondProgram({"send", socket, "[copied()]"}), 0);
  EXPECT_TRUE(WxSession::PumpUntil([&] { return clipboard.source == nullptr; }, 2000));
  // The modeller takes no open requests.
  EXPECT_EQ(RunSecondProgram({"send", socket, gui::MakeOpenRequest(folder.Project("other"))}), 1);
}

TEST_F(MainWindowTest, ThePaintingListShowsTheRecentPaintingsAndAChoiceStartsThePaintTool) {
  Start("");
  CComboBoxPainting* combo = Frame()->PaintingCombo();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetParent(), Frame()->Bars().Bar("Painting"));
  EXPECT_EQ(combo->GetCount(), 0u);  // a fresh profile paints nothing yet
  // A colour chosen for painting joins the list, which shows it first.
  prompt->colours.push_back(0x0000FF);
  Frame()->SendCommand(cmd::kPaintSelectColour);
  EXPECT_EQ(prompt->last_initial_colour, app.Profile().ViewColour(12));
  ASSERT_EQ(combo->GetCount(), 1u);
  EXPECT_EQ(combo->GetSelection(), 0);
  EXPECT_EQ(app.Profile().CustomColour(0), 0x0000FFu);  // the dialog's custom colours are kept
  for (std::uint32_t colour : {0x00FF00u, 0xFF0000u, 0x00FFFFu}) app.Paintings().AddColor(colour);
  ASSERT_EQ(combo->GetCount(), 4u);
  // Each item a swatch of its colour inside its frame (the profile's 0x00BBGGRR).
  wxBitmap picture(60, 15, 24);
  {
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    combo->DrawEntry(dc, wxRect(0, 0, 60, 15), 0);
    combo->DrawEntry(dc, wxRect(0, 0, 60, 15), 9);  // past the list: only the frame
  }
  const wxImage image = picture.ConvertToImage();
  EXPECT_EQ(wxColour(image.GetRed(30, 7), image.GetGreen(30, 7), image.GetBlue(30, 7)), wxColour(255, 255, 0));
  // Choosing the fourth makes it the newest and starts the Paint tool.
  combo->SetSelection(3);
  wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
  chosen.SetInt(3);
  combo->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_EQ(app.Paintings().GetColor(0), 0x0000FFu);
  EXPECT_EQ(app.Profile().paintingColours.front(), 0x0000FF);
  EXPECT_EQ(combo->GetSelection(), 0);
  EXPECT_TRUE(WxSession::PumpUntil(
      [&] { return gui::QueryCommand(*Frame(), Frame()->Actions().ToolkitId(cmd::kPaintApply)).checked; }, 2000));
}

TEST_F(MainWindowTest, TheSelectedButtonOffersTheSelectionsOperationsAndTheLibraryButtonTheLibrarysFileCommands) {
  Start(folder.Project("box"));
  CObjectsManagerFrame& manager = *Frame()->ObjectsManager();
  CKelviaDoc& doc = app.Session().Document();
  CNodeObj* rack = doc.GetRoot()->GetInterior()->FindChildByName("Rack");
  ASSERT_NE(rack, nullptr);
  ASSERT_FALSE(doc.IsModified());
  const auto enabled = [](wxButton* button) {
    button->UpdateWindowUI();
    return button->IsEnabled();
  };
  // Nothing marked: nothing to offer.
  EXPECT_FALSE(enabled(manager.SelectedButton()));
  EXPECT_TRUE(enabled(manager.LibraryButton()));  // the objects library's file commands
  ASSERT_TRUE(doc.SetCurrentObject(rack, true, true, true));
  doc.ToggleSelection(rack, false);
  ASSERT_TRUE(rack->HasFlags(node_flags::kSelected));
  app.Context().RunIdle();  // the document sums the marks at idle
  EXPECT_TRUE(enabled(manager.SelectedButton()));
  // The menu holds the selection's commands; Delete there removes the marked objects.
  prompt->menu_choices.push_back(Frame()->Actions().ToolkitId(33017));
  prompt->answers.push_back(gui::Answer::yes);
  wxCommandEvent click(wxEVT_BUTTON, manager.SelectedButton()->GetId());
  click.SetEventObject(manager.SelectedButton());
  manager.SelectedButton()->GetEventHandler()->ProcessEvent(click);
  ASSERT_EQ(prompt->menus.size(), 1u);
  std::vector<int> offered;
  for (const auto& [id, checked] : prompt->menus[0])
    if (id != wxID_SEPARATOR) offered.push_back(Frame()->Actions().FromToolkitId(id));
  EXPECT_NE(std::find(offered.begin(), offered.end(), 33017), offered.end());
  EXPECT_NE(std::find(offered.begin(), offered.end(), 33018), offered.end());
  for (int id : offered)
    EXPECT_NE(std::find(SelectedObjectsCommands().begin(), SelectedObjectsCommands().end(), id),
              SelectedObjectsCommands().end()) << id;
  WxSession::Pump();
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text, "Are you sure you want to delete selected objects?");
  // The command ran through the main window's routing: it asked first and acted on the marks.
  EXPECT_TRUE(doc.IsModified());

  // The library button: the objects library's file commands; Save As there writes the new,
  // empty library the program started with.
  const std::string saved = (folder.path / "objects.hdp").string();
  prompt->menu_choices.push_back(Frame()->Actions().ToolkitId(cmd::kSaveObjectsLibraryAs));
  prompt->files.push_back(saved);
  wxCommandEvent library(wxEVT_BUTTON, manager.LibraryButton()->GetId());
  library.SetEventObject(manager.LibraryButton());
  manager.LibraryButton()->GetEventHandler()->ProcessEvent(library);
  WxSession::Pump();
  ASSERT_EQ(prompt->menus.size(), 2u);
  std::vector<int> library_rows;
  for (const auto& [id, checked] : prompt->menus[1])
    if (id != wxID_SEPARATOR) library_rows.push_back(Frame()->Actions().FromToolkitId(id));
  EXPECT_EQ(library_rows, (std::vector<int>{cmd::kNewObjectsLibrary, cmd::kOpenObjectsLibrary, cmd::kCloseObjectsLibrary,
                                            cmd::kSaveObjectsLibrary, cmd::kSaveObjectsLibraryAs,
                                            cmd::kSynchronizeObjectsLibrary, cmd::kEditLibraryObjects}));
  EXPECT_EQ(app.ObjectsLibrary().PathName(), saved);
  CObjLib reread(app.Context().TempFolder(), 0);
  EXPECT_TRUE(reread.Load(saved));
}

namespace library_sync_window {

CCompObj* AddBlock(CGroupObj& parent, const char* name, double size_x) {
  Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
  block->Release();
  block->SetName(name);
  GUID id{};
  id.Data1 = 77;
  block->SetId(id);
  const double size[3] = {size_x, 0.01, 0.01};
  block->SetSize(size);
  parent.AddChild(block.get());
  return block.get();
}

}  // namespace library_sync_window

// "Synchronize..." lists the resized copy of a library block and not the unchanged one; while
// it is open Delete and Properties wait; a new project closes it first. "Save Library As..."
// with a copy to bring up to date shows it and saves after its OK, which resized the copy.
TEST_F(MainWindowTest, TheLibrarySynchronisationListsTheChangedCopyAndRunsTheLibraryCommandAfter) {
  const std::string parts = (folder.path / "parts.hdp").string();
  {
    const fs::path snapshots = folder.path / "made";
    fs::create_directory(snapshots);
    CObjLib made(snapshots.string() + "/", 0);
    made.New();
    library_sync_window::AddBlock(*made.GetRoot(), "Heater", 0.01);
    ASSERT_TRUE(made.Save(parts));
  }
  Start(folder.Project("box"));
  CKelviaDoc& doc = app.Session().Document();
  const auto add_copies = [&] {
    library_sync_window::AddBlock(*doc.GetRoot()->GetInterior(), "Same", 0.01);
    return library_sync_window::AddBlock(*doc.GetRoot()->GetInterior(), "Resized", 0.03);
  };
  add_copies();
  WxSession::Pump();
  prompt->files.push_back(parts);
  Frame()->SendCommand(cmd::kOpenObjectsLibrary);
  WxSession::Pump();
  Frame()->SendCommand(cmd::kEditLibraryObjects);
  WxSession::Pump();
  ASSERT_TRUE(doc.IsEditingLibrary());
  // The dialog shown now, if any (a closed one hides before it goes).
  const auto dialog = []() -> CChangeObjectsPropertiesDlg* {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<CChangeObjectsPropertiesDlg*>(w); d != nullptr && d->IsShown() && !wxPendingDelete.Member(d))
        return d;
    return nullptr;
  };
  Frame()->SendCommand(cmd::kSynchronizeObjectsLibrary);
  WxSession::Pump();
  CChangeObjectsPropertiesDlg* sync = dialog();
  ASSERT_NE(sync, nullptr);
  EXPECT_GE(sync->GetMinSize().GetWidth(), 500);
  ASSERT_EQ(sync->ModelList()->GetItemCount(), 1);
  EXPECT_EQ(gui::FromWx(sync->ModelList()->GetItemText(0)), "/Interior/Resized");
  EXPECT_TRUE(doc.IsSyncDialogOpen());
  EXPECT_FALSE(gui::QueryCommand(*Frame(), Frame()->Actions().ToolkitId(cmd::kDelete)).enabled);
  EXPECT_FALSE(gui::QueryCommand(*Frame(), Frame()->Actions().ToolkitId(cmd::kObjectProperties)).enabled);
  // A new project closes it first: no dialog, no flag, nothing pointing into the old model.
  doc.InitNewDocument();
  WxSession::Pump();
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_FALSE(doc.IsSyncDialogOpen());

  CCompObj* resized = add_copies();
  ASSERT_TRUE(doc.BeginLibraryEdit());
  WxSession::Pump();
  const std::string saved = (folder.path / "again.hdp").string();
  Frame()->SendCommand(cmd::kSaveObjectsLibraryAs);
  WxSession::Pump();
  sync = dialog();
  ASSERT_NE(sync, nullptr);
  sync->ModelList()->CheckItem(0, true);
  prompt->files.push_back(saved);
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  sync->GetEventHandler()->ProcessEvent(ok);
  WxSession::Pump();
  EXPECT_EQ(dialog(), nullptr);
  double size[3];
  resized->GetSize(size);
  EXPECT_EQ(size[0], 0.01);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(app.ObjectsLibrary().PathName(), saved);  // the library command ran after the close
  EXPECT_TRUE(fs::exists(saved));
  // Nothing left to bring up to date.
  EXPECT_FALSE(gui::QueryCommand(*Frame(), Frame()->Actions().ToolkitId(cmd::kSynchronizeObjectsLibrary)).enabled);
}

TEST_F(MainWindowTest, ALibraryObjectIsEditedFirstInTheTreeUndoneInTheLibraryAndTheLibraryClosedLeavesTheMode) {
  // An objects library of two objects, written as the program writes one.
  const std::string parts = (folder.path / "parts.hdp").string();
  {
    const fs::path snapshots = folder.path / "made";
    fs::create_directory(snapshots);
    CObjLib made(snapshots.string() + "/", 0);
    made.New();
    testing::AddGroup(*made.GetRoot(), "Fan Tray");
    testing::AddGroup(*made.GetRoot(), "Sink");
    ASSERT_TRUE(made.Save(parts));
  }
  Start(folder.Project("box"));
  CObjectsManagerFrame& manager = *Frame()->ObjectsManager();
  wxTreeCtrl& tree = *manager.Tree();
  CKelviaDoc& doc = app.Session().Document();
  // The library button's menu, a command chosen there.
  const auto library_command = [&](int id) {
    prompt->menu_choices.push_back(Frame()->Actions().ToolkitId(id));
    wxCommandEvent click(wxEVT_BUTTON, manager.LibraryButton()->GetId());
    click.SetEventObject(manager.LibraryButton());
    manager.LibraryButton()->GetEventHandler()->ProcessEvent(click);
    WxSession::Pump();
  };
  prompt->files.push_back(parts);
  library_command(cmd::kOpenObjectsLibrary);
  ASSERT_EQ(app.ObjectsLibrary().PathName(), parts);
  EXPECT_EQ(TopLevelTexts(tree).at(0), "Project Objects");  // open, not yet in edit
  app.Context().Preferences().libraryUndoDepth = 10;  // "Undo Depth for Libraries" (off by default)
  library_command(cmd::kEditLibraryObjects);
  ASSERT_TRUE(doc.IsEditingLibrary());
  EXPECT_TRUE(gui::QueryCommand(*Frame(), Frame()->Actions().ToolkitId(cmd::kEditLibraryObjects)).checked);

  // The library's group heads the tree, above the project's own.
  const std::vector<std::string> top = TopLevelTexts(tree);
  ASSERT_GE(top.size(), 2u);
  EXPECT_EQ(top[0], "Library Objects - [" + parts + "]");
  EXPECT_EQ(top[1], "Project Objects");
  wxTreeItemIdValue cookie;
  const wxTreeItemId library_item = tree.GetFirstChild(tree.GetRootItem(), cookie);
  const wxTreeItemId objects_item = tree.GetNextChild(tree.GetRootItem(), cookie);
  wxRect library_rect, objects_rect;
  ASSERT_TRUE(tree.GetBoundingRect(library_item, library_rect, true));
  ASSERT_TRUE(tree.GetBoundingRect(objects_item, objects_rect, true));
  EXPECT_LT(library_rect.GetBottom(), objects_rect.GetTop());
  EXPECT_TRUE(tree.IsBold(library_item));

  // Picked in the tree and deleted through the frame: the library's change, not the project's.
  const wxTreeItemId sink = FindItem(tree, library_item, "Sink");
  ASSERT_TRUE(sink.IsOk());
  tree.SelectItem(sink);
  WxSession::Pump();
  ASSERT_NE(doc.GetCurrentObject(), nullptr);
  EXPECT_EQ(doc.GetCurrentObject()->GetName(), "Sink");
  EXPECT_EQ(doc.GetEditMode(), 1);
  prompt->answers.push_back(gui::Answer::yes);
  Frame()->SendCommand(cmd::kDelete);
  WxSession::Pump();
  CObjLib* library = doc.GetEditedLibrary();
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->GetRoot()->GetChildCount(), 1);
  EXPECT_FALSE(FindItem(tree, tree.GetRootItem(), "Sink").IsOk());
  EXPECT_TRUE(app.ObjectsLibrary().IsModified());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_NE(Title().find("box"), std::string::npos);
  // Undo through the frame's command takes the library's step back.
  Frame()->UpdateBars();
  EXPECT_TRUE(gui::QueryCommand(*Frame(), Frame()->Actions().ToolkitId(cmd::kUndo)).enabled);
  Frame()->SendCommand(cmd::kUndo);
  WxSession::Pump();
  EXPECT_EQ(library->GetRoot()->GetChildCount(), 2);
  EXPECT_TRUE(FindItem(tree, tree.GetRootItem(), "Sink").IsOk());
  EXPECT_FALSE(app.ObjectsLibrary().IsModified());  // back to the state as read
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.UndoPosition(), 0);
  // Redo deletes it again; Save Library writes the library as it now stands.
  Frame()->SendCommand(cmd::kRedo);
  WxSession::Pump();
  ASSERT_TRUE(app.ObjectsLibrary().IsModified());
  library_command(cmd::kSaveObjectsLibrary);
  EXPECT_FALSE(app.ObjectsLibrary().IsModified());
  {
    CObjLib reread((folder.path / "made").string() + "/", 0);
    ASSERT_TRUE(reread.Load(parts));
    ASSERT_EQ(reread.GetRoot()->GetChildCount(), 1);
    EXPECT_EQ(reread.GetRoot()->GetChildAt(0)->GetName(), "Fan Tray");
  }

  // A model object dragged onto the library's object: a copy in the library (the copy
  // cursor), the project untouched.
  const auto item = [&](const char* name) { return FindItem(tree, tree.GetRootItem(), name); };
  tree.EnsureVisible(item("Rack"));
  WxSession::Pump();
  wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, &tree, item("Rack"));
  begin.Veto();
  tree.GetEventHandler()->ProcessEvent(begin);
  ASSERT_TRUE(begin.IsAllowed());
  MouseOnItem(tree, item("Fan Tray"), wxEVT_MOTION, 50);
  EXPECT_TRUE(tree.GetCursor().IsSameAs(manager.CopyCursor()));
  wxTreeEvent end(wxEVT_TREE_END_DRAG, &tree, item("Fan Tray"));
  tree.GetEventHandler()->ProcessEvent(end);
  WxSession::Pump();
  EXPECT_EQ(library->GetRoot()->GetChildCount(), 2);
  EXPECT_NE(library->GetRoot()->FindChildByName("Rack"), nullptr);
  EXPECT_NE(doc.GetRoot()->GetInterior()->FindChildByName("Rack"), nullptr);
  EXPECT_TRUE(app.ObjectsLibrary().IsModified());
  EXPECT_FALSE(doc.IsModified());

  // Closing the library (its change given up) leaves library mode: the model root current,
  // build mode, the tree headed by the project's objects again.
  prompt->answers.push_back(gui::Answer::no);
  library_command(cmd::kCloseObjectsLibrary);
  ASSERT_FALSE(prompt->messages.empty());
  EXPECT_EQ(prompt->messages.back().text, "Objects Library is not saved. Would you like to save it?");
  EXPECT_FALSE(doc.IsEditingLibrary());
  EXPECT_EQ(doc.GetEditMode(), 0);
  EXPECT_EQ(doc.GetCurrentObject(), doc.GetRoot());
  EXPECT_EQ(TopLevelTexts(tree).at(0), "Project Objects");
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(MainWindowTest, CustomizeOfABarAsksForTheBarsDialogOnceThereIsOne) {
  Start("");
  const int customize = Frame()->Actions().ToolkitId(cmd::kCustomize);
  // Without the dialog the command is disabled and a right click does nothing.
  ASSERT_NE(Frame()->customize_bar, nullptr);  // the program's own
  Frame()->customize_bar = nullptr;
  EXPECT_FALSE(gui::QueryCommand(*Frame(), customize).enabled);
  std::vector<std::string> asked;
  wxAuiToolBar& view = *Frame()->Bars().Bar("View");
  wxAuiToolBarEvent right(wxEVT_AUITOOLBAR_RIGHT_CLICK, view.GetId());
  right.SetEventObject(&view);
  view.GetEventHandler()->ProcessEvent(right);
  Frame()->customize_bar = [&](const std::string& bar) { asked.push_back(bar); };
  EXPECT_TRUE(gui::QueryCommand(*Frame(), customize).enabled);
  // A right click, a double click, the overflow menu's item: each for its own bar.
  view.GetEventHandler()->ProcessEvent(right);
  wxAuiToolBar& edit = *Frame()->Bars().Bar("Edit");
  wxMouseEvent twice(wxEVT_LEFT_DCLICK);
  twice.SetEventObject(&edit);
  edit.GetEventHandler()->ProcessEvent(twice);
  wxAuiToolBar& pcb = *Frame()->Bars().Bar("PCB");
  wxCommandEvent item(wxEVT_MENU, customize);
  item.SetEventObject(&pcb);
  pcb.GetEventHandler()->ProcessEvent(item);
  EXPECT_EQ(asked, (std::vector<std::string>{"View", "Edit", "PCB"}));
}

TEST_F(MainWindowTest, AFreshProfileChecksForUpdatesAtTheStartAndNotAgainWithinAWeek) {
  const int installed = static_cast<int>((static_cast<std::uint32_t>(app.Paths().version) >> 16) & 0xFFFF);
  platform::http::testing::LoopbackServer server(
      [&](const std::string&) { return platform::http::testing::LoopbackServer::Ok(VersionFile(installed + 1)); });
  const fs::path installation = folder.path / "install";
  fs::create_directories(installation);
  std::ofstream(installation / "boardwise-install.conf") << "[Update]\nVersionQueryUrl=text:" << server.Url("/version") << "\n";
  const std::int64_t before = app.Profile().LastUpdateCheck();
  ASSERT_LE(before, static_cast<std::int64_t>(std::time(nullptr)) - 1209600 + 60);  // two weeks back
  Start("", installation);
  EXPECT_EQ(boardwise->Updates().Server().versionQueryUrl, server.Url("/version"));
  // The silent check offers the newer version once.
  ASSERT_TRUE(WxSession::PumpUntil([&] { return !prompt->messages.empty(); }, 5000));
  EXPECT_EQ(prompt->messages[0].text, "An update for Boardwise is available. Do you wish to download it?");
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_GE(app.Profile().LastUpdateCheck(), static_cast<std::int64_t>(std::time(nullptr)) - 60);
  EXPECT_EQ(app.Profile().MiscInt(misc::kLastOfferedVersion), installed + 1);
  session.reset();
  // Started again within the week: no check.
  prompt = nullptr;
  Start("", installation);
  WxSession::PumpUntil([] { return false; }, 300);
  EXPECT_TRUE(prompt->messages.empty());
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(MainWindowTest, CtrlShiftPAsksBeforeTheUsersOwnCrashReportAndNoGoesOn) {
  Start("");
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = 'P';
  key.m_controlDown = key.m_shiftDown = true;
  key.SetEventObject(Frame());
  prompt->answers.push_back(gui::Answer::no);
  EXPECT_EQ(gui::TheApp().FilterEvent(key), wxEventFilter::Event_Processed);
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text, "Click Yes to create Crash Report and to terminate Kelvia.");
  EXPECT_TRUE(Frame()->IsShown());
}

// The built program in its own process.
template <typename Done>
bool WaitFor(Done done, int max_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

pid_t StartBoardwise(const fs::path& config, const std::string& project, const fs::path& data = {}) {
  // The window program's threads (the toolkit's, the GL driver's) can deadlock in the unwinder
  // when every allocation unwinds fully: should the environment ask for that, this child starts
  // with the options without it.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string kept = asan != nullptr ? asan : "";
  std::string plain = kept;
  const std::string whole = ":fast_unwind_on_malloc=0";
  for (std::size_t at; (at = plain.find(whole)) != std::string::npos;) plain.erase(at, whole.size());
  if (asan != nullptr) setenv("ASAN_OPTIONS", plain.c_str(), 1);
  const pid_t child = ::fork();
  if (child == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    if (!data.empty()) setenv("XDG_DATA_HOME", data.c_str(), 1);
    // A program that is killed cannot remove its temporary folders: they stay in the test's own.
    setenv("TMPDIR", config.parent_path().c_str(), 1);
    ::execl(BOARDWISE, BOARDWISE, project.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (asan != nullptr) setenv("ASAN_OPTIONS", kept.c_str(), 1);
  return child;
}

// Generous: under the sanitizers on a busy machine the program starts and ends slowly.
int WaitForEnd(pid_t child) {
  int status = -1;
  if (!WaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 60000)) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  return status;
}

// A first start shows the objects manager's notice, a modal window, once the manager is first
// active, and the tip of the day (the shipped tips file beside the program, the profile's switch
// on): until both are answered the program's other windows ignore a close, as any program's do
// under a modal window. A test that closes them answers both first, in whichever order they come.
bool AnswerTheFirstStartsNotice(pid_t child) {
  // A close sent to the tip while the notice stands above it is ignored: each is closed until
  // both have shown and neither shows any more.
  constexpr const char* kTitles[] = {"Kelvia", "Tip of the Day"};
  bool seen[2] = {false, false};
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until) {
    for (int k = 0; k < 2; ++k)
      if (gui::testing::CloseWindowTitled(kTitles[k], child, 100)) seen[k] = true;
    if (seen[0] && seen[1] && !gui::testing::WindowTitledShows(kTitles[0], child, 300) &&
        !gui::testing::WindowTitledShows(kTitles[1], child, 300))
      return true;
  }
  return false;
}

std::vector<std::string> ReportsIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& e : fs::directory_iterator(folder, ignored))
    if (e.path().extension() == ".txt") names.push_back(e.path().filename().string());
  return names;
}

TEST_F(MainWindowTest, ACrashLeavesItsReportBesideTheProjectAndTheNextStartSaysWhere) {
  const std::string box = folder.Project("box");
  const fs::path config = folder.path / "config", data = folder.path / "data";
  fs::create_directories(config);
  fs::create_directories(data);
  const pid_t child = StartBoardwise(config, box, data);
  ASSERT_GT(child, 0);
  // The title names the project once it is open.
  EXPECT_TRUE(gui::testing::WindowTitledShows("box - Boardwise", child, 20000));
  ::kill(child, SIGSEGV);
  const int status = WaitForEnd(child);
  EXPECT_TRUE(WIFSIGNALED(status)) << status;
  const std::vector<std::string> reports = ReportsIn(data / "Kelvia" / "reports");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].rfind("Kelvia_error_report_", 0), 0u);
  EXPECT_EQ(ReportsIn(folder.path), reports);
  EXPECT_NE(ReadAll(folder.path / reports[0]).find("Boardwise"), std::string::npos);

  // The next start tells the user where the report went, once.
  const std::string kept = std::getenv("XDG_DATA_HOME") != nullptr ? std::getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  Start("");
  ASSERT_TRUE(WxSession::PumpUntil([&] { return !prompt->messages.empty(); }, 1000));
  const std::string& message = prompt->messages[0].text;
  EXPECT_EQ(message.rfind("Kelvia ran into a problem and needs to restart. We collected error information from the "
                          "memory into a crush dump file, " + reports[0] + ", which was saved to your current "
                          "project folder (" + folder.path.string() + ").", 0),
            0u)
      << message;
  EXPECT_EQ(prompt->messages[0].icon, gui::Icon::error);
  EXPECT_EQ(boardwise->CrashSettings().data_folder, data);
  session.reset();
  Start("");
  WxSession::PumpUntil([] { return false; }, 100);
  EXPECT_TRUE(prompt->messages.empty());
  session.reset();
  setenv("XDG_DATA_HOME", kept.c_str(), 1);
}

TEST(BoardwiseProgram, ShowsTheProjectAndEndsWithStatusZeroAndItsProfileWritten) {
  Folder folder;
  const std::string box = folder.Project("box");
  fs::create_directories(folder.path / "config");
  const pid_t child = StartBoardwise(folder.path / "config", box);
  ASSERT_GT(child, 0);
  // Its own window, found by the title the project gives it, closed as its close box does.
  const bool answered = AnswerTheFirstStartsNotice(child);
  const bool shown = gui::testing::CloseWindowTitled("box - Boardwise", child, 60000);
  const int status = WaitForEnd(child);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string text = ReadAll(folder.path / "config" / "Vornholt" / "Boardwise.conf");
  EXPECT_NE(text.find("[Layout]"), std::string::npos) << text;
  EXPECT_NE(text.find("box.hcb"), std::string::npos) << text;
}

// The built program started on a project saved in grid mode shows it and ends as on any other.
TEST(BoardwiseProgram, AProjectSavedInGridModeShowsAndTheProgramEndsWithStatusZero) {
  Folder folder;
  const std::string grid = folder.Project("grid", nullptr, 2);
  fs::create_directories(folder.path / "config");
  const pid_t child = StartBoardwise(folder.path / "config", grid);
  ASSERT_GT(child, 0);
  const bool answered = AnswerTheFirstStartsNotice(child);
  const bool shown = gui::testing::CloseWindowTitled("grid - Boardwise", child, 60000);
  const int status = WaitForEnd(child);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The built program started on a project and closed: the project's folder as it was, byte for
// byte (no support package, no automatic view file beside a project only looked at).
TEST(BoardwiseProgram, AProjectOnlyLookedAtLeavesItsFolderAsItWas) {
  Folder folder;
  const fs::path project_folder = folder.path / "project";
  fs::create_directories(project_folder);
  fs::create_directories(folder.path / "config");
  const std::string box = folder.Project("box");
  fs::rename(box, project_folder / "box.hcb");
  std::ofstream(project_folder / "notes.txt") << "mine\n";
  const auto contents = [&] {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(project_folder)) files[e.path().filename().string()] = ReadAll(e.path());
    return files;
  };
  const auto before = contents();
  const pid_t child = StartBoardwise(folder.path / "config", (project_folder / "box.hcb").string());
  ASSERT_GT(child, 0);
  const bool answered = AnswerTheFirstStartsNotice(child);
  const bool closed = gui::testing::CloseWindowTitled("box - Boardwise", child, 60000);
  const int status = WaitForEnd(child);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const auto after = contents();
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [name, bytes] : after) {
    const auto was = before.find(name);
    EXPECT_TRUE(was != before.end() && was->second == bytes) << name;
  }
}

// SIGTERM and SIGINT end the window program as they end a scripted run, a modal window open or
// not: its run folder and its own temporary folders go with it.
TEST(BoardwiseProgram, ATerminationOrInterruptRequestLeavesNoTemporaryFolders) {
  for (const int signal : {SIGTERM, SIGINT}) {
    Folder folder;
    const std::string box = folder.Project("box");
    fs::create_directories(folder.path / "config");
    const auto left = [&] {
      std::vector<std::string> names;
      for (const auto& e : fs::directory_iterator(folder.path)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("~tq-", 0) == 0 || name.rfind("modeller-", 0) == 0) names.push_back(name);
      }
      return names;
    };
    const pid_t child = StartBoardwise(folder.path / "config", box);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(gui::testing::WindowTitledShows("box - Boardwise", child, 60000));
    // A first start shows the objects manager's notice, a modal window: the request comes while
    // it stands (a frame destroyed under it deleted it as a stack object and the program aborted).
    EXPECT_TRUE(gui::testing::WindowTitledShows("Kelvia", child, 60000));
    EXPECT_FALSE(left().empty());  // the folders were there while it ran
    ::kill(child, signal);
    const int status = WaitForEnd(child);
    EXPECT_TRUE(WIFEXITED(status)) << signal << " " << status;
    EXPECT_EQ(left(), std::vector<std::string>{}) << signal;
  }
}

// A start on a project that is not there shows its message while the main loop has not begun,
// and the first start's notice comes up in that message's loop: a termination request with both
// standing ends the program as well (cancelling both in one turn ended the notice's loop twice
// and left the message's loop running, its window hidden, the program waiting for good).
TEST(BoardwiseProgram, ATerminationRequestWhileTheStartsMessageStandsEndsTheProgram) {
  Folder folder;
  fs::create_directories(folder.path / "config");
  const std::string missing = (folder.path / "missing.hcb").string();
  const pid_t child = StartBoardwise(folder.path / "config", missing);
  ASSERT_GT(child, 0);
  EXPECT_TRUE(gui::testing::WindowTitledShows("Boardwise", child, 60000));
  EXPECT_TRUE(gui::testing::WindowTitledShows("Kelvia", child, 60000));
  ::kill(child, SIGTERM);
  const int status = WaitForEnd(child);
  EXPECT_TRUE(WIFEXITED(status)) << status;
  for (const auto& e : fs::directory_iterator(folder.path)) {
    const std::string name = e.path().filename().string();
    EXPECT_FALSE(name.rfind("~tq-", 0) == 0 || name.rfind("modeller-", 0) == 0) << name;
  }
}

using gui::testing::ManagedDisplay;

// The first start without a stored layout opens maximised, as a window manager shows it.
TEST(BoardwiseProgram, TheFirstStartWithoutALayoutOpensMaximised) {
  Folder folder;
  const std::string box = folder.Project("box");
  fs::create_directories(folder.path / "config");
  ManagedDisplay display;
  ASSERT_TRUE(display.Ready()) << "no virtual display with a window manager (Xvfb and openbox, scripts/setup)";
  const pid_t child = StartBoardwise(folder.path / "config", box);
  ASSERT_GT(child, 0);
  EXPECT_TRUE(gui::testing::WindowTitledIsMaximized("box - Boardwise", child, 60000));
  const bool answered = AnswerTheFirstStartsNotice(child);
  const bool closed = gui::testing::CloseWindowTitled("box - Boardwise", child, 10000);
  const int status = WaitForEnd(child);
  display.Leave();
  EXPECT_TRUE(answered);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// At every start, the second too (the layout stored, the frame maximised again), the objects
// manager opens above the frame and its notice above the manager; once the notices are answered
// the frame takes a close.
TEST(BoardwiseProgram, AtEveryStartTheObjectsManagerAndItsNoticeOpenAboveTheFrame) {
  Folder folder;
  const std::string box = folder.Project("box");
  fs::create_directories(folder.path / "config");
  ManagedDisplay display;
  ASSERT_TRUE(display.Ready()) << "no virtual display with a window manager (Xvfb and openbox, scripts/setup)";
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    const pid_t child = StartBoardwise(folder.path / "config", box);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(gui::testing::WindowTitledIsMaximized("box - Boardwise", child, 60000));
    EXPECT_TRUE(gui::testing::WindowTitledShows("Kelvia", child, 60000));
    // Given time to settle, the stack stays so.
    usleep(500000);
    EXPECT_TRUE(gui::testing::WindowTitledAbove("box - Objects Manager", "box - Boardwise", child, 1000));
    EXPECT_TRUE(gui::testing::WindowTitledAbove("Kelvia", "box - Objects Manager", child, 1000));
    const bool answered = AnswerTheFirstStartsNotice(child);
    const bool closed = gui::testing::CloseWindowTitled("box - Boardwise", child, 10000);
    const int status = WaitForEnd(child);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  display.Leave();
}

// Under a window manager the box refusing the project named at the start stands over the main
// window, before and after the objects manager's notice that comes up inside its loop: under the
// frame it would leave the program ignoring every input.
TEST(BoardwiseProgram, UnderAWindowManagerTheStartsErrorBoxStandsOverTheMainWindow) {
  Folder folder;
  const std::string bad = folder.Damaged();
  fs::create_directories(folder.path / "config");
  ManagedDisplay display;
  ASSERT_TRUE(display.Ready()) << "no virtual display with a window manager (Xvfb and openbox, scripts/setup)";
  const pid_t child = StartBoardwise(folder.path / "config", bad);
  ASSERT_GT(child, 0);
  EXPECT_TRUE(gui::testing::WindowTitledShows("Boardwise", child, 60000));
  EXPECT_TRUE(gui::testing::WindowTitledAbove("Boardwise", "Untitled - Boardwise", child, 10000));
  const bool notice = gui::testing::CloseWindowTitled("Kelvia", child, 60000);
  usleep(500000);
  EXPECT_TRUE(gui::testing::WindowTitledAbove("Boardwise", "Untitled - Boardwise", child, 1000));
  EXPECT_TRUE(gui::testing::WindowTitledAbove("Boardwise", "Untitled - Objects Manager", child, 1000));
  const bool message = gui::testing::CloseWindowTitled("Boardwise", child, 60000);
  const bool tip = gui::testing::CloseWindowTitled("Tip of the Day", child, 60000);
  const bool window = gui::testing::CloseWindowTitled("Untitled - Boardwise", child, 60000);
  const int status = WaitForEnd(child);
  display.Leave();
  EXPECT_TRUE(notice);
  EXPECT_TRUE(message);
  EXPECT_TRUE(tip);
  EXPECT_TRUE(window);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(BoardwiseProgram, DamagedProjectShowsItsMessageAndTheProgramGoesOn) {
  Folder folder;
  const std::string bad = folder.Damaged();
  fs::create_directories(folder.path / "config");
  const pid_t child = StartBoardwise(folder.path / "config", bad);
  ASSERT_GT(child, 0);
  // The notice comes up in the message's loop, above it; the tip of the day once the message
  // is answered.
  const bool answered = gui::testing::CloseWindowTitled("Kelvia", child, 60000);
  const bool message = gui::testing::CloseWindowTitled("Boardwise", child, 60000);
  const bool tip = gui::testing::CloseWindowTitled("Tip of the Day", child, 60000);
  const bool window = gui::testing::CloseWindowTitled("Untitled - Boardwise", child, 60000);
  const int status = WaitForEnd(child);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(message);
  EXPECT_TRUE(tip);
  EXPECT_TRUE(window);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace modeller::ui
