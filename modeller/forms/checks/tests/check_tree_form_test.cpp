#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modeller/checks/model_findings.hpp"
#include "modeller/forms/checks/check_tree_form.hpp"

namespace modeller {
namespace {

// A clean model: every label "(0)"; the two conflict categories cannot be switched.
TEST(CheckTreeForm, CleanModelLabelsAndImages) {
  CModelErrorSettings s;
  CheckTreeForm form(s);
  const auto labels = form.Labels();
  const char* texts[] = {"Conflicts (0)",     "Warnings (0)",   "Component Conflicts (0)", "Properties Conflicts (0)",
                         "Closely Spaced (0)", "Mates (0)",      "Properties (0)",          "Fan Velocity (0)",
                         "Thermal Conductivity (0)", "Miscellaneous (0)"};
  const std::int32_t images[] = {0, 1, 4, 4, 3, 3, 3, 3, 3, 3};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i].text, texts[i]);
    EXPECT_EQ(labels[i].image, images[i]) << texts[i];
  }
}

// Counts follow the findings by mask: a fan warning counts under Warnings, Properties and Fan
// Velocity.
TEST(CheckTreeForm, CountsFollowTheMasks) {
  CModelErrorSettings s;
  AddError(s, std::make_shared<CPropsFanVWarning>());
  AddError(s, std::make_shared<CCompPropsConflict>());
  CheckTreeForm form(s);
  const auto labels = form.Labels();
  EXPECT_EQ(labels[0].text, "Conflicts (1)");
  EXPECT_EQ(labels[1].text, "Warnings (1)");
  EXPECT_EQ(labels[3].text, "Properties Conflicts (1)");
  EXPECT_EQ(labels[6].text, "Properties (1)");
  EXPECT_EQ(labels[7].text, "Fan Velocity (1)");
  EXPECT_EQ(labels[8].text, "Thermal Conductivity (0)");
}

// The icon of "Properties" switches it with its three children; a child alone switches alone;
// the fixed categories and the roots refuse with the message.
TEST(CheckTreeForm, IconClicksSwitchCategories) {
  CModelErrorSettings s;
  CheckTreeForm form(s);
  std::string message;
  ASSERT_TRUE(form.ClickIcon(6, message));
  for (std::int32_t mask : {16, 128, 256, 512}) EXPECT_EQ(s.GetCategoryOption(mask), 0) << mask;
  EXPECT_EQ(form.Labels()[7].image, kImageCategoryOff);
  ASSERT_TRUE(form.ClickIcon(8, message));
  EXPECT_EQ(s.GetCategoryOption(256), 1);
  EXPECT_EQ(s.GetCategoryOption(128), 0);
  ASSERT_TRUE(form.ClickIcon(6, message));  // off -> on for the group
  for (std::int32_t mask : {16, 128, 256, 512}) EXPECT_EQ(s.GetCategoryOption(mask), 1) << mask;
  EXPECT_TRUE(message.empty());
  for (std::int32_t item : {0, 1, 2, 3}) {
    message.clear();
    EXPECT_FALSE(form.ClickIcon(item, message)) << item;
    EXPECT_EQ(message, "You cannot change state of this item");
  }
  EXPECT_EQ(s.GetCategoryOption(4), 1);
  EXPECT_EQ(s.GetCategoryOption(2048), 1);
}

TEST(CheckTreeForm, UpdateButtonAndOpenablePages) {
  CModelErrorSettings s;
  CheckTreeForm form(s);
  EXPECT_FALSE(form.UpdateEnabled());
  form.SetAutomaticUpdate(false);
  EXPECT_TRUE(form.UpdateEnabled());
  EXPECT_EQ(s.autoUpdate, 0);
  EXPECT_EQ(CheckTreeForm::ItemOfPage(3), 5);  // Mates
  EXPECT_EQ(kCheckTreeItems[5].page, CheckPage::kMates);
  EXPECT_EQ(CheckTreeForm::ItemOfPage(7), -1);
  EXPECT_EQ(CheckTreeForm::ItemOfPage(-1), -1);
}

}  // namespace
}  // namespace modeller
