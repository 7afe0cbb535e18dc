#include <gtest/gtest.h>

#include <filesystem>

#include "table/default_units_table.hpp"
#include "table/leave_question.hpp"
#include "testing/temp_folder.hpp"

namespace unitra {
namespace {

TEST(LeaveQuestion, EachAnswerAndEachWayOfSaving) {
  testing::TempFolder folder;
  const std::string own = folder.file("own.var");
  const std::string chosen = folder.file("chosen.var");
  const std::string unwritable = folder.file("missing-folder/units.var");
  struct Case {
    const char* name;
    bool modified;
    std::optional<LeaveAnswer> answer;  // none: the question must not be asked
    std::string path;                   // the table's own file
    std::optional<std::string> choice;  // the file chooser's answer, when it is asked
    bool leaves;
    std::string saved_to;  // empty: nothing written
    bool told = false;
  };
  const Case cases[] = {
      {"unchanged: no question", false, std::nullopt, "", std::nullopt, true, ""},
      {"No: leaves unsaved", true, LeaveAnswer::kNo, own, std::nullopt, true, ""},
      {"Cancel: stays", true, LeaveAnswer::kCancel, own, std::nullopt, false, ""},
      {"Yes with its own file: saved there", true, LeaveAnswer::kYes, own, std::nullopt, true, own},
      {"Yes without a file: saved where chosen", true, LeaveAnswer::kYes, "", chosen, true, chosen},
      {"Yes, the chooser cancelled: stays", true, LeaveAnswer::kYes, "", std::nullopt, false, ""},
      {"Yes, the save fails: stays, told", true, LeaveAnswer::kYes, unwritable, std::nullopt, false, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(own);
    std::filesystem::remove(chosen);
    ActiveUnits units;
    LoadDefaultUnitsTable(units.table);
    units.modified = c.modified;
    units.path = c.path;
    bool asked = false, chooser_asked = false;
    std::string told;
    const LeaveSteps steps{
        .ask = [&] {
          asked = true;
          return c.answer.value_or(LeaveAnswer::kCancel);
        },
        .choose_file = [&] {
          chooser_asked = true;
          return c.choice;
        },
        .tell = [&](const std::string& message) { told = message; },
    };
    EXPECT_EQ(MayLeave(units, steps), c.leaves);
    EXPECT_EQ(asked, c.answer.has_value());
    EXPECT_EQ(chooser_asked, c.answer == LeaveAnswer::kYes && c.path.empty());
    for (const std::string& file : {own, chosen}) EXPECT_EQ(std::filesystem::exists(file), file == c.saved_to) << file;
    if (!c.saved_to.empty()) {
      EXPECT_FALSE(units.modified);
      EXPECT_EQ(units.path, c.saved_to);
      TUnitsTable read;
      EXPECT_TRUE(read.LoadFile(c.saved_to));
    } else {
      EXPECT_EQ(units.modified, c.modified);
      EXPECT_EQ(units.path, c.path);
    }
    EXPECT_EQ(told, c.told ? std::string(kSaveFailedText) + unwritable : std::string());
  }
}

}  // namespace
}  // namespace unitra
