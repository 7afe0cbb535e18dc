#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "modeller/exports/stl_export.hpp"
#include "modeller/exports/stl_facets.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"

namespace modeller {
namespace stl_export_test {

using grid_testing::AddBlock;
using grid_testing::Box;

struct Folder {
  Folder() : path(std::filesystem::temp_directory_path() / ("stl-export-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string File(const std::string& name) const { return (path / name).string(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::filesystem::path path;
};

struct Facet {
  float n[3];
  float v[3][3];
};

// An ASCII file read back: its solid's name and facets.
std::vector<Facet> ReadAscii(const std::string& path, std::string& name) {
  std::ifstream in(path);
  std::string word;
  std::getline(in, name);
  if (name.ends_with('\r')) name.pop_back();  // the line's CR LF
  std::vector<Facet> facets;
  while (in >> word) {
    if (word != "facet") continue;
    Facet f{};
    in >> word >> f.n[0] >> f.n[1] >> f.n[2] >> word >> word;
    for (auto& v : f.v) in >> word >> v[0] >> v[1] >> v[2];
    facets.push_back(f);
  }
  return facets;
}

// A binary file read back: the header's count must be the number of records.
std::vector<Facet> ReadBinary(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string data = bytes.str();
  EXPECT_GE(data.size(), 84u);
  EXPECT_EQ(data.compare(0, 18, std::string("KelviaModel solid\0", 18)), 0);
  std::uint32_t count = 0;
  std::memcpy(&count, data.data() + 80, 4);
  EXPECT_EQ(data.size(), 84u + 50u * count);
  std::vector<Facet> facets(count);
  for (std::uint32_t i = 0; i < count && 84 + 50 * (i + 1) <= data.size(); ++i) std::memcpy(&facets[i], data.data() + 84 + 50 * i, 48);
  return facets;
}

struct Model {
  Model() {
    f.doc.InitNewDocument();
    units.SetDefaults();
    interior = f.doc.GetRoot()->GetInterior();
  }
  const common::CUnitDef& Unit(const char* name) const {
    for (const auto& u : units.Category(9).units)
      if (u.name == name) return u;
    ADD_FAILURE() << name;
    return units.Category(9).units.front();
  }
  CPreprocModelData& Data() { return *grid.GetModelData(); }
  std::size_t FacetsOf(const CCompObj* node) {
    std::vector<StlExportFacet> facets;
    for (const auto& o : Data().Objects())
      if (o->GetNode() == node) AppendObjectFacets(*o, Unit("mm"), facets);
    return facets.size();
  }
  doc_testing::DocFixture f;
  CDocGrid grid{f.doc};
  common::CUnitsTable units;
  CGroupObj* interior = nullptr;
  Folder folder;
};

TEST(StlExport, ACubeInMillimetresHasTwelveOutwardFacetsAndTheWallsNone) {
  Model m;
  AddBlock(m.interior, Box(0, 0, 0, 1, 1, 1), "Cube");
  const std::string path = m.folder.File("cube.stl");
  const StlExportResult r = ExportStl(m.Data(), path, m.Unit("mm"), {false, true});
  ASSERT_TRUE(r.ok);
  std::string name;
  const std::vector<Facet> facets = ReadAscii(path, name);
  EXPECT_EQ(name, "solid KelviaModel");
  ASSERT_EQ(facets.size(), 12u);  // the enclosure's six sides add nothing
  for (const Facet& f : facets) {
    float centre[3] = {0, 0, 0};
    for (const auto& v : f.v)
      for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(v[i] == 0.0f || v[i] == 1000.0f) << v[i];
        centre[i] += v[i] / 3;
      }
    // Outward: the normal points from the cube's centre through the facet.
    float out = 0;
    for (int i = 0; i < 3; ++i) out += f.n[i] * (centre[i] - 500.0f);
    EXPECT_GT(out, 0.0f);
    // Counter-clockwise seen from outside: the vertices' own normal agrees.
    const float a[3] = {f.v[1][0] - f.v[0][0], f.v[1][1] - f.v[0][1], f.v[1][2] - f.v[0][2]};
    const float b[3] = {f.v[2][0] - f.v[0][0], f.v[2][1] - f.v[0][1], f.v[2][2] - f.v[0][2]};
    const float c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    EXPECT_GT(c[0] * f.n[0] + c[1] * f.n[1] + c[2] * f.n[2], 0.0f);
  }
  // Every line of the text form ends with CR LF.
  {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t lines = 0, crlf = 0;
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at, ++lines)
      if (at > 0 && text[at - 1] == '\r') ++crlf;
    EXPECT_EQ(lines, 2u + 12u * 7u);
    EXPECT_EQ(crlf, lines);
    EXPECT_TRUE(text.ends_with("endsolid\r\n"));
  }
  // The binary form holds the same count.
  ASSERT_TRUE(ExportStl(m.Data(), m.folder.File("cube-b.stl"), m.Unit("mm"), {true, true}).ok);
  EXPECT_EQ(ReadBinary(m.folder.File("cube-b.stl")).size(), 12u);
  // Both forms read back by the STL import's reader.
  for (const char* file : {"cube.stl", "cube-b.stl"}) {
    CStlImportData read;
    ASSERT_TRUE(read.ReadFile(m.folder.File(file))) << file;
    EXPECT_EQ(read.facets.size(), 12u) << file;
  }
}

TEST(StlExport, APlateIsGrownByItsThicknessAndWithoutOneLeavesNoFacet) {
  Model m;
  auto plate = [&m](const char* name, double thickness, double x) {
    Ref<CCompObj> comp(new CCompObj);
    comp->SetGeometry(CreateCompGeom(kGeomRect));
    auto* set = new CProps_PLT;
    set->thickness = thickness;
    comp->SetProps(set);
    const double size[3] = {0.1, 0.1, 0.0};
    comp->SetSize(size);
    comp->SetTransform(grid_testing::Translation(Box(x, 0, 0, x, 0, 0)));
    comp->SetName(name);
    m.interior->AddChild(comp.get());
    return comp.get();
  };
  const CCompObj* thick = plate("Plate", 0.002, 0.0);
  const CCompObj* bare = plate("Bare", 0.0, 0.5);
  EXPECT_EQ(m.FacetsOf(bare), 0u);
  ASSERT_EQ(m.FacetsOf(thick), 12u);
  const std::string path = m.folder.File("plate.stl");
  ASSERT_TRUE(ExportStl(m.Data(), path, m.Unit("mm"), {true, true}).ok);
  std::set<float> z;
  for (const Facet& f : ReadBinary(path))
    for (const auto& v : f.v) z.insert(v[2]);
  EXPECT_EQ(z, (std::set<float>{-1.0f, 1.0f}));
}

TEST(StlExport, ABlockSplitInThreeGivesThirtySixFacets) {
  Model m;
  const CCompObj* bar = AddBlock(m.interior, Box(0, 0, 0, 0.3, 0.1, 0.1), "Bar");
  // A later block sunk into the bar's middle leaves it three pieces: the two ends and the part below.
  AddBlock(m.interior, Box(0.1, 0, 0.05, 0.2, 0.1, 0.15), "Rider");
  for (const auto& o : m.Data().Objects())
    if (o->GetNode() == bar) ASSERT_EQ(o->GetSplitBox().Pieces().nodes.size(), 3u);
  EXPECT_EQ(m.FacetsOf(bar), 36u);
}

TEST(StlExport, PerPartAnObjectOrAParametricObjectAFileEachNamedByItsPath) {
  Model m;
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName("Box/../x");  // a name that would leave the folder
  m.interior->AddChild(group.get());
  AddBlock(group.get(), Box(0, 0, 0, 0.1, 0.1, 0.1), "Block");
  // A name that reads as the first once made safe gets a file of its own.
  Ref<CGroupObj> twin(new CGroupObj);
  twin->SetName("Box_/_x");
  m.interior->AddChild(twin.get());
  AddBlock(twin.get(), Box(0.2, 0, 0, 0.3, 0.1, 0.1), "Block");
  Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
  sink->SetName("Sink");
  sink->ResetLayout(&m.f.doc);
  m.interior->AddChild(sink.get());
  const StlExportResult r = ExportStl(m.Data(), m.folder.File("parts.stl"), m.Unit("mm"), {false, false});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(m.folder.Names(),
            (std::vector<std::string>{"partsBox___x-Block-2.stl", "partsBox___x-Block.stl", "partsSink.stl"}));
  std::string name;
  EXPECT_EQ(ReadAscii(m.folder.File("partsSink.stl"), name).size() % 12, 0u);
  EXPECT_GT(ReadAscii(m.folder.File("partsSink.stl"), name).size(), 12u);  // base and fins together
  EXPECT_EQ(name, "solid Sink");
}

// The volume a closed set of outward facets encloses, in the file's unit cubed.
double EnclosedVolume(const std::vector<StlExportFacet>& facets) {
  double six = 0;
  for (const StlExportFacet& f : facets) {
    const auto& a = f.vertex[0];
    const auto& b = f.vertex[1];
    const auto& c = f.vertex[2];
    six += double(a[0]) * (double(b[1]) * c[2] - double(b[2]) * c[1]) -
           double(a[1]) * (double(b[0]) * c[2] - double(b[2]) * c[0]) +
           double(a[2]) * (double(b[0]) * c[1] - double(b[1]) * c[0]);
  }
  return six / 6;
}

// Round solids keep their volume (and so their section's area) whatever the unit: a round
// board's cylinder 0.1 m across, one turned to lie along x, a thick disk and a cap, each written
// in metres, millimetres and kilometres. A 16-sided outline held 97.5 % of the disc.
TEST(StlExport, RoundSolidsKeepTheirVolumeInEveryLengthUnit) {
  const double pi = std::numbers::pi;
  struct Case {
    const char* name;
    std::int32_t geometry;
    double size[3];
    int turn_about_y;  // quarter turns
    double volume;     // m^3
    double within;     // a dome is faceted both ways round
  };
  const Case cases[] = {
      {"Board", kGeomCylinder, {0.1, 0.1, 0.0016}, 0, pi * 0.05 * 0.05 * 0.0016, 0.002},
      {"Lying", kGeomCylinder, {0.02, 0.03, 0.05}, 1, pi * 0.01 * 0.015 * 0.05, 0.002},
      {"Dome", kGeomCap, {0.04, 0.04, 0.01}, 0, 2.0 / 3 * pi * 0.02 * 0.02 * 0.01, 0.005},
      {"Hub", kGeomDisk, {0.06, 0.06, 0}, 0, pi * 0.03 * 0.03 * 0.002, 0.002},
  };
  for (const Case& c : cases) {
    Model m;
    Ref<CCompObj> comp(new CCompObj);
    comp->SetGeometry(CreateCompGeom(c.geometry));
    if (c.geometry == kGeomDisk) {
      auto* set = new CProps_PLT;
      set->thickness = 0.002;
      comp->SetProps(set);
    } else {
      comp->SetProps(new CProps_SBL);
    }
    comp->SetSize(c.size);
    CTransform t = grid_testing::Translation(Box(0.2, 0.2, 0.2, 0.2, 0.2, 0.2));
    t.RotateQuarterTurns(1, c.turn_about_y);
    comp->SetTransform(t);
    comp->SetName(c.name);
    m.interior->AddChild(comp.get());
    for (const auto& [unit, scale] : {std::pair{"m", 1.0}, std::pair{"mm", 1e3}, std::pair{"km", 1e-3}}) {
      std::vector<StlExportFacet> facets;
      for (const auto& o : m.Data().Objects())
        if (o->GetNode() == comp.get()) AppendObjectFacets(*o, m.Unit(unit), facets);
      ASSERT_FALSE(facets.empty()) << c.name;
      // Outward facets give a positive volume, near the round solid's.
      EXPECT_NEAR(EnclosedVolume(facets) / (c.volume * scale * scale * scale), 1.0, c.within) << c.name << " " << unit;
    }
  }
}

TEST(StlExport, AFileThatCannotBeWrittenIsToldAndLeavesNothing) {
  Model m;
  AddBlock(m.interior, Box(0, 0, 0, 1, 1, 1), "Cube");
  const std::string path = m.folder.File("missing/cube.stl");
  const StlExportResult r = ExportStl(m.Data(), path, m.Unit("mm"), {true, true});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failed_path, path);
  EXPECT_EQ(StlWriteFailureText(path), "Unable to write the STL file '" + path + "'.");
  EXPECT_TRUE(m.folder.Names().empty());
}

}  // namespace stl_export_test
}  // namespace modeller
