#include <gtest/gtest.h>

#include "modeller/document/settings/old_grid_data.hpp"
#include "modeller/document/testing/hex_fixture.hpp"
#include "modeller/model/enclosure/package.hpp"

namespace modeller {
namespace {

using namespace doc_testing;

template <class T>
Ref<T> LoadCountedObject(const std::vector<std::uint8_t>& bytes) {
  common::MemorySource source(bytes);
  common::Archive ar(source);
  Ref<T> out;
  ReadCounted(ar, out);
  if (ar.remaining() != 0) throw std::runtime_error("bytes left after the object");
  return out;
}

// The stored settings as the settings' own writer gives them (tag included).
std::string StoredSettings(const CGridGenSettings& s) {
  Ref<CGridGenSettings> copy(new CGridGenSettings);
  copy->CopyFrom(s);
  copy->MinGCSRecalc = s.MinGCSRecalc;
  const auto bytes = StoreObject(copy.get());
  return HexBytes(bytes.data(), bytes.size());
}

std::string NodesSchema1(std::initializer_list<double> positions) {
  std::string out = ClassTag("CGridPersistentNodes", 1) + I32(static_cast<std::int32_t>(positions.size()));
  for (double p : positions) out += F64(p);
  return out;
}

// An old form of each schema, with the editor's insertion settings inside.
std::string Schema0Data() {
  return ClassTag("CGridPersistentData", 0) + ClassTag("CGridPersistentNodes", 0) + "00" + I32(2) + F64(0.01) + I32(2) +
         F64(0.02) + I32(1) + "00 00 00 00" +  // y, z: none
         I32(1) +                                // automatic
         I32(0) + F64(1.3) + F64(15.0) + F64(0.4) + F64(1.1) + F64(30.0) + F64(0.6) + F64(1.2) + F64(0.5) +
         F64(0.7) +                     // settings body, schema 0: not isotropic, cell size 0.5 on z
         "FF" + I32(-1) +               // selected line
         I32(2) + I32(3) + F64(1.5);    // insertion settings body
}

std::string Schema1Data(std::int32_t automatic, bool with_settings) {
  CGridGenSettings s;
  s.MinCellsInChannels = 4;
  s.AutomaticGrid = 1;
  return ClassTag("CGridPersistentData", 1) + "00 00" + NodesSchema1({0.1, 0.2, 0.3}) + "00 00" + "01" + I32(5) +
         I32(automatic) + (with_settings ? StoredSettings(s) : std::string("00 00")) +
         ClassTag("CGridInsSettings", 1) + I32(1) + I32(4) + F64(1.2);
}

std::string Schema2Data() {
  CGridGenSettings s;
  s.MinCellsInChannels = 3;
  return ClassTag("CGridPersistentData", 2) + StoredSettings(s) + "00 00" + NodesSchema1({0.01, 0.02}) + "00 00";
}

std::string UiData() {
  return ClassTag("CGridUiPersistentData", 1) + I32(1) + I32(7) + ClassTag("CGridInsSettings", 1) + I32(3) + I32(2) +
         F64(1.25);
}

TEST(OldGridData, SchemaZeroNodesKeepTheUsersLines) {
  const auto bytes = Hex(ClassTag("CGridPersistentNodes", 0) + "00" + I32(4) + F64(0.1) + I32(2) + F64(0.2) + I32(1) +
                         F64(0.3) + I32(6) + F64(0.4) + I32(0));
  auto nodes = LoadCountedObject<CGridPersistentNodes>(bytes);
  ASSERT_TRUE(nodes);
  EXPECT_EQ(nodes->positions, (std::vector<double>{0.1, 0.3}));
  EXPECT_THROW(LoadCountedObject<CGridPersistentNodes>(Hex(ClassTag("CGridPersistentNodes", 1) + I32(0x7FFFFFFF))),
               common::ArchiveError);
}

TEST(OldGridData, EverySchemaReadsItsForm) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<double> x, y;
    std::int32_t automatic, min_cells_in_channels;
    double z_cells;  // the z axis' number of cells after the settings' repair
  } cases[] = {
      {"schema 0", Schema0Data(), {0.01}, {}, 1, 1, 20.0},
      {"schema 1", Schema1Data(0, true), {}, {0.1, 0.2, 0.3}, 0, 4, 20.0},
      // A record without settings (never written by the program) gets default ones.
      {"schema 1, no settings", Schema1Data(0, false), {}, {0.1, 0.2, 0.3}, 0, 1, 20.0},
      {"schema 2", Schema2Data(), {}, {0.01, 0.02}, 1, 3, 20.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<CGridPersistentData> data;
    ASSERT_NO_THROW(data = LoadCountedObject<CGridPersistentData>(Hex(c.bytes)));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetNodes(0)->positions, c.x);
    EXPECT_EQ(data->GetNodes(1)->positions, c.y);
    EXPECT_TRUE(data->GetNodes(2)->positions.empty());
    EXPECT_EQ(data->GetSettings()->AutomaticGrid, c.automatic);
    EXPECT_EQ(data->GetSettings()->MinCellsInChannels, c.min_cells_in_channels);
    EXPECT_EQ(data->GetSettings()->NodesDistrib.Data[2].CellSize, c.z_cells);
  }
}

TEST(OldGridData, SchemaZeroSettingsKeepTheirDistribution) {
  auto data = LoadCountedObject<CGridPersistentData>(Hex(Schema0Data()));
  const TNodesDistrib& d = data->GetSettings()->NodesDistrib;
  EXPECT_EQ(d.Isotropic, 0);
  EXPECT_EQ(d.Data[0].ChangeFactor, 1.3);
  EXPECT_EQ(d.Data[0].CellSize, 15.0);
  EXPECT_EQ(d.Data[1].CellSize, 30.0);
  EXPECT_EQ(d.Data[1].ContextSensitivity, 0.6);
  EXPECT_EQ(d.Data[1].MaxNumCells, 500.0);
  EXPECT_EQ(data->GetSettings()->GenType, 3);  // the oldest settings are custom ones
}

TEST(OldGridData, CutRecordsFailCleanly) {
  for (const std::string& text : {Schema0Data(), Schema1Data(1, true), Schema2Data(), UiData()}) {
    const auto whole = Hex(text);
    for (std::size_t n = 0; n < whole.size(); ++n) {
      const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
      EXPECT_THROW(LoadCountedObject<common::CObjBase>(cut), common::ArchiveError) << text << " cut at " << n;
    }
  }
}

TEST(OldGridData, GridUiDataReadsAndWritesBackByteForByte) {
  const auto bytes = Hex(UiData());
  auto ui = LoadCountedObject<CGridUiPersistentData>(bytes);
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->selection.axis, 1);
  EXPECT_EQ(ui->selection.index, 7);
  EXPECT_EQ(ui->GetInsSettings()->Kind, 3);
  EXPECT_EQ(ui->GetInsSettings()->Count, 2);
  EXPECT_EQ(ui->GetInsSettings()->Ratio, 1.25);
  EXPECT_EQ(StoreObject(ui.get()), bytes);
  // An older schema reads the same form; a record without settings gets default ones.
  auto old =
      LoadCountedObject<CGridUiPersistentData>(Hex(ClassTag("CGridUiPersistentData", 0) + I32(-1) + I32(-1) + "00 00"));
  EXPECT_EQ(old->selection.axis, -1);
  EXPECT_EQ(old->GetInsSettings()->Count, 1);
  EXPECT_EQ(old->GetInsSettings()->Ratio, 1.0);
}

TEST(OldGridData, SetPositionsMakesAManualGrid) {
  Ref<CGridPersistentData> data(new CGridPersistentData);
  data->GetSettings()->AutomaticGrid = 1;
  data->GetSettings()->MinCellsInSolids = 9;
  data->SetPositions({1, 2, 3}, {}, {4, 5, 6, 7, 8});
  EXPECT_EQ(data->GetNodes(0)->positions.size(), 3u);
  EXPECT_EQ(data->GetNodes(1)->positions.size(), 0u);
  EXPECT_EQ(data->GetNodes(2)->positions, (std::vector<double>{4, 5, 6, 7, 8}));
  EXPECT_EQ(data->GetSettings()->AutomaticGrid, 0);
  EXPECT_EQ(data->GetSettings()->MinCellsInSolids, 1);
}

TEST(OldGridData, AppliedDataReplacesLinesAndSettingsButNotTheZonesPreset) {
  auto data = LoadCountedObject<CGridPersistentData>(Hex(Schema1Data(0, true)));
  data->GetSettings()->GenType = 3;
  Ref<CPackageObj> root(new CPackageObj);
  const double size[3] = {1, 1, 1};
  root->Create(size);
  CObjectGrid* grid = root->GetObjectGrid();
  ASSERT_NE(grid, nullptr);
  grid->GetAxis(2)->AddPosition(0.5);
  grid->GetSettings()->GenType = 2;
  grid->GetSettings()->GrdType = 1;
  grid->GetSettings()->MinGCSRecalc = 0;
  data->ApplyTo(*grid);
  EXPECT_TRUE(grid->GetAxis(0)->Positions().empty());
  EXPECT_EQ(grid->GetAxis(1)->Positions(), (std::vector<double>{0.1, 0.2, 0.3}));
  EXPECT_TRUE(grid->GetAxis(2)->Positions().empty());
  EXPECT_EQ(grid->GetSettings()->AutomaticGrid, 0);
  EXPECT_EQ(grid->GetSettings()->MinCellsInChannels, 4);
  EXPECT_EQ(grid->GetSettings()->GenType, 2);
  EXPECT_EQ(grid->GetSettings()->GrdType, 1);
  EXPECT_EQ(grid->GetSettings()->MinGCSRecalc, 0);
}

TEST(OldGridData, NullListsApplyAsEmptyAxesWithDefaultSettings) {
  auto data =
      LoadCountedObject<CGridPersistentData>(Hex(ClassTag("CGridPersistentData", 2) + "00 00 00 00 00 00 00 00"));
  Ref<CPackageObj> root(new CPackageObj);
  const double size[3] = {1, 1, 1};
  root->Create(size);
  CObjectGrid* grid = root->GetObjectGrid();
  grid->GetAxis(0)->AddPosition(0.2);
  grid->GetSettings()->MinCellsInSolids = 6;
  data->ApplyTo(*grid);
  for (int axis = 0; axis < 3; ++axis) EXPECT_TRUE(grid->GetAxis(axis)->Positions().empty());
  EXPECT_EQ(grid->GetSettings()->MinCellsInSolids, 1);
}

TEST(OldGridData, GridLineReferenceKeepsItsSignedAxisByte) {
  common::MemorySink sink;
  {
    common::Archive ar(sink);
    WriteGridLineRef(ar, TGridLineRef{2, 300});
    WriteGridLineRef(ar, TGridLineRef{-1, -1});
    EXPECT_THROW(ReadGridLineRef(ar), common::ArchiveError);
  }
  const auto bytes = sink.take();
  EXPECT_EQ(bytes, Hex("02" + I32(300) + "FF" + I32(-1)));
  common::MemorySource source(bytes);
  common::Archive ar(source);
  const TGridLineRef a = ReadGridLineRef(ar), b = ReadGridLineRef(ar);
  EXPECT_EQ(a.axis, 2);
  EXPECT_EQ(a.index, 300);
  EXPECT_EQ(b.axis, -1);
  EXPECT_EQ(b.index, -1);
}

}  // namespace
}  // namespace modeller
