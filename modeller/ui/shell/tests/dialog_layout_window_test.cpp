// Every dialog and window the main menu, the Control Bar and the objects manager's double click
// open, looked at as they show on the screen this program runs on (CTest runs it on a 1600 x 1000
// and on a 1280 x 800 screen): no control cut by its parent or the window by the screen, none
// over another, no button or label smaller than its text, no mnemonic shown as "&", no window
// below its parent, and no toolkit warning or failed assertion while they open and close.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/tglbtn.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "common/ui/unit_label.hpp"
#include "modeller/profile/command_stat_table.hpp"
#include "modeller/app/main_menu_layout.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/commands/tests/box_project.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/forms/packages/chips_lib_dlg_form.hpp"
#include "modeller/ui/dialogs/packages/chips_lib_dlg.hpp"
#include "modeller/ui/objects-manager/objects_manager_frame.hpp"
#include "modeller/ui/shell/boardwise_app.hpp"
#include "modeller/ui/shell/main_frame.hpp"
#include "modeller/ui/shell/profile_file.hpp"
#include "modeller/ui/shell/tests/layout_test_paths.hpp"
#include "modeller/ui/shell/tests/shown_window.hpp"
#include "platform/gui/testing/layout_check.hpp"
#include "platform/gui/testing/managed_display.hpp"
#include "platform/gui/testing/modal_dialogs.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "platform/gui/testing/x_windows.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

namespace fs = std::filesystem;
using gui::testing::WxSession;

struct DialogLayout : ::testing::Test {
  DialogLayout() {
    for (const char* name : {"vistrane", "unitra"}) {
      const fs::path program = path / ("fake " + std::string(name));
      std::ofstream(program) << "#!/bin/sh\nexit 0\n";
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
    boardwise->Updates().SetServer({});
    Frame()->ShowObjectsManager(true);
    WxSession::Pump();
    MakeCurrent(Doc().GetRoot()->GetInterior()->FindChildByName("Block"));
  }
  CMainFrameWnd* Frame() const { return boardwise != nullptr ? boardwise->MainFrame() : nullptr; }
  CKelviaDoc& Doc() { return app.Session().Document(); }
  void MakeCurrent(CNodeObj* node) {
    Doc().SetCurrentObject(node, true, true, true);
    WxSession::Pump();
  }
  void TearDown() override {
    session.reset();
    complaints.reset();
  }

  // Looks at a window once it has shown (with `look`), and counts it.
  void Look(wxTopLevelWindow& window, const std::string& from) {
    const std::string title = gui::FromWx(window.GetTitle());
    ++opens;
    ++titles[title];
    if (look) look(window, from);
  }
  // A unit label's unit starts after its words and the whole text fits the label, as the text
  // measures on the window it shows in.
  void LookAtUnitLabels(wxWindow& in, const std::string& title, const std::string& from) {
    for (wxWindow* c : in.GetChildren()) {
      LookAtUnitLabels(*c, title, from);
      auto* label = dynamic_cast<common::CUnitLabel*>(c);
      if (label == nullptr || !label->IsShownOnScreen() || label->UnitRect().IsEmpty()) continue;
      wxClientDC dc(label);
      dc.SetFont(label->GetFont());
      const int words = dc.GetTextExtent(wxStripMenuCodes(label->Prefix())).x;
      wxFont underlined = label->GetFont();
      underlined.SetUnderlined(true);
      dc.SetFont(underlined);
      const int unit = dc.GetTextExtent(label->UnitName()).x;
      dc.SetFont(label->GetFont());
      const int after = label->Suffix().empty() ? 0 : dc.GetTextExtent(wxStripMenuCodes(label->Suffix())).x;
      const std::string name = title + ": \"" + gui::FromWx(label->Prefix() + label->UnitName() + label->Suffix()) + "\"";
      if (label->UnitRect().x < words)
        faults.insert(name + " draws its unit " + std::to_string(words - label->UnitRect().x) + " px over its words (from " + from + ")");
      if (label->GetClientSize().x < words + unit + after)
        faults.insert(name + " is cut: " + std::to_string(label->GetClientSize().x) + " px for " + std::to_string(words + unit + after) + " (from " + from + ")");
    }
  }
  void OpenEveryWindow();
  void Heard(const std::string& from) {
    for (const std::string& said : complaints->Take()) faults.insert("while " + from + ": " + said);
  }

  // Does `act`; each modal dialog it opens is looked at and cancelled, each window it leaves
  // shown is looked at and closed.
  void Open(const std::string& from, const std::function<void()>& act) {
    current_from = from;
    std::set<const wxWindow*> before;
    for (wxWindow* w : wxTopLevelWindows)
      if (w->IsShown()) before.insert(w);
    act();
    WxSession::Pump();
    std::vector<wxTopLevelWindow*> left;
    for (wxWindow* w : wxTopLevelWindows)
      if (w->IsShown() && before.count(w) == 0 && w != Frame())
        if (auto* t = dynamic_cast<wxTopLevelWindow*>(w)) left.push_back(t);
    // A tool window lays itself out in the idle passes after it shows.
    if (!left.empty()) {
      WxSession::PumpUntil([] { return false; }, 200);
    }
    for (wxTopLevelWindow* t : left) {
      Look(*t, from);
      t->Close(true);
    }
    WxSession::Pump();
    Heard(from);
  }

  // The objects manager's item of `node`, found down from `at`.
  static wxTreeItemId ItemOf(CObjectsManagerFrame& manager, wxTreeCtrl& tree, const wxTreeItemId& at, const CNodeObj* node) {
    if (!at.IsOk()) return {};
    if (const ObjectsTreeItem* entry = manager.EntryOf(at); entry != nullptr && entry->node == node && entry->kind == kModelObject)
      return at;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree.GetFirstChild(at, cookie); c.IsOk(); c = tree.GetNextChild(at, cookie))
      if (const wxTreeItemId found = ItemOf(manager, tree, c, node); found.IsOk()) return found;
    return {};
  }
  void DoubleClick(CNodeObj* node, const std::string& from) {
    // A row before may have closed it.
    Frame()->ShowObjectsManager(true);
    WxSession::Pump();
    CObjectsManagerFrame* manager = Frame()->ObjectsManager();
    ASSERT_NE(manager, nullptr);
    wxTreeCtrl& tree = *manager->Tree();
    const wxTreeItemId item = ItemOf(*manager, tree, tree.GetRootItem(), node);
    if (!item.IsOk()) return;
    tree.EnsureVisible(item);
    WxSession::Pump();
    wxRect label;
    if (!tree.GetBoundingRect(item, label, true)) return;
    Open(from, [&] {
      wxMouseEvent twice(wxEVT_LEFT_DCLICK);
      twice.SetPosition(wxPoint(label.x + label.width / 2, label.y + label.height / 2));
      twice.SetEventObject(&tree);
      tree.GetEventHandler()->ProcessEvent(twice);
    });
  }

  common::testing::TempFolder temp{"boardwise-layout-"};
  fs::path path{temp.path()};
  CAppObj app{Paths()};
  ProfileFile profile;
  BoardwiseApp* boardwise = nullptr;
  gui::testing::ScriptedPrompt* prompt = nullptr;
  // While a window's buttons are pressed, the dialogs they open are ended by the walk itself.
  bool pressing = false;
  std::unique_ptr<WxSession> session;
  std::unique_ptr<gui::testing::ToolkitComplaints> complaints;
  std::string current_from;
  int opens = 0;
  std::map<std::string, int> titles;
  std::set<std::string> faults;
  std::function<void(wxTopLevelWindow&, const std::string&)> look;
};

void PressEachButton(wxWindow& in, std::vector<wxWindow*>& out) {
  for (wxWindow* c : in.GetChildren()) {
    if (!c->IsShown() || !c->IsEnabled()) continue;
    if (dynamic_cast<wxButton*>(c) != nullptr || dynamic_cast<wxToggleButton*>(c) != nullptr) out.push_back(c);
    PressEachButton(*c, out);
  }
}

// The menus' rows top to bottom (an inserted object's dialog opened from its objects-manager
// item as it comes), then the Control Bar's buttons with the block current, each window looked
// at as it shows. Rows left out: New, Exit and the recent files, which leave the small project
// or the program.
void DialogLayout::OpenEveryWindow() {
  // The toolkit learns the window manager's borders from the first window of each kind, and
  // sizes that window again once they are known: a stand-in of each kind of dialog first, as a
  // session's first dialogs would.
  for (const long style : {wxDEFAULT_DIALOG_STYLE, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER}) {
    auto* first = new wxDialog(Frame(), wxID_ANY, "first", wxDefaultPosition, wxSize(300, 200), style);
    first->Show();
    WxSession::PumpUntil([] { return false; }, 300);
    first->Destroy();
    WxSession::Pump();
  }
  // What the toolkit says while the main window first settles under the window manager is not a
  // dialog's: the check begins after it.
  complaints->Take();
  struct Seen {
    int times = 0;
    wxRect at;
  };
  std::map<const wxDialog*, Seen> seen;
  wxTimer closer;
  closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxDialog* modal = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d != nullptr && d->IsModal()) modal = d;
    if (modal == nullptr || pressing) return;
    // Looked at once the window manager has placed it: the same place on two passes in a row.
    Seen& s = seen[modal];
    const wxRect now = modal->GetRect();
    const bool settled = ++s.times >= 3 && now == s.at;
    s.at = now;
    if (!settled && s.times < 40) return;
    seen.erase(modal);
    Look(*modal, current_from);
    // A pressed button may have ended it already.
    if (modal->IsModal()) modal->EndModal(wxID_CANCEL);
  });
  closer.Start(15);
  const actions::ActionRegistry& registry = Frame()->Actions();
  std::set<const CNodeObj*> clicked;
  for (const MenuItemPath& row : MainMenuItems(MainMenuLayout())) {
    if (row.id == kRecentFileRow || row.id == cmd::kExit || row.id == cmd::kNew) continue;
    wxMenu* menu = nullptr;
    wxMenuItem* item = Frame()->GetMenuBar()->FindItem(registry.ToolkitId(row.id), &menu);
    ASSERT_NE(item, nullptr) << row.path;
    menu->UpdateUI(Frame());
    if (!item->IsEnabled()) continue;
    const CNodeObj* was = Doc().GetCurrentObject();
    Open(row.path, [&] {
      wxCommandEvent choice(wxEVT_MENU, item->GetId());
      choice.SetEventObject(menu);
      Frame()->ProcessWindowEvent(choice);
    });
    ASSERT_NE(Frame(), nullptr) << "the main window is gone after " << row.path;
    CNodeObj* now = Doc().GetCurrentObject();
    if (now != nullptr && now != was && clicked.insert(now).second) DoubleClick(now, "the objects manager's " + row.path);
  }
  // The Control Bar's buttons, on the block in build mode.
  MakeCurrent(Doc().GetRoot()->GetInterior()->FindChildByName("Block"));
  if (wxWindow* bar = Frame()->FindWindow(216)) {
    std::vector<wxWindow*> buttons;
    PressEachButton(*bar, buttons);
    for (wxWindow* b : buttons) {
      const std::string from = "the Control Bar's \"" + gui::FromWx(b->GetLabel()) + "\"";
      Open(from, [&] {
        wxCommandEvent press(dynamic_cast<wxToggleButton*>(b) != nullptr ? wxEVT_TOGGLEBUTTON : wxEVT_BUTTON, b->GetId());
        press.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(press);
      });
    }
  }
  closer.Stop();
}

// Every window of OpenEveryWindow on this screen.
TEST_F(DialogLayout, EveryDialogFitsTheScreenAndReadsRight) {
  // Placed and stacked by a window manager, as on a desktop (this program's server is its own).
  gui::testing::WindowManagerHere manager;
  ASSERT_TRUE(manager.Ready()) << "no window manager (openbox, scripts/setup)";
  complaints = std::make_unique<gui::testing::ToolkitComplaints>();
  Start();
  ASSERT_NE(Frame(), nullptr);
  look = [this](wxTopLevelWindow& window, const std::string& from) {
    for (const std::string& fault : gui::testing::LayoutFaults(window)) faults.insert(fault + " (from " + from + ")");
    LookAtUnitLabels(window, gui::FromWx(window.GetTitle()), from);
  };
  Look(*Frame(), "the start");
  OpenEveryWindow();
  const wxRect work = wxDisplay(0u).GetClientArea();
  std::printf("layout check on %d x %d: %d dialogs and windows opened, %zu different titles\n", work.width, work.height,
              opens, titles.size());
  for (const auto& [title, times] : titles) std::printf("  %s (%d)\n", title.c_str(), times);
  EXPECT_GT(opens, 50);
  std::string all;
  for (const std::string& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
}

// What a user sees of `at`'s shown controls: each one's kind, whether it is enabled, its label and
// value, down the window. A press that changes none of it (nor the windows, the requests to the
// user or the model) did nothing a user could notice.
void ShownState(const wxWindow& at, std::ostringstream& out) {
  for (const wxWindow* c : at.GetChildren()) {
    if (c->IsTopLevel()) continue;
    out << '\n' << gui::testing::layout_detail::Name(*c) << (c->IsShown() ? " shown" : " hidden");
    if (!c->IsShown()) continue;
    out << (c->IsEnabled() ? " on " : " off ") << gui::FromWx(c->GetLabel());
    if (const auto* t = dynamic_cast<const wxTextCtrl*>(c)) out << " =" << gui::FromWx(t->GetValue());
    if (const auto* b = dynamic_cast<const wxComboBox*>(c)) out << " =" << gui::FromWx(b->GetValue()) << " of " << b->GetCount();
    if (const auto* h = dynamic_cast<const wxChoice*>(c)) out << " =" << h->GetSelection() << " of " << h->GetCount();
    if (const auto* b = dynamic_cast<const wxCheckBox*>(c)) out << " =" << int(b->Get3StateValue());
    if (const auto* r = dynamic_cast<const wxRadioButton*>(c)) out << " =" << r->GetValue();
    if (const auto* r = dynamic_cast<const wxRadioBox*>(c)) {
      out << " =" << r->GetSelection();
      for (unsigned i = 0; i < r->GetCount(); ++i) out << (r->IsItemEnabled(i) ? '+' : '-') << (r->IsItemShown(i) ? 's' : 'h');
    }
    if (const auto* t = dynamic_cast<const wxToggleButton*>(c)) out << " =" << t->GetValue();
    if (const auto* l = dynamic_cast<const wxListBox*>(c)) {
      out << " of " << l->GetCount() << " at " << l->GetSelection();
      for (unsigned i = 0; i < l->GetCount(); ++i) out << '|' << gui::FromWx(l->GetString(i));
    }
    if (const auto* l = dynamic_cast<const wxListCtrl*>(c)) {
      out << " of " << l->GetItemCount() << " at " << l->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
      for (long i = 0; i < l->GetItemCount() && i < 200; ++i) out << '|' << gui::FromWx(l->GetItemText(i));
    }
    if (const auto* t = dynamic_cast<const wxTreeCtrl*>(c)) {
      out << " of " << t->GetCount();
      if (const wxTreeItemId at = t->GetSelection(); at.IsOk()) out << " at " << gui::FromWx(t->GetItemText(at));
    }
    if (const auto* g = dynamic_cast<const wxGrid*>(c)) {
      auto* grid = const_cast<wxGrid*>(g);
      out << " " << grid->GetNumberRows() << "x" << grid->GetNumberCols();
      for (int r = 0; r < grid->GetNumberRows() && r < 60; ++r)
        for (int k = 0; k < grid->GetNumberCols() && k < 30; ++k) out << '|' << gui::FromWx(grid->GetCellValue(r, k));
    }
    if (const auto* n = dynamic_cast<const wxSpinCtrl*>(c)) out << " =" << n->GetValue();
    if (const auto* n = dynamic_cast<const wxSpinCtrlDouble*>(c)) out << " =" << n->GetValue();
    if (const auto* n = dynamic_cast<const wxSlider*>(c)) out << " =" << n->GetValue();
    if (const auto* n = dynamic_cast<const wxBookCtrlBase*>(c)) out << " page " << n->GetSelection() << " of " << n->GetPageCount();
    ShownState(*c, out);
  }
}

bool IsClosingButton(const wxWindow& c) {
  const int id = c.GetId();
  if (id == wxID_OK || id == wxID_CANCEL || id == wxID_CLOSE || id == wxID_HELP) return true;
  const std::string label = gui::FromWx(wxStripMenuCodes(c.GetLabel()));
  return label == "OK" || label == "Cancel" || label == "Close" || label == "Help";
}

// The controls a user presses, top to bottom: buttons, toggles, check boxes and radio choices.
void Pressable(wxWindow& in, std::vector<wxWindow*>& out) {
  for (wxWindow* c : in.GetChildren()) {
    if (c->IsTopLevel() || !c->IsShown()) continue;
    const bool pressable = dynamic_cast<wxButton*>(c) != nullptr || dynamic_cast<wxToggleButton*>(c) != nullptr ||
                           dynamic_cast<wxCheckBox*>(c) != nullptr || dynamic_cast<wxRadioButton*>(c) != nullptr ||
                           dynamic_cast<wxRadioBox*>(c) != nullptr;
    if (pressable) {
      if (c->IsEnabled() && !IsClosingButton(*c)) out.push_back(c);
      continue;
    }
    Pressable(*c, out);
  }
}

bool StillIn(const wxWindow& top, const wxWindow* w) {
  for (const wxWindow* c : top.GetChildren())
    if (c == w || (!c->IsTopLevel() && StillIn(*c, w))) return true;
  return false;
}

// One press as the toolkit sends it: a button's click, a box ticked or cleared, the next choice.
void Press(wxWindow& c) {
  wxCommandEvent event;
  event.SetId(c.GetId());
  event.SetEventObject(&c);
  if (auto* t = dynamic_cast<wxToggleButton*>(&c)) {
    t->SetValue(!t->GetValue());
    event.SetEventType(wxEVT_TOGGLEBUTTON);
    event.SetInt(t->GetValue());
  } else if (auto* b = dynamic_cast<wxCheckBox*>(&c)) {
    b->SetValue(!b->GetValue());
    event.SetEventType(wxEVT_CHECKBOX);
    event.SetInt(b->GetValue());
  } else if (auto* r = dynamic_cast<wxRadioButton*>(&c)) {
    if (r->GetValue()) return;
    r->SetValue(true);
    event.SetEventType(wxEVT_RADIOBUTTON);
    event.SetInt(1);
  } else if (auto* x = dynamic_cast<wxRadioBox*>(&c)) {
    int next = -1;
    for (unsigned i = 1; i < x->GetCount() && next < 0; ++i) {
      const unsigned n = (unsigned(x->GetSelection()) + i) % x->GetCount();
      if (x->IsItemEnabled(n) && x->IsItemShown(n)) next = int(n);
    }
    if (next < 0) return;
    x->SetSelection(next);
    event.SetEventType(wxEVT_RADIOBOX);
    event.SetInt(next);
  } else {
    event.SetEventType(wxEVT_BUTTON);
  }
  c.GetEventHandler()->ProcessEvent(event);
}

// A radio choice already made, a group of one: a press that cannot change anything.
bool CannotChange(const wxWindow& c) {
  if (const auto* r = dynamic_cast<const wxRadioButton*>(&c)) return r->GetValue();
  if (const auto* x = dynamic_cast<const wxRadioBox*>(&c)) return x->GetCount() < 2;
  return false;
}

// Every button, box and choice of every window OpenEveryWindow opens, pressed once in turn with
// the prompt answering, does something a user sees: a window or a question opens, a value or a
// control's state changes, the model changes, a file is asked for.
TEST_F(DialogLayout, EveryButtonInEveryDialogDoesSomething) {
  // Presses that rightly change nothing on this small, fresh project ("*" any window).
  const std::map<std::string, std::string> allowed = {
      {"*: Apply", "nothing was edited since the dialog opened: it stores the values the object has"},
      {"Batch Queue: New", "the queue is empty already"},
      {"Batch Queue: Continue", "an empty queue has nothing left to run"},
      {"Configure Panels: Restore Default", "the panels are as they come already"},
      {"Configure Panels: Save as Default", "writes the panels to the user's profile for the next start"},
      {"Cooling Device: Reset Device", "a new device holds its own values already"},
      {"DC Library: Find next", "nothing typed in the find field"},
      {"IC Packages Library: Find next", "nothing typed in the find field"},
      {"Optimization Parameters: Remove", "no parameter is listed"},
      {"Optimization Parameters: Remove All", "no parameter is listed"},
      {"Parameterization: Copy the Rows", "puts the rows on the clipboard"},
      {"Parameterization: Paste Rows", "the clipboard holds no rows"},
      {"Parameterization: Remove Data", "no case has data yet"},
      {"Solver Settings: Delete", "no output time is listed"},
      {"Solver Settings: Remove All Output Times", "no output time is listed"},
      {"Units Setup: Default", "the units are the defaults already"},
  };
  gui::testing::WindowManagerHere manager;
  ASSERT_TRUE(manager.Ready()) << "no window manager (openbox, scripts/setup)";
  complaints = std::make_unique<gui::testing::ToolkitComplaints>();
  Start();
  ASSERT_NE(Frame(), nullptr);
  // What a press does is the same on either screen: checked on the large one only.
  if (wxDisplay(0u).GetClientArea().width < 1500) GTEST_SKIP() << "checked on the large screen";
  std::set<std::string> silent;
  int presses = 0;
  std::vector<std::string> opened;
  wxTopLevelWindow* walked = nullptr;
  wxTimer ender;
  ender.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d != nullptr && d != walked && d->IsModal()) {
        opened.push_back(gui::FromWx(d->GetTitle()));
        d->EndModal(wxID_CANCEL);
        return;
      }
  });
  const auto state = [&](wxTopLevelWindow& window) {
    std::ostringstream out;
    out << gui::FromWx(window.GetTitle()) << ' ' << window.IsShown() << ' ' << Doc().UndoPosition() << ' '
        << Doc().IsModified() << ' ' << prompt->messages.size() << ' ' << prompt->file_requests.size() << ' '
        << prompt->folder_requests.size() << ' ' << prompt->dialogs.size() << ' ' << prompt->menus.size() << ' '
        << (prompt->last_custom_colours != nullptr) << ' ' << opened.size();
    for (wxWindow* w : wxTopLevelWindows)
      if (w->IsShown()) out << ' ' << static_cast<const void*>(w);
    ShownState(window, out);
    return out.str();
  };
  std::set<std::string> walked_titles;
  look = [&](wxTopLevelWindow& window, const std::string& from) {
    const std::string title = gui::FromWx(window.GetTitle());
    if (&window == Frame() || !walked_titles.insert(title).second) return;
    std::vector<wxWindow*> controls;
    Pressable(window, controls);
    pressing = true;
    walked = &window;
    ender.Start(20);
    auto* dialog = dynamic_cast<wxDialog*>(&window);
    const bool modal = dialog != nullptr && dialog->IsModal();
    for (wxWindow* c : controls) {
      if (!StillIn(window, c) || !c->IsShown() || !c->IsEnabled() || !c->IsShownOnScreen() || CannotChange(*c)) continue;
      // A picture button goes by its tip.
      std::string label = gui::FromWx(wxStripMenuCodes(c->GetLabel()));
      if (label.empty()) label = gui::FromWx(c->GetToolTipText());
      std::set<const wxWindow*> before;
      for (wxWindow* w : wxTopLevelWindows)
        if (w->IsShown()) before.insert(w);
      prompt->last_custom_colours = nullptr;
      const std::string was = state(window);
      Press(*c);
      WxSession::Pump();
      ++presses;
      const bool ended = modal && !dialog->IsModal();
      if (!ended && state(window) == was) {
        const std::string key = title + ": \"" + label + "\" (" + gui::testing::layout_detail::Name(*c) + ")";
        if (allowed.count(title + ": " + label) == 0 && allowed.count("*: " + label) == 0) silent.insert(key + " from " + from);
      }
      for (wxWindow* w : wxTopLevelWindows)
        if (w->IsShown() && before.count(w) == 0 && w != Frame() && w != &window)
          if (auto* t = dynamic_cast<wxTopLevelWindow*>(w)) t->Close(true);
      WxSession::Pump();
      if (ended || !window.IsShown()) break;
    }
    ender.Stop();
    walked = nullptr;
    pressing = false;
  };
  Look(*Frame(), "the start");
  OpenEveryWindow();
  std::printf("%d presses in %zu windows\n", presses, walked_titles.size());
  std::string all;
  for (const std::string& s : silent) all += "\n  " + s;
  EXPECT_TRUE(silent.empty()) << silent.size() << " presses did nothing:" << all;
}

// The help book's pages by their context ids, as the book's list gives them ("FILE | TITLE | ID").
std::map<int, std::string> BookPages() {
  std::map<int, std::string> pages;
  std::ifstream book(std::string(SOURCE_ROOT) + "/docs/help/boardwise/book.txt");
  std::string line;
  while (std::getline(book, line)) {
    const std::size_t bar = line.find(" | "), last = line.rfind(" | ");
    if (line.empty() || line[0] == '#' || bar == std::string::npos || last == bar) continue;
    const std::string id = line.substr(last + 3);
    if (!id.empty()) pages[std::stoi(id, nullptr, 16)] = line.substr(0, bar);
  }
  return pages;
}

// F1 in every window OpenEveryWindow opens brings up that window's own page of the help book:
// the page each title should show, by its file.
TEST_F(DialogLayout, F1InEveryDialogOpensItsOwnHelpPage) {
  const std::map<std::string, std::string> expected = {
      {"About Boardwise", "about.md"},
      {"Axial Fan", "axial-fan.md"},
      {"Batch Queue", "batch-queue.md"},
      {"Blower Fan Properties", "blower-fan.md"},
      {"box - ", "main-window.md"},
      {"Clone Object", "clone.md"},
      {"Cold Plate", "cold-plate.md"},
      {"Components Array", "components-array.md"},
      {"Configure Panels", "configure-panels.md"},
      {"Contact Resistance", "contact-resistance.md"},
      {"Convergence Monitor - ", "monitor.md"},
      {"Cooling Device", "cooling-device.md"},
      {"CRAC", "crac.md"},
      {"Crossflow Fan", "crossflow-fan.md"},
      {"Cylinder Cutout", "cylinder-cutout.md"},
      {"Cylinder Sector", "cylinder-sector.md"},
      {"DC Library", "dc-library.md"},
      {"Distance Toolkit", "distance-toolkit.md"},
      {"Enclosure Fan", "fan.md"},
      {"Enclosure Open", "opening.md"},
      {"Enclosure Properties", "enclosure.md"},
      {"Enclosure Vent", "vent.md"},
      {"Enclosure Wall Patch", "wall-patch.md"},
      {"Export Model in STEP Format", "export-step.md"},
      {"Export Model in STL Format", "export-stl.md"},
      {"Fan", "fan.md"},
      {"Find Object", "find-object.md"},
      {"Flow Source", "flow-source.md"},
      {"Fluid Region", "fluid-region.md"},
      {"Global Settings", "global-settings.md"},
      {"Grid Settings", "grid-settings.md"},
      {"Heat Pipe", "heat-pipe.md"},
      {"Heat Source 3D", "heat-source.md"},
      {"Hollow Box", "hollow-box.md"},
      {"Hollow Cylinder", "hollow-cylinder.md"},
      {"IC Package", "ic-package.md"},
      {"IC Packages Library", "ic-library.md"},
      {"Import HVAC Model", "import-hvac.md"},
      {"Import STEP Files", "import-step.md"},
      {"Import STL Files", "import-stl.md"},
      {"Inclined Block", "inclined-block.md"},
      {"Internal Settings", "internal-settings.md"},
      {"LED", "led.md"},
      {"Materials Library", "materials-library.md"},
      {"Measure", "measure.md"},
      {"Model Check", "../model_check.md"},
      {"Monitor Probe", "monitor-probe.md"},
      {"Notes", "notes.md"},
      {"Object Rotate", "rotate.md"},
      {"Optimization Parameters", "optimization-parameters.md"},
      {"Options", "options.md"},
      {"Parameterization", "parameterization.md"},
      {"PCB Components Library", "pcb-components-library.md"},
      {"PCM Block Properties", "pcm-block.md"},
      {"Pin Fin Heat Sink", "heat-sink.md"},
      {"Planar Porous Resistance", "planar-resistance.md"},
      {"Plate - ", "plate.md"},
      {"Plate Fin Heat Sink", "heat-sink.md"},
      {"Porous Volume Resistance", "volume-resistance.md"},
      {"Printed Circuit Board", "board.md"},
      {"Project Properties", "project-properties.md"},
      {"Properties", "solid-block.md"},
      {"Rack", "rack.md"},
      {"Radial Heat Sink", "radial-heat-sink.md"},
      {"Resistor", "resistor.md"},
      {"Room", "room.md"},
      {"Set Reference Point", "reference-point.md"},
      {"Solid Block", "solid-block.md"},
      {"Solid Block with a hole", "block-with-hole.md"},
      {"Solver Settings", "solver-settings.md"},
      {"Thermoelectric Cooler", "tec.md"},
      {"Tile", "tile.md"},
      {"Toolbars", "toolbars.md"},
      {"Transform Local Triad", "local-triad.md"},
      {"Tunestra", "tunestra.md"},
      {"Units Setup", "../units.md"},
      {"Visual Properties", "visual-properties.md"},
      {"Write Report File", "write-report.md"},
  };
  const std::map<int, std::string> pages = BookPages();
  ASSERT_FALSE(pages.empty()) << "no book list under " << SOURCE_ROOT;
  gui::testing::WindowManagerHere manager;
  ASSERT_TRUE(manager.Ready()) << "no window manager (openbox, scripts/setup)";
  complaints = std::make_unique<gui::testing::ToolkitComplaints>();
  Start();
  ASSERT_NE(Frame(), nullptr);
  // Which page F1 brings up does not depend on the screen: checked on the large one only.
  if (wxDisplay(0u).GetClientArea().width < 1500) GTEST_SKIP() << "checked on the large screen";
  int helped = 0;
  Frame()->show_help = [&helped](int context) { helped = context; };
  std::map<std::string, std::string> wrong;
  look = [&](wxTopLevelWindow& window, const std::string& from) {
    std::string title = gui::FromWx(window.GetTitle());
    // A title that goes on with a file or an object's name after " - " is known by its start.
    if (const std::size_t dash = title.find(" - "); dash != std::string::npos && expected.count(title) == 0)
      title = title.substr(0, dash) + " - ";
    helped = 0;
    wxKeyEvent f1(wxEVT_KEY_DOWN);
    f1.m_keyCode = WXK_F1;
    // Pressed in the window itself (a bar of the main window that has the focus has its own page).
    wxWindow* target = &window;
    f1.SetEventObject(target);
    // The program's key filter first, then the window itself, as the toolkit hands a key on.
    if (wxTheApp->FilterEvent(f1) != wxApp::Event_Processed) target->GetEventHandler()->ProcessEvent(f1);
    const auto page = pages.find(helped);
    const std::string shown = page != pages.end() ? page->second : helped == 0 ? "no page" : "the unknown page " + std::to_string(helped);
    const auto want = expected.find(title);
    if (want == expected.end() || want->second != shown)
      wrong[title] = shown + " (from " + from + (want == expected.end() ? ", no page expected" : ", not " + want->second) + ")";
  };
  Look(*Frame(), "the start");
  OpenEveryWindow();
  std::string all;
  for (const auto& [title, shown] : wrong) all += "\n  " + title + ": " + shown;
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " windows without their page:" << all;
}

// The IC library's Find field as a user types into it, key by key through the window system: it
// keeps every letter and the tree follows the match ("qfp1" finds the first QFP100-14mm).
TEST_F(DialogLayout, TheIcLibrarysFindFieldKeepsWhatIsTyped) {
  gui::testing::WindowManagerHere manager;
  ASSERT_TRUE(manager.Ready()) << "no window manager (openbox, scripts/setup)";
  Start();
  ASSERT_NE(Frame(), nullptr);
  gui::testing::InModal([&] { Frame()->SendCommand(cmd::kIcPackages); }, [&](wxDialog& modal) {
    auto* dialog = dynamic_cast<CChipsLibDlg*>(&modal);
    ASSERT_NE(dialog, nullptr);
    auto* search = dynamic_cast<wxTextCtrl*>(dialog->Item(chips_lib_controls::kSearch));
    ASSERT_NE(search, nullptr);
    WxSession::PumpUntil([&] { return dialog->IsActive(); }, 3000);
    search->SetFocus();
    WxSession::PumpUntil([&] { return wxWindow::FindFocus() == search; }, 3000);
    ASSERT_EQ(wxWindow::FindFocus(), search);
    wxUIActionSimulator keys;
    for (const char c : std::string("qfp1")) {
      keys.Char(c);
      WxSession::PumpUntil([] { return false; }, 60);
    }
    EXPECT_EQ(gui::FromWx(search->GetValue()), "qfp1");
    EXPECT_EQ(wxWindow::FindFocus(), search) << "the focus left the field for " << (wxWindow::FindFocus() ? gui::FromWx(wxWindow::FindFocus()->GetClassInfo()->GetClassName()) + " " + std::to_string(wxWindow::FindFocus()->GetId()) : "none");
    const auto* name = dynamic_cast<wxTextCtrl*>(dialog->Item(chips_lib_controls::kName));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(gui::FromWx(name->GetValue()).rfind("QFP100-14mm", 0), 0u) << gui::FromWx(name->GetValue());
  });
}

// A double click on the row already selected, with the real mouse: the tree's slow-click rename
// does not begin (neither while the object's dialog shows nor after it), and the dialog stands
// above the objects manager.
TEST_F(DialogLayout, DoubleClickingTheSelectedRowOpensItsDialogAboveTheManagerWithoutARename) {
  gui::testing::WindowManagerHere manager;
  ASSERT_TRUE(manager.Ready()) << "no window manager (openbox, scripts/setup)";
  Start();
  ASSERT_NE(Frame(), nullptr);
  CObjectsManagerFrame* objects = Frame()->ObjectsManager();
  ASSERT_NE(objects, nullptr);
  wxTreeCtrl& tree = *objects->Tree();
  const wxTreeItemId item = ItemOf(*objects, tree, tree.GetRootItem(), Doc().GetRoot()->GetInterior()->FindChildByName("Block"));
  ASSERT_TRUE(item.IsOk());
  tree.EnsureVisible(item);
  tree.SelectItem(item);
  objects->Raise();
  const std::string manager_title = gui::FromWx(objects->GetTitle());
  // The mouse goes where the manager is once the window manager has placed it over the frame
  // and it holds still (on a busy machine that takes a while).
  ASSERT_TRUE(gui::testing::WindowTitledAbove(manager_title, gui::FromWx(Frame()->GetTitle()), 0, 10000));
  WxSession::PumpUntil([&] { return objects->IsActive(); }, 5000);
  wxRect placed = objects->GetScreenRect();
  for (int still = 0, tries = 0; still < 3 && tries < 100; ++tries) {
    WxSession::PumpUntil([] { return false; }, 50);
    const wxRect now = objects->GetScreenRect();
    still = now == placed ? still + 1 : 0;
    placed = now;
  }
  wxRect label;
  ASSERT_TRUE(tree.GetBoundingRect(item, label, true));
  // The object's window, modal or not, once it shows.
  const auto opened = [&]() -> wxTopLevelWindow* {
    for (wxWindow* w : wxTopLevelWindows)
      if (w->IsShown() && w != Frame() && w != objects)
        if (auto* t = dynamic_cast<wxTopLevelWindow*>(w)) return t;
    return nullptr;
  };
  bool looked = false, editing = false, above = false;
  std::string title;
  // Looked at once the tree's rename delay has long passed.
  std::chrono::steady_clock::time_point shown{};
  wxTimer watch;
  watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxTopLevelWindow* window = opened();
    if (window == nullptr || looked) return;
    const auto now = std::chrono::steady_clock::now();
    if (shown == std::chrono::steady_clock::time_point{}) shown = now;
    if (now - shown < std::chrono::milliseconds(1200)) return;
    looked = true;
    title = gui::FromWx(window->GetTitle());
    editing = tree.GetEditControl() != nullptr;
    above = gui::testing::WindowTitledAbove(title, manager_title, 0, 1000);
    if (auto* d = dynamic_cast<wxDialog*>(window); d != nullptr && d->IsModal())
      d->EndModal(wxID_CANCEL);
    else
      window->Close(true);
  });
  watch.Start(20);
  wxUIActionSimulator mouse;
  mouse.MouseMove(tree.ClientToScreen(wxPoint(label.x + label.width / 2, label.y + label.height / 2)));
  WxSession::PumpUntil([] { return false; }, 200);
  mouse.MouseDblClick();
  WxSession::PumpUntil([&] { return looked; }, 10000);
  watch.Stop();
  ASSERT_TRUE(looked) << "no window opened";
  EXPECT_FALSE(editing) << "a rename began under " << title;
  EXPECT_TRUE(above) << title << " stands below " << manager_title;
  WxSession::PumpUntil([] { return false; }, 1000);
  EXPECT_EQ(tree.GetEditControl(), nullptr) << "a rename began after " << title;
}

}  // namespace
}  // namespace modeller::ui
