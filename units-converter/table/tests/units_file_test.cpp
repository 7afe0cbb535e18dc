#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "table/default_units_table.hpp"
#include "testing/temp_folder.hpp"

namespace unitra {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "%.16g" through printf, independent of the writer under test.
std::string Printf16(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.16g", v);
  return buffer;
}

TUnitsTable ReadText(const std::string& text) {
  TUnitsTable t;
  std::istringstream in(text);
  EXPECT_TRUE(t.Read(in));
  return t;
}

TEST(UnitsFile, TheBuiltInTableRoundTripsTo16SignificantDigits) {
  testing::TempFolder folder;
  TUnitsTable original;
  LoadDefaultUnitsTable(original);
  const std::string path = folder.file("default.var");
  ASSERT_TRUE(original.SaveFile(path));

  const std::vector<std::string> lines = Lines(folder.read("default.var"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Unitra-ASCII--V1.000");
  EXPECT_EQ(lines[1], "Default units table");
  EXPECT_EQ(lines[2], "26");
  EXPECT_EQ(folder.read("default.var").find('\r'), std::string::npos);

  TUnitsTable loaded;
  ASSERT_TRUE(loaded.LoadFile(path));
  EXPECT_EQ(loaded.Name(), original.Name());
  ASSERT_EQ(loaded.QuantityCount(), original.QuantityCount());
  for (int q = 0; q < original.QuantityCount(); ++q) {
    const TUnitQuantity& a = original.Quantity(q);
    const TUnitQuantity& b = loaded.Quantity(q);
    EXPECT_EQ(b.Name(), a.Name());
    ASSERT_EQ(b.UnitCount(), a.UnitCount()) << a.Name();
    for (int u = 0; u < a.UnitCount(); ++u) {
      EXPECT_EQ(b.Unit(u).name, a.Unit(u).name);
      // "%.16g" does not round-trip every double (the foot reads back as 0.3048), so the two
      // agree to 16 significant digits.
      EXPECT_EQ(Printf16(b.Unit(u).scale), Printf16(a.Unit(u).scale)) << a.Name() << " / " << a.Unit(u).name;
      EXPECT_EQ(Printf16(b.Unit(u).offset), Printf16(a.Unit(u).offset)) << a.Name() << " / " << a.Unit(u).name;
    }
  }
  EXPECT_EQ(loaded.Quantity(11).Unit(3).scale, 0.3048);
}

TEST(UnitsFile, TheWriterFollowsTheLineLayout) {
  TUnitsTable t;
  t.Reset("small");
  TUnitQuantity& q = t.AddQuantity();
  q.Reset("Temperature");
  q.AddUnit().Set("\xB0" "C", 1.0, 273.15);
  q.AddUnit().Set("tiny", 1.0 / 3.0, -2.5e-300);
  t.AddQuantity().Reset("Nothing");
  std::ostringstream out;
  t.Write(out);
  EXPECT_EQ(out.str(),
            "Unitra-ASCII--V1.000\nsmall\n2\nTemperature\n2\n\xB0" "C\n1\n273.15\n"
            "tiny\n0.3333333333333333\n-2.5e-300\nNothing\n0\n");
}

TEST(UnitsFile, AnyHeaderAndWindowsLineEndsLoad) {
  const TUnitsTable t = ReadText("some other program v9\r\nMy table\r\n1\r\nLength\r\n2\r\nmm\r\n0.001\r\n0\r\nin\r\n0.0254\r\n0\r\n");
  EXPECT_EQ(t.Name(), "My table");
  ASSERT_EQ(t.QuantityCount(), 1);
  EXPECT_EQ(t.Quantity(0).Name(), "Length");
  ASSERT_EQ(t.Quantity(0).UnitCount(), 2);
  EXPECT_EQ(t.Quantity(0).Unit(1).name, "in");
  EXPECT_EQ(t.Quantity(0).Unit(1).scale, 0.0254);
}

TEST(UnitsFile, EmptyNamesAndLeadingBlanksSurviveASaveAndLoad) {
  TUnitsTable t;
  t.Reset("");
  TUnitQuantity& unnamed = t.AddQuantity();
  unnamed.AddUnit().Set("", 2.0, 0.0);
  unnamed.AddUnit().Set("  indented", 3.0, 1.0);
  t.AddQuantity().Reset(" after");
  std::stringstream file;
  t.Write(file);

  TUnitsTable back;
  ASSERT_TRUE(back.Read(file));
  EXPECT_EQ(back.Name(), "");
  ASSERT_EQ(back.QuantityCount(), 2);
  EXPECT_EQ(back.Quantity(0).Name(), "");
  ASSERT_EQ(back.Quantity(0).UnitCount(), 2);
  EXPECT_EQ(back.Quantity(0).Unit(0).name, "");
  EXPECT_EQ(back.Quantity(0).Unit(0).scale, 2.0);
  EXPECT_EQ(back.Quantity(0).Unit(1).name, "  indented");
  EXPECT_EQ(back.Quantity(0).Unit(1).offset, 1.0);
  EXPECT_EQ(back.Quantity(1).Name(), " after");
}

TEST(UnitsFile, ShortAndMalformedFilesLoadWithEmptyEntries) {
  // Two units announced, one given; three quantities announced, one given.
  TUnitsTable t = ReadText("H\nT\n3\nA\n2\nu1\n2.5\n0.5\n");
  ASSERT_EQ(t.QuantityCount(), 3);
  ASSERT_EQ(t.Quantity(0).UnitCount(), 2);
  EXPECT_EQ(t.Quantity(0).Unit(0).name, "u1");
  EXPECT_EQ(t.Quantity(0).Unit(0).offset, 0.5);
  EXPECT_EQ(t.Quantity(0).Unit(1).name, "");
  EXPECT_EQ(t.Quantity(0).Unit(1).scale, 1.0);
  EXPECT_EQ(t.Quantity(0).Unit(1).offset, 0.0);
  for (int q : {1, 2}) {
    EXPECT_EQ(t.Quantity(q).Name(), "");
    EXPECT_EQ(t.Quantity(q).UnitCount(), 0);
    EXPECT_EQ(t.Quantity(q).SourceUnit(), -1);  // no unit to choose
  }

  // A letter where a scale is due: that unit keeps its name, everything after stays empty.
  t = ReadText("H\nT\n2\nA\n2\nu1\nx2\n0\nu2\n3\n0\nB\n1\nv\n1\n0\n");
  ASSERT_EQ(t.QuantityCount(), 2);
  ASSERT_EQ(t.Quantity(0).UnitCount(), 2);
  EXPECT_EQ(t.Quantity(0).Unit(0).name, "u1");
  EXPECT_EQ(t.Quantity(0).Unit(0).scale, 1.0);
  EXPECT_EQ(t.Quantity(0).Unit(1).name, "");
  EXPECT_EQ(t.Quantity(1).Name(), "");
  EXPECT_EQ(t.Quantity(1).UnitCount(), 0);

}

// A count line that holds no whole number is refused naming what it holds; an empty table came
// out of it before ("2.5", "nan", "1e300" quantities showed a converter without a quantity).
TEST(UnitsFile, ACountThatIsNoWholeNumberIsRefusedSayingSo) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"H\nT\n2.5\nA\n", "the number of quantities \"2.5\" is not a whole number"},
      {"H\nT\nnan\n", "the number of quantities \"nan\" is not a whole number"},
      {"H\nT\n1e300\n", "the number of quantities \"1e300\" is not a whole number"},
      {"H\nnamed\nmany\nA\n", "the number of quantities \"many\" is not a whole number"},
      {"", "the number of quantities is missing"},
      {"H\nT\n1\nLength\n1.5\nm\n1\n0\n", "quantity 'Length': the number of units \"1.5\" is not a whole number"},
      {"H\nT\n1\nLength\n", "quantity 'Length': the number of units is missing"},
  };
  for (const auto& c : cases) {
    TUnitsTable t;
    LoadDefaultUnitsTable(t);
    std::istringstream in(c.text);
    std::string problem;
    EXPECT_FALSE(t.Read(in, &problem)) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
    EXPECT_EQ(t.QuantityCount(), 26) << c.text;
  }
}

TEST(UnitsFile, RefusedCountsFailTheLoadAndLeaveTheTableUntouched) {
  const char* files[] = {
      "H\nT\n2000000000\n",
      "H\nT\n-1\n",
      "H\nT\n10001\n",
      "H\nT\n99999999999999999999999\n",
      "H\nT\n1\nA\n-3\n",
      "H\nT\n1\nA\n10001\nu\n1\n0\n",
      "H\nT\n2\nA\n1\nu\n1\n0\nB\n2000000000\n",
  };
  for (const char* text : files) {
    TUnitsTable t;
    LoadDefaultUnitsTable(t);
    t.Quantity(11).SetSourceUnit(2);
    std::istringstream in(text);
    EXPECT_FALSE(t.Read(in)) << text;
    EXPECT_EQ(t.Name(), "Default units table") << text;
    EXPECT_EQ(t.QuantityCount(), 26) << text;
    EXPECT_EQ(t.Quantity(11).SourceUnit(), 2) << text;
  }
}

TEST(UnitsFile, CountsAtTheLimitStillLoad) {
  const TUnitsTable many_units = ReadText("H\nT\n1\nA\n10000\n");
  ASSERT_EQ(many_units.QuantityCount(), 1);
  EXPECT_EQ(many_units.Quantity(0).UnitCount(), 10000);
  const TUnitsTable many_quantities = ReadText("H\nT\n10000\n");
  EXPECT_EQ(many_quantities.QuantityCount(), 10000);
}

TEST(UnitsFile, FilesThatCannotBeOpenedLeaveTheTableAndReportFalse) {
  testing::TempFolder folder;
  TUnitsTable t;
  LoadDefaultUnitsTable(t);
  EXPECT_FALSE(t.LoadFile(folder.file("missing.var")));
  EXPECT_FALSE(t.LoadFile(folder.path().string()));
  EXPECT_EQ(t.QuantityCount(), 26);

  EXPECT_FALSE(t.SaveFile(folder.file("no-such-folder/x.var")));
}

TEST(UnitsFile, AFailedSaveKeepsWhatWasThere) {
  testing::TempFolder folder;
  TUnitsTable t;
  LoadDefaultUnitsTable(t);
  // A folder with the file's name cannot be replaced: the save fails and leaves no stray file.
  std::filesystem::create_directories(folder.path() / "taken.var" / "inside");
  EXPECT_FALSE(t.SaveFile(folder.file("taken.var")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "taken.var" / "inside"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "taken.var.tmp"));

  // A pipe with the file's name, or with its temporary's, is left alone.
  ASSERT_EQ(::mkfifo(folder.file("pipe.var").c_str(), 0600), 0);
  EXPECT_FALSE(t.SaveFile(folder.file("pipe.var")));
  EXPECT_TRUE(std::filesystem::is_fifo(folder.file("pipe.var")));
  ASSERT_EQ(::mkfifo(folder.file("busy.var.tmp").c_str(), 0600), 0);
  EXPECT_FALSE(t.SaveFile(folder.file("busy.var")));
  EXPECT_TRUE(std::filesystem::is_fifo(folder.file("busy.var.tmp")));

  // A save over an older file replaces it.
  folder.write("old.var", "Unitra-ASCII--V1.000\nold\n0\n");
  ASSERT_TRUE(t.SaveFile(folder.file("old.var")));
  TUnitsTable back;
  ASSERT_TRUE(back.LoadFile(folder.file("old.var")));
  EXPECT_EQ(back.QuantityCount(), 26);
}

// Names are one to a line: line-break characters in a name, from a file (CR CR LF, a stray CR)
// or from an edit, are left out, so a loaded table writes and reads back the same.
TEST(UnitsFile, NamesKeepNoLineBreakCharacters) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"CR CR LF after a name", "H\nT\n1\nLength\r\r\n0\n"},
      {"a CR inside a name", "H\nT\n1\nLen\rgth\n0\n"},
      {"CR LF throughout", "H\r\nT\r\n1\r\nLength\r\n0\r\n"},
  };
  for (const Case& c : cases) {
    const TUnitsTable table = ReadText(c.text);
    ASSERT_EQ(table.QuantityCount(), 1) << c.what;
    EXPECT_EQ(table.Quantity(0).Name(), "Length") << c.what;
  }

  TUnitsTable edited = ReadText("H\nT\n1\nLength\n1\nm\n1\n0\n");
  edited.Quantity(0).SetName("Len\ngth");
  std::ostringstream out;
  edited.Write(out);
  const TUnitsTable back = ReadText(out.str());
  ASSERT_EQ(back.QuantityCount(), 1);
  EXPECT_EQ(back.Quantity(0).Name(), "Length");
  ASSERT_EQ(back.Quantity(0).UnitCount(), 1);
  EXPECT_EQ(back.Quantity(0).Unit(0).name, "m");
}

}  // namespace
}  // namespace unitra

namespace unitra {
namespace {

// A unit's scale at the edges of "finite and above 0" and its offset at "finite": the values
// inside load, each value past them refuses the file with the quantity and unit named and
// leaves the table as it was.
TEST(UnitsFile, UnitNumbersOutOfRangeRefuseTheFileNamingTheUnit) {
  auto file = [](const std::string& scale, const std::string& offset) {
    return "H\nT\n1\nLength\n2\nm\n1\n0\nft\n" + scale + "\n" + offset + "\n";
  };
  for (const auto& [scale, offset] : {std::pair{"4.9e-324", "0"}, std::pair{"1.7976931348623157e308", "-1e308"}}) {
    TUnitsTable t;
    std::istringstream in(file(scale, offset));
    EXPECT_TRUE(t.Read(in)) << scale << " " << offset;
  }
  struct Case {
    std::string scale, offset, problem;
  };
  const Case cases[] = {
      {"nan", "0", "quantity 'Length', unit 'ft': the scale nan is not a finite number above 0"},
      {"inf", "0", "quantity 'Length', unit 'ft': the scale inf is not a finite number above 0"},
      {"0", "0", "quantity 'Length', unit 'ft': the scale 0 is not a finite number above 0"},
      {"-0.3048", "0", "quantity 'Length', unit 'ft': the scale -0.3048 is not a finite number above 0"},
      {"1", "-inf", "quantity 'Length', unit 'ft': the offset -inf is not a finite number"},
      {"1", "nan", "quantity 'Length', unit 'ft': the offset nan is not a finite number"},
  };
  for (const Case& c : cases) {
    TUnitsTable t;
    LoadDefaultUnitsTable(t);
    std::istringstream in(file(c.scale, c.offset));
    std::string problem;
    EXPECT_FALSE(t.Read(in, &problem)) << c.scale << " " << c.offset;
    EXPECT_EQ(problem, c.problem);
    EXPECT_EQ(t.Name(), "Default units table");
  }
}

}  // namespace
}  // namespace unitra
