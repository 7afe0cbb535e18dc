// The approximation grid of an imported body: initial lines at the bounds and aligned faces,
// rays splitting what the body crosses thinly (on three threads or one, the same lines), the
// uniform step, a grid too fine refused with the memory message, and where progress goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/objects/parametric/tests/imported_meshes.hpp"

namespace modeller {
namespace {

using parametric_testing::BoxMesh;
using parametric_testing::HexMesh;

std::vector<RenderTriangle> FacesOf(const ImportedMesh& mesh) {
  std::vector<RenderTriangle> faces;
  for (const ImportedMesh::Facet& f : mesh.facets) {
    RenderTriangle t;
    for (int k = 0; k < 3; ++k)
      for (int a = 0; a < 3; ++a) t.v[k][a] = f.v[k][a];
    for (int a = 0; a < 3; ++a) t.normal[a] = f.normal[a];
    faces.push_back(t);
  }
  return faces;
}

// A wall `t` thick leaning 45 degrees towards x over its height `h`, `w` wide: its faces x = z
// and x = z + t are crossed thinly by rays along x and along z, and grazed by rays along y.
ImportedMesh LeaningWall(double t, double w, double h) {
  return HexMesh([&](int k, double out[3]) {
    out[2] = (k & 4) ? h : 0;
    out[0] = ((k & 1) ? t : 0) + out[2];
    out[1] = (k & 2) ? w : 0;
  });
}

TEST(ImportApproximation, InitialLinesAreTheBoundsAndTheAxisAlignedFaces) {
  std::vector<double> lines[3];
  CollectInitialLines(FacesOf(BoxMesh(0.04, 0.03, 0.02)), lines);
  EXPECT_EQ(lines[0], (std::vector<double>{0.0, 0.04}));
  EXPECT_EQ(lines[1], (std::vector<double>{0.0, 0.03}));
  EXPECT_EQ(lines[2], (std::vector<double>{0.0, 0.02}));

  // Two blocks whose facing sides are 0.05 % of the extent apart: one line there, the upper.
  ImportedMesh two = BoxMesh(0.05, 0.01, 0.01);
  const ImportedMesh right = HexMesh([](int k, double out[3]) {
    out[0] = (k & 1) ? 0.1 : 0.05005;
    out[1] = (k & 2) ? 0.01 : 0;
    out[2] = (k & 4) ? 0.01 : 0;
  });
  two.facets.insert(two.facets.end(), right.facets.begin(), right.facets.end());
  CollectInitialLines(FacesOf(two), lines);
  EXPECT_EQ(lines[0], (std::vector<double>{0.0, 0.05005, 0.1}));

  // Slanted faces add no line; the wall's bounds do.
  const double t = 1.0 / 1024, h = 1.0 / 32;
  CollectInitialLines(FacesOf(LeaningWall(t, h, h)), lines);
  EXPECT_EQ(lines[0], (std::vector<double>{0.0, h + t}));
  CollectInitialLines({}, lines);
  EXPECT_TRUE(lines[0].empty());

  // A face of a damaged file whose corner is not a number cuts nothing (nor sorts the lines).
  std::vector<RenderTriangle> damaged = FacesOf(BoxMesh(0.04, 0.03, 0.02));
  damaged[3].v[1][0] = std::numeric_limits<double>::quiet_NaN();
  damaged[7].normal[2] = std::numeric_limits<double>::infinity();
  CollectInitialLines(damaged, lines);
  EXPECT_EQ(lines[0], (std::vector<double>{0.0, 0.04}));
  EXPECT_TRUE(RefineLinesByRays(damaged, lines, RayRefinement{}));
  EXPECT_EQ(lines[2], (std::vector<double>{0.0, 0.02}));
}

TEST(ImportApproximation, RaysSplitWhatTheBodyCrossesThinlyOnThreeThreadsOrOne) {
  // The x interval h + t holds 32.25 wall thicknesses, the z interval h 31.25.
  const double t = 0.001, h = 0.03125;
  const std::vector<RenderTriangle> faces = FacesOf(LeaningWall(t, h, h));
  for (int threads : {1, 3}) {
    std::vector<double> lines[3];
    CollectInitialLines(faces, lines);
    RayRefinement how;
    how.threads = threads;
    how.threadedFrom = 0;  // threads even for this small body
    std::vector<std::int32_t> told;
    how.progress = [&](std::int32_t p) { told.push_back(p); };
    ASSERT_TRUE(RefineLinesByRays(faces, lines, how)) << threads;
    ASSERT_EQ(lines[0].size(), 2u + 32u) << threads;
    EXPECT_NEAR(lines[0][1], (h + t) / 33, 1e-15) << threads;
    EXPECT_EQ(lines[1].size(), 2u) << threads;  // the rays along y graze the slanted faces
    ASSERT_EQ(lines[2].size(), 2u + 31u) << threads;
    EXPECT_NEAR(lines[2][16], h / 2, 1e-15) << threads;
    EXPECT_TRUE(std::is_sorted(lines[0].begin(), lines[0].end()));
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), 100) << threads;
  }
  // More lines than an axis may hold: refused, the lines as they were.
  std::vector<double> lines[3];
  CollectInitialLines(faces, lines);
  RayRefinement tight;
  tight.limits.linesPerAxis = 20;
  EXPECT_FALSE(RefineLinesByRays(faces, lines, tight));
  EXPECT_EQ(lines[0], (std::vector<double>{0.0, h + t}));
  EXPECT_EQ(lines[2], (std::vector<double>{0.0, h}));
}

Ref<CImportObj> BoundsOnly(const ImportedMesh& mesh, bool automatic, double step, bool porous = false) {
  Ref<CImportObj> object(new CImportObj);
  ImportedMesh source = mesh;
  source.importMode = CImportObjLayout::kBoundsOnlyMode;
  for (int a = 0; a < 3; ++a) {
    source.autoResolution[a] = automatic ? 1 : 0;
    source.resolution[a] = step;
  }
  if (porous) source.propsByMode.assign(4, Ref<CModelProps>(CreateModelProps(kPropsPVR)));
  const double none[3] = {0, 0, 0};
  object->SetImportedGeometry(source, none, 2, false);
  return object;
}

TEST(ImportApproximation, TheUniformStepIsAShareOfTheBodyOrTheFixedResolution) {
  struct Case {
    bool automatic;
    double step;
    bool porous;
    std::size_t x_lines;  // across 0.04
  };
  const Case cases[] = {
      {true, 0, false, 102},    // 100 lines a hundredth of the extent apart fit inside
      {true, 0, true, 22},      // a twentieth for a porous body
      {false, 0.015, false, 4}, // floor(0.04 / 0.015) = 2 lines inside
      {false, 0.5, false, 2},   // coarser than the body: nothing added
  };
  for (const Case& c : cases) {
    Ref<CImportObj> body = BoundsOnly(BoxMesh(0.04, 0.03, 0.02), c.automatic, c.step, c.porous);
    const CImportObjLayout& l = *body->Layout();
    ASSERT_EQ(l.gridLines[0].size(), c.x_lines) << c.step << (c.porous ? " porous" : "");
    EXPECT_NEAR(l.gridLines[0][1], 0.04 / static_cast<double>(c.x_lines - 1), 1e-15);
    EXPECT_EQ(l.gridLines[0].back(), 0.04);
    // The bounds-only approximation is the one box of the bounds whatever the lines.
    ASSERT_EQ(l.GetBoxCount(), 1);
    double lo[3], hi[3];
    std::int32_t flag = 0;
    l.GetBox(0, lo, hi, flag);
    EXPECT_EQ(hi[0], 0.04);
    EXPECT_EQ(hi[1], 0.03);
  }
}

// A body in a project: the program's prompt, log and progress window are the document's.
struct BodyInProject {
  doc_testing::DocFixture f;
  common::ScriptedPrompt prompt;
  std::vector<std::string> titles, texts;
  Ref<CImportObj> body{new CImportObj};

  BodyInProject() {
    f.app.SetPrompt(&prompt);
    f.app.runBatch = [this](const std::string& title, const std::function<void(IBatchProgress&)>& worker) {
      titles.push_back(title);
      struct Recorder : IBatchProgress {
        std::vector<std::string>& texts;
        explicit Recorder(std::vector<std::string>& t) : texts(t) {}
        void SetProgress(const std::string& text, std::int32_t) override { texts.push_back(text); }
        bool IsCancelled() const override { return false; }
      } progress(texts);
      worker(progress);
    };
    body->SetName("Cad");
    f.doc.InitNewDocument();
    f.doc.GetRoot()->GetInterior()->AddChild(body.get());
  }
  void Import(double step, std::int32_t mode = CImportObjLayout::kBoundsOnlyMode) {
    ImportedMesh mesh = BoxMesh(0.04, 0.03, 0.02);
    mesh.importMode = mode;
    for (int a = 0; a < 3; ++a) {
      mesh.autoResolution[a] = 0;
      mesh.resolution[a] = step;
    }
    const double none[3] = {0, 0, 0};
    body->SetImportedGeometry(mesh, none, 2, false);
  }
};

TEST(ImportApproximation, AGridTooFineForTheMemoryIsToldAndTheLinesStayAsBefore) {
  BodyInProject p;
  p.Import(1e-9);  // 4e7 lines across x
  ASSERT_EQ(p.prompt.shown().size(), 1u);
  EXPECT_EQ(p.prompt.last(), CImportObjLayout::kTooFine);
  const CImportObjLayout& l = *p.body->Layout();
  EXPECT_EQ(l.gridLines[0], (std::vector<double>{0.0, 0.04}));
  EXPECT_EQ(l.gridLines[2], (std::vector<double>{0.0, 0.02}));
  EXPECT_EQ(l.GetBoxCount(), 1);
  // Unattended runs log it instead.
  p.prompt.clear();
  p.f.app.quietMessages = true;
  p.Import(2e-9);
  EXPECT_TRUE(p.prompt.shown().empty());
  EXPECT_NE(p.f.app.Log().find("Insufficient amount of system memory"), std::string::npos);
}

TEST(ImportApproximation, ProgressGoesToItsOwnWindowOrToTheBatchsAndDetailedModesGetTheirBlocks) {
  BodyInProject p;
  p.Import(0.015);
  ASSERT_EQ(p.titles, (std::vector<std::string>{"Please Wait.."}));
  ASSERT_GE(p.texts.size(), 2u);
  EXPECT_EQ(p.texts.front(), "Creating approximation grid - 0%");
  EXPECT_EQ(p.texts.back(), "Done.");
  EXPECT_TRUE(p.prompt.shown().empty());

  // One of a batch rebuild reports into the batch's window and opens none.
  struct Counting : IBatchProgress {
    int told = 0;
    void SetProgress(const std::string&, std::int32_t) override { ++told; }
    bool IsCancelled() const override { return false; }
  } batch_window;
  const ImportBatch batch{0, 1, &batch_window, "Updating imported geometry - %d%%"};
  p.titles.clear();
  p.body->SetBatchUpdate(&batch);
  p.body->Layout()->boxes.clear();
  p.body->Rebuild();
  p.body->SetBatchUpdate(nullptr);
  EXPECT_TRUE(p.titles.empty());
  EXPECT_GE(batch_window.told, 2);

  // A detailed mode runs the STL import's block approximation under a window of its own too:
  // the box body is one block, and only the lines of its faces stay.
  p.titles.clear();
  p.texts.clear();
  p.Import(0.015, 0);
  EXPECT_EQ(p.titles, (std::vector<std::string>{"Please Wait..", "Please Wait.."}));
  EXPECT_NE(std::find(p.texts.begin(), p.texts.end(), "Processing imported geometry - 0%"), p.texts.end());
  const CImportObjLayout& l = *p.body->Layout();
  ASSERT_EQ(l.GetBoxCount(), 1);
  EXPECT_EQ(l.gridLines[0].size(), 2u);
  EXPECT_NEAR(l.gridLines[0].back(), 0.04, 1e-12);
  EXPECT_TRUE(p.prompt.shown().empty());
}

TEST(ImportApproximation, ASpheresBlocksHoldItsVolumeAndCarryEveryKeptLine) {
  // An icosphere of radius 10 mm in millimetres, detailed: the blocks' volume comes within 3 %
  // of the mesh's, and every line left after pruning is a face of some block.
  BodyInProject p;
  ImportedMesh mesh;
  const double t = (1 + std::sqrt(5.0)) / 2;
  std::vector<std::array<double, 3>> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                          {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  std::vector<std::array<int, 3>> tri = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                         {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                         {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                         {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  auto unit = [](std::array<double, 3> q) {
    const double n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    return std::array<double, 3>{q[0] / n, q[1] / n, q[2] / n};
  };
  for (auto& q : v) q = unit(q);
  for (int level = 0; level < 3; ++level) {
    std::vector<std::array<int, 3>> next;
    for (const auto& f : tri) {
      int m[3];
      for (int k = 0; k < 3; ++k) {
        const auto& a = v[f[k]];
        const auto& b = v[f[(k + 1) % 3]];
        v.push_back(unit({(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2}));
        m[k] = static_cast<int>(v.size()) - 1;
      }
      next.insert(next.end(), {{f[0], m[0], m[2]}, {f[1], m[1], m[0]}, {f[2], m[2], m[1]}, {m[0], m[1], m[2]}});
    }
    tri = std::move(next);
  }
  for (const auto& f : tri) {
    ImportedMesh::Facet facet;
    for (int k = 0; k < 3; ++k)
      for (int a = 0; a < 3; ++a) facet.v[k][a] = 10 + 10 * v[f[k]][a];
    mesh.facets.push_back(facet);
  }
  mesh.importMode = 0;
  const double none[3] = {0, 0, 0};
  p.body->SetImportedGeometry(mesh, none, 0, false);  // millimetres
  const CImportObjLayout& l = *p.body->Layout();
  ASSERT_GT(l.GetBoxCount(), 20);
  double volume = 0;
  for (const ApproxBox& b : l.boxes) {
    volume += (b.hi[0] - b.lo[0]) * (b.hi[1] - b.lo[1]) * (b.hi[2] - b.lo[2]);
    for (int a = 0; a < 3; ++a) EXPECT_TRUE(b.lo[a] >= -1e-12 && b.hi[a] <= 0.02 + 1e-12);
  }
  ASSERT_GT(l.bodyVolume, 0);
  EXPECT_NEAR(volume / l.bodyVolume, 1.0, 0.03);
  EXPECT_NEAR(l.bodyVolume, 4.0 / 3.0 * M_PI * 1e-6, 0.03 * 4.0 / 3.0 * M_PI * 1e-6);
  for (int a = 0; a < 3; ++a)
    for (double line : l.gridLines[a]) {
      bool carried = false;
      for (const ApproxBox& b : l.boxes) carried = carried || std::fabs(b.lo[a] - line) < 1e-12 || std::fabs(b.hi[a] - line) < 1e-12;
      EXPECT_TRUE(carried) << a << " " << line;
    }
}

}  // namespace
}  // namespace modeller
