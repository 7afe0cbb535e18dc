#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "modeller/exports/step_export.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/plate.hpp"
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
};
std::vector<Record>& Records() {
  static std::vector<Record> records;
  return records;
}

int Begin(const char* name) { return Calls().push_back(std::string("begin ") + name), 0; }
int ParamBegin() { return Calls().push_back("param"), 0; }
int PartBegin() { return Calls().push_back("part"), 0; }
int Process(std::uint32_t part, std::int32_t group, std::uint32_t kind, const char* name, std::uint32_t, double x1,
            double y1, double z1, double x2, double y2, double z2, double, double, double, double, double, double,
            double, double, double, double, std::int32_t axis) {
  Calls().push_back(std::string("object ") + name);
  Records().push_back({part, group, kind, name, {x1, y1, z1}, {x2, y2, z2}, axis});
  return 0;
}
int PartEnd(std::uint32_t, const char* name, std::uint32_t) { return Calls().push_back(std::string("/part ") + name), 0; }
int ParamEnd(const char* name, std::uint32_t) { return Calls().push_back(std::string("/param ") + name), 0; }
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

}  // namespace step_export_test
}  // namespace modeller
