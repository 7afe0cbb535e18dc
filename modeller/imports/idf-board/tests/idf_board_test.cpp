// The IDF board import against the module's own loader on small hand-made IDF 3.0 files:
// loading order and matching, the log, the rows and their filters, and the layered board built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "loader/model_loader.hpp"
#include "modeller/imports/idf-board/idf_conversion.hpp"
#include "modeller/imports/idf-board/idf_geometry.hpp"
#include "modeller/imports/idf-board/progress_bar_adaptor.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/boards/board_parts.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/register_packages.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"
#include "modeller/imports/idf-board/tests/test_paths.hpp"

namespace modeller {
namespace idf_board_test {

std::string Fixture(const char* name) { return std::string(IDF_BOARD_FIXTURES) + "/" + name; }

com::ComPtr<IIdfModelLoader> NewLoader() {
  IIdfModelLoader* loader = nullptr;
  EXPECT_EQ(crestle::CModelLoader::Create(nullptr, IID_IIdfModelLoader, reinterpret_cast<void**>(&loader)), S_OK);
  return com::ComPtr<IIdfModelLoader>(loader);
}

IdfLoadReport Load(const char* board, std::vector<std::string> libraries,
                   std::vector<IdfProgressRange>* ranges = nullptr) {
  auto loader = NewLoader();
  return LoadIdfFiles(*loader, Fixture(board), libraries, nullptr, [&](IdfProgressRange r) {
    if (ranges) ranges->push_back(r);
  });
}

double ThetaJcOf(const IdfLoadedFiles& files, const std::string& key) {
  const auto found = files.componentsByKey.find(key);
  if (found == files.componentsByKey.end()) return -1;
  IEnumIdfExtrusion* e = nullptr;
  found->second->GetExtrusions(&e);
  com::ComPtr<IEnumIdfExtrusion> extrusions(e);
  IIdfExtrusion* first = nullptr;
  extrusions->Next(1, &first, nullptr);
  com::ComPtr<IIdfExtrusion> held(first);
  double jc = -1;
  held->GetThetaJC(&jc);
  return jc;
}

TEST(IdfLoad, FirstLoadedDefinitionWinsAndLibrariesShareTheFirstHalfOfTheBar) {
  std::vector<IdfProgressRange> ranges;
  const IdfLoadReport bFirst = Load("board.emn", {Fixture("lib_b.emp"), Fixture("lib_a.emp")}, &ranges);
  ASSERT_TRUE(bFirst.files);
  EXPECT_DOUBLE_EQ(ThetaJcOf(*bFirst.files, "PN-1;soic8"), 4.0);
  // Package names compare exactly: lib-a's SOIC8 is a key of its own.
  EXPECT_DOUBLE_EQ(ThetaJcOf(*bFirst.files, "PN-1;SOIC8"), 5.0);
  ASSERT_EQ(ranges.size(), 3u);
  const double expected[3][2] = {{0.0, 0.25}, {0.25, 0.25}, {0.5, 0.5}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(ranges[i].start, expected[i][0]) << i;
    EXPECT_DOUBLE_EQ(ranges[i].width, expected[i][1]) << i;
  }
  EXPECT_TRUE(bFirst.advance);
  EXPECT_EQ(bFirst.log, std::vector<std::string>{kMsgIdfFilesLoaded});

  const IdfLoadReport aFirst = Load("board.emn", {Fixture("lib_a.emp"), Fixture("lib_b.emp")});
  ASSERT_TRUE(aFirst.files);
  EXPECT_DOUBLE_EQ(ThetaJcOf(*aFirst.files, "PN-1;soic8"), 99.0);
}

TEST(IdfLoad, UnmatchedInstancesAreLoggedAndStopTheAutomaticStep) {
  const IdfLoadReport report = Load("board_unmatched.emn", {Fixture("lib_b.emp")});
  ASSERT_TRUE(report.files);
  EXPECT_FALSE(report.advance);
  const std::vector<std::string> log = {"Undefined component: U9 - ignored.",
                                        "Component without a part number: X1 - ignored.", kMsgIdfFilesLoaded};
  EXPECT_EQ(report.log, log);
  EXPECT_EQ(BuildIdfRows(*report.files).size(), 1u);
}

// The module answers an empty list with E_NOTIMPL; a bare board once failed as unreadable.
TEST(IdfLoad, ABoardWithoutPlacementsOrHolesLoads) {
  const IdfLoadReport report = Load("board_round.emn", {Fixture("lib_b.emp")});
  ASSERT_TRUE(report.files);
  EXPECT_TRUE(report.advance);
  EXPECT_EQ(report.log, std::vector<std::string>{kMsgIdfFilesLoaded});
  EXPECT_TRUE(BuildIdfRows(*report.files).empty());
}

// A board file cut short inside a section is refused saying so, not read as the board before the
// cut (a board of no part, "0 objects imported").
TEST(IdfLoad, AFileCutShortInsideASectionIsRefusedSayingSo) {
  std::ifstream in(Fixture("board.emn"));
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::string path = ::testing::TempDir() + "cut.emn";
  for (double cut : {0.3, 0.5, 0.7, 0.95}) {
    std::ofstream(path) << text.substr(0, static_cast<std::size_t>(static_cast<double>(text.size()) * cut));
    auto loader = NewLoader();
    const IdfLoadReport report = LoadIdfFiles(*loader, path, {Fixture("lib_b.emp")}, nullptr, {});
    EXPECT_FALSE(report.files) << cut;
    EXPECT_EQ(report.log, std::vector<std::string>{std::string(kMsgIdfBoardNotLoaded) + " " + kMsgIdfCutShort}) << cut;
  }
  // Cut after a section's end line, the board before it stands.
  std::ofstream(path) << text.substr(0, text.find(".END_DRILLED_HOLES") + 19);
  auto loader = NewLoader();
  EXPECT_TRUE(LoadIdfFiles(*loader, path, {Fixture("lib_b.emp")}, nullptr, {}).files);
}

TEST(IdfLoad, AFileThatCannotBeReadFailsItsStepAndKeepsNothing) {
  const struct {
    const char* board;
    const char* library;
    const char* line;
  } cases[] = {
      {"board.emn", "missing.emp", kMsgIdfLibraryNotLoaded},
      {"missing.emn", "lib_b.emp", kMsgIdfBoardNotLoaded},
      {"board.emn", "board.emn", kMsgIdfLibraryNotLoaded},  // a board file is no library
  };
  for (const auto& c : cases) {
    const IdfLoadReport report = Load(c.board, {Fixture(c.library)});
    EXPECT_FALSE(report.files) << c.board << " " << c.library;
    EXPECT_FALSE(report.advance);
    EXPECT_EQ(report.log, std::vector<std::string>{c.line}) << c.board << " " << c.library;
  }
}

TEST(IdfRows, FiltersChangeOnlyThePassingRows) {
  const IdfLoadReport report = Load("board.emn", {Fixture("lib_b.emp")});
  ASSERT_TRUE(report.files);
  std::vector<IdfComponentRow> rows = BuildIdfRows(*report.files);
  std::vector<std::string> names;
  for (const auto& row : rows) names.push_back(row.refDesignator);
  EXPECT_EQ(names, (std::vector<std::string>{"U1", "U2", "U3", "U4", "B1", "D1", "N1", "W1", "U12", "u3"}));
  for (const auto& row : rows) EXPECT_EQ(row.isSelected, 1);
  EXPECT_NEAR(rows[0].largestExtent, 0.004, 1e-12);

  const struct {
    IdfSelectionFilter filter;
    std::string unselected;  // the rows the filter turns off, as initials of their order
  } cases[] = {
      {{IdfFilterKind::kAll, 0, ""}, "U1 U2 U3 U4 B1 D1 N1 W1 U12 u3 "},
      {{IdfFilterKind::kSmallerThan, 0.004, ""}, "D1 "},  // 4 mm parts are not smaller than 4 mm
      {{IdfFilterKind::kSmallerThan, 0.0045, ""}, "U1 U2 U3 U4 B1 D1 U12 u3 "},
      {{IdfFilterKind::kRefDesStartsWith, 0, "U"}, "U1 U2 U3 U4 U12 "},
      {{IdfFilterKind::kRefDesStartsWith, 0, ""}, "U1 U2 U3 U4 B1 D1 N1 W1 U12 u3 "},
      {{IdfFilterKind::kPartNumberStartsWith, 0, "PN-R"}, "D1 "},
  };
  for (const auto& c : cases) {
    std::vector<IdfComponentRow> copy = BuildIdfRows(*report.files);
    copy[9].isSelected = 0;  // a mark set by hand on u3
    ApplySelectionFilter(copy, c.filter, 0);
    std::string off;
    for (const auto& row : copy)
      if (!row.isSelected && (row.refDesignator != "u3" || PassesFilter(row, c.filter))) off += row.refDesignator + " ";
    EXPECT_EQ(off, c.unselected) << static_cast<int>(c.filter.kind) << " " << c.filter.prefix;
    EXPECT_EQ(copy[9].isSelected, 0) << "the hand mark is kept";
  }
  ApplySelectionFilter(rows, {IdfFilterKind::kRefDesStartsWith, 0, "u"}, 0);
  ApplySelectionFilter(rows, {IdfFilterKind::kAll, 0, ""}, 1);
  for (const auto& row : rows) EXPECT_EQ(row.isSelected, 1);
}

TEST(IdfGeometry, QuarterTurnsRoundToTheNearest) {
  const struct {
    double degrees;
    int turns;
  } cases[] = {{0, 0}, {-90, 3}, {270, 3}, {45, 1}, {44, 0}, {180, 2}, {-180, 2}, {360, 0}, {-44, 0}, {-46, 3}};
  for (const auto& c : cases) EXPECT_EQ(QuarterTurnsOf(c.degrees), c.turns) << c.degrees;
}

struct Built {
  Ref<CNewPcbObj> pcb;
  common::CTransform top;  // where a part standing on the board's top face starts
};

Built Convert(const char* board, const IdfConversionOptions& options) {
  RegisterPackageKinds();
  const IdfLoadReport report = Load(board, {Fixture("lib_b.emp")});
  EXPECT_TRUE(report.files);
  Built out{Ref<CNewPcbObj>(new CNewPcbObj), {}};
  if (!report.files) return out;
  std::vector<IdfComponentRow> rows = BuildIdfRows(*report.files);
  ConvertToLayeredPcb(*out.pcb, *report.files->loadedBoard, rows, options, nullptr);
  out.top = BoardTopPlacement(*out.pcb);
  return out;
}

CNodeObj* Part(const Built& b, const char* designator, const char* part, const char* package) {
  return b.pcb->FindChildByName(std::string(designator) + " - " + part + " (" + package + ")");
}

TEST(IdfConversion, FootprintsFollowSideAndRotation) {
  const Built b = Convert("board.emn", {});
  double size[3];
  b.pcb->GetBoardGroup()->GetSize(size);
  EXPECT_NEAR(size[0], 0.1, 1e-12);
  EXPECT_NEAR(size[1], 0.05, 1e-12);
  EXPECT_NEAR(size[2], 0.0016, 1e-12);
  EXPECT_EQ(b.pcb->GetBoardGroup()->mode, CNewPcbBoardGrp::kLayers);

  // Corner on the board (mm) and footprint along the board's axes.
  const struct {
    const char* designator;
    double x, y, sx, sy;
  } cases[] = {
      {"U1", 10, 20, 4, 2}, {"U2", 30, 16, 2, 4},  // -90 degrees as 270
      {"U3", 48, 20, 2, 4},                        // 45 degrees rounds up to a quarter turn
      {"U4", 70, 20, 4, 2},                        // 44 down to none
      {"u3", 40, 40, 4, 2},
  };
  for (const auto& c : cases) {
    auto* chip = dynamic_cast<CChipObj*>(Part(b, c.designator, "PN-1", "soic8"));
    ASSERT_NE(chip, nullptr) << c.designator;
    chip->GetSize(size);
    EXPECT_NEAR(size[0], c.sx * 1e-3, 1e-12) << c.designator;
    EXPECT_NEAR(size[1], c.sy * 1e-3, 1e-12) << c.designator;
    EXPECT_NEAR(size[2], 0.002, 1e-12) << c.designator;
    const auto& t = chip->GetTransform();
    EXPECT_NEAR(t.Trans[0] - b.top.Trans[0], c.x * 1e-3, 1e-12) << c.designator;
    EXPECT_NEAR(t.Trans[1] - b.top.Trans[1], c.y * 1e-3, 1e-12) << c.designator;
    EXPECT_NEAR(t.Trans[2], b.top.Trans[2], 1e-12) << c.designator;
  }
  EXPECT_EQ(Part(b, "U12", "PN-1", "soic8"), nullptr) << "unplaced";

  // The bottom part at (10, 20) mm with its box from (0, 0) to (4, 2) mm: corner (6, 20) mm,
  // hanging below the board with the same footprint.
  auto* bottom = dynamic_cast<CChipObj*>(Part(b, "B1", "PN-1", "soic8"));
  ASSERT_NE(bottom, nullptr);
  TBox3D box;
  bottom->GetBounds(box, common::CTransform{});
  TBox3D board;
  b.pcb->GetBoardGroup()->GetBounds(board, common::CTransform{});
  EXPECT_NEAR(box.xmin - board.xmin, 0.006, 1e-9);
  EXPECT_NEAR(box.ymin - board.ymin, 0.020, 1e-9);
  EXPECT_NEAR(box.xmax - box.xmin, 0.004, 1e-9);
  EXPECT_NEAR(box.ymax - box.ymin, 0.002, 1e-9);
  EXPECT_NEAR(box.zmax, board.zmin, 1e-9);
  EXPECT_NEAR(box.zmin, board.zmin - 0.002, 1e-9);

  auto* layout = dynamic_cast<CChipObjLayout_RES*>(dynamic_cast<CChipObj*>(Part(b, "U1", "PN-1", "soic8"))->GetLayout());
  ASSERT_NE(layout, nullptr);
  auto* res = dynamic_cast<CProps_RES*>(layout->resistorProps.get());
  ASSERT_NE(res, nullptr);
  CDependentPropImpl* power = nullptr;
  ASSERT_TRUE(res->GetPower(power));
  EXPECT_NEAR(power->GetIndependentValue(), 0.5, 1e-12);  // 500 mW in the file
  EXPECT_DOUBLE_EQ(res->rJunctionBoard, 12.0);
  EXPECT_DOUBLE_EQ(res->rJunctionCase, 4.0);
  EXPECT_DOUBLE_EQ(res->packageValue, 25.0);  // 20 W/(m K) is nearest ceramic
}

TEST(IdfConversion, RoundPartsBecomeCylindersOfTheirDiameter) {
  const Built b = Convert("board.emn", {});
  auto* round = dynamic_cast<CCompObj*>(Part(b, "D1", "PN-R", "ROUND"));
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->GetGeometry()->GetGeomKind(), kGeomCylinder);
  double size[3];
  round->GetSize(size);
  EXPECT_NEAR(size[0], 0.003, 1e-12);
  EXPECT_NEAR(size[1], 0.003, 1e-12);
  EXPECT_NEAR(size[2], 0.003, 1e-12);
  EXPECT_NEAR(round->GetTransform().Trans[0] - b.top.Trans[0], 0.0785, 1e-12);
  auto* block = dynamic_cast<CProps_SBL*>(round->GetProps());
  ASSERT_NE(block, nullptr);
  EXPECT_DOUBLE_EQ(block->conductivity[2], 40.0);
  CDependentPropImpl* power = nullptr;
  ASSERT_TRUE(block->GetPower(power));
  EXPECT_NEAR(power->GetIndependentValue(), 0.25, 1e-12);
}

TEST(IdfConversion, PrecisionRoundsFootprintsAndDropsWhatRoundsToNothing) {
  const Built b = Convert("board.emn", {false, 0.001});
  EXPECT_EQ(Part(b, "N1", "PN-N", "NARROW"), nullptr) << "0.4 mm wide rounds to nothing";
  auto* wide = dynamic_cast<CChipObj*>(Part(b, "W1", "PN-W", "WIDE"));
  ASSERT_NE(wide, nullptr);
  double size[3];
  wide->GetSize(size);
  EXPECT_NEAR(size[0], 0.001, 1e-12);
  EXPECT_NEAR(size[1], 0.005, 1e-12);
  EXPECT_NEAR(wide->GetTransform().Trans[0] - b.top.Trans[0], 0.012, 1e-12);  // 12.3 mm to 12
}

TEST(IdfConversion, ImportedViasSetTheirConductivityMode) {
  const Built with = Convert("board.emn", {true, 0.0});
  const CNewPcbBoardGrp& group = *with.pcb->GetBoardGroup();
  EXPECT_EQ(group.mode, CNewPcbBoardGrp::kImportedVias);
  ASSERT_EQ(group.importedVias.size(), 1u);  // the mounting hole is no via
  EXPECT_NEAR(group.importedVias[0].x, 0.045, 1e-12);
  EXPECT_NEAR(group.importedVias[0].y, 0.030, 1e-12);
  EXPECT_NEAR(group.importedVias[0].diameter, 0.0003, 1e-12);
  EXPECT_EQ(group.viaProps->viaCount, 1);

  const Built none = Convert("board_unmatched.emn", {true, 0.0});
  EXPECT_EQ(none.pcb->GetBoardGroup()->mode, CNewPcbBoardGrp::kImportedVias);
  EXPECT_TRUE(none.pcb->GetBoardGroup()->importedVias.empty());
}

TEST(IdfConversion, EveryPartLeftOutIsSaidWithItsReasonAndOverlapsByName) {
  const IdfLoadReport report = Load("board_dropped.emn", {Fixture("lib_dropped.emp")});
  ASSERT_TRUE(report.files);
  std::vector<std::string> dropped;
  const std::vector<IdfComponentRow> rows = BuildIdfRows(*report.files, &dropped);
  Ref<CNewPcbObj> pcb(new CNewPcbObj);
  const IdfConversionResult result = ConvertToLayeredPcb(*pcb, *report.files->loadedBoard, rows, {}, nullptr);
  EXPECT_EQ(result.refusal, "");
  EXPECT_EQ(result.made, 4);
  ASSERT_NE(pcb->FindChildByName("U1 - PN-1 (soic8)"), nullptr);
  // U2 lies over U1's corner; U3 only touches U1, and B1 is on the other side.
  EXPECT_EQ(result.overlaps,
            std::vector<std::string>{"IDF parts U1 - PN-1 (soic8) and U2 - PN-1 (soic8) overlap on the top side"});
  dropped.insert(dropped.end(), result.dropped.begin(), result.dropped.end());
  EXPECT_EQ(dropped, (std::vector<std::string>{
                         "IDF part E1 left out: its part number is empty, and no library part matches it",
                         "IDF part Z1 - PN-F (FLAT) left out: its height is 0",
                         "IDF part X1 - PN-1 (soic8) left out: its placement's x is no number the file gives",
                         "IDF part U12 - PN-1 (soic8) left out: it is not placed",
                     }));
  EXPECT_EQ(DroppedPartsText(dropped, 2),
            "IDF part E1 left out: its part number is empty, and no library part matches it\n"
            "IDF part Z1 - PN-F (FLAT) left out: its height is 0\n... and 2 more parts left out");
}

// A hole at 1e300 mm would send the outline's cut on without end: the board is refused with it
// before any geometry, the precise outline never asked for.
TEST(IdfConversion, AValueBeyondTheModelsReachRefusesTheBoardBeforeAnyGeometry) {
  const IdfLoadReport report = Load("board_far_hole.emn", {Fixture("lib_dropped.emp")});
  ASSERT_TRUE(report.files);
  const std::vector<IdfComponentRow> rows = BuildIdfRows(*report.files);
  int converted = 0;
  const PreciseOutlineRequest outline{::testing::TempDir(),
                                      {0.001, false, true},
                                      [&](const std::string&, const std::string&) { return ++converted, 3; }};
  IdfConversionOptions options;
  options.preciseOutline = &outline;
  Ref<CNewPcbObj> pcb(new CNewPcbObj);
  const IdfConversionResult result = ConvertToLayeredPcb(*pcb, *report.files->loadedBoard, rows, options, nullptr);
  EXPECT_EQ(result.refusal, "drilled hole 1 has x = 1e+297 m, beyond the model's 10000 m");
  EXPECT_EQ(converted, 0);
  EXPECT_EQ(pcb->GetChildCount(), 1);  // the board group alone, not sized
}

TEST(IdfConversion, NamesReplaceSlashes) {
  IdfComponentRow row;
  row.refDesignator = "U/1";
  row.partNumber = "A\\B";
  row.packageName = "P/Q";
  EXPECT_EQ(IdfObjectName(row), "U-1 - A-B (P-Q)");
  EXPECT_DOUBLE_EQ(NearestPackageConductivity(0.6), 0.3);
  EXPECT_DOUBLE_EQ(NearestPackageConductivity(13.0), 1.0);  // a tie keeps the earlier plastic
  EXPECT_DOUBLE_EQ(NearestPackageConductivity(14.0), 25.0);
}

}  // namespace idf_board_test
}  // namespace modeller

namespace modeller {
namespace idf_progress_test {

struct Bar : IProgressBar {
  void SetPosition(int p) override { positions.push_back(p); }
  std::vector<int> positions;
};
struct Yield : IYieldControlListener {
  bool YieldControl() override {
    ++calls;
    return answer;
  }
  bool answer = true;
  int calls = 0;
};

TEST(ProgressBarAdaptor, ShowsTheFractionOnItsPartOfTheBar) {
  const struct {
    float offset, scale, fraction;
    int position;
  } cases[] = {{0, 1, 0.5f, 50}, {0, 1, 0.996f, 100}, {0.5f, 0.5f, 0, 50}, {0.5f, 0.5f, 1, 100}, {0.25f, 0.25f, 0.5f, 38}};
  for (const auto& c : cases) {
    Bar bar;
    Yield yield;
    CProgressBarAdaptor adaptor(&bar, &yield);
    adaptor.offset = c.offset;
    adaptor.scale = c.scale;
    EXPECT_EQ(adaptor.SetProgress(c.fraction), S_OK);
    EXPECT_EQ(bar.positions, std::vector<int>{c.position}) << c.offset << " " << c.scale << " " << c.fraction;
    EXPECT_EQ(yield.calls, 1);
  }
}

TEST(ProgressBarAdaptor, AnswersAsAnUnknownItsCreatorOwns) {
  Yield yield;
  CProgressBarAdaptor adaptor(nullptr, &yield);
  void* p = &adaptor;
  EXPECT_EQ(adaptor.QueryInterface(IID_IIdfBoard, &p), E_NOINTERFACE);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(adaptor.QueryInterface(IID_IProgressListener, &p), S_OK);
  EXPECT_EQ(p, static_cast<IProgressListener*>(&adaptor));
  EXPECT_EQ(adaptor.Release(), 0u);  // never deletes: it lives on its creator's stack
  EXPECT_EQ(adaptor.IsTerminated(), S_FALSE);
  yield.answer = false;
  EXPECT_EQ(adaptor.IsTerminated(), S_OK);
  CProgressBarAdaptor alone(nullptr, nullptr);
  EXPECT_EQ(alone.IsTerminated(), S_FALSE);
}

// Two libraries share the first half of the bar, the board the second: the module reports each
// file done, so the bar reaches 25, 50 and 100.
TEST(ProgressBarAdaptor, TheWizardsLoadFillsTheBarInThreeSteps) {
  Bar bar;
  Yield yield;
  CProgressBarAdaptor adaptor(&bar, &yield);
  adaptor.offset = adaptor.scale = 0;
  IIdfModelLoader* raw = nullptr;
  ASSERT_EQ(crestle::CModelLoader::Create(nullptr, IID_IIdfModelLoader, reinterpret_cast<void**>(&raw)), S_OK);
  com::ComPtr<IIdfModelLoader> loader(raw);
  const std::string fixtures = IDF_BOARD_FIXTURES;
  const IdfLoadReport report = LoadIdfFiles(*loader, fixtures + "/board.emn", {fixtures + "/lib_b.emp", fixtures + "/lib_a.emp"},
                                            &adaptor, [&](IdfProgressRange r) {
                                              adaptor.offset = static_cast<float>(r.start);
                                              adaptor.scale = static_cast<float>(r.width);
                                            });
  ASSERT_TRUE(report.files);
  ASSERT_FALSE(bar.positions.empty());
  for (std::size_t i = 1; i < bar.positions.size(); ++i) EXPECT_GE(bar.positions[i], bar.positions[i - 1]);
  EXPECT_NE(std::find(bar.positions.begin(), bar.positions.end(), 25), bar.positions.end());
  EXPECT_NE(std::find(bar.positions.begin(), bar.positions.end(), 50), bar.positions.end());
  EXPECT_EQ(bar.positions.back(), 100);
}

}  // namespace idf_progress_test
}  // namespace modeller
