// Timings of the import window's headless work, run by hand: Open of one part of 200,000 facets
// and of 20 parts of 10,000, a point pick and a full-window band on each, Import of the 20 parts.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "common/text/user_prompt.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/imports/stl_import_session.hpp"
#include "modeller/forms/imports/stl_preview_pick.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }


struct ListPrompt : common::ScriptedPrompt {
  std::vector<std::string> paths;
  std::vector<std::string> ChooseOpenFiles(const common::OpenFileRequest&) override { return paths; }
};

// `onTube`: a model point on the first part, whose pixel the point pick takes.
void Run(const char* what, const std::vector<std::string>& paths, const common::TPoint3D& onTube) {
  modeller::doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  modeller::CStlImportSession session(f.app.Units());
  ListPrompt prompt;
  prompt.paths = paths;
  auto t = Clock::now();
  session.Open(prompt);
  const double open = Ms(t);
  modeller::C3DCamera camera;
  modeller::GLViewport viewport;
  viewport.SetFromWindow(800, 600, 96, 96);
  camera.LayoutPanels(viewport);
  modeller::FitStlCamera(session, camera);
  common::TPoint3D w;
  camera.Project(onTube, w);
  const int px = static_cast<int>(w.x), py = static_cast<int>(camera.Viewport().height - w.y);
  t = Clock::now();
  const modeller::CStlObject* picked = modeller::PickStlPart(session, camera, px, py);
  const double pick = Ms(t);
  t = Clock::now();
  const auto band = modeller::StlPartsInBand(session, camera, 0, 0, 800, 600);
  const double banded = Ms(t);
  session.SetSelection({&session.Assembly()});
  t = Clock::now();
  const auto made = session.Import(f.doc).made;
  const double imported = Ms(t);
  std::printf("%s: open %.1f ms, pick %.2f ms (%s), band %.2f ms (%zu parts), import %.1f ms (%zu objects)\n", what,
              open, pick, picked != nullptr ? "hit" : "miss", banded, band.size(), imported, made);
}

}  // namespace

int main() {
  common::testing::TempFolder folder("stl-session-bench-");
  namespace st = modeller::stl_testing;
  const std::string big = folder.path() + "/big.stl";
  st::WriteFile(big, st::BinaryStl(st::Torus(50, 10, 500, 200)));  // 200,000 facets
  std::vector<std::string> small;
  for (int i = 0; i < 20; ++i) {
    small.push_back(folder.path() + "/part" + std::to_string(i) + ".stl");
    st::WriteFile(small.back(), st::BinaryStl(st::Torus(5, 1, 100, 50)));  // 10,000 facets
  }
  Run("one part of 200,000 facets", {big}, {0, 50, 10});
  Run("20 parts of 10,000 facets", small, {0, 5, 1});
}
