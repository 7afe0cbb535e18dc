#include <gtest/gtest.h>

#include <set>
#include <string>

#include "modeller/forms/frame/name_conflict_form.hpp"

namespace modeller {
namespace name_conflict_form_test {

// A typed name in use never closes the dialog: the user gets a proposal for it instead.
TEST(NameConflictFormTest, AProposalIsFreeAndATakenTypedNameKeepsTheDialogOpen) {
  const std::set<std::string> taken = {"Fan", "Fan-1", "Chip", "Chip-4"};
  CNameConflictForm form([&](const std::string& n) { return taken.count(n) == 0; }, "Fan");
  EXPECT_EQ(form.Label(), "'Fan' name is already used.\n&Rename to:");
  EXPECT_EQ(form.NewName(), "Fan-2");
  form.SetNewName("Chip-4");
  EXPECT_FALSE(form.Ok());
  EXPECT_EQ(form.Label(), "'Chip-4' name is already used.\n&Rename to:");
  EXPECT_EQ(form.NewName(), "Chip-5");
  form.SetNewName("");
  EXPECT_FALSE(form.Ok());  // no name is no free name
  form.SetNewName("Blower");
  EXPECT_TRUE(form.Ok());
  EXPECT_EQ(form.NewName(), "Blower");
}

TEST(NameConflictFormTest, TheNumberingStyleMakesTheVariant) {
  CNameConflictForm plain([](const std::string& n) { return n != "Rack"; }, "Rack", "%d");
  EXPECT_EQ(plain.NewName(), "Rack1");
}

}  // namespace name_conflict_form_test
}  // namespace modeller
