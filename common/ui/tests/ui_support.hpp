#pragma once
// Test support of the GUI part: an application whose prompt a test answers, and a frame.
#include <wx/frame.h>

#include "platform/gui/app.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"

namespace common::testing {

struct UiFixture : ::testing::Test {
  gui::App* app = new gui::App;
  gui::testing::WxSession session{app};
  gui::testing::ScriptedPrompt* prompt = nullptr;
  wxFrame* frame = nullptr;
  void SetUp() override {
    ASSERT_TRUE(session.Started());
    auto p = std::make_unique<gui::testing::ScriptedPrompt>();
    prompt = p.get();
    app->SetPrompt(std::move(p));
    app->SetTitle("Vistrane");
    frame = new wxFrame(nullptr, wxID_ANY, "ui", wxDefaultPosition, wxSize(400, 300));
  }
  void TearDown() override {
    frame->Destroy();
    gui::testing::WxSession::Pump();
  }
};

}  // namespace common::testing
