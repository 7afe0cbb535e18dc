// Timings of the look dialogs on large inputs (run by hand on an idle machine, not in CI):
// painting 5,000 selected components in one go (the look given to one and copied to the rest at
// OK), "Select Texture" opening a folder of 500 textures (the tree filled, the folder's list and
// every thumbnail's picture decoded and fitted), and the probe choice's list over 20,000 probes.
// Usage: look_bench [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/appearance/texture_images.hpp"
#include "common/appearance/textures_lib.hpp"
#include "common/appearance/textures_manager.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/profile/recent_paintings.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/look/probe_collect_dlg_form.hpp"
#include "modeller/forms/look/visual_props_dlg_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"

namespace {

using namespace modeller;
using Clock = std::chrono::steady_clock;

constexpr int kPainted = 5000, kTextures = 500, kProbes = 20000;

double Best(int rounds, const std::function<void()>& prepare, const std::function<void()>& timed) {
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    prepare();
    const Clock::time_point start = Clock::now();
    timed();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

CCompObj* Add(CKelviaDoc& doc, std::int32_t kind, const std::string& name, double x) {
  Ref<CCompObj> comp(CreateCompObj(kind, kGeomBox));
  comp->Release();
  comp->SetName(name);
  const double size[3] = {0.001, 0.001, 0.001};
  comp->SetSize(size);
  CTransform at;
  at.Trans = {x, 0.01, 0.01};
  comp->SetTransform(at);
  doc.GetRoot()->GetInterior()->AddChild(comp.get());
  return comp.get();
}

double PaintSelection(int rounds) {
  CAppContext app;
  CAppProfile profile;
  CMruPainting paintings(app, profile);
  paintings.AddColor(0x0000FF);
  std::unique_ptr<CKelviaDoc> doc;
  std::vector<CCompObj*> comps;
  return Best(
      rounds,
      [&] {
        doc.reset();
        doc = std::make_unique<CKelviaDoc>(app);
        doc->InitNewDocument();
        comps.clear();
        for (int i = 0; i < kPainted; ++i) comps.push_back(Add(*doc, kPropsSBL, "B" + std::to_string(i), 0.002 * i));
      },
      [&] {
        FormHost host;
        host.units = &app.Units();
        CCompObj* first = comps.front();
        CVisualPropsDlgForm form(host, *dynamic_cast<common::CVisualPropsSolid*>(first->GetVisualProps()), paintings,
                                 PlacementOf(*doc, first), doc.get(), first,
                                 std::vector<CCompObj*>(comps.begin() + 1, comps.end()));
        form.Open();
        form.Press(cmd::kPaintApply);
        form.ClickFace(-1);
        form.Press(form_buttons::kOk);
        if (comps.back()->GetVisualProps()->GetColor() != 0x0000FF) std::abort();  // the copy reached the last
      });
}

double OpenTextureFolder(int rounds) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "look-bench-textures";
  std::filesystem::create_directories(folder);
  common::RgbImage picture{128, 128, std::vector<std::uint8_t>(128 * 128 * 3, 90)};
  const std::vector<std::uint8_t> bmp = common::EncodeBmp(picture);
  common::CTexturesLibsContainer container(nullptr, nullptr, nullptr, folder.string());
  common::CTexturesLib* library = container.CreateLibrary();
  for (int i = 0; i < kTextures; ++i) {
    const std::string file = (folder / ("tile-" + std::to_string(i) + ".bmp")).string();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    container.AddTextureFromFile(*library, file);
  }
  common::TexturesTreeState state;
  state.selected = library;
  const double ms = Best(
      rounds, [] {},
      [&] {
        common::CTexturesManager manager(container, state);
        manager.SelectTreeItem(manager.SelectedTreeIndex());
        if (manager.List().size() != static_cast<std::size_t>(kTextures)) {
          std::fprintf(stderr, "%zu textures listed\n", manager.List().size());
          std::abort();
        }
        // Each row's thumbnail: its picture decoded and fitted.
        for (common::CTexture* texture : manager.List()) {
          const std::optional<common::RgbImage> image = texture->GetBitmap();
          if (!image) std::abort();
          (void)common::FitThumbnail(image->width, image->height);
        }
      });
  std::filesystem::remove_all(folder);
  return ms;
}

double ProbeList(int rounds) {
  CAppContext app;
  CKelviaDoc doc(app);
  doc.InitNewDocument();
  for (int i = 0; i < kProbes; ++i) Add(doc, kPropsMPO, "P" + std::to_string(i), 0.0001 * i);
  std::size_t lines = 0;
  const double ms = Best(rounds, [] {}, [&] { lines = CollectProbeLines(doc).size(); });
  if (lines != static_cast<std::size_t>(kProbes)) std::abort();
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::printf("painting %d selected components: %.1f ms\n", kPainted, PaintSelection(rounds));
  std::printf("Select Texture over a folder of %d textures: %.1f ms\n", kTextures, OpenTextureFolder(rounds));
  std::printf("probe choice over %d probes: %.1f ms\n", kProbes, ProbeList(rounds));
  return 0;
}
