#include <gtest/gtest.h>

#include "loader/object_factory.hpp"
#include "objects/board_objects.hpp"

namespace crestle {
namespace {

TEST(BoardObjects, HeaderDateReadsYearDayMonth) {
  const struct {
    const char* text;
    bool valid;
    std::uint16_t year, day, month, hour, minute, second;
  } cases[] = {
      {"2024/14/05.10:32:07", true, 2024, 14, 5, 10, 32, 7},
      {"2001/02/23.04:05:06 trailing", true, 2001, 2, 23, 4, 5, 6},  // month 23 kept as read
      {"2024/14", false, 0, 0, 0, 0, 0, 0},
      {"2024/14/05.10:32:", false, 0, 0, 0, 0, 0, 0},
      {"70000/01/01.00:00:00", false, 0, 0, 0, 0, 0, 0},  // above 16 bits
      {"", false, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const HeaderDate d = ParseHeaderDate(c.text);
    EXPECT_EQ(d.valid, c.valid) << c.text;
    if (!c.valid) continue;
    EXPECT_EQ(d.time.wYear, c.year);
    EXPECT_EQ(d.time.wDay, c.day);
    EXPECT_EQ(d.time.wMonth, c.month);
    EXPECT_EQ(d.time.wHour, c.hour);
    EXPECT_EQ(d.time.wMinute, c.minute);
    EXPECT_EQ(d.time.wSecond, c.second);
    EXPECT_EQ(d.time.wDayOfWeek, 0);
  }
}

TEST(BoardObjects, PlacementSideStatusAndTransform) {
  const struct {
    const char* name;
    const char* side;
    double rotation, offset, thickness;
    const char* status;
    HRESULT sideResult, transformResult;
    std::int32_t placed;
    double zRow2, dz;  // matrix [2][2] and displacement z when a transform exists
  } cases[] = {
      {"bottom", "BOTTOM", 90, 0.5, 1.6, "PLACED", S_OK, S_OK, 1, -1, 2.1},
      {"top", "TOP", 90, 0.5, 1.6, "MCAD", S_OK, S_OK, 1, 1, 0},
      {"top without rotation", "TOP", MissingReal, 0.5, 1.6, "", S_OK, E_NOTIMPL, 1, 0, 0},
      {"rotation whose radians overflow", "TOP", 1e308, 0.5, 1.6, "", S_OK, E_NOTIMPL, 1, 0, 0},
      {"bottom, rotation -1e308", "BOTTOM", -1e308, 0.5, 1.6, "", S_OK, E_NOTIMPL, 1, 0, 0},
      {"side not a listed word", "Top", 90, 0.5, 1.6, "UNPLACED", E_NOTIMPL, E_NOTIMPL, 0, 0, 0},
      {"bottom without thickness", "BOTTOM", 90, 0.5, MissingReal, "ECAD", S_OK, E_NOTIMPL, 1, 0, 0},
      {"bottom without offset", "BOTTOM", 90, MissingReal, 1.6, "PLACED", S_OK, E_NOTIMPL, 1, 0, 0},
  };
  for (const auto& c : cases) {
    auto instance = MakeObject<CCompInstance>();
    instance->Init(nullptr, nullptr, nullptr, 10, 20, c.offset, c.rotation, c.side, c.thickness, c.status);
    IDFBOARDSIDE side{};
    std::int32_t placed = -1;
    double m[3][3] = {}, d[3] = {};
    EXPECT_EQ(instance->GetBoardSide(&side), c.sideResult) << c.name;
    EXPECT_EQ(instance->IsPlaced(&placed), S_OK);
    EXPECT_EQ(placed, c.placed) << c.name;
    EXPECT_EQ(instance->GetTransform(m, d), c.transformResult) << c.name;
    if (c.transformResult == S_OK) {
      EXPECT_NEAR(m[0][1], c.zRow2 < 0 ? -1.0 : 1.0, 1e-15) << c.name;  // rows (0, ±1, 0)
      EXPECT_NEAR(m[1][0], -1.0, 1e-15) << c.name;
      EXPECT_EQ(m[2][2], c.zRow2) << c.name;
      EXPECT_EQ(d[0], 10.0);
      EXPECT_EQ(d[1], 20.0);
      EXPECT_NEAR(d[2], c.dz, 1e-15) << c.name;
    }
    BSTR text = reinterpret_cast<BSTR>(&placed);
    EXPECT_EQ(instance->GetPackageName(&text), E_NOTIMPL);
    EXPECT_EQ(text, reinterpret_cast<BSTR>(&placed));  // left as it was
    EXPECT_EQ(instance->GetTransform(nullptr, d), E_POINTER);
  }
}

TEST(BoardObjects, TextCopiesAreTheCallersOwn) {
  auto library = MakeObject<CLibrary>();
  library->SetInformation("x", SysAllocString(u"CAD"));
  BSTR a = nullptr, b = nullptr;
  ASSERT_EQ(library->GetSourceAppName(&a), S_OK);
  ASSERT_EQ(library->GetSourceAppName(&b), S_OK);
  EXPECT_NE(a, b);
  SysFreeString(a);
  SysFreeString(b);
  ASSERT_EQ(library->GetSourceAppName(&a), S_OK);
  EXPECT_EQ(std::u16string_view(a), u"CAD");
  SysFreeString(a);
  SYSTEMTIME t{};
  EXPECT_EQ(library->GetCreationDateTime(&t), E_NOTIMPL);
  EXPECT_EQ(library->GetSourceAppName(nullptr), E_POINTER);
}

}  // namespace
}  // namespace crestle
