// The IDF pair of a layered board: both files against hand-written ones, the units rule, and
// the files read back by the IDF importer's own loader.
#include <gtest/gtest.h>

#include <filesystem>

#include "loader/model_loader.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/objects/boards/idf_writer.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "platform/com/bstr.hpp"
#include "platform/com/narrow_text.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

CCompObj* AddResistor(CNewPcbObj& board, const char* name, const common::TAxisRotation& axes, std::array<double, 3> at,
                      double watts) {
  Ref<CCompObj> r(CreateCompObj(kPropsRES, kGeomBox));
  r->Release();
  r->SetName(name);
  const double size[3] = {0.01, 0.02, 0.003};
  r->SetSize(size);
  CTransform t;
  t.Rot = axes;
  t.Trans = at;
  r->SetTransform(t);
  CDependentPropImpl* power = nullptr;
  if (r->GetProps()->GetPower(power)) power->SetValue(watts);
  board.AddChild(r.get());
  return r.get();
}

// A board with R1 on top turned 90 degrees, "R 2" flipped onto the bottom, and a disabled one.
Ref<CNewPcbObj> BoardWithResistors() {
  Ref<CNewPcbObj> board(new CNewPcbObj);
  board->SetName("Main Board");
  common::TAxisRotation turned;  // local x along +y, local y along -x
  turned.index = {1, 0, 2};
  turned.sign = {-1, 1, 1};
  AddResistor(*board, "R1", turned, {0.05, 0.06, 0.0016}, 2.5);
  common::TAxisRotation flipped;  // upside down about x
  flipped.sign = {1, -1, -1};
  AddResistor(*board, "R 2", flipped, {0.1, 0.2, 0.0}, 0.5);
  AddResistor(*board, "R3", {}, {0.15, 0.3, 0.0016}, 1.0)->SetFlags(node_flags::kDisabled, 0);
  return board;
}

const char* const kBoardFile =
    ".HEADER\n"
    "BOARD_FILE 3.0 \"Kelvia\" 2026/12/19.9:5:7 1\n"
    "Main_Board MM\n"
    ".END_HEADER\n"
    ".BOARD_OUTLINE ECAD\n"
    "1.6\n"
    "0 0 0 0.000\n"
    "0 200 0 0.000\n"
    "0 200 400 0.000\n"
    "0 0 400 0.000\n"
    "0 0 0 0.000\n"
    ".END_BOARD_OUTLINE\n"
    ".PLACEMENT\n"
    "COMPONENT0 COMPONENT0 R1\n"
    "50 60 0 90 TOP PLACED\n"
    "COMPONENT1 COMPONENT1 R_2\n"
    "100 200 0 0 BOTTOM PLACED\n"
    ".END_PLACEMENT\n";

const char* const kLibraryFile =
    ".HEADER\n"
    "LIBRARY_FILE 3.0 \"Kelvia\" 2026/12/19.9:5:7 1\n"
    ".END_HEADER\n"
    ".ELECTRICAL\n"
    "COMPONENT0 COMPONENT0 MM 3\n"
    "0 0 0 0.000\n"
    "0 10 0 0.000\n"
    "0 10 20 0.000\n"
    "0 0 20 0.000\n"
    "0 0 0 0.000\n"
    "PROP THERM_COND 0\n"
    "PROP POWER_MAX 2500\n"
    "PROP THETA_JB 5\n"
    "PROP THETA_JC 5\n"
    ".END_ELECTRICAL\n"
    ".ELECTRICAL\n"
    "COMPONENT1 COMPONENT1 MM 3\n"
    "0 0 0 0.000\n"
    "0 -10 0 0.000\n"
    "0 -10 -20 0.000\n"
    "0 0 -20 0.000\n"
    "0 0 0 0.000\n"
    "PROP THERM_COND 0\n"
    "PROP POWER_MAX 500\n"
    "PROP THETA_JB 5\n"
    "PROP THETA_JC 5\n"
    ".END_ELECTRICAL\n";

TEST(IdfWriter, BoardAndLibraryEqualHandWrittenFiles) {
  Ref<CNewPcbObj> board = BoardWithResistors();
  const IdfTexts texts = MakeIdf30Texts(*board, IdfUnitsFor("mm", 0.001), "2026/12/19.9:5:7 1");
  EXPECT_EQ(texts.board, kBoardFile);
  EXPECT_EQ(texts.library, kLibraryFile);
}

TEST(IdfWriter, UnitsAndABoardWithoutResistors) {
  const struct {
    const char* name;
    double metres;
    const char* text;
    double per_metre;
  } cases[] = {{"mm", 0.001, "MM", 1000.0}, {"Thou", 2.54e-5, "THOU", 1.0 / 2.54e-5}, {"in", 0.0254, "MM", 1000.0},
               {"m", 1.0, "MM", 1000.0}};
  for (const auto& c : cases) {
    const IdfUnits u = IdfUnitsFor(c.name, c.metres);
    EXPECT_EQ(u.text, c.text) << c.name;
    EXPECT_NEAR(u.perMetre, c.per_metre, 1e-9) << c.name;
  }
  Ref<CNewPcbObj> bare(new CNewPcbObj);
  const IdfTexts texts = MakeIdf30Texts(*bare, IdfUnitsFor("thou", 2.54e-5), "0/0/0.-1:-1:-1 1");
  EXPECT_NE(texts.board.find("PCB THOU\n"), std::string::npos);
  EXPECT_NE(texts.board.find("\n62.9921\n"), std::string::npos);  // 1.6 mm in thou
  EXPECT_NE(texts.board.find(".PLACEMENT\n.END_PLACEMENT\n"), std::string::npos);
  EXPECT_EQ(texts.library, ".HEADER\nLIBRARY_FILE 3.0 \"Kelvia\" 0/0/0.-1:-1:-1 1\n.END_HEADER\n");
}

std::string Narrow(BSTR text) {
  std::string out;
  for (const char16_t* p = text; p != nullptr && *p != 0; ++p) out += static_cast<char>(*p);
  return out;
}

TEST(IdfWriter, FilesAreReadBackByTheImportersLoader) {
  numkit::testing::TempFolder folder{"idf-writer"};
  const std::string brd = (folder.path() / "board.brd").string(), lib = (folder.path() / "board.lib").string();
  Ref<CNewPcbObj> board = BoardWithResistors();
  ASSERT_TRUE(WriteIdf30Files(*board, brd, lib, IdfUnitsFor("mm", 0.001)).ok());

  IIdfModelLoader* loader = nullptr;
  ASSERT_EQ(crestle::CModelLoader::Create(nullptr, IID_IIdfModelLoader, reinterpret_cast<void**>(&loader)), S_OK);
  com::Bstr brd_name(com::BstrFromUtf16(com::DecodeNarrowText(brd)));
  IIdfBoard* loaded = nullptr;
  ASSERT_EQ(loader->LoadBoardFile(brd_name.Get(), nullptr, &loaded), S_OK);
  com::Bstr name;
  loaded->GetName(name.Put());
  EXPECT_EQ(Narrow(name.Get()), "Main_Board");
  IEnumIdfExtrusion* extrusions = nullptr;
  ASSERT_EQ(loaded->GetExtrusions(&extrusions), S_OK);
  IIdfExtrusion* outline = nullptr;
  std::uint32_t fetched = 0;
  ASSERT_EQ(extrusions->Next(1, &outline, &fetched), S_OK);
  double top = 0, bottom = 0;
  outline->GetTopHeight(&top);
  outline->GetBottomHeight(&bottom);
  EXPECT_NEAR(top - bottom, 0.0016, 1e-12);
  IEnumIdfInstance* instances = nullptr;
  ASSERT_EQ(loaded->GetInstances(&instances), S_OK);
  std::uint32_t count = 0;
  instances->GetCount(&count);
  ASSERT_EQ(count, 2u);
  const char* designators[] = {"R1", "R_2"};
  const double angles[] = {90, 0};
  const IDFBOARDSIDE sides[] = {IDFBOARDSIDE_TOP, IDFBOARDSIDE_BOTTOM};
  for (int i = 0; i < 2; ++i) {
    IIdfCompRef* ref = nullptr;
    ASSERT_EQ(instances->Next(1, &ref, &fetched), S_OK);
    com::Bstr designator;
    ref->GetRefDesignator(designator.Put());
    EXPECT_EQ(Narrow(designator.Get()), designators[i]);
    IIdfPlacement* placement = nullptr;
    ASSERT_EQ(ref->QueryInterface(IID_IIdfPlacement, reinterpret_cast<void**>(&placement)), S_OK);
    double angle = -1;
    IDFBOARDSIDE side{};
    placement->GetRotationAngle(&angle);
    placement->GetBoardSide(&side);
    EXPECT_NEAR(angle, angles[i], 1e-9) << designators[i];
    EXPECT_EQ(side, sides[i]) << designators[i];
    placement->Release();
    ref->Release();
  }
  instances->Release();
  outline->Release();
  extrusions->Release();
  loaded->Release();

  com::Bstr lib_name(com::BstrFromUtf16(com::DecodeNarrowText(lib)));
  IIdfLibrary* library = nullptr;
  ASSERT_EQ(loader->LoadLibraryFile(lib_name.Get(), nullptr, &library), S_OK);
  IEnumIdfComponent* components = nullptr;
  ASSERT_EQ(library->GetComponents(&components), S_OK);
  components->GetCount(&count);
  ASSERT_EQ(count, 2u);
  IIdfComponent* first = nullptr;
  ASSERT_EQ(components->Next(1, &first, &fetched), S_OK);
  double max_power = 0;
  first->GetMaximalPower(&max_power);
  // The writer puts milliwatts in the file; the importer hands microwatts on (the property times
  // 1000), which the board import takes back to watts by 1,000,000: the 2.5 W come back.
  EXPECT_NEAR(max_power, 2500.0 * 1000.0, 1e-6);
  EXPECT_NEAR(max_power / 1e6, 2.5, 1e-12);
  IEnumIdfExtrusion* shapes = nullptr;
  ASSERT_EQ(first->GetExtrusions(&shapes), S_OK);
  IIdfExtrusion* shape = nullptr;
  ASSERT_EQ(shapes->Next(1, &shape, &fetched), S_OK);
  double jb = 0, jc = 0;
  shape->GetThetaJB(&jb);
  shape->GetThetaJC(&jc);
  EXPECT_EQ(jb, 5.0);
  EXPECT_EQ(jc, 5.0);
  shape->GetTopHeight(&top);
  shape->GetBottomHeight(&bottom);
  EXPECT_NEAR(top - bottom, 0.003, 1e-12);
  shape->Release();
  shapes->Release();
  first->Release();
  components->Release();
  library->Release();
  loader->Release();
}

TEST(IdfWriter, AnUnwritableFolderIsReportedAndLeavesNoFile) {
  numkit::testing::TempFolder folder{"idf-unwritable"};
  const fs::path missing = folder.path() / "no-such-folder";
  Ref<CNewPcbObj> board = BoardWithResistors();
  const IdfWriteResult r =
      WriteIdf30Files(*board, (missing / "b.brd").string(), (folder.path() / "b.lib").string(), IdfUnitsFor("mm", 0.001));
  EXPECT_FALSE(r.boardWritten);
  EXPECT_TRUE(r.libraryWritten);  // the other file is still written
  EXPECT_FALSE(r.ok());
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(folder.path())) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace modeller
