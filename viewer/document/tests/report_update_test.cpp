#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "common/testing/temp_folder.hpp"
#include "common/text/user_prompt.hpp"
#include "document/plot_document.hpp"
#include "document/report_update.hpp"

namespace viewer {
namespace {

struct Messages : common::IUserPrompt {
  std::vector<std::string> said;
  common::PromptAnswer Ask(const std::string& text, common::PromptButtons, common::PromptIcon) override {
    said.push_back(text);
    return common::PromptAnswer::Ok;
  }
  std::optional<std::string> ChooseSaveFile(const std::string&) override { return std::nullopt; }
  std::optional<std::string> ChooseOpenFile(const common::OpenFileRequest&) override { return std::nullopt; }
};

struct Pictures : IReportPictures {
  std::vector<std::string> made;
  bool RenderScene(const std::string& path, int w, int h) override {
    made.push_back(path + " " + std::to_string(w) + "x" + std::to_string(h));
    return true;
  }
  bool RenderSection(const std::string& path, int w, int h) override { return RenderScene(path, w, h); }
};

struct ReportCase {
  const common::testing::TempFolder folder;  // removed however the test ends
  const std::filesystem::path dir = folder.path();
  CPlot3DDoc doc;
  Messages messages;
  Pictures pictures;
  CReportSettings settings;
  ReportTexts texts;

  explicit ReportCase(const std::string& report) {
    doc.report.reset(std::tmpfile());
    std::fwrite(report.data(), 1, report.size(), doc.report.get());
    doc.prompt = &messages;
    // Components: Enclosure (2 W) and Interior (3 W + 5 W).
    doc.component_root = std::make_unique<CObjManGroupComp>();
    for (auto [name, w] : {std::pair{"Enclosure", 2.0}, std::pair{"Interior", 0.0}}) {
      auto g = std::make_unique<CObjManGroupComp>();
      g->name = name;
      auto c = std::make_unique<CObjManComp>();
      c->value = w;
      g->Append(std::move(c));
      doc.component_root->Append(std::move(g));
    }
    auto extra = std::make_unique<CObjManComp>();
    extra->value = 5;
    doc.component_root->children[1]->Append(std::move(extra));
    static_cast<CObjManComp*>(doc.component_root->children[1]->children[0].get())->value = 3;
    settings.strReportFile = (dir / "out.html").string();
    settings.n3DWidth = 640, settings.n3DHeight = 480;
  }
};

// Every marker kind; components A > B > C with A unselected; a section switched off; a long
// line; CR LF line ends.
std::string SampleReport(const std::string& long_line) {
  const char* lines[] = {
      "<html><body>",
      "<!--KELVIA REPORT VERSION 1-->",
      "<p>Total Power (W) : 0</p>",
      "<!--BEGIN VISTRANE MODEL STATISTICS-->",
      "<p>modeller's placeholder</p>",
      "<!--END VISTRANE MODEL STATISTICS-->",
      "<!-- Begin Section [Grid]-->",
      "<p>grid lines</p>",
      "<!-- End Section -->",
      "<!-- Begin Section [3D Screenshot]-->",
      "<img src=\"report-3d.png\">",
      "<!-- End Section -->",
      "<!--BEGIN KELVIA COMPONENT [/Interior&91;x&93;]-->",
      "<p>Total Interior Power (W) : 0</p>",
      "<!--BEGIN VISTRANE COMPONENT [/Interior&91;x&93;]-->",
      "<p>old result</p>",
      "<!--END VISTRANE COMPONENT [/Interior&91;x&93;]-->",
      "<!--END KELVIA COMPONENT [/Interior&91;x&93;]-->",
      "<!--BEGIN KELVIA COMPONENT [/A]-->",
      "<p>A line</p>",
      "<!--BEGIN KELVIA COMPONENT [/A/B]-->",
      "<p>B line</p>",
      "<!--BEGIN KELVIA COMPONENT [/A/B/C]-->",
      "<p>C line</p>",
      "<!--BEGIN VISTRANE COMPONENT [/A/B/C]-->",
      "<!--END VISTRANE COMPONENT [/A/B/C]-->",
      "<!--END KELVIA COMPONENT [/A/B/C]-->",
      "<p>B after C</p>",
      "<!--END KELVIA COMPONENT [/A/B]-->",
      "<p>A after B</p>",
      "<!--END KELVIA COMPONENT [/A]-->",
      "<p>Total Enclosure Power (W) : 0</p>",
  };
  std::string r;
  for (const char* l : lines) r += std::string(l) + "\r\n";
  r += long_line + "\r\n</body></html>\r\n";
  return r;
}

TEST(ReportUpdate, FillsResultsDropsWhatIsNotWantedAndRepeatsExactly) {
  const std::string long_line = "<p>" + std::string(5000, 'x') + "</p>";
  ReportCase rc(SampleReport(long_line));
  rc.doc.AddReportSection("/Interior[x]");
  rc.doc.AddReportSection("/A/B");
  rc.doc.AddReportSection("/A/B/C");
  rc.settings.bGrid = 0;  // no "Grid"
  rc.texts.statistics = "<p>stats</p>\n";
  rc.texts.components["/Interior&91;x&93;"] = "<p>interior result</p>\n";
  rc.texts.components["/A/B/C"] = "<p>C result</p>\n";
  const std::string expected =
      "<html><body>\n"
      "<!--KELVIA REPORT VERSION 1-->\n"
      "<p>Total Power (<span class=\"unit\">W</span>) : <span class=\"value\">10</span></p>\n"
      "<!--BEGIN VISTRANE MODEL STATISTICS-->\n"
      "<p>stats</p>\n"
      "<!--END VISTRANE MODEL STATISTICS-->\n"
      "<!-- Begin Section [3D Screenshot]-->\n"
      "<img src=\"report-3d.png\">\n"
      "<!-- End Section -->\n"
      "<!--BEGIN KELVIA COMPONENT [/Interior&91;x&93;]-->\n"
      "<p>Total Interior Power (<span class=\"unit\">W</span>) : <span class=\"value\">8</span></p>\n"
      "<!--BEGIN VISTRANE COMPONENT [/Interior&91;x&93;]-->\n"
      "<p>interior result</p>\n"
      "<!--END VISTRANE COMPONENT [/Interior&91;x&93;]-->\n"
      "<!--END KELVIA COMPONENT [/Interior&91;x&93;]-->\n"
      "<!--BEGIN KELVIA COMPONENT [/A]-->\n"
      "<!--BEGIN KELVIA COMPONENT [/A/B]-->\n"
      "<!--BEGIN KELVIA COMPONENT [/A/B/C]-->\n"
      "<!--BEGIN VISTRANE COMPONENT [/A/B/C]-->\n"
      "<!--END VISTRANE COMPONENT [/A/B/C]-->\n"
      "<!--END KELVIA COMPONENT [/A/B/C]-->\n"
      "<!--END KELVIA COMPONENT [/A/B]-->\n"
      "<!--END KELVIA COMPONENT [/A]-->\n"
      "<p>Total Enclosure Power (<span class=\"unit\">W</span>) : <span class=\"value\">2</span></p>\n" +
      long_line + "\n</body></html>\n";
  ASSERT_TRUE(UpdateProjectReport(rc.doc, rc.settings, rc.texts, &rc.pictures));
  EXPECT_EQ(common::testing::ReadAll(rc.settings.strReportFile), expected);
  EXPECT_TRUE(rc.messages.said.empty());
  ASSERT_EQ(rc.pictures.made.size(), 1u);
  EXPECT_EQ(rc.pictures.made[0], (rc.dir / "report-3d.png").string() + " 640x480");
  ASSERT_TRUE(UpdateProjectReport(rc.doc, rc.settings, rc.texts, &rc.pictures));
  EXPECT_EQ(common::testing::ReadAll(rc.settings.strReportFile), expected);
}

TEST(ReportUpdate, WithoutTheVersionMarkerTheCopyIsKeptAndRefused) {
  ReportCase rc("<html>\n<!--KELVIA REPORT VERSION 1--> \n<p>Total Power (W) : 0</p>\n</html>\n");
  EXPECT_FALSE(UpdateProjectReport(rc.doc, rc.settings, rc.texts, nullptr));
  EXPECT_EQ(common::testing::ReadAll(rc.settings.strReportFile),
            "<html>\n<!--KELVIA REPORT VERSION 1--> \n<p>Total Power (W) : 0</p>\n</html>\n");
  ASSERT_EQ(rc.messages.said.size(), 1u);
  EXPECT_EQ(rc.messages.said[0], "Report Data has incompatible format. Restart the solver and try again.");
}

TEST(ReportUpdate, AnUnwritableOutputGivesAMessageAndNoFile) {
  ReportCase rc("<!--KELVIA REPORT VERSION 1-->\n");
  rc.settings.strReportFile = (rc.dir / "missing" / "out.html").string();
  EXPECT_FALSE(UpdateProjectReport(rc.doc, rc.settings, rc.texts, nullptr));
  ASSERT_EQ(rc.messages.said.size(), 1u);
  EXPECT_EQ(rc.messages.said[0], "Cannot write report file.");
  EXPECT_FALSE(std::filesystem::exists(rc.dir / "missing"));
}

TEST(ReportUpdate, SelectedPathsMatchEscapedAndEnclosureObjects) {
  CPlot3DDoc doc;
  doc.AddReportSection("/Interior/Board[1]");
  doc.AddReportSection("/Enclosure/Wall");
  EXPECT_TRUE(doc.IsReportObjectSelected("/Interior/Board&91;1&93;", true));
  EXPECT_FALSE(doc.IsReportObjectSelected("/Interior/Board&91;1&93;", false));
  EXPECT_TRUE(doc.IsReportObjectSelected("/Interior/Board[1]", false));
  EXPECT_FALSE(doc.IsReportObjectSelected("/Interior/Board", true));
}

}  // namespace
}  // namespace viewer
