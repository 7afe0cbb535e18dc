// The report file's chooser: the extension a bare name gets from the chosen type, the format the
// type gives (not the name), an empty name or a folder refused, an existing file replaced only on
// Yes, and Cancel giving no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/text/user_prompt.hpp"
#include "modeller/forms/reports/write_report_form.hpp"

namespace modeller {
namespace write_report_form_test {

namespace w = write_report_controls;
namespace fs = std::filesystem;

struct Case {
  int format;        // the settings' format the chooser starts at
  const char* typed;  // "" keeps the starting name
  int type;          // the type chosen, -1 to keep the starting one
  const char* path;
  int expected_format;
};

class WriteReportFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("write_report_form_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::unique_ptr<CWriteReportForm> Open(const std::string& path, int format) {
    FormHost host;
    host.prompt = &prompt;
    auto form = std::make_unique<CWriteReportForm>(host, path, format, [this](const ReportFileChosen& c) { written.push_back(c); });
    form->Open();
    return form;
  }
  std::string In(const char* name) const { return (dir / name).string(); }

  fs::path dir;
  common::ScriptedPrompt prompt;
  std::vector<ReportFileChosen> written;
};

TEST_F(WriteReportFormTest, TheTypeGivesTheFormatAndABareNameItsExtension) {
  const Case cases[] = {
      {0, "", -1, "start.htm", 0},       // the settings' path as it starts
      {1, "r", -1, "r.xml", 1},          // XML settings start at the XML type
      {0, "r", 1, "r.xml", 1},
      {1, "r", 0, "r.htm", 0},
      {0, "r.html", -1, "r.html", 0},    // an extension typed is kept
      {0, "r.xml", -1, "r.xml", 0},      // the type, not the name, decides the format
      {7, "r", -1, "r.htm", 0},          // an unknown format starts at the first type
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    written.clear();
    auto form = Open(In("start.htm"), c.format);
    EXPECT_EQ(form->Control(w::kFileName)->text, In("start.htm"));
    if (*c.typed != '\0') ASSERT_TRUE(form->SetText(w::kFileName, In(c.typed)));
    if (c.type >= 0) EXPECT_FALSE(form->Choose(w::kFileType, c.type));
    const PressOutcome out = form->Press(form_buttons::kOk);
    ASSERT_FALSE(out.refusal) << out.refusal->text;
    EXPECT_TRUE(out.closed);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].path, In(c.path));
    EXPECT_EQ(written[0].format, c.expected_format);
    EXPECT_EQ(form->GetReportFormat(), c.expected_format);
  }
}

TEST_F(WriteReportFormTest, AnEmptyNameOrAFolderIsRefusedAndTheChooserStaysOpen) {
  for (const std::string& typed : {std::string(), dir.string(), dir.string() + "/"}) {
    SCOPED_TRACE(typed);
    auto form = Open(In("r.htm"), 0);
    ASSERT_TRUE(form->SetText(w::kFileName, typed));
    const PressOutcome out = form->Press(form_buttons::kOk);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->control, w::kFileName);
    EXPECT_FALSE(out.refusal->text.empty());
    EXPECT_FALSE(form->Closed());
    EXPECT_EQ(form->GetReportFormat(), -1);
  }
  EXPECT_TRUE(written.empty());
}

TEST_F(WriteReportFormTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
  std::ofstream(In("old.htm")) << "kept";
  auto form = Open(In("old.htm"), 0);
  prompt.Then(common::PromptAnswer::No);
  const PressOutcome refused = form->Press(form_buttons::kOk);
  ASSERT_TRUE(refused.refusal);
  EXPECT_FALSE(form->Closed());
  EXPECT_NE(prompt.last().find("already exists"), std::string::npos) << prompt.last();
  prompt.Then(common::PromptAnswer::Yes);
  EXPECT_TRUE(form->Press(form_buttons::kOk).closed);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].path, In("old.htm"));
}

TEST_F(WriteReportFormTest, CancelChoosesNoFile) {
  auto form = Open(In("r.htm"), 1);
  ASSERT_TRUE(form->SetText(w::kFileName, In("other")));
  EXPECT_TRUE(form->Press(form_buttons::kCancel).closed);
  EXPECT_EQ(form->GetReportFormat(), -1);
  EXPECT_FALSE(form->Chosen());
  EXPECT_TRUE(written.empty());
}

}  // namespace write_report_form_test
}  // namespace modeller
