// The layered board's layer import: a drawing's layers become traced layers with the copper
// coverage computed by hand, placed by the quarter turn, and the page's "&Import..." opens the
// registered dialog and applies what its OK hands over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/boards/tests/bare_board.hpp"
#include "modeller/forms/boards/board_form_registry.hpp"
#include "modeller/forms/boards/new_pcb_layer_import.hpp"
#include "modeller/forms/boards/new_pcb_props_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/boards/layer_entities.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"

namespace modeller {
namespace new_pcb_layer_import_test {

namespace c = new_pcb_controls;

// Four 1.5 x 1.0 mm pads at (0, 0), (10, 0), (20, 0) and (0, 10) mm, the first two joined by a
// 0.25 mm trace whose round ends lie inside the pads: 4 x 1.5 + 8.5 x 0.25 = 8.125 mm2 of copper.
constexpr const char* kPads =
    "%FSLAX35Y35*%\n%MOMM*%\n%ADD10R,1.5X1.0*%\n%ADD11C,0.25*%\nD10*\nX0Y0D03*\nX1000000Y0D03*\nX2000000Y0D03*\n"
    "X0Y1000000D03*\nD11*\nX0Y0D02*\nX1000000Y0D01*\nD02*\nM02*\n";
constexpr double kPadsCopper = 8.125e-6;

// A DXF trace 0.2 wide from (0, 0) to (10, 0) and on to (10, 5).
constexpr const char* kTrace =
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nTOP\n70\n0\n62\n1\n0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\nTOP\n66\n1\n40\n0.2\n41\n0.2\n0\nVERTEX\n8\nTOP\n10\n0\n20\n0\n"
    "0\nVERTEX\n8\nTOP\n10\n10\n20\n0\n0\nVERTEX\n8\nTOP\n10\n10\n20\n5\n0\nSEQEND\n0\nENDSEC\n0\nEOF\n";

std::string Written(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

struct World {
  World() {
    RegisterBoardKinds();
    f.doc.InitNewDocument();
    board = doc_testing::AddBareBoard(f.doc);
  }
  std::int32_t UnitNamed(const char* name) {
    const common::CUnitsCategory& length = f.app.Units().Category(unit_categories::kLength);
    for (std::size_t u = 0; u < length.units.size(); ++u)
      if (length.units[u].name == name) return static_cast<std::int32_t>(u);
    ADD_FAILURE() << "no unit " << name;
    return 0;
  }
  doc_testing::DocFixture f;
  CNewPcbObj* board = nullptr;
};

TEST(NewPcbLayerImport, AGerberLayerBecomesATracedLayerWithTheHandComputedCoverage) {
  World w;
  CLayerImportFile file;
  ASSERT_EQ(file.Open(Written("pads-import.gbr", kPads)), "");
  std::string unknown;
  ASSERT_TRUE(file.Choose({}, unknown));
  file.thickness = 3.5e-5;
  file.material = 1;
  ASSERT_EQ(ApplyLayerImport(*w.board, file, w.f.app.Units()), 1);
  ASSERT_EQ(w.board->GetLayerCount(), 1);
  const CNewPcbLayer& l = *w.board->GetLayer(0);
  EXPECT_EQ(l.name, "Layer 0");
  EXPECT_EQ(l.drawn, 1);
  EXPECT_EQ(l.inverted, 0);
  EXPECT_DOUBLE_EQ(l.thickness, 3.5e-5);
  EXPECT_DOUBLE_EQ(l.metalConductivity, kLayerMetals[1].conductivity);
  EXPECT_NEAR(l.metalArea, kPadsCopper, 1e-10);
  EXPECT_NEAR(l.coverage, kPadsCopper / (0.1 * 0.08) * 100, 1e-6);
  ASSERT_FALSE(l.entities.empty());
  // Placed from the layer's bounds (turned once, as the dialog starts): all the copper lies on
  // the board and none beside its origin.
  const BoardRect board{0, 0, 0.1, 0.08};
  EXPECT_NEAR(l.GetCoverage(board) / 100 * 0.1 * 0.08, kPadsCopper, 1e-9);
  const BoardRect below{-1, -1, 0, 1};
  EXPECT_NEAR(l.GetCoverage(below), 0, 1e-9);
}

TEST(NewPcbLayerImport, ADxfLayerInInchesIsScaledTurnedAndInverted) {
  World w;
  CLayerImportFile file;
  ASSERT_EQ(file.Open(Written("trace-import.dxf", kTrace)), "");
  std::string unknown;
  EXPECT_FALSE(file.Choose({"TOP", "BOTTOM"}, unknown));
  EXPECT_EQ(unknown, "BOTTOM");
  ASSERT_TRUE(file.Choose({"TOP"}, unknown));
  file.drawingUnit = w.UnitNamed("in");
  file.orientation = 1;
  file.inverted = true;
  ASSERT_EQ(ApplyLayerImport(*w.board, file, w.f.app.Units()), 1);
  const CNewPcbLayer& l = *w.board->GetLayer(0);
  EXPECT_EQ(l.inverted, 1);
  EXPECT_NEAR(l.coverage, 100 - l.metalArea / (0.1 * 0.08) * 100, 1e-9);
  // Two 0.2 in traces of 10 and 5 in: at least their centre-line areas, in square metres.
  EXPECT_GT(l.metalArea, 0.2 * 14.8 * 0.0254 * 0.0254);
  EXPECT_LT(l.metalArea, 0.2 * 15.2 * 0.0254 * 0.0254);
  ASSERT_EQ(l.entities.size(), 2u);
  // Turn 1 puts a drawing point (x, y) at (ymax - y, x - xmin): the first trace runs along the
  // board's y at x = 5 in.
  const auto& first = dynamic_cast<const CNewPcbLayerEntity_Line&>(*l.entities[0]);
  EXPECT_NEAR(first.x1, 5 * 0.0254, 1e-6);
  EXPECT_NEAR(first.x2, 5 * 0.0254, 1e-6);
  EXPECT_NEAR(first.y1, 0, 1e-6);
  EXPECT_NEAR(first.y2, 10 * 0.0254, 1e-6);
}

TEST(NewPcbLayerImport, DrawingsWithoutCopperSayWhatTheyHoldAndUndeclaredLayersAreRead) {
  const std::string entities = "0\nSECTION\n2\nENTITIES\n";
  const std::string end = "0\nENDSEC\n0\nEOF\n";
  const std::string trace = "0\nLWPOLYLINE\n8\nCOPPER\n90\n2\n43\n0.5\n10\n0\n20\n0\n10\n4\n20\n3\n";
  struct Case {
    const char* name;
    std::string text;
    std::string opened;   // Open's answer, the path written as PATH
    std::string refused;  // what ApplyLayerImport gives when it makes nothing
  };
  for (const Case& c : {
           Case{"lines.dxf", entities + "0\nLINE\n8\nA\n10\n0\n20\n0\n11\n5\n21\n0\n0\nTEXT\n8\nA\n1\nx\n" + end,
                "no copper in PATH: it holds 1 LINE, 1 TEXT, and copper is read from POLYLINE, LWPOLYLINE, SOLID and "
                "INSERT entities",
                ""},
           Case{"empty.dxf", entities + end,
                "no copper in PATH: it holds no entity, and copper is read from POLYLINE, LWPOLYLINE, SOLID and INSERT "
                "entities",
                ""},
           Case{"undeclared.dxf", entities + trace + end, "", ""},  // no layer table: its layer is read
           Case{"straight.dxf", entities + "0\nLWPOLYLINE\n8\nCOPPER\n43\n1\n10\n0\n20\n0\n10\n4\n20\n0\n" + end, "",
                "no layer with an area (layer \"COPPER\": its bounds have no area (its centre lines lie on one line))"},
           Case{"clear.gbr", "%FSLAX35Y35*%\n%MOMM*%\n%ADD10C,1*%\n%LPC*%\nD10*\nX0Y0D03*\nM02*\n",
                "no copper in PATH: its image is empty (nothing flashed, drawn or filled dark)", ""},
       }) {
    World w;
    CLayerImportFile file;
    const std::string path = Written(c.name, c.text);
    std::string opened = file.Open(path);
    if (const std::size_t at = opened.find(path); at != std::string::npos) opened.replace(at, path.size(), "PATH");
    EXPECT_EQ(opened, c.opened) << c.name;
    if (!opened.empty()) continue;
    std::string unknown, refused;
    ASSERT_TRUE(file.Choose({}, unknown));
    const std::int32_t made = ApplyLayerImport(*w.board, file, w.f.app.Units(), &refused);
    EXPECT_EQ(refused, c.refused) << c.name;
    EXPECT_EQ(made, c.refused.empty() ? 1 : 0) << c.name;
    if (made == 1) EXPECT_EQ(w.board->GetLayer(0)->name, "COPPER");
  }
}

// What a dialog hands over when a layer cannot be made.
struct Handed : ILayerImportSource {
  std::vector<TDXFLayer> layers;
  std::int32_t material = 0;
  std::int32_t GetSelectedLayerCount() const override { return static_cast<std::int32_t>(layers.size()) + 1; }
  const TDXFLayer* GetSelectedLayer(std::int32_t i) const override {
    return i < static_cast<std::int32_t>(layers.size()) ? &layers[static_cast<std::size_t>(i)] : nullptr;
  }
  std::int32_t GetMaterialIndex() const override { return material; }
  std::int32_t DrawingUnitIndex() const override { return 0; }
  double Thickness() const override { return 3.4e-5; }
  bool Inverted() const override { return false; }
  std::int32_t Orientation() const override { return 0; }
};

TEST(NewPcbLayerImport, NoMaterialAMissingLayerOrBoundsWithoutAreaMakeNoLayer) {
  World w;
  Handed handed;
  TDXFLayer flat{"Flat", 0, {TDXFLine{0, 0, 10, 0, 0.2, 2.0, 0}}, {}};  // a centre line on one axis
  TDXFLayer empty{"Empty", 0, {}, {}};
  handed.layers = {flat, empty};
  EXPECT_EQ(ApplyLayerImport(*w.board, handed, w.f.app.Units()), 0);
  handed.layers.clear();
  TDXFLayer square{"Square", 0, {TDXFLine{0, 0, 10, 10, 0.2, 2.8, 0}}, {}};
  handed.layers = {square};
  handed.material = -1;
  EXPECT_EQ(ApplyLayerImport(*w.board, handed, w.f.app.Units()), 0);
  EXPECT_EQ(w.board->GetLayerCount(), 0);
  handed.material = 2;
  EXPECT_EQ(ApplyLayerImport(*w.board, handed, w.f.app.Units()), 1);
}

// A dialog that hands a fixed source over at its OK.
struct FakeImportDialog : CPropDlgBaseForm {
  FakeImportDialog(FormHost host, LayerImportDone done, const ILayerImportSource& source)
      : CPropDlgBaseForm(std::move(host)), done_(std::move(done)), source_(source) {}
  void StoreProperties() override { done_(source_); }
  LayerImportDone done_;
  const ILayerImportSource& source_;
};

TEST(NewPcbLayerImport, ThePagesImportOpensTheRegisteredDialogAndAddsItsLayersAtItsOk) {
  World w;
  CLayerImportFile file;
  ASSERT_EQ(file.Open(Written("pads-page.gbr", kPads)), "");
  std::string unknown;
  ASSERT_TRUE(file.Choose({}, unknown));
  w.f.app.Services().layerImportDialog = [&file](FormHost host, LayerImportDone done) -> std::shared_ptr<CPropDlgBaseForm> {
    return std::make_shared<FakeImportDialog>(std::move(host), std::move(done), file);
  };
  auto form = MakeNewPcbForm(*w.board, FormHost{.doc = &w.f.doc, .units = &w.f.app.Units()});
  form->Open();
  ASSERT_TRUE(form->Control(c::kImport)->enabled);
  PressOutcome out = form->Press(c::kImport);
  ASSERT_TRUE(out.child);
  EXPECT_EQ(w.board->GetLayerCount(), 0);  // nothing before the dialog's OK
  ASSERT_TRUE(out.child->Ok().closed);
  ASSERT_EQ(w.board->GetLayerCount(), 1);
  const FormControl& rows = *form->Control(c::kLayers);
  ASSERT_EQ(rows.items.size(), 1u);
  EXPECT_EQ(rows.value, 0);
  EXPECT_EQ(rows.items[0].substr(0, 10), "Layer 0 | ");
  // The board's conductivity follows the new copper.
  EXPECT_GT(w.board->GetBoardGroup()->inPlaneX, 0.3);
  // A cylindrical board takes no drawn layer.
  ASSERT_FALSE(form->Choose(c::kShape, 1));
  EXPECT_FALSE(form->Control(c::kImport)->enabled);
  EXPECT_FALSE(form->Press(c::kImport).known);
}

}  // namespace new_pcb_layer_import_test
}  // namespace modeller
