#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <fstream>
#include <functional>
#include <sstream>
#include <random>
#include <limits>
#include <cstring>
#include <streambuf>

#include "input/tests/input_fixture.hpp"
#include "elements/arb_props.hpp"
#include "elements/element_lists.hpp"
#include "elements/element_store.hpp"
#include "elements/heat_sources.hpp"
#include "state/radiation_tables.hpp"
#include "modeller/grid/elements-file/device_records.hpp"
#include "modeller/grid/elements-file/elements_file.hpp"
#include "modeller/grid/elements-file/flow_records.hpp"
#include "modeller/grid/elements-file/surface_records.hpp"
#include "modeller/grid/elements-file/volume_records.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/cooler.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/resistor_network.hpp"
#include "modeller/model/props/submodel.hpp"
#include "modeller/model/props/loss_correlations.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "run/solver_run.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/full_disk_buffer.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller {
namespace {

using grid_testing::AddBlock;
using grid_testing::AddZone;
using grid_testing::Box;

struct FileFixture : doc_testing::DocFixture {
  FileFixture() {
    doc.InitNewDocument();
    const double size[3] = {0.1, 0.1, 0.1};
    doc.ResizeModel(size, nullptr, false);
    interior = doc.GetRoot()->GetInterior();
    CObjectGrid* g = doc.GetRoot()->GetObjectGrid();
    g->GetSettings()->AutomaticGrid = 0;
    for (int a = 0; a < 3; ++a) {
      g->GetAxis(a)->RemoveAllNodes();
      for (int i = 1; i < 10; ++i) g->GetAxis(a)->AddPosition(0.01 * i);
    }
  }
  CSolvElemsContainer& Root() {
    doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
    return *grid.Pipeline().GetElements(true);
  }
  std::string Write(CSolvElemsContainer& root) {
    std::ostringstream out;
    ElementsFileOptions options;
    options.model_root = doc.GetRoot();
    EXPECT_TRUE(WriteElementsFile(doc, out, root, options, stamp));
    return out.str();
  }
  CGroupObj* interior = nullptr;
  CDocGrid grid{doc};
  SolverRunStamp stamp;
};

std::string LineAfter(const std::string& text, const std::string& name, std::size_t from = 0) {
  const std::size_t at = text.find(name, from);
  if (at == std::string::npos) return "";
  const std::size_t start = text.rfind('\n', at) + 1;
  return text.substr(start, at - start);
}

TEST(ElementsFile, ABlockBetweenKnownLinesTakesItsCellsInPlainNumbering) {
  FileFixture f;
  AddBlock(f.interior, Box(0.02, 0.03, 0.04, 0.05, 0.07, 0.09), "B");
  const std::string text = f.Write(f.Root());
  const std::size_t at = text.find("/B\n65535\n");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string cells =
      "       3       5       iBeg, iEnd\n       4       7       jBeg, jEnd\n       5       9       kBeg, kEnd\n";
  EXPECT_EQ(text.substr(at + 9, cells.size()), cells) << text;
  EXPECT_EQ(LineAfter(text, "Number of GRDBLK"), "       0               ");
}

TEST(ElementsFile, BlocksAndNestedBlocksAreCountedByTheSolversReader) {
  FileFixture f;
  AddBlock(f.interior, Box(0.02, 0.03, 0.04, 0.05, 0.07, 0.09), "B");
  AddZone(f.interior, Box(0.06, 0.01, 0.01, 0.09, 0.09, 0.09), false);
  CSolvElemsContainer& root = f.Root();
  const std::string text = f.Write(root);
  EXPECT_NE(text.find("GRDBLK\n2\n       1\n"), std::string::npos) << text;
  EXPECT_EQ(LineAfter(text, "Number of GRDBLK"), "       1               ");
  EXPECT_EQ(LineAfter(text, "Max. Table Size"), "       1               ");
  std::ostringstream grid_text;
  ASSERT_TRUE(WriteGridFile(f.doc, grid_text, root, f.stamp));
  solver::testing::RunFolder folder;
  solver::testing::CaseSpec desc = solver::testing::minimal_case();
  desc.grid.raw = grid_text.str();
  desc.elements.raw = text;
  const solver::testing::Captured run = solver::testing::run_input(folder, desc, solver::testing::Stage::kElementCounts);
  ASSERT_FALSE(run.stopped) << run.out << "\n" << text;
}

// The record lines that follow an object's index lines, up to the next separator.
std::string RecordOf(const std::string& text, const std::string& path) {
  std::size_t at = text.find(path + "\n65535\n");
  if (at == std::string::npos) return "";
  for (int i = 0; i < 5; ++i) at = text.find('\n', at) + 1;
  return text.substr(at, text.find("#\n", at) - at);
}

TEST(ElementsFile, SolidRecordsFollowTheirThermalModel) {
  RegisterVolumeRecordWriters();
  FileFixture f;
  f.doc.GetGlobalSettings()->fTemperature = 300.0;
  auto* conducting = static_cast<CProps_SBL*>(AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.04, 0.04, 0.04), "C")->GetProps());
  conducting->initialTemperature = 310.0;
  auto* fixed = static_cast<CProps_SBL*>(AddBlock(f.interior, Box(0.06, 0.06, 0.06, 0.08, 0.08, 0.08), "T")->GetProps());
  fixed->blockType = CProps_SBL::kSpecifiedTemperature;
  Ref<CPieceLinearFunc> over_time(new CPieceLinearFunc);
  over_time->Add(0.0, 320.0);
  over_time->Add(10.0, 330.0);
  fixed->specifiedTemperature.SetIndependentValue(325.0);
  fixed->specifiedTemperature.SetDependenceFunc(over_time.get());
  const std::string steady = f.Write(f.Root());
  const std::string c = RecordOf(steady, "/C");
  EXPECT_EQ(c.substr(0, 34), "       2               type_SOLID\n") << c;
  EXPECT_NE(c.find("       F               SBL.useTable\n       1               SBL.lam.numPoints\n"), std::string::npos) << c;
  EXPECT_NE(c.find("       1               SBL.Temperature.numPoints\n  0.000000000E+00      #0: SBL.Temperature.Time\n"
                   "  1.000000000E+01      #0: SBL.Temperature.T\n"),
            std::string::npos)
      << c;
  EXPECT_NE(c.find("rjs_RESISTOR"), std::string::npos);
  // A fixed temperature over time: its constant alone in a steady run, every point in a
  // transient one, relative to the ambient.
  const std::string t = RecordOf(steady, "/T");
  EXPECT_EQ(t.substr(0, 34), "       1               type_SOLID\n");
  EXPECT_NE(t.find("       1               SBL.Temperature.numPoints\n  0.000000000E+00      #0: SBL.Temperature.Time\n"
                   "  2.500000000E+01      #0: SBL.Temperature.T\n"),
            std::string::npos)
      << t;
  std::ostringstream out;
  ElementsFileOptions options;
  options.model_root = f.doc.GetRoot();
  options.transient = true;
  ASSERT_TRUE(WriteElementsFile(f.doc, out, f.Root(), options, f.stamp));
  EXPECT_NE(RecordOf(out.str(), "/T").find("       2               SBL.Temperature.numPoints\n"), std::string::npos);
  EXPECT_EQ(LineAfter(out.str(), "Max. Table Size"), "       2               ");
}

// Plate-like records take their axes from the element's normal (the tangents in turn after it); a wall patch's power is a flux
// over the patch; a heat source over time has its table only in a transient run.
TEST(ElementsFile, SurfaceRecordsFollowTheNormalAndTheRunMode) {
  RegisterSurfaceRecordWriters();
  FileFixture f;
  CCompObj* plate = AddBlock(f.interior, Box(0.02, 0.02, 0.05, 0.04, 0.06, 0.05), "P", kGeomRect);
  auto* plt = new CProps_PLT;
  plt->conductivity[0] = 1.0;
  plt->conductivity[1] = 2.0;
  plt->conductivity[2] = 3.0;
  plate->SetProps(plt);
  CCompObj* fan = AddBlock(f.interior, Box(0.06, 0.06, 0.07, 0.08, 0.08, 0.07), "F", kGeomRect);
  auto* fn = new CProps_FAN;
  fn->flowDirection[0] = 0.1;
  fn->flowDirection[1] = 0.2;
  fn->flowDirection[2] = 0.3;
  fan->SetProps(fn);
  CCompObj* patch = AddBlock(f.interior, Box(0.01, 0.01, 0.09, 0.03, 0.05, 0.09), "W", kGeomRect);
  auto* wall = new CProps_EWP;
  wall->wallType = CProps_EWP::kPower;
  wall->power.SetValue(10.0);
  patch->SetProps(wall);
  CCompObj* source = AddBlock(f.interior, Box(0.06, 0.06, 0.01, 0.08, 0.08, 0.03), "H");
  auto* hs = new CProps_HS3;
  hs->powerMode = CProps_HSx::kTime;
  Ref<CPieceLinearFunc> over_time(new CPieceLinearFunc);
  over_time->Add(0.0, 1.0);
  over_time->Add(5.0, 2.0);
  hs->timePower.SetDependenceFunc(over_time.get());
  source->SetProps(hs);
  const std::string steady = f.Write(f.Root());

  const std::string p = RecordOf(steady, "/P");
  ASSERT_FALSE(p.empty()) << steady;
  EXPECT_NE(p.find("  3.000000000E+00      lam_PLATE\n  1.000000000E+00      lam_PLATE_X\n"
                   "  2.000000000E+00      lam_PLATE_Y\n"),
            std::string::npos)
      << p;
  const std::string fr = RecordOf(steady, "/F");
  EXPECT_NE(fr.find("  3.000000000E-01      FlowDir_Norm\n  1.000000000E-01      FlowDir_X\n"
                    "  2.000000000E-01      FlowDir_Y\n"),
            std::string::npos)
      << fr;
  // 10 W over 0.02 m by 0.04 m, with the sign turned.
  const std::string w = RecordOf(steady, "/W");
  EXPECT_EQ(w.substr(0, 33), "       2               type_WALL\n") << w;
  EXPECT_NE(w.find("       1               EWP.HeatFlux.numPoints\n  0.000000000E+00      #0: EWP.HeatFlux.Time\n"
                   " -1.250000000E+04      #0: EWP.HeatFlux.q\n"),
            std::string::npos)
      << w;
  const std::string h = RecordOf(steady, "/H");
  EXPECT_EQ(h.substr(0, 33), "       1               Type_HSRC\n") << h;
  EXPECT_NE(h.find("       0               HSRC.power.numPoints\n"), std::string::npos) << h;

  std::ostringstream out;
  ElementsFileOptions options;
  options.model_root = f.doc.GetRoot();
  options.transient = true;
  ASSERT_TRUE(WriteElementsFile(f.doc, out, f.Root(), options, f.stamp));
  const std::string ht = RecordOf(out.str(), "/H");
  EXPECT_EQ(ht.substr(0, 33), "       5               Type_HSRC\n") << ht;
  EXPECT_NE(ht.find("       2               HSRC.power.numPoints\n"), std::string::npos) << ht;
}

// An extracting flow source normal to z: the flow turned negative, the direction from z then x and
// y, one point (0, 0) for the ambient temperature, and one line per inlet, empty for the null
// identifier and for one no object carries. The solver reads the whole set without a stop.
TEST(ElementsFile, AFlowSourceRecordIsReadByTheSolver) {
  RegisterSurfaceRecordWriters();
  RegisterVolumeRecordWriters();
  FileFixture f;
  CCompObj* target = AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.04, 0.04, 0.04), "T");
  target->SetId(GUID{7, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}});
  CCompObj* source = AddBlock(f.interior, Box(0.05, 0.06, 0.05, 0.08, 0.08, 0.05), "S", kGeomRect);
  auto* fsr = new CProps_FSR;
  fsr->sink = 1;
  fsr->massFlowRate = 0.002;
  fsr->direction[0] = 0.1;
  fsr->direction[1] = 0.2;
  fsr->direction[2] = 0.3;
  fsr->inlets = {target->GetId(), GUID{}, GUID{8, 1, 2, {}}};
  fsr->returnAirTemperature = 300.0;
  source->SetProps(fsr);
  CSolvElemsContainer& root = f.Root();
  std::ostringstream out;
  ElementsFileOptions options;
  options.model_root = f.doc.GetRoot();
  options.document = &f.doc;  // the inlets' paths are found in its model
  ASSERT_TRUE(WriteElementsFile(f.doc, out, root, options, f.stamp));
  const std::string text = out.str();
  const std::string r = RecordOf(text, "/S");
  ASSERT_FALSE(r.empty()) << text;
  EXPECT_TRUE(r.starts_with(" -2.000000000E-03      MSRC.MassFlowRate\n  3.000000000E-01      MSRC.FlowDir.Norm\n"))
      << r;
  EXPECT_NE(r.find("  1.000000000E-01      MSRC.FlowDir.X\n  2.000000000E-01      MSRC.FlowDir.Y\n"), std::string::npos)
      << r;
  EXPECT_NE(r.find("       1               MSRC.AmbTemperature.numPoints\n  0.000000000E+00      "
                   "#0: MSRC.AmbTemperature.Time\n  0.000000000E+00      #0: MSRC.AmbTemperature.T\n"),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("       3               MSRC.NumberInlet\n/Interior/T\n\n\n  3.000000000E+02      MSRC.ReturnAirTemperature\n"),
            std::string::npos)
      << r;
  EXPECT_EQ(LineAfter(text, "Number of FSRs"), "       1               ");
  EXPECT_EQ(LineAfter(text, "Max. Table Size"), "       3               ");

  std::ostringstream grid_text;
  ASSERT_TRUE(WriteGridFile(f.doc, grid_text, root, f.stamp));
  solver::testing::RunFolder folder;
  solver::testing::CaseSpec desc = solver::testing::minimal_case();
  desc.grid.raw = grid_text.str();
  desc.elements.raw = text;
  solver::testing::reset_input_state();
  const auto batch = folder.write(desc);
  const solver::testing::Captured full = solver::testing::capture([&] {
    std::ifstream list(batch);
    solver::Read_RunInput(&list);
  });
  EXPECT_FALSE(full.stopped) << full.out << "\n" << text;
}

TEST(ElementsFile, RealsAndIntegersAreWrittenAsPrintfWritesThem) {
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.5, 293.15, 1e-5, 9.9999999995, 9.99999999949, 1e100, -1e-100,
                                5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 random(5);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    // Ties and near-ties at the ninth place.
    values.push_back(static_cast<double>(static_cast<std::int64_t>(bits % 2000000000000LL)) / 1000.0 + 0.0000000005);
  }
  for (double v : values) {
    char expected[64], got[32];
    std::snprintf(expected, sizeof expected, "%17.9E", v);
    const std::size_t n = FormatReal(v, got);
    ASSERT_EQ(std::string(got, n), expected) << v;
  }
  std::ostringstream out;
  CElementsFile file(out);
  file.Int(-12, "a");
  file.Int(123456789012LL, "b");
  file.Real(-2.5, "c");
  EXPECT_EQ(out.str(), "     -12               a\n123456789012               b\n -2.500000000E+00      c\n");
}

// Keeps what it is given and cannot seek, as a pipe.
class PipeBuffer : public std::streambuf {
 public:
  std::string text;

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) text.push_back(static_cast<char>(c));
    return c;
  }
};

// The turbulence of entering air is the dimensionless level under the document's model 1 (the
// solver's transported subgrid energy, which reads an intensity) and the eddy viscosity under
// every other: the solver's default model reading 0.03 as m2/s would blow two thousand times
// air's viscosity into the box.
TEST(ElementsFile, EnteringTurbulenceFollowsTheDocumentsModel) {
  RegisterSurfaceRecordWriters();
  RegisterVolumeRecordWriters();
  struct Case {
    std::int32_t model;
    const char* source_line;
    const char* fan_line;
  };
  for (const Case& c : {Case{1, "  3.000000000E-02      MSRC.Turbulence\n", "  2.000000000E-02      turb_FAN\n"},
                        Case{5, "  5.000000000E-04      MSRC.Turbulence\n", "  4.000000000E-04      turb_FAN\n"},
                        Case{0, "  5.000000000E-04      MSRC.Turbulence\n", "  4.000000000E-04      turb_FAN\n"}}) {
    SCOPED_TRACE(c.model);
    FileFixture f;
    f.doc.GetGlobalSettings()->nTurbModel = c.model;
    auto* fsr = new CProps_FSR;  // intensity 0.03, viscosity 5e-4 by default
    AddBlock(f.interior, Box(0.05, 0.06, 0.05, 0.08, 0.08, 0.05), "S", kGeomRect)->SetProps(fsr);
    auto* fan = new CProps_FAN;
    fan->turbulenceLevel = 0.02;
    fan->turbulentViscosity = 4e-4;
    AddBlock(f.interior, Box(0.02, 0.02, 0.03, 0.04, 0.04, 0.03), "F", kGeomRect)->SetProps(fan);
    CSolvElemsContainer& root = f.Root();
    std::ostringstream out;
    ElementsFileOptions options;
    options.model_root = f.doc.GetRoot();
    options.document = &f.doc;
    ASSERT_TRUE(WriteElementsFile(f.doc, out, root, options, f.stamp));
    const std::string text = out.str();
    EXPECT_NE(RecordOf(text, "/S").find(c.source_line), std::string::npos) << RecordOf(text, "/S");
    EXPECT_NE(RecordOf(text, "/F").find(c.fan_line), std::string::npos) << RecordOf(text, "/F");
  }
}

TEST(ElementsFile, TheTableSizeCoversListsTheSetsOwnQueryLeavesOut) {
  // A record that writes a list its set does not count as a table, in the nested block; the
  // count is mended after the records, in place or (wider than its field) by writing the block
  // again, on a stream that seeks; a pipe takes each block from a buffer. Both give one text.
  struct Case {
    std::int32_t length;
    const char* line;
  };
  for (const Case k : {Case{12, "      12               "}, Case{123456789, "123456789               "}}) {
    const PropsKindHooks saved = GetPropsKindHooks(kPropsFAN);
    PropsKindHooks hooks = saved;
    hooks.write_solver_record = [&](const CModelProps&, CElementsFile& file, const CSolverElement&, IModelDocument*) {
      file.NoteList(k.length);
      file.Text("inlets");
    };
    RegisterPropsKindHooks(kPropsFAN, hooks);
    FileFixture f;
    AddBlock(f.interior, Box(0.01, 0.01, 0.01, 0.03, 0.03, 0.03), "B");
    AddZone(f.interior, Box(0.05, 0.05, 0.01, 0.09, 0.09, 0.09), false);
    CCompObj* fan = AddBlock(f.interior, Box(0.06, 0.06, 0.03, 0.08, 0.08, 0.03), "F", kGeomRect);
    fan->SetProps(CreateModelProps(kPropsFAN));
    ASSERT_EQ(fan->GetProps()->GetMaxTableSize(), 1);
    CSolvElemsContainer& root = f.Root();
    const std::string text = f.Write(root);
    PipeBuffer pipe;
    std::ostream out(&pipe);
    ElementsFileOptions options;
    options.model_root = f.doc.GetRoot();
    EXPECT_TRUE(WriteElementsFile(f.doc, out, root, options, f.stamp));
    RegisterPropsKindHooks(kPropsFAN, saved);
    const std::size_t block2 = text.find("       2               Number of Grid Block");
    ASSERT_NE(block2, std::string::npos) << text;
    EXPECT_EQ(LineAfter(text, "Max. Table Size"), "       1               ") << text;
    EXPECT_EQ(LineAfter(text, "Max. Table Size", block2), k.line) << text;
    const std::size_t body = text.find("BEGINGB");
    ASSERT_NE(pipe.text.find("BEGINGB"), std::string::npos);
    EXPECT_EQ(text.substr(body), pipe.text.substr(pipe.text.find("BEGINGB")));
  }
}

TEST(ElementsFile, AVirtualSolidIsWrittenWithoutItsRecordAndNotCountedAndSurfacesAreRefined) {
  RegisterVolumeRecordWriters();
  FileFixture f;
  AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.04, 0.04, 0.04), "V");
  CSolvElemsContainer& root = f.Root();
  CSolvElemsContainer& block = *root.Children()[0];
  CSolvElem* solid = nullptr;
  for (const auto& e : block.Elements())
    if (e->PropsKind() == kPropsSBL) solid = e.get();
  ASSERT_NE(solid, nullptr);
  solid->virtual_solid = 1;
  // A surface over the block's 2 x 2 x 2 cells with one triangle 0.4 m wide: split to 10 cells
  // of 0.01 m; a second surface spanning no cell stays whole.
  for (bool flat : {false, true}) {
    ElementNodes n = solid->nodes;
    if (flat) n[1] = n[0], n[3] = n[2], n[5] = n[4];
    auto* s = block.Append<CSolvElemSurface>(solid->owner, solid->props.get(), n);
    SurfacePolygon t;
    t.v[1][0] = 0.4;
    t.v[2][1] = 0.05;
    s->polygons.push_back(t);
  }
  const std::string text = f.Write(root);
  EXPECT_EQ(LineAfter(text, "Number of SOLIDs"), "       0               ");
  const std::size_t at = text.find("VSOLID\n");
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.substr(text.find("kBeg, kEnd\n", at) + 11, 2), "#\n");  // straight to the next record
  const std::size_t first = text.find("NumTriangles");
  const std::size_t second = text.find("NumTriangles", first + 1);
  ASSERT_NE(second, std::string::npos);
  // Split until no piece is wider than 0.1 m (the pieces' widths are the splitter's own test).
  EXPECT_GT(std::stoi(LineAfter(text, "NumTriangles")), 4);
  EXPECT_EQ(LineAfter(text, "NumTriangles", first + 1), "       1               ");
  EXPECT_EQ(LineAfter(text, "NumEdges"), "       3               ");
}

TEST(ElementsFile, ABlockInAWidenedNestedBlockCountsThePartnerCellBelow) {
  FileFixture f;
  AddBlock(f.interior, Box(0.06, 0.02, 0.02, 0.08, 0.04, 0.04), "N");
  CGroupObj* zone = AddZone(f.interior, Box(0.05, 0.01, 0.01, 0.09, 0.09, 0.09), false);
  CObjectGrid* g = zone->GetObjectGrid();
  g->GetSettings()->AutomaticGrid = 0;
  for (int a = 0; a < 3; ++a) g->GetAxis(a)->RemoveAllNodes();
  CSolvElemsContainer& root = f.Root();
  const CSolverGrid& nested = *root.Children()[0]->Children()[0]->GetGrid();
  ASSERT_EQ(nested.Nodes(0).GetCoordinates(), (std::vector<double>{0.05, 0.06, 0.08, 0.09}));
  double beyond = 0.0;
  ASSERT_TRUE(nested.HasLineBeyond(0, 0, beyond));
  const std::string text = f.Write(root);
  // Block 2 numbers its cells from the parent's cell below it: 0.06..0.08 is its third cell;
  // the heat source goes by lines, one on.
  const std::size_t block2 = text.find("       2               Number of Grid Block");
  ASSERT_NE(block2, std::string::npos) << text;
  const std::size_t solid = text.find("SOLID\n", block2), source = text.find("HSRC\n", block2);
  ASSERT_NE(solid, std::string::npos);
  ASSERT_NE(source, std::string::npos);
  EXPECT_EQ(text.substr(text.find("iBeg", solid) - 23, 16), "       3       3");
  EXPECT_EQ(text.substr(text.find("iBeg", source) - 23, 16), "       2       3");
}

TEST(ElementsFile, AVolumeContinuingIntoAWidenedBlockReachesItsPartnerCell) {
  FileFixture f;
  CCompObj* porous = AddBlock(f.interior, Box(0.03, 0.02, 0.02, 0.06, 0.04, 0.04), "P");
  porous->SetProps(CreateModelProps(kPropsPVR));
  CGroupObj* zone = AddZone(f.interior, Box(0.05, 0.01, 0.01, 0.09, 0.09, 0.09), false);
  zone->GetObjectGrid()->GetSettings()->AutomaticGrid = 0;
  for (int a = 0; a < 3; ++a) zone->GetObjectGrid()->GetAxis(a)->RemoveAllNodes();
  const std::string text = f.Write(f.Root());
  const std::size_t block2 = text.find("       2               Number of Grid Block");
  const std::size_t at = text.find("POROUS\n", block2);
  ASSERT_NE(at, std::string::npos) << text;
  // Its part in block 2 starts at the zone's low face: cell 1 is the parent's cell below.
  EXPECT_EQ(text.substr(text.find("iBeg", at) - 23, 16), "       1       2") << text.substr(at, 300);
}

TEST(ElementsFile, AWriteFailurePartWayIsReported) {
  FileFixture f;
  AddBlock(f.interior, Box(0.02, 0.03, 0.04, 0.05, 0.07, 0.09), "B");
  CSolvElemsContainer& root = f.Root();
  const std::size_t whole = f.Write(root).size();
  for (std::size_t room : {std::size_t{10}, whole / 2, whole - 5}) {
    grid_testing::FullDiskBuffer buffer(room);
    std::ostream out(&buffer);
    ElementsFileOptions options;
    options.model_root = f.doc.GetRoot();
    EXPECT_FALSE(WriteElementsFile(f.doc, out, root, options, f.stamp)) << room;
  }
  EXPECT_FALSE(WriteElementsFile(f.doc, std::string("/nonexistent-folder/elements.dat"), root, ElementsFileOptions{}, f.stamp));
}

// The grid and elements files of the fixture's model read by the solver's full input reader
// in-process; the element stores keep what it read.
solver::testing::Captured ReadBySolver(FileFixture& f, CSolvElemsContainer& root, const std::string& elements) {
  std::ostringstream grid_text;
  EXPECT_TRUE(WriteGridFile(f.doc, grid_text, root, f.stamp));
  solver::testing::RunFolder folder;
  solver::testing::CaseSpec desc = solver::testing::minimal_case();
  desc.grid.raw = grid_text.str();
  desc.elements.raw = elements;
  solver::testing::reset_input_state();
  const auto batch = folder.write(desc);
  return solver::testing::capture([&] {
    std::ifstream list(batch);
    solver::Read_RunInput(&list);
  });
}

Ref<CPieceLinearFunc> Curve(std::initializer_list<std::pair<double, double>> points) {
  Ref<CPieceLinearFunc> f(new CPieceLinearFunc);
  for (const auto& [x, y] : points) f->Add(x, y);
  return f;
}

// One object of a kind in a model of its own, written through the registered record and read
// back by the solver: the values must arrive where the solver keeps them (element 1, block 1).
struct RecordCase {
  const char* name;
  const char* keyword;
  TBox3D box;
  std::int32_t geometry;
  std::function<CModelProps*()> make;
  std::function<void()> check;
  std::array<double, 3> axes{0, 0, 0};  // signed local axis per world row; unturned when 0
};

void RegisterAllRecordWriters() {
  RegisterVolumeRecordWriters();
  RegisterSurfaceRecordWriters();
  RegisterFlowRecordWriters();
  RegisterDeviceRecordWriters();
}

TEST(ElementsFile, EveryPropertyRecordArrivesWhereTheSolverKeepsIt) {
  RegisterAllRecordWriters();
  const TBox3D plate_z = Box(0.02, 0.02, 0.05, 0.04, 0.06, 0.05);  // 0.02 by 0.04, normal to z
  const TBox3D volume = Box(0.02, 0.02, 0.02, 0.05, 0.04, 0.07);    // 0.03 by 0.02 by 0.05
  // Turned so that its y axis points along +z and its z axis along -y (it then spans y 0.02..0.05).
  const TBox3D turned = Box(0.05, 0.05, 0.05, 0.07, 0.07, 0.08);
  const std::array<double, 3> y_up{1, -3, 2};
  const std::vector<RecordCase> cases = {
      {"a vent whose flow rate follows a curve: flow rate over the face area", "VENT", plate_z, kGeomRect,
       [] {
         auto* s = new CProps_EVT;
         s->ventType = CProps_EVT::kCustomFilter;
         s->customOpenRatio = 0.3;
         s->flowMode = 0;
         s->flowRate.SetDependenceFunc(Curve({{10.0, 0.0008}, {40.0, 0.0016}}).get());
         s->thickness = 0.004;
         s->turbulenceLevel = 0.05;  // model 1's: the document's model is another
         s->turbulentViscosity = 2e-4;
         s->failedFan = 1;
         s->ambientTemperature.SetValue(300.0);
         return s;
       },
       [] {
         const auto& v = solver::vents();
         EXPECT_EQ(v.type_VENT(1, 1), 1);
         EXPECT_DOUBLE_EQ(v.kpp_VENT(1, 1), 0.3);
         EXPECT_DOUBLE_EQ(v.h_VENT(1, 1), 0.004);
         EXPECT_DOUBLE_EQ(v.turb_VENT(1, 1), 2e-4);
         ASSERT_EQ(v.NResCurve_VENT(1, 1), 2);
         EXPECT_DOUBLE_EQ(v.ResCurve_VENT(1, 2, 2, 1), 40.0);                  // pressure drop
         EXPECT_NEAR(v.ResCurve_VENT(1, 1, 1, 1), 0.0008 / (0.02 * 0.04), 1e-12);  // velocity
         EXPECT_NEAR(v.ResCurve_VENT(1, 1, 2, 1), 2.0, 1e-12);
         EXPECT_TRUE(v.isFailedFan_VENT(1, 1));
       }},
      {"a louvred perforated plate: free area from pitch and slats, its loss, no permeability", "PERF", plate_z,
       kGeomRect,
       [] {
         auto* s = new CProps_PPR;
         s->objectType = CProps_PPR::kGrille;
         s->slatPitch = 0.01;
         s->slatThickness = 0.002;
         s->airFilter = 1;
         return s;
       },
       [] {
         const auto& p = solver::perfs();
         EXPECT_EQ(p.type_PERF(1, 1), 3);
         // The grille's loss over the component's own x extent (0.02 m).
         const double loss = GrilleLoss(0.01, 0.002, 0.0, 0.001, 0.02);
         EXPECT_GT(loss, 0.0);
         EXPECT_NEAR(p.cFlt_PERF(1, 1), loss, 1e-9 * loss);  // ten digits in the file
         EXPECT_NEAR(p.kpp_PERF(1, 1), 0.8, 1e-12);
         EXPECT_DOUBLE_EQ(p.kFlt_PERF(1, 1), 1e20);
         EXPECT_TRUE(p.Filter_PERF(1, 1));
         EXPECT_FALSE(p.isFailedFan_PERF(1, 1));
       }},
      {"a contact resistance: one conductivity on every axis, fixed roughness and resistance", "PLATE", plate_z,
       kGeomRect,
       [] {
         auto* s = new CProps_CTR;
         s->contactType = CProps_CTR::kInterface;
         s->interfaceConductivity = 5.0;
         s->thickness = 0.0005;
         return s;
       },
       [] {
         const auto& p = solver::plates();
         EXPECT_EQ(p.type_PLATE(1, 1), 2);
         EXPECT_DOUBLE_EQ(p.h_PLATE(1, 1), 0.0005);
         EXPECT_DOUBLE_EQ(p.lam_PLATE(1, 1), 5.0);
         EXPECT_DOUBLE_EQ(p.lam_PLATE_T1(1, 1), 5.0);
         EXPECT_DOUBLE_EQ(p.lam_PLATE_T2(1, 1), 5.0);
       }},
      {"a thermo-electric cooler driven by current, its cold side along +y", "TEC", volume, kGeomBox,
       [] {
         auto* s = new CProps_TEC;
         s->driveMode = CProps_TEC::kCurrent;
         s->current = 1.5;
         s->coupleCount = 31;
         s->resistivity.SetValue(1e-5);
         s->seebeck.SetValue(2e-4);
         s->coupleConductivity.SetValue(1.5);
         return s;
       },
       [] {
         const auto& c = solver::coolers();
         EXPECT_EQ(c.type_TEC(1, 1), 2);
         EXPECT_EQ(c.nrmCold_TEC(1, 1), 2);
         EXPECT_DOUBLE_EQ(c.I_TEC(1, 1), 1.5);
         EXPECT_EQ(c.NCouples_TEC(1, 1), 31);
         EXPECT_DOUBLE_EQ(c.GFactor_TEC(1, 1), 0.00118);
         EXPECT_DOUBLE_EQ(c.lam_TEC(1, 2, 1, 1), 1.5);
       }},
      {"a resistor network: its direction, power and every resistor", "DELPHI", volume, kGeomBox,
       [] {
         auto* s = new CProps_RNT;
         s->power.SetValue(3.0);
         s->resistors = {{1, 2, 0.5}, {2, 6, 1.5}};
         return s;
       },
       [] {
         const auto& d = solver::delphi()(1, 1);
         EXPECT_EQ(d.dir_DELPHI, 3);
         EXPECT_DOUBLE_EQ(d.power_DELPHI, 3.0);
         ASSERT_EQ(d.nRes_DELPHI, 2);
         EXPECT_EQ(d.res_DELPHI[1].nodeB, 6);
         EXPECT_DOUBLE_EQ(d.res_DELPHI[1].R, 1.5);
       }},
      {"a sub-model output stored beside the project: its absolute path", "SBDOUT", volume, kGeomBox,
       [] {
         auto* s = new CProps_SMO;
         s->fileName = "out\\sub.dat";
         return s;
       },
       [] { EXPECT_EQ(solver::sbdouts().FileName_SBDOUT(1, 1).str(), "/runs/project/out/sub.dat"); }},
      {"a porous volume with a flow-rate curve along z: flow rate over its x by y section", "POROUS", volume, kGeomBox,
       [] {
         auto* s = new CProps_PVR;
         s->objectType = CProps_PVR::kCustomFilter;
         s->customFilterOpenRatio = 0.4;
         s->flowSpec = 0;
         s->flowDirection = 2;
         s->pressureDropTable.SetDependenceFunc(Curve({{5.0, 0.0003}, {20.0, 0.0009}}).get());
         return s;
       },
       [] {
         const auto& p = solver::porous();
         EXPECT_EQ(p.type_POROUS(1, 1), 2);
         EXPECT_DOUBLE_EQ(p.kpp_POROUS(1, 1), 0.4);
         EXPECT_EQ(p.resType_POROUS(1, 1), 1);
         EXPECT_EQ(p.dir_POROUS(1, 1), 3);
         ASSERT_EQ(p.NResCurve_POROUS(1, 1), 2);
         EXPECT_NEAR(p.ResCurve_POROUS(1, 1, 1, 1), 0.0003 / (0.03 * 0.02), 1e-12);
         EXPECT_DOUBLE_EQ(p.ResCurve_POROUS(1, 2, 2, 1), 20.0);
         EXPECT_EQ(p.basePos_POROUS(1, 1), -3);
         EXPECT_EQ(p.finDir_POROUS(1, 1), 2);
       }},
      {"a PCM block melting over no range: the solver's smallest range", "PCM", volume, kGeomBox,
       [] {
         auto* s = new CProps_PCM;
         s->meltingRange = 0.0;
         s->meltingTemperature = 330.0;
         s->latentHeat = 2e5;
         s->conductivityTable.SetValue(0.2);
         s->density.SetValue(800.0);
         s->heatCapacity.SetValue(2000.0);
         return s;
       },
       [] {
         const auto& s = solver::solids();
         EXPECT_EQ(s.type_SOLID(1, 1), 5);
         EXPECT_NEAR(s.TLiquidus_PCM(1, 1) - s.TSolidus_PCM(1, 1), 0.01, 1e-9);
         EXPECT_NEAR(s.TLiquidus_PCM(1, 1), 330.005, 1e-9);
         EXPECT_DOUBLE_EQ(s.LatentHeat_PCM(1, 1), 2e5);
         EXPECT_DOUBLE_EQ(s.rhoTbl_SOLID(1, 2, 1, 1), 800.0);
       }},
      {"a gas region: medium 1 and its gas items in the solver's order", "REGION", volume, kGeomBox,
       [] {
         auto* s = new CProps_RGN;
         s->fluidType = CProps_RGN::kGas;
         s->molarMass = 4.0;
         s->monoatomic = 1;
         s->collisionDiameter = 2.5;
         s->characteristicEnergy = 10.2;
         s->relativeHumidity = 40.0;
         s->gasHeatCapacity = 5193.0;
         s->initialTemperature = 300.0;
         return s;
       },
       [] {
         const auto& r = solver::regions();
         EXPECT_EQ(r.mType_REGION(1, 1), 1);
         EXPECT_DOUBLE_EQ(r.MM_REGION(1, 1), 4.0);
         EXPECT_FALSE(r.Euken_REGION(1, 1));
         EXPECT_DOUBLE_EQ(r.d_stolk_REGION(1, 1), 2.5);
         EXPECT_DOUBLE_EQ(r.param_pf_REGION(1, 1), 10.2);
         EXPECT_DOUBLE_EQ(r.RelHumidity_REGION(1, 1), 40.0);
         EXPECT_DOUBLE_EQ(r.Cp_REGION(1, 1), 5193.0);
         EXPECT_DOUBLE_EQ(r.T_init_REGION(1, 1), 300.0);
       }},
      {"a turned cooler: its cold side along the model's +z", "TEC", turned, kGeomBox,
       [] {
         auto* s = new CProps_TEC;
         s->resistivity.SetValue(1e-5);
         s->seebeck.SetValue(2e-4);
         s->coupleConductivity.SetValue(1.5);
         return s;
       },
       [] { EXPECT_EQ(solver::coolers().nrmCold_TEC(1, 1), 3); }, y_up},
      {"a turned porous volume with flow along its z: flow along the model's y, base on +y, rows along z",
       "POROUS", turned, kGeomBox,
       [] {
         auto* s = new CProps_PVR;
         s->objectType = CProps_PVR::kCustomFilter;
         s->flowDirection = 2;
         s->pressureDropTable.SetDependenceFunc(Curve({{5.0, 0.0004}, {20.0, 0.0009}}).get());
         return s;
       },
       [] {
         const auto& p = solver::porous();
         EXPECT_EQ(p.dir_POROUS(1, 1), 2);
         EXPECT_EQ(p.basePos_POROUS(1, 1), 2);
         EXPECT_EQ(p.finDir_POROUS(1, 1), 3);
         EXPECT_NEAR(p.ResCurve_POROUS(1, 1, 1, 1), 0.0004 / (0.02 * 0.02), 1e-12);  // its own x by y
       },
       y_up},
      {"a resistor network turned: its z along the model's -y", "DELPHI", turned, kGeomBox,
       [] {
         auto* s = new CProps_RNT;
         s->power.SetValue(1.0);
         return s;
       },
       [] { EXPECT_EQ(solver::delphi()(1, 1).dir_DELPHI, -2); }, y_up},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    FileFixture f;
    f.doc.SetPathName("/runs/project/model.hcb");
    CCompObj* comp = AddBlock(f.interior, c.box, "X", c.geometry);
    if (c.axes[0] != 0) {
      ASSERT_TRUE(comp->Transform().SetAxes(c.axes[0], c.axes[1], c.axes[2]));
    }
    comp->SetProps(c.make());
    CSolvElemsContainer& root = f.Root();
    std::ostringstream out;
    ElementsFileOptions options;
    options.model_root = f.doc.GetRoot();
    options.document = &f.doc;
    ASSERT_TRUE(WriteElementsFile(f.doc, out, root, options, f.stamp));
    const std::string text = out.str();
    ASSERT_NE(text.find(std::string(c.keyword) + "\n"), std::string::npos) << text;
    const solver::testing::Captured read = ReadBySolver(f, root, text);
    EXPECT_FALSE(read.stopped) << read.out.substr(read.out.find("ERR")) << "\n" << RecordOf(text, "/Interior/X");
    if (!read.stopped) c.check();
  }
}

// A contact resistance starts from the coolest enclosure side's ambient temperature, relative to
// the global one, in steady and transient runs alike.
// A Joule-heated source on an unturned and a turned block: every field of its record arrives in
// the solver, the current's direction as the world axis of the set's own axis (the solver sizes
// the current density by the source's extent along it).
TEST(ElementsFile, AJouleSourcesRecordIsReadByTheSolverTurnedOrNot) {
  RegisterAllRecordWriters();
  struct Case {
    const char* what;
    std::array<int, 3> axes;  // world axes of the local ones (0: unturned)
  };
  for (const Case& c : {Case{"unturned", {0, 0, 0}}, Case{"local x along world y", {2, 3, 1}}}) {
    SCOPED_TRACE(c.what);
    FileFixture f;
    // Local extents 0.04, 0.02, 0.01; the current flows along local x.
    CCompObj* comp = AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.06, 0.04, 0.03), "J");
    if (c.axes[0] != 0) {
      ASSERT_TRUE(comp->Transform().SetAxes(c.axes[0], c.axes[1], c.axes[2]));
    }
    auto* hs = new CProps_HS3;
    hs->powerMode = CProps_HSx::kJoule;
    hs->current = 2.5;
    hs->currentAxis = 0;
    hs->resistivity = 1.7e-8;
    hs->resistivityCoefficient = 0.0039;
    hs->referenceTemperature = 293.0;
    hs->beginTemperature = 250.0;
    hs->endTemperature = 400.0;
    comp->SetProps(hs);
    CSolvElemsContainer& root = f.Root();
    const std::string text = f.Write(root);
    const solver::testing::Captured read = ReadBySolver(f, root, text);
    ASSERT_FALSE(read.stopped) << read.out << "\n" << RecordOf(text, "/Interior/J");
    ASSERT_EQ(solver::grid().N_HSRC[1], 1);
    const auto& h = solver::heat_sources();
    EXPECT_EQ(h.type_HSRC(1, 1), 6);
    EXPECT_DOUBLE_EQ(h.Current_HSRC(1, 1), 2.5);
    EXPECT_DOUBLE_EQ(h.Resist_HSRC(1, 1), 1.7e-8);
    EXPECT_DOUBLE_EQ(h.Coeff_HSRC(1, 1), 0.0039);
    EXPECT_DOUBLE_EQ(h.Tref_HSRC(1, 1), 293.0);
    EXPECT_DOUBLE_EQ(h.Tbeg_HSRC(1, 1), 250.0);
    EXPECT_DOUBLE_EQ(h.Tend_HSRC(1, 1), 400.0);
    const double along = 0.04, volume = 0.04 * 0.02 * 0.01;
    EXPECT_NEAR(h.curFac_HSRC(1, 1), along * along / (volume * volume), 1e-6 * along * along / (volume * volume));
  }
}

// Two documents side by side, at sea level and on a mountain: each writes its own fan's curve
// (corrected for its own air density) and its own vent's loss (through its own air's viscosity).
TEST(ElementsFile, TwoDocumentsSideBySideEachWriteTheirOwnAir) {
  RegisterAllRecordWriters();
  struct Side {
    double pressure;
    std::unique_ptr<FileFixture> f;
    double viscosity = 0.0;
  };
  Side sides[2] = {{101325.0, std::make_unique<FileFixture>()}, {70000.0, std::make_unique<FileFixture>()}};
  // Both models are built before either is written: nothing may follow the last one made.
  for (Side& side : sides) {
    FileFixture& f = *side.f;
    f.doc.GetGlobalSettings()->fPressure = side.pressure;
    f.doc.GetGlobalSettings()->fTemperature = 300.0;
    f.doc.GetGlobalSettings()->UpdateGasProperties();
    side.viscosity = f.doc.GetKinematicViscosity();
    CCompObj* fan = AddBlock(f.interior, Box(0.03, 0.03, 0.05, 0.06, 0.06, 0.05), "F", kGeomRect);
    auto* set = new CProps_FAN;
    set->curveKind = 1;  // a fan curve
    set->flowRate.SetDependenceFunc(Curve({{0.0, 0.002}, {10.0, 0.0}}).get());  // dP (Pa) to flow (m3/s)
    set->densityCorrection = 1;
    fan->SetProps(set);
    CESideObj* wall = f.doc.GetRoot()->GetEnclosure()->GetSideOf(0, 1);
    wall->SetSideKind(kPropsEVT);
    auto* vent = static_cast<CProps_EVT*>(wall->FindSideProps(kPropsEVT));
    vent->ventType = CProps_EVT::kPerforatedPlate;
  }
  ASSERT_NE(sides[0].viscosity, sides[1].viscosity);
  for (Side& side : sides) {
    SCOPED_TRACE(side.pressure);
    FileFixture& f = *side.f;
    ElementsFileOptions options;
    options.model_root = f.doc.GetRoot();
    std::ostringstream out;
    ASSERT_TRUE(WriteElementsFile(f.doc, out, f.Root(), options, f.stamp));
    const std::string text = out.str();
    // The fan's pressure rises with the density, p / T against 101325 Pa and 293.15 K.
    const double stall = 10.0 * side.pressure / 101325.0 * 293.15 / 300.0;
    const std::string r = RecordOf(text, "/Interior/F");
    ASSERT_NE(r.find("#1: FAN.FlowRate.dP"), std::string::npos) << r;
    EXPECT_NEAR(std::stod(LineAfter(r, "#1: FAN.FlowRate.dP")), stall, 1e-8) << r;
    const CProps_EVT defaults;
    const double loss = PerforatedPlateLoss(defaults.plateOpenRatio,
                                            defaults.holeDiameter * defaults.plateVelocity / side.viscosity,
                                            defaults.thickness);
    const std::size_t vent = text.find("\nVENT\n");
    ASSERT_NE(vent, std::string::npos) << text;
    EXPECT_NEAR(std::stod(LineAfter(text, "cFlt_PERF", vent)), loss, 1e-8 * loss);
  }
}

TEST(ElementsFile, APlateCrossingANestedBlocksFaceReachesThePartnerCell) {
  RegisterAllRecordWriters();
  FileFixture f;
  // A plate in z = 0.05 from x = 0.03 into the zone from x = 0.05, which is widened by the parent's
  // line at x = 0.04.
  AddBlock(f.interior, Box(0.03, 0.02, 0.05, 0.07, 0.04, 0.05), "P", kGeomRect)->SetProps(CreateModelProps(kPropsPLT));
  CGroupObj* zone = AddZone(f.interior, Box(0.05, 0.01, 0.01, 0.09, 0.09, 0.09), false);
  zone->GetObjectGrid()->GetSettings()->AutomaticGrid = 0;
  for (int a = 0; a < 3; ++a) zone->GetObjectGrid()->GetAxis(a)->RemoveAllNodes();
  CSolvElemsContainer& root = f.Root();
  const CSolverGrid& nested = *root.Children()[0]->Children()[0]->GetGrid();
  ASSERT_NEAR(const_cast<CSolverGrid&>(nested).Nodes(0).Coord(1), 0.07, 1e-12);  // the plate ends on the second line
  double beyond = 0.0;
  ASSERT_TRUE(nested.HasLineBeyond(0, 0, beyond));
  ElementsFileOptions options;
  options.model_root = f.doc.GetRoot();
  options.document = &f.doc;
  std::ostringstream out;
  ASSERT_TRUE(WriteElementsFile(f.doc, out, root, options, f.stamp));
  const std::string text = out.str();
  const std::size_t block2 = text.find("       2               Number of Grid Block");
  const std::size_t at = text.find("PLATE\n", block2);
  ASSERT_NE(at, std::string::npos) << text;
  // Along x its part in block 2 begins in cell 1, the parent's cell below the zone's face; along
  // y, where it ends within the zone, its cells are one place on.
  EXPECT_EQ(text.substr(text.find("iBeg", at) - 23, 16), "       1       2") << text.substr(at, 300);
  EXPECT_EQ(text.substr(text.find("jBeg", at) - 23, 16), "       3       3") << text.substr(at, 300);

  const solver::testing::Captured read = ReadBySolver(f, root, text);
  ASSERT_FALSE(read.stopped) << read.out << "\n" << text;
  // The solver's list of block 2's faces holds the plate over x cells 1..2.
  const solver::FaceElem* plate = nullptr;
  const auto& faces = solver::element_lists().FaceElemList;
  for (long e = 1; faces.exists() && e <= faces.upper(0); ++e)
    if (solver::FaceElemList(e, 2).kind == solver::kFacePlate) plate = &solver::FaceElemList(e, 2);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->aMin, 1);
  EXPECT_EQ(plate->aMax, 2);
}

TEST(ElementsFile, AContactResistanceStartsFromTheCoolestSide) {
  RegisterAllRecordWriters();
  FileFixture f;
  auto* opening = dynamic_cast<CCompObj*>(FindNodeByPath(f.doc.GetRoot(), "/Enclosure/Z max/[Enclosure Open]"));
  ASSERT_NE(opening, nullptr);
  CDependentPropImpl* ambient = nullptr;
  ASSERT_TRUE(opening->GetProps()->GetAmbientTemperature(ambient));
  ambient->SetValue(283.15);
  CCompObj* contact = AddBlock(f.interior, Box(0.02, 0.02, 0.05, 0.04, 0.06, 0.05), "C", kGeomRect);
  contact->SetProps(new CProps_CTR);
  CSolvElemsContainer& root = f.Root();
  for (bool transient : {false, true}) {
    ElementsFileOptions options;
    options.model_root = f.doc.GetRoot();
    options.document = &f.doc;
    options.transient = transient;
    std::ostringstream out;
    ASSERT_TRUE(WriteElementsFile(f.doc, out, root, options, f.stamp));
    EXPECT_NE(RecordOf(out.str(), "/Interior/C")
                  .find("       1               PLT.Temperature.numPoints\n  0.000000000E+00      "
                        "#0: PLT.Temperature.Time\n -1.000000000E+01      #0: PLT.Temperature.T\n"),
              std::string::npos)
        << RecordOf(out.str(), "/Interior/C");
  }
}

// A porous volume of a thermal model or resistance type outside those the dialogs set still
// writes every line, so the solver names the bad item instead of reading later items out of
// place.
TEST(ElementsFile, AnUnknownPorousModelIsRefusedByNameNotMisread) {
  RegisterAllRecordWriters();
  struct Bad {
    std::int32_t model, resistance;
    const char* message;
  };
  for (const Bad& bad : {Bad{5, CProps_PVR::kCustom, "type_POROUS must be >= 1 and <= 4"},
                         Bad{1, 7, "Resistance type must be >=0 and <=2"}}) {
    SCOPED_TRACE(bad.message);
    FileFixture f;
    auto* pvr = new CProps_PVR;
    pvr->thermalModel = bad.model;
    pvr->objectType = bad.resistance;
    AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.05, 0.04, 0.07), "V")->SetProps(pvr);
    CSolvElemsContainer& root = f.Root();
    const std::string text = f.Write(root);
    const std::string r = RecordOf(text, "/Interior/V");
    EXPECT_NE(r.find("type_POROUS\n"), std::string::npos) << r;
    EXPECT_NE(r.find("kappa_POROUS"), std::string::npos) << r;
    EXPECT_NE(r.find("lwDir_POROUS"), std::string::npos) << r;
    const solver::testing::Captured read = ReadBySolver(f, root, text);
    EXPECT_TRUE(read.stopped);
    EXPECT_NE(read.out.find(bad.message), std::string::npos) << read.out;
    // Nothing after the bad item was misread into a failure of its own.
    EXPECT_EQ(read.out.find("emiss_POROUS must"), std::string::npos) << read.out;
  }
}

// Monitored objects become PROBE records: a probe where it stands with its own choice of values,
// a monitored solid at its centre (turned a quarter about z, its centre is still inside it) for
// temperature; a heat source driven by the probe's temperature names the probe's place.
TEST(ElementsFile, MonitoredObjectsAreProbesTheSolverFindsAndSourcesReferTo) {
  RegisterAllRecordWriters();
  FileFixture f;
  CCompObj* probe = AddBlock(f.interior, Box(0.03, 0.045, 0.055, 0.03, 0.045, 0.055), "P", kGeomPoint);
  auto* mpo = new CProps_MPO;
  mpo->watchedValues = 5;
  probe->SetProps(mpo);
  CCompObj* solid = AddBlock(f.interior, Box(0.05, 0.02, 0.02, 0.08, 0.03, 0.04), "S");
  static_cast<CProps_SBL*>(solid->GetProps())->extraSwitch = 1;
  solid->Transform().RotateQuarterTurns(2, 1);
  CCompObj* source = AddBlock(f.interior, Box(0.01, 0.06, 0.06, 0.03, 0.08, 0.08), "H");
  auto* hs = new CProps_HS3;
  hs->powerMode = CProps_HSx::kTemperature;
  hs->tempPower.SetDependenceFunc(Curve({{280.0, 1.0}, {320.0, 2.0}}).get());
  hs->tempPower.SetMode(1);
  hs->tempPower.SetObject(0, probe);
  source->SetProps(hs);
  CSolvElemsContainer& root = f.Root();
  std::vector<CPreprocObj*> monitored;
  ASSERT_EQ(f.grid.CollectMonitoredObjects(monitored, false), 2);
  ElementsFileOptions options;
  options.model_root = f.doc.GetRoot();
  options.document = &f.doc;
  options.probes.assign(monitored.begin(), monitored.end());
  std::ostringstream out;
  const bool written = WriteElementsFile(f.doc, out, root, options, f.stamp);
  ASSERT_TRUE(written);
  const std::string text = out.str();
  EXPECT_EQ(LineAfter(text, "Number of PROBEs"), "       2               ");
  EXPECT_NE(RecordOf(text, "/H").find("       1               Probe_Type\n       0               Probe_Ind\n"),
            std::string::npos)
      << RecordOf(text, "/H");

  const solver::testing::Captured read = ReadBySolver(f, root, text);
  ASSERT_FALSE(read.stopped) << read.out << "\n" << text;
  ASSERT_EQ(solver::grid().NProbes, 2);
  const auto& p = solver::probes();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const TBox3D& box = monitored[static_cast<std::size_t>(i)]->GetBox();
    EXPECT_NEAR(p.x(i + 1), 0.5 * (box.min(0) + box.max(0)), 1e-12);
    EXPECT_NEAR(p.y(i + 1), 0.5 * (box.min(1) + box.max(1)), 1e-12);
    EXPECT_NEAR(p.z(i + 1), 0.5 * (box.min(2) + box.max(2)), 1e-12);
    EXPECT_EQ(p.index(i + 1), i);
  }
  EXPECT_EQ(p.varsFlag(1), 5);
  EXPECT_EQ(p.varsFlag(2), 1);
  // The turned solid lies beside its unturned box; its centre is inside what it occupies.
  const TBox3D& turned = monitored[1]->GetBox();
  EXPECT_NEAR(turned.max(0) - turned.min(0), 0.01, 1e-12);
  const auto& h = solver::heat_sources();
  std::int32_t n = 0;  // the solid's own source comes first
  for (std::int32_t k = 1; k <= solver::grid().N_HSRC[1]; ++k)
    if (h.name_HSRC(k, 1).str() == "/Interior/H") n = k;
  ASSERT_GT(n, 0);
  EXPECT_EQ(h.type_HSRC(n, 1), 3);
  EXPECT_EQ(h.iProbe1_HSRC(n, 1), 1);  // the first PROBE record, counted from 1 in the solver
}

// A plate on the side of a porous volume takes the volume's conductivities by axis and its
// emissivity; a radiation surface its signed normal and emissivity. Radiation surfaces are
// written with radiation model 1 only.
TEST(ElementsFile, BoundaryPlatesAndRadiationSurfacesAreReadAsPlatesAndSurfaces) {
  RegisterAllRecordWriters();
  FileFixture f;
  CCompObj* volume = AddBlock(f.interior, Box(0.02, 0.02, 0.02, 0.05, 0.04, 0.07), "V");
  auto* pvr = new CProps_PVR;
  pvr->conductivity[0] = 1.0;
  pvr->conductivity[1] = 2.0;
  pvr->conductivity[2] = 3.0;
  pvr->emissivity = 0.7;
  volume->SetProps(pvr);
  CCompObj* solid = AddBlock(f.interior, Box(0.06, 0.06, 0.06, 0.08, 0.08, 0.08), "S");
  CSolvElemsContainer& root = f.Root();
  ElementsFileOptions options;
  options.model_root = f.doc.GetRoot();
  options.document = &f.doc;
  // The volume's low-y face (node 2), over x nodes 2..5 and ... z: its tangents are (z, x).
  options.boundary_plates = [&](const CSolvElemsContainer& c) {
    std::vector<BoundaryPlateRecord> plates;
    if (c.number == 1) plates.push_back({volume, 1, 2, 2, 7, 2, 5});
    return plates;
  };
  options.radiation_surfaces = [&](const CSolvElemsContainer& c) {
    std::vector<RadiationSurfaceRecord> surfaces;
    if (c.number == 1) surfaces.push_back({solid, -3, 6, 6, 8, 6, 8, 0.4});  // the solid's low z face
    return surfaces;
  };
  std::ostringstream without;
  ASSERT_TRUE(WriteElementsFile(f.doc, without, root, options, f.stamp));
  EXPECT_EQ(without.str().find("\nRADSRF\n"), std::string::npos);
  EXPECT_EQ(LineAfter(without.str(), "Number of RADSRFs"), "       0               ");
  f.doc.GetGlobalSettings()->bEnableRadiation = 1;
  f.doc.GetGlobalSettings()->nRadiationModel = 1;
  std::ostringstream out;
  ASSERT_TRUE(WriteElementsFile(f.doc, out, root, options, f.stamp));
  const std::string text = out.str();
  EXPECT_EQ(LineAfter(text, "Number of RADSRFs"), "       1               ");
  EXPECT_EQ(LineAfter(text, "Number of PLATEs"), "       1               ");
  const std::size_t plate = text.find("PLATE\n-1\n/Interior/V\n65535\n");
  ASSERT_NE(plate, std::string::npos) << text;
  EXPECT_NE(text.find("       2       2       nNorm, jCell\n       3       7       kBeg, kEnd\n"
                      "       3       5       iBeg, iEnd\n",
                      plate),
            std::string::npos)
      << text.substr(plate, 400);

  const solver::testing::Captured read = ReadBySolver(f, root, text);
  ASSERT_FALSE(read.stopped) << read.out << "\n" << text;
  const auto& p = solver::plates();
  EXPECT_EQ(p.type_PLATE(1, 1), 2);
  EXPECT_DOUBLE_EQ(p.lam_PLATE(1, 1), 2.0);     // y, the normal
  EXPECT_DOUBLE_EQ(p.lam_PLATE_T1(1, 1), 3.0);  // z
  EXPECT_DOUBLE_EQ(p.lam_PLATE_T2(1, 1), 1.0);  // x
  EXPECT_EQ(solver::grid().N_RADSRF[1], 1);
  ASSERT_GE(solver::radiation_tables().RadBlockValues.size(), 1u);
  EXPECT_DOUBLE_EQ(solver::radiation_tables().block_value(1, 1, solver::grid().MaxN_RADSRF), 0.4);
}

// A sub-model takes its sides from the boundary data: the new project's openings, fans, cyclic
// sides and default walls are left out and not counted; a wall patch of its own name stays.
TEST(ElementsFile, ASubModelLeavesOutItsEnclosureSidesButARenamedWall) {
  RegisterAllRecordWriters();
  FileFixture f;
  CCompObj* patch = AddBlock(f.interior, Box(0.01, 0.01, 0.09, 0.03, 0.05, 0.09), "W", kGeomRect);
  auto* wall = new CProps_EWP;
  wall->wallType = CProps_EWP::kHtc;
  wall->ambientTemperature.SetValue(300.0);
  patch->SetProps(wall);
  CSolvElemsContainer& root = f.Root();
  ElementsFileOptions options;
  options.model_root = f.doc.GetRoot();
  options.document = &f.doc;
  const std::string whole = f.Write(root);
  ASSERT_NE(whole.find("\nOPEN\n"), std::string::npos);
  ASSERT_EQ(LineAfter(whole, "Number of WALLs"), "       3               ");
  options.submodel = true;
  std::ostringstream out;
  ASSERT_TRUE(WriteElementsFile(f.doc, out, root, options, f.stamp));
  const std::string text = out.str();
  for (const char* gone : {"\nOPEN\n", "\nFAN\n", "\nCYCLIC\n", "Wall Patch]"})
    EXPECT_EQ(text.find(gone), std::string::npos) << gone;
  EXPECT_NE(text.find("\nWALL\n"), std::string::npos);
  EXPECT_NE(RecordOf(text, "/Interior/W").find("type_WALL"), std::string::npos) << text;
  for (const char* zero : {"Number of OPENs", "Number of FANs", "Number of CYCLICs", "Number of SYMMs", "Number of VENTs"})
    EXPECT_EQ(LineAfter(text, zero), "       0               ") << zero;
  EXPECT_EQ(LineAfter(text, "Number of WALLs"), "       1               ");
  // The running numbers keep counting the elements left out.
  EXPECT_EQ(text.find("#-001-"), std::string::npos);
  const solver::testing::Captured read = ReadBySolver(f, root, text);
  EXPECT_FALSE(read.stopped) << read.out << "\n" << text;
}

// An imported layout's own solid property set is a PROPERTY record in the solid record's form,
// with its power; a set of another kind, which the solver could not read, is left out.
TEST(ElementsFile, AnImportedLayoutsSolidPropertiesAreReadAsAPropertyRecord) {
  RegisterAllRecordWriters();
  FileFixture f;
  CSolvElemsContainer& root = f.Root();
  Ref<CProps_SBL> solid(new CProps_SBL);
  solid->conductivity[0] = 4.0;
  solid->conductivity[1] = 5.0;
  solid->conductivity[2] = 6.0;
  solid->emissivity = 0.6;
  CDependentPropImpl* power = nullptr;
  ASSERT_TRUE(solid->GetPower(power));
  power->SetValue(12.5);
  Ref<CProps_PCM> other(new CProps_PCM);
  ElementsFileOptions options;
  options.model_root = f.doc.GetRoot();
  options.document = &f.doc;
  options.imported_properties = {{7, solid.get()}, {8, other.get()}};
  std::ostringstream out;
  ASSERT_TRUE(WriteElementsFile(f.doc, out, root, options, f.stamp));
  const std::string text = out.str();
  EXPECT_EQ(LineAfter(text, "Number of ArbProps"), "       1               ");
  const solver::testing::Captured read = ReadBySolver(f, root, text);
  ASSERT_FALSE(read.stopped) << read.out << "\n" << text.substr(text.find("Number of PROBEs"));
  const auto& records = solver::arb_props();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].ID, 7);
  EXPECT_EQ(records[0].type, 2);
  EXPECT_DOUBLE_EQ(records[0].lamY, 5.0);
  EXPECT_DOUBLE_EQ(records[0].emiss, 0.6);
  EXPECT_DOUBLE_EQ(records[0].Power, 12.5);
}

}  // namespace
}  // namespace modeller
