// The dialogs of the cooling kinds (the thermoelectric cooler, the plate-fin, pin-fin and
// radial heat sinks, the blower, the axial and the crossflow fans) driven in the built `boardwise`
// by script lines: one project holding one of each kind, inserted from the command table, set
// through its dialog in the default units (lengths in mm, temperatures in K, angles in degrees) with its
// refusals first, saved and read back by the project's reader in SI, the records of the rebuilt
// children (and of the cooler and the fan faces) in the elements file, and the built solver's
// one-pass run of that set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/cooler.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/crossflow_fan.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "numkit_testing/patterns.hpp"
#include "numkit_testing/program_runner.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace cooling_dialogs_e2e_test {

using e2e::SolveOnePass;
using e2e::TextOf;

// The record of `keyword` for the element `path` (the keyword, the record's number, then the
// path) up to its closing "#"; empty when there is none.
std::string RecordOf(const std::string& elm, const std::string& keyword, const std::string& path) {
  const std::string head = "\n" + keyword + "\n";
  for (std::size_t at = elm.find(head); at != std::string::npos; at = elm.find(head, at + 1)) {
    const std::size_t line = elm.find('\n', at + head.size());
    if (line != std::string::npos && elm.compare(line + 1, path.size() + 1, path + "\n") == 0)
      return elm.substr(at + 1, elm.find("\n#\n", line) - at);
  }
  return {};
}

// The value of the record's line labelled `label` ("  2.5E+00      Current"); NaN when missing.
double Item(const std::string& record, const std::string& label) {
  const std::size_t at = record.find("      " + label + "\n");
  if (at == std::string::npos) return NAN;
  const std::size_t line = record.rfind('\n', at);
  return std::strtod(record.c_str() + line + 1, nullptr);
}

struct CoolingDialogs : e2e::ProgramSession {
  CoolingDialogs() : ProgramSession("cooling-dialogs-e2e-") {}
};

// A kind: the script's lines that insert and set it, where it ends up, what the saved project
// holds and the elements its rebuild makes.
struct KindRow {
  const char* name;
  std::string lines;
  std::string path;  // below the model's root, as the elements file names the element
  std::function<void(CNodeObj&)> stored;
  std::vector<std::string> elements;  // SOLID records
  std::string keyword;  // a record of the object or its part, when it writes one
  std::string recordPath;
  std::vector<std::pair<const char*, double>> items;
};

std::vector<std::string> Pins(const std::string& sink, int across, int along) {
  std::vector<std::string> paths{sink + "/Base"};
  for (int y = 1; y <= along; ++y)
    for (int x = 1; x <= across; ++x)
      paths.push_back(sink + "/Pins/pin-y" + std::to_string(y) + "-x" + std::to_string(x));
  return paths;
}

const CHeatSinkPinsLayout& SinkOf(CNodeObj& node) {
  return dynamic_cast<const CHeatSinkPinsLayout&>(*node.AsParametric()->GetLayout());
}

std::vector<KindRow> Rows() {
  return {
      {"thermoelectric cooler",
       // The project's second component (a rename would name the next ones after it): a cold side
       // of 0 K refused, then refused still when the cooler is driven by its current, then no couples.
       "command 32947\nedit\nchoose 10996 0\nfield 10998 0\npress 1 refused 443\nfield 10998 300\n"
       "choose 10996 1\nfield 10999 2.5\nfield 10976 0\npress 1 refused 476\nfield 10976 31\nfield 10978 1.5\n"
       "press 1\nplace Interior/Comp-2 180 0 0\n",
       "/Interior/Comp-2",
       [](CNodeObj& node) {
         const auto& t = dynamic_cast<const CProps_TEC&>(*node.AsCompObj()->GetProps());
         EXPECT_EQ(t.driveMode, CProps_TEC::kCurrent);
         EXPECT_EQ(t.current, 2.5);
         EXPECT_EQ(t.coldSideTemperature, 300);  // K, the unit shown
         EXPECT_EQ(t.coupleCount, 31);
         EXPECT_DOUBLE_EQ(t.geometryFactor, 0.0015);
       },
       {},
       "TEC",
       "/Interior/Comp-2",
       {{"type", 2}, {"Current", 2.5}, {"nCouples", 31}, {"GFactor", 0.0015}}},
      {"plate-fin sink",
       // Margins past the base, then bonded plates as wide as their grooves, then what fits.
       "command 32949\nedit\nfield 10415 PF1\nfield 10438 30\nfield 10439 25\nfield 10416 4\nfield 10426 2\n"
       "field 10414 20\nfield 10413 20\npress 1 refused 1113\nfield 10414 2\nfield 10413 3\n"
       "choose 11036 1\nfield 11040 2\npress 1 refused 1345\nfield 11040 3\nfield 11054 2.5\npress 1\n",
       "/Interior/PF1",
       [](CNodeObj& node) {
         const CHeatSinkPinsLayout& l = SinkOf(node);
         EXPECT_EQ(l.sinkType, CHeatSinkPinsLayout::kPlateFin);
         EXPECT_DOUBLE_EQ(l.baseWidth, 0.03);
         EXPECT_DOUBLE_EQ(l.baseLength, 0.025);
         EXPECT_EQ(l.countAcross, 4);
         EXPECT_DOUBLE_EQ(l.finSize[0], 0.002);
         EXPECT_NEAR(l.finSize[1], 0.02, 1e-15);  // the plate's length between the margins
         EXPECT_DOUBLE_EQ(l.marginBack, 0.003);
         EXPECT_EQ(l.fabrication, 1);
         EXPECT_DOUBLE_EQ(l.grooveWidth, 0.003);
         EXPECT_EQ(dynamic_cast<const CProps_CTR&>(*l.contactProps).interfaceConductivity, 2.5);
         EXPECT_NEAR(l.pitchAcross, (0.03 - 0.002) / 3, 1e-15);
       },
       Pins("/Interior/PF1", 4, 1), "", "", {}},
      {"pin-fin sink",
       // A rename applied then cancelled; two offsets, then one.
       "command 32950\nedit\nfield 10415 PX\npress 10017\npress 2\nedit\nfield 10415 PN1\nfield 10416 3\n"
       "field 10418 2\nfield 10426 1.5\nfield 10427 2.5\nfield 10429 12\nchoose 11035 1\nfield 10422 2\n"
       "field 10423 1\npress 1 refused 485\nfield 10423 0\nfield 11269 3\npress 1\nplace Interior/PN1 60 0 0\n",
       "/Interior/PN1",
       [](CNodeObj& node) {
         const CHeatSinkPinsLayout& l = SinkOf(node);
         EXPECT_EQ(l.sinkType, CHeatSinkPinsLayout::kPinFin);
         EXPECT_EQ(l.countAcross, 3);
         EXPECT_EQ(l.countAlong, 2);
         EXPECT_EQ(l.pinShape, kGeomCylinder);
         EXPECT_DOUBLE_EQ(l.finSize[0], 0.0015);
         EXPECT_DOUBLE_EQ(l.finSize[1], 0.0025);
         EXPECT_DOUBLE_EQ(l.finSize[2], 0.012);
         EXPECT_DOUBLE_EQ(l.offsetAcross, 0.002);
         EXPECT_EQ(l.offsetAlong, 0);
         EXPECT_EQ(l.minCellsBetween, 3);
         EXPECT_NEAR(l.pitchAcross, (l.baseWidth - 0.002 - 0.0015) / 2, 1e-15);
       },
       Pins("/Interior/PN1", 3, 2), "", "", {}},
      {"radial sink",
       // Two fins thicker than half the height, then two filling it; no grid counts without a post.
       "command 32951\nedit\nfield 10415 RS1\ncheck 11048 0\nfield 11025 40\nfield 11047 16\nfield 11016 2\nfield 11045 20\nfield 11026 10.5\n"
       "press 1 refused 1309\nfield 11026 10\nfield 11269 0\npress 1\nplace Interior/RS1 120 0 0\n",
       "/Interior/RS1",
       [](CNodeObj& node) {
         const auto& l = dynamic_cast<const CRadialHeatSinkLayout&>(*node.AsParametric()->GetLayout());
         EXPECT_EQ(l.finCount, 2);
         EXPECT_EQ(l.contactPost, 0);
         EXPECT_DOUBLE_EQ(l.height, 0.02);
         EXPECT_DOUBLE_EQ(l.finThickness, 0.01);
         EXPECT_DOUBLE_EQ(l.finDiameter, 0.04);
         EXPECT_EQ(l.cellsBetweenFins, 0);
         EXPECT_EQ(node.AsParametric()->GetGeneratedCount(), 2);  // the fins touch: no centre post between them
       },
       {"/Interior/RS1/Pin - 1", "/Interior/RS1/Pin - 2"}, "", "", {}},
      {"blower",
       // The next free component name: H above W, then no inlet, then 2 m/s over an outlet of 20 x 20 mm.
       "command 33065\nedit\nfield 11445 60\nfield 11446 50\nfield 11449 25\nfield 11451 60\n"
       "press 1 refused 1769\nfield 11451 20\nfield 11454 20\ncheck 11456 0\npress 1 refused 1770\n"
       "check 11455 1\nchoose 10948 1\nfield 10738 2\npress 1\nplace Interior/Comp-3 230 0 0\n",
       "/Interior/Comp-3",
       [](CNodeObj& node) {
         const auto& l = dynamic_cast<const CBlowerObjLayout&>(*node.AsParametric()->GetLayout());
         EXPECT_DOUBLE_EQ(l.shape.length, 0.06);
         EXPECT_DOUBLE_EQ(l.shape.outletHeight, 0.02);
         EXPECT_TRUE(l.shape.inletZMin);
         EXPECT_FALSE(l.shape.inletZMax);
         const auto& fan = dynamic_cast<const CProps_FAN&>(*l.fanProps);
         EXPECT_EQ(fan.flowSpec, 1);
         EXPECT_NEAR(fan.flowRate.GetIndependentValue(), 0.0008, 1e-15);
         EXPECT_FALSE(l.faces.empty()) << "the housing";
       },
       {},
       "FAN",
       "/Interior/Comp-3/Fan",
       {{"Velocity_FAN", 2}, {"FlowRate_FAN", 0.0008}}},
      {"axial fan",
       // Sized 40 x 40 mm, as the objects manager's size fields give it; a right angle of an
       // inclined fan refused, then a slip above 100 %; reversed, with a hub.
       "command 32828\nsize Interior/Comp-4 40 40 0\nedit\nchoose 11158 1\ncheck 11568 1\nfield 11564 90\n"
       "press 1 refused 447\nfield 11564 30\ncheck 11568 0\nfield 11166 20\nfield 11170 2\nchoose 11158 0\npress 10457\n"
       "field 11003 100.5\npress 1 refused 445\nfield 11003 50\nfield 10395 0.002\npress 1\n"
       "place Interior/Comp-4 150 20 20\n",
       "/Interior/Comp-4",
       [](CNodeObj& node) {
         const auto& l = dynamic_cast<const CFanHubShroudLayout&>(*node.AsParametric()->GetLayout());
         EXPECT_DOUBLE_EQ(l.hubDiameter, 0.02);
         EXPECT_EQ(l.inclined, 0);
         EXPECT_EQ(dynamic_cast<const CProps_PLT&>(*l.hubProps).conductivity[2], 2);
         const auto& fan = dynamic_cast<const CProps_FAN&>(*l.fanProps);
         EXPECT_EQ(fan.flowRate.GetIndependentValue(), 0.002);
         EXPECT_EQ(fan.flowDirection[2], -1);
         EXPECT_EQ(fan.slipFactor, 50);
         ASSERT_EQ(node.AsParametric()->GetChildCount(), 2);
         EXPECT_EQ(node.AsParametric()->GetChildAt(1)->GetName(), "Hub");
       },
       {},
       "FAN",
       "/Interior/Comp-4/Fan",
       {{"FlowRate_FAN", 0.002}}},
      {"crossflow fan",
       // Made small; no inlet at all refused first.
       "command 32993\nedit\nfield 11193 20\nfield 11179 2\nfield 11180 2\nfield 11194 15\nfield 11196 15\n"
       "field 11181 5\nfield 11182 0\npress 1 refused 1461\nfield 11182 10\nfield 10395 0.0004\npress 1\n"
       "place Interior/Comp-5 50 5 250\n",
       "/Interior/Comp-5",
       [](CNodeObj& node) {
         const auto& l = dynamic_cast<const CCrossflowFanLayout&>(*node.AsParametric()->GetLayout());
         EXPECT_DOUBLE_EQ(l.size[0], 0.024);  // L1 + L3 + L4
         EXPECT_DOUBLE_EQ(l.size[1], 0.015);
         EXPECT_DOUBLE_EQ(l.outletHeight, 0.005);
         EXPECT_DOUBLE_EQ(l.topInlet, 0.01);
         EXPECT_EQ(dynamic_cast<const CProps_FAN&>(*l.fanProps).flowRate.GetIndependentValue(), 0.0004);
       },
       {},
       "FAN",
       "/Interior/Comp-5/Fan",
       {{"FlowRate_FAN", 0.0004}}},
      {"plate-fin sink from the library",
       // "Library" over the shipped "Heatsinks.hdp": its first pin-fin sink (the fifth entry, after
       // the root and three plate-fin sinks) taken into a plate-fin sink and applied; renamed after.
       "command 32949\nedit\npress 11440\nchoose 10862 4\npress 1\nfield 10415 LIBHS\npress 1\n"
       "place Interior/LIBHS 0 0 120\n",
       "/Interior/LIBHS",
       [](CNodeObj& node) {
         const CHeatSinkPinsLayout& l = SinkOf(node);
         EXPECT_EQ(l.sinkType, CHeatSinkPinsLayout::kPlateFin);
         EXPECT_DOUBLE_EQ(l.baseWidth, 0.04);
         EXPECT_DOUBLE_EQ(l.baseLength, 0.04);
         EXPECT_DOUBLE_EQ(l.baseThickness, 0.003);
         EXPECT_EQ(l.countAcross, 8);
         EXPECT_DOUBLE_EQ(l.finSize[0], 0.0015);
         EXPECT_DOUBLE_EQ(l.finSize[2], 0.012);
         EXPECT_DOUBLE_EQ(l.finSize[1], 0.04);  // a plate over the taken base's length
       },
       Pins("/Interior/LIBHS", 8, 1), "", "", {}},
  };
}

TEST_F(CoolingDialogs, EveryKindSetThroughItsDialogReachesTheProjectTheElementsAndTheSolver) {
  std::string script = "new\n";
  const std::vector<KindRow> rows = Rows();
  for (const KindRow& row : rows) script += row.lines;
  fs::create_directory(work / "out");
  script += "save p.hcb\nexport out/set\n";
  const auto run = Script(script);
  ASSERT_EQ(run.status, 0) << Log();

  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "p.hcb"));
  EXPECT_EQ(doc.GetRoot()->GetInterior()->FindChildByName("PX"), nullptr) << "the cancelled name stays out";
  const std::string elm = TextOf(work / "out" / "set.elm");
  for (const KindRow& row : rows) {
    CNodeObj* node = FindNodeByPath(doc.GetRoot(), row.path);
    ASSERT_NE(node, nullptr) << row.name;
    row.stored(*node);
    for (const std::string& element : row.elements)
      EXPECT_FALSE(RecordOf(elm, "SOLID", element).empty()) << row.name << " " << element;
    if (row.keyword.empty()) continue;
    const std::string record = RecordOf(elm, row.keyword, row.recordPath);
    ASSERT_FALSE(record.empty()) << row.name;
    for (const auto& [label, value] : row.items) EXPECT_NEAR(Item(record, label), value, 1e-12) << row.name << " " << label << record;
  }
  const auto solved = SolveOnePass(work / "out", "set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Not converged: Max iterations reached") << solved.out;
}

// A blower's fan curve typed in its table dialog with "Altitude Adjust" on, in a project of half the
// standard air density: the saved blower keeps the curve as typed and its density correction, and
// the elements file gives the solver the pressures at that density.
TEST_F(CoolingDialogs, ABlowersFanCurveWithAltitudeAdjustReachesTheElementsAtTheProjectsDensity) {
  {
    CAppContext app;
    CKelviaDoc doc(app);
    doc.InitNewDocument();
    doc.GetGlobalSettings()->fPressure = 101325.0 / 2;
    doc.GetGlobalSettings()->fTemperature = 293.15;
    Ref<CBlowerObj> blower(new CBlowerObj);
    blower->SetName("B1");
    blower->ResetLayout(&doc);
    doc.GetRoot()->GetInterior()->AddChild(blower.get());
    ASSERT_TRUE(doc.SaveProject((work / "blower.hcb").string()));
  }
  fs::create_directory(work / "out");
  const auto run = Script(
      "open blower.hcb\ncurrent Interior/B1\nedit\npress 10396\ntable 10267 0 0.001 40 0.0005\n"
      "check 10974 1\npress 1\npress 1\nsave saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  CNodeObj* node = FindNodeByPath(saved.GetRoot(), "/Interior/B1");
  ASSERT_NE(node, nullptr);
  const auto& fan = dynamic_cast<const CProps_FAN&>(*dynamic_cast<const CBlowerObjLayout&>(*node->AsParametric()->GetLayout()).fanProps);
  EXPECT_EQ(fan.densityCorrection, 1);
  EXPECT_EQ(fan.flowRate.GetFunction()->At(0), (TPlfPoint{40, 0.0005})) << "stored as typed, by flow";
  const std::string record = RecordOf(TextOf(work / "out" / "set.elm"), "FAN", "/Interior/B1/Fan");
  ASSERT_FALSE(record.empty());
  EXPECT_NEAR(Item(record, "#0: FAN.FlowRate.dP"), 20, 1e-9) << record;
  EXPECT_NEAR(Item(record, "#0: FAN.FlowRate.Q"), 0.0005, 1e-15) << record;
}

// The "&Library" buttons over the shipped "Blowers.hdb", "Fans.hdb" and "TECs.hdb": the first
// blower, the first axial fan (40 mm) and the second cooler taken whole, with their names; the
// project, the elements and the solver's one-pass run take them as any other.
TEST_F(CoolingDialogs, FansAndCoolersTakenFromTheShippedLibrariesReachTheProjectTheElementsAndTheSolver) {
  fs::create_directory(work / "out");
  const auto run = Script(
      "new\ncommand 33065\nedit\npress 11440\nchoose 10862 1\npress 1\npress 1\n"
      "place \"Interior/Blower 50 x 50 x 15\" 100 0 120\n"
      "command 32828\nedit\npress 11440\nchoose 10862 1\npress 1\npress 1\n"
      "place \"Interior/Axial Fan 40 x 40 x 10\" 150 5 20\n"
      // A cooler taken and kept, then one taken and cancelled: it keeps its own name and size.
      "command 32947\nedit\npress 11440\nchoose 10862 2\npress 1\npress 1\n"
      "place \"Interior/TEC 20 x 20 x 3.8, 71 couples\" 60 0 60\n"
      "command 32947\nedit\npress 11440\nchoose 10862 1\npress 1\npress 2\n"
      "save p.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << Log();
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "p.hcb"));
  CNodeObj* blower = FindNodeByPath(doc.GetRoot(), "/Interior/Blower 50 x 50 x 15");
  CNodeObj* fan = FindNodeByPath(doc.GetRoot(), "/Interior/Axial Fan 40 x 40 x 10");
  ASSERT_NE(blower, nullptr) << Log();
  ASSERT_NE(fan, nullptr) << Log();
  const auto& b = dynamic_cast<const CBlowerObjLayout&>(*blower->AsParametric()->GetLayout());
  EXPECT_DOUBLE_EQ(b.shape.length, 0.05);
  EXPECT_DOUBLE_EQ(b.shape.outletHeight, 0.02);
  EXPECT_DOUBLE_EQ(dynamic_cast<const CProps_FAN&>(*b.fanProps).flowRate.GetIndependentValue(), 0.0017);
  const auto& a = dynamic_cast<const CFanHubShroudLayout&>(*fan->AsParametric()->GetLayout());
  EXPECT_DOUBLE_EQ(a.fanSize[0], 0.04);
  EXPECT_DOUBLE_EQ(a.hubDiameter, 0.02);
  EXPECT_DOUBLE_EQ(dynamic_cast<const CProps_FAN&>(*a.fanProps).flowRate.GetIndependentValue(), 0.0042);
  CNodeObj* cooler = FindNodeByPath(doc.GetRoot(), "/Interior/TEC 20 x 20 x 3.8, 71 couples");
  ASSERT_NE(cooler, nullptr) << Log();
  double size[3] = {0, 0, 0};
  cooler->AsCompObj()->GetSize(size);
  EXPECT_DOUBLE_EQ(size[0], 0.02);
  EXPECT_DOUBLE_EQ(size[2], 0.0038);
  EXPECT_EQ(dynamic_cast<const CProps_TEC&>(*cooler->AsCompObj()->GetProps()).coupleCount, 71);
  EXPECT_EQ(FindNodeByPath(doc.GetRoot(), "/Interior/TEC 15 x 15 x 3.6, 31 couples"), nullptr) << "cancelled";
  const std::string elm = TextOf(work / "out" / "set.elm");
  EXPECT_NEAR(Item(RecordOf(elm, "TEC", "/Interior/TEC 20 x 20 x 3.8, 71 couples"), "nCouples"), 71, 0) << elm;
  EXPECT_NEAR(Item(RecordOf(elm, "FAN", "/Interior/Blower 50 x 50 x 15/Fan"), "FlowRate_FAN"), 0.0017, 1e-12) << elm;
  EXPECT_NEAR(Item(RecordOf(elm, "FAN", "/Interior/Axial Fan 40 x 40 x 10/Fan"), "FlowRate_FAN"), 0.0042, 1e-12);
  const auto solved = SolveOnePass(work / "out", "set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Not converged: Max iterations reached") << solved.out;
}

}  // namespace cooling_dialogs_e2e_test
}  // namespace modeller
