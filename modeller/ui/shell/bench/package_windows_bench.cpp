// The IC package dialogs' windows at size, beside the forms' own timings: the library dialog
// over the built-in library and a user library of 5,000 packages (made, its tree filled and
// painted; a repaint of the dialog; its tree expanded in full and painted), and the package's
// properties dialog (six sheets, 29 pages) opened by its command and painted against a solid
// block's. Run by hand under an X server, e.g.
//   scripts/xvfb-fixture own /tmp/bench.state build/modeller/ui/shell/modeller_package_windows_bench
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/app/window_form_host.hpp"
#include "modeller/forms/packages/chips_lib_dlg_form.hpp"
#include "modeller/forms/packages/chips_library_nodes.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/chips_library.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "modeller/ui/dialogs/library-tree/library_tree_ctrl.hpp"
#include "modeller/ui/dialogs/packages/chips_lib_dlg.hpp"
#include "modeller/ui/shell/boardwise_app.hpp"
#include "modeller/ui/shell/main_frame.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "common/testing/bench_timing.hpp"

namespace modeller::ui::package_windows_bench {
namespace {

using Clock = std::chrono::steady_clock;
using gui::testing::WxSession;
constexpr int kPackages = 5000, kPerFolder = 100, kRepeats = 10;
constexpr int kEditProperties = 32798;

using common::testing::Ms;

template <class Step>
double MeanMs(Step step) {
  return common::testing::MeanMs(kRepeats, step);
}

// The window and its children painted now.
void Paint(wxWindow& window) {
  window.Refresh();
  window.Update();
  WxSession::Pump();
}

// A user library of copies of the built-in packages, every kind, in folders of 100.
void FillUserLibrary(CChipsManager& manager) {
  auto* library = static_cast<CChipsLib*>(manager.NewLibrary("Bench"));
  const CChipsLib& builtin = *manager.BuiltIn();
  CChipsBrowserNode_Dir* folder = nullptr;
  for (int i = 0; i < kPackages; ++i) {
    if (i % kPerFolder == 0) folder = library->AddFolder("Folder " + std::to_string(i / kPerFolder), -1, false);
    const CChipsBrowserNode_Dir& kind = *builtin.GetFolder(i % builtin.GetFolderCount());
    auto* copy = static_cast<CChipObjLayout*>(kind.GetItem(i % kind.GetItemCount())->GetLayout()->Clone());
    copy->name = "Bench " + std::to_string(i);
    folder->AddItem(copy);
  }
}

// A project of one solid block and one QFP package.
std::string SaveProject(const std::string& folder) {
  CAppContext context;
  CKelviaDoc doc(context);
  doc.InitNewDocument();
  Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
  block->Release();
  block->SetName("Block");
  doc.GetRoot()->GetInterior()->AddChild(block.get());
  Ref<CChipObj> package(new CChipObj(package_kinds::kQfp));
  package->SetName("U1");
  doc.GetRoot()->GetInterior()->AddChild(package.get());
  package->Layout()->SetDefaults(&doc);
  package->Rebuild();
  const std::string path = folder + "/packages.hcb";
  if (!doc.SaveProject(path)) std::fprintf(stderr, "could not save %s\n", path.c_str());
  return path;
}

void LibraryDialog(CAppObj& app) {
  FillUserLibrary(app.ChipsLibraries());
  Clock::duration open{};
  double repaint = 0, expanded = 0;
  for (int i = 0; i < kRepeats; ++i) {
    const auto t0 = Clock::now();
    auto form = std::make_shared<CChipsLibDlgForm>(WindowFormHost(app, nullptr), app.ChipsLibraries(), false,
                                                   ChipsNameResolver());
    auto* dialog = new CChipsLibDlg(nullptr, form, app.Context().Prompt());
    dialog->Show();
    Paint(*dialog);
    open += Clock::now() - t0;
    repaint += MeanMs([&](int) { Paint(*dialog); });
    const auto t1 = Clock::now();
    dialog->Tree()->ExpandAll();
    Paint(*dialog->Tree());
    expanded += Ms(Clock::now() - t1);
    dialog->Destroy();
    WxSession::Pump();
  }
  std::printf("library dialog window, built-in + %d packages: open, fill and paint %.1f ms, repaint %.2f ms, "
              "tree expanded in full and painted %.1f ms\n",
              kPackages, Ms(open) / kRepeats, repaint / kRepeats, expanded / kRepeats);
}

// Ms from the edit command to the object's dialog shown and painted, and of a repaint.
void TimeObjectDialog(CMainFrameWnd& frame, CKelviaDoc& doc, CNodeObj& object, double& open, double& repaint) {
  Clock::duration opening{};
  repaint = 0;
  for (int i = 0; i < kRepeats; ++i) {
    doc.SetCurrentObject(&object, true, false, true);
    WxSession::Pump();
    const auto t0 = Clock::now();
    frame.SendCommand(kEditProperties);
    WxSession::PumpUntil([&] { return doc.GetObjectDialog() != nullptr && doc.GetObjectDialog()->IsShown(); });
    CPropertyPanel* dialog = doc.GetObjectDialog();
    if (dialog == nullptr) return;
    Paint(*dialog);
    opening += Clock::now() - t0;
    repaint += MeanMs([&](int) { Paint(*dialog); });
    dialog->Close();
    WxSession::PumpUntil([&] { return !doc.IsObjectDialogOpen(); });
  }
  open = Ms(opening) / kRepeats;
  repaint /= kRepeats;
}

void PropertiesDialogs(CMainFrameWnd& frame, CKelviaDoc& doc) {
  CNodeObj* package = doc.GetRoot()->GetInterior()->FindChildByName("U1");
  CNodeObj* block = doc.GetRoot()->GetInterior()->FindChildByName("Block");
  if (package == nullptr || block == nullptr) {
    std::fprintf(stderr, "the project's objects are missing\n");
    return;
  }
  double package_open = -1, package_repaint = -1, block_open = -1, block_repaint = -1;
  TimeObjectDialog(frame, doc, *package, package_open, package_repaint);
  TimeObjectDialog(frame, doc, *block, block_open, block_repaint);
  std::printf("properties dialog window, opened and painted (repaint): IC package %.1f ms (%.2f ms), "
              "solid block %.1f ms (%.2f ms)\n",
              package_open, package_repaint, block_open, block_repaint);
}

}  // namespace
}  // namespace modeller::ui::package_windows_bench

int main() {
  using namespace modeller;
  using namespace modeller::ui;
  using namespace modeller::ui::package_windows_bench;
  common::testing::TempFolder temp{"boardwise-package-windows-bench-"};
  const std::string project = SaveProject(temp.path());
  CAppObj app{ProgramPaths::Find("/nonexistent/boardwise")};
  ProfileFile profile;
  auto* gui_app = new BoardwiseApp(app, profile, project);
  gui_app->SetPrompt(std::make_unique<gui::testing::ScriptedPrompt>());
  WxSession session(gui_app);
  if (!session.Started()) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  WxSession::PumpUntil([&] { return gui_app->MainFrame() != nullptr && gui_app->MainFrame()->IsShown(); });
  CMainFrameWnd& frame = *gui_app->MainFrame();
  WxSession::Pump();
  PropertiesDialogs(frame, app.Session().Document());
  LibraryDialog(app);
  return 0;
}
