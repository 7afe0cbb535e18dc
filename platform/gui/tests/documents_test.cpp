#include "platform/gui/documents.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/testing/temp_folder.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "platform/gui/wx_text.hpp"

namespace {

using gui::testing::ScriptedPrompt;
using gui::testing::WxSession;

// A document that holds a file's text; a file starting with "bad" does not read.
class TextDocument : public gui::Document {
 public:
  int reads = 0, empties = 0;
  bool refuse_to_close = false;
  std::string path, text;
  bool Read(const std::string& p) override {
    ++reads;
    std::ifstream in(p);
    std::getline(in, text);
    if (!in || text.rfind("bad", 0) == 0) return false;
    path = p;
    return true;
  }
  void MakeEmpty() override {
    ++empties;
    path.clear();
    text.clear();
  }
  bool SaveModified() override { return !refuse_to_close; }
  std::string Path() const override { return path; }
  std::string Title() const override { return path.empty() ? "" : std::filesystem::path(path).filename().string(); }
};

struct DocFixture : ::testing::Test {
  WxSession session;
  common::testing::TempFolder dir;
  TextDocument doc;
  ScriptedPrompt prompt;
  gui::DocManager manager{doc, prompt};
  std::vector<bool> opens;
  void SetUp() override {
    ASSERT_TRUE(session.Started());
    manager.SetAfterOpen([this](bool ok) { opens.push_back(ok); });
  }
  std::string File(const std::string& name, const std::string& text) {
    std::string p = dir / name;
    common::testing::WriteAll(p, text + "\n");
    return p;
  }
};

TEST_F(DocFixture, OpeningTheOpenFileReadsItAgain) {
  std::string a = File("a.plt", "first");
  ASSERT_TRUE(manager.OpenDocumentFile(a));
  common::testing::WriteAll(a, "second\n");
  ASSERT_TRUE(manager.OpenDocumentFile(a));
  EXPECT_EQ(doc.reads, 2);
  EXPECT_EQ(doc.text, "second");
  EXPECT_EQ(manager.History().GetCount(), 1u);
  EXPECT_EQ(opens, (std::vector<bool>{true, true}));
}

TEST_F(DocFixture, AFailedOpenLeavesAnEmptyUntitledDocumentAndNoRecentEntry) {
  std::string good = File("good.plt", "fine"), bad = File("bad.plt", "bad header");
  ASSERT_TRUE(manager.OpenDocumentFile(good));
  EXPECT_FALSE(manager.OpenDocumentFile(bad));
  EXPECT_EQ(doc.Path(), "");
  EXPECT_EQ(gui::MainFrameTitle("Vistrane", doc.Title()), "Vistrane - Untitled");
  EXPECT_EQ(gui::DocumentFirstTitle(doc.Title(), "3D"), "Untitled - 3D");
  EXPECT_EQ(gui::DocumentFirstTitle("case.plt", "Section"), "case.plt - Section");
  EXPECT_EQ(manager.History().GetCount(), 1u);
  EXPECT_EQ(opens, (std::vector<bool>{true, false}));
  EXPECT_FALSE(manager.OpenDocumentFile(dir / "missing.plt"));
}

TEST_F(DocFixture, ADocumentThatKeepsItsChangesStopsTheOpen) {
  std::string a = File("a.plt", "one"), b = File("b.plt", "two");
  ASSERT_TRUE(manager.OpenDocumentFile(a));
  doc.refuse_to_close = true;
  EXPECT_FALSE(manager.OpenDocumentFile(b));
  EXPECT_FALSE(manager.NewDocument());
  EXPECT_EQ(doc.text, "one");
}

TEST_F(DocFixture, OpenDialogOffersTheFilterAndCancelOpensNothing) {
  manager.SetOpenDialog("Open", "Vistrane Binary files (*.plt)|*.plt|All files (*.*)|*.*|");
  EXPECT_FALSE(manager.PromptOpen());
  ASSERT_EQ(prompt.file_requests.size(), 1u);
  EXPECT_EQ(prompt.file_requests[0].filter, "Vistrane Binary files (*.plt)|*.plt|All files (*.*)|*.*|");
  EXPECT_EQ(gui::ToolkitFilter(prompt.file_requests[0].filter), "Vistrane Binary files (*.plt)|*.plt|All files (*.*)|*.*");
  EXPECT_FALSE(prompt.file_requests[0].save);
  EXPECT_EQ(doc.reads, 0);
  // A path longer than 260 characters is taken whole.
  std::string folder = dir.path();
  while (folder.size() < 300) folder += "/" + std::string(40, 'd');
  std::filesystem::create_directories(folder);
  std::string deep = folder + "/result.plt";
  common::testing::WriteAll(deep, "deep\n");
  prompt.files = {deep};
  wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
  manager.ProcessEvent(open);
  EXPECT_EQ(doc.Path(), deep);
}

TEST_F(DocFixture, RecentFilesKeepTheNewestEightAndSurviveTheProfile) {
  std::vector<std::string> files;
  for (int i = 0; i < 10; ++i) files.push_back(File("f" + std::to_string(i) + ".plt", "x"));
  for (const std::string& f : files) ASSERT_TRUE(manager.OpenDocumentFile(f));
  ASSERT_EQ(manager.History().GetCount(), 8u);
  EXPECT_EQ(gui::FromWx(manager.History().GetHistoryFile(0)), files[9]);
  gui::Profile profile("A/B", dir.path());
  manager.SaveRecent(profile);
  ASSERT_TRUE(profile.Save());
  EXPECT_EQ(gui::Profile("A/B", dir.path()).ReadText("Recent File List", "File1"), files[9]);

  TextDocument other_doc;
  gui::DocManager other(other_doc, prompt);
  other.LoadRecent(gui::Profile("A/B", dir.path()));
  ASSERT_EQ(other.History().GetCount(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(gui::FromWx(other.History().GetHistoryFile(i)), files[9 - i]);
  }
  // The recent-file commands: an entry opens its file; one past the list is disabled.
  wxCommandEvent third(wxEVT_MENU, wxID_FILE3);
  other.ProcessEvent(third);
  EXPECT_EQ(other_doc.Path(), files[7]);
  TextDocument few_doc;
  gui::DocManager few(few_doc, prompt);
  few.OpenDocumentFile(files[0]);
  wxUpdateUIEvent second(wxID_FILE2), first(wxID_FILE1);
  few.ProcessEvent(second);
  few.ProcessEvent(first);
  EXPECT_FALSE(second.GetEnabled());
  EXPECT_TRUE(first.GetEnabled());
}

}  // namespace
