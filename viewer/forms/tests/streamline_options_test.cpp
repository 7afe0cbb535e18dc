// The "Streamlines" options page's rules: the layout by type, the variable list, the particle
// count's unlimited end, the rod edges and the injector hint.
#include "forms/streamline_options.hpp"

#include <gtest/gtest.h>

#include "document/tests/doc_fixture.hpp"

namespace viewer::forms {
namespace {

TEST(StreamlineOptions, EachTypeShowsItsOwnControlsAndLabels) {
  struct Case {
    int type;
    const char *size, *length, *count;
    bool line, ribbon, rod;
  } cases[] = {{0, "Diameter:", "Particle Size:", "Number of Particles:", true, false, false},
               {1, "Width:", "Ribbon Length:", "Number of Ribbons:", false, true, false},
               {2, "Diameter:", "Rod Length:", "Number of Rods:", false, false, true},
               {7, "Diameter:", "Particle Size:", "Number of Particles:", true, false, false}};
  for (const Case& c : cases) {
    const StreamlineLayout l = LayoutForType(c.type);
    EXPECT_EQ(l.size_label, c.size) << c.type;
    EXPECT_EQ(l.length_label, c.length) << c.type;
    EXPECT_EQ(l.count_label, c.count) << c.type;
    EXPECT_EQ(l.line_diameter, c.line) << c.type;
    EXPECT_EQ(l.ribbon_width, c.ribbon) << c.type;
    EXPECT_EQ(l.rod_diameter, c.rod) << c.type;
    // Lines show the particle size and the arrowheads' spacing; ribbons and rods the length.
    EXPECT_EQ(l.particle_size, c.line) << c.type;
    EXPECT_EQ(l.arrowhead_spacing, c.line) << c.type;
  }
  const ArrowheadsEnabling off = ArrowheadsEnabled(false, false);
  EXPECT_FALSE(off.colour || off.size || off.spacing || off.same_colour);
  EXPECT_FALSE(ArrowheadsEnabled(true, true).colour);
  EXPECT_TRUE(ArrowheadsEnabled(true, false).colour);
}

TEST(StreamlineOptions, TheVariableListSkipsKindFourAndFallsBackToTheSolidColour) {
  CPlot3DDoc doc;
  testing::BuildResult(doc);
  doc.scalars[1]->set_kind(4);  // V_x: not offered
  doc.scalars[0]->set_caption("Temperature");
  const CStreamlineVariableList list(doc);
  ASSERT_EQ(list.Entries().size(), 4u);  // none, T, V_y, V_z
  EXPECT_EQ(list.Entries()[0].caption, "None (Solid Color)");
  EXPECT_EQ(list.Entries()[0].data, -1);
  EXPECT_EQ(list.Entries()[1].caption, "Temperature");
  EXPECT_EQ(list.Entries()[2].data, 1);
  EXPECT_EQ(list.NameFor(2), "V_y");
  EXPECT_EQ(list.NameFor(0), "");
  EXPECT_EQ(list.NameFor(-1), "");
  EXPECT_EQ(list.NameFor(9), "");
  EXPECT_EQ(list.EntryFor(doc, "T"), 1u);
  EXPECT_EQ(list.EntryFor(doc, "V_x"), 0u);      // in the document, not in the list
  EXPECT_EQ(list.EntryFor(doc, "Missing"), 0u);
  EXPECT_EQ(list.EntryFor(doc, ""), 0u);
  EXPECT_TRUE(CStreamlineVariableList::SolidColourEnabled(0));
  EXPECT_FALSE(CStreamlineVariableList::SolidColourEnabled(1));
}

TEST(StreamlineOptions, TheRightEndIsUnlimitedAndKeepsTheCountEdgesAndInjectorHint) {
  CStreamtraceSettings s;
  s.bUnlimitedParticles = 0, s.nParticles = 30;
  EXPECT_EQ(ParticlesPosition(s, 100), 30);
  StoreParticles(s, 100, 100);
  EXPECT_EQ(s.bUnlimitedParticles, 1);
  EXPECT_EQ(s.nParticles, 30);  // the previous count stays
  EXPECT_EQ(ParticlesPosition(s, 100), 100);
  StoreParticles(s, 12, 100);
  EXPECT_EQ(s.bUnlimitedParticles, 0);
  EXPECT_EQ(s.nParticles, 12);

  EXPECT_EQ(RodEdgesEntry(6), 2);
  EXPECT_EQ(RodEdgesEntry(5), 0);
  EXPECT_EQ(RodEdgesOfText("8"), 8);

  // Only a changed kind adds the injector hint to the page's apply.
  EXPECT_EQ(StoreInjector(s, 2), 0x4000000u);
  EXPECT_EQ(s.nInjectorType, 2);
  EXPECT_EQ(StoreInjector(s, 2), 0u);
  EXPECT_EQ(StoreInjector(s, -1), 0u);
  EXPECT_EQ(s.nInjectorType, 2);
  EXPECT_EQ(StreamlinePageHints(0x4000000), 0x4080000u);
  EXPECT_EQ(StreamlinePageHints(0), 0x80000u);
}

}  // namespace
}  // namespace viewer::forms
