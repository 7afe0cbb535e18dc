// Frames of the modeller's views over a data-centre room of 1,000 racks, 100 CRACs and 2,000
// floor tiles, against as many plain blocks in the same places: ms per frame of the front 2D
// view and of the 3D view. Run by hand under an X server with GL, e.g.
//   scripts/xvfb-fixture own /tmp/bench.state build/modeller/ui/shell/modeller_dc_views_bench [frames]
#include <GL/glew.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/tile.hpp"
#include "modeller/ui/shell/boardwise_app.hpp"
#include "modeller/ui/shell/main_frame.hpp"
#include "modeller/ui/shell/panel_window.hpp"
#include "modeller/ui/views/view_2d.hpp"
#include "modeller/ui/views/view_3d.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"

namespace modeller::ui::dc_views_bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kRoom[3] = {60, 3, 60};

// A unit (or, for the plain model, a solid block of the unit's size) placed at (x, y, z).
template <class Unit>
void AddUnit(CKelviaDoc& doc, bool plain, double x, double y, double z) {
  Ref<Unit> unit(new Unit);
  unit->Rebuild();
  CTransform at;
  at.Trans = {x, y, z};
  if (!plain) {
    unit->SetTransform(at);
    doc.GetRoot()->GetInterior()->AddChild(unit.get());
    unit->Rebuild();
    return;
  }
  double size[3];
  unit->GetSize(size);
  Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
  block->Release();
  block->SetSize(size);
  block->SetTransform(at);
  doc.GetRoot()->GetInterior()->AddChild(block.get());
}

std::string SaveRoom(const std::string& folder, bool plain) {
  CAppContext context;
  CKelviaDoc doc(context);
  doc.InitNewDocument();
  doc.ResizeModel(kRoom, nullptr, false);
  for (int i = 0; i < 1000; ++i) AddUnit<CRack>(doc, plain, 2 + (i % 40) * 1.3, 0, 2 + (i / 40) * 2.0);
  for (int i = 0; i < 100; ++i) AddUnit<CCRAC>(doc, plain, 1 + (i % 50) * 1.15, 0, i < 50 ? 0.1 : 57);
  for (int i = 0; i < 2000; ++i) AddUnit<CTile>(doc, plain, 1 + (i % 50) * 1.1, 0, 3 + (i / 50) * 1.3);
  const std::string path = folder + (plain ? "/blocks.hcb" : "/room.hcb");
  if (!doc.SaveProject(path)) std::fprintf(stderr, "could not save %s\n", path.c_str());
  return path;
}

template <class View>
View* PanelOfType(CMainFrameWnd& frame, int type) {
  for (int i = 0; i < 4; ++i)
    if (frame.Panels()->PanelType(i) == type) return dynamic_cast<View*>(frame.Panels()->Panel(i));
  return nullptr;
}

template <class Draw>
double MsPerFrame(int frames, Draw draw) {
  draw();  // the first frame builds what later ones reuse
  const auto start = Clock::now();
  for (int i = 0; i < frames; ++i) draw();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

void TimeProject(const std::string& path, const char* what, int frames) {
  CAppObj app{ProgramPaths::Find("/nonexistent/boardwise")};
  ProfileFile profile;
  auto* gui_app = new BoardwiseApp(app, profile, path);
  gui_app->SetPrompt(std::make_unique<gui::testing::ScriptedPrompt>());
  gui::testing::WxSession session(gui_app);
  if (!session.Started()) {
    std::fprintf(stderr, "no display\n");
    return;
  }
  gui::testing::WxSession::PumpUntil([&] { return gui_app->MainFrame() != nullptr && gui_app->MainFrame()->IsShown(); });
  CMainFrameWnd& frame = *gui_app->MainFrame();
  frame.SetSize(1200, 800);
  gui::testing::WxSession::Pump();
  C2DView* front = PanelOfType<C2DView>(frame, 0);
  C3DView* view = PanelOfType<C3DView>(frame, 6);
  const double ms_2d = front != nullptr ? MsPerFrame(frames, [&] {
    front->Prepare();
    front->RenderScene();
  })
                                        : -1;
  double ms_3d = -1;
  if (view != nullptr &&
      gui::testing::WxSession::PumpUntil([&] { return view->IsShownOnScreen() && view->MakeCurrent(); }))
    ms_3d = MsPerFrame(frames, [&] {
      view->Render();
      glFinish();
    });
  std::printf("%-28s 2D front %8.2f ms/frame   3D %8.2f ms/frame\n", what, ms_2d, ms_3d);
}

}  // namespace
}  // namespace modeller::ui::dc_views_bench

int main(int argc, char** argv) {
  using namespace modeller::ui::dc_views_bench;
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  common::testing::TempFolder temp{"boardwise-dc-views-bench-"};
  const std::string room = SaveRoom(temp.path(), false), blocks = SaveRoom(temp.path(), true);
  TimeProject(room, "1000 racks, 100 CRACs, 2000 tiles", frames);
  TimeProject(blocks, "as many plain blocks", frames);
  return 0;
}
