// A crash of a running viewer leaves its report in the report folder and beside the open result
// file; "Save Image As" writes the active scene view as BMP, PNG and JPEG.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/gui/dib_image.hpp"
#include <wx/checkbox.h>
#include <wx/generic/msgdlgg.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <tuple>
#include <sstream>

#include "common/ui/dialog_items.hpp"
#include "shell/command_ids.hpp"
#include "shell/image_size_dialog.hpp"
#include "shell/movie_export.hpp"
#include "shell/tests/shell_fixture.hpp"

namespace viewer::shell::testing {
namespace {

// Answers the next "Image Size" dialog as a user would: a custom size of 40 x 30 and OK (or
// Cancel).
void AnswerImageSizeDialog(bool ok) {
  wxTheApp->CallAfter([ok] {
    auto* width = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(kImageSizeWidth));
    ASSERT_NE(width, nullptr);
    auto* dialog = dynamic_cast<CImageSizeDlg*>(wxGetTopLevelParent(width));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsModal());
    common::SetRadioIndex(dialog, kImageSizeScreen, 2);
    dialog->OnMode();
    dynamic_cast<wxCheckBox*>(dialog->FindWindow(kImageSizeKeepAspect))->SetValue(false);
    dialog->OnKeepAspect();
    width->SetValue("40");
    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(kImageSizeHeight))->SetValue("30");
    wxCommandEvent button(wxEVT_BUTTON, ok ? wxID_OK : wxID_CANCEL);
    dialog->ProcessWindowEvent(button);
  });
}

TEST_F(ShellTest, SaveImageAsWritesTheActiveSceneViewInTheChosenFormat) {
  EXPECT_FALSE(gui::QueryCommand(Main(), kCmdSaveImageAs).enabled);  // no scene view yet
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdSaveImageAs).enabled);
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
    AnswerImageSizeDialog(true);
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
  const wxRect legend = MovieLegendArea(40, 30);  // the palette shows: its colour scale there
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      if (legend.Contains(x, y)) continue;
      EXPECT_EQ(dib.Pixel(x, y), rendered.Pixel(x, y)) << x << "," << y;
      const gui::RgbQuad p = dib.Pixel(x, y);
      non_white += p.red + p.green + p.blue != 3 * 255;
    }
  EXPECT_GT(non_white, 40);
  EXPECT_EQ(app_->ExportImageSize().mode, 2);
  // Cancel in either dialog writes nothing and keeps the last path.
  wxCommandEvent save(wxEVT_MENU, kCmdSaveImageAs);
  Main().ProcessWindowEvent(save);
  EXPECT_EQ(app_->LastImagePath(), File("view.JPG").string());
  prompt_->files.push_back(File("cancelled.png").string());
  AnswerImageSizeDialog(false);
  Main().ProcessWindowEvent(save);
  EXPECT_FALSE(fs::exists(File("cancelled.png")));
  EXPECT_EQ(app_->LastImagePath(), File("view.JPG").string());
}

// A saved image of the section view carries the colour scale while the palette frame shows:
// the legend's strip holds the palette's first colour at its bottom and its last at its top,
// the rest is the view's picture; with the palette frame hidden the picture is the view's alone.
TEST_F(ShellTest, ASavedSectionImageCarriesTheColourScaleWhileThePaletteShows) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CFloatingFrame* section = Main().FindFrame(FrameKind::section);
  CFloatingFrame* palette_frame = Main().FindFrame(FrameKind::palette);
  ASSERT_TRUE(section != nullptr && palette_frame != nullptr);
  // The Window menu's second frame (the section frame, made after the 3D frame).
  const auto activate_section = [&] { RunCommand(Main(), kCmdWindowFirst + 2); };
  activate_section();
  ASSERT_EQ(Main().ActiveSceneFrame(), section);
  constexpr int kW = 240, kH = 180;
  const auto save = [&](const std::string& name, gui::TDIBMem& saved) {
    wxTheApp->CallAfter([] {
      auto* width = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(kImageSizeWidth));
      ASSERT_NE(width, nullptr);
      auto* dialog = dynamic_cast<CImageSizeDlg*>(wxGetTopLevelParent(width));
      common::SetRadioIndex(dialog, kImageSizeScreen, 2);
      dialog->OnMode();
      dynamic_cast<wxCheckBox*>(dialog->FindWindow(kImageSizeKeepAspect))->SetValue(false);
      dialog->OnKeepAspect();
      width->SetValue(wxString::Format("%d", kW));
      dynamic_cast<wxTextCtrl*>(dialog->FindWindow(kImageSizeHeight))->SetValue(wxString::Format("%d", kH));
      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
      dialog->ProcessWindowEvent(ok);
    });
    prompt_->files.push_back(File(name).string());
    RunCommand(Main(), kCmdSaveImageAs);
    ASSERT_TRUE(gui::ReadBmpFile(File(name), saved));
    ASSERT_EQ(saved.Width(), kW);
    ASSERT_EQ(saved.Height(), kH);
  };
  gui::TDIBMem shown, rendered;
  save("section-scale.bmp", shown);
  ASSERT_TRUE(rendered.Create(kW, kH, 24, 0));
  ASSERT_TRUE(section->RenderImage(rendered));
  const CPalette& palette = app_->CurrentPalette();
  const wxRect legend = MovieLegendArea(kW, kH);
  const int strip_x = legend.GetRight() - 5;  // inside the 20-pixel strip
  const gui::RgbQuad bottom = shown.Pixel(strip_x, legend.GetBottom()), top = shown.Pixel(strip_x, legend.GetTop());
  EXPECT_EQ(std::tuple(bottom.red, bottom.green, bottom.blue), std::tuple(palette[0].r, palette[0].g, palette[0].b));
  EXPECT_EQ(std::tuple(top.red, top.green, top.blue), std::tuple(palette[255].r, palette[255].g, palette[255].b));
  EXPECT_FALSE(shown.Pixel(strip_x, legend.GetBottom()) == rendered.Pixel(strip_x, legend.GetBottom()) &&
               shown.Pixel(strip_x, legend.GetTop()) == rendered.Pixel(strip_x, legend.GetTop()));
  for (const wxPoint p : {wxPoint(kW / 3, kH / 2), wxPoint(10, kH - 10), wxPoint(kW / 2, 10)})
    EXPECT_EQ(shown.Pixel(p.x, p.y), rendered.Pixel(p.x, p.y)) << p.x << "," << p.y;

  // The palette frame hidden: the view's picture alone.
  palette_frame->Hide();
  activate_section();
  gui::TDIBMem plain;
  save("section-plain.bmp", plain);
  for (int y = 0; y < kH; y += 7)
    for (int x = 0; x < kW; x += 7) EXPECT_EQ(plain.Pixel(x, y), rendered.Pixel(x, y)) << x << "," << y;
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
    ::setpgid(0, 0);  // the program its crash starts is in this group too
    ::execl(VISTRANE, VISTRANE, result.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Running once it serves requests: an answered request also means the file is open.
  const char* display = std::getenv("DISPLAY");
  const fs::path socket =
      run / "vornholt" / gui::DisplayFolderName(display != nullptr ? display : "") / ("Vistrane-" + std::to_string(child));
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

  // The crash started the program again at once: it took the note and shows its box (it waits
  // for OK, so it is still there).
  const fs::path note = data / "Kelvia" / "reports" / "pending";
  bool taken = false;
  for (int i = 0; i < 400 && !taken; ++i) {
    taken = !fs::exists(note);
    if (!taken) wxMilliSleep(25);
  }
  EXPECT_TRUE(taken);
  std::vector<std::string> announcing;
  for (const auto& e : fs::directory_iterator("/proc")) {
    std::ifstream stat(e.path() / "stat");
    std::string pid, name, state;
    long parent = 0, group = 0;
    if (!(stat >> pid >> name >> state >> parent >> group) || group != child) continue;
    std::ifstream cmdline(e.path() / "cmdline");
    announcing.emplace_back(std::istreambuf_iterator<char>(cmdline), std::istreambuf_iterator<char>());
  }
  EXPECT_EQ(announcing, std::vector<std::string>{std::string(VISTRANE) + '\0' + "--crash-report" + '\0'});
  ::kill(-child, SIGKILL);

  // So the next start has nothing to tell.
  Stop();
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  Start();
  WxSession::PumpUntil([] { return false; }, 100);
  EXPECT_TRUE(prompt_->messages.empty());
}

// When the crash could not show its box, the next start does, once; its text is spelled right,
// names the folder, and is broken into lines the box shows whole on the smallest screen.
TEST_F(ShellTest, TheNextStartTellsOfACrashTheCrashCouldNotTellOfInABoxThatFitsTheScreen) {
  const fs::path data = File("untold"), reports = data / "Kelvia" / "reports";
  fs::create_directories(reports);
  const std::string folder = "/home/someone/results/a rather long folder name/of the project";
  std::ofstream(reports / "pending") << "Kelvia_error_report_261230_201500_4242.txt\n" << folder << "\n";
  Stop();
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  Start();
  ASSERT_TRUE(WxSession::PumpUntil([&] { return !prompt_->messages.empty(); }, 1000));
  const std::string message = prompt_->messages[0].text;
  std::string joined = message;
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  EXPECT_EQ(joined, "Vistrane ran into a problem and needs to restart. We collected error information from the memory "
                    "into a crash dump file, Kelvia_error_report_261230_201500_4242.txt, which was saved to your "
                    "current project folder (" + folder + "). Please email the crash dump file to " +
                    kSupportMail + " for troubleshooting.");
  std::istringstream lines(message);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 64u) << line;
  EXPECT_EQ(prompt_->messages[0].icon, gui::Icon::error);
  // The box of that text, as the program shows it, inside a 1280 x 800 screen.
  wxSize shown;
  {
    wxGenericMessageDialog box(&Main(), gui::ToWx(message), "Vistrane", wxOK | wxICON_ERROR);
    wxTheApp->CallAfter([&] {  // the box lays itself out as it opens
      shown = box.GetSize();
      box.EndModal(wxID_OK);
    });
    box.ShowModal();
  }
  EXPECT_GT(shown.x, 200);
  EXPECT_LE(shown.x, 1280);
  EXPECT_LE(shown.y, 800);
  Stop();
  Start();
  WxSession::PumpUntil([] { return false; }, 100);
  EXPECT_TRUE(prompt_->messages.empty());
}

TEST_F(ShellTest, LoadImageIntoPaintWritesANewPrivateBitmapForTheDesktopsImageProgram) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  // The pictures go to a temporary folder of this test's own: another program's files that come
  // and go in the system's would change the count below.
  const fs::path own_temp = File("paint-temp");
  fs::create_directories(own_temp);
  struct TempFolderVariable {
    const char* old = std::getenv("TMPDIR");
    std::string kept = old != nullptr ? old : "";
    explicit TempFolderVariable(const fs::path& folder) { setenv("TMPDIR", folder.c_str(), 1); }
    ~TempFolderVariable() { old != nullptr ? setenv("TMPDIR", kept.c_str(), 1) : unsetenv("TMPDIR"); }
  } temp_folder(own_temp);
  std::vector<fs::path> opened;
  app_->open_with_desktop = [&opened](const fs::path& p) {
    opened.push_back(p);
    return true;
  };
  for (int run = 0; run < 2; ++run) {
    AnswerImageSizeDialog(true);
    wxCommandEvent paint(wxEVT_MENU, kCmdLoadImageIntoPaint);
    Main().ProcessWindowEvent(paint);
  }
  ASSERT_EQ(opened.size(), 2u);
  // Each picture its own file, never one fixed name another user could have placed.
  EXPECT_NE(opened[0], opened[1]);
  for (const fs::path& p : opened) {
    const std::vector<char> bytes = ReadBytes(p);
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2), "BM");
    EXPECT_EQ(p.extension(), ".bmp");
    struct stat st {};
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    fs::remove(p);
  }
  // Cancel in the size dialog opens nothing and leaves no file behind.
  const fs::path folder = opened[0].parent_path();
  EXPECT_EQ(folder, own_temp);
  const auto count = [&folder] {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder)) n += entry.path().filename().string().rfind("vs-paint", 0) == 0;
    return n;
  };
  const int before = count();
  AnswerImageSizeDialog(false);
  wxCommandEvent paint(wxEVT_MENU, kCmdLoadImageIntoPaint);
  Main().ProcessWindowEvent(paint);
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(count(), before);

  // A desktop without a program for the picture: the user is told once, and no file is left.
  app_->open_with_desktop = [&opened](const fs::path& p) {
    opened.push_back(p);
    return false;
  };
  AnswerImageSizeDialog(true);
  Main().ProcessWindowEvent(paint);
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_FALSE(fs::exists(opened[2]));
  EXPECT_EQ(count(), before);
  ASSERT_EQ(prompt_->messages.size(), 1u);
  EXPECT_EQ(prompt_->messages[0].text, kNoPaintProgramMessage);
}

TEST(ImageSizeFromView, EachModeGivesItsSize) {
  // A 400 x 300 view: k = (0.095 * 300 + 1.04 * 400) * 1.1 / 400.
  struct Case {
    int mode, keep, width, height, view_w, view_h, ppi;
    int want_w, want_h;
  } cases[] = {
      {0, 1, 5, 5, 400, 300, 96, 488, 366},
      {1, 1, 5, 5, 400, 300, 96, 488 * 3, 366 * 3},  // 300 / 96 = 3 in whole numbers
      {1, 1, 5, 5, 400, 300, 0, 488, 366},           // no resolution: factor 1
      {2, 1, 1000, 5, 400, 300, 96, 1000, 750},      // the view's aspect
      {2, 0, 1000, 5, 400, 300, 96, 1000, 5},        // typed, kept
      {2, 1, 1000, 5, 400, 0, 96, 1000, 1000},       // a view without height: aspect 1
      {0, 1, 640, 480, 0, 300, 96, 640, 480},        // a view without width changes nothing
  };
  for (const Case& c : cases) {
    CImageSize size;
    size.mode = c.mode, size.keep_aspect = c.keep, size.width = c.width, size.height = c.height;
    UpdateImageSizeFromView(size, c.view_w, c.view_h, c.ppi);
    EXPECT_EQ(size.width, c.want_w) << c.mode << " " << c.view_w << "x" << c.view_h;
    EXPECT_EQ(size.height, c.want_h) << c.mode << " " << c.view_w << "x" << c.view_h;
  }
}

TEST_F(ShellTest, TheImageSizeDialogFollowsItsModeAndRefusesATypedSizeThatIsNoWholeNumber) {
  CImageSize size;
  CImageSizeDlg dialog(&Main(), size, 400, 300, 96);
  auto* width = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(kImageSizeWidth));
  auto* height = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(kImageSizeHeight));
  auto* keep = dynamic_cast<wxCheckBox*>(dialog.FindWindow(kImageSizeKeepAspect));
  // Screen resolution: the view's size, nothing to type.
  EXPECT_EQ(width->GetValue(), "488");
  EXPECT_EQ(height->GetValue(), "366");
  EXPECT_FALSE(width->IsEnabled());
  EXPECT_FALSE(keep->IsEnabled());
  common::SetRadioIndex(&dialog, kImageSizeScreen, 1);
  dialog.OnMode();
  EXPECT_EQ(width->GetValue(), "1464");
  EXPECT_EQ(size.mode, 1);
  // Custom with the aspect kept: the height follows the typed width and cannot be typed.
  common::SetRadioIndex(&dialog, kImageSizeScreen, 2);
  dialog.OnMode();
  EXPECT_TRUE(width->IsEnabled());
  EXPECT_FALSE(height->IsEnabled());
  width->SetValue("1000");
  EXPECT_EQ(height->GetValue(), "750");
  // Without it the height is typed; a text that is no whole number of 1 to 100000 keeps the
  // dialog open and the record as it was.
  keep->SetValue(false);
  dialog.OnKeepAspect();
  EXPECT_TRUE(height->IsEnabled());
  for (const char* bad : {"12a", "0", "2.5", "100001", ""}) {
    SCOPED_TRACE(bad);
    height->SetValue(bad);
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_EQ(size.height, 750);
  }
  height->SetValue("333");
  EXPECT_TRUE(dialog.OnOK());
  EXPECT_EQ(size.width, 1000);
  EXPECT_EQ(size.height, 333);
  EXPECT_EQ(size.keep_aspect, 0);
}

}  // namespace
}  // namespace viewer::shell::testing
