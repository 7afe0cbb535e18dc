// Three window tests of which the middle one plants the fault that GTEST_BATCH_PLANT names:
// "crash" (a use after free), "leak" (memory no one can reach), "handler-leak" (the same leak in
// code the toolkit's event loop calls, below the toolkit's own frames) or "fail" (a failed
// expectation).
// Not a test program of its own: scripts/gtest-batch-test runs it through scripts/gtest-batch in
// the sanitizer pass, to show that the fault is reported under this test's name and the tests
// after it still run.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <cstdlib>
#include <string>

#include "platform/gui/testing/wx_session.hpp"

namespace {

using gui::testing::WxSession;

int* volatile lost = nullptr;  // the planted leak's only pointer, dropped

// A main frame shown and closed, as every window test does.
void ShowAFrame() {
  WxSession session;
  ASSERT_TRUE(session.Started());
  auto* frame = new wxFrame(nullptr, wxID_ANY, "planted");
  frame->Show();
  WxSession::Pump();
  EXPECT_TRUE(frame->IsShown());
  frame->Close(true);
  WxSession::Pump();
}

TEST(PlantedFault, ATestBefore) { ShowAFrame(); }

TEST(PlantedFault, TheTestWithTheFault) {
  ASSERT_NO_FATAL_FAILURE(ShowAFrame());
  const char* plant = std::getenv("GTEST_BATCH_PLANT");
  const std::string fault = plant ? plant : "";
  if (fault == "crash") {
    int* freed = new int(1);
    delete freed;
    volatile int read = *freed;  // the address sanitizer stops the process here
    (void)read;
  } else if (fault == "leak") {
    lost = new int[16];
    lost = nullptr;
  } else if (fault == "handler-leak") {
    WxSession session;
    ASSERT_TRUE(session.Started());
    wxTheApp->CallAfter([] {
      lost = new int[16];
      lost = nullptr;
    });
    WxSession::Pump();
  } else if (fault == "fail") {
    EXPECT_EQ(fault, "no fault");
  }
}

TEST(PlantedFault, ATestAfter) { ShowAFrame(); }

}  // namespace
