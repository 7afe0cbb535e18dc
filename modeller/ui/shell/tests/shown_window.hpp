// Shared by the window tests: the modeller's application started on the display, its prompt
// scripted, and the events pumped until its main frame shows.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "modeller/commands/tests/box_project.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/ui/shell/boardwise_app.hpp"
#include "modeller/ui/shell/main_frame.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"

namespace modeller::ui {

// `gui_app` (taken by the session) runs; `started` is set once the session is up, before the
// pumping, so that a fixture's own Frame() answers during it. False when the session did not start.
inline bool StartShown(BoardwiseApp* gui_app, std::unique_ptr<gui::testing::WxSession>& session, BoardwiseApp*& started,
                       gui::testing::ScriptedPrompt** prompt = nullptr) {
  auto scripted = std::make_unique<gui::testing::ScriptedPrompt>();
  if (prompt != nullptr) *prompt = scripted.get();
  gui_app->SetPrompt(std::move(scripted));
  session = std::make_unique<gui::testing::WxSession>(gui_app);
  if (!session->Started()) return false;
  started = gui_app;
  gui::testing::WxSession::PumpUntil(
      [&] { return gui_app->MainFrame() != nullptr && gui_app->MainFrame()->IsShown(); });
  return true;
}

// The main window's test project with a solid block "Block" in it, saved as "box.hcb" in `folder`.
inline std::string SaveBoxWithBlock(const std::filesystem::path& folder) {
  CAppContext context;
  CKelviaDoc doc(context);
  testing::MakeBoxProject(doc);
  Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
  block->Release();
  block->SetName("Block");
  const double size[3] = {0.02, 0.01, 0.02};
  block->SetSize(size);
  doc.GetRoot()->GetInterior()->AddChild(block.get());
  const std::string file = (folder / "box.hcb").string();
  EXPECT_TRUE(doc.SaveProject(file));
  return file;
}

}  // namespace modeller::ui
