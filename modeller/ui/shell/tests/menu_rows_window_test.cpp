// Every enabled row of the main menu chosen once, as a user would go down the menus of a small
// project: no row may crash the program, and none may do nothing and say nothing.
#include <gtest/gtest.h>
#include <wx/aui/aui.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "modeller/profile/command_stat_table.hpp"
#include "modeller/app/main_menu_layout.hpp"
#include "modeller/commands/clipboard_actions.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/tests/box_project.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/ui/shell/boardwise_app.hpp"
#include "modeller/ui/shell/main_frame.hpp"
#include "modeller/ui/shell/profile_file.hpp"
#include "modeller/ui/shell/tests/shown_window.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

namespace fs = std::filesystem;
using gui::testing::WxSession;

// What a chosen row may change or say through: the prompt's requests, the document's step,
// mark, current object and its looks, selection and mode, the shown windows and their titles,
// every check mark of the menus, the frame's panes, the object clipboard's block and its copy
// notices (a copy of what the clipboard holds already changes no byte), and the files of the
// test's folder with their sizes and times (a save, the stand-in programs' marks).
struct Trace {
  std::vector<std::size_t> asked;
  int copies = 0;
  std::vector<long long> document;
  std::set<std::pair<const wxWindow*, std::string>> windows;
  std::vector<bool> checks, panes;
  std::vector<std::uint8_t> clipboard;
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
  bool operator==(const Trace&) const = default;
};

void CheckMarks(wxMenu& menu, std::vector<bool>& out) {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSubMenu()) CheckMarks(*item->GetSubMenu(), out);
    if (item->IsCheckable()) out.push_back(item->IsChecked());
  }
}

std::size_t SelectedCount(const CNodeObj* node) {
  std::size_t n = node->HasFlags(node_flags::kSelected) ? 1 : 0;
  if (const CGroupObj* group = const_cast<CNodeObj*>(node)->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) n += SelectedCount(group->GetChildAt(i));
  return n;
}

struct EveryMenuRow : ::testing::Test {
  EveryMenuRow() {
    // Stand-ins for the viewer and the units converter that leave a mark that they ran.
    for (const char* name : {"vistrane", "unitra"}) {
      const fs::path program = path / ("fake " + std::string(name));
      std::ofstream(program) << "#!/bin/sh\ntouch \"$(dirname \"$0\")/" << name << "-ran\"\n";
      fs::permissions(program, fs::perms::owner_all);
    }
  }
  ProgramPaths Paths() const {
    ProgramPaths paths = ProgramPaths::Find("/nonexistent/boardwise");
    paths.viewer = (path / "fake vistrane").string();
    paths.unitsConverter = (path / "fake unitra").string();
    return paths;
  }
  void Start() {
    auto* gui_app = new BoardwiseApp(app, profile, SaveBoxWithBlock(path));
    gui_app->installationFolder = path;
    ASSERT_TRUE(StartShown(gui_app, session, boardwise, &prompt));
    WxSession::Pump();
    ObjectClipboard& clipboard = Frame()->ObjectsClipboard();
    clipboard.announce = [this, told = clipboard.announce] {
      ++copies;
      if (told) told();
    };
    // No update server: the check says so at once instead of going to the network.
    boardwise->Updates().SetServer({});
    CKelviaDoc& doc = app.Session().Document();
    doc.SetCurrentObject(doc.GetRoot()->GetInterior()->FindChildByName("Block"), true, true, true);
    WxSession::Pump();
  }
  CMainFrameWnd* Frame() const { return boardwise != nullptr ? boardwise->MainFrame() : nullptr; }
  void TearDown() override { session.reset(); }

  Trace Now() {
    Trace t;
    t.copies = copies;
    t.asked = {prompt->messages.size(), prompt->file_requests.size(), prompt->folder_requests.size(),
               prompt->menus.size()};
    CKelviaDoc& doc = app.Session().Document();
    const CNodeObj* current = doc.GetCurrentObject();
    t.document = {doc.UndoPosition(), doc.IsModified() ? 1 : 0, reinterpret_cast<long long>(current),
                  current != nullptr ? static_cast<long long>(current->GetFlags()) : -1,
                  static_cast<long long>(SelectedCount(doc.GetRoot()) + SelectedCount(doc.GetProjectObjects())),
                  doc.GetEditMode()};
    for (wxWindow* w : wxTopLevelWindows)
      if (w->IsShown()) t.windows.insert({w, gui::FromWx(w->GetLabel())});
    wxMenuBar* bar = Frame()->GetMenuBar();
    for (std::size_t m = 0; m < bar->GetMenuCount(); ++m) {
      bar->GetMenu(m)->UpdateUI(Frame());
      CheckMarks(*bar->GetMenu(m), t.checks);
    }
    if (wxAuiManager* aui = wxAuiManager::GetManager(Frame())) {
      wxAuiPaneInfoArray& panes = aui->GetAllPanes();
      for (std::size_t i = 0; i < panes.GetCount(); ++i) t.panes.push_back(panes.Item(i).IsShown());
    }
    ObjectClipboard& clipboard = Frame()->ObjectsClipboard();
    if (clipboard.take)
      if (auto block = clipboard.take()) t.clipboard = std::move(*block);
    for (const auto& entry : fs::directory_iterator(path))
      t.files[entry.path().filename().string()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    return t;
  }

  common::testing::TempFolder temp{"boardwise-menu-rows-"};
  fs::path path{temp.path()};
  CAppObj app{Paths()};
  ProfileFile profile;
  gui::testing::ScriptedPrompt* prompt = nullptr;
  int copies = 0;
  BoardwiseApp* boardwise = nullptr;
  std::unique_ptr<WxSession> session;
};

// Each enabled row once, top to bottom, New last (it replaces the small project); a modal dialog
// a row opens is closed by its title as soon as it shows. A row counts as answered when it
// opened a dialog or changed or said anything the trace holds. Rows left out: Exit (it ends the
// program: its own test) and the recent files (the profile of a fresh test has none).
TEST_F(EveryMenuRow, EachEnabledRowDoesOrSaysSomething) {
  Start();
  ASSERT_NE(Frame(), nullptr);
  std::vector<std::string> dialogs;
  wxTimer closer;
  closer.Bind(wxEVT_TIMER, [&dialogs](wxTimerEvent&) {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d != nullptr && d->IsModal()) {
        dialogs.push_back(gui::FromWx(d->GetTitle()));
        d->EndModal(wxID_CANCEL);
      }
  });
  closer.Start(20);
  const actions::ActionRegistry& registry = Frame()->Actions();
  // Rows whose work the small project cannot show: Reset Views of views nothing has moved.
  const std::set<int> quiet = {cmd::kResetViews};
  std::vector<std::string> silent;
  std::map<std::string, std::string> opened;  // row: the dialog's title
  std::size_t chosen = 0;
  std::vector<MenuItemPath> rows = MainMenuItems(MainMenuLayout());
  std::stable_partition(rows.begin(), rows.end(), [](const MenuItemPath& r) { return r.id != cmd::kNew; });
  for (const MenuItemPath& row : rows) {
    if (row.id == kRecentFileRow || row.id == cmd::kExit) continue;
    wxMenu* menu = nullptr;
    wxMenuItem* item = Frame()->GetMenuBar()->FindItem(registry.ToolkitId(row.id), &menu);
    ASSERT_NE(item, nullptr) << row.path;
    menu->UpdateUI(Frame());
    if (!item->IsEnabled()) continue;
    SCOPED_TRACE(row.path);
    // A choice of the state the window is in already (the look in use) has nothing to show.
    const bool chosen_already = item->IsCheckable() && item->IsChecked();
    const Trace before = Now();
    dialogs.clear();
    wxCommandEvent choice(wxEVT_MENU, item->GetId());
    choice.SetEventObject(menu);
    Frame()->ProcessWindowEvent(choice);
    WxSession::Pump();
    ++chosen;
    ASSERT_NE(Frame(), nullptr) << "the main window is gone";
    if (!dialogs.empty()) {
      EXPECT_FALSE(dialogs.front().empty()) << "a dialog without a title";
      opened[row.path] = dialogs.front();
      continue;
    }
    // A program the row starts answers a moment later.
    if (!chosen_already && quiet.count(row.id) == 0) WxSession::PumpUntil([&] { return !(Now() == before); }, 2000);
    const Trace after = Now();
    if (after == before && !chosen_already && quiet.count(row.id) == 0) silent.push_back(row.path);
    // Windows the row opened are closed as a user closes them, out of the way of the next rows.
    for (const auto& [window, title] : after.windows)
      if (before.windows.count({window, title}) == 0 && window != Frame())
        for (wxWindow* w : wxTopLevelWindows)
          if (w == window) w->Close(true);
    WxSession::Pump();
  }
  closer.Stop();
  EXPECT_TRUE(silent.empty()) << [&] {
    std::string rows;
    for (const std::string& r : silent) rows += "\n  " + r;
    return "rows that did nothing and said nothing:" + rows;
  }();
  EXPECT_GT(chosen, 60u);
  EXPECT_FALSE(opened.empty());
}

// A new project has no file of its own yet: Save asks for its name as Save As does, and writes
// nothing into the folder the program was started from (it wrote "Untitled.hcb" there, over a
// file of that name, without a word); once named, Save writes to that file without asking.
TEST_F(EveryMenuRow, SaveOfANewProjectAsksForItsName) {
  Start();
  ASSERT_NE(Frame(), nullptr);
  // The program started from a folder of the test's own (the other test processes of this
  // program run in the shared one), holding a file of that name.
  struct StartedIn {
    fs::path before = fs::current_path();
    explicit StartedIn(const fs::path& folder) { fs::current_path(folder); }
    ~StartedIn() { fs::current_path(before); }
  } started_in(path);
  const fs::path untitled = path / "Untitled.hcb";
  std::ofstream(untitled) << "a file of the user's";
  Frame()->SendCommand(cmd::kNew);
  WxSession::Pump();
  const std::size_t asked = prompt->file_requests.size();
  Frame()->SendCommand(cmd::kSave);  // cancelled: nothing written
  ASSERT_EQ(prompt->file_requests.size(), asked + 1);
  EXPECT_EQ(prompt->file_requests.back().title, "Save As");
  const fs::path named = path / "named.hcb";
  prompt->files.push_back(named.string());
  Frame()->SendCommand(cmd::kSave);
  EXPECT_EQ(prompt->file_requests.size(), asked + 2);
  EXPECT_TRUE(fs::exists(named));
  Frame()->SendCommand(cmd::kSave);
  EXPECT_EQ(prompt->file_requests.size(), asked + 2);
  std::ifstream in(untitled);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "a file of the user's");
}

}  // namespace
}  // namespace modeller::ui
