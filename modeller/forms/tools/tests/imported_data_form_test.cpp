// The imported power rows as the dialog shows them, matched against a small model by the power
// file's own matching: a name inside a longer path in another letter case matches the first such
// object, an unknown name is marked, a table power is marked.
#include <gtest/gtest.h>

#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/tools/imported_data_form.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {
namespace imported_data_form_test {

TEST(ImportedDataFormTest, UnmatchedNamesAndTablePowersAreMarkedAndOnlyOkAccepts) {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  for (const char* name : {"Chip-12", "Chip-1"}) {
    Ref<CCompObj> comp(CreateCompObj(kPropsSBL, kGeomBox));
    comp->Release();
    comp->SetName(name);
    f.doc.GetRoot()->GetInterior()->AddChild(comp.get());
  }
  std::vector<PowerImportRow> rows(3);
  rows[0].name = "chip-1";  // inside "Chip-12", the first in tree order
  rows[0].value.SetValue(2);
  rows[0].display = "2";
  rows[1].name = "Nowhere";
  rows[1].display = "1";
  rows[2].name = "CHIP-1";
  rows[2].value.SetDependenceFunc(new CPieceLinearFunc);
  rows[2].display = "T-table";
  MatchPowerRows(f.doc, rows);
  ASSERT_NE(rows[0].target, nullptr);
  EXPECT_EQ(rows[0].target->GetName(), "Chip-12");
  FormHost host;
  host.units = &f.app.Units();
  for (bool ok : {true, false}) {
    CImportedDataForm form(host, rows);
    form.Open();
    EXPECT_EQ(form.Caption(), "Imported Data");
    ASSERT_EQ(form.Cells().size(), 3u);
    EXPECT_EQ(form.Cells()[0].name, "chip-1");
    EXPECT_EQ(form.Cells()[0].power, "2");
    EXPECT_FALSE(form.Cells()[0].unmatched);
    EXPECT_TRUE(form.Cells()[1].unmatched);
    EXPECT_FALSE(form.Cells()[1].table);
    EXPECT_TRUE(form.Cells()[2].table);
    EXPECT_TRUE(form.Press(ok ? form_buttons::kOk : form_buttons::kCancel).closed);
    EXPECT_EQ(form.Accepted(), ok);
  }
}

}  // namespace imported_data_form_test
}  // namespace modeller
