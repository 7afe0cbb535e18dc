#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/model/props/cooler.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/thermal_via.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/model/props/submodel.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/datacentre/cool_mdl.hpp"
#include "modeller/objects/datacentre/cool_mdl_layout.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/register_datacentre.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "modeller/objects/packages/dip_layout.hpp"
#include "modeller/objects/packages/qfp_layout.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"
#include "modeller/objects/packages/to_layout.hpp"
#include "modeller/project-io/report/labelled_dependent.hpp"
#include "modeller/project-io/report/report_writer_xml.hpp"
#include "modeller/reports/object_sections.hpp"
#include "modeller/reports/project_report.hpp"

namespace modeller {
namespace project_report_test {

using grid_testing::AddBlock;
using grid_testing::Box;

struct Folder {
  common::testing::TempFolder temp{"project-report-"};
  std::filesystem::path path{temp.path()};
  std::string File(const std::string& name) const { return (path / name).string(); }
};

std::string Read(const std::string& path) { return common::testing::ReadAll(path); }

std::vector<std::string> All(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1]);
  return found;
}

// A model of a group "Board" holding block "Chip" of 2 W, a block "Fan<&>[1]" at the interior's
// top level switched off, and a loose block "Free".
struct Model {
  Model() {
    f.doc.InitNewDocument();
    units.SetDefaults();
    CInteriorObj* interior = f.doc.GetRoot()->GetInterior();
    Ref<CGroupObj> group(new CGroupObj);
    group->SetName("Board");
    interior->AddChild(group.get());
    board = group.get();
    chip = AddBlock(board, Box(0, 0, 0, 0.01, 0.02, 0.003), "Chip");
    static_cast<CProps_SBL*>(chip->GetProps())->heatSource->SetPower(2.0);
    off = AddBlock(board, Box(0, 0, 0.01, 0.01, 0.01, 0.02), "Off");
    static_cast<CProps_SBL*>(off->GetProps())->heatSource->SetPower(5.0);
    off->SetFlags(node_flags::kDisabled, 0);
    free = AddBlock(interior, Box(0.1, 0, 0, 0.2, 0.1, 0.1), "a<b&[c]");
  }
  CReportFileSettings& Settings() { return f.doc.GetProjectSettings()->ReportFile(); }
  void Select(std::initializer_list<CNodeObj*> nodes) {
    Settings().objects.clear();
    for (CNodeObj* n : nodes) Settings().objects.push_back(GetNodePath(n, f.doc.GetRoot(), true));
  }
  std::string Xml(ProjectReportScope scope = {}) {
    const std::string path = folder.File("r.xml");
    EXPECT_TRUE(WriteProjectReport(f.doc, path, kReportXml, Sources(), scope));
    return Read(path);
  }
  ProjectReportSources Sources() { return ProjectReportSources{units, {}, {}, "1.0", "", "", {}, "", {}}; }

  doc_testing::DocFixture f;
  common::CUnitsTable units;
  Folder folder;
  CGroupObj* board = nullptr;
  CCompObj *chip = nullptr, *off = nullptr, *free = nullptr;
};

TEST(ProjectReport, TheSectionFlagsChooseTheSections) {
  const std::vector<std::string> pictures = {"3D Screenshot", "Section Screenshot"};
  struct Case {
    std::int32_t flags;
    bool complete;
    std::vector<std::string> sections;  // between the summary and the pictures
  } cases[] = {
      {0, false, {}},
      {1, false, {"Model Statistics", "Interior Objects"}},
      {2, false, {"Enclosure Objects"}},
      {0x34, false, {"Global Settings", "Solver Settings", "Grid"}},
      {0, true, {"Global Settings", "Model Statistics", "Enclosure Objects", "Interior Objects", "Solver Settings", "Grid"}},
  };
  Model m;
  for (const Case& c : cases) {
    m.Settings().sections = c.flags;
    std::vector<std::string> expected = {"Summary"};
    expected.insert(expected.end(), c.sections.begin(), c.sections.end());
    expected.insert(expected.end(), pictures.begin(), pictures.end());
    EXPECT_EQ(All(m.Xml({c.complete}), "<section><title>([^<]*)</title>"), expected) << c.flags;
    EXPECT_FALSE(m.Settings().reportEverything);  // the complete report leaves the settings as they were
  }
}

// The summary's "Notes" group stands for the project's properties: a project whose properties
// hold no text has none; one text brings the whole group, each value quoted.
TEST(ProjectReport, TheNotesGroupFollowsTheSummaryOnlyWhenTheProjectHasNotes) {
  Model m;
  const auto notes = [&m] {
    const std::string xml = m.Xml();
    const std::size_t at = xml.find("<group><title>Notes</title>");
    return at == std::string::npos ? std::string() : xml.substr(at, xml.find("</group>", at) - at);
  };
  EXPECT_EQ(notes(), "");
  m.f.doc.GetDocProperties()->comments = "Rev <B>";
  const std::string group = notes();
  EXPECT_EQ(All(group, "<name>([^<]*)</name>"), (std::vector<std::string>{"Title", "Subject", "Author", "Company", "Comments"}))
      << group;
  EXPECT_NE(group.find("Rev &lt;B&gt;"), std::string::npos) << group;
  const std::string xml = m.Xml();
  EXPECT_LT(xml.find("Notes"), xml.find("</section>")) << "inside the summary";
}

TEST(ProjectReport, OnlySelectedObjectsAndTheChildrenOfUnselectedGroups) {
  Model m;
  m.Settings().sections = 1;
  const std::string name = "<property><name>Object Name</name><value>([^<]*)</value>";
  struct Case {
    std::vector<CNodeObj*> selected;
    std::vector<std::string> names;
  } cases[] = {
      // Nothing chosen: every top-level object, each as if chosen alone (a group without its
      // children).
      {{}, {"/Interior/Board", "/Interior/a&lt;b&amp;[c]"}},
      // An unselected group: its selected child only.
      {{m.chip}, {"/Interior/Board/Chip"}},
      // A selected group whose children are not: its own section and nothing after it.
      {{m.board}, {"/Interior/Board"}},
      {{m.board, m.chip, m.free}, {"/Interior/Board", "/Interior/Board/Chip", "/Interior/a&lt;b&amp;[c]"}},
  };
  for (const Case& c : cases) {
    m.Select({});
    for (CNodeObj* n : c.selected) m.Settings().objects.push_back(GetNodePath(n, m.f.doc.GetRoot(), true));
    EXPECT_EQ(All(m.Xml(), name), c.names) << c.names.size();
  }
}

TEST(ProjectReport, HtmlMarkersFrameEveryObjectAndAssembliesSumThePowerOfWhatIsOn) {
  Model m;
  m.Settings().sections = 1;
  const std::string path = m.folder.File("r.htm");
  ASSERT_TRUE(WriteProjectReport(m.f.doc, path, kReportHtml, m.Sources(), {true}));
  const std::string html = Read(path);
  EXPECT_NE(html.find("\n<!--KELVIA REPORT VERSION 1-->\n"), std::string::npos);
  const std::string escaped = "/Interior/a&60;b&38;&91;c&93;";
  const std::vector<std::string> begins = All(html, "\n<!--BEGIN KELVIA COMPONENT \\[([^\\]]*)\\]-->\n");
  EXPECT_EQ(begins, All(html, "\n<!--END KELVIA COMPONENT \\[([^\\]]*)\\]-->\n"));
  EXPECT_NE(std::find(begins.begin(), begins.end(), escaped), begins.end());
  // The viewer's pair comes adjacent, inside the object's own pair.
  EXPECT_NE(html.find("\n<!--BEGIN VISTRANE COMPONENT [/Interior/Board/Chip]-->\n\n"
                      "<!--END VISTRANE COMPONENT [/Interior/Board/Chip]-->\n"),
            std::string::npos);
  EXPECT_NE(html.find("<!--BEGIN VISTRANE MODEL STATISTICS-->\n\n<!--END VISTRANE MODEL STATISTICS-->"), std::string::npos);
  EXPECT_NE(html.find("<img src='report-3d.png' alt='3D view of the model'/><br>"), std::string::npos);
  EXPECT_NE(html.find("<img src='report-2d.png' alt='Section of the model'/><br>"), std::string::npos);
  // The title text escaped, the marker not.
  EXPECT_NE(html.find("\"/Interior/a&lt;b&amp;[c]\""), std::string::npos);
  const std::size_t board = html.find("<p>Object Name : <span class=\"value\">\"/Interior/Board\"");
  ASSERT_NE(board, std::string::npos);
  EXPECT_NE(html.find("<p>Power (<span class=\"unit\">W</span>) : <span class=\"value\">2</span></p>", board),
            std::string::npos)
      << html.substr(board, 1200);
  // The XML has none of the markers.
  const std::string xml = m.Xml({true});
  for (const char* absent : {"KELVIA", "VISTRANE", "<img", "<!--"}) EXPECT_EQ(xml.find(absent), std::string::npos) << absent;
}

// The power a group's section shows is the sum over what it holds, nested groups included and
// what is switched off left out; the statistics show the interior's, the enclosure's and their
// total, each a sum of the powers on (2 W and 0.25 W on the board, 3 W loose, 0.5 W in the
// enclosure's walls; the 5 W block is off).
TEST(ProjectReport, AGroupsAndTheModelsPowersAreTheSumsOfWhatIsOn) {
  Model m;
  Ref<CGroupObj> daughter(new CGroupObj);
  daughter->SetName("Daughter");
  m.board->AddChild(daughter.get());
  CCompObj* die = AddBlock(daughter.get(), Box(0.02, 0, 0, 0.03, 0.01, 0.002), "Die");
  static_cast<CProps_SBL*>(die->GetProps())->heatSource->SetPower(0.25);
  static_cast<CProps_SBL*>(m.free->GetProps())->heatSource->SetPower(3.0);
  CCompObj* wall = AddBlock(m.f.doc.GetRoot()->GetEnclosure(), Box(0.3, 0, 0, 0.31, 0.1, 0.1), "Wall heater");
  static_cast<CProps_SBL*>(wall->GetProps())->heatSource->SetPower(0.5);
  CPreprocModelData data(&m.f.doc);
  data.Rebuild(m.f.doc.GetRoot());
  ProjectReportSources sources = m.Sources();
  sources.model_data = [&data] { return &data; };
  const std::string path = m.folder.File("powers.xml");
  ASSERT_TRUE(WriteProjectReport(m.f.doc, path, kReportXml, sources, {true}));  // every object
  const std::string xml = Read(path);
  // An object's section: its name, then the first power after it.
  const auto power_of = [&xml](const std::string& object) {
    const std::size_t at = xml.find("<value>" + object + "</value>");
    if (at == std::string::npos) return std::string("no section");
    const std::vector<std::string> powers = All(xml.substr(at), "<name>Power</name><unit>[^<]*</unit><value>([^<]*)</value>");
    return powers.empty() ? std::string("no power") : powers.front();
  };
  EXPECT_EQ(power_of("/Interior/Board"), "2.25") << xml;
  EXPECT_EQ(power_of("/Interior/Board/Daughter"), "0.25");
  const auto statistic = [&xml](const std::string& label) {
    const std::vector<std::string> values = All(xml, "<name>" + label + "</name>(?:<unit>[^<]*</unit>)?<value>([^<]*)</value>");
    return values.empty() ? std::string("none") : values.front();
  };
  EXPECT_EQ(statistic("Total Interior Power"), "5.25") << xml;
  EXPECT_EQ(statistic("Total Enclosure Power"), "0.5");
  EXPECT_EQ(statistic("Total Power"), "5.75");
}

// A section's values are shown in their labels' units.
TEST(ProjectReport, APropertySectionWritesItsValuesInTheirUnits) {
  Model m;
  Ref<CCompObj> sheet(CreateCompObj(kPropsPPR, kGeomBox));
  sheet->Release();
  sheet->SetName("Sheet");
  auto& set = *static_cast<CProps_PPR*>(sheet->GetProps());
  set.objectType = CProps_PPR::kCustom;
  set.conductivity = 12.5;
  set.heatSource->SetPower(2.0);
  m.f.doc.GetRoot()->GetInterior()->AddChild(sheet.get());
  m.Select({sheet.get()});
  m.Settings().sections = 1;
  const std::string xml = m.Xml();
  EXPECT_NE(xml.find("<property><name>Thermal Conductivity</name><unit>W/m*K</unit><value>12.5</value></property>"),
            std::string::npos)
      << xml;
  // The inner heat source's power in watts.
  EXPECT_NE(xml.find("<property><name>Power</name><unit>W</unit><value>2</value></property>"), std::string::npos) << xml;
}

// The kinds with lists of their own write them in their "Properties" group, each value in its
// label's unit or as its named choice; the kinds that report nothing write no group at all.
TEST(ProjectReport, FixedKindsWriteTheirOwnListsInTheirPropertiesGroup) {
  struct Case {
    std::int32_t kind;
    std::function<void(CModelProps&)> set_up;
    std::vector<std::string> names;
    std::vector<std::pair<std::size_t, std::string>> values;  // (index among the group's values, text)
    bool group = true;  // false: no group written
  } cases[] = {
      {kPropsCLP, {}, {"Density", "Heat Capacity", "Thermal Conductivity", "Flow Rate", "Inlet Temperature",
                       "Outlet Temperature"}, {}},
      {kPropsCPL, [](CModelProps& p) { static_cast<CProps_CPL&>(p).inletTemperature = 303.15; },
       {"Resistivity", "Inlet Temperature", "Flow Rate"}, {{1, "303.15"}}},  // kelvin, the test table's unit
      {kPropsCTR, {}, {"Modeled Object", "Area occupied by pins/balls", "Thermal Conductivity"}, {{0, "Leads/Pins/Balls"}}},
      {kPropsCTR, [](CModelProps& p) { static_cast<CProps_CTR&>(p).contactType = CProps_CTR::kResistivity; },
       {"Modeled Object", "Resistivity"}, {{0, "Specified Resistivity"}}},
      {kPropsCTR, [](CModelProps& p) { static_cast<CProps_CTR&>(p).contactType = CProps_CTR::kAirGap; },
       {"Modeled Object"}, {{0, "Air Gap"}}},
      {kPropsHPP, [](CModelProps& p) { static_cast<CProps_HPP&>(p).pipeMaterial = 1; },
       {"Thermal Resistance", "Material"}, {{0, "0.5"}, {1, "Aluminium"}}},
      {kPropsMPO, [](CModelProps& p) { static_cast<CProps_MPO&>(p).watchedValues = 5; },
       {"Temperature", "Pressure", "Velocity"}, {{0, "Yes"}, {1, "No"}, {2, "Yes"}}},
      {kPropsSMO, [](CModelProps& p) { static_cast<CProps_SMO&>(p).fileName = "a<b.hcb"; }, {"File Name"},
       {{0, "a&lt;b.hcb"}}},
      {kPropsRNT, {}, {}, {}},
      {kPropsNUL, {}, {}, {}, false},
  };
  for (const Case& c : cases) {
    Model m;
    Ref<CCompObj> comp(CreateCompObj(c.kind, kGeomBox));
    comp->Release();
    comp->SetName("K");
    if (c.set_up) c.set_up(*comp->GetProps());
    m.f.doc.GetRoot()->GetInterior()->AddChild(comp.get());
    m.Select({comp.get()});
    m.Settings().sections = 1;
    const std::string xml = m.Xml();
    const std::size_t section = xml.find("<section><title>Interior Objects</title>");
    ASSERT_NE(section, std::string::npos) << c.kind;
    const std::string objects = xml.substr(section, xml.find("</section>", section) - section);
    const std::size_t at = objects.find("<group><title>Properties</title>\n");
    EXPECT_EQ(at != std::string::npos, c.group) << c.kind << objects;
    // No field rows beside the list: the only groups are the object's and its properties.
    EXPECT_EQ(All(objects, "<group><title>([^<]*)</title>").size(), c.group ? 2u : 1u) << c.kind << objects;
    if (at == std::string::npos) continue;
    const std::string group = objects.substr(at, objects.find("</group>", at) - at);
    EXPECT_EQ(All(group, "<name>([^<]*)</name>"), c.names) << c.kind << group;
    const std::vector<std::string> values = All(group, "<value>([^<]*)</value>");
    EXPECT_EQ(values.size(), c.names.size()) << c.kind << group;
    for (const auto& [index, text] : c.values) {
      ASSERT_LT(index, values.size()) << c.kind << group;
      EXPECT_EQ(values[index], text) << c.kind << group;
    }
  }
}

// The group that opens at `at`, with the groups inside it (a table's rows are groups).
std::string GroupAt(const std::string& text, std::size_t at) {
  int depth = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    if (text.compare(i, 6, "<group") == 0) ++depth;
    if (text.compare(i, 8, "</group>") == 0 && --depth == 0) return text.substr(at, i - at);
  }
  return text.substr(at);
}

// The run's conditions a list reads.
struct Conditions {
  bool heat = true, radiation = false, model1 = false, solar = false, transient = false;
};

// Each kind's list follows its own settings and the run's conditions: a block
// without heat transfer writes an empty group, a failed fan no flow, a fan curve a third column of
// flow per face area, a heat source no group of its own, an open ratio a percentage.
TEST(ProjectReport, EachKindWritesItsListAsItsSettingsAndTheRunCall) {
  const auto curve = [](CDependentPropImpl& value, std::vector<TPlfPoint> points) {
    auto* f = new CPieceLinearFunc;
    f->Points() = std::move(points);
    value.SetDependenceFunc(f);
    value.SetDependent(true);
  };
  struct Case {
    const char* what;
    std::int32_t kind;
    TBox3D box;
    Conditions run;
    std::function<void(CModelProps&)> set_up;
    std::vector<std::string> names;
    std::vector<std::pair<std::size_t, std::string>> values;  // (index among the items, first value)
    bool group = true;
    std::array<double, 3> axes = {1, 2, 3};  // the object's turn: the local axis of each world row
  };
  const TBox3D block = Box(0, 0, 0, 0.01, 0.02, 0.003), face = Box(0, 0, 0, 0.1, 0.2, 0);
  const Case cases[] = {
      {"block, no heat transfer", kPropsSBL, block, {.heat = false}, {}, {}, {}},
      {"conducting block", kPropsSBL, block, {},
       [](CModelProps& p) { static_cast<CProps_SBL&>(p).heatSource->SetPower(2.0); },
       {"Thermal Model", "Material", "Thermal Conductivity", "Power Type", "Power", "Max Temperature"},
       {{0, "Conjugate Heat Transfer"}, {3, "Constant"}, {4, "2"}}},
      {"cold-plate block, advanced radiation off, solar", kPropsSBL, block,
       {.radiation = true, .model1 = true, .solar = true},
       [](CModelProps& p) {
         auto& b = static_cast<CProps_SBL&>(p);
         b.blockType = CProps_SBL::kLiquidCooled;
         b.radiationEnabled = 0;
       },
       {"Thermal Model", "Inlet Temperature", "Thermal Resistance", "Flow Rate", "Max Temperature", "Enable Emissivity",
        "Absorptivity"},
       {{0, "Cold Plate"}, {5, "No"}}},
      {"transient conducting block", kPropsSBL, block, {.transient = true}, {},
       {"Thermal Model", "Material", "Thermal Conductivity", "Density", "Heat Capacity", "Initial Temperature",
        "Power Type", "Power", "Max Temperature"},
       {}},
      {"heat source by temperatures", kPropsHS3, block, {},
       [&](CModelProps& p) {
         auto& h = static_cast<CProps_HSx&>(p);
         h.powerMode = CProps_HSx::kTemperature;
         h.tempPower.SetMode(1);
         h.tempPower.SetConstantT2(300.0);
       },
       {"Power Type", "T1 Temperature Source", "Monitor Probe object Name", "T2 Temperature Source", "Temperature",
        "Power"},
       {{0, "Temperature Dependent"}, {1, "Monitor Probe object"}, {3, "Constant temperature"}, {4, "300"}},
       false},
      {"heat source by time", kPropsHS2, face, {},
       [](CModelProps& p) { static_cast<CProps_HSx&>(p).powerMode = CProps_HSx::kTime; },
       {"Power Type", "Power"}, {{0, "Time Dependent"}}, false},
      {"plate, radiation", kPropsPLT, face, {.radiation = true}, {},
       {"Thermal Model", "Material", "In-Plane", "Through-Plane", "Power Type", "Power", "Roughness [-]",
        "Roughness [+]", "Emissivity [-]", "Emissivity [+]"},
       {}},
      {"plate, advanced radiation off, no heat", kPropsPLT, face, {.heat = false, .radiation = true, .model1 = true},
       [](CModelProps& p) { static_cast<CProps_PLT&>(p).radiationEnabled = 0; },
       {"Roughness [-]", "Roughness [+]", "Enable Emissivity"}, {{2, "No"}}},
      {"failed fan", kPropsFAN, face, {}, [](CModelProps& p) { static_cast<CProps_FANx&>(p).failedFan = 1; },
       {"Fan Failed", "Turbulence Level", "Flow Direction", "Power"}, {{0, "Yes"}, {2, "Forward (+z)"}}},
      {"fan curve over a 0.1 x 0.2 face", kPropsFAN, face, {.heat = false},
       [&](CModelProps& p) {
         auto& f = static_cast<CProps_FANx&>(p);
         f.curveKind = 1;
         curve(f.flowRate, {{0.0, 0.01}, {50.0, 0.004}});
         f.flowDirection[2] = -1;
       },
       {"Flow Rate", "Pressure Drop", "Flow Rate", "Velocity", "Pressure Drop", "Flow Rate", "Velocity",
        "Angular Velocity", "Slip Factor (%)", "Turbulence Level", "Flow Direction"},
       {{0, "Pressure Drop Dependent"}, {3, "0.5"}, {6, "0.2"}, {10, "Backward (-z)"}}},
      {"enclosure fan by velocity", kPropsEFN, face, {},
       [](CModelProps& p) { static_cast<CProps_FANx&>(p).flowSpec = 1; },
       {"Velocity", "Angular Velocity", "Slip Factor (%)", "Turbulence Level", "Flow Direction",
        "Ambient Temperature", "Gauge Pressure"},
       {}},
      {"enclosure open, radiation, sky from ambient", kPropsEOP, face, {.radiation = true},
       [](CModelProps& p) {
         auto& o = static_cast<CProps_EOP&>(p);
         o.ambientTemperature.SetValue(310.0);
         o.skyFromAmbient = 1;
       },
       {"Ambient Temperature", "Gauge Pressure", "Turbulence Level", "Emissivity", "Sky T"}, {{4, "310"}}},
      {"sink", kPropsFSR, block, {},
       [](CModelProps& p) {
         auto& s = static_cast<CProps_FSR&>(p);
         s.sink = 1;
         s.flowType = 1;
       },
       {"Flow Direction", "Mass Flow Rate"}, {{0, "Sink"}}},
      {"wall patch of a power table over a 0.1 x 0.2 face", kPropsEWP, face, {.radiation = true, .transient = true},
       [&](CModelProps& p) {
         auto& e = static_cast<CProps_EWP&>(p);
         e.wallType = CProps_EWP::kPower;
         curve(e.power, {{0.0, 2.0}, {10.0, 4.0}});
       },
       {"Wall Patch Type", "Time", "Power", "Heat Flux", "Time", "Power", "Heat Flux", "Emissivity"},
       {{0, "Specified Power"}, {3, "100"}, {6, "200"}}},
      {"steady wall patch of a coefficient, at the global ambient", kPropsEWP, face, {},
       [&](CModelProps& p) {
         auto& e = static_cast<CProps_EWP&>(p);
         e.wallType = CProps_EWP::kHtc;
         curve(e.htcTemperature, {{250.0, 5.0}, {350.0, 9.0}});
         e.useDocumentAmbient = 1;
         e.ambientTemperature.SetValue(350.0);
       },
       {"Wall Patch Type", "Heat Transfer Coefficient", "Ambient Temperature", "Radiate to Ambient"},
       {{0, "Heat Transfer Coefficient"}, {2, "293.15"}, {3, "No"}}},
      {"phase-change block", kPropsPCM, block, {.radiation = true},
       [](CModelProps& p) { static_cast<CProps_PCM&>(p).meltingRange = 2.0; },
       {"Melting Temperature", "Melting Temperature Range", "Latent Heat", "Temperature", "Thermal Conductivity",
        "Temperature", "Thermal Conductivity", "Max Temperature", "Emissivity"},
       {{1, "2"}}},
      {"three-resistor compact model", kPropsRES, block, {.transient = true},
       [](CModelProps& p) { static_cast<CProps_RES&>(p).rJunctionSide = 7.0; },
       {"Component Type", "R Junction-Board", "R Junction-Case", "R Junction-Side", "Power Type", "Power", "Density",
        "Heat Capacity", "Initial Temperature", "Max Temperature"},
       {{0, "3-Resistor"}, {3, "7"}}},
      {"two-resistor resistor", kPropsRES, block, {},
       [](CModelProps& p) { static_cast<CProps_RES&>(p).componentType = 2; },
       {"Component Type", "Power Type", "Power", "Max Temperature"}, {{0, "2-Resistor"}}},
      {"vias of a custom plating", kPropsTHV, block, {},
       [](CModelProps& p) {
         auto& v = static_cast<CProps_THV&>(p);
         v.platingMaterial = CProps_THV::kCustomMaterial;
         v.plating[0] = 250.0;
       },
       {"Number of Vias", "Diameter", "Plating Thickness", "Plating Material", "Thermal Conductivity",
        "Percent of Filled (%)", "Fill Material"},
       {{0, "100"}, {3, "Custom"}, {4, "250"}, {6, "None"}}},
      {"cooler turned with its local y down, transient", kPropsTEC, block, {.transient = true},
       [](CModelProps& p) { static_cast<CProps_TEC&>(p).driveMode = CProps_TEC::kVoltage; },
       {"Requirements", "Voltage", "Cold Side", "Hot Side", "Number of TEC Couples", "G-Factor",
        "Electrical Resistivity", "Seebeck Coefficient", "Max. Current", "Thermal Conductivity", "Density",
        "Heat Capacity"},
       {{0, "Specified Value of Voltage"}, {2, "-Z"}, {3, "+Z"}, {4, "127"}},
       true, {1, 3, -2}},
      {"cooler as placed", kPropsTEC, block, {}, {},
       {"Requirements", "Temperature", "Cold Side", "Hot Side", "Number of TEC Couples", "G-Factor",
        "Electrical Resistivity", "Seebeck Coefficient", "Max. Current", "Thermal Conductivity"},
       {{2, "+Y"}, {3, "-Y"}}},
      {"source of a volume flow", kPropsFSR, block, {},
       [](CModelProps& p) { static_cast<CProps_FSR&>(p).flowType = 0; },
       {"Flow Direction", "Flow Rate", "Ambient Temperature"}, {{0, "Source"}}},
      {"library filter sheet: its open ratio as a percentage", kPropsPPR, face, {}, {},
       {"Modeled Object", "Filter Material", "Percent Open", "Power Type", "Power"},
       {{0, "Library Filter"}, {1, GetFilterMedium(0).name}, {2, "18"}}},
      {"custom filter sheet, curve over a 0.1 x 0.2 face", kPropsPPR, face, {.heat = false},
       [&](CModelProps& p) {
         auto& s = static_cast<CProps_PPR&>(p);
         s.objectType = CProps_PPR::kCustomFilter;
         s.customFilterOpenRatio = 0.4;
         curve(s.pressureDropTable, {{0.0, 0.01}, {50.0, 0.004}});
       },
       {"Modeled Object", "Percent Open", "Pressure Drop", "Flow Rate", "Velocity", "Pressure Drop", "Flow Rate",
        "Velocity", "Power Type", "Power"},
       {{1, "40"}, {4, "0.5"}, {7, "0.2"}}},
      {"custom filter sheet of one velocity", kPropsPPR, face, {.heat = false},
       [](CModelProps& p) {
         auto& s = static_cast<CProps_PPR&>(p);
         s.objectType = CProps_PPR::kCustomFilter;
         s.flowSpec = 1;
       },
       {"Modeled Object", "Percent Open", "Approach Velocity", "Pressure Drop", "Power Type", "Power"}, {{2, "2"}}},
      {"grille sheet: the slats' free area", kPropsPPR, face, {},
       [](CModelProps& p) { static_cast<CProps_PPR&>(p).objectType = CProps_PPR::kGrille; },
       {"Modeled Object", "Percent Open", "Slat Thickness", "Slat Pitch", "Slat Angle", "Thermal Conductivity",
        "Power Type", "Power"},
       {{0, "Grille"}, {1, "80"}}},
      {"custom sheet, radiation", kPropsPPR, face, {.radiation = true},
       [](CModelProps& p) {
         auto& s = static_cast<CProps_PPR&>(p);
         s.objectType = CProps_PPR::kCustom;
         s.airFilter = 1;
       },
       {"Modeled Object", "Percent Open", "Inertial Resistance", "Permeability Coefficient", "Thermal Conductivity",
        "Power Type", "Power", "Air Filter", "Emissivity"},
       {{1, "50"}, {7, "Yes"}}},
      {"custom porous volume: no flow direction", kPropsPVR, block, {}, {},
       {"Modeled Object", "Inertial Resistance", "Permeability Coefficient", "Percent Open", "Thermal Model",
        "Thermal Conductivity", "Power Type", "Power"},
       {{0, "Custom"}, {3, "50"}}},
      {"library filter pad turned, its local x along world z, no heat", kPropsPVR, block, {.heat = false},
       [](CModelProps& p) {
         auto& v = static_cast<CProps_PVR&>(p);
         v.objectType = CProps_PVR::kLibraryFilter;
         v.libraryFlowDirection = 0;
       },
       {"Modeled Object", "Filter Material", "Percent Open", "Main Flow Direction"}, {{2, "18"}, {3, "Z"}},
       true, {2, 3, 1}},
      {"custom filter pad, curve across its local z face of 0.01 x 0.02", kPropsPVR, block, {.heat = false},
       [&](CModelProps& p) {
         auto& v = static_cast<CProps_PVR&>(p);
         v.objectType = CProps_PVR::kCustomFilter;
         v.flowDirection = 2;
         curve(v.pressureDropTable, {{0.0, 0.01}, {50.0, 0.004}});
       },
       {"Modeled Object", "Pressure Drop", "Flow Rate", "Velocity", "Pressure Drop", "Flow Rate", "Velocity",
        "Percent Open", "Main Flow Direction"},
       {{3, "50"}, {6, "20"}, {8, "Z"}}},
      {"grille vent in the sun", kPropsEVT, face, {.solar = true},
       [](CModelProps& p) {
         auto& v = static_cast<CProps_EVT&>(p);
         v.ventType = CProps_EVT::kGrille;
         v.solarTransmissivity = 0.3;
       },
       {"Modeled Object", "Percent Open", "Approach Velocity", "Slat Thickness", "Slat Pitch", "Thermal Conductivity",
        "Ambient Temperature", "Gauge Pressure", "Turbulence Level", "Absorptivity", "Transmissivity"},
       {{1, "80"}, {10, "0.3"}}},
      {"filter vent shut to the sun, radiation", kPropsEVT, face, {.radiation = true, .solar = true},
       [](CModelProps& p) { static_cast<CProps_EVT&>(p).solarEnabled = 0; },
       {"Modeled Object", "Filter Material", "Percent Open", "Ambient Temperature", "Gauge Pressure",
        "Turbulence Level", "Emissivity"},
       {{0, "Library Filter"}, {2, "18"}}},
      {"perforated vent", kPropsEVT, face, {},
       [](CModelProps& p) { static_cast<CProps_EVT&>(p).ventType = CProps_EVT::kPerforatedPlate; },
       {"Modeled Object", "Percent Open", "Approach Velocity", "Hole Hydraulic Diameter", "Thermal Conductivity",
        "Ambient Temperature", "Gauge Pressure", "Turbulence Level"},
       {{0, "Perforated Plate"}, {1, "50"}}},
      {"liquid region, transient", kPropsRGN, block, {.transient = true}, {},
       {"Fluid", "Dynamic Viscosity", "Thermal Conductivity", "Density", "Heat Capacity"},
       {{0, "Liquid, 1000 kg/m3, 0.000959 Pa s, 0.606 W/(m K), 4181 J/(kg K)"}}},
      {"liquid region without a density", kPropsRGN, block, {},
       [](CModelProps& p) { static_cast<CProps_RGN&>(p).liquidDensity.SetValue(0.0); },
       {"Fluid", "Dynamic Viscosity", "Thermal Conductivity", "Density"}, {{0, "Liquid, Unknown"}}},
      {"water region", kPropsRGN, block, {},
       [](CModelProps& p) { static_cast<CProps_RGN&>(p).fluidType = CProps_RGN::kWater; }, {"Fluid"},
       {{0, "Water"}}},
      {"gas region", kPropsRGN, block, {},
       [](CModelProps& p) {
         auto& r = static_cast<CProps_RGN&>(p);
         r.fluidType = CProps_RGN::kGas;
         r.monoatomic = 1;
         r.relativeHumidity = 40.0;
       },
       {"Fluid", "Molecular Mass", "Heat Capacity", "Characteristic Energy", "Collision Diameter", "Monoatomic Gas",
        "Relative Humidity (%)"},
       {{0, "Gas, 28.96 g/mol, 1007 J/(kg K), monoatomic"}, {1, "28.96"}, {5, "Yes"}, {6, "40"}}},
  };
  for (const Case& c : cases) {
    Model m;
    CGlobalSettings& run = *m.f.doc.GetGlobalSettings();
    run.bEnableHeatTransfer = c.run.heat;
    run.bEnableRadiation = c.run.radiation;
    run.nRadiationModel = c.run.model1 ? 1 : 0;
    run.bSolarEnabled = c.run.solar;
    m.f.doc.GetSolverSettings()->temporalBehaviour = c.run.transient ? 1 : 0;
    Ref<CCompObj> comp(CreateCompObj(c.kind, kGeomBox));
    comp->Release();
    comp->SetName("K");
    const double size[3] = {c.box.xmax - c.box.xmin, c.box.ymax - c.box.ymin, c.box.zmax - c.box.zmin};
    comp->SetSize(size);
    common::CTransform turn;
    ASSERT_TRUE(turn.SetAxes(c.axes[0], c.axes[1], c.axes[2])) << c.what;
    comp->SetTransform(turn);
    if (c.set_up) c.set_up(*comp->GetProps());
    m.f.doc.GetRoot()->GetInterior()->AddChild(comp.get());
    m.Select({comp.get()});
    m.Settings().sections = 1;
    const std::string xml = m.Xml();
    const std::size_t section = xml.find("<section><title>Interior Objects</title>");
    ASSERT_NE(section, std::string::npos) << c.what;
    const std::string objects = xml.substr(section, xml.find("</section>", section) - section);
    const std::size_t at = objects.find("<group><title>Properties</title>\n");
    EXPECT_EQ(at != std::string::npos, c.group) << c.what << objects;
      // Without a group the items follow the object's size.
    const std::size_t from = c.group ? at : objects.find("<name>Object Size</name>");
    ASSERT_NE(from, std::string::npos) << c.what << objects;
    std::string items = c.group ? GroupAt(objects, from) : objects.substr(from, objects.find("</group>", from) - from);
    if (!c.group) items = items.substr(items.find("</property>") + 1);
    EXPECT_EQ(All(items, "<name>([^<]*)</name>"), c.names) << c.what << "\n" << items;
    // The first value of each item (a vector has three).
    const std::vector<std::string> values = All(items, "</name>\n?(?:<unit>[^<]*</unit>)?<value>([^<]*)</value>");
    EXPECT_EQ(values.size(), c.names.size()) << c.what << items;
    for (const auto& [index, text] : c.values) {
      ASSERT_LT(index, values.size()) << c.what << items;
      EXPECT_EQ(values[index], text) << c.what << " value " << index << "\n" << items;
    }
  }
}

// A package's section walks its parts: group titles as "[title", their ends as "]", items by
// name with their first value as "name=value".
std::vector<std::string> PackageItems(const std::string& section) {
  std::vector<std::string> found;
  const std::regex re("<title>([^<]*)</title>|<name>([^<]*)</name>\n?(?:<unit>[^<]*</unit>)?<value>([^<]*)<|(</group>)");
  for (auto it = std::sregex_iterator(section.begin(), section.end(), re); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m[1].matched) found.push_back("[" + m[1].str());
    else if (m[2].matched) found.push_back(m[2].str() + "=" + m[3].str());
    else found.push_back("]");
  }
  return found;
}

// Each package kind writes its parts in its own order, lengths in the report's millimetres; the
// object's own rows (name, type, place) come first and are left out here.
TEST(ObjectSections, EachPackageKindWritesItsPartsAndTheDiesHeat) {
  const auto sized = [](CChipObjLayout& l, double x, double y, double z) {
    l.sizeX = x, l.sizeY = y, l.sizeZ = z;
  };
  const auto leaded = [](CLeadedChipLayout& l) {
    l.moldThickness = 0.002, l.leadCount = 8, l.leadWidth = 0.0005, l.leadThickness = 0.0002, l.leadPitch = 0.00127;
    l.dieWidth = 0.003, l.dieLength = 0.004, l.dieThickness = 0.0003, l.attachThickness = 0.0001;
    l.paddleThickness = 0.0002, l.attachConductivity = 2.5;
    static_cast<CProps_SBL*>(l.leadProps.get())->conductivity[0] = 390.0;
    auto* die = static_cast<CProps_SBL*>(l.dieProps.get());
    die->conductivityCurve.SetValue(150.0);
    die->heatSource->SetPower(1.5);
  };
  const std::vector<std::string> body = {"[Body", "Width=10", "Length=20", "Thickness=1", "]"};
  const std::vector<std::string> die = {"[Die", "Width=3", "Length=4", "Thickness=0.3", "Thermal Conductivity=150",
                                        "Power Type=Constant", "Power=1.5", "]"};
  const auto leads = [](const char* height) {
    return std::vector<std::string>{"[Leads", "Total number=8", height, "Width=0.5", "Pitch=1.27",
                                    "Thermal Conductivity=390", "]"};
  };
  // The mold's solid as the document's material makes it.
  const std::vector<std::string> mold = {"Thermal Conductivity=0.7", "Emissivity=0.9", "]"};
  const std::vector<std::string> attach = {"[Die attach, paddle and wire bonds", "Thickness=0.3",
                                           "Thermal Conductivity=2.5", "]"};
  const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  struct Case {
    const char* what;
    std::function<CChipObjLayout*(IModelDocument&)> make;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"resistor model: its resistor's own section",
       [&](IModelDocument& doc) {
         auto* l = new CChipObjLayout_RES;
         l->SetDefaults(&doc);
         sized(*l, 0.01, 0.02, 0.001);
         auto* r = static_cast<CProps_RES*>(l->resistorProps.get());
         r->rJunctionBoard = 4.0, r->rJunctionCase = 6.0, r->rJunctionSide = 8.0;
         r->heatSource->SetPower(0.25);
         return l;
       },
       join({body,
             {"[Properties", "Component Type=3-Resistor", "R Junction-Board=4", "R Junction-Case=6",
              "R Junction-Side=8", "Power Type=Constant", "Power=0.25", "Max Temperature=573.15", "]"}})},
      {"network model: its mold is its body",
       [&](IModelDocument& doc) {
         auto* l = new CChipObjLayout_DEL;
         l->SetDefaults(&doc);
         sized(*l, 0.01, 0.02, 0.001);
         return l;
       },
       join({body, {"[Mold compound", "Width=10", "Length=20", "Thickness=1", "]"}})},
      {"ball grid array",
       [&](IModelDocument& doc) {
         auto* l = new CChipObjLayout_Bga;
         l->SetDefaults(&doc);
         sized(*l, 0.01, 0.02, 0.001);
         l->moldThickness = 0.0015, l->ballCount = 64, l->ballsAlongWidth = 8, l->ballsAlongLength = 8;
         l->dieWidth = 0.003, l->dieLength = 0.004, l->dieThickness = 0.0003, l->attachThickness = 0.0003;
         l->ballDiameter = 0.0006, l->maskThickness = 0.00005, l->maskConductivity = 0.3;
         static_cast<CProps_SBL*>(l->substrateProps.get())->conductivity[0] = 0.35;
         static_cast<CProps_SBL*>(l->ballProps.get())->conductivity[0] = 50.0;
         auto* die = static_cast<CProps_SBL*>(l->dieProps.get());
         die->conductivityCurve.SetValue(150.0);
         die->heatSource->SetPower(1.5);
         static_cast<CProps_SBL*>(l->attachProps.get())->conductivity[0] = 2.5;
         return l;
       },
       join({body, {"[Mold compound", "Thickness=1.5"}, mold,
             {"[Substrate", "Thickness=0.4", "Thermal Conductivity=0.35", "]", "[Via", "Diameter=0.05", "]", "[Balls",
              "Total number=64", "Number along IC package width=8", "Number along IC package length=8",
              "Diameter=0.6", "Thermal Conductivity=50", "]", "[Balls mask", "Thickness=0.05",
              "Thermal Conductivity=0.3", "]"},
             die, {"[Die attach, paddle and wire bonds", "Thickness=0.3", "Thermal Conductivity=2.5", "]"}})},
      {"quad flat package: the mold inside the leads",
       [&](IModelDocument& doc) {
         auto* l = new CChipObjLayout_Qfp;
         l->SetDefaults(&doc);
         sized(*l, 0.01, 0.02, 0.001);
         leaded(*l);
         l->leadLength = 0.001, l->airGap = 0.0001;
         return l;
       },
       join({body, {"[Mold compound", "Width=8", "Length=18", "Thickness=2"}, mold, leads("Height=0.2"),
             {"[Air gap", "Thickness=0.1", "]"}, die, attach})},
      {"dual in-line package: leads half the mold high",
       [&](IModelDocument& doc) {
         auto* l = new CChipObjLayout_Dip;
         l->SetDefaults(&doc);
         sized(*l, 0.01, 0.02, 0.001);
         leaded(*l);
         l->moldWidth = 0.006, l->moldLength = 0.019, l->airGap = 0.0004;
         return l;
       },
       join({body, {"[Mold compound", "Width=6", "Length=19", "Thickness=2"}, mold, leads("Height=1"),
             {"[Air gap", "Thickness=0.4", "]"}, die, attach})},
      {"transistor outline: no air gap",
       [&](IModelDocument& doc) {
         auto* l = new CChipObjLayout_TO2;
         l->SetDefaults(&doc);
         sized(*l, 0.01, 0.02, 0.001);
         leaded(*l);
         l->moldWidth = 0.006, l->moldLength = 0.009;
         return l;
       },
       join({body, {"[Mold compound", "Width=6", "Length=9", "Thickness=2"}, mold, leads("Height=1"), die, attach})},
  };
  for (const Case& c : cases) {
    Model m;
    Ref<CChipObj> chip(new CChipObj(c.make(m.f.doc)));
    chip->SetName("U1");
    m.f.doc.GetRoot()->GetInterior()->AddChild(chip.get());
    m.Select({chip.get()});
    m.Settings().sections = 1;
    const std::string xml = m.Xml();
    const std::size_t at = xml.find("<group><title>Parametric Object</title>");
    ASSERT_NE(at, std::string::npos) << c.what << xml;
    const std::string section = GroupAt(xml, at);
    std::vector<std::string> items = PackageItems(section.substr(section.find("<name>Object Rotations</name>")));
    items.erase(items.begin());  // the rotations
    EXPECT_EQ(items, c.items) << c.what << "\n" << section;
  }
}

TEST(ProjectReport, AFolderThatDoesNotExistOrAnotherFormatWritesNothing) {
  Model m;
  EXPECT_FALSE(WriteProjectReport(m.f.doc, m.folder.File("missing/r.htm"), kReportHtml, m.Sources()));
  EXPECT_FALSE(WriteProjectReport(m.f.doc, m.folder.File("r.rtf"), 2, m.Sources()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m.folder.path), {}), 0);
}

// A unit of a kind past the four the report knows.
class OtherUnitLayout final : public CCoolMdlLayout {
 public:
  std::int32_t GetKind() const override { return 4; }
};

TEST(ObjectSections, ADataCentreUnitOfAnotherKindWritesNothingNotEvenMarkers) {
  Model m;
  Ref<CCoolMdl> unit(new CCoolMdl(new OtherUnitLayout));
  unit->SetName("Unit");
  m.f.doc.GetRoot()->GetInterior()->AddChild(unit.get());
  m.Select({unit.get()});
  m.Settings().sections = 1;
  const std::string path = m.folder.File("r.htm");
  ASSERT_TRUE(WriteProjectReport(m.f.doc, path, kReportHtml, m.Sources()));
  EXPECT_EQ(Read(path).find("Unit"), std::string::npos);
}

// Selects the unit named `unit` of the category named `category` as the current one.
void UseUnit(common::CUnitsTable& units, const std::string& category, const std::string& unit) {
  for (int c = 0; c < units.CategoryCount(); ++c) {
    common::CUnitsCategory& cat = units.Category(c);
    if (cat.name != category) continue;
    for (std::size_t u = 0; u < cat.units.size(); ++u)
      if (cat.units[u].name == unit) cat.current = static_cast<std::int32_t>(u);
  }
}

// The value of the first property named `name` after `from`, with its unit.
std::string PropertyAfter(const std::string& xml, std::size_t from, const std::string& name) {
  const std::regex re("<property><name>" + name + "</name>\n?(?:<unit>([^<]*)</unit>)?<value>([^<]*)</value>");
  std::smatch m;
  const std::string rest = xml.substr(from);
  if (!std::regex_search(rest, m, re)) return "none";
  return m[2].str() + " " + m[1].str();
}

// A CRAC's and a rack's sections of the project report carry their own rows, in the user's
// units: flows in ft^3/min, powers in kW, temperatures in C.
TEST(ObjectSections, DataCentreUnitsListTheirFlowsAndPowersInTheUsersUnits) {
  RegisterDataCentreKinds();
  Model m;
  UseUnit(m.units, "Volumetric Flow Rate", "ft^3/min");
  UseUnit(m.units, "Power", "kW");
  UseUnit(m.units, "Temperature", "C");
  Ref<CCRAC> crac(new CCRAC);
  crac->SetName("Cooler");
  crac->Layout()->flowRate = 0.4719474432;  // 1000 ft^3/min
  crac->Layout()->useOperatingPoint = false;
  crac->Layout()->pointHeat[0] = 12000.0;
  Ref<CRack> rack(new CRack);
  rack->SetName("Rack");
  rack->Layout()->Servers = {{kRackServer, 1, 0.5, 0.25, 8, 1500}, {kRackServer, 9, 0.5, 0.125, 4, 500}};
  CInteriorObj* interior = m.f.doc.GetRoot()->GetInterior();
  interior->AddChild(crac.get());
  interior->AddChild(rack.get());
  m.Select({crac.get(), rack.get()});
  m.Settings().sections = 1;
  const std::string xml = m.Xml();

  const std::size_t cooler = xml.find("<group><title>CRAC</title>");
  ASSERT_NE(cooler, std::string::npos) << xml;
  const std::string crac_section = GroupAt(xml, cooler);
  EXPECT_EQ(PropertyAfter(crac_section, 0, "Flow Rate"), "1000 ft^3/min") << crac_section;
  EXPECT_EQ(PropertyAfter(crac_section, 0, "Sensible Heat"), "12 kW") << crac_section;
  EXPECT_EQ(PropertyAfter(crac_section, 0, "Return Temperature"), "23.8889 C") << crac_section;

  const std::size_t at = xml.find("<group><title>Rack</title>");
  ASSERT_NE(at, std::string::npos) << xml;
  const std::string rack_section = GroupAt(xml, at);
  const std::size_t total = rack_section.find("<group><title>Total</title>");
  ASSERT_NE(total, std::string::npos) << rack_section;
  EXPECT_EQ(PropertyAfter(rack_section, total, "Flow Rate"), "794.58 ft^3/min") << rack_section;
  EXPECT_EQ(PropertyAfter(rack_section, total, "Heat Load"), "2 kW") << rack_section;
}

TEST(ObjectSections, ADependentValueIsATableOfTwoOrThreeColumns) {
  CProjReportElementsInfo vocabulary;
  Folder folder;
  CDependentPropImpl value;
  auto* f = new CPieceLinearFunc;
  f->Points() = {{0.0, 0.01}, {50.0, 0.005}};
  value.SetDependenceFunc(f);
  value.SetDependent(true);
  const std::string cell = "<property><name>([^<]*)</name>\n(?:<unit>[^<]*</unit>)?<value>([^<]*)</value>";
  for (double factor : {0.0, 50.0}) {
    CReportWriterXml w(vocabulary);
    ASSERT_TRUE(w.Open(folder.File("t.xml")));
    labelled::Dependent(w, 127, 421, value, factor);
    ASSERT_TRUE(w.Close());
    const std::string xml = Read(folder.File("t.xml"));
    const std::vector<std::string> values = All(xml, "<value>([^<]*)</value>");
    if (factor == 0.0)
      EXPECT_EQ(values, (std::vector<std::string>{"0", "0.01", "50", "0.005"})) << xml;
    else
      EXPECT_EQ(values, (std::vector<std::string>{"0", "0.01", "0.5", "50", "0.005", "0.25"})) << xml;
  }
}

}  // namespace project_report_test
}  // namespace modeller
