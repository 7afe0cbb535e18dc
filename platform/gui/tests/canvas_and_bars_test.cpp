#include <gtest/gtest.h>

#include "platform/gui/bars.hpp"
#include "platform/gui/gl_canvas.hpp"
#include "platform/gui/testing/wx_session.hpp"

namespace {

using gui::testing::WxSession;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
Rgb PixelAt(const std::vector<std::uint8_t>& p, int width, int x, int y) {
  std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
  return {p[i], p[i + 1], p[i + 2]};
}

TEST(GlCanvas, DrawsAndReadsItsPixelsBack) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxDefaultPosition, wxSize(200, 200));
  auto* canvas = new gui::GlCanvas(frame, wxID_ANY, wxSize(64, 48));
  frame->Show();
  ASSERT_TRUE(WxSession::PumpUntil([&] { return canvas->IsShownOnScreen() && canvas->MakeCurrent(); }));
  wxSize size = canvas->GetClientSize();
  glViewport(0, 0, size.x, size.y);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A green square over the middle half of the canvas.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3f(0.0f, 1.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex2f(-0.5f, -0.5f);
  glVertex2f(0.5f, -0.5f);
  glVertex2f(0.5f, 0.5f);
  glVertex2f(-0.5f, 0.5f);
  glEnd();
  glFinish();
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels = canvas->ReadPixels(w, h);
  ASSERT_EQ(w, size.x);
  ASSERT_EQ(h, size.y);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(w * h * 3));
  EXPECT_EQ(PixelAt(pixels, w, 1, 1), (Rgb{255, 0, 0}));
  EXPECT_EQ(PixelAt(pixels, w, w - 2, h - 2), (Rgb{255, 0, 0}));
  EXPECT_EQ(PixelAt(pixels, w, w / 2, h / 2), (Rgb{0, 255, 0}));
  // The square's edges lie at a quarter of the size from each side.
  EXPECT_EQ(PixelAt(pixels, w, w / 4 - 2, h / 2), (Rgb{255, 0, 0}));
  EXPECT_EQ(PixelAt(pixels, w, w / 4 + 2, h / 2), (Rgb{0, 255, 0}));
  EXPECT_NE(glGetString(GL_VERSION), nullptr);
  EXPECT_NE(glGenBuffers, nullptr);  // an entry point loaded by GLEW
  // The same picture as a DIB: top left red, middle green (Pixel counts rows from the top).
  gui::TDIBMem dib;
  ASSERT_TRUE(canvas->ReadImage(dib));
  EXPECT_EQ(dib.Width(), w);
  EXPECT_EQ(dib.Pixel(1, 1), (gui::RgbQuad{0, 0, 255, 0}));
  EXPECT_EQ(dib.Pixel(w / 2, h / 2), (gui::RgbQuad{0, 255, 0, 0}));
  // A second canvas sharing the first one's context sees its objects.
  GLuint texture = 0;
  glGenTextures(1, &texture);
  auto* second = new gui::GlCanvas(frame, wxID_ANY, wxSize(32, 32), canvas->Context());
  second->SetPosition(wxPoint(100, 0));
  ASSERT_TRUE(WxSession::PumpUntil([&] { return second->IsShownOnScreen() && second->MakeCurrent(); }));
  EXPECT_EQ(glIsTexture(texture), GL_FALSE);  // generated but never bound: not yet a texture
  glBindTexture(GL_TEXTURE_2D, texture);
  ASSERT_TRUE(canvas->MakeCurrent());
  EXPECT_EQ(glIsTexture(texture), GL_TRUE);
  frame->Destroy();
  WxSession::Pump();
}

wxAuiToolBar* MakeBar(wxFrame* frame, int buttons) {
  auto* bar = new wxAuiToolBar(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE);
  wxBitmap icon(16, 15);
  for (int i = 0; i < buttons; ++i) bar->AddTool(33000 + i, "tool", icon);
  return bar;
}

TEST(BarManager, StacksBarsAndSizesFromTheShownOnes) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bars", wxDefaultPosition, wxSize(600, 300));
  {
    gui::BarManager bars(frame);
    wxAuiToolBar* standard = MakeBar(frame, 10);
    wxAuiToolBar* tools = MakeBar(frame, 4);
    bars.AddBar(standard, "Standard", "Standard");
    bars.AddBar(tools, "Tools", "Tools");
    bars.Update();
    frame->Show();
    WxSession::Pump();
    wxSize both = bars.ShownBarsSize();
    EXPECT_EQ(both.x, standard->GetBestSize().x);
    EXPECT_EQ(both.y, standard->GetBestSize().y + tools->GetBestSize().y);
    EXPECT_GT(standard->GetBestSize().x, tools->GetBestSize().x);
    // Stacked: Tools on the row under Standard.
    ASSERT_TRUE(WxSession::PumpUntil([&] { return tools->GetPosition().y > 0; }));
    EXPECT_GE(tools->GetPosition().y, standard->GetPosition().y + standard->GetSize().y);
    bars.ShowBar("Standard", false);
    bars.Update();
    EXPECT_FALSE(bars.IsBarShown("Standard"));
    EXPECT_TRUE(bars.IsBarShown("Tools"));
    EXPECT_EQ(bars.ShownBarsSize(), tools->GetBestSize());
    bars.ShowBar("Tools", false);
    EXPECT_EQ(bars.ShownBarsSize(), wxSize(0, 0));
    EXPECT_EQ(bars.Bar("Tools"), tools);
    EXPECT_EQ(bars.Bar("None"), nullptr);
  }
  frame->Destroy();
  WxSession::Pump();
}

}  // namespace
