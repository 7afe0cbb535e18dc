#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>

#include "block-library/loader/tests/library_support.hpp"
#include "modeller/solver-input/input-set/tests/input_paths.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "block-library/block/jex_data.hpp"
#include "common/archive/byte_stream.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/document/updaters/load_updaters.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "input/tests/input_fixture.hpp"
#include "run/solver_run.hpp"
#include "modeller/solver-input/jex-file/elements_writer.hpp"
#include "modeller/solver-input/jex-file/jex_file.hpp"
#include "modeller/solver-input/jex-file/solver_input_parts.hpp"
#include "solver/numkit/testing/numkit_testing/temp_folder.hpp"

namespace modeller {
namespace {

using grid_testing::AddBlock;
using grid_testing::AddZone;
using grid_testing::Box;

// A whole file in one block: through stream iterators (and a byte vector built from a string's
// iterators) the unoptimised test code copied the elements and block files byte by byte.
std::string WholeFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

blockbase::testing::Bytes WholeFileBytes(const std::string& path) {
  const std::string text = WholeFileText(path);
  const auto* first = reinterpret_cast<const std::uint8_t*>(text.data());
  return blockbase::testing::Bytes(first, first + text.size());
}

struct ReadNode {
  std::string name, label;
  std::int32_t code = -1, state = -1, flag = -1, link = -1;
  double power = 0, maxTemperature = 0;
  bool group = false;
};

void Walk(JexReader::IJexNode* node, std::vector<ReadNode>& out) {
  using namespace blockbase::testing;
  ReadNode r;
  r.name = TextOf([&](BSTR* t) { return node->GetName(t); });
  node->GetTypeCode(&r.code);
  if (auto node2 = Query<JexReader::IJexNode2>(node, JexReader::IID_IJexNode2)) {
    node2->GetState(&r.state);
    node2->GetFlag(&r.flag);
  }
  if (auto label = Query<JexReader::IJexLabel>(node, JexReader::IID_IJexLabel))
    r.label = TextOf([&](BSTR* t) { return label->GetLabel(t); });
  if (auto link = Query<JexReader::IJexComponent>(node, JexReader::IID_IJexComponent)) link->GetLinkId(&r.link);
  if (auto power = Query<JexReader::IJexPower>(node, JexReader::IID_IJexPower)) power->GetPower(&r.power);
  if (auto t = Query<JexReader::IJexMaxTemperature>(node, JexReader::IID_IJexMaxTemperature))
    t->GetMaxTemperature(&r.maxTemperature);
  auto group = Query<JexReader::IJexGroup>(node, JexReader::IID_IJexGroup);
  r.group = static_cast<bool>(group);
  out.push_back(r);
  if (!group) return;
  std::int32_t count = 0;
  group->GetCount(&count);
  for (std::int32_t i = 0; i < count; ++i) Walk(Child(node, i).Get(), out);
}

struct JexModel : ::testing::Test {
  JexModel() {
    fixture.doc.InitNewDocument();
    CGroupObj* interior = fixture.doc.GetRoot()->GetInterior();
    a = AddBlock(interior, Box(0, 0, 0, 0.01, 0.01, 0.01), "A");
    static_cast<CProps_SBL*>(a->GetProps())->maxTemperature = 400;
    a->SetLabel("label A");
    CGroupObj* zone = AddZone(interior, Box(0.02, 0.02, 0.02, 0.05, 0.05, 0.05), false, "Zone");
    b = AddBlock(zone, Box(0.03, 0.03, 0.03, 0.04, 0.04, 0.04), "B", 3);
    c = AddBlock(zone, Box(0.03, 0.03, 0.041, 0.04, 0.04, 0.045), "C");
    c->SetFlags(node_flags::kDisabled, 0);
    AddZone(interior, Box(0.06, 0.06, 0.06, 0.07, 0.07, 0.07), false, "Empty");
  }
  std::vector<ReadNode> WriteAndRead(const JexBuildOptions& options) {
    const std::string path = (folder.path() / "jex.dat").string();
    std::string message;
    ids = SolverObjectIds{};
    EXPECT_TRUE(WriteJexFile(fixture.doc, path, options, ids, message)) << message;
    const blockbase::testing::Bytes bytes = WholeFileBytes(path);
    com::ComPtr<JexReader::IJexData> data;
    EXPECT_EQ(library.Load(bytes, &data), S_OK);
    std::vector<ReadNode> nodes;
    if (data) Walk(blockbase::testing::Root(data.Get()).Get(), nodes);
    return nodes;
  }
  static const ReadNode* Named(const std::vector<ReadNode>& nodes, const std::string& name) {
    for (const ReadNode& n : nodes)
      if (n.name == name) return &n;
    return nullptr;
  }
  doc_testing::DocFixture fixture;
  numkit::testing::TempFolder folder{"jex-file"};
  blockbase::testing::Library library;
  SolverObjectIds ids;
  CCompObj *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(JexModel, TheTreeReadsBackWithCodesAndDepthFirstIdentifiers) {
  const auto nodes = WriteAndRead(JexOptionsOf(fixture.doc));
  ASSERT_FALSE(nodes.empty());
  EXPECT_EQ(nodes[0].code, 19);  // the model root
  std::int32_t expected = 1;
  for (const ReadNode& n : nodes)
    if (!n.group) {
      EXPECT_EQ(n.link, expected++) << n.name;
    }
  const ReadNode* ra = Named(nodes, "A");
  const ReadNode* rb = Named(nodes, "B");
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(ra->code, 1);
  EXPECT_EQ(rb->code, 17);  // a solid cylinder
  EXPECT_EQ(ra->label, "label A");
  EXPECT_DOUBLE_EQ(ra->maxTemperature, 400);
  EXPECT_EQ(ra->link, ids.Find(a));
  EXPECT_EQ(rb->link, ids.Find(b));
  EXPECT_EQ(Named(nodes, "C"), nullptr);  // disabled: no identifier either
  EXPECT_EQ(ids.Find(c), SolverObjectIds::kNotInMap);
  EXPECT_EQ(Named(nodes, "Empty"), nullptr);  // a group without components is left out
  EXPECT_EQ(Named(nodes, "Zone")->code, 18);

  // A second run gives the same identifiers.
  const auto again = WriteAndRead(JexOptionsOf(fixture.doc));
  EXPECT_EQ(Named(again, "B")->link, rb->link);
}

// In a sub-model the boundary data stands for the enclosure's openings: vents, openings, fans
// and default-named walls are left out, a renamed wall stays.
TEST_F(JexModel, ASubModelLeavesOutTheEnclosureSidesButARenamedWall) {
  const auto* side = dynamic_cast<CGroupObj*>(fixture.doc.GetRoot()->GetEnclosure()->GetChildAt(0));
  ASSERT_NE(side, nullptr);
  CNodeObj* wall = side->GetChildAt(0);
  wall->SetName("Wall X");
  JexBuildOptions options = JexOptionsOf(fixture.doc);
  const auto full = WriteAndRead(options);
  options.includeEnclosureSides = false;
  const auto sub = WriteAndRead(options);
  for (std::int32_t code : {10, 11}) {
    EXPECT_TRUE(std::any_of(full.begin(), full.end(), [&](const ReadNode& n) { return n.code == code; })) << code;
    EXPECT_FALSE(std::any_of(sub.begin(), sub.end(), [&](const ReadNode& n) { return n.code == code; })) << code;
  }
  EXPECT_EQ(Named(sub, options.defaultWallName), nullptr);
  ASSERT_NE(Named(sub, "Wall X"), nullptr);
  EXPECT_EQ(Named(sub, "Wall X")->link, 1);
  EXPECT_EQ(Named(sub, "A")->link, 2);
}

// The whole set through the document's parts: the elements side sees the identifiers the block
// gave, 65535 for an object without one; a probe shows its monitor position.
TEST_F(JexModel, TheElementsSideSeesTheBlocksIdentifiers) {
  CCompObj* probe = AddBlock(fixture.doc.GetRoot()->GetInterior(), Box(0.08, 0.08, 0.08, 0.08, 0.08, 0.08), "P",
                             kGeomPoint);
  probe->SetProps(new CProps_MPO);
  probe->SetLabel("probe label");
  CDocGrid grid(fixture.doc);
  std::vector<std::int32_t> written;
  ElementsFileWriter elements;
  elements.write = [&](const std::string& path, const SolverObjectIds& map, SolverRunStamp&, std::string&) {
    for (const CCompObj* comp : {a, b, c}) written.push_back(map.Find(comp));
    std::ofstream(path) << "elements\n";
    return true;
  };
  CDocSolverInputParts parts(grid, elements);
  const SolverInputPaths paths = input_testing::InputPathsIn(folder.path().string());
  SolverRunStamp stamp;
  std::string message;
  fixture.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  ASSERT_EQ(WriteSolverInput(grid, paths, parts, SolverInputOptions{"/nonexistent-programs", false}, stamp, message), 1)
      << message;

  com::ComPtr<JexReader::IJexData> data;
  ASSERT_EQ(library.Load(WholeFileBytes(paths.jex), &data), S_OK);
  std::vector<ReadNode> nodes;
  Walk(blockbase::testing::Root(data.Get()).Get(), nodes);
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[0], Named(nodes, "A")->link);
  EXPECT_EQ(written[1], Named(nodes, "B")->link);
  EXPECT_EQ(written[2], SolverObjectIds::kNotInMap);
  ASSERT_NE(Named(nodes, "P"), nullptr);
  EXPECT_EQ(Named(nodes, "P")->code, 50);
  EXPECT_EQ(Named(nodes, "P")->label, "0");  // the only monitored object
}

// The real elements writer: a new project's whole set is written, the elements file carries the
// identifiers the block gave, and the solver's reader counts its elements without a stop.
TEST_F(JexModel, TheElementsWriterWritesASetTheSolverReads) {
  CDocGrid grid(fixture.doc);
  CDocSolverInputParts parts(grid, MakeElementsFileWriter(grid));
  const SolverInputPaths paths = input_testing::InputPathsIn(folder.path().string());
  SolverRunStamp stamp;
  std::string message;
  fixture.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  ASSERT_EQ(WriteSolverInput(grid, paths, parts, SolverInputOptions{"/nonexistent-programs", false}, stamp, message), 1)
      << message;
  EXPECT_FALSE(parts.HasFanCurve());
  EXPECT_EQ(parts.CountSubmodelElements(), 0);

  const std::string elements = WholeFileText(paths.elements);
  std::vector<ReadNode> nodes;
  {
    const std::string jex = WholeFileText(paths.jex);
    com::ComPtr<JexReader::IJexData> data;
    ASSERT_EQ(library.Load(blockbase::testing::Bytes(jex.begin(), jex.end()), &data), S_OK);
    Walk(blockbase::testing::Root(data.Get()).Get(), nodes);
  }
  ASSERT_NE(Named(nodes, "A"), nullptr);
  EXPECT_NE(elements.find("/A\n" + std::to_string(Named(nodes, "A")->link) + "\n"), std::string::npos) << elements;

  solver::testing::RunFolder run_folder;
  solver::testing::CaseSpec desc = solver::testing::minimal_case();
  desc.grid.raw = WholeFileText(paths.grid);
  desc.elements.raw = elements;
  const solver::testing::Captured run =
      solver::testing::run_input(run_folder, desc, solver::testing::Stage::kElementCounts);
  EXPECT_FALSE(run.stopped) << run.out << "\n" << elements;

  // The full read: every element's record as the solver takes it.
  solver::testing::reset_input_state();
  const auto batch = run_folder.write(desc);
  const solver::testing::Captured full = solver::testing::capture([&] {
    std::ifstream list(batch);
    solver::Read_RunInput(&list);
  });
  EXPECT_FALSE(full.stopped) << full.out << "\n" << elements;
}

// Past 65,535 components the elements file carries the identifier the block gave, whole: the
// solver reads it as an int32 and the result file links to the block by it.
TEST_F(JexModel, IdentifiersPastSixteenBitsReachTheElementsFileWhole) {
  CDocGrid grid(fixture.doc);
  CDocSolverInputParts parts(grid, MakeElementsFileWriter(grid));
  std::vector<int> earlier(65540);  // stand-ins for the components written before these
  for (const int& e : earlier) ids.Add(reinterpret_cast<const CNodeObj*>(&e));
  fixture.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  const std::string jex = (folder.path() / "jex.dat").string();
  const std::string elements = (folder.path() / "elements.dat").string();
  std::string message;
  ASSERT_TRUE(parts.WriteJexFile(jex, ids, message)) << message;
  SolverRunStamp stamp;
  ASSERT_TRUE(parts.WriteElementsFile(elements, ids, stamp, message)) << message;

  const std::string text = WholeFileText(elements);
  const std::string block = WholeFileText(jex);
  com::ComPtr<JexReader::IJexData> data;
  ASSERT_EQ(library.Load(blockbase::testing::Bytes(block.begin(), block.end()), &data), S_OK);
  std::vector<ReadNode> nodes;
  Walk(blockbase::testing::Root(data.Get()).Get(), nodes);
  for (const char* name : {"A", "B"}) {
    ASSERT_NE(Named(nodes, name), nullptr) << name;
    const std::int32_t link = Named(nodes, name)->link;
    EXPECT_GT(link, 65535) << name;
    EXPECT_NE(text.find("/" + std::string(name) + "\n" + std::to_string(link) + "\n"), std::string::npos) << name;
  }
}

// Display states and the flag travel with groups and components as the viewer reads them.
TEST_F(JexModel, StatesAndFlagsReadBack) {
  a->SetFlags(0x40000, 0);
  b->SetFlags(0x20000 | 0x2, 0);
  CNodeObj* zone = fixture.doc.GetRoot()->GetInterior()->FindChildByName("Zone");
  ASSERT_NE(zone, nullptr);
  zone->SetFlags(0x100000, 0);
  const auto nodes = WriteAndRead(JexOptionsOf(fixture.doc));
  struct Row {
    const char* name;
    std::int32_t state, flag;
  };
  for (const Row& r : {Row{"A", 2, 0}, Row{"B", 0, 1}, Row{"Zone", 3, 1}}) {
    const ReadNode* n = Named(nodes, r.name);
    ASSERT_NE(n, nullptr) << r.name;
    EXPECT_EQ(n->state, r.state) << r.name;
    EXPECT_EQ(n->flag, r.flag) << r.name;
  }
}

// A fan whose flow rate is a curve is seen anywhere in the tree; a constant flow is not.
TEST_F(JexModel, AFanCurveIsFoundInANestedBlock) {
  CGroupObj* zone = AddZone(fixture.doc.GetRoot()->GetInterior(), Box(0.08, 0.08, 0.08, 0.095, 0.095, 0.095), false,
                            "Fan zone");
  CCompObj* fan = AddBlock(zone, Box(0.085, 0.085, 0.085, 0.09, 0.09, 0.085), "F", kGeomRect);
  auto* props = new CProps_FAN;
  fan->SetProps(props);
  CDocGrid grid(fixture.doc);
  ElementsFileWriter writer = MakeElementsFileWriter(grid);
  fixture.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  EXPECT_FALSE(writer.hasFanCurve());
  auto* curve = new CPieceLinearFunc;
  curve->Add(0.0, 0.01);
  curve->Add(10.0, 0.0);
  props->flowRate.SetDependenceFunc(curve);
  fixture.doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  EXPECT_TRUE(writer.hasFanCurve());
}

// A heat source carries its power; in a transient run a power that follows a table is left out.
TEST_F(JexModel, PowersOfHeatSources) {
  CCompObj* source = AddBlock(fixture.doc.GetRoot()->GetInterior(), Box(0.08, 0, 0, 0.09, 0.01, 0.01), "H");
  auto* props = new CProps_HS3;
  props->SetPower(5.0);
  source->SetProps(props);
  JexBuildOptions options = JexOptionsOf(fixture.doc);
  const auto steady = WriteAndRead(options);
  ASSERT_NE(Named(steady, "H"), nullptr);
  EXPECT_EQ(Named(steady, "H")->code, 3);
  EXPECT_DOUBLE_EQ(Named(steady, "H")->power, 5.0);
  EXPECT_DOUBLE_EQ(Named(steady, "A")->power, 0.0);
  options.transient = true;
  EXPECT_DOUBLE_EQ(Named(WriteAndRead(options), "H")->power, 5.0);  // a constant stays

  CPieceLinearFunc* table = new CPieceLinearFunc;
  table->Add(0, 1);
  table->Add(10, 2);
  CDependentPropImpl* power = nullptr;
  ASSERT_TRUE(props->GetPower(power));
  power->SetDependenceFunc(table);
  EXPECT_DOUBLE_EQ(Named(WriteAndRead(options), "H")->power, 0.0);
}

// Past 65,535 components the identifiers go on as the int32 the block stores, skipping 65535.
TEST(JexLargeModel, IdentifiersPassSixteenBits) {
  Ref<CGroupObj> root(new CGroupObj);
  std::vector<const CNodeObj*> comps;
  for (int i = 0; i < 70000; ++i) {
    Ref<CCompObj> comp(new CCompObj);
    comp->SetGeometry(CreateCompGeom(kGeomBox));
    comp->SetProps(new CProps_SBL);
    root->AddChild(comp.get());
    comps.push_back(comp.get());
  }
  SolverObjectIds ids;
  CJexNode* tree = BuildJexTree(*root, *root, JexBuildOptions{}, ids);
  ASSERT_NE(tree, nullptr);
  CJexData* data = nullptr;
  ASSERT_EQ(CJexData::CreateNew(&data), S_OK);
  data->SetRootObject(tree);
  tree->Release();
  common::MemorySink sink;
  {
    common::Archive ar(sink, "jex.dat");
    data->WriteObject(ar);
  }
  data->Release();
  blockbase::testing::Library library;
  com::ComPtr<JexReader::IJexData> read;
  ASSERT_EQ(library.Load(sink.take(), &read), S_OK);
  const auto rootNode = blockbase::testing::Root(read.Get());
  for (std::int32_t index : {0, 65533, 65534, 69999}) {
    const auto child = blockbase::testing::Child(rootNode.Get(), index);
    auto component = blockbase::testing::Query<JexReader::IJexComponent>(child.Get(), JexReader::IID_IJexComponent);
    ASSERT_TRUE(component) << index;
    std::int32_t link = 0;
    component->GetLinkId(&link);
    EXPECT_EQ(link, ids.Find(comps[index])) << index;
    EXPECT_EQ(link, index < 65534 ? index + 1 : index + 2) << index;
  }
}

// A rack of the data-centre kinds that come later, through its role; its class name is the one
// the block's group codes know.
struct FakeRackGroup : CGroupObj, IRackRole {
  static const ClassInfo kRackClass;
  const ClassInfo& runtimeClass() const override { return kRackClass; }
  void Rebuild() override {}
  double MaxTemperature() const override { return maxTemperature; }
  double maxTemperature = 0;
};
const ClassInfo FakeRackGroup::kRackClass{"CRack", &CGroupObj::kClass};

// A rack's group carries its layout's maximum temperature; other groups carry none, and a rack
// with nothing that qualifies is left out like any group.
TEST_F(JexModel, ARackGroupCarriesItsMaximumTemperature) {
  CGroupObj* interior = fixture.doc.GetRoot()->GetInterior();
  Ref<FakeRackGroup> rack(new FakeRackGroup);
  rack->SetName("Rack 1");
  rack->maxTemperature = 318.15;
  interior->AddChild(rack.get());
  AddBlock(rack.get(), Box(0.08, 0, 0, 0.09, 0.01, 0.01), "Server");
  Ref<FakeRackGroup> idle(new FakeRackGroup);
  idle->SetName("Rack 2");
  idle->maxTemperature = 330;
  interior->AddChild(idle.get());
  AddBlock(idle.get(), Box(0.08, 0.02, 0, 0.09, 0.03, 0.01), "Off")->SetFlags(node_flags::kDisabled, 0);

  const auto nodes = WriteAndRead(JexOptionsOf(fixture.doc));
  const ReadNode* r = Named(nodes, "Rack 1");
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->group);
  EXPECT_EQ(r->code, 48);
  EXPECT_DOUBLE_EQ(r->maxTemperature, 318.15);
  // The rack's component follows it depth first with the next identifier.
  const auto at = std::find_if(nodes.begin(), nodes.end(), [](const ReadNode& n) { return n.name == "Rack 1"; });
  ASSERT_NE(at + 1, nodes.end());
  EXPECT_EQ((at + 1)->name, "Server");
  EXPECT_EQ((at + 1)->link, ids.Find(rack->GetChildAt(0)));
  EXPECT_EQ(Named(nodes, "Zone")->maxTemperature, JexReader::kNoMaxTemperature);
  EXPECT_EQ(Named(nodes, "Rack 2"), nullptr);
  EXPECT_EQ(Named(nodes, "Off"), nullptr);
}

// The room's raised floor and drop ceiling carry label, height and tile size, split by code 1.
TEST_F(JexModel, RoomFloorAndCeilingCarryTheirHeights) {
  CRoomSettings room;
  room.floorHeight = 0.5;
  room.ceilingHeight = 2.25;
  room.tileSize = 0.6;
  CCompObj* floor = AddBlock(fixture.doc.GetRoot()->GetInterior(), Box(0.08, 0, 0, 0.09, 0.01, 0.01), "Floor");
  floor->SetId(kRoomFloorId);
  floor->SetLabel("raised");
  CCompObj* ceiling = AddBlock(fixture.doc.GetRoot()->GetInterior(), Box(0.08, 0.02, 0, 0.09, 0.03, 0.01), "Ceiling");
  ceiling->SetId(kRoomCeilingId);
  JexBuildOptions options = JexOptionsOf(fixture.doc);
  options.room = &room;
  const auto nodes = WriteAndRead(options);
  EXPECT_EQ(Named(nodes, "Floor")->label, "raised\x01" "0.5\x01" "0.6");
  EXPECT_EQ(Named(nodes, "Ceiling")->label, "\x01" "2.75\x01" "0.6");
  EXPECT_EQ(Named(nodes, "A")->label, "label A");
}

// The rotation is the placement relative to the model root, through a turned group.
TEST_F(JexModel, RotationsAreRelativeToTheModelRoot) {
  CCompObj* turned = AddBlock(fixture.doc.GetRoot()->GetInterior(), Box(0.08, 0, 0, 0.09, 0.01, 0.01), "T");
  CTransform t = turned->GetTransform();
  t.RotateQuarterTurns(2, 1);
  turned->SetTransform(t);
  double m[9];
  CTransform relative;
  ASSERT_TRUE(GetRelativeTransform(relative, turned, fixture.doc.GetRoot()));
  relative.GetMatrix3(m);
  JexBuildOptions options = JexOptionsOf(fixture.doc);
  WriteAndRead(options);
  com::ComPtr<JexReader::IJexData> data;
  ASSERT_EQ(library.Load(WholeFileBytes((folder.path() / "jex.dat").string()), &data), S_OK);
  // Find "T" under the interior and ask for its rotation.
  std::vector<std::pair<std::string, std::array<std::int32_t, 9>>> rotations;
  std::function<void(JexReader::IJexNode*)> visit = [&](JexReader::IJexNode* node) {
    using namespace blockbase::testing;
    if (auto r = Query<JexReader::IJexRotation>(node, JexReader::IID_IJexRotation)) {
      std::array<std::int32_t, 9> nine{};
      r->GetRotation(nine.data());
      rotations.emplace_back(TextOf([&](BSTR* b) { return node->GetName(b); }), nine);
    }
    if (auto g = Query<JexReader::IJexGroup>(node, JexReader::IID_IJexGroup)) {
      std::int32_t count = 0;
      g->GetCount(&count);
      for (std::int32_t k = 0; k < count; ++k) visit(Child(node, k).Get());
    }
  };
  visit(blockbase::testing::Root(data.Get()).Get());
  const auto it = std::find_if(rotations.begin(), rotations.end(), [](const auto& r) { return r.first == "T"; });
  ASSERT_NE(it, rotations.end());
  bool turnedSomewhere = false;
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(it->second[k], static_cast<std::int32_t>(m[k])) << k;
    if ((k % 4 != 0) && it->second[k] != 0) turnedSomewhere = true;
  }
  EXPECT_TRUE(turnedSomewhere);  // a quarter turn puts entries off the diagonal
}

// A file-size limit reached inside "jex.dat": false naming the file, the older file whole.
TEST_F(JexModel, AFileSizeLimitKeepsTheOlderBlock) {
  const std::string path = (folder.path() / "jex.dat").string();
  std::ofstream(path) << "older";
  struct rlimit old_limit {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = old_limit;
  limit.rlim_cur = 200;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::string message;
  const bool written = WriteJexFile(fixture.doc, path, JexOptionsOf(fixture.doc), ids, message);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(written);
  EXPECT_NE(message.find(path), std::string::npos) << message;
  std::ifstream in(path);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "older");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()), 1);
}

// A group of a kind that comes later, standing in under its class name and tree image.
struct NamedGroup : CGroupObj {
  NamedGroup(const char* name, std::int32_t image) : info{name, &CGroupObj::kClass}, image(image) {}
  const ClassInfo& runtimeClass() const override { return info; }
  std::int32_t GetImageIndex() const override { return image; }
  ClassInfo info;
  std::int32_t image;
};

TEST(JexCodes, GroupCodesByClass) {
  Ref<CPackageObj> package(new CPackageObj);
  const double size[3] = {1, 1, 1};
  package->Create(size);
  EXPECT_EQ(JexGroupCode(*package), 19);
  EXPECT_EQ(JexGroupCode(*package->GetEnclosure()), 20);
  ASSERT_GT(package->GetEnclosure()->GetChildCount(), 0);
  EXPECT_EQ(JexGroupCode(*package->GetEnclosure()->GetChildAt(0)), 21);
  EXPECT_EQ(JexGroupCode(*package->GetInterior()), 22);
  EXPECT_EQ(JexGroupCode(*Ref<CGroupObj>(new CGroupObj)), 18);
  struct Row {
    const char* name;
    std::int32_t image, code;
  };
  // An imported object shows as an imported body only under its body image.
  for (const Row& r : {Row{"CImportObj", 58, 51}, Row{"CImportObj", 12, 58}, Row{"CNewPcbObj", -1, 27},
                       Row{"CRack", -1, 48}, Row{"CBlowerObj", -1, 55}, Row{"CLaterKind", -1, 18}}) {
    Ref<NamedGroup> group(new NamedGroup(r.name, r.image));
    EXPECT_EQ(JexGroupCode(*group), r.code) << r.name << " " << r.image;
  }
}

TEST(JexCodes, StatesAndComponentCodes) {
  EXPECT_EQ(JexState(0x100000 | 0x20000), 3);
  EXPECT_EQ(JexState(0x20000 | 0x40000), 0);
  EXPECT_EQ(JexState(0x40000), 2);
  EXPECT_EQ(JexState(0), 1);
  EXPECT_TRUE(JexFlag(0x2));
  EXPECT_TRUE(JexFlag(0x100000));
  EXPECT_FALSE(JexFlag(0x1));
  const std::int32_t rows[][3] = {{0, 1, 1},   {0, 5, 28},  {0, 12, 52}, {1, 12, 52}, {1, 1, 2},   {3, 2, 16},
                                  {3, 10, 40}, {3, 0, 4},   {5, 2, 59},  {5, 1, 6},   {15, 1, 32}, {17, 9, 50},
                                  {25, 1, 0},  {28, 1, 57}, {7, 0, 8},   {10, 0, 11}};
  for (const auto& r : rows) EXPECT_EQ(JexComponentCode(r[0], r[1]), r[2]) << r[0] << " " << r[1];
}

}  // namespace
}  // namespace modeller
