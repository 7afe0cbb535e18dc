#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "modeller/exports/step_export.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "common/appearance/visual_props.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/model/context/app_colours.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "platform/com/module_loader.hpp"
#include "modeller/exports/tests/test_paths.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"

namespace modeller {
namespace step_export_test {

using grid_testing::AddBlock;
using grid_testing::Box;

// What the module was told, one line a call.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
struct Record {
  std::uint32_t part;
  std::int32_t group;
  std::uint32_t kind;
  std::string name;
  double p1[3], p2[3];
  std::int32_t axis;
  std::vector<double> points;  // all five, x y z each
  double height;
  std::uint32_t colour;
};
std::vector<Record>& Records() {
  static std::vector<Record> records;
  return records;
}

int Begin(const char* name) { return Calls().push_back(std::string("begin ") + name), 0; }
int ParamBegin() { return Calls().push_back("param"), 0; }
int PartBegin() { return Calls().push_back("part"), 0; }
int Process(std::uint32_t part, std::int32_t group, std::uint32_t kind, const char* name, std::uint32_t colour, double x1,
            double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3, double x4,
            double y4, double z4, double x5, double y5, double z5, double height, std::int32_t axis) {
  Calls().push_back(std::string("object ") + name);
  Records().push_back({part, group, kind, name, {x1, y1, z1}, {x2, y2, z2}, axis,
                       {x1, y1, z1, x2, y2, z2, x3, y3, z3, x4, y4, z4, x5, y5, z5}, height, colour});
  return 0;
}
// The colours the part and group ends were given, in call order.
std::vector<std::uint32_t>& EndColours() {
  static std::vector<std::uint32_t> colours;
  return colours;
}
int PartEnd(std::uint32_t, const char* name, std::uint32_t colour) {
  EndColours().push_back(colour);
  return Calls().push_back(std::string("/part ") + name), 0;
}
int ParamEnd(const char* name, std::uint32_t colour) {
  EndColours().push_back(colour);
  return Calls().push_back(std::string("/param ") + name), 0;
}
int End(const char* path, const char*, const char*, const char*) {
  std::ofstream(path) << "ISO-10303-21;\n";
  return Calls().push_back("end"), 0;
}

const MeshfordStepExports kModule{Begin, ParamBegin, PartBegin, Process, PartEnd, ParamEnd, End};

struct Model {
  Model() : folder(std::filesystem::temp_directory_path() / ("step-export-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
    f.doc.InitNewDocument();
    units.SetDefaults();
    interior = f.doc.GetRoot()->GetInterior();
    Calls().clear();
    Records().clear();
    EndColours().clear();
  }
  ~Model() { std::filesystem::remove_all(folder); }
  const common::CUnitDef& Mm() const {
    for (const auto& u : units.Category(9).units)
      if (u.name == "mm") return u;
    return units.Category(9).units.front();
  }
  StepExportOutcome Export(const MeshfordStepExports& module = kModule) {
    return ExportStep(*grid.GetModelData(), {(folder / "m.step").string(), "A", "C", "box"}, Mm(), module);
  }
  doc_testing::DocFixture f;
  CDocGrid grid{f.doc};
  common::CUnitsTable units;
  CGroupObj* interior = nullptr;
  std::filesystem::path folder;
};

TEST(StepExport, ASplitBoxTravelsAsOnePartAndAHeatSinkAsOneGroup) {
  Model m;
  AddBlock(m.interior, Box(0, 0, 0, 0.3, 0.1, 0.1), "Bar");
  AddBlock(m.interior, Box(0.1, 0, 0.05, 0.2, 0.1, 0.15), "Rider");
  Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
  sink->SetName("Sink");
  sink->ResetLayout(&m.f.doc);
  sink->SetTransform(grid_testing::Translation(Box(1, 1, 1, 1, 1, 1)));  // clear of the bar
  m.interior->AddChild(sink.get());
  ASSERT_EQ(m.Export(), StepExportOutcome::kWritten);
  EXPECT_TRUE(std::filesystem::exists(m.folder / "m.step"));
  const auto& calls = Calls();
  ASSERT_GE(calls.size(), 8u);
  EXPECT_EQ(calls.front(), "begin box");
  EXPECT_EQ(calls.back(), "end");
  // The bar's three pieces between the part's ends, named by its path with "-"; no enclosure side.
  const std::vector<std::string> bar(calls.begin() + 1, calls.begin() + 6);
  EXPECT_EQ(bar, (std::vector<std::string>{"part", "object Interior-Bar", "object Interior-Bar", "object Interior-Bar",
                                           "/part Interior-Bar"}));
  EXPECT_EQ(calls[6], "object Interior-Rider");
  EXPECT_EQ(calls[7], "param");
  EXPECT_EQ(calls[calls.size() - 2], "/param Interior-Sink");
  for (const Record& r : Records()) {
    EXPECT_EQ(r.part == 1, r.name == "Interior-Bar") << r.name;
    EXPECT_EQ(r.group == 1, r.name.rfind("Interior-Sink-", 0) == 0) << r.name;
  }
}

TEST(StepExport, APlateIsRaisedByItsThicknessInTheChosenUnit) {
  Model m;
  Ref<CCompObj> comp(new CCompObj);
  comp->SetGeometry(CreateCompGeom(kGeomRect));
  auto* set = new CProps_PLT;
  set->thickness = 0.002;
  comp->SetProps(set);
  const double size[3] = {0.1, 0.1, 0.0};
  comp->SetSize(size);
  comp->SetTransform(grid_testing::Translation(Box(0, 0, 0.01, 0, 0, 0.01)));
  comp->SetName("Plate");
  m.interior->AddChild(comp.get());
  ASSERT_EQ(m.Export(), StepExportOutcome::kWritten);
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_DOUBLE_EQ(Records()[0].p1[2], 10.0);
  EXPECT_DOUBLE_EQ(Records()[0].p2[2], 12.0);
  EXPECT_DOUBLE_EQ(Records()[0].p2[0], 100.0);
  EXPECT_EQ(Records()[0].axis, 2);
}

TEST(StepExport, WithoutTheModuleOrWhenItFailsNoFileIsLeft) {
  Model m;
  AddBlock(m.interior, Box(0, 0, 0, 0.1, 0.1, 0.1), "Block");
  MeshfordStepExports partial = kModule;
  partial.paramEnd = nullptr;
  EXPECT_EQ(m.Export(partial), StepExportOutcome::kNoModule);
  EXPECT_TRUE(Calls().empty());
  MeshfordStepExports failing = kModule;
  failing.end = [](const char* path, const char*, const char*, const char*) {
    std::ofstream(path) << "half";
    return 1;
  };
  EXPECT_EQ(m.Export(failing), StepExportOutcome::kFailed);
  EXPECT_TRUE(std::filesystem::is_empty(m.folder));
}

// The user's colour settings: each colour kind answers a colour of its own number.
struct NumberedColours : IAppColours {
  std::uint32_t GetColor(std::int32_t kind) override { return 0x010000u * static_cast<std::uint32_t>(kind) + 7; }
};

// Bodies carry the colours the views give them: the component-type colour of their property
// set, or their own when they show custom colours; a split body's part its object's colour; a
// heat sink's group the colour of its first object.
TEST(StepExport, BodiesPartsAndGroupsCarryTheColoursTheViewsShow) {
  NumberedColours colours;
  SetAppColours(&colours);
  Model m;
  AddBlock(m.interior, Box(0, 0, 0, 0.3, 0.1, 0.1), "Bar");
  AddBlock(m.interior, Box(0.1, 0, 0.05, 0.2, 0.1, 0.15), "Rider");
  CCompObj* own = AddBlock(m.interior, Box(0.5, 0, 0, 0.6, 0.1, 0.1), "Own");
  own->SetVisualProps(new common::CVisualPropsSolid(0xFF123456));
  own->SetFlags(0x40000, 0);
  CCompObj* marked = AddBlock(m.interior, Box(0.7, 0, 0, 0.8, 0.1, 0.1), "Wire");
  marked->SetVisualProps(new common::CVisualPropsSolid(0x654321));
  marked->SetFlags(0x20000, 0);  // wireframe, not custom colours
  Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
  sink->SetName("Sink");
  sink->ResetLayout(&m.f.doc);
  sink->SetTransform(grid_testing::Translation(Box(1, 1, 1, 1, 1, 1)));
  m.interior->AddChild(sink.get());
  const auto result = m.Export();
  SetAppColours(nullptr);
  ASSERT_EQ(result, StepExportOutcome::kWritten);
  const std::uint32_t block = colours.GetColor(GetPropsKindColorId(kPropsSBL));
  std::map<std::string, std::uint32_t> by_name;
  std::uint32_t first_in_sink = 0;
  for (const Record& r : Records()) {
    by_name[r.name] = r.colour;
    if (r.group == 1 && first_in_sink == 0) first_in_sink = r.colour;
  }
  EXPECT_EQ(by_name["Interior-Bar"], block);
  EXPECT_EQ(by_name["Interior-Rider"], block);
  EXPECT_EQ(by_name["Interior-Own"], 0x123456u);
  EXPECT_EQ(by_name["Interior-Wire"], block);
  ASSERT_NE(first_in_sink, 0u);
  ASSERT_EQ(EndColours().size(), 2u);
  EXPECT_EQ(EndColours()[0], block);          // the bar's part
  EXPECT_EQ(EndColours()[1], first_in_sink);  // the sink's group
  EXPECT_NE(block, colours.GetColor(kNewObjectColourKind));
}

// An object of `kind` of `size` placed at `at`, turned by `turns` quarter turns about `axis`
// first; a plate set of 2 mm gives the baffle its thickness.
CCompObj* AddShape(CGroupObj* parent, std::int32_t kind, const char* name, TPoint3D size, TPoint3D at,
                   int axis = 2, int turns = 0) {
  Ref<CCompObj> comp(new CCompObj);
  comp->SetGeometry(CreateCompGeom(kind));
  if (kind == kGeomBaffle) {
    auto* set = new CProps_PLT;
    set->thickness = 0.002;
    comp->SetProps(set);
  } else {
    comp->SetProps(new CProps_SBL);
  }
  const double s[3] = {size.x, size.y, size.z};
  comp->SetSize(s);
  if (kind == kGeomIBlock) static_cast<CGeom_IBlock*>(comp->GetGeometry())->SetSecondHeight(0.01);
  common::CTransform t;
  t.RotateQuarterTurns(axis, turns);
  t.Trans = {at.x, at.y, at.z};
  comp->SetTransform(t);
  comp->SetName(name);
  parent->AddChild(comp.get());
  return comp.get();
}

// The shapes the module builds from points: each kind's points in the world, in mm, in the
// order the module reads them, with its extrusion length and axis. A prism turned end for end
// sends its other end; an inclined block turned upside down extrudes downward.
TEST(StepExport, ShapedKindsTravelAsTheirPointsNotTheirBoxes) {
  struct Case {
    std::int32_t kind;
    TPoint3D size, at;
    int axis, turns;
    std::vector<double> points;  // the ones the kind uses; the rest must be 0
    double height;
    int sent_axis;
    bool thick = true;  // a baffle's plate set of 2 mm; false: a set without a thickness
  } cases[] = {
      {kGeomPrism, {0.04, 0.02, 0.01}, {0.1, 0, 0}, 2, 0, {100, 0, 0, 100, 0, 10, 100, 20, 10}, 40, 0},
      {kGeomPrism, {0.04, 0.02, 0.01}, {0.1, 0.1, 0}, 2, 2, {60, 100, 0, 60, 100, 10, 60, 80, 10}, 40, 0},
      {kGeomTetrahedron, {0.01, 0.02, 0.03}, {0, 0, 0}, 2, 0, {0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 30}, 0, 0},
      {kGeomPyramid, {0.01, 0.02, 0.03}, {0, 0, 0}, 2, 0, {0, 0, 0, 10, 0, 0, 0, 20, 0, 10, 20, 0, 0, 0, 30}, 0, 0},
      {kGeomBaffle, {0.05, 0.02, 0.01}, {0, 0, 0}, 2, 0, {0, 0, 0, 50, 0, 0, 50, 20, 10, 0, 20, 10}, 1, 1},
      // without a thickness still a solid, a micrometre thick
      {kGeomBaffle, {0.05, 0.02, 0.01}, {0, 0, 0}, 2, 0, {0, 0, 0, 50, 0, 0, 50, 20, 10, 0, 20, 10}, 0.001, 1, false},
      {kGeomIBlock, {0.05, 0.02, 0.03}, {0, 0, 0}, 2, 0, {0, 0, 0, 50, 0, 0, 50, 20, 20, 0, 20, 20}, 10, 2},
      {kGeomIBlock, {0.05, 0.02, 0.03}, {0, 0.1, 0.1}, 0, 2, {0, 100, 100, 50, 100, 100, 50, 80, 80, 0, 80, 80}, -10, 2},
  };
  for (const Case& c : cases) {
    Model m;
    CCompObj* shape = AddShape(m.interior, c.kind, "S", c.size, c.at, c.axis, c.turns);
    if (!c.thick) shape->SetProps(new CProps_SBL);
    ASSERT_EQ(m.Export(), StepExportOutcome::kWritten);
    ASSERT_EQ(Records().size(), 1u) << c.kind;
    const Record& r = Records()[0];
    EXPECT_EQ(r.kind, static_cast<std::uint32_t>(c.kind));
    std::vector<double> expected = c.points;
    expected.resize(15, 0.0);
    for (std::size_t i = 0; i < 15; ++i) EXPECT_NEAR(r.points[i], expected[i], 1e-9) << c.kind << " value " << i;
    EXPECT_NEAR(r.height, c.height, 1e-9) << c.kind;
    EXPECT_EQ(r.axis, c.sent_axis) << c.kind;
  }
}

// Through the module this build made: every shaped kind becomes a solid of its own volume (the
// STEP file read back into one STL file a body, read by the modeller's STL reader), not its box.
TEST(StepExport, TheModuleBuildsEachShapedKindWithItsOwnVolume) {
  std::string error;
  auto module = com::LoadedModule::Open(MESHFORD, &error);
  ASSERT_TRUE(module) << error;
  const MeshfordStepExports exports{module->Function<ExportMeshfordBeginFn>("ExportMeshfordBegin"),
                                    module->Function<ExportMeshfordParamBeginFn>("ExportMeshfordParamBegin"),
                                    module->Function<ExportMeshfordPartBeginFn>("ExportMeshfordPartBegin"),
                                    module->Function<ExportMeshfordProcessObjectFn>("ExportMeshfordProcessObject"),
                                    module->Function<ExportMeshfordPartEndFn>("ExportMeshfordPartEnd"),
                                    module->Function<ExportMeshfordParamEndFn>("ExportMeshfordParamEnd"),
                                    module->Function<ExportMeshfordEndFn>("ExportMeshfordEnd")};
  const auto meshford = module->Function<MeshfordFn>("Meshford");
  ASSERT_TRUE(exports.Complete() && meshford);
  Model m;
  // Apart, so that nothing splits them; sizes in mm: volumes in mm^3.
  AddShape(m.interior, kGeomPrism, "Prism", {0.04, 0.02, 0.01}, {0.1, 0.1, 0}, 2, 2);  // 4000
  AddShape(m.interior, kGeomTetrahedron, "Tetra", {0.01, 0.02, 0.03}, {0.2, 0, 0});    // 1000
  AddShape(m.interior, kGeomPyramid, "Pyramid", {0.01, 0.02, 0.03}, {0.3, 0, 0});      // 2000
  AddShape(m.interior, kGeomBaffle, "Baffle", {0.05, 0.02, 0.01}, {0.4, 0, 0});        // 50 x 10 x 1: 500
  AddShape(m.interior, kGeomIBlock, "Inclined", {0.05, 0.02, 0.03}, {0.5, 0, 0});      // 50 x 20 x 10: 10000
  ASSERT_EQ(m.Export(exports), StepExportOutcome::kWritten);
  struct Parts {
    std::string stl;
    std::vector<double> volumes;
  } parts{(m.folder / "part.stl").string(), {}};
  std::int32_t count = 0;
  const int read = meshford(
      (m.folder / "m.step").string().c_str(), parts.stl.c_str(),
      [](void* context) {
        auto& p = *static_cast<Parts*>(context);
        CStlImportData body;
        p.volumes.push_back(body.ReadFile(p.stl) ? EnclosedVolume(body.facets) : -1);
      },
      [](void*) { return false; }, &parts, &count);
  EXPECT_EQ(read, 1);
  ASSERT_EQ(count, 5);
  std::vector<double> volumes = parts.volumes;
  std::sort(volumes.begin(), volumes.end());
  const std::vector<double> expected = {500, 1000, 2000, 4000, 10000};
  ASSERT_EQ(volumes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(volumes[i], expected[i], expected[i] * 1e-6) << i;
}

}  // namespace step_export_test
}  // namespace modeller
