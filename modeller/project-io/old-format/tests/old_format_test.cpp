#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/project-io/old-format/old_project_format.hpp"
#include "modeller/project-io/old-format/tests/old_file_builder.hpp"

namespace modeller {
namespace {

using old_format_testing::Element;
using old_format_testing::OldFileBuilder;
using old_format_testing::RawRecord;

// Every category shown in its SI unit, so that file values are SI values.
void UseSiUnits(CAppContext& app) {
  common::CUnitsTable& units = app.Units();
  for (int c = 0; c < units.CategoryCount(); ++c) {
    auto& category = units.Category(c);
    for (std::size_t u = 0; u < category.units.size(); ++u)
      if (category.units[u].factor == 1.0 && category.units[u].offset == 0.0) {
        category.current = static_cast<std::int32_t>(u);
        break;
      }
  }
}

struct FixtureOptions {
  int index = 4;
  bool group_both_switches = false;
};

// A model of 4 x 4 x 4 m: the low-x side open, the others walls with a heat flux; a two-element
// entry (block "A", plate "B") among the project objects; a heat source of size (0, 2, 3) and a
// fan inside; a flat heat source on the low-z wall; listing planes; grid lines with and without
// flag bit 0.
std::vector<std::uint8_t> BuildFixture(const FixtureOptions& o = {}) {
  static const char* const kBanners[8] = {"QTE Version 0.878", "QTE Version 1.001", "QTE Version 1.002",
                                          "QTE Version 1.003", "QTE Version 1.004", "QTE Version 1.005",
                                          "QTE Version 1.006", "QTE Version 1.007"};
  static const std::size_t kGlobal[8] = {332, 348, 348, 352, 352, 352, 356, 360};
  static const std::size_t kBlock[8] = {36, 36, 36, 36, 48, 48, 48, 48};
  static const std::size_t kPlate[8] = {24, 32, 32, 32, 44, 44, 44, 44};
  const auto i = static_cast<std::size_t>(o.index);
  OldFileBuilder b;
  b.Header(kBanners[i]);
  const float origin[3] = {0, 0, 0}, model[3] = {4, 4, 4};
  b.Put(Element(0, "Enclosure", origin, model));
  for (int side = 0; side < 6; ++side) {
    RawRecord s(52);
    if (side == 0) {
      s.I(12, 1).F(4, 305.0f).F(28, 101425.0f).F(36, 0.05f).F(48, 0.7f);
    } else {
      s.I(12, 0).I(8, 2).F(4, 300.0f).F(16, 12.5f).F(0, 6.0f).F(48, 0.8f);
    }
    b.Put(s);
  }
  b.Zeros(28);
  RawRecord g(360);
  g.B(2, 'T').B(3, 'T').B(33, 'T').B(226, 'F').B(233, 'T').I(8, 250).F(24, 0.002f).F(40, 0.0f).F(52, -100000.0f);
  g.F(104, 101325.0f).F(108, 300.0f).F(112, 0.0f).F(116, -9.81f).I(124, 3).I(328, 1);
  g.I(332, 2).F(340, 997.0f).F(344, 0.0003f).F(348, 2.0f).I(352, 1).F(356, 0.5f);
  b.Put(std::vector<std::uint8_t>(g.bytes.begin(), g.bytes.begin() + static_cast<long>(kGlobal[i])));
  b.I32(4);  // entries
  // Entry 1: a group of a block and a plate.
  {
    RawRecord head(88);
    head.Text(0, "Board group").F(64, 1.0f).F(68, 1.0f).F(72, 1.0f);
    b.Put(head);
    b.I32(2);
    const float la[3] = {1.0f, 1.0f, 1.0f}, sa[3] = {0.5f, 0.5f, 0.5f};
    b.Put(Element(1, "A", la, sa));
    RawRecord block(48);
    block.F(0, 10.0f).F(4, 2700.0f).F(8, 900.0f).F(20, 3.0f).F(32, 0.9f).F(36, 10.0f).F(40, 10.0f).F(44, 10.0f);
    block.bytes.resize(kBlock[i]);
    b.Put(block);
    const float lb[3] = {1.5f, 1.0f, 1.0f}, sb[3] = {0.5f, 0.5f, 0.0f};
    b.Put(Element(2, "B", lb, sb).F(140, 0.002f));
    RawRecord plate(44);
    plate.F(0, 20.0f).F(12, 1.5f).F(32, 20.0f).F(36, 20.0f).F(40, 20.0f);
    plate.bytes.resize(kPlate[i]);
    b.Put(plate);
    b.Zeros(4);
    b.I32(0);
    b.I32(o.group_both_switches ? 1 : 0);
    if (o.group_both_switches) {
      // the same entry placed with both switches
      b.out.resize(b.out.size() - 8);
      b.I32(1);
      b.I32(1);
    }
  }
  // Entry 2: a heat source of size (0, 2, 3) in the interior.
  {
    b.Put(RawRecord(88).Text(0, "hs"));
    b.I32(1);
    const float l[3] = {2.0f, 1.0f, 0.5f}, s[3] = {0.0f, 2.0f, 3.0f};
    b.Put(Element(8, "HS", l, s));
    b.Put(RawRecord(48).F(0, 7.0f));
    b.Zeros(4);
    b.I32(1);
    b.I32(0);
  }
  // Entry 3: a fan in the interior.
  {
    b.Put(RawRecord(88).Text(0, "fan"));
    b.I32(1);
    const float l[3] = {0.5f, 0.5f, 0.5f}, s[3] = {0.2f, 0.2f, 0.0f};
    b.Put(Element(6, "Fan", l, s));
    RawRecord fan(428);
    fan.F(424, 100.0f);
    fan.bytes.resize(o.index >= 1 ? 428 : 424);
    b.Put(fan);
    b.Zeros(4);
    b.I32(1);
    b.I32(0);
  }
  // Entry 4: a flat heat source lying on the low-z wall.
  {
    b.Put(RawRecord(88).Text(0, "wall"));
    b.I32(1);
    const float l[3] = {1.0f, 1.0f, 0.0f}, s[3] = {0.5f, 0.25f, 0.0f};
    b.Put(Element(8, "OnWall", l, s));
    b.Put(RawRecord(48).F(0, 2.0f));
    b.Zeros(4);
    b.I32(1);
    b.I32(1);
  }
  for (std::int32_t v : {1, 0, 2, 1, 0, 0}) b.I32(v);  // plane counts and unused counts
  for (std::int32_t v : {5, 3, 7, 99}) b.I32(v);       // planes x: 5; z: 3, 7; one unused
  b.I16(2);
  b.I16(0);
  b.Put(RawRecord(12).F(0, 0.5f).I(8, 0));
  b.Put(RawRecord(12).F(0, 1.5f).I(8, 1));
  b.I16(0);
  b.I16(0);
  b.I16(1);
  b.I16(0);
  b.Put(RawRecord(12).F(0, 2.25f).I(8, 2));
  b.Zeros(44);
  return b.out;
}

struct OldDoc {
  CAppContext app;
  CKelviaDoc doc{app};
  OldDoc() {
    app.quietMessages = true;
    UseSiUnits(app);
  }
  // Reads bytes as a file of the first format; false on an archive error.
  bool Read(const std::vector<std::uint8_t>& bytes) {
    doc.DeleteContents();
    common::MemorySource source(bytes);
    common::Archive ar(source);
    try {
      if (!MatchOldProjectBanner(doc, ar)) return false;
      LoadOldFormat(doc, ar);
      return true;
    } catch (const common::ArchiveError& e) {
      EXPECT_EQ(e.cause(), common::ArchiveCause::Generic) << e.what();
      return false;
    }
  }
  std::string WriteFile(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    const std::string path = app.TempFolder() + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
};

CESideObj* Side(CKelviaDoc& doc, int axis, int end) { return doc.GetRoot()->GetEnclosure()->GetSideOf(axis, end); }

TEST(OldProjectFormat, ReadsTheFixtureIntoACurrentModel) {
  OldDoc f;
  ASSERT_TRUE(f.Read(BuildFixture()));
  CKelviaDoc& doc = f.doc;
  EXPECT_EQ(doc.FileVersion(), 0x02000004u);
  double size[3];
  doc.GetRoot()->GetSize(size);
  EXPECT_DOUBLE_EQ(size[0], 4.0);
  EXPECT_DOUBLE_EQ(size[2], 4.0);
  // Sides: the open side with its gauge pressure over the ambient, the walls with a heat flux.
  EXPECT_EQ(Side(doc, 0, 0)->GetSideKind(), kPropsEOP);
  auto* open = static_cast<CProps_EOP*>(Side(doc, 0, 0)->FindSideProps(kPropsEOP));
  EXPECT_NEAR(open->gaugePressure.GetIndependentValue(), 100.0, 1e-9);
  EXPECT_NEAR(open->ambientTemperature.GetIndependentValue(), 305.0, 1e-9);
  for (int axis : {1, 2}) {
    ASSERT_EQ(Side(doc, axis, 1)->GetSideKind(), kPropsEWP);
    auto* wall = static_cast<CProps_EWP*>(Side(doc, axis, 1)->FindSideProps(kPropsEWP));
    EXPECT_EQ(wall->wallType, CProps_EWP::kHeatFlux);
    EXPECT_DOUBLE_EQ(wall->heatFlux.GetIndependentValue(), 12.5);
  }
  // Settings.
  const CGlobalSettings& g = *doc.GetGlobalSettings();
  EXPECT_EQ(g.nMediumType, 2);
  EXPECT_DOUBLE_EQ(g.fTemperature, 300.0);
  EXPECT_DOUBLE_EQ(g.fGVector[1], -9.81);
  EXPECT_EQ(g.nTurbModel, 3);  // the model without wall functions gives way to its variant with them
  EXPECT_EQ(g.bEnableRadiation, 1);
  EXPECT_EQ(g.bEnableHeatTransfer, 1);
  const CSolverSettings& s = *doc.GetSolverSettings();
  EXPECT_EQ(s.temporalBehaviour, 0);
  EXPECT_EQ(s.maxIterations, 250);
  EXPECT_DOUBLE_EQ(s.timeStep.GetIndependentValue(), 0.01);
  EXPECT_DOUBLE_EQ(s.timeInterval, 1.0);
  EXPECT_EQ(s.courantNumber, -1.0);
  EXPECT_EQ(s.saveListing, 1);
  // Plot switches P, T, Vt, k, V, q: only P was refused ("F").
  EXPECT_EQ(s.plotVars, (std::array<std::int32_t, 8>{0, 1, 1, 1, 1, 1, 0, 0}));
  // Index 4 predates the stored heat values: the defaults of the first versions.
  EXPECT_EQ(s.autoHeatScaling, 1);
  EXPECT_DOUBLE_EQ(s.heatIterationFactor, 1.0);
  EXPECT_NEAR(s.heatPrecision, 0.0002, 1e-12);
  EXPECT_EQ(s.planes[0], std::vector<std::int32_t>{5});
  EXPECT_TRUE(s.planes[1].empty());
  EXPECT_EQ(s.planes[2], (std::vector<std::int32_t>{3, 7}));
  // The group among the project objects lists its children in reverse file order.
  CContainerObj* objects = doc.GetProjectObjects();
  ASSERT_EQ(objects->GetChildCount(), 1);
  CGroupObj* group = objects->GetChildAt(0)->AsGroupObj();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetName(), "Board group");
  ASSERT_EQ(group->GetChildCount(), 2);
  EXPECT_EQ(group->GetChildAt(0)->GetName(), "B");
  EXPECT_EQ(group->GetChildAt(1)->GetName(), "A");
  // The plate sits half a metre along x from the group's origin.
  EXPECT_DOUBLE_EQ(group->GetChildAt(0)->GetTransform().Trans[0], 0.5);
  auto* plate = dynamic_cast<CProps_PLT*>(group->GetChildAt(0)->AsCompObj()->GetProps());
  ASSERT_NE(plate, nullptr);
  EXPECT_DOUBLE_EQ(plate->thickness, 0.002);
  EXPECT_DOUBLE_EQ(plate->conductivity[2], 20.0);
  auto* block = dynamic_cast<CProps_SBL*>(group->GetChildAt(1)->AsCompObj()->GetProps());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->blockType, CProps_SBL::kConducting);
  EXPECT_DOUBLE_EQ(block->conductivity[1], 10.0);
  EXPECT_DOUBLE_EQ(block->density.GetIndependentValue(), 2700.0);
  // The heat source of size (0, 2, 3): turned into a 2D source whose plane is x.
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  CNodeObj* hs = interior->FindChildByName("HS");
  ASSERT_NE(hs, nullptr);
  EXPECT_EQ(hs->AsCompObj()->GetProps()->GetKind(), kPropsHS2);
  double local[3];
  hs->GetSize(local);
  EXPECT_EQ(local[2], 0.0);
  EXPECT_DOUBLE_EQ(local[0] * local[1], 6.0);
  double normal[3];
  const double z[3] = {0, 0, 1};
  common::ApplyAxisRotation(z, hs->GetTransform().Rot, normal);
  EXPECT_EQ(std::fabs(normal[0]), 1.0);
  // The flat source with both switches set lands on the low-z wall.
  CNodeObj* on_wall = Side(doc, 2, 0)->FindChildByName("OnWall");
  ASSERT_NE(on_wall, nullptr);
  EXPECT_EQ(on_wall->AsCompObj()->GetProps()->GetKind(), kPropsHS2);
  // Grid lines whose flag bit 0 is clear become the root zone's manual lines.
  CObjectGrid* grid = doc.GetRoot()->GetObjectGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetAxis(0)->Positions(), std::vector<double>{0.5});
  EXPECT_TRUE(grid->GetAxis(1)->Positions().empty());
  EXPECT_EQ(grid->GetAxis(2)->Positions(), std::vector<double>{2.25});
}

TEST(OldProjectFormat, OlderIndicesGetTheirDefaultsAndConversions) {
  struct Case {
    int index;
    double fan_speed;
    double liquid_density;
    double plate_temperature;
  };
  for (const Case& c : {Case{0, 0.0, 1000.0, 293.0}, Case{1, 100.0 * 30.0 / std::numbers::pi, 997.0, 0.0},
                        Case{4, 100.0, 997.0, 0.0}}) {
    SCOPED_TRACE(c.index);
    OldDoc f;
    ASSERT_TRUE(f.Read(BuildFixture({.index = c.index})));
    EXPECT_EQ(f.doc.FileVersion(), 0x02000000u + static_cast<std::uint32_t>(c.index));
    CNodeObj* fan = f.doc.GetRoot()->GetInterior()->FindChildByName("Fan");
    ASSERT_NE(fan, nullptr);
    double speed = -1;
    ASSERT_TRUE(fan->AsCompObj()->GetProps()->GetParam(9, speed));
    EXPECT_NEAR(speed, c.fan_speed, 1e-3);
    EXPECT_DOUBLE_EQ(f.doc.GetGlobalSettings()->Liq_fDensity, c.liquid_density);
    if (c.index == 0) {
      EXPECT_EQ(f.doc.GetGlobalSettings()->nMediumType, 0);
      EXPECT_NEAR(f.doc.GetGlobalSettings()->Liq_fBeta, 3e8, 1);
    }
    auto* group = f.doc.GetProjectObjects()->GetChildAt(0)->AsGroupObj();
    auto* plate = dynamic_cast<CProps_PLT*>(group->GetChildAt(0)->AsCompObj()->GetProps());
    ASSERT_NE(plate, nullptr);
    // Before index 4 the three conductivities repeat the first value.
    EXPECT_DOUBLE_EQ(plate->conductivity[1], 20.0);
    EXPECT_DOUBLE_EQ(plate->specifiedTemperature.GetIndependentValue(), c.plate_temperature);
  }
}

TEST(OldProjectFormat, GroupWithBothSwitchesIsDropped) {
  OldDoc f;
  ASSERT_TRUE(f.Read(BuildFixture({.group_both_switches = true})));
  EXPECT_EQ(f.doc.GetProjectObjects()->GetChildCount(), 0);
  EXPECT_EQ(f.doc.GetRoot()->GetInterior()->FindChildByName("Board group"), nullptr);
}

TEST(OldProjectFormat, ValuesAreReadInTheCurrentUnits) {
  OldDoc f;
  common::CUnitsTable& units = f.app.Units();
  units.Category(9).current = 0;   // mm
  units.Category(19).current = 1;  // C
  ASSERT_TRUE(f.Read(BuildFixture()));
  double size[3];
  f.doc.GetRoot()->GetSize(size);
  EXPECT_DOUBLE_EQ(size[0], 0.004);
  EXPECT_DOUBLE_EQ(f.doc.GetGlobalSettings()->fTemperature, 573.15);
}

TEST(OldProjectFormat, BannerNeedsItsTerminatingZero) {
  OldDoc f;
  std::vector<std::uint8_t> bytes = BuildFixture();
  bytes[17] = 'X';
  EXPECT_FALSE(f.Read(bytes));
  // Through the project file reader: neither an old project nor an archive.
  InstallOldProjectReader(f.app.Services());
  EXPECT_FALSE(f.doc.OpenProject(f.WriteFile(bytes, "no-zero.hcb")));
}

TEST(OldProjectFormat, OpenedAndSavedAsACurrentProjectKeepsModelAndLines) {
  OldDoc f;
  InstallOldProjectReader(f.app.Services());
  const std::string old_path = f.WriteFile(BuildFixture(), "old.hcb");
  ASSERT_TRUE(f.doc.OpenProject(old_path));
  EXPECT_EQ(f.doc.FileVersion(), 0x02000004u);
  const std::string saved = f.app.TempFolder() + "current.hcb";
  ASSERT_TRUE(f.doc.SaveProject(saved));
  OldDoc g;
  ASSERT_TRUE(g.doc.OpenProject(saved));
  EXPECT_TRUE(g.doc.GetRoot()->IsEqual(*f.doc.GetRoot()));
  EXPECT_TRUE(g.doc.GetProjectObjects()->IsEqual(*f.doc.GetProjectObjects()));
  ASSERT_NE(g.doc.GetRoot()->GetInterior()->FindChildByName("HS"), nullptr);
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_EQ(g.doc.GetRoot()->GetObjectGrid()->GetAxis(axis)->Positions(),
              f.doc.GetRoot()->GetObjectGrid()->GetAxis(axis)->Positions());
  EXPECT_EQ(g.doc.GetSolverSettings()->planes[2], (std::vector<std::int32_t>{3, 7}));
}

TEST(OldProjectFormat, EveryCutAndOversizedCountFailsCleanly) {
  const std::vector<std::uint8_t> full = BuildFixture();
  OldDoc f;
  for (std::size_t n = 80; n < full.size(); ++n) {
    const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<long>(n));
    ASSERT_FALSE(f.Read(cut)) << n;
  }
  // The entry count, a group's element count and a grid-line count replaced by huge values.
  const std::size_t entries_at = 80 + 200 + 6 * 52 + 28 + 352;
  const std::size_t elements_at = entries_at + 4 + 88;
  for (std::size_t at : {entries_at, elements_at}) {
    std::vector<std::uint8_t> bad = full;
    for (std::int32_t v : {0x7FFFFFFF, -1}) {
      std::memcpy(bad.data() + at, &v, 4);
      EXPECT_FALSE(f.Read(bad)) << at;
    }
  }
  std::vector<std::uint8_t> lines = full;
  const std::size_t x_lines_at = full.size() - 44 - (4 + 12) - 4 - (4 + 24);
  ASSERT_EQ(lines[x_lines_at], 2);
  lines[x_lines_at] = 0xFF;
  lines[x_lines_at + 1] = 0x7F;
  EXPECT_FALSE(f.Read(lines));
  // A name that fills its whole field keeps to it.
  std::vector<std::uint8_t> long_name = full;
  std::memset(long_name.data() + elements_at + 4 + 4, 'N', 100);
  ASSERT_TRUE(f.Read(long_name));
  auto* group = f.doc.GetProjectObjects()->GetChildAt(0)->AsGroupObj();
  EXPECT_EQ(group->GetChildAt(1)->GetName(), std::string(100, 'N'));
}

// A real of the file that is not finite (the model's size, a block's density; as NaN and as
// infinity) refuses the file: kept, it made a project whose save did not open. What was made of
// the record before is not leaked (the sanitizer build's leak check).
TEST(OldProjectFormat, RealsThatAreNotFiniteRefuseTheFile) {
  const std::vector<std::uint8_t> full = BuildFixture();
  OldDoc f;
  for (const float planted_over : {4.0f, 2700.0f}) {
    std::uint8_t was[4];
    std::memcpy(was, &planted_over, 4);
    const auto at = std::search(full.begin(), full.end(), std::begin(was), std::end(was)) - full.begin();
    ASSERT_LT(static_cast<std::size_t>(at), full.size()) << planted_over;
    for (const float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
      std::vector<std::uint8_t> bad = full;
      std::memcpy(bad.data() + at, &v, 4);
      EXPECT_FALSE(f.Read(bad)) << v << " over " << planted_over;
    }
  }
}

// A finite value no current project may hold (a block's density negative, or 1e30) refuses the
// old file as well: converted, it made a project whose save did not open (found by its harness).
TEST(OldProjectFormat, ValuesOutOfTheCurrentRangesRefuseTheFile) {
  const std::vector<std::uint8_t> full = BuildFixture();
  OldDoc f;
  const float density = 2700.0f;
  std::uint8_t was[4];
  std::memcpy(was, &density, 4);
  const auto at = std::search(full.begin(), full.end(), std::begin(was), std::end(was)) - full.begin();
  ASSERT_LT(static_cast<std::size_t>(at), full.size());
  for (const float v : {-1.0f, 1.0e30f}) {
    std::vector<std::uint8_t> bad = full;
    std::memcpy(bad.data() + at, &v, 4);
    EXPECT_FALSE(f.Read(bad)) << v;
  }
  std::vector<std::uint8_t> edge = full;
  const float zero = 0.0f;
  std::memcpy(edge.data() + at, &zero, 4);
  EXPECT_TRUE(f.Read(edge));
}

}  // namespace
}  // namespace modeller
