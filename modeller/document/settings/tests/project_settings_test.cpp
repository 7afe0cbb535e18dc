#include <gtest/gtest.h>

#include "modeller/document/settings/project_settings.hpp"
#include "modeller/document/testing/hex_fixture.hpp"

namespace modeller {
namespace {

using namespace doc_testing;

struct FixedPath : common::IDocumentPath {
  std::string GetPathName() const override { return "/cases/Box.hcb"; }
};

std::string ReportBody(std::int32_t kind, const std::string& objects) {
  return Str("out/report.htm") + I32(kind) + I32(0x13) + I32(0) + objects;
}

TEST(ProjectSettings, HandMadeFixtureReadsAndWritesBackByteForByte) {
  const std::string report = ClassTag("CReportFileSettings", 1) + ReportBody(0, I32(2) + Str("Fan 1") + Str("Board/U1"));
  const auto bytes = Hex(ClassTag("CProjectSettings", 7) + I32(5) + I32(7) + F64(0.02) + F64(0.001) + F64(0.002) +
                         F64(0.005) + I32(3) + F64(0.01) + F64(1e-6) + report + F64(2e-5) + "00");
  auto s = LoadObject<CProjectSettings>(bytes);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->snapRadius, 0.02);
  EXPECT_EQ(s->snapStep[2], 0.005);
  EXPECT_EQ(s->closeSpacingThreshold, 0.01);
  EXPECT_EQ(s->closeSpacingFloor, 1e-6);
  EXPECT_EQ(s->minObjectSize, 2e-5);
  EXPECT_EQ(s->minObjectSizeDigits, 5);
  EXPECT_FALSE(s->minObjectSizeDefault);
  EXPECT_EQ(s->ReportFile().storedPath(), "out/report.htm");
  EXPECT_EQ(s->ReportFile().sections, 0x13);
  EXPECT_EQ(s->ReportFile().saveReportFile, 0);
  EXPECT_EQ(s->ReportFile().objects, (std::vector<std::string>{"Fan 1", "Board/U1"}));
  EXPECT_EQ(StoreObject(s.get()), bytes);
}

TEST(ProjectSettings, OlderSchemas) {
  const std::string tail4 = F64(1e-6);
  struct Case {
    std::uint16_t schema;
    std::string body;
    double threshold, floor, size;
    bool size_default;
    std::int32_t digits;
  } cases[] = {
      // 0: two int32 skipped, one double skipped, default report settings, size 1e-6.
      {0, I32(4) + I32(7) + I32(1) + I32(1) + F64(0.01) + F64(1) + F64(1) + F64(1) + F64(9), 0.0001, 1e-7, 1e-6, true, 4},
      // 1: exponent and threshold, no floor.
      {1, I32(6) + I32(7) + I32(1) + I32(1) + F64(0.01) + F64(1) + F64(1) + F64(1) + I32(5) + F64(0.002), 0.002, 1e-7,
       1e-6, true, 6},
      // 3: report settings of schema 0 (their object list emptied).
      {3, I32(6) + I32(7) + F64(0.01) + F64(1) + F64(1) + F64(1) + I32(3) + F64(0.002) + F64(1e-6) +
              ClassTag("CReportFileSettings", 0) + ReportBody(1, ""),
       0.002, 1e-6, 1e-6, true, 6},
      // 4: a stored size without flag: 1e-6 counts as default, 2e-6 not.
      {4, I32(6) + I32(7) + F64(0.01) + F64(1) + F64(1) + F64(1) + I32(3) + F64(0.002) + F64(1e-6) +
              ClassTag("CReportFileSettings", 1) + ReportBody(0, I32(0)) + F64(1e-6),
       0.002, 1e-6, 1e-6, true, 6},
      {4, I32(6) + I32(7) + F64(0.01) + F64(1) + F64(1) + F64(1) + I32(3) + F64(0.002) + F64(1e-6) +
              ClassTag("CReportFileSettings", 1) + ReportBody(0, I32(0)) + F64(2e-6),
       0.002, 1e-6, 2e-6, false, 6},
      // 6: one more double at the end.
      {6, I32(6) + I32(7) + F64(0.01) + F64(1) + F64(1) + F64(1) + I32(3) + F64(0.002) + F64(1e-6) +
              ClassTag("CReportFileSettings", 1) + ReportBody(0, I32(0)) + F64(1e-6) + "01" + F64(5),
       0.002, 1e-6, 1e-6, true, 6},
  };
  for (const Case& c : cases) {
    auto s = LoadObject<CProjectSettings>(Hex(ClassTag("CProjectSettings", c.schema) + c.body));
    ASSERT_TRUE(s) << c.schema;
    EXPECT_EQ(s->closeSpacingThreshold, c.threshold) << c.schema;
    EXPECT_EQ(s->closeSpacingFloor, c.floor) << c.schema;
    EXPECT_EQ(s->minObjectSize, c.size) << c.schema;
    EXPECT_EQ(s->minObjectSizeDefault, c.size_default) << c.schema;
    EXPECT_EQ(s->minObjectSizeDigits, c.digits) << c.schema;
    // The relative step exponent is always 3, whatever was stored.
    EXPECT_EQ(s->relativeStepExponent, 3);
    EXPECT_DOUBLE_EQ(s->relativeStep, 0.001);
    // A report stored as XML comes back as HTML.
    EXPECT_EQ(s->ReportFile().kind, 0);
    EXPECT_TRUE(s->ReportFile().objects.empty());
  }
}

TEST(ProjectSettings, DamagedMinimumSizeIsRefused) {
  for (double bad : {0.0, -1e-6}) {
    const auto bytes = Hex(ClassTag("CProjectSettings", 7) + I32(6) + I32(7) + F64(0.01) + F64(1) + F64(1) + F64(1) +
                           I32(3) + F64(0.002) + F64(1e-6) + ClassTag("CReportFileSettings", 1) + ReportBody(0, I32(0)) +
                           F64(bad) + "01");
    EXPECT_THROW(LoadObject<CProjectSettings>(bytes), common::ArchiveError) << bad;
  }
  // A huge object count fails before anything is allocated.
  const auto huge = Hex(ClassTag("CReportFileSettings", 1) + ReportBody(0, I32(0x7FFFFFFF)));
  EXPECT_THROW(LoadObject<CReportFileSettings>(huge), common::ArchiveError);
}

TEST(ReportFileSettings, ExtensionsAndObjects) {
  FixedPath doc;
  CProjectSettings s(&doc);
  EXPECT_EQ(GetReportFileExtension(0), "htm");
  EXPECT_EQ(GetReportFileExtension(1), "xml");
  EXPECT_EQ(GetReportFileExtension(2), "");
  EXPECT_EQ(s.ReportFile().GetFullPath(), "/cases/Box.htm");
  s.ReportFile().objects = {"Fan 1"};
  EXPECT_TRUE(s.ReportFile().IncludesObject("Fan 1"));
  EXPECT_FALSE(s.ReportFile().IncludesObject("fan 1"));
  EXPECT_FALSE(s.ReportFile().IncludesObject("Board"));
  s.ReportFile().reportEverything = true;
  EXPECT_TRUE(s.ReportFile().IncludesObject("Board"));
  s.SetMinObjectSize(2e-5);
  s.snapRadius = 0.5;
  s.SetDefaults();
  EXPECT_TRUE(s.minObjectSizeDefault);
  EXPECT_EQ(s.snapRadius, 0.01);
  EXPECT_TRUE(s.ReportFile().objects.empty());
}

}  // namespace
}  // namespace modeller
