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

TEST(GlCanvas, ACanvasMadeAfterAnotherIsGoneStartsFromANewContextsState) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  auto* first_frame = new wxFrame(nullptr, wxID_ANY, "first", wxDefaultPosition, wxSize(200, 200));
  auto* first = new gui::GlCanvas(first_frame, wxID_ANY, wxSize(64, 48));
  first_frame->Show();
  ASSERT_TRUE(WxSession::PumpUntil([&] { return first->IsShownOnScreen() && first->MakeCurrent(); }));
  // State a view leaves behind, of the kinds the attribute stacks keep and of those they do not.
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
  glColor3f(0.0f, 0.0f, 1.0f);
  glNormal3f(1.0f, 0.0f, 0.0f);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glMatrixMode(GL_PROJECTION);
  glTranslatef(1, 2, 3);
  glMatrixMode(GL_MODELVIEW);
  glScalef(2, 2, 2);
  glMatrixMode(GL_PROJECTION);
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  first_frame->Destroy();
  WxSession::Pump();

  auto* frame = new wxFrame(nullptr, wxID_ANY, "second", wxDefaultPosition, wxSize(200, 200));
  auto* canvas = new gui::GlCanvas(frame, wxID_ANY, wxSize(64, 48));
  frame->Show();
  ASSERT_TRUE(WxSession::PumpUntil([&] { return canvas->IsShownOnScreen() && canvas->MakeCurrent(); }));
  EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_FALSE);
  EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_FALSE);
  GLfloat clear[4] = {1, 1, 1, 1}, colour[4] = {0, 0, 0, 0}, normal[3] = {0, 0, 0};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glGetFloatv(GL_CURRENT_NORMAL, normal);
  EXPECT_EQ((std::vector<GLfloat>(clear, clear + 4)), (std::vector<GLfloat>{0, 0, 0, 0}));
  EXPECT_EQ((std::vector<GLfloat>(colour, colour + 4)), (std::vector<GLfloat>{1, 1, 1, 1}));
  EXPECT_EQ((std::vector<GLfloat>(normal, normal + 3)), (std::vector<GLfloat>{0, 0, 1}));
  GLint binding = -1, mode = 0, array = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &array);
  EXPECT_EQ(binding, 0);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_EQ(array, 0);
  const std::vector<GLfloat> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (GLenum matrix : {GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX}) {
    std::vector<GLfloat> m(16, -1);
    glGetFloatv(matrix, m.data());
    EXPECT_EQ(m, identity) << matrix;
  }
  // It still draws: the clear colour set now is what its pixels show.
  glViewport(0, 0, 64, 48);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels = canvas->ReadPixels(w, h);
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(PixelAt(pixels, w, w / 2, h / 2), (Rgb{0, 255, 0}));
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
