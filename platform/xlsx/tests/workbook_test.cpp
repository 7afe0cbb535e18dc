#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/testing/temp_folder.hpp"
#include "platform/xlsx/workbook.hpp"
#include "platform/xlsx/tests/test_paths.hpp"

namespace platform::xlsx {
namespace {

namespace fs = std::filesystem;

// One folder for the program's files, removed when it ends.
std::string TempPath(const std::string& name) {
  static const common::testing::TempFolder folder;
  return folder / name;
}

std::string WriteBytes(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  const std::string path = TempPath(name);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path;
}

Workbook Sample() {
  Workbook w = Workbook::Create();
  Worksheet& s = w.Sheet("Sheet1");
  s.SetString(1, 1, "/Board/U1 & <x>");
  s.SetNumber(1, 2, 0.1);
  s.SetInteger(2, 2, 42);
  s.SetFormula(2, 3, "D1", "Table 1");
  s.SetString(1, 4, "Table 1");
  s.SetNumber(30, 28, -1.5e-300);
  return w;
}

TEST(Workbook, WritesAndReadsBack) {
  const std::string path = WriteBytes(Sample().SaveToBytes(), "sample.xlsx");
  Workbook w = Workbook::Open(path);
  ASSERT_EQ(w.SheetNames(), std::vector<std::string>{"Sheet1"});
  const Worksheet& s = w.Sheet("Sheet1");
  ASSERT_NE(s.Find("A1"), nullptr);
  EXPECT_EQ(s.Find("A1")->type, CellType::String);
  EXPECT_EQ(s.Find("A1")->text, "/Board/U1 & <x>");
  EXPECT_EQ(s.Find(1, 2)->type, CellType::Float);
  EXPECT_EQ(s.Find(1, 2)->number, 0.1);
  EXPECT_EQ(s.Find("B2")->type, CellType::Integer);
  EXPECT_EQ(s.Find("B2")->integer, 42);
  const Cell* formula = s.Find("C2");
  ASSERT_NE(formula, nullptr);
  EXPECT_EQ(formula->formula, "D1");
  EXPECT_EQ(formula->ValueText(), "Table 1");
  EXPECT_EQ(s.Find("AB30")->number, -1.5e-300);
  EXPECT_EQ(s.Find("B3"), nullptr);
  EXPECT_THROW(w.Sheet("Sheet2"), XlsxError);
}

TEST(Workbook, ReadsWhatAnotherWriterWrote) {
  Workbook w = Workbook::Open(std::string(XLSX_TEST_DATA) + "/openpyxl-text-in-b3.xlsx");
  ASSERT_EQ(w.SheetNames(), (std::vector<std::string>{"Powers", "Other"}));
  const Worksheet& s = w.Sheet("Powers");
  EXPECT_EQ(s.Find("A1")->text, "/Board/U1");  // a shared string
  EXPECT_EQ(s.Find("B1")->type, CellType::Float);
  EXPECT_EQ(s.Find("B2")->type, CellType::Integer);
  EXPECT_EQ(s.Find("B3")->type, CellType::String);
  EXPECT_EQ(s.Find("B3")->text, "abc");
  EXPECT_EQ(w.Sheet("Other").Find("A1")->text, "x");
}

TEST(Workbook, Addresses) {
  struct Case {
    const char* text;
    bool ok;
    std::uint32_t row, column;
  };
  for (const Case& c : {Case{"A1", true, 1, 1}, Case{"D1", true, 1, 4}, Case{"$AA$10", true, 10, 27},
                        Case{"XFD1048576", true, 1048576, 16384}, Case{"XFE1", false, 0, 0},
                        Case{"A1048577", false, 0, 0}, Case{"A0", false, 0, 0}, Case{"1A", false, 0, 0},
                        Case{"A1B", false, 0, 0}, Case{"", false, 0, 0}}) {
    std::uint32_t row = 0, column = 0;
    ASSERT_EQ(ParseCellAddress(c.text, row, column), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(row, c.row);
      EXPECT_EQ(column, c.column);
      EXPECT_EQ(CellAddress(row, column), std::string(c.text).find('$') == 0 ? "AA10" : c.text);
    }
  }
}

// Replaces the first occurrence of `from` in the bytes by `to` (same length).
std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> bytes, const std::string& from, const std::string& to) {
  auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  EXPECT_NE(it, bytes.end()) << from;
  if (it != bytes.end()) std::copy(to.begin(), to.end(), it);
  return bytes;
}

TEST(Workbook, BrokenPackagesThrow) {
  const std::vector<std::uint8_t> good = Sample().SaveToBytes();
  // The sheet part's declared sizes (local header and central record) set to 1 GiB.
  std::vector<std::uint8_t> huge = good;
  const std::string part = "xl/worksheets/sheet1.xml";
  for (auto it = huge.begin(); (it = std::search(it, huge.end(), part.begin(), part.end())) != huge.end(); ++it) {
    const std::size_t at = static_cast<std::size_t>(it - huge.begin());
    const std::uint32_t giga = 1u << 30;
    const bool central = huge[at - 46] == 0x50 && huge[at - 45] == 0x4b && huge[at - 44] == 1 && huge[at - 43] == 2;
    std::memcpy(huge.data() + at - (central ? 46 - 24 : 30 - 22), &giga, 4);
  }
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"not a zip", std::vector<std::uint8_t>(100, 'x')},
      {"cut zip", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"missing sheet part", Patched(good, "Target=\"worksheets/sheet1", "Target=\"worksheets/sheet9")},
      {"broken XML", Patched(good, "<sheetData>", "<sheetData<>")},
      {"entry declaring 1 GiB", huge},
      {"empty file", {}},
  };
  // Either the package is refused or its sheet tells why it stopped.
  for (const Case& c : cases) {
    try {
      Workbook w = Workbook::Open(WriteBytes(c.bytes, "broken.xlsx"));
      ASSERT_EQ(w.SheetNames().size(), 1u) << c.what;
      EXPECT_FALSE(w.Sheet("Sheet1").Error().empty()) << c.what;
      EXPECT_TRUE(w.Sheet("Sheet1").Cells().empty()) << c.what;
    } catch (const XlsxError&) {
    }
  }
  EXPECT_THROW(Workbook::Open(TempPath("missing.xlsx")), XlsxError);
}

TEST(Workbook, BrokenSheetKeepsTheRowsBeforeTheBreak) {
  Workbook w = Workbook::Open(std::string(XLSX_TEST_DATA) + "/broken-after-row-2.xlsx");
  const Worksheet& s = w.Sheet("Sheet1");
  EXPECT_FALSE(s.Error().empty());
  EXPECT_EQ(s.Find("A2")->text, "/Board/U2");
  EXPECT_EQ(s.Find("B2")->integer, 3);
  EXPECT_EQ(s.Find("A3"), nullptr);
}

}  // namespace
}  // namespace platform::xlsx
