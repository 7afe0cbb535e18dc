// The main frame's management of the floating frames, driven as a user would: the Window menu,
// Ctrl+Tab, Minimize and Restore All, Alt+F4 in a floating frame, dropped files, the width;
// help at the main frame's topic.
#include <wx/aui/auibar.h>
#include <wx/dnd.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/wfstream.h>
#include <wx/textctrl.h>
#include <wx/zipstrm.h>

#include "objects-manager/objects_manager_frame.hpp"
#include "platform/gui/testing/modal_dialogs.hpp"
#include "shell/command_ids.hpp"
#include "shell/help_topics.hpp"
#include "shell/xy_plot_frame.hpp"
#include "shell/probe_window.hpp"
#include "shell/section_bar.hpp"
#include "shell/tests/shell_fixture.hpp"

namespace viewer::shell::testing {
namespace {

wxKeyEvent KeyIn(wxWindow* window, int code, int modifiers) {
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = code;
  key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
  key.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
  key.m_altDown = (modifiers & wxMOD_ALT) != 0;
  key.SetEventObject(window);
  return key;
}

std::vector<std::string> MenuLabels(wxMenu* menu) {
  std::vector<std::string> out;
  for (wxMenuItem* item : menu->GetMenuItems())
    if (item->GetId() >= kCmdWindowFirst && item->GetId() <= kCmdWindowLast) out.push_back(gui::FromWx(item->GetItemLabel()));
  return out;
}

TEST_F(ShellTest, TheWindowMenuListsTheMainFrameThenTheFramesAndActivatesThem) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  wxMenuBar* bar = Main().GetMenuBar();
  wxMenu* window = bar->GetMenu(static_cast<std::size_t>(bar->FindMenu("Window")));
  wxMenuEvent open(wxEVT_MENU_OPEN, 0, window);
  Main().ProcessWindowEvent(open);
  EXPECT_EQ(MenuLabels(window), (std::vector<std::string>{"&0 Vistrane - minimal.plt \tAlt+0", "&1 minimal.plt - 3D",
                                                          "&2 minimal.plt - Section", "&3 Palette"}));
  // Opening the menu again does not add the entries twice; a destroyed frame is gone.
  Main().FindFrame(FrameKind::section)->Destroy();
  WxSession::Pump();
  Main().ProcessWindowEvent(open);
  EXPECT_EQ(MenuLabels(window), (std::vector<std::string>{"&0 Vistrane - minimal.plt \tAlt+0", "&1 minimal.plt - 3D",
                                                          "&2 Palette"}));
  wxCommandEvent choose(wxEVT_MENU, kCmdWindowFirst + 2);
  Main().ProcessWindowEvent(choose);
  EXPECT_EQ(Main().Frames().ByActivation().front(), Main().FindFrame(FrameKind::palette));
  EXPECT_EQ(Main().Frames().CycleIndex(), 1);
}

TEST_F(ShellTest, CtrlTabWalksTheFramesInCreationOrderAndBackToTheMainFrame) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  const std::vector<CFloatingFrame*> frames = Main().Frames().ByCreation();
  ASSERT_EQ(frames.size(), 3u);
  // The open made the 3D frame the active window.
  EXPECT_EQ(Main().Frames().CycleIndex(), 0);
  EXPECT_EQ(Main().ActiveSceneFrame(), frames[0]);
  // From any of the viewer's windows; the key is consumed.
  struct Step {
    wxWindow* from;
    int modifiers;
    int index;
  } steps[] = {{frames[0], wxMOD_CONTROL, 1},
               {frames[1]->View(), wxMOD_CONTROL, 2},
               {frames[2], wxMOD_CONTROL, -1},
               {&Main(), wxMOD_CONTROL, 0},
               {frames[0], wxMOD_CONTROL | wxMOD_SHIFT, -1},
               {&Main(), wxMOD_CONTROL | wxMOD_SHIFT, 2},
               {frames[2], wxMOD_CONTROL | wxMOD_SHIFT, 1}};
  for (const Step& s : steps) {
    wxKeyEvent key = KeyIn(s.from, WXK_TAB, s.modifiers);
    EXPECT_EQ(app_->FilterEvent(key), wxApp::Event_Processed);
    EXPECT_EQ(Main().Frames().CycleIndex(), s.index);
    if (s.index >= 0) {
      EXPECT_EQ(Main().Frames().ByActivation().front(), frames[static_cast<std::size_t>(s.index)]);
    }
  }
  // A plain Tab is the window's own.
  wxKeyEvent tab = KeyIn(frames[0], WXK_TAB, 0);
  EXPECT_EQ(app_->FilterEvent(tab), -1);
}

TEST_F(ShellTest, AnActionsKeyWithCtrlTypedInAFloatingFrameIsTheMainFramesCommand) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  doc.SelectNode(doc.current_section_node);
  ASSERT_EQ(doc.current_kind, 3);
  ASSERT_NE(doc.GetCurrentSection(), nullptr);
  // Ctrl+1 is "X Normal" (normal index 2), Ctrl+3 "Z Normal" (0), from the section frame.
  wxWindow* view = Main().FindFrame(FrameKind::section)->View();
  for (const auto& [code, normal] : {std::pair{'1', 2}, std::pair{'3', 0}}) {
    wxKeyEvent key = KeyIn(view, code, wxMOD_CONTROL);
    EXPECT_EQ(app_->FilterEvent(key), wxApp::Event_Processed);
    EXPECT_EQ(doc.GetCurrentSection()->normal(), normal);
  }
  // Ctrl+Z from the 3D frame undoes the last turn.
  wxKeyEvent undo = KeyIn(Main().FindFrame(FrameKind::model)->View(), 'Z', wxMOD_CONTROL);
  EXPECT_EQ(app_->FilterEvent(undo), wxApp::Event_Processed);
  EXPECT_EQ(doc.GetCurrentSection()->normal(), 2);
}

// Alt with a letter in a floating frame opens the main menu carrying the letter (a copy, as a
// pop-up under its title); its choice is the main frame's command. A tool window keeps its own.
TEST_F(ShellTest, AltWithAMenusLetterInAFloatingFrameOpensThatMainMenu) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  wxWindow* scene = Main().FindFrame(FrameKind::model)->View();
  prompt_->menu_choices = {Wx(command::kObjectsManager)};
  wxKeyEvent view_menu = KeyIn(scene, 'V', wxMOD_ALT);
  EXPECT_EQ(app_->FilterEvent(view_menu), wxApp::Event_Processed);
  WxSession::PumpUntil([&] { return Main().ObjectsManager() != nullptr; }, 2000);
  ASSERT_EQ(prompt_->menus.size(), 1u);
  EXPECT_EQ(prompt_->menus[0].front().first, kCmdStandardBar);  // the View menu, from its first item
  EXPECT_NE(Main().ObjectsManager(), nullptr);
  // A letter no menu carries shows nothing; the section bar's own letters stay its own.
  wxKeyEvent none = KeyIn(scene, 'Q', wxMOD_ALT);
  EXPECT_EQ(app_->FilterEvent(none), wxApp::Event_Processed);
  WxSession::Pump();
  EXPECT_EQ(prompt_->menus.size(), 1u);
  Main().SectionBar()->Show();
  wxKeyEvent in_bar = KeyIn(Main().SectionBar(), 'X', wxMOD_ALT);
  EXPECT_NE(app_->FilterEvent(in_bar), wxApp::Event_Processed);
}

// The main frame's keys (its menus' accelerators) work from every window of the viewer, as its
// accelerator table sees their keys: a plain letter typed in the section, palette or probe
// window toggles what it toggles in the main frame; the keys a view moves by stay the view's, and
// a letter typed into a text field stays the field's.
TEST_F(ShellTest, APlainKeyOfTheMainFramesActionsTypedInAFloatingWindowIsItsCommand) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  wxWindow* section = Main().FindFrame(FrameKind::section)->View();
  wxWindow* palette = Main().FindFrame(FrameKind::palette)->View();
  wxWindow* scene = Main().FindFrame(FrameKind::model)->View();
  CProbeWnd* probe = Main().ProbeWindow();
  ASSERT_TRUE(section != nullptr && palette != nullptr && scene != nullptr && probe != nullptr);
  probe->Show();
  // The toolkit shows a new top-level window once the window manager has framed it: a hide
  // before then would be undone by that late show.
  WxSession::PumpUntil([] { return false; }, 300);
  wxTextCtrl* field = nullptr;
  for (wxWindow* child : probe->GetChildren())
    if (auto* text = dynamic_cast<wxTextCtrl*>(child); text != nullptr && field == nullptr) field = text;
  ASSERT_NE(field, nullptr);
  const struct {
    const char* name;
    wxWindow* from;
    int code;
    int command;  // toggled by the key; 0: the key is the window's
  } rows[] = {
      {"M in the section view", section, 'M', kCmdMeasure},
      {"m in the palette", palette, 'm', kCmdMeasure},
      {"B in the probe bar", probe, 'B', Wx(command::kObjectsManager)},
      {"P in the section view", section, 'P', kCmdProbe},
      {"Page Up in the palette", palette, WXK_PAGEUP, 0},
      {"Delete in the 3D view", scene, WXK_DELETE, 0},
      {"M in the probe bar's field", field, 'M', 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const bool before = row.command != 0 && gui::QueryCommand(Main(), row.command).checked;
    wxKeyEvent key = KeyIn(row.from, row.code, 0);
    EXPECT_EQ(app_->FilterEvent(key), row.command != 0 ? wxApp::Event_Processed : -1);
    WxSession::Pump();
    if (row.command != 0) {
      EXPECT_NE(gui::QueryCommand(Main(), row.command).checked, before);
    }
  }
}

TEST_F(ShellTest, MinimizeAndRestoreAllAreEnabledByTheFramesStates) {
  EXPECT_FALSE(gui::QueryCommand(Main(), kCmdMinimizeAll).enabled);  // no frame at all
  EXPECT_FALSE(gui::QueryCommand(Main(), kCmdRestoreAll).enabled);
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdMinimizeAll).enabled);
  EXPECT_FALSE(gui::QueryCommand(Main(), kCmdRestoreAll).enabled);
  // Minimised frames need a window manager to confirm them, which the test display lacks:
  // the rules are seen here with frames that are all shown.
  Main().FindFrame(FrameKind::section)->Destroy();
  WxSession::Pump();
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdMinimizeAll).enabled);
}

TEST_F(ShellTest, AltF4InAFloatingFrameEndsTheProgram) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  wxKeyEvent key = KeyIn(Main().FindFrame(FrameKind::section)->View(), WXK_F4, wxMOD_ALT);
  EXPECT_EQ(app_->FilterEvent(key), wxApp::Event_Processed);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return app_->MainFrame() == nullptr; }));
  ASSERT_TRUE(WxSession::PumpUntil([&] { return wxTopLevelWindows.IsEmpty() || !wxTopLevelWindows.GetFirst()->GetData()->IsShown(); }));
}

TEST_F(ShellTest, ADropOfThreeFilesOpensTheFirst) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  auto* target = dynamic_cast<wxFileDropTarget*>(Main().FindFrame(FrameKind::model)->View()->GetDropTarget());
  ASSERT_NE(target, nullptr);
  wxArrayString files;
  for (const char* name : {"three.plt", "minimal.plt", "tagged.plt"}) files.Add(File(name).string());
  EXPECT_TRUE(target->OnDropFiles(10, 10, files));
  EXPECT_EQ(app_->File().Path(), File("three.plt").string());
  EXPECT_EQ(app_->DocumentManager().History().GetCount(), 2u);
  EXPECT_EQ(gui::FromWx(Main().GetTitle()), "Vistrane - three.plt");
}

TEST_F(ShellTest, TheMainFrameIsAsWideAsItsWidestBarAndAsHighAsItsBars) {
  // The frame is as wide as its widest bar.
  const int without_bars = Main().GetSize().x;
  EXPECT_EQ(without_bars, std::max({Main().StandardBar()->GetBestSize().x, Main().ToolsBar()->GetBestSize().x,
                                    Main().VariablesBar()->GetBestSize().x}) + 7);
  // Wider than that: the frame follows the bar; one bar more makes it higher, not wider.
  auto* wide = new wxAuiToolBar(&Main(), wxID_ANY);
  for (int i = 0; i < 400 && wide->GetBestSize().x <= without_bars; ++i) {
    wide->AddTool(wxID_HIGHEST + i, "tool", wxNullBitmap);
    wide->Realize();
  }
  Main().Bars().AddBar(wide, "Wide", "Wide");
  Main().Bars().Update();
  Main().Resize();
  const int width = Main().GetSize().x, height = Main().GetClientSize().y;
  EXPECT_EQ(width, wide->GetBestSize().x + 7);
  EXPECT_GT(width, without_bars);
  auto* narrow = new wxAuiToolBar(&Main(), wxID_ANY);
  narrow->AddTool(wxID_HIGHEST + 99, "tool", wxNullBitmap);
  narrow->Realize();
  Main().Bars().AddBar(narrow, "Narrow", "Narrow");
  Main().Bars().Update();
  Main().Resize();
  EXPECT_EQ(Main().GetSize().x, width);
  EXPECT_GE(Main().GetClientSize().y, height + narrow->GetBestSize().y);
  EXPECT_EQ(Main().GetClientSize().y, Main().Bars().ShownBarsSize().y + Main().GetStatusBar()->GetSize().y);
}

// A help book of two topics: the contents and the main frame's.
void WriteTwoTopicHelpBook(const fs::path& path) {
  wxFFileOutputStream file(path.string());
  wxZipOutputStream zip(file);
  const auto add = [&](const char* name, const std::string& text) {
    zip.PutNextEntry(name);
    zip.Write(text.data(), text.size());
  };
  add("vistrane.hhp", "[OPTIONS]\nContents file=toc.hhc\nTitle=Vistrane\nDefault topic=contents.html\n\n[FILES]\n"
                      "contents.html\nmainframe.html\n");
  add("toc.hhc", "<HTML><BODY><UL>\n"
                 "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Contents\">"
                 "<param name=\"Local\" value=\"contents.html\"></OBJECT>\n"
                 "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Main window\">"
                 "<param name=\"Local\" value=\"mainframe.html\"><param name=\"ID\" value=" +
                     std::to_string(kMainFrameHelpContext) + "></OBJECT>\n</UL></BODY></HTML>\n");
  add("contents.html", "<html><body>Contents</body></html>");
  add("mainframe.html", "<html><body>The main window</body></html>");
  zip.Close();
  file.Close();
}

TEST_F(ShellTest, HelpOpensAtTheMainFramesTopicAndAMissingBookIsTold) {
  app_->SetHelpBook(File("no-such.htb"));
  wxCommandEvent help(wxEVT_MENU, wxID_HELP);
  Main().ProcessWindowEvent(help);
  ASSERT_EQ(prompt_->messages.size(), 1u);
  EXPECT_EQ(prompt_->messages[0].text, "This help topic doesn't exist. Contact\nVornholt for an updated help file.");

  WriteTwoTopicHelpBook(File("vistrane.htb"));
  app_->SetHelpBook(File("vistrane.htb"));
  Main().ProcessWindowEvent(help);
  EXPECT_EQ(prompt_->messages.size(), 1u);
  const auto opened = [&] {
    wxHtmlHelpWindow* window = app_->Help()->Controller()->GetHelpWindow();
    return window != nullptr && window->GetHtmlWindow() != nullptr ? window->GetHtmlWindow()->GetOpenedPage() : wxString();
  };
  EXPECT_TRUE(WxSession::PumpUntil([&] { return opened().Contains("mainframe.html"); })) << opened();
  app_->Help()->Controller()->GetFrame()->Destroy();
  WxSession::Pump();
}

// The book the build makes from docs/help/vistrane: Help Topics opens the main window's page,
// F1 in each frame and tool window opens that window's page (its title and its heading), the
// main window's page has a section for every menu and names each of its commands, and every
// topic the program asks for is in the book. No "doesn't exist" on the way.
TEST_F(ShellTest, TheBuiltHelpBookOpensAtThePageOfEachWindow) {
#ifndef SUITE_HELP_BOOKS
  GTEST_SKIP() << "this build has no help books (python3-markdown, scripts/setup)";
#endif
  app_->SetHelpBook(VIEWER_HELP_BOOK);
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  RunCommand(Main(), Wx(command::kObjectsManager));
  RunCommand(Main(), Wx(command::kCreateXyPlot));
  RunCommand(Main(), kCmdProbe);
  WxSession::Pump();
  const auto page = [&] { return app_->Help()->Controller()->GetHelpWindow()->GetHtmlWindow(); };
  const auto shows = [&](const std::string& title) {
    return WxSession::PumpUntil([&] {
      wxHtmlHelpWindow* w = app_->Help()->Controller() ? app_->Help()->Controller()->GetHelpWindow() : nullptr;
      return w != nullptr && w->GetHtmlWindow() != nullptr && gui::FromWx(w->GetHtmlWindow()->GetOpenedPageTitle()) == title;
    });
  };
  const auto expect_page = [&](const std::string& title, const std::string& where) {
    ASSERT_TRUE(shows(title)) << where;
    const std::string text = gui::FromWx(page()->ToText());
    EXPECT_EQ(text.substr(text.find_first_not_of(" \n\t")).rfind(title, 0), 0u) << where << ": the page's heading";
    EXPECT_NE(gui::FromWx(app_->Help()->Controller()->GetFrame()->GetTitle()).find(title), std::string::npos) << where;
  };
  RunCommand(Main(), wxID_HELP);
  ASSERT_NO_FATAL_FAILURE(expect_page("The main window", "Help > Help Topics"));
  // Every menu has its section and every command of it its line on the main window's page.
  const std::string text = gui::FromWx(page()->ToText());
  wxMenuBar* bar = Main().GetMenuBar();
  for (std::size_t m = 0; m < bar->GetMenuCount(); ++m) {
    const std::string menu = gui::FromWx(wxMenuItem::GetLabelText(bar->GetMenuLabel(m)));
    EXPECT_NE(text.find(menu + " menu"), std::string::npos) << menu;
    for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems()) {
      if (item->IsSeparator() || item->IsSubMenu()) continue;
      if (item->GetId() >= kCmdWindowFirst && item->GetId() <= kCmdWindowLast) continue;  // the frames
      if (item->GetId() >= wxID_FILE1 && item->GetId() <= wxID_FILE9) continue;  // the recent files
      if (item->GetId() >= kCmdUnhideFirst && item->GetId() <= kCmdUnhideLast) continue;  // hidden objects
      const std::string label = gui::FromWx(item->GetItemLabelText());
      EXPECT_NE(text.find(label), std::string::npos) << menu << " > " << label;
    }
  }
  struct Window {
    const char* name;
    wxWindow* window;
    const char* title;
  };
  const std::vector<Window> windows = {
      {"main", &Main(), "The main window"},
      {"3D", Main().FindFrame(FrameKind::model)->View(), "The 3D frame"},
      {"section", Main().FindFrame(FrameKind::section)->View(), "The section frame"},
      {"palette", Main().FindFrame(FrameKind::palette), "The palette frame"},
      {"objects manager", Main().ObjectsManager(), "The objects manager"},
      {"XY", Main().XyPlotFrame(), "The XY plot frame"},
      {"probe", Main().ProbeWindow(), "Tool windows and bars"},
  };
  for (const Window& w : windows) {
    ASSERT_NE(w.window, nullptr) << w.name;
    wxKeyEvent f1 = KeyIn(w.window, WXK_F1, wxMOD_NONE);
    EXPECT_EQ(app_->FilterEvent(f1), wxApp::Event_Processed) << w.name;
    ASSERT_NO_FATAL_FAILURE(expect_page(w.title, std::string("F1 in ") + w.name));
  }
  // The units dialog's Help button, and F1 in it: its page. Help over a modal dialog is modal
  // itself: it is looked at and closed from inside.
  app_->Help()->Controller()->GetFrame()->Destroy();
  WxSession::Pump();
  for (const bool by_key : {false, true}) {
    std::string title;
    gui::testing::InModal([&] { app_->EditUnits(); }, [&](wxDialog& dialog) {
      wxTheApp->CallAfter([&] {
        wxHtmlHelpController* help = app_->Help()->Controller();
        wxHtmlHelpWindow* w = help != nullptr ? help->GetHelpWindow() : nullptr;
        if (w == nullptr || w->GetHtmlWindow() == nullptr) return;
        title = gui::FromWx(w->GetHtmlWindow()->GetOpenedPageTitle());
        EXPECT_TRUE(WxSession::CloseAsItsUserDoes(help->GetFrame()));
      });
      if (by_key) {
        wxKeyEvent f1 = KeyIn(&dialog, WXK_F1, wxMOD_NONE);
        f1.SetEventType(wxEVT_CHAR_HOOK);
        dialog.GetEventHandler()->ProcessEvent(f1);
      } else {
        Press(dialog, wxID_HELP);
      }
    });
    EXPECT_EQ(title, "Units") << (by_key ? "F1" : "Help");
  }
  for (int context : ViewerHelpContexts()) EXPECT_TRUE(app_->Help()->ShowTopic(context)) << std::hex << context;
  EXPECT_TRUE(prompt_->messages.empty());
  if (wxWindow* frame = app_->Help()->Controller()->GetFrame()) frame->Destroy();
  WxSession::Pump();
}

}  // namespace
}  // namespace viewer::shell::testing
