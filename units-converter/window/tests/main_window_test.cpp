// The main window: the first start, live conversions both ways, expressions, leaving with a
// modified table, and what a restart keeps.
#include <wx/display.h>

#include "platform/gui/profile.hpp"
#include "window/pictures.hpp"
#include "table/units_table.hpp"
#include "testing/ini_struct_text.hpp"
#include "window/tests/unitra_fixture.hpp"

namespace unitra::window::testing {
namespace {

TEST_F(UnitraTest, TheFirstStartConvertsLengthLiveBothWays) {
  MainDialog* main = Main();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->IsShown());
  EXPECT_EQ(gui::FromWx(main->GetTitle()), "Unitra");
  EXPECT_EQ(app_->ReadFrom(), SettingsPlace::ini_file);  // no profile yet, no file either
  EXPECT_EQ(app_->Units().table.Name(), "Default units table");
  EXPECT_EQ(app_->Settings().precision, 6);
  EXPECT_EQ(Chosen(main, kQuantityList), "Length");
  EXPECT_EQ(Chosen(main, kUnit1), "in");
  EXPECT_EQ(Chosen(main, kUnit2), "mm");
  // Centred on the screen, minimise box but no resizing.
  const wxRect screen = wxDisplay(0u).GetGeometry();
  const wxRect window = main->GetRect();
  EXPECT_NEAR(window.x + window.width / 2, screen.width / 2, 2);
  EXPECT_NEAR(window.y + window.height / 2, screen.height / 2, 2);
  EXPECT_TRUE(main->HasFlag(wxMINIMIZE_BOX));
  EXPECT_FALSE(main->HasFlag(wxRESIZE_BORDER) || main->HasFlag(wxMAXIMIZE_BOX));
  EXPECT_EQ(main->GetClientSize(), main->ConvertDialogToPixels(wxSize(166, 100)));

  Type(main, kValue1, "1");
  EXPECT_EQ(Text(main, kValue2), "25.4");
  Type(main, kValue2, "127");
  EXPECT_EQ(Text(main, kValue1), "5");
  ChooseItem(main, kUnit1, "m");  // value 2 stays, value 1 recomputed
  EXPECT_EQ(Text(main, kValue1), "0.127");
  EXPECT_EQ(Text(main, kValue2), "127");
  ChooseItem(main, kUnit2, "km");  // value 1 stays, value 2 recomputed
  EXPECT_EQ(Text(main, kValue2), "0.000127");
  ChooseItem(main, kQuantityList, "Angle");
  EXPECT_EQ(Text(main, kValue1), "0");
  EXPECT_EQ(Text(main, kValue2), "0");
  EXPECT_EQ(Chosen(main, kUnit1), "deg");
  // Four conversions the user started; the program's own writes to the fields started none.
  EXPECT_EQ(main->ConversionsStarted(), 4);
}

TEST_F(UnitraTest, ExpressionsConvertWithExactNamesAndEnterClosesNothing) {
  MainDialog* main = Main();
  ASSERT_NE(main, nullptr);
  ChooseItem(main, kQuantityList, "Angle");
  ChooseItem(main, kUnit1, "rad");
  ChooseItem(main, kUnit2, "deg");
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{"2*pi", "360"}, Case{"SIN(1)", "Error"}, Case{"1+", "Error"}, Case{"pi/2", "90"}}) {
    Type(main, kValue1, c.typed);
    EXPECT_EQ(Text(main, kValue2), c.shown) << c.typed;
  }
  wxCommandEvent enter(wxEVT_TEXT_ENTER, kValue1);
  enter.SetEventObject(main->FindWindow(kValue1));
  main->FindWindow(kValue1)->GetEventHandler()->ProcessEvent(enter);
  WxSession::Pump();
  EXPECT_EQ(Main(), main);
  EXPECT_TRUE(main->IsShown());
  EXPECT_TRUE(prompt_->messages.empty());

  // Dragged by a bare part of the window, it moves with the mouse.
  main->Move(300, 200);
  WxSession::PumpUntil([&] { return main->GetPosition() == wxPoint(300, 200); }, 1000);
  auto mouse = [&](wxEventType type, int x, int y) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.m_leftDown = type != wxEVT_LEFT_UP;
    event.SetEventObject(main);
    main->GetEventHandler()->ProcessEvent(event);
  };
  const wxPoint bare = main->ConvertDialogToPixels(wxPoint(2, 98));
  mouse(wxEVT_LEFT_DOWN, bare.x, bare.y);
  mouse(wxEVT_MOTION, bare.x + 40, bare.y + 25);
  mouse(wxEVT_LEFT_UP, bare.x + 40, bare.y + 25);
  WxSession::PumpUntil([&] { return main->GetPosition() == wxPoint(340, 225); }, 1000);
  EXPECT_EQ(main->GetPosition(), wxPoint(340, 225));
}

TEST(UnitraPictures, TheLogoIsItsBandWithTheNameInWhite) {
  gui::testing::WxSession session;
  ASSERT_TRUE(session.Started());
  const wxImage logo = DrawLogo(wxSize(240, 48)).ConvertToImage();
  ASSERT_EQ(logo.GetWidth(), 240);
  // The band at the corners, the scale's yellow at its middle tick, white letters at the centre.
  for (const wxPoint at : {wxPoint(0, 0), wxPoint(239, 0), wxPoint(1, 20)}) {
    EXPECT_EQ(logo.GetRed(at.x, at.y), kLogoRed) << at.x << "," << at.y;
    EXPECT_EQ(logo.GetGreen(at.x, at.y), kLogoGreen);
    EXPECT_EQ(logo.GetBlue(at.x, at.y), kLogoBlue);
  }
  EXPECT_EQ(logo.GetRed(120, 46), 0xF2);
  EXPECT_EQ(logo.GetBlue(120, 46), 0x34);
  int white = 0;
  for (int x = 60; x < 180; ++x) white += logo.GetRed(x, 18) > 0xF0 && logo.GetBlue(x, 18) > 0xF0;
  EXPECT_GT(white, 0);
}

TEST_F(UnitraTest, LeavingWithAModifiedTableAsksAndKeepsRunningUntilItIsSaved) {
  MainDialog* main = Main();
  ASSERT_NE(main, nullptr);
  app_->Units().modified = true;
  app_->Units().table.AddQuantity().Reset("Flux");
  fs::create_directories(File("folder"));
  WriteAll(File("plain"), "a file, not a folder");
  const std::string saved = File("folder/saved.var").string();

  prompt_->answers = {gui::Answer::cancel};  // Cancel in the question
  main->Close();
  WxSession::Pump();
  ASSERT_EQ(Main(), main);
  ASSERT_EQ(prompt_->messages.size(), 1u);
  EXPECT_EQ(prompt_->messages[0].text, "Units Table has not been saved.\nDo you want to save it before exit?");
  EXPECT_EQ(prompt_->messages[0].title, "Unitra");
  EXPECT_EQ(prompt_->messages[0].buttons, gui::Buttons::yes_no_cancel);

  prompt_->answers = {gui::Answer::yes};  // Yes, then Cancel in the save dialog
  main->Close();
  WxSession::Pump();
  ASSERT_EQ(Main(), main);
  ASSERT_EQ(prompt_->file_requests.size(), 1u);
  EXPECT_TRUE(prompt_->file_requests[0].save);
  EXPECT_EQ(prompt_->file_requests[0].filter, kUnitsFilter);
  EXPECT_EQ(prompt_->file_requests[0].default_extension, "var");

  prompt_->answers = {gui::Answer::yes};  // a folder that is a plain file: told, kept running
  prompt_->files = {File("plain/units.var").string()};
  main->Close();
  WxSession::Pump();
  ASSERT_EQ(Main(), main);
  ASSERT_EQ(prompt_->messages.size(), 4u);
  EXPECT_NE(prompt_->messages[3].text.find(File("plain/units.var").string()), std::string::npos);
  EXPECT_TRUE(app_->Units().modified);

  prompt_->answers = {gui::Answer::yes};
  prompt_->files = {saved};
  main->Close();
  WxSession::Pump();
  EXPECT_EQ(Main(), nullptr);
  EXPECT_EQ(app_->Units().path, saved);
  TUnitsTable back;
  ASSERT_TRUE(back.LoadFile(saved));
  EXPECT_EQ(back.QuantityCount(), 27);
  EXPECT_EQ(back.Quantity(26).Name(), "Flux");
  session_.reset();
  // The next start opens the saved file.
  Start();
  EXPECT_EQ(app_->Units().path, saved);
  EXPECT_EQ(app_->Units().table.QuantityCount(), 27);
}

TEST_F(UnitraTest, EscapeAnsweredNoEndsWithoutSaving) {
  MainDialog* main = Main();
  ASSERT_NE(main, nullptr);
  app_->Units().modified = true;
  prompt_->answers = {gui::Answer::no};
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(main->FindWindow(kValue1));
  main->FindWindow(kValue1)->GetEventHandler()->ProcessEvent(escape);
  WxSession::Pump();
  EXPECT_EQ(Main(), nullptr);
  EXPECT_EQ(prompt_->messages.size(), 1u);
  EXPECT_TRUE(prompt_->file_requests.empty());
  EXPECT_TRUE(app_->Units().path.empty());
}

TEST_F(UnitraTest, ARestartKeepsThePlaceTheOptionsAndEveryQuantitysUnits) {
  MainDialog* main = Main();
  ASSERT_NE(main, nullptr);
  ChooseItem(main, kUnit1, "m");
  ChooseItem(main, kUnit2, "km");
  ChooseItem(main, kQuantityList, "Angle");
  ChooseItem(main, kUnit1, "rad");
  ChooseItem(main, kUnit2, "grad");
  app_->Settings().precision = 9;
  app_->Settings().copy_to_clipboard = true;
  app_->Settings().always_on_top = true;
  app_->Settings().hide_logo = true;
  EXPECT_EQ(main->GetClientSize(), main->ConvertDialogToPixels(wxSize(166, 100)));  // at the next start
  main->Move(100, 120);
  WxSession::PumpUntil([&] { return main->GetPosition() == wxPoint(100, 120); }, 1000);
  ASSERT_EQ(main->GetPosition(), wxPoint(100, 120));
  Stop();
  ASSERT_TRUE(fs::exists(ProfileFile()));
  EXPECT_FALSE(fs::exists(File("unitra.ini")));

  Start();
  main = Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(app_->ReadFrom(), SettingsPlace::profile);
  EXPECT_EQ(main->GetPosition(), wxPoint(100, 120));
  EXPECT_EQ(app_->Settings().precision, 9);
  EXPECT_TRUE(app_->Settings().copy_to_clipboard);
  EXPECT_TRUE(main->HasFlag(wxSTAY_ON_TOP));
  EXPECT_EQ(main->GetClientSize(), main->ConvertDialogToPixels(wxSize(166, 70)));
  EXPECT_EQ(Chosen(main, kQuantityList), "Angle");
  EXPECT_EQ(Chosen(main, kUnit1), "rad");
  EXPECT_EQ(Chosen(main, kUnit2), "grad");
  ChooseItem(main, kQuantityList, "Length");
  EXPECT_EQ(Chosen(main, kUnit1), "m");
  EXPECT_EQ(Chosen(main, kUnit2), "km");
  Stop();

  // Stored on another screen: centred.
  {
    gui::Profile profile(kProfileName);
    ASSERT_EQ(profile.ReadInt("Layout", "ScreenRes"), (1024 << 16) | 1280);
    profile.WriteInt("Layout", "ScreenRes", (768 << 16) | 1024);
    ASSERT_TRUE(profile.Save());
  }
  Start();
  ASSERT_NE(Main(), nullptr);
  const wxRect window = Main()->GetRect();
  EXPECT_NEAR(window.x + window.width / 2, 1280 / 2, 2);
  EXPECT_EQ(app_->Settings().precision, 9);
}

using unitra::testing::IniStructText;

TEST_F(UnitraTest, TheInitialisationFileServesWhenTheProfileCannot) {
  Stop();
  // The configuration folder is a plain file: no profile can be read or written.
  fs::remove_all(folder_ / "config");
  WriteAll(folder_ / "config", "not a folder");
  std::vector<std::int32_t> pairs(2 * 26, 0);
  pairs[2 * 11] = 1;      // Length: m
  pairs[2 * 11 + 1] = 5;  // to km
  WriteAll(File("unitra.ini"), "[Units]\r\nCurrentValue=11\r\nCurrentUnits=" + IniStructText(pairs) +
                                   "\r\n[Layout]\r\nPrecision=3\r\nWindowX=200\r\nWindowY=150\r\nScreenRes=" +
                                   IniStructText({1280, 1024}) + "\r\n");
  Start();
  ASSERT_NE(Main(), nullptr);
  EXPECT_EQ(app_->ReadFrom(), SettingsPlace::ini_file);
  EXPECT_EQ(app_->Settings().precision, 3);
  EXPECT_EQ(Main()->GetPosition(), wxPoint(200, 150));
  EXPECT_EQ(Chosen(Main(), kUnit1), "m");
  EXPECT_EQ(Chosen(Main(), kUnit2), "km");
  app_->Settings().precision = 4;
  Stop();
  EXPECT_FALSE(fs::is_directory(folder_ / "config"));
  const std::string ini = ReadAll(File("unitra.ini"));
  EXPECT_NE(ini.find("Precision=4\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("ScreenRes=" + IniStructText({1280, 1024}) + "\n"), std::string::npos) << ini;

  // A structure whose checksum is wrong is ignored: the units of the first start.
  WriteAll(File("unitra.ini"), "[Units]\nCurrentValue=11\nCurrentUnits=" + IniStructText(pairs, 1) + "\n");
  Start();
  EXPECT_EQ(Chosen(Main(), kUnit1), "in");
  EXPECT_EQ(Chosen(Main(), kUnit2), "mm");
}

TEST_F(UnitraTest, AUnitsFileNamedByTheSettingsLoadsOrFailsAsTheEngineSays) {
  const std::string cut = "Unitra-ASCII--V1.000\nCut\n2\nDistance\n2\nmm\n0.001\n0\nmi";
  const std::string huge = "Unitra-ASCII--V1.000\nHuge\n99999999\nDistance\n";
  const std::string letters = "Unitra-ASCII--V1.000\nLetters\n2\nDistance\n1\nmm\nabc\n0\nTime\n1\ns\n1\n0\n";
  struct Case {
    const char* name;
    const std::string& text;
    const char* table;  // the table the program then uses
    int quantities;
  };
  for (const Case& c : {Case{"cut.var", cut, "Cut", 2}, Case{"huge.var", huge, "Default units table", 26},
                        Case{"letters.var", letters, "Letters", 2}}) {
    Stop();
    WriteAll(File(c.name), c.text);
    WriteAll(File("unitra.ini"), "[Units]\nUnitsFile=" + File(c.name).string() + "\n");
    fs::remove_all(folder_ / "config" / "Vornholt");
    Start();
    ASSERT_NE(Main(), nullptr) << c.name;
    EXPECT_EQ(app_->Units().table.Name(), c.table) << c.name;
    EXPECT_EQ(app_->Units().table.QuantityCount(), c.quantities) << c.name;
    // The window works on whatever loaded.
    Type(Main(), kValue1, "2");
    EXPECT_FALSE(Text(Main(), kValue2).empty());
  }
}

// Offsets on both sides of a conversion, through the main window: the built-in table's
// temperatures, then the same units from a units file in the format the program writes (the
// degree sign as the file's byte 0xB0, the numbers at 16 digits), loaded at a start.
TEST_F(UnitraTest, TemperaturesConvertThroughTheirOffsetsFromTheBuiltInTableAndAUnitsFile) {
  const auto convert = [&](const std::string& table) {
    ASSERT_NE(Main(), nullptr) << table;
    ChooseItem(Main(), kQuantityList, "Temperature");
    ChooseItem(Main(), kUnit1, "\u00b0F");
    ChooseItem(Main(), kUnit2, "\u00b0C");
    Type(Main(), kValue1, "20");
    EXPECT_EQ(Text(Main(), kValue2), "-6.66667") << table;  // (20 - 32) x 5 / 9
    Type(Main(), kValue2, "100");
    EXPECT_EQ(Text(Main(), kValue1), "212") << table;
    ChooseItem(Main(), kUnit1, "\u00b0K");  // 100 degrees Celsius stay, their kelvins shown
    EXPECT_EQ(Text(Main(), kValue1), "373.15") << table;
    Type(Main(), kValue1, "0");
    EXPECT_EQ(Text(Main(), kValue2), "-273.15") << table;
  };
  convert("the built-in table");
  Stop();
  WriteAll(File("heat.var"), "Unitra-ASCII--V1.000\nHeat\n1\nTemperature\n3\n"
                             "\xb0K\n1\n0\n"
                             "\xb0" "C\n1\n273.15\n"
                             "\xb0" "F\n0.5555555555555556\n255.3722222222222\n");
  WriteAll(File("unitra.ini"), "[Units]\nUnitsFile=" + File("heat.var").string() + "\n");
  fs::remove_all(folder_ / "config" / "Vornholt");
  Start();
  ASSERT_NE(Main(), nullptr);
  EXPECT_EQ(app_->Units().table.Name(), "Heat");
  EXPECT_EQ(app_->Units().table.QuantityCount(), 1);
  convert("heat.var");
}

}  // namespace
}  // namespace unitra::window::testing
