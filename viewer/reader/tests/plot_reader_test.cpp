#include <gtest/gtest.h>

#include <cmath>

#include "common/text/user_prompt.hpp"
#include "reader/tests/sample_plots.hpp"
#include "reader/time_steps.hpp"

namespace viewer {
namespace {

using namespace viewer::testing;

struct Loaded {
  CPlot3DDoc doc;
  common::ScriptedPrompt prompt;
  int code = 0;
  explicit Loaded(const std::vector<std::uint8_t>& bytes, const std::string& name = "sample.plt") {
    doc.prompt = &prompt;
    doc.temporary_folder = TempFolder();
    code = LoadPlotFile(doc, SaveSample(name, bytes));
  }
};

TEST(PlotReader, LoadsEveryItemOfASteadyFile) {
  const TPlot plot = SamplePlot(14, 1);
  Loaded l(Write(plot));
  ASSERT_EQ(l.code, 0);
  const CPlot3DDoc& d = l.doc;
  EXPECT_TRUE(l.prompt.shown().empty());
  EXPECT_EQ(d.GetPlotFileVersion(), 14);
  // Five scalar variables and the magnitude of "V" after them.
  ASSERT_EQ(d.scalars.size(), 6u);
  ASSERT_EQ(d.vectors.size(), 1u);
  EXPECT_EQ(d.vectors[0]->components[2], d.FindVariable("V_z"));
  EXPECT_EQ(d.vectors[0]->magnitude->caption(), "Velocity Magnitude");
  EXPECT_EQ(d.FindVariable("T")->caption(), "Temperature");
  // Grids: the child attached inside the main grid.
  ASSERT_TRUE(d.main_grid);
  ASSERT_EQ(d.main_grid->GetChildren().size(), 1u);
  EXPECT_EQ(d.main_grid->GetChildren()[0]->GetRangeInParent(), (std::array<int, 6>{1, 0, 0, 2, 1, 1}));
  EXPECT_EQ(d.extent_max, (Point3{3, 2, 2}));
  // Components: kinds, boxes, facets, links.
  ASSERT_EQ(d.components.size(), 4u);
  EXPECT_EQ(d.components[0]->kind(), kSolidBlock);
  EXPECT_EQ(d.components[0]->range(), (std::array<int, 6>{0, 1, 0, 1, 0, 2}));
  EXPECT_EQ(d.components[1]->kind(), kFan);
  EXPECT_EQ(d.components[1]->planar(), 1);
  EXPECT_EQ(d.components[2]->kind(), kTetrahedron);
  ASSERT_TRUE(d.components[3]->GetFacets());
  EXPECT_EQ(d.components[3]->GetFacets()->facets.size(), 1u);
  EXPECT_EQ(d.components[3]->GetFacets()->edges.size(), 1u);
  EXPECT_EQ(d.link_map.at(3).front(), d.components[0].get());
  // No component block: the flat list, one node per component.
  ASSERT_TRUE(d.component_root);
  EXPECT_EQ(d.component_root->name, "Components list");
  ASSERT_EQ(d.component_root->children.size(), 4u);
  EXPECT_EQ(d.components[1]->node, d.component_root->children[1].get());
  EXPECT_EQ(d.component_root->children[1]->type_code, 10);
  // Frame 0: parameters (the one with an unknown quantity dropped) and statistics after them.
  ASSERT_EQ(d.frame_count(), 1);
  EXPECT_EQ(d.current_frame, 0);
  ASSERT_EQ(d.file_parameter_count, 4u);
  EXPECT_EQ(dynamic_cast<const CIntModelParam&>(*d.parameters[0]).value, 40);
  EXPECT_EQ(dynamic_cast<const CStringModelParam&>(*d.parameters[3]).value, "case.hcb");
  EXPECT_EQ(d.parameters[1]->unit_category(), UnitCategoryIndex("Temperature"));
  EXPECT_EQ(d.parameters[4]->name(), "Min Pressure");
  // Fields: every grid, values bit for bit, NaN kept and masked.
  const CScalarField* t = d.fields->FindField(d.FindVariable("T"));
  ASSERT_TRUE(t);
  const TGrid& g0 = plot.grids[0];
  const auto expect = Ramp(g0, 1000);
  const CScalarFieldBlock* b = t->FindBlock(d.main_grid.get());
  ASSERT_EQ(b->values.size(), expect.size());
  for (std::size_t n = 0; n < expect.size(); ++n)
    if (n == 1)
      EXPECT_TRUE(std::isnan(b->values[n]));
    else
      EXPECT_EQ(b->values[n], expect[n]);
  EXPECT_EQ(b->mask[1], 0);
  EXPECT_EQ(t->min(), 1000.0f);
  EXPECT_TRUE(t->FindBlock(d.main_grid->GetChildren()[0].get()));
  EXPECT_TRUE(d.fields->FindField(d.vectors[0]->magnitude));
  EXPECT_EQ(d.default_scalar, d.FindVariable("T"));
  EXPECT_EQ(d.default_vector, d.vectors[0].get());
  // Component values, quantities (unknown code 999 dropped), extremes added.
  const ComponentValueSet* s = d.components[0]->FindFieldValues(d.FindVariable("T"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->values.size(), 32u);
  EXPECT_EQ(s->values[31], 31.0);
  const QuantityValueList* q = d.components[0]->GetFrameData(0);
  EXPECT_EQ(q->Find(24)->value, 2.5);
  EXPECT_EQ(q->Find(999), nullptr);
  EXPECT_EQ(q->Find(2)->value, 31.0);  // Max Temperature from the surface values
  EXPECT_EQ(d.components[1]->GetFrameData(0)->Find(14)->value, -0.01f);
  // Monitor points, report data without its padding.
  ASSERT_EQ(d.monitors.size(), 1u);
  EXPECT_EQ(d.monitors[0].samples.size(), 1u);
  ASSERT_TRUE(d.report);
  char text[64] = {};
  const std::size_t n = std::fread(text, 1, sizeof text, d.report.get());
  EXPECT_EQ(std::string(text, n), plot.report);
}

TEST(PlotReader, TransientFileHasFrameZeroCurrentAndEveryFrameOfQuantities) {
  Loaded l(Write(SamplePlot(14, 3)), "three.plt");
  ASSERT_EQ(l.code, 0);
  const CPlot3DDoc& d = l.doc;
  ASSERT_EQ(d.frame_count(), 3);
  EXPECT_EQ(d.current_frame, 0);
  EXPECT_EQ(d.frames[2].time, 1.0f);
  EXPECT_EQ(dynamic_cast<const CIntModelParam&>(*d.parameters[0]).value, 40);
  EXPECT_EQ(d.components[0]->FindFieldValues(d.FindVariable("T"))->values[0], 0.0);
  for (std::size_t f = 0; f < 3; ++f)
    EXPECT_EQ(d.components[0]->GetFrameData(f)->Find(3)->value, 310.0f + static_cast<float>(f));
  ASSERT_EQ(d.monitors[0].samples.size(), 3u);
  EXPECT_EQ(d.monitors[0].samples[2].values[0], 3.0f);
  // The overall range covers every frame, the frame range the current one.
  const CSVarDescriptor* p = d.FindVariable("p");
  EXPECT_EQ(p->frame_range().min, 2000.0);
  EXPECT_EQ(p->overall_range().max, Ramp(SamplePlot().grids[0], 22000).back());
  // The palette and the domain cover every frame read: the last, hottest frame is not saturated.
  for (const auto& v : d.scalars) {
    SCOPED_TRACE(v->name());
    if (!v->overall_range().IsSet()) continue;
    EXPECT_EQ(v->palette_min, v->overall_range().min);
    EXPECT_EQ(v->palette_max, v->overall_range().max);
    EXPECT_EQ(v->domain_min, v->overall_range().min);
    EXPECT_EQ(v->domain_max, v->overall_range().max);
  }
  EXPECT_GT(p->palette_max, p->frame_range().max);
}

TEST(PlotReader, TextThatIsNotUtf8IsReadAsWindows1252) {
  TPlot plot = SamplePlot(14, 1);
  plot.vars[0].name = "h, 300.00 \xB0K";
  Loaded l(Write(plot), "cp1252.plt");
  ASSERT_EQ(l.code, 0);
  EXPECT_EQ(l.doc.scalars[0]->name(), "h, 300.00 \xC2\xB0K");
  EXPECT_EQ(l.doc.scalars[0]->caption(), "Heat Transfer Coefficient");
}

}  // namespace
}  // namespace viewer

namespace viewer {
namespace {

TEST(PlotReader, SectionsAndStreamlinesFollowTheFrameShown) {
  Loaded l(testing::Write(testing::SamplePlot(14, 2)), "frames.plt");
  ASSERT_EQ(l.code, 0);
  CPlot3DDoc& d = l.doc;
  ASSERT_TRUE(d.sections);
  ASSERT_EQ(d.sections->children.size(), 1u);
  EXPECT_EQ(d.sections->children[0]->name, "S1");
  CPlotSection* s = d.GetCurrentSection();
  ASSERT_TRUE(s);
  const Point3 at{(d.extent_min.x + d.extent_max.x) / 2, (d.extent_min.y + d.extent_max.y) / 2,
                  (d.extent_min.z + d.extent_max.z) / 2};
  d.MoveSectionPlane(0, at.z, s);
  const Point3 start = at;
  CPlotStreamtrace* line = d.AddStreamtrace("", nullptr, nullptr, 1, &start, 0);
  ASSERT_TRUE(line);
  ASSERT_TRUE(LoadTimeStep(d, 1));
  // The section samples the new frame: its value at the middle is the field's there.
  s->SetPosition(at.z, true);
  double value = 0, expected = 0;
  Point3 vec;
  ASSERT_TRUE(s->ProbeValue(at.x, at.y, value, vec));
  ASSERT_TRUE(d.fields->FindField(s->scalar_variable())->ValueAt(*d.main_grid, at, expected));
  EXPECT_NEAR(value, expected, 1e-9 * (1 + std::fabs(expected)));
  // The line is traced again through the new frame's velocity (the old one is gone).
  EXPECT_EQ(line->velocity(), d.velocity.get());
  EXPECT_TRUE(line->changed());
  line->Retrace(nullptr);
  EXPECT_FALSE(line->changed());
}

}  // namespace
}  // namespace viewer
