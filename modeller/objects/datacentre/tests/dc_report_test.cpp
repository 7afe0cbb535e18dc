// The units' report rows through a writer that records what it is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/units/units_table.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/dc_report_rows.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/tile.hpp"
#include "modeller/objects/parametric/parametric_hooks.hpp"
#include "modeller/project-io/report/report_writer.hpp"

// File-local names in a namespace of their own: the folder's test programs are built as one.
namespace modeller::dc_report_test {
namespace {

class NoVocabulary : public IReportElementInfoProvider {
 public:
  void GetReportTitle(std::string&) const override {}
  bool GetSectionTitle(std::int32_t, std::string&) const override { return false; }
  bool GetGroupTitle(std::int32_t, std::string&) const override { return false; }
  bool GetPropertyLabel(std::int32_t, std::string&, std::int32_t&, std::int32_t&, std::int32_t&) const override {
    return false;
  }
  bool GetEnumText(std::int32_t, std::int32_t, std::string&) const override { return false; }
  bool GetTableInfo(std::int32_t, std::string&, std::int32_t&) const override { return false; }
  bool GetColumnLabel(std::int32_t, std::int32_t, std::string&, std::int32_t&, std::int32_t&,
                      std::int32_t&) const override {
    return false;
  }
};

// Every call as a word: "g36" group, "l335" label, "e1" choice, "d0.5" real, "t..." text...
class Recorder : public CReportWriter {
 public:
  explicit Recorder(const common::CUnitsTable* units = nullptr) : CReportWriter(vocabulary_, units) {}
  void BeginGroup(std::int32_t g) override { calls.push_back("g" + std::to_string(g)); }
  void BeginTitledGroup(const std::string& t) override { calls.push_back("G" + t); }
  void EndGroup() override { calls.push_back("/g"); }
  void WriteLabel(std::int32_t p) override { calls.push_back("l" + std::to_string(p)); }
  void WriteBool(bool v) override { calls.push_back(v ? "yes" : "no"); }
  void WriteEnum(std::int32_t v) override { calls.push_back("e" + std::to_string(v)); }
  void WriteInt(std::int64_t v) override { calls.push_back("i" + std::to_string(v)); }
  void WriteDouble(double v) override {
    char text[32];
    std::snprintf(text, sizeof text, "d%g", v);
    calls.push_back(text);
  }
  void WriteVector(const double[3]) override { calls.push_back("v"); }
  void WriteText(const std::string& t) override { calls.push_back("t" + t); }
  void WriteQuotedText(const std::string& t) override { calls.push_back("q" + t); }
  void BeginTable(std::int32_t t) override { calls.push_back("T" + std::to_string(t)); }
  void NextRow() override { calls.push_back("r"); }
  void EndTable() override { calls.push_back("/T"); }
  std::vector<std::string> calls;

 private:
  NoVocabulary vocabulary_;
};

using Calls = std::vector<std::string>;

TEST(DCReport, FullAndShortRowsOfEachKind) {
  Ref<CCRAC> crac(new CCRAC);
  crac->Layout()->outlets.resize(1);
  Ref<CCRAC> two_points(new CCRAC);
  two_points->Layout()->useOperatingPoint = false;
  Ref<CCRAC> failed(new CCRAC);
  failed->Layout()->turnedOff = true;
  failed->Layout()->inlets.clear();
  failed->Layout()->outlets.clear();
  Ref<CRack> rack(new CRack);
  rack->Layout()->Servers = {{kRackServer, 1, 0.5, 0.25, 8, 1000}, {kRackBlanking, 0, 0.5, 0, 11.1111, 0}};
  rack->Layout()->HasCableCutout = true;
  Ref<CTile> tile(new CTile);
  tile->Layout()->hasDamper = true;
  tile->Layout()->damperPercentOpen = 40;
  struct Case {
    const char* what;
    const CCoolMdl* unit;
    bool full;
    Calls calls;
  } cases[] = {
      {"CRAC full", crac.get(), true,
       {"g36", "l335", "e0", "l127", "d3.30361", "l305", "d0.05", "l306", "e1", "l310", "d297.039", "l309", "d287.85",
        "l311", "d3.3", "l313", "no", "T445", "e3", "d0.334", "d0.4", "d0.061", "d0.3", "r", "e3", "d0.334",
        "d0.4", "d0.061", "d1.112", "r", "/T", "T446", "e2", "d0.334", "d0.4", "d0.061", "d0.3", "r", "/T", "/g"}},
      {"CRAC short, two points", two_points.get(), false,
       {"l335", "e0", "l127", "d3.30361", "l306", "e1", "l308", "q297.039 - 36682.8 (W) / 295.35 - 34660.1 (W)", "l313",
        "no"}},
      {"failed CRAC full", failed.get(), true, {"g36", "l335", "e1", "T445", "/T", "T446", "/T", "/g"}},
      {"failed CRAC short", failed.get(), false, {"l335", "e1"}},
      {"rack full", rack.get(), true,
       {"g36", "l335", "e0", "l325", "d297.039", "l326", "no", "l329", "no", "l334", "d0.064516", "T444", "e0",
        "d0.5", "d0.25", "d1000", "r", "e2", "d0.5", "d0", "d0", "r", "/T", "g63", "l127", "d0.25", "l336", "d1000", "/g",
        "/g"}},
      {"rack short", rack.get(), false, {"l335", "e0", "l127", "d0.25", "l325", "d297.039", "l334", "d0.064516", "l329", "no"}},
      {"tile full", tile.get(), true, {"g36", "l319", "e1", "l320", "e0", "l321", "d25", "l322", "yes", "l323", "d40", "/g"}},
      {"tile short", tile.get(), false, {"g36", "l319", "e1", "l320", "e0", "l321", "d25", "/g"}},
  };
  for (const Case& c : cases) {
    Recorder w;
    WriteUnitReportRows(*c.unit, w, c.full);
    EXPECT_EQ(w.calls, c.calls) << c.what;
  }
  // The information page reaches the full rows through the kind's report section.
  Recorder page;
  const auto& section = GetParametricKindHooks("CRack").write_report;
  ASSERT_TRUE(section);
  section(*rack->GetLayout(), page, *rack, nullptr);
  EXPECT_EQ(page.calls.size(), cases[4].calls.size());
}

// The short form's laws in the user's units: temperatures in the current temperature unit, heats
// in the current power unit with its name; the rise per 5 degrees as stored.
TEST(DCReport, TheShortFormsLawsAreInTheUsersUnits) {
  common::CUnitsTable units;
  units.SetDefaults();
  const auto use = [&units](const char* category, const char* unit) {
    for (int c = 0; c < units.CategoryCount(); ++c) {
      if (units.Category(c).name != category) continue;
      for (std::size_t u = 0; u < units.Category(c).units.size(); ++u)
        if (units.Category(c).units[u].name == unit) units.Category(c).current = static_cast<std::int32_t>(u);
    }
  };
  use("Temperature", "C");
  use("Power", "kW");
  Ref<CCRAC> point(new CCRAC);
  point->Layout()->useOperatingPoint = true;
  point->Layout()->opReturnT = 303.15;
  point->Layout()->opSupplyT = 288.15;
  point->Layout()->supplyRisePer5 = 1.6;
  Ref<CCRAC> two(new CCRAC);
  two->Layout()->useOperatingPoint = false;
  two->Layout()->pointReturnT[0] = 297.15;
  two->Layout()->pointHeat[0] = 36500.0;
  two->Layout()->pointReturnT[1] = 295.15;
  two->Layout()->pointHeat[1] = 34250.0;
  const struct {
    const char* what;
    const CCRAC* unit;
    const char* text;
  } cases[] = {
      {"operating point", point.get(), "qReturn 30 / Supply 15 / Rise 1.6"},
      {"two points", two.get(), "q24 - 36.5 (kW) / 22 - 34.25 (kW)"},
  };
  for (const auto& c : cases) {
    Recorder w(&units);
    WriteUnitReportRows(*c.unit, w, false);
    EXPECT_NE(std::find(w.calls.begin(), w.calls.end(), c.text), w.calls.end()) << c.what << ": " << ::testing::PrintToString(w.calls);
  }
  use("Temperature", "F");
  Recorder w(&units);
  WriteUnitReportRows(*point, w, false);
  EXPECT_NE(std::find(w.calls.begin(), w.calls.end(), "qReturn 86 / Supply 59 / Rise 1.6"), w.calls.end())
      << ::testing::PrintToString(w.calls);
}

}  // namespace
}  // namespace modeller::dc_report_test
