// A crash of a running viewer leaves its report in the report folder and beside the open result
// file; "Save Image As" writes the active scene view as BMP, PNG and JPEG.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/gui/dib_image.hpp"
#include "shell/command_ids.hpp"
#include "shell/tests/shell_fixture.hpp"

namespace viewer::shell::testing {
namespace {

TEST_F(ShellTest, SaveImageAsWritesTheActiveSceneViewInTheChosenFormat) {
  EXPECT_FALSE(gui::QueryCommand(Main(), kCmdSaveImageAs).enabled);  // no scene view yet
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdSaveImageAs).enabled);
  app_->ExportImageSize() = {40, 30};
  struct Case {
    std::string name;
    std::string magic;
    std::string filter_first;
  } cases[] = {{"view.bmp", "BM", "JPEG files(*.jpg)"},
               {"view.png", "\x89PNG", "Windows Bitmap Files(*.bmp)"},
               // Any ending but ".bmp" and ".png" is a JPEG; the format is kept in lower case.
               {"view.JPG", "\xFF\xD8\xFF", "Portable Network Graphics files(*.png)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = File(c.name);
    prompt_->files.push_back(out.string());
    wxCommandEvent save(wxEVT_MENU, kCmdSaveImageAs);
    Main().ProcessWindowEvent(save);
    // The dialog offers the format used last first.
    ASSERT_FALSE(prompt_->file_requests.empty());
    EXPECT_EQ(prompt_->file_requests.back().filter.rfind(c.filter_first, 0), 0u) << prompt_->file_requests.back().filter;
    EXPECT_TRUE(prompt_->file_requests.back().save);
    EXPECT_TRUE(prompt_->file_requests.back().overwrite_prompt);
    const std::vector<char> bytes = ReadBytes(out);
    ASSERT_GT(bytes.size(), c.magic.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(c.magic.size())), c.magic);
    EXPECT_EQ(app_->LastImagePath(), out.string());
  }
  EXPECT_EQ(app_->ImageFormat(), "jpg");
  // The bitmap holds the 3D view's picture at the export size: as the view renders it.
  gui::TDIBMem dib, rendered;
  ASSERT_TRUE(gui::ReadBmpFile(File("view.bmp"), dib));
  EXPECT_EQ(dib.Width(), 40);
  EXPECT_EQ(dib.Height(), 30);
  ASSERT_TRUE(rendered.Create(40, 30, 24, 0));
  ASSERT_TRUE(Main().FindFrame(FrameKind::model)->RenderImage(rendered));
  int non_white = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      EXPECT_EQ(dib.Pixel(x, y), rendered.Pixel(x, y)) << x << "," << y;
      const gui::RgbQuad p = dib.Pixel(x, y);
      non_white += p.red + p.green + p.blue != 3 * 255;
    }
  EXPECT_GT(non_white, 40);
  // Cancel writes nothing and keeps the last path.
  wxCommandEvent save(wxEVT_MENU, kCmdSaveImageAs);
  Main().ProcessWindowEvent(save);
  EXPECT_EQ(app_->LastImagePath(), File("view.JPG").string());
}

TEST_F(ShellTest, ACrashOfARunningViewerLeavesItsReportBesideTheResultFile) {
  const fs::path base = File("crash");
  const fs::path data = base / "data", run = base / "run", results = base / "results";
  for (const fs::path& p : {data, run, results}) fs::create_directories(p);
  ::chmod(run.c_str(), 0700);
  const fs::path result = results / "case.plt";
  fs::copy_file(File("minimal.plt"), result, fs::copy_options::overwrite_existing);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    ::execl(VISTRANE, VISTRANE, result.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Running once it serves requests: an answered request also means the file is open.
  const fs::path socket = run / "vornholt" / ("Vistrane-" + std::to_string(child));
  bool answered = false;
  for (int i = 0; i < 400 && !answered && ::waitpid(child, nullptr, WNOHANG) == 0; ++i) {
    if (fs::exists(socket)) answered = RunRequestClient({"send", socket.string(), gui::MakeOpenRequest(result.string())}) == 0;
    if (!answered) wxMilliSleep(25);
  }
  EXPECT_TRUE(answered);
  ::kill(child, SIGSEGV);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  std::vector<std::string> reports, copies;
  for (const auto& e : fs::directory_iterator(data / "Kelvia" / "reports"))
    if (e.path().extension() == ".txt") reports.push_back(e.path().filename().string());
  for (const auto& e : fs::directory_iterator(results))
    if (e.path().extension() == ".txt") copies.push_back(e.path().filename().string());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].rfind("Kelvia_error_report_", 0), 0u);
  EXPECT_EQ(copies, reports);
  const std::vector<char> text = ReadBytes(results / copies[0]);
  EXPECT_NE(std::string(text.begin(), text.end()).find("Vistrane"), std::string::npos);

  // The next start tells the user where the report went, once.
  Stop();
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  Start();
  ASSERT_TRUE(WxSession::PumpUntil([&] { return !prompt_->messages.empty(); }, 1000));
  const std::string& message = prompt_->messages[0].text;
  EXPECT_EQ(message.rfind("Vistrane ran into a problem and needs to restart.", 0), 0u);
  EXPECT_NE(message.find(reports[0]), std::string::npos);
  EXPECT_NE(message.find("(" + results.string() + ")"), std::string::npos);
  Stop();
  Start();
  WxSession::PumpUntil([] { return false; }, 100);
  EXPECT_TRUE(prompt_->messages.empty());
}

}  // namespace
}  // namespace viewer::shell::testing
