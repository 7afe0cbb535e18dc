// The Find Object search on a hand-made model.
#include "forms/find_objects.hpp"

#include <gtest/gtest.h>

#include "document/plot_document.hpp"

namespace viewer::forms {
namespace {

struct SearchModel {
  CPlot3DDoc doc;
  SearchModel() {
    doc.component_root = std::make_unique<CObjManGroupComp>();
    doc.component_root->name = "Model";
    doc.current_frame = 0;
    doc.probes = std::make_unique<CObjManGroupProbe>();
    doc.probes->name = "Probes";
  }
  CObjManNode* Group(CObjManNode& parent, const std::string& name) {
    auto* g = parent.Append(std::make_unique<CObjManGroupComp>());
    g->name = name;
    return g;
  }
  CObjManComp* Comp(CObjManNode& parent, const std::string& name, int type, double power = kNoPower) {
    auto* c = static_cast<CObjManComp*>(parent.Append(std::make_unique<CObjManComp>()));
    c->name = name;
    c->type_code = type;
    c->value = power;
    return c;
  }
};

std::vector<std::string> Paths(const std::vector<FoundObject>& found) {
  std::vector<std::string> out;
  for (const FoundObject& f : found) out.push_back(f.path);
  return out;
}

TEST(FindObjects, NamesTypesAndPowersMatchByTheirRules) {
  SearchModel m;
  CObjManNode* enclosure = m.Group(*m.doc.component_root, "Enclosure");
  CObjManNode* fan = m.Group(*enclosure, "Fan 1");
  m.Comp(*fan, "blade", 6);
  m.Comp(*enclosure, "Board", 1);
  m.Comp(*enclosure, "BOARD", 1);
  m.Comp(*enclosure, "Board 1", 1)->flags |= kNodeHidden;
  m.Comp(*m.doc.component_root, "Board", 4);
  m.doc.probes->Append(std::make_unique<CObjManProbe>(Point3{0, 0, 0}))->name = "Board probe";

  // The first opening's rules: partial name, type "Solid Block"; an empty name finds every
  // solid block that shows.
  FindCriteria c;
  EXPECT_EQ(Paths(FindObjects(m.doc, c)), (std::vector<std::string>{"Model/Enclosure/Board", "Model/Enclosure/BOARD"}));
  // The exact name in any case: Board and BOARD, not Board 1; of any type, the probe last.
  c.name_rule = kExactName, c.name = "board", c.match_type = false;
  EXPECT_EQ(Paths(FindObjects(m.doc, c)),
            (std::vector<std::string>{"Model/Enclosure/Board", "Model/Enclosure/BOARD", "Model/Board"}));
  c.case_sensitive = true;
  EXPECT_TRUE(FindObjects(m.doc, c).empty());
  // A part of the path: the fan group and everything below it.
  c.case_sensitive = false, c.name_rule = kPartialPath, c.name = "enclosure/fan";
  EXPECT_EQ(Paths(FindObjects(m.doc, c)), (std::vector<std::string>{"Model/Enclosure/Fan 1", "Model/Enclosure/Fan 1/blade"}));
  // A group whose name matches is listed before its matching members.
  c.name_rule = kPartialName, c.name = "probe";
  EXPECT_EQ(Paths(FindObjects(m.doc, c)), (std::vector<std::string>{"Probes", "Probes/Board probe"}));
  // A component without a power matches no power rule, not even zero power.
  c.name_rule = kIgnoreName, c.power_rule = kZeroPower;
  EXPECT_TRUE(FindObjects(m.doc, c).empty());
  EXPECT_EQ(FindFieldsEnabled(c).power, false);
  c.power_rule = kPowerAbove;
  EXPECT_TRUE(FindFieldsEnabled(c).power);
  m.Comp(*enclosure, "Chip", 1, 2.0);
  c.power = 1.5;
  EXPECT_EQ(Paths(FindObjects(m.doc, c)), std::vector<std::string>{"Model/Enclosure/Chip"});
  c.power_rule = kPowerBelow;
  EXPECT_TRUE(FindObjects(m.doc, c).empty());
  c.power_rule = kNonZeroPower;
  EXPECT_EQ(FindObjects(m.doc, c).size(), 1u);
  EXPECT_FALSE(FindFieldsEnabled(c).name);
}

}  // namespace
}  // namespace viewer::forms
