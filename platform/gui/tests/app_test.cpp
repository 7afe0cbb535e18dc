#include "platform/gui/app.hpp"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>
#include <wx/dnd.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/gui/frames.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"

namespace {

using gui::Answer;
using gui::Buttons;
using gui::Icon;
using gui::testing::ScriptedPrompt;
using gui::testing::WxSession;

struct AppFixture : ::testing::Test {
  gui::App* app = new gui::App;
  WxSession session{app};
  ScriptedPrompt* prompt = nullptr;
  void SetUp() override {
    ASSERT_TRUE(session.Started());
    auto p = std::make_unique<ScriptedPrompt>();
    prompt = p.get();
    app->SetPrompt(std::move(p));
    app->SetTitle("Vistrane");
  }
};

TEST_F(AppFixture, MessageBoxAddsTheExclamationOnlyToThePlainButtonSets) {
  struct Case {
    Buttons buttons;
    Icon given, shown;
  } cases[] = {
      {Buttons::ok, Icon::none, Icon::warning},          {Buttons::ok_cancel, Icon::none, Icon::warning},
      {Buttons::yes_no_cancel, Icon::none, Icon::warning}, {Buttons::yes_no, Icon::none, Icon::warning},
      {Buttons::abort_retry_ignore, Icon::none, Icon::none}, {Buttons::retry_cancel, Icon::none, Icon::none},
      {Buttons::yes_no, Icon::error, Icon::error},       {Buttons::ok, Icon::information, Icon::information},
  };
  for (const Case& c : cases) {
    app->MessageBox("text", c.buttons, c.given);
    ASSERT_FALSE(prompt->messages.empty());
    EXPECT_EQ(prompt->messages.back().icon, c.shown) << static_cast<int>(c.buttons);
    EXPECT_EQ(prompt->messages.back().title, "Vistrane");
    EXPECT_EQ(prompt->messages.back().buttons, c.buttons);
  }
}

TEST_F(AppFixture, MessageBoxDisablesTheProgramsFramesWhileItShowsAndGivesTheAnswer) {
  auto* main = new wxFrame(nullptr, wxID_ANY, "main");
  auto* view = new wxFrame(nullptr, wxID_ANY, "view");
  auto* already_off = new wxFrame(nullptr, wxID_ANY, "off");
  already_off->Disable();
  app->SetModalFrames([&] { return std::vector<wxWindow*>{main, view, already_off}; });
  std::vector<bool> enabled_inside;
  prompt->while_shown = [&] {
    for (wxWindow* w : {static_cast<wxWindow*>(main), static_cast<wxWindow*>(view)}) enabled_inside.push_back(w->IsEnabled());
  };
  prompt->answers = {Answer::no};
  EXPECT_EQ(app->MessageBox("Save?", Buttons::yes_no_cancel), Answer::no);
  EXPECT_EQ(enabled_inside, (std::vector<bool>{false, false}));
  EXPECT_TRUE(main->IsEnabled());
  EXPECT_TRUE(view->IsEnabled());
  EXPECT_FALSE(already_off->IsEnabled());  // a frame disabled before stays so
  // Without a scripted answer the box is dismissed: Cancel, or No where there is no Cancel.
  EXPECT_EQ(app->MessageBox("?", Buttons::yes_no_cancel), Answer::cancel);
  EXPECT_EQ(app->MessageBox("?", Buttons::yes_no), Answer::no);
  for (wxFrame* f : {main, view, already_off}) f->Destroy();
  WxSession::Pump();
}

// A notice asked for while a modal dialog runs is that dialog's, above it, even with the focus
// elsewhere (in the main window, which would put the notice behind the dialog).
TEST_F(AppFixture, AMessageWhileADialogRunsIsOwnedByTheDialog) {
  auto* main = new wxFrame(nullptr, wxID_ANY, "main");
  main->Show();
  {
    wxDialog dialog(main, wxID_ANY, "modal");
    dialog.CallAfter([&] {
      main->SetFocus();
      app->MessageBox("Refused", Buttons::ok);
      dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
    ASSERT_EQ(prompt->messages.size(), 1u);
    EXPECT_EQ(prompt->messages.back().owner, &dialog);
  }
  app->MessageBox("After", Buttons::ok);
  EXPECT_EQ(prompt->messages.back().owner, main);
  main->Destroy();
  WxSession::Pump();
}

// One modal window opened in another's loop: the innermost is the one whose loop runs, and
// ending the innermost each turn returns both windows' ShowModal with the answer given.
TEST_F(AppFixture, TheInnermostModalWindowIsTheOneWhoseLoopRuns) {
  wxDialog outer(nullptr, wxID_ANY, "Outer"), inner(nullptr, wxID_ANY, "Inner");
  const auto innermost = [&]() -> std::string {
    const wxDialog* d = app->InnermostModal();
    return d == nullptr ? "none" : d->GetTitle().utf8_string();
  };
  std::vector<std::string> seen{innermost()};
  int inner_answer = 0;
  outer.CallAfter([&] {
    seen.push_back(innermost());
    inner.CallAfter([&] {
      seen.push_back(innermost());
      app->InnermostModal()->EndModal(wxID_NO);
    });
    inner_answer = inner.ShowModal();
    seen.push_back(innermost());
    app->InnermostModal()->EndModal(wxID_CANCEL);
  });
  const int outer_answer = outer.ShowModal();
  seen.push_back(innermost());
  EXPECT_EQ(seen, (std::vector<std::string>{"none", "Outer", "Inner", "Outer", "none"}));
  EXPECT_EQ(inner_answer, wxID_NO);
  EXPECT_EQ(outer_answer, wxID_CANCEL);
}

TEST_F(AppFixture, IdleTasksRunWhenIdleUntilRemoved) {
  int first = 0, second = 0;
  int id = app->AddIdleTask([&] { ++first; });
  app->AddIdleTask([&] { ++second; });
  WxSession::Pump();
  EXPECT_GE(first, 1);
  EXPECT_GE(second, 1);
  app->RemoveIdleTask(id);
  int before = first, before_second = second;
  WxSession::Pump();
  EXPECT_EQ(first, before);
  EXPECT_GT(second, before_second);
}

TEST_F(AppFixture, TheKeyFilterSeesKeysOfEveryWindowFirst) {
  auto* main = new wxFrame(nullptr, wxID_ANY, "main");
  auto* other = new wxFrame(nullptr, wxID_ANY, "3D");
  auto* field = new wxWindow(other, wxID_ANY);
  int window_saw = 0;
  field->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent&) { ++window_saw; });
  std::vector<int> filtered;
  app->SetKeyFilter([&](wxKeyEvent& key) {
    filtered.push_back(key.GetKeyCode());
    return key.GetKeyCode() == WXK_TAB && key.ControlDown();  // Ctrl+Tab is the program's
  });
  auto press = [&](int code, int modifiers) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    key.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    key.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(key);
  };
  press(WXK_TAB, wxMOD_CONTROL);
  press('A', wxMOD_NONE);
  EXPECT_EQ(filtered, (std::vector<int>{WXK_TAB, 'A'}));
  EXPECT_EQ(window_saw, 1);  // only the key the filter left
  main->Destroy();
  other->Destroy();
  WxSession::Pump();
}

class Listener : public gui::FrameListener {
 public:
  std::vector<gui::FloatingFrame*> activated, destroyed;
  void OnFrameActivated(gui::FloatingFrame& f) override { activated.push_back(&f); }
  void OnFrameDestroyed(gui::FloatingFrame& f) override { destroyed.push_back(&f); }
};

TEST_F(AppFixture, FloatingFramesBelongToTheHiddenOwnerAndGoWithIt) {
  Listener listener;
  auto* main = new wxFrame(nullptr, wxID_ANY, "main");
  app->SetTopWindow(main);
  auto* scene = new gui::FloatingFrame(&listener, main, "3D");
  auto* palette = new gui::FloatingFrame(&listener, main, "Palette", true);
  EXPECT_EQ(scene->GetParent(), app->OwnerFrame());
  EXPECT_FALSE(app->OwnerFrame()->IsShown());
  EXPECT_TRUE(palette->HasFlag(wxSTAY_ON_TOP));
  EXPECT_FALSE(scene->HasFlag(wxSTAY_ON_TOP));
  app->DestroyOwnerFrame();
  WxSession::Pump();
  EXPECT_EQ(listener.destroyed.size(), 2u);
  main->Destroy();
  WxSession::Pump();
}

TEST_F(AppFixture, FloatingFrameRecordsWhereItStands) {
  Listener listener;
  auto* main = new wxFrame(nullptr, wxID_ANY, "main");
  auto* frame = new gui::FloatingFrame(&listener, main, "Section");
  gui::Placement placement;
  frame->Show();
  frame->Track(&placement);
  frame->SetSize(wxRect(100, 120, 300, 200));
  ASSERT_TRUE(WxSession::PumpUntil([&] { return placement.normal.width == 300; }));
  EXPECT_EQ(placement.state, 0);
  EXPECT_EQ(placement.normal.GetSize(), wxSize(300, 200));
  // A stored placement is applied as it says.
  gui::Placement stored{0, wxRect(50, 60, 320, 240)};
  EXPECT_TRUE(gui::ApplyPlacement(*frame, stored));
  ASSERT_TRUE(WxSession::PumpUntil([&] { return placement.normal.GetSize() == wxSize(320, 240); }));
  EXPECT_FALSE(gui::ApplyPlacement(*frame, gui::Placement{}));
  frame->Destroy();
  main->Destroy();
  WxSession::Pump();
  EXPECT_EQ(listener.destroyed.size(), 1u);
}

TEST_F(AppFixture, ClosingAMainViewsFrameClosesTheProgramAndDroppedFilesArrivePathWhole) {
  Listener listener;
  auto* main = new wxFrame(nullptr, wxID_ANY, "main");
  int main_closes = 0;
  main->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& e) {
    ++main_closes;
    e.Veto();
  });
  auto* scene = new gui::FloatingFrame(&listener, main, "3D");
  auto* palette = new gui::FloatingFrame(&listener, main, "Palette");
  scene->SetCloseEndsProgram(true);
  EXPECT_FALSE(scene->Close());  // the close goes to the main frame instead
  EXPECT_EQ(main_closes, 1);
  EXPECT_TRUE(palette->Close());  // an ordinary frame closes alone
  EXPECT_EQ(main_closes, 1);
  std::vector<std::string> dropped;
  gui::AcceptFileDrops(scene, [&](const std::vector<std::string>& paths) { dropped = paths; });
  wxArrayString names;
  const std::string long_path = "/data/" + std::string(300, 'q') + ".plt";
  names.Add(wxString::FromUTF8(long_path.c_str()));
  names.Add("/data/b.plt");
  names.Add("/data/c.plt");
  auto* target = dynamic_cast<wxFileDropTarget*>(scene->GetDropTarget());
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(target->OnDropFiles(5, 5, names));
  ASSERT_EQ(dropped.size(), 3u);
  EXPECT_EQ(dropped[0], long_path);
  scene->SetCloseEndsProgram(false);
  scene->Destroy();
  main->Destroy();
  WxSession::Pump();
}

// A handler with rules for two commands, standing in for a view.
class ViewHandler : public wxEvtHandler {
 public:
  bool has_result = false;
  int runs = 0;
  ViewHandler() {
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(has_result); e.Check(has_result); }, 33179);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++runs; }, 33179);
  }
};

TEST_F(AppFixture, CommandsAndTheirRulesGoThroughTheRouteTargetsFirst) {
  auto* main = new gui::RoutingFrame(nullptr, wxID_ANY, "main");
  ViewHandler view;
  int frame_runs = 0;
  main->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++frame_runs; }, 33179);
  main->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++frame_runs; }, 33096);
  main->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, 33096);
  main->SetRouteTargets([&] { return std::vector<wxEvtHandler*>{&view}; });

  gui::CommandState state = gui::QueryCommand(*main, 33179);  // no menu shows it
  EXPECT_TRUE(state.handled);
  EXPECT_FALSE(state.enabled);
  EXPECT_FALSE(state.checked);
  view.has_result = true;
  state = gui::QueryCommand(*main, 33179);
  EXPECT_TRUE(state.enabled);
  EXPECT_TRUE(state.checked);

  wxCommandEvent command(wxEVT_MENU, 33179);
  main->ProcessWindowEvent(command);
  EXPECT_EQ(view.runs, 1);
  EXPECT_EQ(frame_runs, 0);  // the view handled it first
  EXPECT_FALSE(gui::QueryCommand(*main, 33096).enabled);  // the frame's own rule
  EXPECT_FALSE(gui::QueryCommand(*main, 4242).handled);   // nobody's command
  main->Destroy();
  WxSession::Pump();
}

TEST_F(AppFixture, AFloatingFrameHandsUnhandledCommandsToTheMainFrame) {
  Listener listener;
  auto* main = new gui::RoutingFrame(nullptr, wxID_ANY, "main");
  int runs = 0;
  main->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++runs; }, 33097);
  main->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, 33097);
  auto* frame = new gui::FloatingFrame(&listener, main, "3D");
  wxCommandEvent command(wxEVT_MENU, 33097);
  command.SetEventObject(frame);
  frame->ProcessWindowEvent(command);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(gui::QueryCommand(*frame, 33097).enabled);
  frame->Destroy();
  main->Destroy();
  WxSession::Pump();
}

}  // namespace

namespace {

// A dialog that a test leaves open ends in a fraction of the limit past it, with a failure of
// that test naming the dialog: the toolkit's own dialogs and the window system's message boxes.
TEST(ModalWatchTest, ADialogLeftOpenFailsTheTestWithItsTitle) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  const int limit = gui::testing::ModalWatch::LimitMs();
  gui::testing::ModalWatch::LimitMs() = 200;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_NONFATAL_FAILURE(
      {
        wxDialog dialog(nullptr, wxID_ANY, "Left Open");
        dialog.ShowModal();
      },
      "a modal dialog was left open for more than 200 ms: \"Left Open\"");
  EXPECT_NONFATAL_FAILURE(
      {
        wxMessageDialog box(nullptr, "Nobody answers.", "A Message Left Open");
        box.ShowModal();
      },
      "\"A Message Left Open\"");
  gui::testing::ModalWatch::LimitMs() = limit;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// Two dialogs left open one inside the other end too, each failing the test once.
TEST(ModalWatchTest, DialogsLeftOpenOneInsideTheOtherEndInnermostFirst) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  const int limit = gui::testing::ModalWatch::LimitMs();
  gui::testing::ModalWatch::LimitMs() = 200;
  const auto start = std::chrono::steady_clock::now();
  ::testing::TestPartResultArray failures;
  {
    const ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    wxDialog outer(nullptr, wxID_ANY, "Outer Left Open"), inner(nullptr, wxID_ANY, "Inner Left Open");
    outer.CallAfter([&] { inner.ShowModal(); });
    outer.ShowModal();
  }
  gui::testing::ModalWatch::LimitMs() = limit;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  std::vector<std::string> named;
  for (int i = 0; i < failures.size(); ++i) named.push_back(failures.GetTestPartResult(i).message());
  std::sort(named.begin(), named.end());
  const std::string said = "Failed\na modal dialog was left open for more than 200 ms: ";
  EXPECT_EQ(named, (std::vector<std::string>{said + "\"Inner Left Open\"", said + "\"Outer Left Open\""}));
}

}  // namespace
