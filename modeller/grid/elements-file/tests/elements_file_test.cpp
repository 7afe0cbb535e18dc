#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <streambuf>

#include "input/tests/input_fixture.hpp"
#include "modeller/grid/elements-file/elements_file.hpp"
#include "modeller/grid/elements-file/surface_records.hpp"
#include "modeller/grid/elements-file/volume_records.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "run/solver_run.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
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

TEST(ElementsFile, TheTableSizeCoversListsTheSetsOwnQueryLeavesOut) {
  // A record that writes a list of twelve entries its set does not count as a table.
  const PropsKindHooks saved = GetPropsKindHooks(kPropsFAN);
  PropsKindHooks hooks = saved;
  hooks.write_solver_record = [](const CModelProps&, CElementsFile& file, const CSolverElement&, IModelDocument*) {
    file.BeginTable(12, "inlets");
  };
  RegisterPropsKindHooks(kPropsFAN, hooks);
  FileFixture f;
  CCompObj* fan = AddBlock(f.interior, Box(0.02, 0.02, 0.03, 0.04, 0.04, 0.03), "F", kGeomRect);
  fan->SetProps(CreateModelProps(kPropsFAN));
  ASSERT_EQ(fan->GetProps()->GetMaxTableSize(), 1);
  const std::string text = f.Write(f.Root());
  RegisterPropsKindHooks(kPropsFAN, saved);
  EXPECT_EQ(LineAfter(text, "Max. Table Size"), "      12               ") << text;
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

// Accepts `room` bytes, then fails every write.
class ShortBuffer : public std::streambuf {
 public:
  explicit ShortBuffer(std::size_t room) : room_(room) {}

 protected:
  int_type overflow(int_type c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return c;
  }

 private:
  std::size_t room_;
};

TEST(ElementsFile, AWriteFailurePartWayIsReported) {
  FileFixture f;
  AddBlock(f.interior, Box(0.02, 0.03, 0.04, 0.05, 0.07, 0.09), "B");
  CSolvElemsContainer& root = f.Root();
  const std::size_t whole = f.Write(root).size();
  for (std::size_t room : {std::size_t{10}, whole / 2, whole - 5}) {
    ShortBuffer buffer(room);
    std::ostream out(&buffer);
    ElementsFileOptions options;
    options.model_root = f.doc.GetRoot();
    EXPECT_FALSE(WriteElementsFile(f.doc, out, root, options, f.stamp)) << room;
  }
  EXPECT_FALSE(WriteElementsFile(f.doc, std::string("/nonexistent-folder/elements.dat"), root, ElementsFileOptions{}, f.stamp));
}

}  // namespace
}  // namespace modeller
