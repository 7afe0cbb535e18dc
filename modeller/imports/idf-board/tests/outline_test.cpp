// The board description file against golden texts, and the precise outline built by the STEP and
// STL module's ConvertBoard: the body's box is the board's and its volume the board's area
// times its thickness less what is cut out; every road where no body comes keeps the box.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "loader/model_loader.hpp"
#include "modeller/imports/idf-board/idf_conversion.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/register_packages.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "platform/com/module_loader.hpp"
#include "modeller/imports/idf-board/tests/test_paths.hpp"

namespace modeller {
namespace idf_outline_test {

using ConvertBoardFn = int (*)(const char*, const char*, int (*)(double));

struct Loaded {
  IdfLoadReport report;
  com::ComPtr<IIdfExtrusion> outline;
};

Loaded LoadBoard(const char* name) {
  IIdfModelLoader* raw = nullptr;
  EXPECT_EQ(crestle::CModelLoader::Create(nullptr, IID_IIdfModelLoader, reinterpret_cast<void**>(&raw)), S_OK);
  com::ComPtr<IIdfModelLoader> loader(raw);
  Loaded out{LoadIdfFiles(*loader, std::string(IDF_BOARD_FIXTURES) + "/" + name,
                          {std::string(IDF_BOARD_FIXTURES) + "/lib_b.emp"}, nullptr),
             {}};
  if (!out.report.files) return out;
  IEnumIdfExtrusion* e = nullptr;
  out.report.files->loadedBoard->GetExtrusions(&e);
  com::ComPtr<IEnumIdfExtrusion> extrusions(e);
  IIdfExtrusion* first = nullptr;
  extrusions->Next(1, &first, nullptr);
  out.outline = com::ComPtr<IIdfExtrusion>(first);
  return out;
}

std::string Text(const char* board, const BoardDescriptionOptions& options, double thickness, int* sections = nullptr) {
  Loaded b = LoadBoard(board);
  if (!b.outline) return "not loaded: " + (b.report.log.empty() ? std::string() : b.report.log.back());
  int count = 0;
  std::string text = BoardDescriptionText(*b.report.files->loadedBoard, *b.outline, thickness, options, count);
  if (sections) *sections = count;
  return text;
}

TEST(BoardDescription, GoldenTexts) {
  const struct {
    const char* board;
    BoardDescriptionOptions options;
    double thickness;
    const char* golden;
    int sections;
  } cases[] = {
      {"board.emn", {}, 0.0016, "0.001\n0.0016\n0\t5\n0\t0\t0\n0.1\t0\t0\n0.1\t0.05\t0\n0\t0.05\t0\n0\t0\t0\n", 1},
      {"board_cutout.emn", {0.001, true, false}, 0.0016,
       "0.001\n0.0016\n0\t5\n0\t0\t0\n0.04\t0\t0\n0.04\t0.03\t0\n0\t0.03\t0\n0\t0\t0\n"
       "1\t2\n0.01\t0.01\t0\n0.012\t0.01\t360\n",
       2},
      {"board_cutout.emn", {0.001, false, true}, 0.0016,
       "0.001\n0.0016\n0\t5\n0\t0\t0\n0.04\t0\t0\n0.04\t0.03\t0\n0\t0.03\t0\n0\t0\t0\n"
       "-1\t2\n0.03\t0.01\t0.001\n0.03\t0.02\t0.0011\n",
       3},
      // A round board: the circle becomes two half arcs the reader takes as the outline.
      {"board_round.emn", {}, 0.002, "0.001\n0.002\n0\t3\n0\t0.02\t0\n0.04\t0.02\t180\n0\t0.02\t180\n", 1},
  };
  for (const auto& c : cases) {
    int sections = 0;
    EXPECT_EQ(Text(c.board, c.options, c.thickness, &sections), c.golden) << c.board;
    EXPECT_EQ(sections, c.sections) << c.board;
  }
  // Ten digits survive where six lost a tenth of a millimetre on a two-metre board.
  EXPECT_NE(Text("board.emn", {1.23456789e-3, false, false}, 1.6e-3).find("0.00123456789\n"), std::string::npos);
}

class PreciseOutline : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPackageKinds();
    std::string error;
    module_ = com::LoadedModule::Open(std::filesystem::absolute(MESHFORD).string(), &error);
    ASSERT_TRUE(module_) << error;
    convertBoard_ = module_->Function<ConvertBoardFn>("ConvertBoard");
    ASSERT_NE(convertBoard_, nullptr);
  }

  BoardConverter Meshford() {
    ConvertBoardFn fn = convertBoard_;
    return [fn](const std::string& d, const std::string& s) { return fn(d.c_str(), s.c_str(), nullptr); };
  }

  struct Outcome {
    Ref<CNewPcbObj> pcb{new CNewPcbObj};
    IdfConversionResult result;
  };

  Outcome Convert(const char* board, const PreciseOutlineRequest& request) {
    Outcome out;
    Loaded b = LoadBoard(board);
    EXPECT_TRUE(b.report.files);
    if (!b.report.files) return out;
    IdfConversionOptions options;
    options.preciseOutline = &request;
    out.result = ConvertToLayeredPcb(*out.pcb, *b.report.files->loadedBoard, BuildIdfRows(*b.report.files), options,
                                     nullptr);
    return out;
  }

  numkit::testing::TempFolder folder_{"idf-outline"};
  std::optional<com::LoadedModule> module_;
  ConvertBoardFn convertBoard_ = nullptr;
};

// The enclosed volume of a closed STL mesh, from its signed tetrahedra.
double StlVolume(const std::string& path, CStlImportData& data) {
  if (!data.ReadFile(path)) return -1;
  double v = 0;
  for (const StlFacet& f : data.facets)
    v += (f.a.x * (f.b.y * f.c.z - f.b.z * f.c.y) - f.a.y * (f.b.x * f.c.z - f.b.z * f.c.x) +
          f.a.z * (f.b.x * f.c.y - f.b.y * f.c.x)) / 6.0;
  return std::fabs(v);
}

TEST_F(PreciseOutline, TheBodyHasTheBoardsBoxAndVolume) {
  constexpr double pi = std::numbers::pi;
  const struct {
    const char* board;
    BoardDescriptionOptions options;
    double size[3];
    double volume;
  } cases[] = {
      {"board.emn", {}, {0.1, 0.05, 0.0016}, 0.1 * 0.05 * 0.0016},
      // The 1.0 mm hole is not above the 1 mm precision; the 1.1 mm one is cut.
      {"board_cutout.emn", {0.001, true, true}, {0.04, 0.03, 0.0016},
       (0.04 * 0.03 - pi * 0.002 * 0.002 - pi * 0.00055 * 0.00055) * 0.0016},
  };
  for (const auto& c : cases) {
    const PreciseOutlineRequest request{folder_.path().string(), c.options, Meshford()};
    Outcome out = Convert(c.board, request);
    EXPECT_TRUE(out.result.finished) << c.board;
    EXPECT_EQ(out.result.message, "") << c.board;
    CNewPcbBoardGrp* group = out.pcb->GetBoardGroup();
    ASSERT_EQ(group->GetChildCount(), 1) << c.board;
    auto* body = dynamic_cast<CImportObj*>(group->GetChildAt(0));
    ASSERT_NE(body, nullptr) << c.board;
    EXPECT_EQ(body->GetName(), "Board outline");
    double size[3];
    body->GetSize(size);
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(size[a], c.size[a], 1e-3 * c.size[a]) << c.board << " axis " << a;
    CStlImportData data;
    const double volume = StlVolume((folder_.path() / "stltemp.stl").string(), data);
    EXPECT_NEAR(volume, c.volume, 0.01 * c.volume) << c.board;
  }
}

// A round board's outline was once counted but left without points, so the module read the
// wrong lines. Now it is a round solid; the module meshes each half arc in three chords, so the
// body is the inscribed hexagon prism: across the arcs' ends it is the board's width.
TEST_F(PreciseOutline, ARoundBoardBecomesARoundSolid) {
  const PreciseOutlineRequest request{folder_.path().string(), {}, Meshford()};
  Outcome out = Convert("board_round.emn", request);
  EXPECT_EQ(out.result.message, "");
  auto* body = dynamic_cast<CImportObj*>(out.pcb->GetBoardGroup()->GetChildAt(0));
  ASSERT_NE(body, nullptr);
  double size[3];
  body->GetSize(size);
  EXPECT_NEAR(size[0], 0.04, 1e-9);
  EXPECT_NEAR(size[2], 0.002, 1e-9);
  CStlImportData data;
  const double volume = StlVolume((folder_.path() / "stltemp.stl").string(), data);
  const double hexagon = 1.5 * std::sqrt(3.0) * 0.02 * 0.02 * 0.002, circle = std::numbers::pi * 0.02 * 0.02 * 0.002;
  EXPECT_GE(volume, 0.99 * hexagon);
  EXPECT_LE(volume, 1.001 * circle);
}

TEST_F(PreciseOutline, WithoutABodyTheBoardKeepsItsBoxAndTheUserIsTold) {
  const std::string stale = (folder_.path() / "stltemp.stl").string();
  int calls = 0;
  const auto answering = [&](int result) {
    return BoardConverter([&calls, result](const std::string&, const std::string&) {
      ++calls;
      return result;
    });
  };
  const struct {
    std::string folder;
    BoardConverter convert;
    const char* why;
    int calls;
  } cases[] = {
      {folder_.path().string(), {}, "the STEP and STL module is not available", 0},
      {folder_.path().string(), answering(1), "the board outline is not one closed loop", 1},
      {folder_.path().string(), answering(-1), "the board description file is missing", 1},
      {folder_.path().string(), answering(3), "the board solid could not be made", 1},
      // Success claimed but nothing written: the stale STL of an earlier import is not taken.
      {folder_.path().string(), answering(0), "the outline's STL file could not be read", 1},
      // The description cannot be written: no conversion runs.
      {(folder_.path() / "no-such-folder").string(), answering(0), "the board description file could not be written", 0},
  };
  for (const auto& c : cases) {
    { std::ofstream(stale) << "solid stale\nendsolid stale\n"; }
    calls = 0;
    const PreciseOutlineRequest request{c.folder, {}, c.convert};
    Outcome out = Convert("board.emn", request);
    EXPECT_TRUE(out.result.finished) << c.why;
    EXPECT_EQ(out.result.message, std::string("The precise board outline could not be built: ") + c.why +
                                      ". The board keeps its box shape.");
    EXPECT_EQ(calls, c.calls) << c.why;
    CNewPcbBoardGrp* group = out.pcb->GetBoardGroup();
    ASSERT_GE(group->GetChildCount(), 1);
    EXPECT_EQ(dynamic_cast<CImportObj*>(group->GetChildAt(0)), nullptr) << c.why;
    double size[3];
    group->GetSize(size);
    EXPECT_NEAR(size[0], 0.1, 1e-12) << c.why;
    EXPECT_GT(out.pcb->GetChildCount(), 5) << "the parts are still made: " << c.why;
  }
}

TEST_F(PreciseOutline, CancelStopsTheConversionAndKeepsTheWizardOpen) {
  const PreciseOutlineRequest request{folder_.path().string(), {},
                                      [](const std::string&, const std::string&) { return 2; }};
  Outcome out = Convert("board.emn", request);
  EXPECT_FALSE(out.result.finished);
  EXPECT_EQ(out.result.message, "");
  for (std::int32_t i = 0; i < out.pcb->GetChildCount(); ++i)
    EXPECT_EQ(dynamic_cast<CChipObj*>(out.pcb->GetChildAt(i)), nullptr) << "no parts after a cancel";
}

}  // namespace idf_outline_test
}  // namespace modeller
