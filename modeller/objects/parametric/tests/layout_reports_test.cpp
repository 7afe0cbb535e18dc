// The report sections of the layouts, read back through a writer that spells every call: the
// parameters of each kind under their labels, in order, the sets' sections inside them (a fan
// set given a stand-in face of the fan's size), an LED's voltage curve as a table, and an
// imported body's accuracy only where the writer asks for details.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/comp_array.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/parametric/obj_array.hpp"
#include "modeller/objects/parametric/tests/imported_meshes.hpp"
#include "modeller/project-io/report/report_writer.hpp"

namespace modeller {
namespace {

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

class SpellingWriter final : public CReportWriter {
 public:
  explicit SpellingWriter(bool details = false) : CReportWriter(info_), details_(details) {}
  void BeginGroup(std::int32_t group) override { out += "[" + std::to_string(group); }
  void BeginTitledGroup(const std::string& title) override { out += "[" + title; }
  void EndGroup() override { out += "]"; }
  void WriteLabel(std::int32_t property) override { out += " " + std::to_string(property) + "="; }
  void WriteBool(bool value) override { out += value ? "yes" : "no"; }
  void WriteEnum(std::int32_t value) override { out += "#" + std::to_string(value); }
  void WriteInt(std::int64_t value) override { out += std::to_string(value); }
  void WriteDouble(double value) override { out += (in_table_ ? " " : "") + Number(value); }
  void WriteVector(const double v[3]) override { out += "(" + Number(v[0]) + "," + Number(v[1]) + "," + Number(v[2]) + ")"; }
  void WriteText(const std::string& text) override { out += text; }
  void WriteQuotedText(const std::string& text) override { out += "'" + text + "'"; }
  void BeginTable(std::int32_t table) override {
    out += " {" + std::to_string(table);
    in_table_ = true;
  }
  void NextRow() override { out += "|"; }
  void EndTable() override {
    out += "}";
    in_table_ = false;
  }
  bool WritesDetails() const override { return details_; }
  std::string out;

 private:
  CProjReportElementsInfo info_;
  bool details_;
  bool in_table_ = false;
};

// A fan set's section shows the face it was given.
struct FanSectionSpy {
  FanSectionSpy() {
    PropsKindHooks hooks;
    hooks.write_report = [](const CModelProps&, CReportWriter& w, const CTransform&, const CCompObj* comp,
                            IModelDocument*) {
      double s[3] = {-1, -1, -1};
      if (comp != nullptr) comp->GetSize(s);
      w.WriteText(" fan(" + Number(s[0]) + "," + Number(s[1]) + "," + Number(s[2]) + ")");
    };
    RegisterPropsKindHooks(kPropsFAN, hooks);
  }
  ~FanSectionSpy() { RegisterPropsKindHooks(kPropsFAN, {}); }
};

// A kind as the insert commands make it, then changed and rebuilt.
template <class Kind, class Layout = CObjLayout>
Ref<Kind> Made(IModelDocument* doc, void (*change)(Layout&) = nullptr) {
  Ref<Kind> object(new Kind);
  object->SetName("Object");
  object->ResetLayout(doc);
  if (change != nullptr) {
    change(*object->Layout());
    object->Rebuild();
  }
  return object;
}

std::string Section(const CParametricObj& object, IModelDocument* doc = nullptr, bool details = false) {
  SpellingWriter w(details);
  object.GetLayout()->WriteReport(w, object, doc);
  return w.out;
}

TEST(LayoutReports, EachKindWritesItsParametersInOrder) {
  FanSectionSpy spy;
  // The blower's stand-in face: 0.8 T by H - 0.1 T.
  EXPECT_EQ(Section(*Made<CBlowerObj>(nullptr)), "[33 fan(0.08,0.06,0)]");
  const std::string array = Section(*Made<CCompArrayObj, CCompArrayLayout>(nullptr, [](CCompArrayLayout& l) {
    l.countX = 3, l.countY = 2, l.countZ = 1;
    l.pitch[0] = 0.02, l.pitch[1] = 0.03, l.pitch[2] = 0.0;
  }));
  EXPECT_NE(array.find(" 85=3 86=2 87=1 89=0.02 90=0.03 91=0]"), std::string::npos) << array;
  EXPECT_EQ(array.find("[33 88='"), 0u) << array;
  const std::string box = Section(*Made<CHollowBoxObj, CHollowBoxLayout>(nullptr, [](CHollowBoxLayout& l) { l.wallMask = 0b101101; }));
  // Walls x min, y min, y max and z max; the flags in the labels' order x min, x max, y min ...
  EXPECT_NE(box.find(" 100=yes 97=no 101=yes 98=yes 102=no 99=yes]"), std::string::npos) << box;
  EXPECT_EQ(box.find("[33 105='"), 0u) << box;
}

TEST(LayoutReports, TheLedWritesItsVoltageCurveAsATable) {
  const std::string constant = Section(*Made<CLedObj>(nullptr));
  EXPECT_EQ(constant, "[36 256=0.003 257=0.003 340=0.003 218=20 247=0.2 278=2 341=25]");
  const std::string curve = Section(*Made<CLedObj, CLedLayout>(nullptr, [](CLedLayout& l) {
    l.model = 1;
    auto* f = new CPieceLinearFunc;
    f->Points() = {{0.1, 1.8}, {0.3, 2.4}};
    l.voltage.SetDependenceFunc(f);
  }));
  EXPECT_EQ(curve, "[36 256=0.003 257=0.003 340=0.003 218=20 280=20 247=0.2 {447 0.1 1.8| 0.3 2.4|} 341=25]");
}

TEST(LayoutReports, AHeatSinksMassAndVolumeAreItsSolidsInTheEditedContainer) {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  Ref<CHeatSinkPinsObj> sink = Made<CHeatSinkPinsObj>(&f.doc);
  f.doc.GetRoot()->GetInterior()->AddChild(sink.get());
  const CHeatSinkPinsLayout& l = *sink->Layout();
  // Base plus pins, by hand from the parameters.
  double volume = l.baseWidth * l.baseLength * l.baseThickness;
  if (!l.IsPlate()) volume += l.countAcross * l.countAlong * l.finSize[0] * l.finSize[1] * l.finSize[2];
  const std::string section = Section(*sink, &f.doc);
  const std::size_t at = section.find(" 339=");
  ASSERT_NE(at, std::string::npos) << section;
  EXPECT_NEAR(std::stod(section.substr(at + 5)), volume, volume * 1e-5) << section;
  EXPECT_EQ(section.find(" 338="), 0u);
  EXPECT_NE(section.find("[48 263="), std::string::npos);
  EXPECT_NE(section.find("[51 135="), std::string::npos);
}

TEST(LayoutReports, AnImportedBodysAccuracyShowsOnlyWhereTheWriterAsksForDetails) {
  Ref<CImportObj> body(new CImportObj);
  ImportedMesh mesh = parametric_testing::BoxMesh(0.02, 0.02, 0.01);
  mesh.importMode = CImportObjLayout::kBoundsOnlyMode;
  const double none[3] = {0, 0, 0};
  body->SetImportedGeometry(mesh, none, 2 /* m */, false);
  // The grid cut the body into cells of 4.2e-6 m3 against its 4e-6: 5 % too much.
  body->Layout()->SetGriddedVolume(4.2e-6);
  double step[3];
  body->GetResolution(step);
  const std::string resolution = "[Resolution 409=" + Number(step[0]) + " 410=" + Number(step[1]) + " 411=" + Number(step[2]) + "]";
  EXPECT_EQ(Section(*body), resolution);
  EXPECT_EQ(Section(*body, nullptr, true), resolution + "[Volumetric Accuracy 339=4.2e-06 408=5]");
}

}  // namespace
}  // namespace modeller
