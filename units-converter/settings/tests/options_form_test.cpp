#include <gtest/gtest.h>

#include "options/options_form.hpp"

namespace unitra {
namespace options_test {

TEST(OptionsForm, OkTakesTheSwitchesAndTheTypedPrecision) {
  UnitraSettings settings;
  OptionsForm form = OptionsForm::From(settings);
  EXPECT_EQ(form.precision, "6");
  EXPECT_FALSE(form.always_on_top);
  form.always_on_top = form.copy_to_clipboard = form.hide_logo = true;
  struct Case {
    const char* typed;
    int precision;
  };
  for (const Case& c : {Case{"3", 3}, Case{" 20 ", 20}, Case{"25", 25}, Case{"abc", 0}, Case{"-2", 0},
                        Case{"", 0}, Case{"3.5", 0}, Case{"99999999999", 0}}) {
    form.precision = c.typed;
    form.ApplyTo(settings);
    EXPECT_EQ(settings.precision, c.precision) << c.typed;
  }
  EXPECT_TRUE(settings.always_on_top && settings.copy_to_clipboard && settings.hide_logo);
  // Settings of an older run with a precision beyond the int range show it as stored.
  settings.precision = -1;
  EXPECT_EQ(OptionsForm::From(settings).precision, "4294967295");
}

}  // namespace options_test
}  // namespace unitra
