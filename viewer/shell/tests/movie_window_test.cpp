// "Time Step animation to AVI file" through the main frame's menu command: the movie of the
// transient result read back by the tests' own reader, each frame showing the 3D view's picture
// of its time step; a cancelled export leaves no file. The streamline animation of a uniform flow
// through the visual bar: its particles' steps, and its movie frame by frame.
#include <wx/button.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gui/progress.hpp"
#include "platform/video/tests/avi_test_reader.hpp"
#include "reader/time_steps.hpp"
#include "shell/button_pictures.hpp"
#include "shell/command_ids.hpp"
#include "shell/movie_export.hpp"
#include "shell/tests/movie_frames.hpp"
#include "shell/tests/shell_fixture.hpp"
#include "shell/visual_bar.hpp"
#include "views/scene/scene_view.hpp"
#include "xyplots/bar_rules.hpp"

namespace viewer::shell::testing {
namespace {

TEST_F(ShellTest, ATimeStepMovieHoldsEveryFrameAsThe3DViewShowsIt) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  ASSERT_EQ(doc.frame_count(), 3);
  app_->ExportImageSize().width = 160;
  app_->ExportImageSize().height = 150;
  app_->MiscSettings().avi.display_scale = 0;  // the view's picture alone
  app_->MiscSettings().avi.time_step_frame_rate = 2;  // the transient bar's: the dialog opens at its own
  AcceptAviDialogs(Main());
  const fs::path movie = File("steps.avi");
  prompt_->files.push_back(movie.string());
  wxCommandEvent command(wxEVT_MENU, Wx(command::kTimeStepMovie));
  Main().ProcessWindowEvent(command);
  ASSERT_FALSE(prompt_->file_requests.empty());
  EXPECT_EQ(prompt_->file_requests.back().filter, kMovieFilter);
  EXPECT_TRUE(prompt_->messages.empty());
  EXPECT_EQ(doc.current_frame, 0);  // the frame shown comes back

  const video::testing::ReadAvi avi = video::testing::Read(movie.string());
  ASSERT_TRUE(avi.ok) << avi.why;
  EXPECT_EQ(avi.frames, 3u);
  EXPECT_EQ(avi.width, 160u);
  EXPECT_EQ(avi.height, 150u);
  EXPECT_EQ(avi.handler, "MJPG");  // the stored default "MSVC" is written as Motion JPEG
  EXPECT_DOUBLE_EQ(static_cast<double>(avi.rate) / avi.scale, 0.5);  // two seconds a step
  CFloatingFrame* scene = Main().FindFrame(FrameKind::model);
  ASSERT_NE(scene, nullptr);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(LoadTimeStep(doc, n));
    Main().ShowDocument();
    ExpectFrameShowsView(avi.frame_bytes[static_cast<std::size_t>(n)], *scene, 160, 150);
  }

  // Cancelled at the second frame: no file, no temporary left beside it.
  const fs::path cancelled = File("cancelled.avi");
  int seen = 0;
  EXPECT_FALSE(ExportTimeStepMovieTo(*app_, cancelled.string(), [&](gui::ProgressWindow& p) {
    if (++seen == 2) p.RequestCancel();
  }));
  EXPECT_FALSE(fs::exists(cancelled));
  for (const auto& e : fs::directory_iterator(File("")))
    EXPECT_EQ(e.path().filename().string().find(".cancelled.avi"), std::string::npos) << e.path();
}

// "Compression..." of the AVI settings through its own controls: full quality with a data rate of
// 8 KB a second at 2 frames a second holds every frame of the movie to 4096 bytes, where the same
// quality without it takes more; the choice stays in the stored options.
TEST_F(ShellTest, TheCompressionDialogsDataRateHoldsEachFrameOfTheMovieToItsShare) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  app_->ExportImageSize().width = 160;
  app_->ExportImageSize().height = 150;
  AviExportOptions& avi = app_->MiscSettings().avi;
  avi.display_scale = 0;
  avi.auto_settings = 0;
  avi.time_step_frame_rate = 2;
  avi.compression.quality = 10000;
  const fs::path free = File("free.avi");
  ASSERT_TRUE(ExportTimeStepMovieTo(*app_, free.string(), {}));
  const video::testing::ReadAvi unlimited = video::testing::Read(free.string());
  ASSERT_TRUE(unlimited.ok) << unlimited.why;
  ASSERT_GT(unlimited.frame_bytes[0].size(), 4096u);

  AcceptAviDialogs(Main(), [](CAviFileDlg& d) {
    d.on_compression_dialog = [](wxDialog& c) {
      static_cast<wxCheckBox*>(c.FindWindow(kKeyFrameSwitch))->SetValue(true);
      static_cast<wxSpinCtrl*>(c.FindWindow(kKeyFrameField))->SetValue(5);
      auto* rate_on = static_cast<wxCheckBox*>(c.FindWindow(kDataRateSwitch));
      rate_on->SetValue(true);
      wxCommandEvent toggled(wxEVT_CHECKBOX, kDataRateSwitch);
      toggled.SetEventObject(rate_on);
      rate_on->ProcessWindowEvent(toggled);
      EXPECT_TRUE(c.FindWindow(kDataRateField)->IsEnabled());
      // 2 KB a second at the time-step movie's half a frame a second: 4 KB a frame.
      static_cast<wxSpinCtrl*>(c.FindWindow(kDataRateField))->SetValue(2);
      c.CallAfter([&c] { c.EndModal(wxID_OK); });
    };
    wxCommandEvent press(wxEVT_BUTTON, kAviCompression);
    press.SetEventObject(d.FindWindow(kAviCompression));
    ASSERT_TRUE(d.FindWindow(kAviCompression)->IsEnabled());
    d.FindWindow(kAviCompression)->ProcessWindowEvent(press);
  });
  const fs::path movie = File("limited.avi");
  prompt_->files.push_back(movie.string());
  wxCommandEvent command(wxEVT_MENU, Wx(command::kTimeStepMovie));
  Main().ProcessWindowEvent(command);
  EXPECT_TRUE(prompt_->messages.empty());
  EXPECT_EQ(avi.compression.bytes_per_second, 2u * 1024);
  EXPECT_EQ(avi.compression.key_frame_every, 5u);
  EXPECT_EQ(avi.compression.flags, kCompressionDataRate | kCompressionKeyFrames | kCompressionValid);
  const video::testing::ReadAvi limited = video::testing::Read(movie.string());
  ASSERT_TRUE(limited.ok) << limited.why;
  ASSERT_EQ(limited.frames, 3u);
  for (const auto& frame : limited.frame_bytes) {
    EXPECT_LE(frame.size(), 4096u);
    wxMemoryInputStream stream(frame.data(), frame.size());
    wxImage image;
    ASSERT_TRUE(image.LoadFile(stream, wxBITMAP_TYPE_JPEG));
    EXPECT_EQ(image.GetWidth(), 160);
  }
}

// A movie's frame is the picture's pixels whatever its bit count: rows bottom-up with their
// padding (odd widths), blue first, through the colour table at 8 bits.
TEST(MovieFrameImage, EveryPixelOfThePictureAtEachBitCount) {
  for (const int bits : {8, 16, 24, 32}) {
    SCOPED_TRACE(bits);
    gui::TDIBMem dib;
    ASSERT_TRUE(dib.Create(7, 5, bits, 0));
    for (std::size_t i = 0; i < dib.BitsSize(); ++i) dib.Bits()[i] = static_cast<std::uint8_t>(37 * i + 11);
    if (bits == 8) {
      std::vector<gui::RgbQuad> table(256);
      for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(3 * i),
                    0};
      dib.SetColorTable(0, 256, table.data());
    }
    wxImage image;
    DibToImage(dib, image);
    ASSERT_EQ(image.GetWidth(), 7);
    ASSERT_EQ(image.GetHeight(), 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) {
        const gui::RgbQuad p = dib.Pixel(x, y);
        EXPECT_EQ((std::array<int, 3>{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}),
                  (std::array<int, 3>{p.red, p.green, p.blue}))
            << x << " " << y;
      }
  }
}

TEST(AviFileFields, TheCompressionChoiceSetsItsFlagsAndKeepsTheNumbersNotAskedFor) {
  // The stored default: "MSVC" at quality 7500, a key frame every 10 frames, no data rate.
  const MovieCompression stored;
  EXPECT_EQ(CompressionChoiceOf(stored), (CompressionChoice{false, 75, 10, 0}));
  EXPECT_EQ(MovieDataRate(stored), 0u);
  struct Case {
    CompressionChoice chosen;
    std::uint32_t handler, quality, key_frame_every, bytes_per_second, flags;
  };
  const Case cases[] = {
      {{false, 75, 10, 0}, kMotionJpegCode, 7500, 10, 0, kCompressionKeyFrames | kCompressionValid},
      {{false, 40, 0, 64}, kMotionJpegCode, 4000, 10, 65536, kCompressionDataRate | kCompressionValid},
      {{true, 75, 3, 0}, kUncompressedCode, 7500, 3, 0, kCompressionKeyFrames | kCompressionValid},
      {{false, 250, 5000, -1}, kMotionJpegCode, 10000, 1000, 0, kCompressionKeyFrames | kCompressionValid},
  };
  for (const Case& c : cases) {
    MovieCompression m = stored;
    ApplyCompressionChoice(c.chosen, m);
    SCOPED_TRACE(c.chosen.quality);
    EXPECT_EQ(m.handler, c.handler);
    EXPECT_EQ(m.quality, c.quality);
    EXPECT_EQ(m.key_frame_every, c.key_frame_every);
    EXPECT_EQ(m.bytes_per_second, c.bytes_per_second);
    EXPECT_EQ(m.flags, c.flags);
  }
  // A rate is kept to by Motion JPEG only; full frames are as large as they are.
  MovieCompression m = stored;
  ApplyCompressionChoice({false, 75, 0, 16}, m);
  EXPECT_EQ(MovieDataRate(m), 16u * 1024);
  m.handler = kUncompressedCode;
  EXPECT_EQ(MovieDataRate(m), 0u);
}

void Press(wxWindow* control) {
  wxCommandEvent e(wxEVT_BUTTON, control->GetId());
  e.SetEventObject(control);
  control->ProcessWindowEvent(e);
}

// Every particle of `later` is one of `first` moved by dx along x (the flow's direction).
void ExpectMovedAlongX(const std::vector<float>& first, const std::vector<float>& later, double dx) {
  ASSERT_FALSE(later.empty());
  for (std::size_t p = 0; p < later.size(); p += 3) {
    bool found = false;
    for (std::size_t q = 0; q < first.size() && !found; q += 3)
      found = std::abs(later[p] - first[q] - dx) < 1e-4 && std::abs(later[p + 1] - first[q + 1]) < 1e-4 &&
              std::abs(later[p + 2] - first[q + 2]) < 1e-4;
    EXPECT_TRUE(found) << "particle at " << later[p] << "," << later[p + 1] << "," << later[p + 2];
  }
}

// An uncompressed frame (bottom-up BGR rows padded to four bytes) as an image.
wxImage DecodeUncompressed(const std::vector<std::uint8_t>& bytes, int width, int height) {
  const std::size_t row = (3 * static_cast<std::size_t>(width) + 3) / 4 * 4;
  wxImage image(width, height);
  if (bytes.size() != row * static_cast<std::size_t>(height)) return wxImage();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = bytes.data() + row * static_cast<std::size_t>(height - 1 - y) + 3 * static_cast<std::size_t>(x);
      image.SetRGB(x, y, p[2], p[1], p[0]);
    }
  return image;
}

// The options' colour scale and time stamp on the frames of the transient result's movie: the
// legend's strip shows the palette's first colour at its bottom and its last at its top, the
// stamp the frame's time (each frame its own), and the rest of the frame is the view's picture.
TEST_F(ShellTest, MovieFramesCarryTheColourScaleAndTheTimeStampWhenAsked) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  constexpr int kW = 200, kH = 160;
  app_->ExportImageSize().width = kW;
  app_->ExportImageSize().height = kH;
  AviExportOptions& options = app_->MiscSettings().avi;
  options.display_scale = 1;
  options.time_stamp = 1;
  options.compression.handler = 'D' | 'I' << 8 | 'B' << 16 | ' ' << 24;
  const fs::path movie = File("stamped.avi");
  ASSERT_TRUE(ExportTimeStepMovieTo(*app_, movie.string()));
  const video::testing::ReadAvi avi = video::testing::Read(movie.string());
  ASSERT_TRUE(avi.ok) << avi.why;
  ASSERT_EQ(avi.frames, 3u);
  const wxRect legend = MovieLegendArea(kW, kH);
  const int strip_x = legend.GetRight() - 5;  // inside the 20-pixel strip
  const CPalette& palette = app_->CurrentPalette();
  const int m = kW / 50 + 4;
  std::vector<wxImage> frames;
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    frames.push_back(DecodeUncompressed(avi.frame_bytes[static_cast<std::size_t>(n)], kW, kH));
    const wxImage& f = frames.back();
    ASSERT_TRUE(f.IsOk());
    EXPECT_EQ(f.GetRed(strip_x, legend.GetBottom()), palette[0].r);
    EXPECT_EQ(f.GetGreen(strip_x, legend.GetBottom()), palette[0].g);
    EXPECT_EQ(f.GetBlue(strip_x, legend.GetBottom()), palette[0].b);
    EXPECT_EQ(f.GetRed(strip_x, legend.GetTop()), palette[255].r);
    EXPECT_EQ(f.GetGreen(strip_x, legend.GetTop()), palette[255].g);
    EXPECT_EQ(f.GetBlue(strip_x, legend.GetTop()), palette[255].b);
    // The stamp's text is dark on the white margin.
    int dark = 0;
    for (int y = m; y < m + 12; ++y)
      for (int x = m; x < m + 60; ++x) dark += f.GetRed(x, y) + f.GetGreen(x, y) + f.GetBlue(x, y) < 200;
    EXPECT_GT(dark, 10);
    // Elsewhere the view's own picture: its middle.
    ASSERT_TRUE(LoadTimeStep(doc, n));
    Main().ShowDocument();
    gui::TDIBMem dib;
    ASSERT_TRUE(dib.Create(kW, kH, 24, 0));
    ASSERT_TRUE(Main().FindFrame(FrameKind::model)->RenderImage(dib));
    EXPECT_EQ(f.GetRed(kW / 3, kH / 2), dib.Pixel(kW / 3, kH / 2).red);
    EXPECT_EQ(f.GetGreen(kW / 3, kH / 2), dib.Pixel(kW / 3, kH / 2).green);
  }
  // Times 1, 2 and 2.5 s: the stamps differ.
  bool differ = false;
  for (int y = m; y < m + 12; ++y)
    for (int x = m; x < m + 80; ++x) differ = differ || frames[0].GetRed(x, y) != frames[2].GetRed(x, y);
  EXPECT_TRUE(differ);

  // The scale reads in the unit the program shows: kelvin, then degrees Celsius.
  const CPlotSection* section = doc.GetCurrentSection();
  ASSERT_TRUE(section != nullptr && section->scalar_variable() != nullptr);
  const CSVarDescriptor& v = *section->scalar_variable();
  common::CUnitsCategory& temperature = app_->Units().Category(UnitCategoryIndex("Temperature"));
  ASSERT_EQ(v.unit_category(), UnitCategoryIndex("Temperature"));
  for (const auto& [unit, offset] : {std::pair{"K", 0.0}, std::pair{"C", 273.15}}) {
    for (std::size_t u = 0; u < temperature.units.size(); ++u)
      if (temperature.units[u].name == unit) temperature.current = static_cast<int>(u);
    ASSERT_EQ(temperature.CurrentUnit().name, unit);
    const MovieOverlays o = MovieOverlaysOf(*app_);
    EXPECT_NEAR(o.min, v.palette_min - offset, 1e-9) << unit;
    EXPECT_NEAR(o.max, v.palette_max - offset, 1e-9) << unit;
  }
}

// The movie settings' rules: what each kind opens with, "&Auto", a duration typed for time
// steps, the ranges OK checks, and what OK keeps.
TEST(AviFileFields, EachKindOpensWithItsRateAndDurationAndOkChecksTheRanges) {
  AviExportOptions stored;
  stored.auto_settings = 0;
  stored.frame_rate = 20;
  stored.time_step_frame_rate = 2.5;
  stored.compression.handler = kUncompressedCode;
  MovieFacts facts;
  facts.streamline_seconds = 7.2;
  facts.time_steps = 25;
  facts.sweep_rate = 40;
  facts.sweep_count = 52;
  AviFileFields lines = AviFieldsFor(stored, MovieKind::kStreamlines, facts);
  EXPECT_EQ(lines.duration, 8);
  EXPECT_EQ(lines.frame_rate, 20);
  EXPECT_EQ(AviFrameCount(lines), 160);
  facts.streamline_seconds = 0.3;
  EXPECT_EQ(AviFieldsFor(stored, MovieKind::kStreamlines, facts).duration, 1);
  // The time steps at half a frame a second whatever rate was stored: 25 steps, 50 s.
  AviFileFields steps = AviFieldsFor(stored, MovieKind::kTimeSteps, facts);
  EXPECT_EQ(steps.frame_rate, 0.5);
  EXPECT_EQ(steps.duration, 50);
  EXPECT_EQ(CheckAviFields(steps), "");
  // A duration typed is held to its range: three steps in 0.075 s are refused.
  facts.time_steps = 3;
  AviFileFields quick = AviFieldsFor(stored, MovieKind::kTimeSteps, facts);
  EXPECT_EQ(quick.duration, 6);
  quick.duration = 0.075;
  quick.duration_typed = true;
  EXPECT_NE(CheckAviFields(quick), "");
  facts.time_steps = 25;
  double rate = 0;
  ASSERT_TRUE(TimeStepRateForDuration(25, 10, rate));
  EXPECT_EQ(rate, 2.5);
  EXPECT_FALSE(TimeStepRateForDuration(25, 0.05, rate));
  EXPECT_FALSE(TimeStepRateForDuration(25, 1001, rate));
  const AviFileFields sweep = AviFieldsFor(stored, MovieKind::kSectionSweep, facts);
  EXPECT_EQ(sweep.frame_rate, 40);
  EXPECT_EQ(sweep.duration, 1.3);

  // "&Auto": streamlines and time steps get the default rate and coding each time, a sweep keeps both.
  for (MovieKind kind : {MovieKind::kStreamlines, MovieKind::kTimeSteps, MovieKind::kSectionSweep}) {
    AviFileFields f = AviFieldsFor(stored, kind, facts);
    ApplyAutoSettings(f);
    EXPECT_EQ(f.options.compression == MovieCompression(), kind != MovieKind::kSectionSweep) << static_cast<int>(kind);
  }
  ApplyAutoSettings(lines);
  EXPECT_EQ(lines.frame_rate, 15);

  // OK: a duration outside 0.1 .. 1000 s, or a streamline rate outside 1 .. 100 without auto, stays.
  AviFileFields f = AviFieldsFor(stored, MovieKind::kStreamlines, facts);
  EXPECT_EQ(CheckAviFields(f), "");
  f.frame_rate = 101;
  EXPECT_EQ(CheckAviFields(f), "Please enter a number between 1 and 100.");
  f.frame_rate = 10;
  f.duration = 0.05;
  EXPECT_EQ(CheckAviFields(f), "Please enter a number between 0.1 and 1000.");
  facts.sweep_count = 40400;  // 1010 s at 40 a second: cannot be confirmed
  EXPECT_NE(CheckAviFields(AviFieldsFor(stored, MovieKind::kSectionSweep, facts)), "");
  // What OK keeps: the rate of the kind, none for a sweep.
  AviExportOptions kept = stored;
  steps.frame_rate = 4;
  StoreAviFields(steps, kept);
  EXPECT_EQ(kept.time_step_frame_rate, 4);
  EXPECT_EQ(kept.frame_rate, 20);
  AviFileFields s2 = sweep;
  s2.frame_rate = 99;
  kept = stored;
  StoreAviFields(s2, kept);
  EXPECT_EQ(kept.frame_rate, 20);
  EXPECT_EQ(kept.time_step_frame_rate, 2.5);
}

class StreamlineAnimation : public ShellTest {
 protected:
  // The flow file open, its streamlines made as "Animate by Ribbons" makes them and the
  // animation that command starts stopped again by the bar's GO.
  void OpenWithStreamlines() {
    ASSERT_TRUE(app_->OpenDocumentFile(File("flow.plt").string()));
    scene_ = Main().FindFrame(FrameKind::model);
    ASSERT_NE(scene_, nullptr);
    bar_ = Main().VisualBar();
    EXPECT_FALSE(bar_->Control<wxButton>(kVisualAnimate)->IsEnabled());  // nothing to animate yet
    EXPECT_FALSE(bar_->Control<wxButton>(VisualMovieButtonId())->IsEnabled());
    wxCommandEvent ribbons(wxEVT_MENU, Wx(command::kAnimateRibbons));
    Main().ProcessWindowEvent(ribbons);
    ASSERT_TRUE(WxSession::PumpUntil([&] { return scene_->StreamlineAnimationRunning(); }, 10000));
    EXPECT_EQ(bar_->Control<wxButton>(kVisualAnimate)->GetToolTipText(), "Stop");
    EXPECT_FALSE(bar_->Control<wxSlider>(kVisualStreamlineCount)->IsEnabled());
    EXPECT_TRUE(bar_->Control<wxButton>(VisualMovieButtonId())->IsEnabled());
    Press(bar_->Control<wxButton>(kVisualAnimate));
    ASSERT_TRUE(WxSession::PumpUntil([&] { return !scene_->StreamlineAnimationRunning(); }, 10000));
    EXPECT_EQ(bar_->Control<wxButton>(kVisualAnimate)->GetToolTipText(), "Start");
    EXPECT_TRUE(bar_->Control<wxSlider>(kVisualStreamlineCount)->IsEnabled());
    EXPECT_EQ(scene_->Scene()->ParticleCount(), 0u);
  }
  CFloatingFrame* scene_ = nullptr;
  CVisualBar* bar_ = nullptr;
};

// The bar's start and stop buttons are pictures, not words cut to the button: a green triangle
// to start, a red square to stop, whichever runs (the animation, the domain's rotation).
TEST_F(StreamlineAnimation, TheBarsStartAndStopButtonsShowTheirPictures) {
  OpenWithStreamlines();
  const auto same = [](const wxBitmap& shown, const char* name) {
    const wxImage a = shown.ConvertToImage(), b = NamedPicture(name).ConvertToImage();
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
  };
  const wxImage start = NamedPicture("animation-start").ConvertToImage();
  ASSERT_TRUE(start.IsOk());
  // Green at the triangle's middle, red at the square's.
  EXPECT_GT(start.GetGreen(7, 8), 120);
  EXPECT_LT(start.GetRed(7, 8), 80);
  const wxImage stop = NamedPicture("animation-stop").ConvertToImage();
  EXPECT_GT(stop.GetRed(8, 8), 150);
  EXPECT_LT(stop.GetGreen(8, 8), 80);
  for (int id : {kVisualAnimate, kVisualRotate}) {
    auto* button = bar_->Control<wxButton>(id);
    EXPECT_TRUE(button->GetLabel().empty()) << id;
    EXPECT_TRUE(same(button->GetBitmap(), "animation-start")) << id;
    EXPECT_EQ(button->GetToolTipText(), "Start");
  }
  Press(bar_->Control<wxButton>(kVisualAnimate));
  ASSERT_TRUE(WxSession::PumpUntil([&] { return scene_->StreamlineAnimationRunning(); }, 10000));
  EXPECT_TRUE(same(bar_->Control<wxButton>(kVisualAnimate)->GetBitmap(), "animation-stop"));
  EXPECT_EQ(bar_->Control<wxButton>(kVisualAnimate)->GetToolTipText(), "Stop");
  EXPECT_TRUE(same(bar_->Control<wxButton>(kVisualRotate)->GetBitmap(), "animation-start"));
  Press(bar_->Control<wxButton>(kVisualRotate));
  EXPECT_TRUE(same(bar_->Control<wxButton>(kVisualRotate)->GetBitmap(), "animation-stop"));
  Press(bar_->Control<wxButton>(kVisualRotate));
  EXPECT_TRUE(same(bar_->Control<wxButton>(kVisualRotate)->GetBitmap(), "animation-start"));
}

// A uniform flow of 1 m/s along x: at the slow end of the bar's speed track (10 real seconds a
// second of flow) each 40 ms tick carries every particle 4 mm downstream.
TEST_F(StreamlineAnimation, TheBarsGoMovesParticlesWithTheUniformFlowByEachTick) {
  OpenWithStreamlines();
  wxSlider* speed = bar_->Control<wxSlider>(kVisualAnimationSpeed);
  speed->SetValue(0);
  wxCommandEvent slide(wxEVT_SLIDER, speed->GetId());
  slide.SetEventObject(speed);
  slide.SetInt(0);
  speed->ProcessWindowEvent(slide);
  ASSERT_DOUBLE_EQ(app_->Doc().streamline_settings.dAnimationSpeed, 10);
  Press(bar_->Control<wxButton>(kVisualAnimate));
  ASSERT_TRUE(WxSession::PumpUntil([&] { return scene_->StreamlineAnimationRunning(); }, 10000));
  // The ticks are the test's from here.
  scene_->AnimationTimer().Stop();
  scene_->ShowParticlesAt(0);
  const std::vector<float> released = scene_->Scene()->Particles();
  ASSERT_GT(released.size(), 0u);
  // Released at the lines' upstream ends, the faces x = 0.
  for (std::size_t p = 0; p < released.size(); p += 3) EXPECT_NEAR(released[p], 0.0, 1e-4);
  double flow = 0;
  for (int tick = 1; tick <= 5; ++tick) {
    flow = AdvanceFlowTime(flow, 0.04, scene_->particle_rules());
    scene_->ShowParticlesAt(flow);
    ExpectMovedAlongX(released, scene_->Scene()->Particles(), 0.004 * tick);
  }
  // The timer's own tick moves them the same way.
  scene_->AnimationTimer().Start(40);
  const std::vector<float> before = scene_->Scene()->Particles();
  ASSERT_TRUE(WxSession::PumpUntil([&] { return scene_->Scene()->Particles() != before; }, 10000));
  scene_->AnimationTimer().Stop();
  for (std::size_t p = 0; p < scene_->Scene()->Particles().size(); p += 3)
    EXPECT_NEAR(std::fmod(scene_->Scene()->Particles()[p] + 1e-5, 0.004), 0.0, 2e-5);
}

// The bar's AVI button: a film of one second (the longest line takes 1 s of flow at speed 1) at
// the streamline movies' rate, each frame the 3D view's picture with its particles where the
// clock has them, white over the lines.
TEST_F(StreamlineAnimation, TheBarsMovieHoldsTheParticlesFrameByFrame) {
  OpenWithStreamlines();
  app_->ExportImageSize().width = 120;
  app_->ExportImageSize().height = 100;
  app_->MiscSettings().avi.display_scale = 0;  // the view's picture alone
  AviExportOptions& avi = app_->MiscSettings().avi;
  avi.auto_settings = 0;  // the stored rate and coding: uncompressed, for exact pixels
  avi.frame_rate = 5;
  avi.compression.handler = kUncompressedCode;
  AcceptAviDialogs(Main());
  const fs::path movie = File("streamlines.avi");
  prompt_->files.push_back(movie.string());
  Press(bar_->Control<wxButton>(VisualMovieButtonId()));
  ASSERT_TRUE(WxSession::PumpUntil([&] { return fs::exists(movie); }, 30000));
  EXPECT_TRUE(prompt_->messages.empty());
  ASSERT_FALSE(prompt_->file_requests.empty());
  EXPECT_EQ(prompt_->file_requests.back().title, "Streamline animation to AVI file");
  EXPECT_FALSE(scene_->StreamlineAnimationRunning());
  EXPECT_EQ(scene_->Scene()->ParticleCount(), 0u);  // a stopped animation shows none again

  const video::testing::ReadAvi read = video::testing::Read(movie.string());
  ASSERT_TRUE(read.ok) << read.why;
  EXPECT_EQ(read.handler, "DIB ");
  EXPECT_EQ(read.width, 120u);
  EXPECT_EQ(read.height, 100u);
  EXPECT_DOUBLE_EQ(static_cast<double>(read.rate) / read.scale, 5.0);
  ASSERT_EQ(read.frames, 5u);
  gui::TDIBMem dib;
  ASSERT_TRUE(dib.Create(120, 100, 24, 0));
  ASSERT_TRUE(scene_->RenderImage(dib));
  const gui::TDIBMem bare = dib;  // no particles
  int particle_pixels = 0;
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    const wxImage frame = DecodeUncompressed(read.frame_bytes[static_cast<std::size_t>(n)], 120, 100);
    ASSERT_TRUE(frame.IsOk());
    // Frame n is n / 5 s into the film: at speed 1 the particles are n / 5 m downstream.
    scene_->ShowParticlesAt(AdvanceFlowTime(0, n / 5.0, scene_->particle_rules()));
    for (std::size_t p = 0; p < scene_->Scene()->Particles().size(); p += 3)
      ASSERT_NEAR(scene_->Scene()->Particles()[p], 0.2 * n, 1e-4);
    ASSERT_TRUE(scene_->RenderImage(dib));
    int moved = 0, white = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 120; ++x) {
        const gui::RgbQuad want = dib.Pixel(x, y), plain = bare.Pixel(x, y);
        ASSERT_EQ(frame.GetRed(x, y), want.red) << x << "," << y;
        ASSERT_EQ(frame.GetGreen(x, y), want.green) << x << "," << y;
        ASSERT_EQ(frame.GetBlue(x, y), want.blue) << x << "," << y;
        // White particles brighten what lies under them (translucent ribbons drawn over them
        // included); their centres in front are white.
        if (want.red != plain.red || want.green != plain.green || want.blue != plain.blue) {
          ++moved;
          EXPECT_GT(want.red + want.green + want.blue, plain.red + plain.green + plain.blue) << x << "," << y;
          white += frame.GetRed(x, y) + frame.GetGreen(x, y) + frame.GetBlue(x, y) == 3 * 255;
        }
      }
    EXPECT_GT(white, 0);
    particle_pixels += moved;
  }
  scene_->ClearParticles();
  EXPECT_GT(particle_pixels, 5);

  // The dialog's own duration and rate: 2 s at 4 a second are 8 frames at 4 a second; a rate
  // beyond 100 keeps the dialog open with its message; Cancel writes nothing.
  const fs::path set = File("streamlines-set.avi");
  prompt_->files.push_back(set.string());
  bool refused = false;
  Main().on_avi_dialog = [&](CAviFileDlg& d) {
    d.CallAfter([&] {
      static_cast<wxTextCtrl*>(d.FindWindow(kAviDuration))->ChangeValue("2");
      static_cast<wxTextCtrl*>(d.FindWindow(kAviFrameRate))->ChangeValue("400");
      refused = !d.Accept() && d.IsShown();
      static_cast<wxTextCtrl*>(d.FindWindow(kAviFrameRate))->ChangeValue("4");
      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
      d.ProcessWindowEvent(ok);
      if (d.IsModal()) d.EndModal(wxID_CANCEL);  // refused: the test fails below, it does not wait
    });
  };
  Press(bar_->Control<wxButton>(VisualMovieButtonId()));
  ASSERT_TRUE(WxSession::PumpUntil([&] { return fs::exists(set); }, 30000));
  EXPECT_TRUE(refused);
  ASSERT_FALSE(prompt_->messages.empty());
  EXPECT_EQ(prompt_->messages.back().text, "Please enter a number between 1 and 100.");
  EXPECT_EQ(avi.frame_rate, 4);  // kept for the next movie
  const video::testing::ReadAvi by_dialog = video::testing::Read(set.string());
  ASSERT_TRUE(by_dialog.ok) << by_dialog.why;
  EXPECT_EQ(by_dialog.frames, 8u);
  EXPECT_DOUBLE_EQ(static_cast<double>(by_dialog.rate) / by_dialog.scale, 4.0);
  const fs::path declined = File("streamlines-declined.avi");
  prompt_->files.push_back(declined.string());
  Main().on_avi_dialog = [](CAviFileDlg& d) {
    d.CallAfter([&d] {
      wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
      d.ProcessWindowEvent(cancel);
    });
  };
  wxCommandEvent menu(wxEVT_MENU, Wx(command::kStreamlineMovie));
  Main().ProcessWindowEvent(menu);
  WxSession::Pump();
  EXPECT_FALSE(fs::exists(declined));
  EXPECT_EQ(avi.frame_rate, 4);
  prompt_->messages.clear();

  // Cancelled at the second frame: no file. A limit below three frames: a valid file of two.
  const fs::path cancelled = File("streamlines-cancelled.avi");
  int seen = 0;
  EXPECT_FALSE(ExportStreamlineMovieTo(*app_, cancelled.string(), [&](gui::ProgressWindow& p) {
    if (++seen == 2) p.RequestCancel();
  }));
  EXPECT_FALSE(fs::exists(cancelled));
  const std::size_t frame_bytes = read.frame_bytes[0].size();
  const fs::path limited = File("streamlines-limited.avi");
  // Headers and the movi list's head (224 bytes), idx1's head, and per frame its chunk and entry.
  EXPECT_TRUE(ExportStreamlineMovieTo(*app_, limited.string(), {}, 224 + 8 + 3 * (frame_bytes + 8 + 16) - 1));
  ASSERT_FALSE(prompt_->messages.empty());
  EXPECT_NE(prompt_->messages.back().text.find("largest size"), std::string::npos);
  const video::testing::ReadAvi cut = video::testing::Read(limited.string());
  ASSERT_TRUE(cut.ok) << cut.why;
  EXPECT_EQ(cut.frames, 2u);
  EXPECT_EQ(cut.frame_bytes[0], read.frame_bytes[0]);
}

}  // namespace
}  // namespace viewer::shell::testing
