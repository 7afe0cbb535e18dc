// Single-edit malformed elements files: each gives its exact report and stop code, and none
// writes outside the store (the sanitizer build runs this table too).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model_fixture.hpp"

namespace solver::element_input {
namespace {

using namespace solver::testing;
using testing::ModelSetup;
using testing::run_model;

ModelSetup base_model() {
  ModelSetup m;
  m.printFields = true;  // the echo of a bad element must not read outside the block either
  Lines& r = m.blocks[0].records;
  append(r, fan_record(8, "Fan 1", {1, 0, 1, 4, 1, 4}, 3));
  append(r, open_record(9, "Outlet", {1, 4, 1, 4, 1, 4}));
  append(r, perf_record(11, "Tile", {3, 2, 1, 4, 1, 4}));
  append(r, tricell_record(6, "Wedge", {1, 1, 2, 2, 1, 1}));
  append(r, surface_record(7, "Skin", {1, 4, 1, 4, 1, 4}));
  append(r, delphi_record(4, "Package", {1, 3, 1, 3, 2, 4}));
  append(r, sbdout_record(20, "Sub", {2, 3, 2, 3, 2, 3}));
  append(r, hsrc_record(18, "Chip", {1, 2, 1, 2, 1, 2}));
  append(m.probes, probe_record("Probe", 0, 0.5, 0.5, 0.5));
  return m;
}

// Replaces the first line equal to `from` by `to` in the block's records.
void replace_line(ModelSetup& m, const std::string& from, const std::string& to, int occurrence = 0) {
  for (std::string& line : m.blocks[0].records)
    if (line == from && occurrence-- == 0) {
      line = to;
      return;
    }
  FAIL() << "no line " << from;
}

// Replaces the `occurrence`-th line that ends with `label`.
void replace_labelled(ModelSetup& m, const std::string& label, const std::string& line, int occurrence = 0) {
  for (std::string& l : m.blocks[0].records)
    if (l.size() >= label.size() && l.compare(l.size() - label.size(), label.size(), label) == 0 && occurrence-- == 0) {
      l = line;
      return;
    }
  FAIL() << "no line labelled " << label;
}

void edit_item(ModelSetup& m, const std::string& label, const std::string& value, int occurrence = 0) {
  ASSERT_TRUE(replace_item(m.blocks[0].records, label, value, occurrence)) << label;
}

// Empties the one-point table whose count line is labelled `count_label`: the count becomes 0
// and the point's two lines go.
void drop_points(ModelSetup& m, const std::string& label, int occurrence = 0) {
  Lines& r = m.blocks[0].records;
  for (std::size_t k = 0; k < r.size(); ++k)
    if (r[k] == item_line("1", label) && occurrence-- == 0) {
      r[k] = item_line("0", label);
      r.erase(r.begin() + static_cast<long>(k) + 1, r.begin() + static_cast<long>(k) + 3);
      return;
    }
  FAIL() << "no one-point table " << label;
}

struct Case {
  const char* name;
  std::function<void(ModelSetup&)> edit;
  std::vector<std::string> lines;  // consecutive console lines that must appear
  int status;
};

const Case kCases[] = {
    {"unknown keyword", [](ModelSetup& m) { replace_line(m, "OPEN", "BOGUS"); },
     {" ERR 0002 (Sbr get_Elms):", " Unknown element name: BOGUS  ", " >>>>> Internal solver error #  37"}, 37},
    {"fewer sections than the head counts", [](ModelSetup& m) { m.blocks[0].count_overrides["PERF"] = 2; },
     {" ERR 0002 (Sbr get_Elms):", " Block    1: 1 PERF sections, the block head counts 2",
      " >>>>> Internal solver error #  39"},
     39},
    {"more sections than the head counts", [](ModelSetup& m) { m.blocks[0].count_overrides["PERF"] = 0; },
     {" ERR 0002 (Sbr get_PERF):", " PERF #       9  Outlet", "More PERF sections than the block head counts (0)",
      " >>>>> Internal solver error #  39"},
     39},
    {"table longer than Max. Table Size",
     [](ModelSetup& m) {
       Lines& r = m.blocks[0].records;
       ASSERT_NO_FATAL_FAILURE(edit_item(m, "NthOutTime_OPEN", "6"));
       for (auto it = r.begin(); it != r.end(); ++it)
         if (it->find("thOutTime_OPEN") != std::string::npos && it->find("NthOutTime") == std::string::npos) {
           Lines extra;
           for (int k = 0; k < 10; ++k) extra.push_back(item_line("300", "thOutTime_OPEN"));
           r.insert(it, extra.begin(), extra.end());
           break;
         }
     },
     {" ERR 0002 (Sbr get_OPEN):", " OPEN #       9  Outlet",
      "Number of points of thOutTime_OPEN exceeds Max. Table Size     5"},
     39},
    {"plane index outside the block", [](ModelSetup& m) { replace_labelled(m, "<bound indexes>", "       1       9         <bound indexes>"); },
     {" ERR 0002 (Sbr get_FAN):", " FAN #       8  Fan 1", "Incorrect position of the plane"}, 39},
    {"fan curve without points", [](ModelSetup& m) {
       Lines& r = m.blocks[0].records;
       for (std::size_t k = 0; k < r.size(); ++k)
         if (r[k].find("Num_p_Q") != std::string::npos) {
           r[k] = item_line("0", "Num_p_Q");
           r.erase(r.begin() + static_cast<long>(k) + 1, r.begin() + static_cast<long>(k) + 5);
           break;
         }
     },
     {" ERR 0002 (Sbr get_TableFan):", " Num_p_Q must be > 0", " >>>>> Internal solver error #  34"}, 34},
    {"fan curve value unreadable", [](ModelSetup& m) { replace_labelled(m, "<Table of Fan>", "x <Table of Fan>", 1); },
     {" ERR 0001 (Sbr get_TableFan):", " Input error on item <Table of Fan>", " >>>>> Internal solver error #  33"}, 33},
    // The fan-curve reader's label stays in force for the rest of the fan's items.
    {"fan item after the curve out of range",
     [](ModelSetup& m) { ASSERT_NO_FATAL_FAILURE(edit_item(m, "turb_FAN", "-1")); },
     {" ERR 0002 (Sbr get_TableFan):", " FAN #       8  Fan 1", "turb_FAN must be non-negative"}, 39},
    {"fan item after the curve unreadable",
     [](ModelSetup& m) { ASSERT_NO_FATAL_FAILURE(edit_item(m, "omega_FAN", "fast")); },
     {" ERR 0001 (Sbr get_TableFan):", " FAN #       8  Fan 1", "  Input error on item: omega_FAN",
      "  Expected a number; line 53 reads: \"fast                     omega_FAN\"", " >>>>> Internal solver error #  38"},
     38},
    {"number unreadable", [](ModelSetup& m) { ASSERT_NO_FATAL_FAILURE(edit_item(m, "h_PERF", "0.0.2")); },
     {" ERR 0001 (Sbr get_PERF):", " PERF #      11  Tile", "  Input error on item: h_PERF",
      "  Expected a number; line 91 reads: \"0.0.2                    h_PERF\"", " >>>>> Internal solver error #  38"},
     38},
    // An opening written with a wall's free-form bounds stops at its first bounds line; the items
    // after it are not read misaligned (the report is the last thing written).
    {"opening in a wall's layout", [](ModelSetup& m) { replace_labelled(m, "<bound indexes>", "1 4   <bound indexes>", 3); },
     {" ERR 0001 (Sbr get_OPEN):", " OPEN #       9  Outlet", "  Input error on item: <bound indexes>",
      "  Expected two integers in columns 1-8 and 9-16 on each of three lines; line 69 reads: \"1 4   <bound indexes>\"",
      " >>>>> Internal solver error #  38"},
     38},
    {"logical unreadable", [](ModelSetup& m) { ASSERT_NO_FATAL_FAILURE(edit_item(m, "use_skyT_OPEN", "maybe")); },
     {" OPEN #       9  Outlet", "  Input error on item: use_skyT_OPEN", "  Expected T or F; line 75 reads: \"maybe                    use_skyT_OPEN\""},
     38},
    // A heat source's second name must begin with its component's number.
    {"heat-source component number missing", [](ModelSetup& m) { replace_line(m, "51 chip", "chip"); },
     {" HSRC #      18  Chip", "  Input error on item: <Name Hsrc>", "  Expected a text that begins with the component's number; line 171 reads: \"chip\""}, 38},
    {"plate emissivity above one", [](ModelSetup& m) { ASSERT_NO_FATAL_FAILURE(edit_item(m, "emiss_PERF", "1.5")); },
     {" PERF #      11  Tile", "emiss_PERF must be >0 and <=1"}, 39},
    {"sub-domain box past the block", [](ModelSetup& m) { replace_line(m, "       2       3         <bound indexes>", "       2       5         <bound indexes>"); },
     {" SBDOUT #      20  Sub", "Incorrect bounds of the SubDomain"}, 39},
    // The output file reaches one cell beyond the box, so a box from the ghost layer cannot be
    // written: refused here rather than skipped after the whole run.
    {"sub-domain box from the ghost layer", [](ModelSetup& m) { replace_line(m, "       2       3         <bound indexes>", "       0       3         <bound indexes>"); },
     {" SBDOUT #      20  Sub", "Incorrect bounds of the SubDomain"}, 39},
    {"heat source box below the ghost layer",
     [](ModelSetup& m) { replace_line(m, "       1       2         <bound indexes>", "      -1       2         <bound indexes>"); },
     {" HSRC #      18  Chip", "Incorrect bounds of the Heat Source"}, 39},
    {"region box below the ghost layer", [](ModelSetup& m) {
       append(m.blocks[0].records, region_record(21, "Pocket", {1, 2, 1, 2, 1, 2}));
       // After the three box lines of the heat source.
       replace_line(m, "       1       2         <bound indexes>", "      -1       2         <bound indexes>", 3);
     },
     {" REGION #      21  Pocket", "Incorrect bounds of the Region"}, 39},
    {"tri-cell box outside the block",
     [](ModelSetup& m) { replace_line(m, "       1       1         <Block bound indexes>", "       1       5         <Block bound indexes>"); },
     {" ERR 0002 (Sbr get_TRICELL):", " TRICELL #001  Incorrect bounds of the TriCell", " >>>>> Internal solver error #  38"}, 38},
    {"tri-cell type", [](ModelSetup& m) { ASSERT_NO_FATAL_FAILURE(edit_item(m, "type_TRICELL", "8")); },
     {" TRICELL #       6  Wedge", "Incorrect type_TRICELL"}, 39},
    {"surface triangle value unreadable", [](ModelSetup& m) { replace_labelled(m, "<triangle>", "n/a <triangle>", 4); },
     {" SURFACE #       7  Skin", "  Input error on item: <Triangle SURFACE>"}, 38},
    {"compact-model resistor line unreadable", [](ModelSetup& m) { replace_line(m, "4 2 0.05", "4 two 0.05"); },
     {" DELPHI #       4  Package", "  Input error on item: <Resistance DELPHI>",
      "  Expected two node numbers and a resistance; line 159 reads: \"4 two 0.05\""},
     38},
    {"compact-model resistor node", [](ModelSetup& m) { replace_line(m, "4 2 0.05", "4 7 0.05"); },
     {" DELPHI #       4  Package", "Resistor nodes of DELPHI must be 1..6"}, 39},
    {"compact-model direction", [](ModelSetup& m) { ASSERT_NO_FATAL_FAILURE(edit_item(m, "<dir DELPHI>", "0")); },
     {" DELPHI #       4  Package", "dir DELPHI must be -3..-1 or 1..3"}, 39},
    {"sub-domain file name too long", [](ModelSetup& m) { replace_line(m, "sub.sbd", std::string(300, 'f')); },
     {" SBDOUT #      20  Sub", " File name is longer than 255 characters"}, 39},
    {"heat source without volume", [](ModelSetup& m) {
       // The heat source is the block's last section: give it a box of one grid line in x and y.
       Lines& r = m.blocks[0].records;
       r.resize(r.size() - hsrc_record(18, "Chip", {1, 2, 1, 2, 1, 2}).size());
       append(r, hsrc_record(18, "Chip", {1, 1, 1, 1, 1, 2}));
     },
     {" ERR 0002 (Sbr get_HSRC):", " HSRC #001   Volume or area of HSRC must be > 0", " >>>>> Internal solver error #  59"}, 59},
    {"probe outside the model", [](ModelSetup& m) { ASSERT_TRUE(replace_item(m.probes, "<x coord>", "2")); },
     {" PROBE #      -3  Probe", " Incorrect position", " Not found block for probe #           0"}, 39},
    {"fan gauge count", [](ModelSetup& m) {
       ASSERT_NO_FATAL_FAILURE(edit_item(m, "NGauges_FAN", "3"));
       Lines& r = m.blocks[0].records;
       for (auto it = r.begin(); it != r.end(); ++it)
         if (*it == " Gauge A") {
           r.insert(it, {" Gauge B", " Gauge C"});
           break;
         }
     },
     {" FAN #       8  Fan 1", "NGauges_FAN must be >= 0 and <= 2"}, 39},
    {"control fan naming a missing probe", [](ModelSetup& m) {
       ASSERT_NO_FATAL_FAILURE(edit_item(m, "type_FAN", "4"));
       ASSERT_NO_FATAL_FAILURE(edit_item(m, "iProbe1_FAN", "3"));
     },
     {" FAN #       8  Fan 1", "iProbe1_FAN names no probe of the model"}, 39},
    {"heat source reference of an unknown kind", [](ModelSetup& m) {
       ASSERT_NO_FATAL_FAILURE(edit_item(m, " Type HSRC", "2"));
       ASSERT_NO_FATAL_FAILURE(edit_item(m, " N time point", "1"));
       Lines& r = m.blocks[0].records;
       for (auto it = r.begin(); it != r.end(); ++it)
         if (it->find(" N time point") != std::string::npos) {
           r.insert(it + 1, {item_line("300", " Power time"), item_line("5", " Power")});
           break;
         }
       ASSERT_NO_FATAL_FAILURE(edit_item(m, " TypeProbe1_HSRC", "3"));
       replace_labelled(m, " iProbe1_HSRC", "Sensor line");
     },
     {" HSRC #      18  Chip", "TypeProbe1_HSRC must be 1 or 2"}, 39},
    {"fan pressure table without points", [](ModelSetup& m) { drop_points(m, "NpOutTime_FAN"); },
     {" FAN #       8  Fan 1", "NpOutTime_FAN must be > 0"}, 39},
    {"opening temperature table without points", [](ModelSetup& m) { drop_points(m, "NthOutTime_OPEN"); },
     {" OPEN #       9  Outlet", "NthOutTime_OPEN must be > 0"}, 39},
    {"solid start temperatures without points", [](ModelSetup& m) {
       append(m.blocks[0].records, solid_record(5, "Body", {1, 2, 1, 2, 1, 2}));
       drop_points(m, "NthInitTime_SOLID");
     },
     {" SOLID:        5  Body", "NthInitTime_SOLID must be > 0"}, 39},
    {"solid density below zero", [](ModelSetup& m) {
       append(m.blocks[0].records, solid_record(5, "Body", {1, 2, 1, 2, 1, 2}));
       ASSERT_NO_FATAL_FAILURE(edit_item(m, "rhoTbl_SOLID", "-1", 2));  // after NrhoTbl_SOLID and T for rhoTbl_SOLID
     },
     {" SOLID:        5  Body", "rho value must be >= 0"}, 39},
    {"porous heat capacity below absolute zero", [](ModelSetup& m) {
       append(m.blocks[0].records, porous_record(12, "Sponge", {1, 2, 1, 2, 1, 2}));
       ASSERT_NO_FATAL_FAILURE(edit_item(m, "T for CTbl_POROUS", "-1000"));
     },
     {" POROUS #      12  Sponge", "T for CTbl_POROUS must be > 0"}, 39},
    {"block number outside the model", [](ModelSetup& m) { m.blocks[0].number = 3; },
     {" ERR 0002 (Sbr get_Elms):", " Wrong number of the block.", " >>>>> Internal solver error # 102"}, 102},
    {"block without ENDGB", [](ModelSetup& m) { m.raw_file = "# Elements File\n      34 VersionNumber\nBEGINGB\n 1\n"; },
     {" ERR 0001 (Sbr get_Elms):", " Error I/O: -1", " >>>>> Internal solver error # 101"}, 101},
};

TEST(MalformedElementsFile, EachEditGivesItsReport) {
  for (const Case& c : kCases) {
    ModelSetup m = base_model();
    c.edit(m);
    const auto result = run_model(m);
    std::string expected;
    for (const std::string& line : c.lines) expected += line + "\n";
    EXPECT_NE(result.console.find(expected), std::string::npos) << c.name << "\n" << result.console;
    // A stop that ends reading (not a counted error) is the last thing written.
    if (c.status != 39 && c.status != 34 && c.lines.back().find(">>>>>") != std::string::npos) {
      EXPECT_EQ(result.console.substr(result.console.size() - expected.size()), expected) << c.name;
    }
    EXPECT_EQ(result.status, c.status) << c.name << "\n" << result.console;
  }
}

TEST(MalformedElementsFile, TheBaseModelIsClean) {
  const auto result = run_model(base_model());
  EXPECT_EQ(result.status, -1) << result.console;
  EXPECT_EQ(result.console, "");
}

}  // namespace
}  // namespace solver::element_input
