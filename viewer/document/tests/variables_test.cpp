#include <gtest/gtest.h>

#include "doc_fixture.hpp"

namespace viewer {
namespace {

CSVarDescriptor* AddConstantVariable(CPlot3DDoc& doc, const char* name, const double* value) {
  doc.scalars.push_back(std::make_unique<CSVarDescriptor>());
  CSVarDescriptor* v = doc.scalars.back().get();
  v->SetName(name, 0);
  if (value) {
    CScalarFieldBlock* b = doc.fields->AddField(v)->AddBlock(*doc.main_grid);
    std::fill(b->values.begin(), b->values.end(), static_cast<float>(*value));
    doc.fields->Finish();
  }
  return v;
}

TEST(DocumentVariables, MagnitudesAreNamedByTheirVectorAndMadeOnce) {
  CPlot3DDoc doc;
  testing::BuildResult(doc);
  doc.vectors.push_back(std::make_unique<CVVarDescriptor>());
  doc.vectors.back()->SetName("Q", 0);
  doc.AddMagnitudeVariables();
  const std::size_t count = doc.scalars.size();
  doc.AddMagnitudeVariables();  // a second read updates them
  EXPECT_EQ(doc.scalars.size(), count);
  CSVarDescriptor* v = doc.FindVariable("| V |");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->caption(), "Velocity Magnitude");
  EXPECT_EQ(v->unit_category(), doc.vectors[0]->unit_category());
  EXPECT_EQ(doc.vectors[0]->magnitude, v);
  ASSERT_NE(doc.FindVariable("| Q |"), nullptr);
  EXPECT_EQ(doc.FindVariable("| Q |")->caption(), "Q Magnitude");
  EXPECT_EQ(doc.FindVariable("| v |"), nullptr);  // names match exactly
  EXPECT_EQ(doc.FindVectorVariable("Q"), doc.vectors[1].get());
}

TEST(DocumentVariables, DefaultsPreferTemperatureThenPressureThenTheFirst) {
  CPlot3DDoc doc;
  testing::BuildResult(doc);
  const double p = 5;
  AddConstantVariable(doc, "P", &p);
  doc.ChooseDefaultVariables();
  EXPECT_EQ(doc.default_scalar, doc.FindVariable("T"));
  EXPECT_EQ(doc.default_view_scalar, doc.FindVariable("T"));
  EXPECT_EQ(doc.default_vector, doc.FindVectorVariable("V"));

  doc.scalars[0]->SetName("Temp", 0);  // no "T": pressure
  doc.ChooseDefaultVariables();
  EXPECT_EQ(doc.default_scalar, doc.FindVariable("P"));
  EXPECT_EQ(doc.default_view_scalar, doc.FindVariable("P"));
  for (const CSVarDescriptor* slot : doc.further_default_scalars) EXPECT_EQ(slot, doc.FindVariable("P"));
  doc.ClearResultData();
  for (const CSVarDescriptor* slot : doc.further_default_scalars) EXPECT_EQ(slot, nullptr);
  testing::BuildResult(doc);
  AddConstantVariable(doc, "P", &p);
  doc.scalars[0]->SetName("Temp", 0);
  doc.scalars.back()->SetName("p2", 0);  // neither: the first
  doc.ChooseDefaultVariables();
  EXPECT_EQ(doc.default_scalar, doc.scalars[0].get());

  CPlot3DDoc missing;  // a velocity component without a field: no velocity
  testing::BuildResult(missing);
  missing.vectors[0]->components[2] = AddConstantVariable(missing, "W", nullptr);
  missing.ChooseDefaultVariables();
  EXPECT_EQ(missing.default_vector, nullptr);
}

TEST(DocumentVariables, RangesAreWidenedWhenTooNarrow) {
  CPlot3DDoc doc;
  testing::BuildResult(doc);
  const double hot = 300, zero = 0;
  struct Case {
    CSVarDescriptor* v;
    double min, max;
  };
  const Case cases[] = {
      {doc.scalars[0].get(), 0, 8},  // T = x + 2y over 4 x 2
      {AddConstantVariable(doc, "C", &hot), 297, 303},
      {AddConstantVariable(doc, "Z", &zero), -0.01, 0.01},
      {AddConstantVariable(doc, "N", nullptr), -1, 1},
  };
  for (const Case& c : cases) {
    doc.ComputeVariableRange(c.v, true);
    EXPECT_NEAR(c.v->frame_range().min, c.min, 1e-9) << c.v->name();
    EXPECT_NEAR(c.v->frame_range().max, c.max, 1e-9) << c.v->name();
    EXPECT_EQ(c.v->domain_min, c.v->frame_range().min) << c.v->name();
    EXPECT_EQ(c.v->palette_max, c.v->frame_range().max) << c.v->name();
  }
  EXPECT_EQ(cases[1].v->raw_range().min, 300);
  EXPECT_EQ(doc.scalars[0]->frame_range().max_at.x, 4);
  EXPECT_EQ(doc.scalars[0]->frame_range().max_at.y, 2);

  // Without reset the palette stays where the user left it.
  cases[0].v->palette_max = 5;
  doc.ComputeVariableRange(cases[0].v, false);
  EXPECT_EQ(cases[0].v->palette_max, 5);
}

TEST(DocumentVariables, NewerFilesTakeTheTemperatureExtremesFromTheParameters) {
  CPlot3DDoc doc;
  testing::BuildResult(doc);
  doc.header = std::make_unique<PlotHeader>();
  const int unit = UnitCategoryIndex("Temperature");
  doc.parameters.push_back(std::make_unique<CScalarModelParam>("Min Temperature", unit, -3));
  doc.parameters.push_back(std::make_unique<CScalarModelParam>("Max Temperature", unit, 20));
  doc.parameters.push_back(std::make_unique<CScalarModelParam>("y Max Temperature", -1, 0.5));
  for (const auto& [version, min, max, max_y] :
       {std::tuple{9, 0.0, 8.0, 2.0}, std::tuple{10, -3.0, 20.0, 0.5}}) {
    doc.header->version = version;
    doc.ComputeVariableRange(doc.scalars[0].get(), true);
    EXPECT_EQ(doc.scalars[0]->frame_range().min, min) << version;
    EXPECT_EQ(doc.scalars[0]->frame_range().max, max) << version;
    EXPECT_EQ(doc.scalars[0]->frame_range().max_at.y, max_y) << version;
    EXPECT_EQ(doc.scalars[0]->frame_range().max_at.x, 4) << version;
  }
}

}  // namespace
}  // namespace viewer
