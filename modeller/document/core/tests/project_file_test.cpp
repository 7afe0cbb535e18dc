#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <algorithm>
#include <cstring>
#include <limits>
#include <map>

#include "common/files/file_tag.hpp"
#include "common/model-base/json_access.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/core/tests/test_paths.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/prop_mutators.hpp"
#include "modeller/document/settings/old_grid_data.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/document/testing/hex_fixture.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "common/appearance/visual_props.hpp"
#include "common/appearance/texture_images.hpp"
#include "modeller/model/testing/allocation_limit.hpp"

namespace modeller {
namespace {

using namespace doc_testing;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes StoreToMemory(CKelviaDoc& doc) {
  common::MemorySink sink;
  common::Archive ar(sink, "mem.hcb");
  doc.Serialize(ar);
  return sink.take();
}

// Loads into the emptied document; archive errors go on to the caller.
void LoadFromMemory(CKelviaDoc& doc, const Bytes& bytes) {
  doc.DeleteContents();
  common::MemorySource source(bytes);
  common::Archive ar(source, "mem.hcb");
  doc.Serialize(ar);
}

// The bytes of the file tag as common writes them for this program.
Bytes TagBytes() {
  common::MemorySink sink;
  common::Archive ar(sink);
  common::SiblingVersions siblings;
  siblings.viewer_version = common::SiblingVersionText(kProgramVersion);
  siblings.solver_version = common::SiblingVersionText(kProgramVersion);
  common::WriteFileTag(ar, common::kProjectFileBanner, common::FormatVersionText(kProgramVersion), siblings);
  return sink.take();
}

std::size_t Find(const Bytes& hay, const Bytes& needle, std::size_t from = 0) {
  auto it = std::search(hay.begin() + static_cast<std::ptrdiff_t>(from), hay.end(), needle.begin(), needle.end());
  return it == hay.end() ? std::string::npos : static_cast<std::size_t>(it - hay.begin());
}

// A project with something of every part the file holds.
void MakeRich(CKelviaDoc& doc) {
  doc.InitNewDocument();
  CPackageObj* root = doc.GetRoot();
  Ref<CGroupObj> board(new CGroupObj), inner(new CGroupObj), zone(new CGroupObj);
  board->SetName("Board");
  inner->SetName("Inner");
  zone->SetName("HTC zone");
  zone->CreateObjectGrid(1);
  zone->GetObjectGrid()->GetAxis(0)->AddPosition(0.05);
  board->CreateObjectGrid(0);
  board->GetObjectGrid()->GetAxis(2)->AddPosition(0.01);
  // Every kind, on the box where it may be one and otherwise on its first allowed shape.
  int n = 0;
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind) {
    std::int32_t geom = kGeomBox;
    for (std::int32_t g = 0; GetCompKindGeomImage(kind, geom) < 0 && g <= 12; ++g) geom = g;
    Ref<CCompObj> comp(CreateCompObj(kind, geom));
    comp->Release();
    comp->SetName("C" + std::to_string(++n));
    (n % 2 ? inner : board)->AddChild(comp.get());
  }
  // A component painted with a texture of a library open in this program only.
  common::CTexturesLibsContainer& textures = doc.App().Textures();
  common::CTexturesLib* library = textures.CreateLibrary();
  const std::string picture = doc.App().TempFolder() + "pcb.bmp";
  WriteAll(picture, common::EncodeBmp(common::RgbImage{4, 2, Bytes(24, 0x80)}));
  common::CTexture* pcb = textures.AddTextureFromFile(*library, picture);
  std::filesystem::remove(picture);  // the library holds the picture now
  ASSERT_NE(pcb, nullptr);
  for (std::int32_t i = 0; i < board->GetChildCount(); ++i)
    if (auto* solid = dynamic_cast<common::CVisualPropsSolid*>(board->GetChildAt(i)->AsCompObj()->GetVisualProps())) {
      solid->SetTexture(pcb, 1);
      break;
    }
  board->AddChild(inner.get());
  root->GetInterior()->AddChild(board.get());
  root->GetInterior()->AddChild(zone.get());
  Ref<CGroupObj> spare(new CGroupObj);
  spare->SetName("Spare");
  doc.GetProjectObjects()->AddChild(spare.get());
  doc.SetEditState(1, doc.GetProjectObjects(), doc.GetProjectObjects(), spare.get());
  // A mate between two components.
  Ref<CMateAnchor> anchor(new CMateAnchor);
  anchor->Init(inner->GetChildAt(0), 0, 1, 0.0);
  Ref<CMateObj> mate(new CMateObj);
  mate->Init(board->GetChildAt(0), 0, -1, 0.001);
  anchor->AddMate(mate.get());
  doc.Mates().push_back(anchor);
  // Transient run with a time-step table; a steady log watching a component.
  CSolverSettings& solver = *doc.GetSolverSettings();
  solver.temporalBehaviour = 1;
  auto* table = new CPieceLinearFunc;
  table->Add(0, 0.01);
  table->Add(10, 0.1);
  solver.timeStep.SetDependenceFunc(table);
  CMonitorData& monitor = *doc.GetMonitorData();
  auto* log = new CIterationLogSteady;
  SteadyIterationRecord r;
  r.iteration = 3;
  r.probeValues = {310.f, 1.f, 0.5f};
  log->records.push_back(r);
  monitor.logs.emplace_back(log);
  monitor.probes = {inner->GetChildAt(0)};
  monitor.probeCounts = {1};
  monitor.probeShown = {1};
  monitor.probeNames = {"Interior/Board/Inner/C1"};
  doc.GetDocProperties()->author = "A. Engineer";
  doc.GetDocProperties()->title = "Rack";
  doc.GetGlobalSettings()->Gas_fRelHumidity = 30;
  doc.App().Units().Category(0).current = 1;
}

TEST(ProjectFile, HeaderAndBodyEndsOfANewProject) {
  DocFixture f;
  f.doc.InitNewDocument();
  f.doc.GetDocProperties()->author = "Ann";
  f.doc.GetDocProperties()->company = "Co";
  f.doc.GetDocProperties()->subject = "Sub";
  f.doc.GetDocProperties()->title = "T";
  const Bytes bytes = StoreToMemory(f.doc);
  Bytes header = TagBytes();
  const Bytes rest = Hex("00 00 00 00" + Str("Ann") + Str("Co") + Str("Sub") + Str("T") + "00 00 00 14");
  header.insert(header.end(), rest.begin(), rest.end());
  ASSERT_GE(bytes.size(), header.size());
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(header.size())), header);
  // The end: both markers and no mates.
  const Bytes tail = Hex("E1 7A 00 00 00 00");
  EXPECT_EQ(Bytes(bytes.end() - 6, bytes.end()), tail);
}

TEST(ProjectFile, SaveLoadSaveIsStableForNewAndRichProjects) {
  for (bool rich : {false, true}) {
    DocFixture f;
    if (rich)
      ASSERT_NO_FATAL_FAILURE(MakeRich(f.doc));
    else
      f.doc.InitNewDocument();
    const Bytes first = StoreToMemory(f.doc);
    DocFixture g;
    LoadFromMemory(g.doc, first);
    const Bytes second = StoreToMemory(g.doc);
    DocFixture h;
    LoadFromMemory(h.doc, second);
    EXPECT_EQ(StoreToMemory(h.doc), second) << rich;
    EXPECT_EQ(g.doc.UpdateVersion(), 0x14000000u);
    if (!rich) continue;
    // What came back.
    EXPECT_EQ(g.doc.GetEditMode(), 1);
    ASSERT_NE(g.doc.GetCurrentObject(), nullptr);
    EXPECT_EQ(g.doc.GetCurrentObject()->GetName(), "Spare");
    EXPECT_EQ(g.doc.GetActiveContainer(), g.doc.GetProjectObjects());
    EXPECT_EQ(g.doc.GetComponentsContainer(), g.doc.GetProjectObjects());
    ASSERT_EQ(g.doc.Mates().size(), 1u);
    EXPECT_EQ(g.doc.Mates()[0]->GetMateCount(), 1);
    EXPECT_TRUE(g.doc.GetSolverSettings()->timeStep.IsDependent());
    ASSERT_EQ(g.doc.GetMonitorData()->probes.size(), 1u);
    EXPECT_EQ(g.doc.GetMonitorData()->probes[0]->GetName(), "C1");
    EXPECT_EQ(g.doc.GetMonitorData()->probes[0]->GetRoot(), g.doc.GetRoot());
    EXPECT_EQ(g.doc.GetDocProperties()->title, "Rack");
    EXPECT_EQ(g.doc.GetGlobalSettings()->Gas_fRelHumidity, 30);
    EXPECT_EQ(g.doc.App().Units().Category(0).current, 1);
    EXPECT_TRUE(g.doc.GetRoot()->IsEqual(*f.doc.GetRoot()));
    // Every kind came back, and the texture by its path (a missing one here: no library is open).
    const CGroupObj* board = g.doc.GetRoot()->GetInterior()->GetChildAt(0)->AsGroupObj();
    const CGroupObj* inner = board->GetChildAt(board->GetChildCount() - 1)->AsGroupObj();
    ASSERT_NE(inner, nullptr);
    std::vector<bool> kinds(kPropsKindCount, false);
    for (const CGroupObj* group : {board, inner})
      for (std::int32_t i = 0; i < group->GetChildCount(); ++i)
        if (const CCompObj* comp = group->GetChildAt(i)->AsCompObj()) kinds[comp->GetProps()->GetKind()] = true;
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), true), kPropsKindCount);
    auto textured = [](const CGroupObj* group) -> common::CVisualPropsSolid* {
      for (std::int32_t i = 0; i < group->GetChildCount(); ++i)
        if (const CCompObj* comp = group->GetChildAt(i)->AsCompObj())
          if (auto* solid = dynamic_cast<common::CVisualPropsSolid*>(comp->GetVisualProps()))
            if (solid->IsTextured()) return solid;
      return nullptr;
    };
    const common::CVisualPropsSolid* sent = textured(f.doc.GetRoot()->GetInterior()->GetChildAt(0)->AsGroupObj());
    const common::CVisualPropsSolid* came = textured(board);
    ASSERT_TRUE(sent != nullptr && came != nullptr);
    EXPECT_EQ(came->GetTexture()->GetPath(), sent->GetTexture()->GetPath());
    EXPECT_EQ(came->GetTextureRotation(), 1);
  }
}

// A stored rich project with its version word (and tag version) patched. A failure while
// building it is the caller's to stop on (ASSERT_NO_FATAL_FAILURE around the call).
struct Patched {
  Bytes bytes;
  std::size_t word_at;
};

Patched StoredRich() {
  DocFixture f;
  MakeRich(f.doc);
  Patched p{StoreToMemory(f.doc), 0};
  p.word_at = Find(p.bytes, Hex("00 00 00 14 00 00"));
  return p;
}

TEST(ProjectFile, NewerProjectIsRefusedWithTheTagVersion) {
  Patched p;
  ASSERT_NO_FATAL_FAILURE(p = StoredRich());
  ASSERT_NE(p.word_at, std::string::npos);
  p.bytes[p.word_at] = 0x01;  // 0x14000001
  DocFixture f;
  common::ScriptedPrompt prompt;
  f.app.SetPrompt(&prompt);
  EXPECT_THROW(LoadFromMemory(f.doc, p.bytes), ProjectLoadCancelled);
  ASSERT_EQ(prompt.shown().size(), 1u);
  EXPECT_EQ(prompt.last(), "The project file was created with newer Pre-processor version " +
                               FormatVersion(kProgramVersion) + ".\nPlease upgrade your product installation and retry.");
  f.app.quietMessages = true;
  prompt.clear();
  EXPECT_THROW(LoadFromMemory(f.doc, p.bytes), ProjectLoadCancelled);
  EXPECT_TRUE(prompt.shown().empty());
}

// A new project's file rewritten as an older program wrote it: tag version `tag`, version word
// `word`, and only the rows that version has.
Bytes OlderFile(std::uint32_t tag, std::uint32_t word, const std::function<void(CKelviaDoc&)>& fill = {}) {
  DocFixture f;
  f.doc.InitNewDocument();
  if (fill) fill(f.doc);
  const Bytes now = StoreToMemory(f.doc);
  const std::size_t body = Find(now, Hex("00 00 00 14 00 00"));
  Bytes out;
  {
    common::MemorySink sink;
    common::Archive ar(sink);
    common::SiblingVersions siblings;
    if (tag >= common::kFirstVersionWithSiblings) siblings.viewer_version = siblings.solver_version = "7.00.0042";
    common::WriteFileTag(ar, common::kProjectFileBanner, common::FormatVersionText(tag), siblings);
    out = sink.take();
  }
  if (tag >= 0x05460003) {
    const Bytes preview = Hex("00 00 00 00 00 00 00 00");  // no picture, four empty texts
    out.insert(out.end(), preview.begin(), preview.end());
  }
  Bytes rest(now.begin() + static_cast<std::ptrdiff_t>(body), now.end());
  const Bytes w = Hex(I32(static_cast<std::int32_t>(word)));
  std::copy(w.begin(), w.end(), rest.begin());
  // From the end backwards: mates' count, parametrization, studies, room.
  const std::size_t marker = Find(rest, Hex("E1 7A 00 00 00 00"));
  if (word < 0x10030000) rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(marker + 2), rest.end());
  std::size_t cut = marker;
  if (word <= 0x07000010) {
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(cut - 2), rest.begin() + static_cast<std::ptrdiff_t>(cut));
    cut -= 2;
  }
  if (word <= 0x050A01C1) {
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(cut - 4), rest.begin() + static_cast<std::ptrdiff_t>(cut));
    cut -= 4;
  }
  if (word < 0x05000190) {
    const Bytes errors = Hex(ClassTag("CModelErrorSettings", 3));
    const std::size_t at = Find(rest, errors);
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(at),
               rest.begin() + static_cast<std::ptrdiff_t>(at + errors.size() + 32 + 4 + 11 * 16 + 4));
  }
  if (word < 0x03330046) {
    // The whole model's grid data after the model: a null object here.
    const std::size_t at = Find(rest, Hex(ClassTag("CGlobalSettings", 16)));
    const Bytes null_object = Hex("00 00");
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(at), null_object.begin(), null_object.end());
  }
  if (word < 0x09050000) {
    const Bytes room = Hex(ClassTag("CRoomSettings", 1));
    const std::size_t at = Find(rest, room);
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(at),
               rest.begin() + static_cast<std::ptrdiff_t>(at + room.size() + 52));
  }
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

TEST(ProjectFile, VersionGates) {
  struct Case {
    std::uint32_t tag, word;
  } cases[] = {
      {0x05450000, 0x09060000},  // 5.69: no preview block
      {0x05500000, 0x09040000},  // room settings made new
      {0x05500000, 0x07000010},  // no parametric studies yet
      {0x05500000, 0x054C00C8},  // the oldest loadable word
      {0x10020000, 0x10020000},  // no mates
  };
  for (const Case& c : cases) {
    DocFixture f;
    EXPECT_NO_THROW(LoadFromMemory(f.doc, OlderFile(c.tag, c.word))) << std::hex << c.word;
    EXPECT_EQ(f.doc.FileVersion(), c.tag);
    EXPECT_EQ(f.doc.UpdateVersion(), c.word);
    ASSERT_NE(f.doc.GetRoomSettings(), nullptr);
    EXPECT_EQ(f.doc.GetRoomSettings()->tileSize, 0.6096);
    EXPECT_TRUE(f.doc.Mates().empty());
  }
  // A word below 5.76.0200 fails with cause none once its rows are read, also with the whole
  // model's grid data of the oldest files among them.
  for (std::uint32_t word : {0x054C00C7u, 0x04400000u, 0x03320000u}) {
    DocFixture g;
    try {
      LoadFromMemory(g.doc, OlderFile(0x05500000, word));
      ADD_FAILURE() << "loaded a version below 5.76.0200";
    } catch (const common::ArchiveError& e) {
      EXPECT_EQ(static_cast<int>(e.cause()), 0) << std::hex << word << " " << e.what();
      EXPECT_NE(std::string(e.what()).find(FormatVersion(word)), std::string::npos);
    }
  }
}

// Files of the versions that kept one grid for the whole model (and, for a while, the grid
// editor's data beside it) read those rows too before they are refused as too old.
TEST(ProjectFile, OldGridRowsAreReadBeforeTheVersionRefusal) {
  for (std::uint32_t word : {0x03320000u, 0x04320000u}) {
    DocFixture f;
    f.doc.InitNewDocument();
    CKelviaDoc& d = f.doc;
    Ref<CGridPersistentData> grid(new CGridPersistentData);
    grid->SetPositions({0.01}, {}, {0.02, 0.03});
    Ref<CGridUiPersistentData> ui(new CGridUiPersistentData);
    ui->GetInsSettings()->Count = 3;
    common::MemorySink sink;
    {
      common::Archive ar(sink, "old.hcb");
      common::WriteFileTag(ar, common::kProjectFileBanner, common::FormatVersionText(word), {});
      if (word > 0x04000063) ar.writeU32(word);
      ar.writeObject(nullptr);
      ar.writeObject(d.GetProjectObjects());
      ar.writeObject(d.GetRoot());
      if (word < 0x03330046) ar.writeObject(grid.get());
      ar.writeObject(d.GetGlobalSettings());
      ar.writeObject(d.GetProjectSettings());
      ar.writeObject(d.GetSolverSettings());
      if (word >= 0x03330046) {
        ar.writeObject(grid.get());
        ar.writeObject(ui.get());
      }
      ar.writeI32(0);
      for (int i = 0; i < 3; ++i) ar.writeObject(nullptr);
      ar.writeObject(d.GetRefPoints());
      ar.writeObject(d.GetDocHistory());
      d.App().Units().SerializeCurrentUnits(ar);
      ar.writeObject(nullptr);
      ar.writeObject(nullptr);
    }
    DocFixture g;
    try {
      LoadFromMemory(g.doc, sink.take());
      ADD_FAILURE() << "loaded a version below 5.76.0200";
    } catch (const common::ArchiveError& e) {
      EXPECT_EQ(static_cast<int>(e.cause()), 0) << std::hex << word << " " << e.what();
      EXPECT_NE(std::string(e.what()).find(FormatVersion(word)), std::string::npos) << e.what();
    }
  }
}

TEST(ProjectOpenSave, OpeningA1305ProjectConvertsItsResistorsAndLiquidCooledBlocks) {
  const Bytes bytes = OlderFile(0x0D050000, 0x0D050000, [](CKelviaDoc& doc) {
    CGroupObj* interior = doc.GetRoot()->GetInterior();
    Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox)), resistor(CreateCompObj(kPropsRES, kGeomBox));
    block->Release();
    resistor->Release();
    block->GetGeometry()->SetSize({0.1, 0.05, 0.01});
    static_cast<CProps_SBL*>(block->GetProps())->blockType = CProps_SBL::kLiquidCooled;
    static_cast<CProps_SBL*>(block->GetProps())->thermalResistance = 0.1;
    resistor->GetGeometry()->SetSize({0.02, 0.01, 0.004});
    static_cast<CProps_RES*>(resistor->GetProps())->resistorModel = 0;
    interior->AddChild(block.get());
    interior->AddChild(resistor.get());
  });
  DocFixture f;
  const std::string path = f.app.TempFolder() + "Old.hcb";
  WriteAll(path, bytes);
  ASSERT_TRUE(f.doc.OpenProject(path));
  EXPECT_EQ(f.doc.LastUpdatersRun(),
            (std::vector<std::string>{"CRMUpdater", "CAmbientUpdater", "CFanUpdater", "CHeatsinkUpdater",
                                      "CSolidBlockUpdater", "CCutoutUpdater", "CRackUpdater", "CGrpObjUpdater",
                                      "CImpObjResUpdater"}));
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  ASSERT_EQ(interior->GetChildCount(), 2);
  const CModelProps* plate = interior->GetChildAt(0)->AsCompObj()->GetProps();
  ASSERT_EQ(plate->GetKind(), kPropsCPL);
  EXPECT_DOUBLE_EQ(static_cast<const CProps_CPL*>(plate)->thermalResistivity, 0.1 * 0.1 * 0.05);
  const auto* resistor = static_cast<const CProps_RES*>(interior->GetChildAt(1)->AsCompObj()->GetProps());
  EXPECT_EQ(resistor->resistorModel, 3);
  EXPECT_DOUBLE_EQ(resistor->rJunctionSide, 0.02 / (2 * 0.01 * 0.004 * 1.0));
}

// A reopened room keeps its raised floor and ceiling (cleared, its units placed themselves as in
// an empty box).
TEST(ProjectFile, RoomSwitchesSurviveALoad) {
  DocFixture f;
  f.doc.InitNewDocument();
  f.doc.GetRoomSettings()->raisedFloor = 1;
  f.doc.GetRoomSettings()->dropCeiling = 1;
  f.doc.GetRoomSettings()->floorHeight = 0.3;
  DocFixture g;
  LoadFromMemory(g.doc, StoreToMemory(f.doc));
  EXPECT_EQ(g.doc.GetRoomSettings()->raisedFloor, 1);
  EXPECT_EQ(g.doc.GetRoomSettings()->dropCeiling, 1);
  EXPECT_EQ(g.doc.GetRoomSettings()->floorHeight, 0.3);
}

TEST(ProjectFile, EveryCutFailsCleanlyExceptAfterTheMarker) {
  Bytes bytes;
  ASSERT_NO_FATAL_FAILURE(bytes = StoredRich().bytes);
  // After the marker: the mates' count missing is an end of file; after the mates it opens.
  for (std::size_t n = 0; n < bytes.size(); n += std::max<std::size_t>(1, bytes.size() / 400)) {
    DocFixture f;
    EXPECT_THROW(LoadFromMemory(f.doc, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n))),
                 common::ArchiveError)
        << n;
  }
  DocFixture f;
  EXPECT_NO_THROW(LoadFromMemory(f.doc, bytes));
}

TEST(ProjectFile, HugeCountsFailCleanly) {
  Bytes bytes;
  ASSERT_NO_FATAL_FAILURE(bytes = StoredRich().bytes);
  // The mates' count and the picture length.
  const std::size_t marker = Find(bytes, Hex("E1 7A 01 00 00 00"));
  ASSERT_NE(marker, std::string::npos);
  Bytes mates = bytes;
  const Bytes huge = Hex(I32(0x7FFFFFFF));
  std::copy(huge.begin(), huge.end(), mates.begin() + static_cast<std::ptrdiff_t>(marker + 2));
  DocFixture f;
  EXPECT_THROW(LoadFromMemory(f.doc, mates), common::ArchiveError);
  Bytes picture = bytes;
  const std::size_t tag = TagBytes().size();
  std::copy(huge.begin(), huge.end(), picture.begin() + static_cast<std::ptrdiff_t>(tag));
  EXPECT_THROW(LoadFromMemory(f.doc, picture), common::ArchiveError);
}

TEST(ProjectFile, OrphanComponentsContainerIsDropped) {
  DocFixture f;
  f.doc.InitNewDocument();
  Ref<CGroupObj> orphan(new CGroupObj);
  orphan->SetName("Orphan");
  f.doc.SetEditState(1, orphan.get(), orphan.get(), orphan.get());
  const Bytes bytes = StoreToMemory(f.doc);
  f.doc.SetEditState(0, f.doc.GetRoot(), nullptr, f.doc.GetRoot());
  DocFixture g;
  LoadFromMemory(g.doc, bytes);
  EXPECT_EQ(g.doc.GetComponentsContainer(), nullptr);
  EXPECT_EQ(g.doc.GetActiveContainer(), nullptr);
  EXPECT_EQ(g.doc.GetCurrentObject(), nullptr);
}

TEST(ProjectFile, FailedSaveLeavesTheOldFileByteForByte) {
  DocFixture f;
  ASSERT_NO_FATAL_FAILURE(MakeRich(f.doc));
  const std::string path = f.app.TempFolder() + "Rack.hcb";
  ASSERT_TRUE(StoreDocumentToFile(f.doc, path));
  const Bytes before = ReadAll(path);
  // The picture is asked for after the file tag was written: the save fails part-way.
  f.app.saveViewImage = [](const std::string&) -> bool { throw std::runtime_error("disk full"); };
  f.doc.GetDocProperties()->title = "Changed";
  EXPECT_FALSE(StoreDocumentToFile(f.doc, path));
  EXPECT_EQ(ReadAll(path), before);
  // Nothing else is left beside it (but the undo step files).
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(f.app.TempFolder()))
    files += e.is_regular_file() && e.path().filename().string().rfind("~undo", 0) != 0;
  EXPECT_EQ(files, 1);
  // And the file still opens.
  DocFixture g;
  EXPECT_TRUE(LoadDocumentFromFile(g.doc, path));
  EXPECT_EQ(g.doc.GetDocProperties()->title, "Rack");
}

TEST(ProjectFile, EmptyAndMissingFiles) {
  DocFixture f;
  const std::string empty = f.app.TempFolder() + "empty.hcb";
  WriteAll(empty, {});
  EXPECT_TRUE(LoadDocumentFromFile(f.doc, empty));
  EXPECT_FALSE(LoadDocumentFromFile(f.doc, f.app.TempFolder() + "missing.hcb"));
  WriteAll(empty, Hex("4B 65 6C"));
  EXPECT_FALSE(LoadDocumentFromFile(f.doc, empty));
}

TEST(ProjectFile, JsonFormRoundTripsAndRefusesOtherKinds) {
  DocFixture f;
  ASSERT_NO_FATAL_FAILURE(MakeRich(f.doc));
  common::Json first;
  f.doc.ToJson(first);
  ASSERT_TRUE(first.contains("GlobalSettings"));
  EXPECT_EQ(first["Package"]["Type"], "CPackageObj");
  DocFixture g;
  g.doc.InitNewDocument();
  g.doc.FromJson(first);
  common::Json second;
  g.doc.ToJson(second);
  EXPECT_EQ(second, first);
  // A member of the wrong kind or an unknown class leaves its part unchanged.
  CPackageObj* before = g.doc.GetRoot();
  CGlobalSettings* settings = g.doc.GetGlobalSettings();
  common::Json wrong = first;
  wrong["Package"]["Type"] = "CGlobalSettings";
  wrong["GlobalSettings"]["Type"] = "NoSuchClass";
  g.doc.FromJson(wrong);
  EXPECT_EQ(g.doc.GetRoot(), before);
  EXPECT_EQ(g.doc.GetGlobalSettings(), settings);
}

// The JSON form of a project read back, saved and opened again: what FromJson builds must be a
// model the project file can hold.
TEST(ProjectFile, JsonFormReadBackSavesAsAProjectThatOpens) {
  for (const bool rich : {false, true}) {
    DocFixture f;
    if (rich)
      ASSERT_NO_FATAL_FAILURE(MakeRich(f.doc));
    else
      f.doc.InitNewDocument();
    common::Json form;
    f.doc.ToJson(form);
    DocFixture g;
    g.doc.InitNewDocument();
    g.doc.FromJson(form);
    const Bytes saved = StoreToMemory(g.doc);
    DocFixture h;
    ASSERT_NO_THROW(LoadFromMemory(h.doc, saved)) << (rich ? "rich" : "new");
    common::Json again;
    h.doc.ToJson(again);
    EXPECT_EQ(again, form) << (rich ? "rich" : "new");
  }
}

// Groups nested inside the interior: as deep as a project file holds they are read, saved and
// opened; deeper the model is left as it was (counted without recursion: 100,000 overflowed the
// stack).
TEST(ProjectFile, JsonFormNestingHasTheArchivesLimit) {
  auto nested = [](std::size_t groups) {
    DocFixture f;
    f.doc.InitNewDocument();
    common::Json form;
    f.doc.ToJson(form);
    common::Json inner = {{"Type", "CGroupObj"}, {"Name", "G"}};
    for (std::size_t i = 1; i < groups; ++i) {
      common::Json outer = common::Json::object();
      outer["Type"] = "CGroupObj";
      outer["ObjectsSize"] = 1;
      outer["Objects"] = common::Json::array();
      outer["Objects"].push_back(std::move(inner));
      inner = std::move(outer);
    }
    for (auto& node : form["Package"]["Objects"])
      if (node["Type"] == "CInteriorObj") {
        node["ObjectsSize"] = 1;
        node["Objects"] = common::Json::array();
        node["Objects"].push_back(std::move(inner));
      }
    return form;
  };
  {
    DocFixture g;
    g.doc.InitNewDocument();
    g.doc.FromJson(nested(common::Archive::kMaxObjectDepth - 20));
    const Bytes saved = StoreToMemory(g.doc);
    DocFixture h;
    EXPECT_NO_THROW(LoadFromMemory(h.doc, saved));
  }
  DocFixture g;
  g.doc.InitNewDocument();
  CPackageObj* before = g.doc.GetRoot();
  g.doc.FromJson(nested(5 * common::Archive::kMaxObjectDepth));
  EXPECT_EQ(g.doc.GetRoot(), before);
  g.doc.FromJson(nested(common::Archive::kMaxObjectDepth));
  EXPECT_EQ(g.doc.GetRoot(), before);
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

TEST(ProjectOpenSave, FailedSaveIsReportedAndTheProjectStaysModified) {
  DocFixture f;
  common::ScriptedPrompt prompt;
  f.app.SetPrompt(&prompt);
  f.doc.InitNewDocument();
  const std::string path = f.app.TempFolder() + "Box.hcb";
  ASSERT_TRUE(f.doc.SaveProject(path));
  EXPECT_FALSE(f.doc.IsModified());
  EXPECT_EQ(f.doc.GetProjectName(), "Box");
  f.doc.SetModifiedFlag(true);
  f.app.saveViewImage = [](const std::string&) -> bool { throw std::runtime_error("disk full"); };
  EXPECT_FALSE(f.doc.SaveProject(path));
  EXPECT_TRUE(f.doc.IsModified());
  EXPECT_EQ(prompt.shown().size(), 1u);
}

// A project holding one object of each kind, every stored member of its set changed, comes back
// from its file with each set as it was stored: the enclosure-side kinds as the alternatives of
// one side, the others as components of the interior. (A member a set's own record drops is the
// sets' round trip's to find; this one finds what the project's path loses.)
TEST(ProjectOpenSave, EveryKindWithEveryMemberChangedComesBackFromTheFile) {
  DocFixture f;
  f.doc.InitNewDocument();
  CESideObj* side = f.doc.GetRoot()->GetEnclosure()->GetSideOf(0, 1);
  auto set_of = [](CKelviaDoc& doc, std::int32_t kind) -> CModelProps* {
    if (IsEnclosureSidePropsKind(kind)) return doc.GetRoot()->GetEnclosure()->GetSideOf(0, 1)->FindSideProps(kind);
    CNodeObj* node = FindNodeByPath(doc.GetRoot(), std::string("/Interior/Kind ") + GetPropsKindInfo(kind).code);
    return node != nullptr && node->AsCompObj() != nullptr ? node->AsCompObj()->GetProps() : nullptr;
  };
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind) {
    if (IsEnclosureSidePropsKind(kind)) continue;
    Ref<CCompObj> comp(new CCompObj);
    std::int32_t geom = 0;
    while (geom <= 12 && GetCompKindGeomImage(kind, geom) < 0) ++geom;
    comp->SetGeometry(CreateCompGeom(geom));
    comp->SetProps(CreateModelProps(kind));
    comp->SetName(std::string("Kind ") + GetPropsKindInfo(kind).code);
    f.doc.GetRoot()->GetInterior()->AddChild(comp.get());
  }
  ASSERT_NE(side, nullptr);
  // Changes a file may hold: one that pushes a value past its range (a fraction past 1) is taken
  // back, as the project would be refused.
  for (const testing::Mutator& m : testing::Mutators()) {
    CModelProps* set = set_of(f.doc, m.kind);
    ASSERT_NE(set, nullptr) << GetPropsKindInfo(m.kind).code;
    Ref<CModelProps> kept(set->Clone());
    m.apply(*set);
    if (testing::FieldOutsideLoadRange(*set) != nullptr) set->CopyFrom(*kept);
  }
  const std::string path = f.app.TempFolder() + "Kinds.hcb";
  ASSERT_TRUE(f.doc.SaveProject(path));
  DocFixture g;
  ASSERT_TRUE(g.doc.OpenProject(path));
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind) {
    SCOPED_TRACE(GetPropsKindInfo(kind).code);
    CModelProps* stored = set_of(f.doc, kind);
    CModelProps* read = set_of(g.doc, kind);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*stored));
    EXPECT_EQ(testing::Store(read), testing::Store(stored));
  }
}

TEST(ProjectOpenSave, OpenRunsTheUpdatersOfTheFilesVersion) {
  DocFixture f;
  f.doc.InitNewDocument();
  const std::string path = f.app.TempFolder() + "Box.hcb";
  ASSERT_TRUE(f.doc.SaveProject(path));
  DocFixture g;
  ASSERT_TRUE(g.doc.OpenProject(path));
  EXPECT_TRUE(g.doc.IsReady());
  EXPECT_EQ(g.doc.LastUpdatersRun(), (std::vector<std::string>{"CRackUpdater", "CGrpObjUpdater", "CImpObjResUpdater"}));
  // A file that cannot be read leaves a new project.
  const std::string bad = f.app.TempFolder() + "Bad.hcb";
  WriteAll(bad, Hex("00 01 02"));
  EXPECT_FALSE(g.doc.OpenProject(bad));
  EXPECT_EQ(g.doc.GetProjectName(), "Untitled");
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// The new class records of a saved archive, in order: a reader of its own over the raw bytes
// (FF FF, schema, name length, name).
std::vector<std::pair<std::string, int>> ClassRecords(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::pair<std::string, int>> out;
  for (std::size_t i = 0; i + 6 < bytes.size(); ++i) {
    if (bytes[i] != 0xFF || bytes[i + 1] != 0xFF) continue;
    const int schema = bytes[i + 2] | bytes[i + 3] << 8;
    const std::size_t len = bytes[i + 4] | bytes[i + 5] << 8;
    if (len < 2 || len > 40 || i + 6 + len > bytes.size() || bytes[i + 6] != 'C') continue;
    std::string name(bytes.begin() + static_cast<std::ptrdiff_t>(i + 6),
                     bytes.begin() + static_cast<std::ptrdiff_t>(i + 6 + len));
    if (!std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
      continue;
    out.emplace_back(name, schema);
    i += 5 + len;
  }
  return out;
}

TEST(ProjectFile, SavedNewProjectNamesItsClassesWithTheirSchemas) {
  DocFixture f;
  f.doc.InitNewDocument();
  const auto records = ClassRecords(StoreToMemory(f.doc));
  std::map<std::string, int> seen;
  for (const auto& [name, schema] : records) seen.emplace(name, schema);
  const std::pair<const char*, int> expected[] = {
      {"CContainerObj", 1},     {"CPackageObj", 2},      {"CEnclosureObj", 1},      {"CESideObj", 2},
      {"CInteriorObj", 1},      {"CGlobalSettings", 16}, {"CProjectSettings", 7},   {"CReportFileSettings", 1},
      {"CSolverSettings", 25},  {"CRefPoints", 0},       {"CDocHistory", 2},        {"CMonitorData", 5},
      {"CDocProperties", 0},    {"CRoomSettings", 1},    {"CModelErrorSettings", 3},
  };
  for (const auto& [name, schema] : expected) {
    ASSERT_TRUE(seen.count(name)) << name;
    EXPECT_EQ(seen[name], schema) << name;
  }
  // The settings follow the trees in the body's order.
  std::vector<std::string> order;
  for (const auto& [name, schema] : records)
    if ((name.find("Settings") != std::string::npos && name != "CGridGenSettings") || name == "CRefPoints" || name == "CDocHistory" ||
        name == "CMonitorData" || name == "CDocProperties")
      order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"CGlobalSettings", "CProjectSettings", "CReportFileSettings",
                                             "CSolverSettings", "CRefPoints", "CDocHistory", "CMonitorData",
                                             "CDocProperties", "CRoomSettings", "CModelErrorSettings"}));
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// Records where each 8-byte write fell: the reals of the archive (the other fields written in
// one piece of that size are a GUID's last part, after pieces of 4, 2 and 2 bytes, and the
// text of an 8-character string, after its length byte).
class RealOffsetsSink : public common::ByteSink {
public:
  void write(const void* data, std::size_t n) override {
    const bool guid_tail = sizes.size() >= 3 && sizes[sizes.size() - 3] == 4 && sizes[sizes.size() - 2] == 2 &&
                           sizes.back() == 2;
    const bool text = !sizes.empty() && sizes.back() == 1;
    if (n == 8 && !guid_tail && !text) offsets.push_back(bytes.size());
    sizes.push_back(n);
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + n);
  }
  Bytes bytes;
  std::vector<std::size_t> offsets;
  std::vector<std::size_t> sizes;
};

TEST(ProjectFile, EveryRealPlantedAsNotANumberIsRefusedOrPassedOver) {
  DocFixture f;
  ASSERT_NO_FATAL_FAILURE(MakeRich(f.doc));
  RealOffsetsSink sink;
  {
    common::Archive ar(sink, "mem.hcb");
    f.doc.Serialize(ar);
  }
  ASSERT_GT(sink.offsets.size(), 500u);
  DocFixture g;
  LoadFromMemory(g.doc, sink.bytes);  // the file as written opens
  const std::uint64_t kInf = 0x7FF0000000000000ull, kNaN = 0x7FF8000000000000ull;
  // Every real in the optimised build; every fourth under the sanitizers, where a load costs
  // twenty times as much.
#if defined(SUITE_SANITIZE_ADDRESS)
  constexpr std::size_t kStride = 4;
#else
  constexpr std::size_t kStride = 1;
#endif
  std::size_t kept = 0;
  for (std::size_t i = 0; i < sink.offsets.size(); i += kStride) {
    Bytes planted = sink.bytes;
    const bool inf = (i / kStride) % 2 != 0;
    const std::uint64_t bits = inf ? kInf : kNaN;
    for (int b = 0; b < 8; ++b) planted[sink.offsets[i] + b] = static_cast<std::uint8_t>(bits >> (8 * b));
    try {
      LoadFromMemory(g.doc, planted);
    } catch (const common::ArchiveError&) {
      continue;  // refused
    }
    // Read past (a damaged current unit is): then nothing of it may be kept, and the save
    // opens again.
    try {
      DocFixture h;
      LoadFromMemory(h.doc, StoreToMemory(g.doc));
    } catch (const common::ArchiveError& e) {
      ++kept;
      ADD_FAILURE() << "a real at byte " << sink.offsets[i] << " kept " << (inf ? "inf" : "NaN") << ": " << e.what();
    }
    if (kept > 5) break;
  }
  EXPECT_EQ(kept, 0u);
}

// Inputs that crashed the reader or kept invalid data: each ends in a refusal that leaves a new
// project (a released object referred to again, a texture path of 60,000 folders, a NaN size of
// the enclosure, a NaN gravity).
TEST(ProjectOpenSave, DamagedProjectsOfTheFuzzCampaignAreRefused) {
  for (const auto& entry : std::filesystem::directory_iterator(PROJECT_FILE_REPRO)) {
    DocFixture f;
    EXPECT_FALSE(f.doc.OpenProject(entry.path().string())) << entry.path();
    // Each refusal says why.
    EXPECT_FALSE(f.doc.OpenRefusal().empty()) << entry.path();
    EXPECT_EQ(f.doc.GetProjectName(), "Untitled");
    EXPECT_TRUE(f.doc.SaveProject(f.app.TempFolder() + "Again.hcb"));
  }
}

}  // namespace
}  // namespace modeller

namespace modeller::project_ranges_test {

using namespace doc_testing;

// One solid block in a new project, changed by `edit`, saved and opened again.
struct RangeCase {
  const char* what;
  void (*edit)(CCompObj& block);
  const char* refused_field;  // null: the value is at the edge of its range and opens
};

void Size(CCompObj& c, double x) { c.GetGeometry()->SetSize({x, 0.01, 0.01}); }
CProps_SBL& Set(CCompObj& c) { return static_cast<CProps_SBL&>(*c.GetProps()); }

TEST(ProjectRanges, EachValueAtItsEdgeOpensAndJustPastItIsRefusedNamingTheObject) {
  const RangeCase cases[] = {
      {"conductivity 0", [](CCompObj& c) { Set(c).conductivity[0] = 0; }, nullptr},
      {"conductivity -1", [](CCompObj& c) { Set(c).conductivity[0] = -1; }, "Thermal Conductivity, x"},
      {"conductivity 1e300", [](CCompObj& c) { Set(c).conductivity[1] = 1e300; }, "Thermal Conductivity, y"},
      {"emissivity 1", [](CCompObj& c) { Set(c).emissivity = 1; }, nullptr},
      {"emissivity 1.01", [](CCompObj& c) { Set(c).emissivity = 1.01; }, "Emissivity"},
      {"inner power 1e300", [](CCompObj& c) { Set(c).heatSource->tempPower.SetValue(1e300); }, "Power"},
      {"block type past its list", [](CCompObj& c) { Set(c).blockType = 99; }, "Block type"},
      {"size 1e4 m", [](CCompObj& c) { Size(c, 1e4); }, nullptr},
      {"size past 1e4 m", [](CCompObj& c) { Size(c, 1.0001e4); }, "Size X"},
      {"size -0.01", [](CCompObj& c) { Size(c, -0.01); }, "Size X"},
      {"size 1e300", [](CCompObj& c) { Size(c, 1e300); }, "Size X"},
      {"position -1e4", [](CCompObj& c) { CTransform t = c.GetTransform(); t.Trans[2] = -1e4; c.SetTransform(t); }, nullptr},
      {"position 1e300",
       [](CCompObj& c) { CTransform t = c.GetTransform(); t.Trans[2] = 1e300; c.SetTransform(t); }, "Position Z"},
  };
  for (const RangeCase& rc : cases) {
    SCOPED_TRACE(rc.what);
    DocFixture f;
    f.doc.InitNewDocument();
    Ref<CCompObj> block(new CCompObj);
    block->SetGeometry(CreateCompGeom(kGeomBox));
    block->SetProps(CreateModelProps(kPropsSBL));
    block->SetName("Chip U7");
    block->GetGeometry()->SetSize({0.01, 0.01, 0.01});
    f.doc.GetRoot()->GetInterior()->AddChild(block.get());
    rc.edit(*block);
    const std::string path = f.app.TempFolder() + "Ranges.hcb";
    ASSERT_TRUE(f.doc.SaveProject(path));
    DocFixture g;
    const bool opened = g.doc.OpenProject(path);
    if (rc.refused_field == nullptr) {
      EXPECT_TRUE(opened) << g.doc.OpenRefusal();
      continue;
    }
    ASSERT_FALSE(opened);
    const std::string& refusal = g.doc.OpenRefusal();
    EXPECT_NE(refusal.find("Object \"Chip U7\""), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(std::string(rc.refused_field) + " "), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("is outside"), std::string::npos) << refusal;
    // The refused file leaves a new, usable project, not half of the refused one.
    EXPECT_EQ(FindNodeByPath(g.doc.GetRoot(), "/Interior/Chip U7"), nullptr);
  }
}

// The physical settings of the project: an ambient pressure of 1e32 (which made every enclosure
// fan's gauge pressure one no project could hold) refuses the file; at its edge it opens.
TEST(ProjectRanges, GlobalSettingsOutOfTheirRangeAreRefused) {
  for (const double pressure : {1e9, 1e32}) {
    DocFixture f;
    f.doc.InitNewDocument();
    f.doc.GetGlobalSettings()->fPressure = pressure;
    const std::string path = f.app.TempFolder() + "Settings.hcb";
    ASSERT_TRUE(f.doc.SaveProject(path));
    DocFixture g;
    const bool opened = g.doc.OpenProject(path);
    if (pressure <= 1e9) {
      EXPECT_TRUE(opened) << g.doc.OpenRefusal();
      continue;
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(g.doc.OpenRefusal(), "Object \"Global settings\": Ambient pressure 1e+32 is outside 0 .. 1e+09");
  }
}

// A table in use is read back as sound as a constant: its points' values within the field's
// range, and its arguments in the order the solver looks them up in (equal arguments step),
// except a table kept in the order of its values (a porous volume's pressure-drop curve).
struct TableCase {
  const char* what;
  int kind;  // kPropsSBL: the block's density; kPropsPVR: its pressure-drop curve; kPropsFAN: its curve
  std::initializer_list<std::pair<double, double>> points;
  const char* refusal;  // null: opens
};

TEST(ProjectRanges, TablesInUseAreReadInTheirOrderWithTheirValuesInRange) {
  const TableCase cases[] = {
      {"density by rising temperature", kPropsSBL, {{300, 2700}, {400, 2690}}, nullptr},
      {"density with a step", kPropsSBL, {{300, 2700}, {300, 2600}, {400, 2500}}, nullptr},
      {"density going back in temperature", kPropsSBL, {{300, 2700}, {400, 2690}, {350, 2695}},
       "Density table argument 350 is below the argument 400 before it"},
      {"density table value -5", kPropsSBL, {{300, 2700}, {400, -5}},
       "Density table value -5 is outside 0 .. 100000"},
      {"pressure-drop curve kept by its values", kPropsPVR, {{20, 0.1}, {10, 0.2}}, nullptr},
      {"pressure-drop curve value 1e300", kPropsPVR, {{10, 0.1}, {20, 1e300}},
       "Pressure drop table value 1e+300 is outside -1e+09 .. 1e+09"},
      // As the fan dialog keeps it: by rising flow, so the pressure falls.
      {"fan curve kept by its flows", kPropsFAN, {{20, 0.0001}, {0, 0.0002}}, nullptr},
  };
  for (const TableCase& tc : cases) {
    SCOPED_TRACE(tc.what);
    DocFixture f;
    f.doc.InitNewDocument();
    Ref<CCompObj> block(new CCompObj);
    block->SetGeometry(CreateCompGeom(kGeomBox));
    block->SetProps(CreateModelProps(tc.kind));
    block->SetName("Chip U7");
    block->GetGeometry()->SetSize({0.01, 0.01, 0.01});
    f.doc.GetRoot()->GetInterior()->AddChild(block.get());
    Ref<CPieceLinearFunc> table(new CPieceLinearFunc);
    for (const auto& [argument, value] : tc.points) table->Add(argument, value);
    CDependentPropImpl& dependent = tc.kind == kPropsSBL   ? static_cast<CProps_SBL*>(block->GetProps())->density
                                    : tc.kind == kPropsFAN ? static_cast<CProps_FAN*>(block->GetProps())->flowRate
                                                           : static_cast<CProps_PVR*>(block->GetProps())->pressureDropTable;
    if (tc.kind == kPropsFAN) static_cast<CProps_FAN*>(block->GetProps())->curveKind = 1;
    dependent.SetDependenceFunc(table.get());
    ASSERT_TRUE(dependent.IsDependent());
    const std::string path = f.app.TempFolder() + "Table.hcb";
    ASSERT_TRUE(f.doc.SaveProject(path));
    DocFixture g;
    const bool opened = g.doc.OpenProject(path);
    if (tc.refusal == nullptr) {
      EXPECT_TRUE(opened) << g.doc.OpenRefusal();
      continue;
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(g.doc.OpenRefusal(), std::string("Object \"Chip U7\": ") + tc.refusal);
  }
}
}  // namespace modeller::project_ranges_test

namespace modeller::project_file_test {

using namespace doc_testing;

// The solver's and the grid generator's settings: each at the edge of its range opens, just past
// it the project is refused naming the settings and the field. A grid zone's
// setting is told as the group that holds the zone.
struct SettingsCase {
  const char* what;
  void (*edit)(CKelviaDoc& doc);
  const char* refusal;  // null: at the edge, opens; "@" stands for the root's name
};

void SetTimeSteps(CKelviaDoc& doc, std::initializer_list<double> times) {
  Ref<CPieceLinearFunc> table(new CPieceLinearFunc);
  for (const double t : times) table->Add(t, 0.01);
  doc.GetSolverSettings()->timeStep.SetDependenceFunc(table.get());
}

CGridGenSettings& RootGrid(CKelviaDoc& doc) { return *doc.GetRoot()->GetObjectGrid()->GetSettings(); }

TEST(ProjectRanges, SolverAndGridSettingsAtTheirEdgesOpenAndPastThemAreRefused) {
  const SettingsCase cases[] = {
      {"precision 1", [](CKelviaDoc& d) { d.GetSolverSettings()->convergencePrecision = 1; }, nullptr},
      {"precision 1.5", [](CKelviaDoc& d) { d.GetSolverSettings()->convergencePrecision = 1.5; },
       "Object \"Solver settings\": Convergence precision 1.5 is outside 0 .. 1"},
      {"iterations -1", [](CKelviaDoc& d) { d.GetSolverSettings()->maxIterations = -1; },
       "Object \"Solver settings\": Maximum iterations -1 is outside 0 .. 1e+09"},
      {"automatic Courant number", [](CKelviaDoc& d) { d.GetSolverSettings()->courantNumber = -1; }, nullptr},
      {"Courant number -2", [](CKelviaDoc& d) { d.GetSolverSettings()->courantNumber = -2; },
       "Object \"Solver settings\": Courant number -2 is outside -1 .. 1e+06"},
      {"time step 1e10", [](CKelviaDoc& d) { d.GetSolverSettings()->timeStep.SetValue(1e10); }, nullptr},
      {"time step 1e300", [](CKelviaDoc& d) { d.GetSolverSettings()->timeStep.SetValue(1e300); },
       "Object \"Solver settings\": Time step 1e+300 is outside 0 .. 1e+10"},
      {"time steps at 0, 10, 10 s", [](CKelviaDoc& d) { SetTimeSteps(d, {0, 10, 10}); }, nullptr},
      {"time steps at 0, 10, 5 s", [](CKelviaDoc& d) { SetTimeSteps(d, {0, 10, 5}); },
       "Object \"Solver settings\": Time step table time 5 is outside 10 .. 1e+10"},
      {"output time -5", [](CKelviaDoc& d) { d.GetSolverSettings()->outputTimes = {1.0, -5.0}; },
       "Object \"Solver settings\": Output time -5 is outside 0 .. 1e+10"},
      {"fan relaxation 1.01", [](CKelviaDoc& d) { d.GetSolverSettings()->fanUnderrelaxation = 1.01; },
       "Object \"Solver settings\": Fan under-relaxation 1.01 is outside 0 .. 1"},
      {"velocity multigrid row sum 2", [](CKelviaDoc& d) { d.GetSolverSettings()->amg[2].maxRowSum = 2; },
       "Object \"Solver settings\": Velocity multigrid row sum 2 is outside 0 .. 1"},
      {"change factor 100", [](CKelviaDoc& d) { RootGrid(d).NodesDistrib.Data[0].ChangeFactor = 100; }, nullptr},
      {"change factor 0.5",
       [](CKelviaDoc& d) {
         RootGrid(d).NodesDistrib.Isotropic = 0;
         RootGrid(d).NodesDistrib.Data[1].ChangeFactor = 0.5;
       },
       "Object \"@\": Change factor Y 0.5 is outside 1 .. 100"},
      {"cells 1e6", [](CKelviaDoc& d) { RootGrid(d).NodesDistrib.Data[0].CellSize = 1e6; }, nullptr},
      {"cells 1e300", [](CKelviaDoc& d) { RootGrid(d).NodesDistrib.Data[0].CellSize = 1e300; },
       "Object \"@\": Cells per size X 1e+300 is outside 0 .. 1e+06"},
      {"stretch ratio 0.5", [](CKelviaDoc& d) { RootGrid(d).MaxStretchRatio = 0.5; },
       "Object \"@\": Maximum stretch ratio 0.5 is outside 1 .. 10000"},
      {"editable tolerance 1e5",
       [](CKelviaDoc& d) { RootGrid(d).ETolerance.Data = {1e5, 1e5, 1e5}; },
       "Object \"@\": Editable tolerance X 100000 is outside 0 .. 10000"},
  };
  for (const SettingsCase& sc : cases) {
    SCOPED_TRACE(sc.what);
    DocFixture f;
    f.doc.InitNewDocument();
    ASSERT_NE(f.doc.GetRoot()->GetObjectGrid(), nullptr);
    sc.edit(f.doc);
    const std::string path = f.app.TempFolder() + "Settings.hcb";
    ASSERT_TRUE(f.doc.SaveProject(path));
    DocFixture g;
    const bool opened = g.doc.OpenProject(path);
    if (sc.refusal == nullptr) {
      EXPECT_TRUE(opened) << g.doc.OpenRefusal();
      continue;
    }
    EXPECT_FALSE(opened);
    std::string expected = sc.refusal;
    if (const auto at = expected.find('@'); at != std::string::npos)
      expected.replace(at, 1, f.doc.GetRoot()->GetName());
    EXPECT_EQ(g.doc.OpenRefusal(), expected);
  }
}


// Every refused project says why, in words a user can act on: a file that is not there, a real
// that is not finite inside the solver settings (told as theirs), a file cut short, a project of
// a version this program does not read (the project reader harness's old-grid seeds).
Bytes PlantedNaN(CKelviaDoc& doc, double marker) {
  Bytes bytes = StoreToMemory(doc);
  std::uint8_t pattern[sizeof(double)];
  std::memcpy(pattern, &marker, sizeof marker);
  const auto at = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
  EXPECT_NE(at, bytes.end());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (at != bytes.end()) std::memcpy(&*at, &nan, sizeof nan);
  return bytes;
}

TEST(ProjectRefusals, EveryRefusedProjectSaysWhy) {
  const std::filesystem::path seeds = std::filesystem::path(SOURCE_ROOT) / "fuzz" / "project-file" / "seeds";
  struct RefusalCase {
    const char* what;
    std::function<std::string(DocFixture&)> file;  // the path to open
    const char* says;                              // words the refusal holds
  };
  const RefusalCase cases[] = {
      {"missing", [](DocFixture& f) { return f.app.TempFolder() + "Missing.hcb"; }, "No such file or directory"},
      {"NaN in the solver settings",
       [](DocFixture& f) {
         f.doc.GetSolverSettings()->convergencePrecision = 0.000123456789;
         const std::string path = f.app.TempFolder() + "NaN.hcb";
         WriteAll(path, PlantedNaN(f.doc, 0.000123456789));
         return path;
       },
       "Object \"Solver settings\": a real that is not finite at byte "},
      {"cut short",
       [](DocFixture& f) {
         Bytes bytes = StoreToMemory(f.doc);
         bytes.resize(bytes.size() * 3 / 4);
         const std::string path = f.app.TempFolder() + "Cut.hcb";
         WriteAll(path, bytes);
         return path;
       },
       "unexpected end of archive"},
      {"version 3.50", [&](DocFixture&) { return (seeds / "old-grid-3.50.hcb").string(); },
       "project version 3.50.0000 cannot be read here"},
      {"version 4.50", [&](DocFixture&) { return (seeds / "old-grid-4.50.hcb").string(); },
       "project version 4.50.0000 cannot be read here"},
  };
  for (const RefusalCase& rc : cases) {
    SCOPED_TRACE(rc.what);
    DocFixture f;
    f.doc.InitNewDocument();
    const std::string path = rc.file(f);
    DocFixture g;
    EXPECT_FALSE(g.doc.OpenProject(path));
    EXPECT_NE(g.doc.OpenRefusal().find(rc.says), std::string::npos) << g.doc.OpenRefusal();
    // The refusal leaves a new, usable project.
    EXPECT_NE(g.doc.GetRoot(), nullptr);
  }
}

}  // namespace modeller::project_file_test
