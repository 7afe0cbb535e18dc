#include <gtest/gtest.h>

#include "modeller/commands/object_info.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/tree/mates.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/tests/imported_meshes.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/register_datacentre.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/boards/classic_board.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"

namespace modeller {
namespace {

using grid_testing::AddBlock;
using grid_testing::AddZone;
using grid_testing::Box;

// The category's unit of that name becomes current.
void UseUnit(common::CUnitsTable& units, int category, const char* name) {
  common::CUnitsCategory& c = units.Category(category);
  for (std::size_t i = 0; i < c.units.size(); ++i)
    if (c.units[i].name == name) c.current = static_cast<std::int32_t>(i);
  ASSERT_EQ(c.CurrentUnit().name, name);
}

struct ObjectInfoTest : ::testing::Test {
  ObjectInfoTest() {
    f.doc.InitNewDocument();
    interior = f.doc.GetRoot()->GetInterior();
    Ref<CGroupObj> rack(new CGroupObj);
    rack->SetName("Rack");
    interior->AddChild(rack.get());
    this->rack = rack.get();
    block = AddBlock(this->rack, Box(0.1, 0.2, 0.3, 0.11, 0.22, 0.33), "Chip <1>");
    block->SetProps(new CProps_HS3(5.0));
    AddBlock(this->rack, Box(0.0, 0.0, 0.0, 0.01, 0.01, 0.01), "Cold");
    UseUnit(f.app.Units(), 9, "mm");
  }
  std::string Page(const ObjectsTreeItem* entry, const CSolverGrid* solver_grid = nullptr, bool details = false) {
    const InfoPageSources sources{f.app.Units(), grid.GetActiveModelData(), solver_grid,
                                  [](int id) { return id == 666 ? std::string("Group") : std::string(); }, details};
    return ObjectInformationHtml(f.doc, entry, sources);
  }
  doc_testing::DocFixture f;
  CDocGrid grid{f.doc};
  CGroupObj* interior = nullptr;
  CGroupObj* rack = nullptr;
  CCompObj* block = nullptr;
};

TEST_F(ObjectInfoTest, AComponentShowsItsNamePlaceSizeAndVolumeButNoPower) {
  ASSERT_TRUE(f.doc.SetCurrentObject(block, true, true, true));
  // Values in the current units, each unit a link; the name escaped; the type as the view's tip
  // names it.
  EXPECT_EQ(Page(nullptr),
            "<html><body>\n<table>\n"
            "<tr><td>Object Name</td><td>Chip &lt;1&gt;</td></tr>\n"
            "<tr><td>Object Type</td><td>Heat Source 3D</td></tr>\n"
            "<tr><td>Object Position</td><td>(100, 200, 300) <a href=\"www.mm\">mm</a></td></tr>\n"
            "<tr><td>Object Size</td><td>(10, 20, 30) <a href=\"www.mm\">mm</a></td></tr>\n"
            "<tr><td>Volume</td><td>6 <a href=\"www.cm^3\">cm^3</a></td></tr>\n"
            "</table>\n"
            // Its property set's fields, each in its unit.
            "<h3>Heat Source 3D</h3>\n<table>\n"
            "<tr><td>Power (time table)</td><td>5 <a href=\"www.W\">W</a></td></tr>\n"
            "<tr><td>Power</td><td>5 <a href=\"www.W\">W</a></td></tr>\n"
            "<tr><td>Current</td><td>0 <a href=\"www.Amps\">Amps</a></td></tr>\n"
            "<tr><td>Current axis</td><td>0</td></tr>\n"
            "<tr><td>Resistivity</td><td>1.68e-08 <a href=\"www.Ohm*m\">Ohm*m</a></td></tr>\n"
            "<tr><td>Temperature coefficient</td><td>0.003862 <a href=\"www.1/K\">1/K</a></td></tr>\n"
            "<tr><td>Reference temperature</td><td>293.15 <a href=\"www.K\">K</a></td></tr>\n"
            "<tr><td>Low temperature</td><td>100 <a href=\"www.K\">K</a></td></tr>\n"
            "<tr><td>High temperature</td><td>1350 <a href=\"www.K\">K</a></td></tr>\n"
            "<tr><td>Power mode</td><td>0</td></tr>\n"
            "</table>\n</body></html>\n");
}

TEST_F(ObjectInfoTest, AComponentListsItsPropertyFieldsInTheirUnits) {
  auto* contact = new CProps_CTR;
  contact->thickness = 0.002;
  contact->contactType = CProps_CTR::kInterface;
  block->SetProps(contact);
  ASSERT_TRUE(f.doc.SetCurrentObject(block, true, true, true));
  const std::string page = Page(nullptr);
  EXPECT_NE(page.find("<h3>Contact Resistance</h3>\n<table>\n<tr><td>Contact Type</td><td>1</td></tr>\n"), std::string::npos)
      << page;
  EXPECT_NE(page.find("<tr><td>Thickness</td><td>2 <a href=\"www.mm\">mm</a></td></tr>\n"), std::string::npos) << page;
  EXPECT_NE(page.find("<tr><td>Thermal Conductivity, Interface</td><td>"), std::string::npos) << page;
  // A kind without fields (a gauge) adds no such section.
  block->SetProps(new CProps_GAU);
  EXPECT_EQ(Page(nullptr).find("<h3>"), std::string::npos);
}

TEST_F(ObjectInfoTest, AGroupAddsItsPowerAndItsPoweredObjects) {
  ASSERT_TRUE(f.doc.SetCurrentObject(rack, true, true, true));
  // 10 x 20 x 30 mm and a 10 mm cube: 7 cm^3, of which the first gives 5 W.
  EXPECT_EQ(Page(nullptr),
            "<html><body>\n<table>\n"
            "<tr><td>Object Name</td><td>Rack</td></tr>\n"
            "<tr><td>Object Type</td><td>Group</td></tr>\n"
            "<tr><td>Object Position</td><td>(0, 0, 0) <a href=\"www.mm\">mm</a></td></tr>\n"
            "<tr><td>Object Size</td><td>(110, 220, 330) <a href=\"www.mm\">mm</a></td></tr>\n"
            "<tr><td>Volume</td><td>7 <a href=\"www.cm^3\">cm^3</a></td></tr>\n"
            "<tr><td>Total Power</td><td>5 <a href=\"www.W\">W</a></td></tr>\n"
            "<tr><td>Number of objects with power</td><td>1</td></tr>\n"
            "</table>\n</body></html>\n");
  // The same subject twice gives the same text (the page then writes nothing).
  EXPECT_EQ(Page(nullptr), Page(nullptr));
  // Another unit: the numbers follow.
  UseUnit(f.app.Units(), 9, "m");
  EXPECT_NE(Page(nullptr).find("(0.11, 0.22, 0.33) <a href=\"www.m\">m</a>"), std::string::npos);
}

TEST_F(ObjectInfoTest, AParametricObjectAddsItsLayoutsParameters) {
  RegisterParametricKinds();
  Ref<CLedObj> led(new CLedObj);
  led->SetName("D1");
  led->ResetLayout(&f.doc);
  interior->AddChild(led.get());
  ASSERT_TRUE(f.doc.SetCurrentObject(led.get(), true, true, true));
  const std::string page = Page(nullptr);
  // After the group's lines, the LED's own under "Properties", in the current units.
  const std::size_t properties = page.find("<h3>Properties</h3>\n<table>\n<tr><td>Width</td><td>3 <a href=\"www.mm\">mm</a>");
  ASSERT_NE(properties, std::string::npos) << page;
  EXPECT_LT(page.find("Number of objects with power"), properties);
  EXPECT_NE(page.find("<tr><td>Wall Plug Efficiency</td><td>25</td></tr>", properties), std::string::npos) << page;
}

// Each kind of object names its own type, not "Group": parametric objects, boards and units by
// their type texts, whatever the program's own string table holds.
TEST_F(ObjectInfoTest, EachObjectNamesItsOwnType) {
  RegisterDataCentreKinds();
  RegisterBoardKinds();
  struct Case {
    Ref<CNodeObj> node;
    const char* type;
  };
  const Case cases[] = {{Ref<CNodeObj>(new CHollowBoxObj), "Hollow Box"}, {Ref<CNodeObj>(new CLedObj), "LED"},
                        {Ref<CNodeObj>(new CFanHubShroudObj), "Axial Fan"}, {Ref<CNodeObj>(new CNewPcbObj), "PCB"},
                        {Ref<CNodeObj>(new CPcbObj), "PCB"}, {Ref<CNodeObj>(new CRack), "Rack"},
                        {Ref<CNodeObj>(new CCRAC), "CRAC"}};
  for (const Case& c : cases) {
    c.node->SetName("Object");
    if (CParametricObj* object = c.node->AsParametric()) object->ResetLayout(&f.doc);
    interior->AddChild(c.node.get());
    ASSERT_TRUE(f.doc.SetCurrentObject(c.node.get(), true, true, true));
    const std::string page = Page(nullptr);
    EXPECT_NE(page.find(std::string("<tr><td>Object Type</td><td>") + c.type + "</td></tr>"), std::string::npos)
        << c.type << page;
    interior->RemoveChild(c.node.get());
  }
}

// A probe's line colour reads as its red, green and blue parts, not the number it is kept as.
TEST_F(ObjectInfoTest, AProbesColourShowsItsParts) {
  block->SetProps(new CProps_MPO);
  auto* probe = dynamic_cast<CProps_MPO*>(block->GetProps());
  ASSERT_NE(probe, nullptr);
  probe->lineColor = 16711680;
  ASSERT_TRUE(f.doc.SetCurrentObject(block, true, true, true));
  const std::string page = Page(nullptr);
  EXPECT_NE(page.find("<tr><td>Line colour</td><td>RGB(0, 0, 255)</td></tr>"), std::string::npos) << page;
  EXPECT_EQ(page.find("16711680"), std::string::npos) << page;
}

TEST_F(ObjectInfoTest, ARackAddsItsRowsAndItsServers) {
  RegisterDataCentreKinds();
  Ref<CRack> unit(new CRack);
  unit->SetName("R1");
  unit->Layout()->Servers = {{kRackServer, 1, 0.5, 0.25, 8, 1000}, {kRackOpen, 0, 1.4812, 0, 11.1111, 0}};
  interior->AddChild(unit.get());
  unit->Rebuild();
  ASSERT_TRUE(f.doc.SetCurrentObject(unit.get(), true, true, true));
  const std::string page = Page(nullptr);
  const std::size_t properties = page.find("<h3>Properties</h3>");
  ASSERT_NE(properties, std::string::npos) << page;
  EXPECT_NE(page.find("<tr><td>State</td><td>Normal operated</td></tr>", properties), std::string::npos) << page;
  EXPECT_NE(page.find("Servers", properties), std::string::npos) << page;
  EXPECT_NE(page.find("<tr><td>Heat Load</td><td>1000 <a href=\"www.W\">W</a></td></tr>", properties), std::string::npos)
      << page;
}

// A CRAC's inlets and outlets: tables under their titles, headed by their columns' labels, one
// row an opening, its side by name and its lengths in the current unit.
TEST_F(ObjectInfoTest, ACracListsItsOpeningsUnderTheirColumnsLabels) {
  RegisterDataCentreKinds();
  Ref<CCRAC> unit(new CCRAC);
  unit->SetName("C1");
  CCRACLayout* layout = unit->Layout();
  ASSERT_NE(layout, nullptr);
  layout->inlets = {CFlow(0, 3, 0.1, 0.2, 0.5, 0.25)};
  layout->outlets = {CFlow(1, 2, 0.0, 0.0, 0.8, 0.4), CFlow(1, 4, 0.05, 0.06, 0.3, 0.2)};
  interior->AddChild(unit.get());
  unit->Rebuild();
  ASSERT_TRUE(f.doc.SetCurrentObject(unit.get(), true, true, true));
  const std::string page = Page(nullptr);
  const std::string head = "<table>\n<tr><th>Side</th><th>A</th><th>B</th><th>C</th><th>D</th></tr>\n";
  const auto mm = [](const char* v) { return std::string("<td>") + v + " <a href=\"www.mm\">mm</a></td>"; };
  const std::size_t inlets = page.find("Inlets</h");
  ASSERT_NE(inlets, std::string::npos) << page;
  EXPECT_EQ(page.find(head + "<tr><td>Top</td>" + mm("250") + mm("500") + mm("200") + mm("100") + "</tr>\n</table>\n",
                      inlets),
            page.find("<table>", inlets))
      << page;
  const std::size_t outlets = page.find("Outlets</h");
  ASSERT_NE(outlets, std::string::npos) << page;
  EXPECT_NE(page.find(head + "<tr><td>Bottom</td>" + mm("400") + mm("800") + mm("0") + mm("0") + "</tr>\n<tr><td>Rear</td>",
                      outlets),
            std::string::npos)
      << page;
  // No value without its label: every row outside the tables still has one.
  EXPECT_EQ(page.find("<tr><td></td>"), std::string::npos) << page;
}

TEST_F(ObjectInfoTest, GridEntriesShowOneSectionPerZone) {
  AddZone(interior, Box(0, 0, 0, 0.05, 0.05, 0.05), false, "Zone-A");
  CGroupObj* b = AddZone(interior, Box(0.05, 0, 0, 0.1, 0.05, 0.05), false, "Zone-B");
  b->GetObjectGrid()->GetSettings()->AutomaticGrid = 0;
  b->GetObjectGrid()->GetSettings()->MinCellsInSolids = 3;
  ASSERT_TRUE(f.doc.SetCurrentObject(nullptr, true, false, true));
  const std::vector<ObjectsTreeItem> tree = BuildObjectsTree(f.doc);
  const ObjectsTreeItem& grid_settings = tree[3];
  ASSERT_EQ(grid_settings.text, "Grid Settings");
  // "Cell Distribution": each zone whether it is automatic, and then its change factors.
  const std::string cells = Page(&grid_settings.children[0]);
  EXPECT_NE(cells.find("<h3>Grid Zone - &quot;/Interior/Zone-A&quot;</h3>\n<table>\n"
                       "<tr><td>Automatic Grid</td><td>Yes</td></tr>\n</table>\n<h4>Cells Distribution</h4>\n"
                       "<h5>X axis</h5>\n<table>\n<tr><td>Change Factor</td><td>1.2</td></tr>\n</table>\n"
                       "<h5>Y axis</h5>\n<table>\n<tr><td>Change Factor</td><td>1.2</td></tr>\n</table>\n"
                       "<h5>Z axis</h5>\n<table>\n<tr><td>Change Factor</td><td>1.2</td></tr>\n</table>\n"
                       "<h3>Grid Zone - &quot;/Interior/Zone-B&quot;</h3>\n<table>\n"
                       "<tr><td>Automatic Grid</td><td>No</td></tr>\n</table>\n</body></html>\n"),
            std::string::npos)
      << cells;
  EXPECT_EQ(cells.find("<h3>"), cells.find("<h3>Grid Zone - &quot;Package&quot;</h3>"));  // the model's own first
  // "Parameters": the zone's tolerances in the length unit and its limits.
  const std::string parameters = Page(&grid_settings.children[1]);
  EXPECT_NE(parameters.find("<h3>Grid Zone - &quot;/Interior/Zone-B&quot;</h3>\n<h4>Parameters</h4>\n<table>\n"
                            "<tr><td>Anchor Grid Tolerance</td><td>(0.25, 0.25, 0.25) <a href=\"www.mm\">mm</a></td></tr>\n"
                            "<tr><td>Editable Grid Tolerance</td><td>(1, 1, 1) <a href=\"www.mm\">mm</a></td></tr>\n"
                            "<tr><td>Do Not Join Components</td><td>Yes</td></tr>\n"
                            "<tr><td>Minimum Cells in Channels</td><td>1</td></tr>\n"
                            "<tr><td>Minimum Cells in Solids</td><td>3</td></tr>\n"
                            "<tr><td>Maximum Cell Stretch Ratio</td><td>5</td></tr>\n"
                            "<tr><td>Maximum Cell Aspect Ratio</td><td>100</td></tr>\n</table>\n</body></html>\n"),
            std::string::npos)
      << parameters;
  // A mated object's entry shows its path.
  Ref<CMateAnchor> anchor(new CMateAnchor);
  anchor->Init(rack, 0, 1, 0.0);
  Ref<CMateObj> mate(new CMateObj);
  mate->Init(block, 0, -1, 0.0);
  anchor->AddMate(mate.get());
  f.doc.Mates().push_back(anchor);
  const ObjectsTreeItem mates = MatesGroupItem(f.doc);
  ASSERT_EQ(mates.children.size(), 1u);
  EXPECT_EQ(Page(&mates.children[0].children[0]),
            "<html><body>\n<table>\n<tr><td>Object Label</td><td>/Interior/Rack/Chip &lt;1&gt;</td></tr>\n"
            "</table>\n</body></html>\n");
}

TEST_F(ObjectInfoTest, EnclosureAndSolverEntriesShowTheirSettingsSections) {
  ASSERT_TRUE(f.doc.SetCurrentObject(nullptr, true, false, true));
  const std::vector<ObjectsTreeItem> tree = BuildObjectsTree(f.doc);
  const ObjectsTreeItem& enclosure = tree[1];
  const ObjectsTreeItem& solver = tree[2];
  ASSERT_EQ(enclosure.text, "Enclosure");
  ASSERT_EQ(solver.text, "Solver Settings");
  // The enclosure's properties: the model's size in the length unit, flow and radiation.
  const std::string properties = Page(&enclosure.children[0]);
  EXPECT_NE(properties.find("<h3>Enclosure Properties</h3>\n<table>\n<tr><td>Size</td><td>("), std::string::npos)
      << properties;
  EXPECT_NE(properties.find("<a href=\"www.mm\">mm</a></td></tr>\n<tr><td>Gravity Vector</td>"), std::string::npos)
      << properties;
  for (const char* line : {"<tr><td>Fluid</td>", "<tr><td>Flow Mode</td>", "<tr><td>Radiation Model</td>"})
    EXPECT_NE(properties.find(line), std::string::npos) << line;
  EXPECT_EQ(Page(&enclosure), properties);
  // Each solver leaf its own part; the group all of them.
  struct Case {
    int leaf;
    const char* shows;
    const char* not_shown;
  } cases[] = {{0, "<h3>Steady State Parameters</h3>", "<h3>Solver Selection</h3>"},
               {1, "<h3>Solver Selection</h3>", "<h3>Steady State Parameters</h3>"},
               {2, "<h3>Plot File</h3>", "<h3>Listing File</h3>"},
               {3, "<h3>Restart File</h3>", "<h3>Plot File</h3>"}};
  for (const Case& c : cases) {
    ASSERT_EQ(solver.children[c.leaf].second, c.leaf);
    const std::string page = Page(&solver.children[c.leaf]);
    EXPECT_NE(page.find(c.shows), std::string::npos) << c.leaf << page;
    EXPECT_EQ(page.find(c.not_shown), std::string::npos) << c.leaf << page;
  }
  const std::string all = Page(&solver);
  for (const char* group : {"Steady State Parameters", "Solver Selection", "Listing File", "Restart File", "Plot File"})
    EXPECT_NE(all.find(std::string("<h3>") + group + "</h3>"), std::string::npos) << group;
}

TEST_F(ObjectInfoTest, ThePackageCountsTheCellsOfItsSolverGrid) {
  ASSERT_TRUE(f.doc.SetCurrentObject(f.doc.GetRoot(), true, true, true));
  ASSERT_NE(grid.Pipeline().GetGrid(true), nullptr);
  const CSolverGrid* solver_grid = grid.Pipeline().GetRootGrid();  // what the window hands the page
  ASSERT_NE(solver_grid, nullptr);
  ASSERT_EQ(solver_grid->Children().size(), 1u);  // one zone, nothing nested
  const CSolverGrid& main = *solver_grid->Children()[0];
  ASSERT_TRUE(main.Children().empty());
  const std::int64_t cells = std::int64_t{main.Nodes(0).Count() - 1} * (main.Nodes(1).Count() - 1) * (main.Nodes(2).Count() - 1);
  ASSERT_GT(cells, 0);
  EXPECT_NE(Page(nullptr, solver_grid).find("<tr><td>Grid Size (cells)</td><td>" + std::to_string(cells) + "</td></tr>"),
            std::string::npos);
  EXPECT_EQ(Page(nullptr).find("Grid Size (cells)"), std::string::npos);  // no grid built: no line
}

// With a nested zone the package counts every cell of the whole grid (the main zone's and the
// nested one's), right after the power rows; the zone's own group counts its cells alone.
TEST_F(ObjectInfoTest, ThePackagesCellsIncludeTheNestedGridsAndAZoneCountsOnlyItsOwn) {
  CGroupObj* zone = AddZone(interior, Box(0.02, 0.02, 0.02, 0.06, 0.06, 0.06), false, "Zone-A");
  ASSERT_NE(grid.Pipeline().GetGrid(true), nullptr);
  const CSolverGrid* solver_grid = grid.Pipeline().GetRootGrid();
  ASSERT_NE(solver_grid, nullptr);
  ASSERT_EQ(solver_grid->Children().size(), 1u);
  const CSolverGrid& main = *solver_grid->Children()[0];
  ASSERT_EQ(main.Children().size(), 1u);  // the zone's grid nested in the main one
  const auto cells_of = [](const CSolverGrid& g) {
    return std::int64_t{g.Nodes(0).Count() - 1} * (g.Nodes(1).Count() - 1) * (g.Nodes(2).Count() - 1);
  };
  const std::int64_t nested = cells_of(*main.Children()[0]);
  ASSERT_GT(nested, 0);
  const std::string row = "<tr><td>Grid Size (cells)</td><td>";

  ASSERT_TRUE(f.doc.SetCurrentObject(f.doc.GetRoot(), true, true, true));
  const std::string package = Page(nullptr, solver_grid);
  const std::size_t at = package.find(row + std::to_string(cells_of(main) + nested) + "</td></tr>");
  ASSERT_NE(at, std::string::npos) << package;
  EXPECT_LT(package.find("Number of objects with power"), at);
  EXPECT_EQ(package.find(row, at + 1), std::string::npos);  // one line, not one per grid

  ASSERT_TRUE(f.doc.SetCurrentObject(zone, true, true, true));
  EXPECT_NE(Page(nullptr, solver_grid).find(row + std::to_string(nested) + "</td></tr>"), std::string::npos);
  // A group without a zone of its own has no such line.
  ASSERT_TRUE(f.doc.SetCurrentObject(rack, true, true, true));
  EXPECT_EQ(Page(nullptr, solver_grid).find("Grid Size (cells)"), std::string::npos);
}

// An imported body shows its approximation steps; the report mode adds how far the gridded volume
// is from the body's.
TEST_F(ObjectInfoTest, AnImportedBodyShowsItsStepsAndInReportModeItsVolumetricAccuracy) {
  RegisterParametricKinds();
  Ref<CImportObj> body = parametric_testing::ImportedBoxBody(0.04, 0.02, 0.01);
  CImportObjLayout& layout = *body->Layout();
  const double steps[3] = {0.001, 0.002, 0.0005};
  for (int a = 0; a < 3; ++a) {
    layout.autoResolution[a] = 0;
    layout.resolution[a] = steps[a];
  }
  layout.gridVolume = 0.9 * layout.bodyVolume;  // 7.2 of 8 cm^3
  interior->AddChild(body.get());
  ASSERT_TRUE(f.doc.SetCurrentObject(body.get(), true, true, true));
  const std::string resolution =
      "<h3>Resolution</h3>\n<table>\n"
      "<tr><td>dx</td><td>1 <a href=\"www.mm\">mm</a></td></tr>\n"
      "<tr><td>dy</td><td>2 <a href=\"www.mm\">mm</a></td></tr>\n"
      "<tr><td>dz</td><td>0.5 <a href=\"www.mm\">mm</a></td></tr>\n"
      "</table>\n";
  const std::string plain = Page(nullptr);
  ASSERT_NE(plain.find(resolution), std::string::npos) << plain;
  EXPECT_EQ(plain.find("Volumetric Accuracy"), std::string::npos);
  const std::string detailed = Page(nullptr, nullptr, true);
  EXPECT_NE(detailed.find(resolution +
                          "<h3>Volumetric Accuracy</h3>\n<table>\n"
                          "<tr><td>Volume</td><td>7.2 <a href=\"www.cm^3\">cm^3</a></td></tr>\n"
                          "<tr><td>Error (%)</td><td>10</td></tr>\n"
                          "</table>\n"),
            std::string::npos)
      << detailed;
}

TEST(InfoPageLinks, AUnitLinkNamesItsUnit) {
  EXPECT_EQ(UnitOfLink("www.mm"), "mm");
  EXPECT_EQ(UnitOfLink("www.deg_C"), "deg_C");
  EXPECT_EQ(UnitOfLink("www."), "");
  EXPECT_EQ(UnitOfLink("http://example.org"), "");
}

}  // namespace
}  // namespace modeller
