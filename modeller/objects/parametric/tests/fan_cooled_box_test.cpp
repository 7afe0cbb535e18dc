// The main road of the parametric kinds: a project with an axial fan and a plate-fin heat sink in
// the fan-cooled box is saved, opened again by the project reader, and its input set, written by
// the modeller's writer, is taken by the built solver for one pass: the parts come back, the fins
// are in the grid with the sink's own cells between them and the fan's records are written.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>

#include "modeller/grid/elements/rad_surfaces.hpp"
#include "modeller/grid/elements/solv_elem.hpp"
#include "modeller/objects/parametric/tests/box_run.hpp"
#include "numkit_testing/program_runner.hpp"
#include "modeller/objects/parametric/tests/test_paths.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

using namespace parametric_testing;

TEST(FanCooledBox, SavedAndOpenedItsFinsAreInTheGridAndTheSolverTakesItsSet) {
  const BoxRun r = SaveOpenAndRun(1);
  ASSERT_TRUE(r.opened);
  EXPECT_EQ(r.sink_generated, 2);  // base and fins
  EXPECT_EQ(r.fins, 5);
  EXPECT_DOUBLE_EQ(r.inner_fan_flow, kInnerFanFlow);
  EXPECT_NE(r.elements.find("\n/Interior/Axial/Fan\n"), std::string::npos);
  EXPECT_NE(r.elements.find("\n/Interior/Sink/Pins/pin-y1-x5\n"), std::string::npos);
  EXPECT_NE(r.elements.find("\n/Interior/Sink/Base\n"), std::string::npos);
  ASSERT_EQ(r.run.status, 0) << r.run.out;
  EXPECT_EQ(r.run.last_line(), " >>>>>  Not converged: Max iterations reached") << r.run.out;
  ASSERT_FALSE(r.plot.grids.empty());

  // Both faces of every fin are grid lines, and each channel has the sink's cells at least.
  const std::vector<double>& xs = r.plot.grids[0].axes[0];
  const double pitch = r.pitch, width = r.fin_width;
  EXPECT_NEAR(pitch, (0.02 - width) / 4, 1e-12);
  for (int c = 0; c < r.count_across; ++c) {
    const double left = kSinkAt[0] + c * pitch;
    EXPECT_TRUE(HasLine(xs, left)) << "fin " << c + 1 << " at " << left;
    EXPECT_TRUE(HasLine(xs, left + width)) << "fin " << c + 1 << " ends at " << left + width;
    if (c + 1 < r.count_across) {
      EXPECT_GE(LinesBetween(xs, left + width, left + pitch), r.cells_between - 1) << c;
    }
  }
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// Heat sinks smaller than the document's radiating size stop radiating, the parts they generate
// with them, in the document's one emissivity step.
TEST(FanCooledBox, SmallHeatSinksStopRadiatingWithTheirFins) {
  doc_testing::DocFixture f;
  fan_box::Build(f.doc, 0);
  parametric_testing::BoxParts parts = parametric_testing::AddParts(f.doc);
  f.doc.GetGlobalSettings()->bEnableRadiation = 1;
  f.doc.GetGlobalSettings()->fMinRadsrfRelSize = 0.5;  // of the 0.2 m box: every part under 0.1 m
  auto radiates = [](CNodeObj* node) { return HasSurfaceProp(node->AsCompObj()->GetProps()); };
  ASSERT_TRUE(radiates(parts.sink->GetChildAt(0)));
  ASSERT_TRUE(radiates(parts.sink->GetChildAt(1)->AsGroupObj()->GetChildAt(2)));
  CDocGrid grid(f.doc);
  const std::int32_t before = f.doc.UndoPosition();
  ASSERT_TRUE(grid.UpdateEmissivities());
  EXPECT_EQ(f.doc.UndoPosition(), before + 1);
  auto sink_now = [&f] {
    return dynamic_cast<CHeatSinkPinsObj*>(f.doc.GetRoot()->GetInterior()->FindChildByName("Sink"));
  };
  auto every_part = [&](bool radiating) {
    CHeatSinkPinsObj* sink = sink_now();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(radiates(sink->GetChildAt(0)), radiating);
    CGroupObj* fins = sink->GetChildAt(1)->AsGroupObj();
    for (std::int32_t i = 0; i < fins->GetChildCount(); ++i) EXPECT_EQ(radiates(fins->GetChildAt(i)), radiating) << i;
  };
  every_part(false);
  EXPECT_FALSE(grid.UpdateEmissivities());  // nothing left to change
  // One undo step gives the sink and all its fins their radiation back.
  ASSERT_TRUE(f.doc.Undo(false));
  every_part(true);
}

// An imported body's approximation lines are lines of the grid, fixed where it put none.
TEST(FanCooledBox, AnImportedBodysLinesAreGridLines) {
  doc_testing::DocFixture f;
  fan_box::Build(f.doc, 0);
  Ref<CImportObj> cad(new CImportObj);
  cad->SetName("Cad");
  ImportedMesh mesh = parametric_testing::BoxMesh(0.02, 0.02, 0.02);
  const double offset[3] = {0, 0, 0};
  cad->SetImportedGeometry(mesh, offset, 2, false);
  // As a detailed approximation would leave them: a line through the body at odd places.
  CImportObjLayout* layout = cad->Layout();
  layout->gridLines[0] = {0.0, 0.0137, 0.02};
  layout->gridLines[2] = {0.0, 0.0061, 0.02};
  CTransform at;
  at.Trans = {0.15, 0.03, 0.02};
  cad->SetTransform(at);
  f.doc.GetRoot()->GetInterior()->AddChild(cad.get());
  f.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  CDocGrid grid(f.doc);
  CSolverGrid* g = grid.Pipeline().GetGrid(true);
  ASSERT_NE(g, nullptr);
  auto lines = [g](int axis) {
    std::vector<double> out;
    for (std::int32_t i = 0; i < g->Nodes(axis).Count(); ++i) out.push_back(g->Nodes(axis).Coord(i));
    return out;
  };
  EXPECT_TRUE(parametric_testing::HasLine(lines(0), 0.1637));
  EXPECT_TRUE(parametric_testing::HasLine(lines(2), 0.0261));
  EXPECT_TRUE(parametric_testing::HasLine(lines(0), 0.17));
}

// A project holding every kind opens with each object equal to the one saved, and saves again
// to the same bytes.
TEST(FanCooledBox, AProjectHoldingEveryKindOpensEqualAndSavesBackTheSame) {
  numkit::testing::TempFolder saved{"parametric-every-kind"};
  const std::string first = (saved.path() / "first.hcb").string(), second = (saved.path() / "second.hcb").string();
  doc_testing::DocFixture made;
  fan_box::Build(made.doc, 0);
  parametric_testing::AddParts(made.doc);
  parametric_testing::AddOtherKinds(made.doc);
  ASSERT_TRUE(made.doc.SaveProject(first));
  doc_testing::DocFixture opened;
  ASSERT_TRUE(opened.doc.OpenProject(first));
  CGroupObj* was = made.doc.GetRoot()->GetInterior();
  CGroupObj* now = opened.doc.GetRoot()->GetInterior();
  std::int32_t kinds = 0;
  for (std::int32_t i = 0; i < was->GetChildCount(); ++i) {
    CParametricObj* object = was->GetChildAt(i)->AsParametric();
    if (object == nullptr) continue;
    ++kinds;
    CNodeObj* back = now->FindChildByName(object->GetName());
    ASSERT_NE(back, nullptr) << object->GetName();
    EXPECT_EQ(back->runtimeClass().name, object->runtimeClass().name);
    EXPECT_TRUE(back->IsEqual(*object)) << object->GetName();
  }
  EXPECT_EQ(kinds, 11);
  // Saved, opened and saved again the project keeps its bytes (the first save's test-built
  // components gain their default appearance on opening, so the second save is the reference).
  ASSERT_TRUE(opened.doc.SaveProject(second));
  doc_testing::DocFixture again;
  ASSERT_TRUE(again.doc.OpenProject(second));
  const std::string third = (saved.path() / "third.hcb").string();
  ASSERT_TRUE(again.doc.SaveProject(third));
  const std::string a = common::testing::ReadAll(second), b = common::testing::ReadAll(third);
  const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  EXPECT_TRUE(differ.first == a.end() && differ.second == b.end())
      << "the third save differs from byte " << (differ.first - a.begin()) << " of " << a.size() << " (" << b.size() << ")";
}

// The program as built: `boardwise c` opens the saved project (the kinds registered by the
// program's own start), grids it and exports its set, which the built solver takes.
TEST(FanCooledBox, BoardwiseOpensGridsAndExportsTheProjectAndTheSolverTakesTheSet) {
  numkit::testing::TempFolder root{"parametric-boardwise"};
  const fs::path work = root.path() / "work";
  for (const char* d : {"work", "home", "config", "data", "cache", "tmp", "work/out"}) fs::create_directories(root.path() / d);
  ASSERT_TRUE(parametric_testing::SaveBox((work / "box.hcb").string(), 1, true));
  std::ofstream(work / "run.txt") << "open box.hcb\ngrid\nexport \"out/set\"\nexpect file out/set.elm\n";
  numkit::testing::ProgramCall call{BOARDWISE, {"c", "run.txt"}, work, std::nullopt, {}};
  call.env = {{"HOME", (root.path() / "home").string()},          {"XDG_CONFIG_HOME", (root.path() / "config").string()},
              {"XDG_DATA_HOME", (root.path() / "data").string()}, {"XDG_CACHE_HOME", (root.path() / "cache").string()},
              {"TMPDIR", (root.path() / "tmp").string()},         {"OMP_NUM_THREADS", "2"}};
  const auto modeller_run = numkit::testing::run_program(call);
  ASSERT_EQ(modeller_run.status, 0) << modeller_run.out << common::testing::ReadAll((work / "Kelvia.log").string());
  const fs::path out = work / "out";
  const std::string elements = common::testing::ReadAll((out / "set.elm").string());
  EXPECT_NE(elements.find("\n/Interior/Axial/Fan\n"), std::string::npos);
  EXPECT_NE(elements.find("\n/Interior/Sink/Pins/pin-y1-x5\n"), std::string::npos);
  for (const char* part : {"/Interior/Caps/z1-y2-x2", "/Interior/Radial/Pin - 4", "/Interior/D1/D1", "/Interior/Housing/z-max",
                           "/Interior/Spacers/z1-y1-x2", "/Interior/Ramp/Segment-06",
                           "/Interior/Crossflow/Fan", "/Interior/Crossflow/Sidepanel-Right", "/Interior/Cad/Cad",
                           "/Interior/Blower/Blower", "/Interior/Blower/pGaugeMax", "/Interior/Blower/Fan"})
    EXPECT_NE(elements.find("\n" + std::string(part) + "\n"), std::string::npos) << part;

  std::ofstream list(out / "batch.dat");
  for (const char* name : {"set.grd", "set.tsk", "set.elm", "in.fld", "out.fld", "output.dat", "set.plt", "stop.dat",
                           "monitor.dat", "status.dat", "set.jex", "set.cvs", "set.cvd", "rep.dat", "obj.dat", "pic.dat"})
    list << (out / name).string() << "\n";
  list.close();
  const auto run = numkit::testing::run_program({SUITE_SOLVER_PROGRAM, {}, out, "batch.dat", {{"OMP_NUM_THREADS", "2"}}});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.last_line(), " >>>>>  Not converged: Max iterations reached") << run.out;
  // The imported 10 mm cube's approximation grid (a 4 mm step: thirds) is in the solver's grid.
  const walker::PlotFile plot = walker::Walk_File((out / "set.plt").string());
  ASSERT_FALSE(plot.grids.empty());
  for (double third : {1.0, 2.0}) EXPECT_TRUE(HasLine(plot.grids[0].axes[0], 0.185 + 0.01 * third / 3)) << third;
}

// A sink of defaults of the type, shaped further by `shape`, in the fan-cooled box's air clear
// of the walls and the packages.
Ref<CHeatSinkPinsObj> SinkInTheAir(CKelviaDoc& doc, std::int32_t type,
                                   const std::function<void(CHeatSinkPinsLayout&)>& shape = {}) {
  fan_box::Build(doc, 0);
  Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
  sink->SetName("Sink");
  sink->SetHeatSinkType(type);
  sink->ResetLayout(&doc);
  if (shape) {
    shape(*sink->Layout());
    sink->ReleaseChildren();
    sink->Rebuild();
  }
  CTransform at;
  at.Trans = {0.08, 0.1, 0.015};
  sink->SetTransform(at);
  doc.GetRoot()->GetInterior()->AddChild(sink.get());
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  return sink;
}

// Gridded, a plate-fin sink's solid elements fill its base and fins exactly, and its radiating
// faces cover what the air touches: the base's outside less the fins' footprints, and the fins'
// sides, ends and tops.
TEST(FanCooledBox, ASinksSolidsFillBaseAndFinsAndItsRadiatingFacesWhatTheAirTouches) {
  doc_testing::DocFixture f;
  Ref<CHeatSinkPinsObj> sink = SinkInTheAir(f.doc, CHeatSinkPinsLayout::kPlateFin);
  const CHeatSinkPinsLayout& l = *sink->Layout();
  CNodeObj* pins = sink->GetChildAt(1);
  const std::int32_t fins = pins->AsGroupObj()->GetChildCount();
  double base[3], fin[3];
  sink->GetChildAt(0)->GetSize(base);
  pins->AsGroupObj()->GetChildAt(0)->GetSize(fin);
  ASSERT_EQ(fins, 5);
  ASSERT_NEAR(base[2], l.baseThickness, 1e-15);
  const double volume = base[0] * base[1] * base[2] + fins * fin[0] * fin[1] * fin[2];
  const double exposed = 2 * base[0] * base[1] + 2 * (base[0] + base[1]) * base[2] + 2 * fins * (fin[0] + fin[1]) * fin[2];

  CDocGrid grid(f.doc);
  CSolvElemsContainer* root = grid.Pipeline().GetElements(true);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->Children().size(), 1u);  // the model's one grid
  CSolvElemsContainer& elements = *root->Children()[0];
  auto of_sink = [&](const CSolvElem* e) {
    const CPreprocObj* object = e->Object();
    for (const CNodeObj* n = object != nullptr ? object->GetNode() : nullptr; n != nullptr; n = n->GetParent())
      if (n == sink.get()) return true;
    return false;
  };
  double solid = 0.0;
  for (const auto& e : elements.Elements())
    if (of_sink(e.get()) && e->PropsKind() == kPropsSBL) {
      TBox3D b;
      e->GetBox(b);
      solid += (b.xmax - b.xmin) * (b.ymax - b.ymin) * (b.zmax - b.zmin);
    }
  EXPECT_NEAR(solid, volume, 1e-12 * volume);

  root->BuildRadiationSurfaces(RadiationSettings{});
  ASSERT_NE(elements.RadiationSurfaces(), nullptr);
  const CSolverGrid* g = elements.GetGrid();
  double radiating = 0.0;
  for (const CRadSurface& r : elements.RadiationSurfaces()->Surfaces()) {
    if (!of_sink(r.element)) continue;
    double area = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
      if (axis == r.Normal()) continue;
      std::int32_t span[2];
      r.Range(axis, span);
      area *= g->Nodes(axis).Coord(span[1]) - g->Nodes(axis).Coord(span[0]);
    }
    radiating += area;
  }
  EXPECT_NEAR(radiating, exposed, 1e-9 * exposed);
}

// A pin-fin sink in the grid: the sink's own cells between neighbouring pins across and along
// the base, and up every pin's height.
TEST(FanCooledBox, PinsGetTheirCellsBetweenThemAndAlongTheirHeight) {
  doc_testing::DocFixture f;
  Ref<CHeatSinkPinsObj> sink = SinkInTheAir(f.doc, CHeatSinkPinsLayout::kPinFin, [](CHeatSinkPinsLayout& l) {
    l.minCellsBetween = 3;
    l.minCellsHeight = 6;
  });
  const CHeatSinkPinsLayout& l = *sink->Layout();
  CDocGrid grid(f.doc);
  const CSolverGrid* g = grid.Pipeline().GetGrid(true);
  ASSERT_NE(g, nullptr);
  auto lines = [g](int axis) {
    std::vector<double> out;
    for (std::int32_t i = 0; i < g->Nodes(axis).Count(); ++i) out.push_back(g->Nodes(axis).Coord(i));
    return out;
  };
  const std::vector<double> xs = lines(0), ys = lines(1), zs = lines(2);
  CGroupObj* pins = sink->GetChildAt(1)->AsGroupObj();
  ASSERT_EQ(pins->GetChildCount(), l.countAcross * l.countAlong);
  auto box_of = [&](std::int32_t across, std::int32_t along) {
    TBox3D b;
    pins->GetChildAt(along * l.countAcross + across)->GetBounds(b, CTransform{});
    CTransform placed;
    EXPECT_TRUE(GetRelativeTransform(placed, pins, f.doc.GetRoot()));
    double lo[3] = {b.xmin, b.ymin, b.zmin}, hi[3] = {b.xmax, b.ymax, b.zmax}, a[3], c[3];
    placed.Apply(lo, a);
    placed.Apply(hi, c);
    return TBox3D{std::min(a[0], c[0]), std::min(a[1], c[1]), std::min(a[2], c[2]),
                  std::max(a[0], c[0]), std::max(a[1], c[1]), std::max(a[2], c[2])};
  };
  for (std::int32_t i = 0; i + 1 < l.countAcross; ++i) {
    const TBox3D p = box_of(i, 0), q = box_of(i + 1, 0);
    EXPECT_GE(LinesBetween(xs, p.xmax, q.xmin), l.minCellsBetween - 1) << "across " << i;
  }
  for (std::int32_t j = 0; j + 1 < l.countAlong; ++j) {
    const TBox3D p = box_of(0, j), q = box_of(0, j + 1);
    EXPECT_GE(LinesBetween(ys, p.ymax, q.ymin), l.minCellsBetween - 1) << "along " << j;
  }
  const TBox3D pin = box_of(2, 2);
  EXPECT_TRUE(HasLine(zs, pin.zmin) && HasLine(zs, pin.zmax));
  EXPECT_GE(LinesBetween(zs, pin.zmin, pin.zmax), l.minCellsHeight - 1);
}

}  // namespace
}  // namespace modeller
