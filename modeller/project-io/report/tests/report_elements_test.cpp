#include <gtest/gtest.h>
#include <functional>

#include "modeller/project-io/report/report_elements.hpp"

namespace modeller {
namespace {

// One lookup of the vocabulary and what it must answer.
struct Lookup {
  const char* what;
  std::function<bool(const CProjReportElementsInfo&, std::string&, std::int32_t (&)[4])> call;
  bool found;
  std::string text;
  std::int32_t kind, unit, set;  // checked when found and kind != 0
};

TEST(ReportElements, LookupsByIdRange) {
  auto section = [](std::int32_t id) {
    return [id](const CProjReportElementsInfo& i, std::string& t, std::int32_t (&)[4]) { return i.GetSectionTitle(id, t); };
  };
  auto group = [](std::int32_t id) {
    return [id](const CProjReportElementsInfo& i, std::string& t, std::int32_t (&)[4]) { return i.GetGroupTitle(id, t); };
  };
  auto label = [](std::int32_t id) {
    return [id](const CProjReportElementsInfo& i, std::string& t, std::int32_t (&o)[4]) {
      return i.GetPropertyLabel(id, t, o[0], o[1], o[2]);
    };
  };
  auto enum_text = [](std::int32_t set, std::int32_t value) {
    return [set, value](const CProjReportElementsInfo& i, std::string& t, std::int32_t (&)[4]) {
      return i.GetEnumText(set, value, t);
    };
  };
  auto table = [](std::int32_t id) {
    return [id](const CProjReportElementsInfo& i, std::string& t, std::int32_t (&o)[4]) {
      return i.GetTableInfo(id, t, o[3]);
    };
  };
  auto column = [](std::int32_t id, std::int32_t c) {
    return [id, c](const CProjReportElementsInfo& i, std::string& t, std::int32_t (&o)[4]) {
      return i.GetColumnLabel(id, c, t, o[0], o[1], o[2]);
    };
  };
  const Lookup cases[] = {
      {"section 0", section(0), true, "", 0, 0, 0},
      {"section 6", section(6), true, "Solver Settings", 0, 0, 0},
      {"section 11", section(11), true, "Section Screenshot", 0, 0, 0},
      {"section 12", section(12), false, "", 0, 0, 0},
      {"group 12", group(12), true, "", 0, 0, 0},
      {"group 37", group(37), true, "Steady State Parameters", 0, 0, 0},
      {"group 79", group(79), true, "Layer", 0, 0, 0},
      {"group 80", group(80), false, "", 0, 0, 0},
      {"label 80", label(80), true, "Air Filter", kReportYesNo, -1, -1},
      {"label 363", label(363), false, "", 0, 0, 0},
      {"label 128", label(128), true, "Gravity Vector", kReportVector, 0, -1},
      {"label 173", label(173), true, "Temporal Behavior", kReportChoice, -1, 458},
      {"label 191", label(191), true, "Max Number of Iterations", kReportReal, -1, -1},
      {"label 194", label(194), true, "Time Step", kReportReal, 23, -1},
      {"label 307", label(307), true, "Operating Point", kReportText, 19, -1},
      {"label 351", label(351), true, "Max Number of Iterations", kReportInteger, -1, -1},
      {"label 417", label(417), true, "Solver version", kReportText, -1, -1},
      {"label 418", label(418), false, "", 0, 0, 0},
      {"enum 455 value 3", enum_text(455, 3), false, "", 0, 0, 0},
      {"enum 455 value 8", enum_text(455, 8), true, "Fixed Zone", 0, 0, 0},
      {"enum 475 value 0", enum_text(475, 0), false, "", 0, 0, 0},
      {"enum 475 value -1", enum_text(475, -1), true, "Negative", 0, 0, 0},
      {"enum 497 value 1", enum_text(497, 1), true, "Backward (-z)", 0, 0, 0},
      {"enum 453", enum_text(453, 0), false, "", 0, 0, 0},
      {"table 418", table(418), true, "Porous Volume Resistance Curve", 0, 0, 0},
      {"table 447", table(447), false, "", 0, 0, 0},
      {"table 453", table(453), true, "Time Dependent HT Coefficient", 0, 0, 0},
      {"table 454", table(454), false, "", 0, 0, 0},
      {"column 447/2", column(447, 2), true, "Voltage", kReportReal, 32, -1},
      {"column 452/1", column(452, 1), false, "", 0, 0, 0},
      {"column 433/3", column(433, 3), false, "", 0, 0, 0},
      {"column 434/3", column(434, 3), true, "Power", kReportReal, 14, -1},
      {"column 424/2", column(424, 2), true, "Type", kReportChoice, -1, 455},
      {"column 445/1", column(445, 1), true, "Side", kReportChoice, -1, 486},
      {"column 418/0", column(418, 0), false, "", 0, 0, 0},
  };
  const CProjReportElementsInfo info;
  for (const Lookup& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = "unchanged";
    std::int32_t out[4] = {0, 0, 0, 0};
    ASSERT_EQ(c.call(info, text, out), c.found);
    if (!c.found) {
      EXPECT_EQ(text, "unchanged");
      continue;
    }
    EXPECT_EQ(text, c.text);
    if (c.kind != 0) {
      EXPECT_EQ(out[0], c.kind);
      EXPECT_EQ(out[1], c.unit);
      EXPECT_EQ(out[2], c.set);
    }
  }
  std::string title;
  info.GetReportTitle(title);
  EXPECT_EQ(title, "Kelvia Project Report");
}

// The vocabulary holds together: every property from 80 to 417 but 363 has a label of a known
// kind, every choice names a set with values, every table column has a label.
TEST(ReportElements, EveryEntryIsComplete) {
  const CProjReportElementsInfo info;
  int labels = 0;
  for (std::int32_t id = 80; id <= 417; ++id) {
    std::string text;
    std::int32_t kind = 0, unit = 0, set = 0;
    if (!info.GetPropertyLabel(id, text, kind, unit, set)) {
      EXPECT_EQ(id, 363);
      continue;
    }
    ++labels;
    EXPECT_FALSE(text.empty()) << id;
    EXPECT_GE(kind, kReportText) << id;
    EXPECT_LE(kind, kReportVector) << id;
    EXPECT_GE(unit, -1) << id;
    EXPECT_LE(unit, 34) << id;
    EXPECT_EQ(kind == kReportChoice, set != -1) << id;
    if (set != -1) {
      bool any = false;
      for (std::int32_t v = -1; v < 16 && !any; ++v) any = info.GetEnumText(set, v, text);
      EXPECT_TRUE(any) << "set " << set << " of " << id;
    }
  }
  EXPECT_EQ(labels, 337);
  for (std::int32_t table = 418; table <= 451; ++table) {
    std::string title;
    std::int32_t columns = 0;
    if (!info.GetTableInfo(table, title, columns)) {
      EXPECT_EQ(table, 447);
      columns = 2;
    }
    for (std::int32_t c = 1; c <= columns; ++c) {
      std::string text;
      std::int32_t kind = 0, unit = 0, set = 0;
      EXPECT_TRUE(info.GetColumnLabel(table, c, text, kind, unit, set)) << table << "/" << c;
    }
    std::string text;
    std::int32_t kind = 0, unit = 0, set = 0;
    EXPECT_FALSE(info.GetColumnLabel(table, columns + 1, text, kind, unit, set)) << table;
  }
}

}  // namespace
}  // namespace modeller
