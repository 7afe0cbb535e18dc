#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/imports/dxf-outline/dxf_outline.hpp"

namespace modeller {
namespace {

// The dialogs played from a script.
struct ScriptedDxfUi : IDxfOutlineImportUi {
  bool cancel = false;
  std::int32_t method = kDxfByLayer;
  std::vector<DxfOutline> outlines;
  std::int32_t answer_kind = -1;  // -1 keeps the current kind
  bool answer_assume = false;
  int kind_dialogs = 0;
  bool ChooseMethod(std::int32_t& m) override {
    m = method;
    return !cancel;
  }
  void ChooseKind(CCompObj&, bool, std::int32_t& kind, bool& assume, CDxfKindPrototypes&) override {
    ++kind_dialogs;
    if (answer_kind >= 0) kind = answer_kind;
    assume = answer_assume;
  }
};

DxfOutline Outline(const std::string& name, std::array<double, 3> min, std::array<double, 3> max) {
  return {name, min, max};
}

struct DxfFixture {
  CAppContext app;
  common::ScriptedPrompt prompt;
  CKelviaDoc doc{app};
  CDxfKindPrototypes kinds;
  ScriptedDxfUi ui;
  DxfFixture() {
    app.SetPrompt(&prompt);
    doc.InitNewDocument();
  }
  CGroupObj* Last() {
    CContainerObj* o = doc.GetProjectObjects();
    return o->GetChildAt(o->GetChildCount() - 1)->AsGroupObj();
  }
  CGroupObj* Import() {
    AddDxfOutlineGroup(doc, "board.dxf", ui.method, ui.outlines, ui, kinds);
    return Last();
  }
};

TEST(DxfOutline, FlatAndSolidOutlines) {
  DxfFixture f;
  f.ui.outlines = {Outline("  pad\r\n", {0, 0, 0}, {0.1, 0.2, 0}), Outline("line", {1, 2, 3}, {1, 2, 4}),
                   Outline("block", {0, 0, 0}, {1, 2, 3}),
                   Outline("empty", {2147483647.0, 0, 0}, {-2147483648.0, 0, 0})};
  CGroupObj* g = f.Import();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetName(), "board.dxf");
  ASSERT_EQ(g->GetChildCount(), 3);
  // Flat in z: a plate rectangle without turning.
  CCompObj* pad = g->GetChildAt(0)->AsCompObj();
  EXPECT_EQ(pad->GetName(), "pad");
  EXPECT_EQ(pad->GetProps()->GetKind(), kPropsPLT);
  EXPECT_EQ(pad->GetTransform().Rot, common::TAxisRotation{});
  double size[3];
  pad->GetSize(size);
  EXPECT_DOUBLE_EQ(size[0], 0.1);
  EXPECT_DOUBLE_EQ(size[1], 0.2);
  // Zero extent in x and y: flat along y, its local z along the world y axis.
  CCompObj* line = g->GetChildAt(1)->AsCompObj();
  double normal[3];
  const double z[3] = {0, 0, 1};
  common::ApplyAxisRotation(z, line->GetTransform().Rot, normal);
  EXPECT_EQ(std::abs(normal[1]), 1.0);
  line->GetSize(size);
  EXPECT_DOUBLE_EQ(size[0] + size[1] + size[2], 1.0);
  EXPECT_EQ(g->GetChildAt(2)->AsCompObj()->GetProps()->GetKind(), kPropsSBL);
  EXPECT_EQ(f.ui.kind_dialogs, 3);
  EXPECT_EQ(f.doc.GetCurrentObject(), g);
}

TEST(DxfOutline, EntitiesAreNumberedAndAChosenKindHoldsForAll) {
  DxfFixture f;
  f.ui.method = kDxfByEntity;
  // A layer's name as drawings hold it: a line break and a path separator inside.
  f.ui.outlines = {Outline(" A/\nB", {0, 0, 0}, {1, 1, 0}), Outline("A", {2147483647.0, 0, 0}, {0, 0, 0}),
                   Outline("A/\nB ", {0, 0, 0}, {1, 1, 0}), Outline("A/\nB", {0, 0, 0}, {1, 1, 0})};
  f.ui.answer_kind = kPropsHS2;
  f.ui.answer_assume = true;
  CGroupObj* g = f.Import();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->GetChildCount(), 3);
  EXPECT_EQ(g->GetChildAt(0)->GetName(), "A_ B1");
  EXPECT_EQ(g->GetChildAt(1)->GetName(), "A_ B2");
  EXPECT_EQ(g->GetChildAt(2)->GetName(), "A_ B3");
  EXPECT_EQ(f.ui.kind_dialogs, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g->GetChildAt(i)->AsCompObj()->GetProps()->GetKind(), kPropsHS2);
  // The chosen kind stays current for the next import, which gives a group of the same name.
  f.ui.answer_assume = false;
  f.ui.answer_kind = -1;
  f.ui.method = kDxfByLayer;
  CGroupObj* again = f.Import();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetName(), g->GetName());
  EXPECT_EQ(again->GetChildAt(0)->AsCompObj()->GetProps()->GetKind(), kPropsHS2);
}

TEST(DxfOutline, TheCommandReadsTheChosenDrawing) {
  const std::string path = ::testing::TempDir() + "dxf_outline_test board.dxf";
  std::ofstream(path) << "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n6\n0\nENDSEC\n"
                         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nPCB\n0\nENDTAB\n"
                         "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nSOLID\n8\nPCB\n10\n0.5\n20\n0.5\n30\n0.0\n11\n0.6\n"
                         "21\n0.58\n31\n0.0\n0\nENDSEC\n0\nEOF\n";
  DxfFixture f;
  ASSERT_TRUE(BuildDxfOutlineGroup(f.doc, path, f.ui, f.kinds));
  CGroupObj* g = f.Last();
  EXPECT_EQ(g->GetName(), "dxf_outline_test board.dxf");
  ASSERT_EQ(g->GetChildCount(), 1);
  double size[3];
  g->GetChildAt(0)->AsCompObj()->GetSize(size);
  EXPECT_NEAR(size[0], 0.1, 1e-12);
  EXPECT_NEAR(size[1], 0.08, 1e-12);
  std::filesystem::remove(path);
}

TEST(DxfOutline, TheDrawingUnitComesFromTheHeaderElseTheUserAndEmptyDrawingsSayWhatTheyHold) {
  const std::string table =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nPCB\n0\nENDTAB\n0\nENDSEC\n";
  const std::string plate =
      "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nPCB\n90\n4\n10\n0\n20\n0\n10\n100\n20\n0\n"
      "10\n100\n20\n80\n10\n0\n20\n80\n0\nENDSEC\n0\nEOF\n";
  const std::string text = "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\nPCB\n10\n5\n20\n5\n30\n0\n1\nTOP\n0\nENDSEC\n0\nEOF\n";
  auto header = [](const std::string& pairs) { return "0\nSECTION\n2\nHEADER\n" + pairs + "0\nENDSEC\n"; };
  struct Case {
    std::string drawing;
    double chosen;  // the user's metres per unit; 0: none chosen
    double width;   // of the plate made (m); 0: refused
    std::string message;
  };
  for (const Case& c : {
           Case{header("9\n$INSUNITS\n70\n4\n") + table + plate, 0, 0.1, ""},      // millimetres
           Case{header("9\n$INSUNITS\n70\n4\n") + table + plate, 1, 0.1, ""},      // the file's holds
           Case{header("9\n$MEASUREMENT\n70\n0\n") + table + plate, 0, 2.54, ""},  // inches
           Case{table + plate, 0.01, 1.0, ""},                                     // centimetres, chosen
           Case{table + plate, 0, 0,
                "unit.dxf does not give its drawing unit ($INSUNITS or $MEASUREMENT in its header) and none was "
                "chosen: it is not imported."},
           Case{header("9\n$INSUNITS\n70\n4\n") + table + text, 0, 0,
                "unit.dxf (it holds 1 TEXT) has nothing to import: components are made of LINE, POLYLINE, LWPOLYLINE, "
                "3DFACE, CIRCLE, ARC, SOLID and TRACE entities that span a box."},
       }) {
    const std::string path = ::testing::TempDir() + "unit.dxf";
    std::ofstream(path) << c.drawing;
    struct UnitUi : ScriptedDxfUi {
      double chosen = 0;
      bool ChooseUnit(double& metres) override {
        metres = chosen;
        return chosen > 0;
      }
    } ui;
    ui.chosen = c.chosen;
    DxfFixture f;
    EXPECT_EQ(BuildDxfOutlineGroup(f.doc, path, ui, f.kinds), c.width > 0) << c.drawing;
    if (c.width == 0) {
      EXPECT_EQ(f.prompt.last(), c.message);
      EXPECT_EQ(f.doc.GetProjectObjects()->GetChildCount(), 0);
      continue;
    }
    ASSERT_EQ(f.Last()->GetChildCount(), 1);
    double size[3];
    f.Last()->GetChildAt(0)->AsCompObj()->GetSize(size);
    EXPECT_NEAR(size[0], c.width, 1e-12) << c.drawing;
    EXPECT_NEAR(size[1], c.width * 0.8, 1e-12) << c.drawing;
    EXPECT_NE(f.app.Log().find("DXF import unit.dxf: drawing unit "), std::string::npos) << f.app.Log();
    std::filesystem::remove(path);
  }
}

TEST(DxfOutline, CancelAndUnreadableAddNothing) {
  DxfFixture f;
  f.ui.cancel = true;
  EXPECT_FALSE(BuildDxfOutlineGroup(f.doc, "/nonexistent/board.dxf", f.ui, f.kinds));
  EXPECT_TRUE(f.prompt.shown().empty());
  f.ui.cancel = false;
  EXPECT_FALSE(BuildDxfOutlineGroup(f.doc, "/nonexistent/board.dxf", f.ui, f.kinds));
  EXPECT_EQ(f.prompt.last(), "Unsupported DXF file format");
  EXPECT_EQ(f.doc.GetProjectObjects()->GetChildCount(), 0);
}

}  // namespace
}  // namespace modeller
