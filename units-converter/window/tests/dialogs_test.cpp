// The options dialog, the units editor and help, reached through the main window's buttons.
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/spinbutt.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sstream>

#include "table/units_table.hpp"
#include "units-converter/window/tests/test_paths.hpp"
#include "window/tests/unitra_fixture.hpp"

namespace unitra::window::testing {
namespace {

std::string ClipboardText() {
  wxClipboardLocker lock;
  if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return "(no text)";
  wxTextDataObject data;
  wxTheClipboard->GetData(data);
  return gui::FromWx(data.GetText());
}

void Check(wxDialog& dialog, int id, bool on) {
  auto* box = Control<wxCheckBox>(&dialog, id);
  ASSERT_NE(box, nullptr) << id;
  box->SetValue(on);
}

TEST_F(UnitraTest, OptionsSetPrecisionStayOnTopAndTheClipboard) {
  MainDialog* main = Main();
  ASSERT_NE(main, nullptr);
  ChooseItem(main, kUnit1, "m");
  ChooseItem(main, kUnit2, "mm");
  // Cancel changes nothing.
  InModal([&] { Click(main, kOptionsButton); }, [&](wxDialog& options) {
    EXPECT_EQ(gui::FromWx(options.GetTitle()), "Options");
    EXPECT_EQ(Text(&options, kPrecisionEdit), "6");
    Type(&options, kPrecisionEdit, "3");
    Check(options, kAlwaysOnTopBox, true);
    Click(&options, wxID_CANCEL);
  });
  EXPECT_EQ(app_->Settings().precision, 6);
  EXPECT_FALSE(main->HasFlag(wxSTAY_ON_TOP));

  InModal([&] { Click(main, kOptionsButton); }, [&](wxDialog& options) {
    auto* spin = Control<wxSpinButton>(&options, kPrecisionSpin);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetMin(), 0);
    EXPECT_EQ(spin->GetMax(), 20);
    Type(&options, kPrecisionEdit, "3");
    EXPECT_EQ(spin->GetValue(), 3);  // the arrows step from the typed number
    Check(options, kAlwaysOnTopBox, true);
    Check(options, kClipboardBox, true);
    Click(&options, wxID_OK);
  });
  EXPECT_EQ(app_->Settings().precision, 3);
  EXPECT_TRUE(main->HasFlag(wxSTAY_ON_TOP));  // at once
  Type(main, kValue1, "1/3");
  EXPECT_EQ(Text(main, kValue2), "333");
  EXPECT_EQ(ClipboardText(), "333");
  Type(main, kValue2, "2500");
  EXPECT_EQ(ClipboardText(), "2.5");
}

void AddFile(wxZipOutputStream& zip, const char* name, const std::string& text) {
  zip.PutNextEntry(name);
  zip.Write(text.data(), text.size());
}

// A help book with the options' topic (40) only.
void MakeBook(const fs::path& path) {
  wxFFileOutputStream file(path.string());
  wxZipOutputStream zip(file);
  AddFile(zip, "unitra.hhp",
          "[OPTIONS]\nContents file=contents.hhc\nTitle=Unitra\nDefault topic=start.html\n\n[FILES]\nstart.html\n"
          "options.html\n");
  AddFile(zip, "contents.hhc",
          "<HTML><BODY><UL>\n"
          "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Start\">"
          "<param name=\"Local\" value=\"start.html\"></OBJECT>\n"
          "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Options\">"
          "<param name=\"Local\" value=\"options.html\"><param name=\"ID\" value=40></OBJECT>\n"
          "</UL></BODY></HTML>\n");
  AddFile(zip, "start.html", "<html><body>Start</body></html>");
  AddFile(zip, "options.html", "<html><body>Options</body></html>");
  zip.Close();
  file.Close();
}

TEST_F(UnitraTest, HelpOpensItsTopicOrSaysTheTopicIsMissing) {
  MainDialog* main = Main();
  ASSERT_NE(main, nullptr);
  Click(main, kHelpButton);  // no book at all
  ASSERT_EQ(prompt_->messages.size(), 1u);
  EXPECT_EQ(prompt_->messages[0].text, kNoHelpTopicText);
  EXPECT_EQ(prompt_->messages[0].buttons, gui::Buttons::ok);
  Stop();

  MakeBook(File("kelvia.htb"));
  Start();
  main = Main();
  ASSERT_NE(main, nullptr);
  // Help over a modal dialog is modal itself: it is looked at and closed from inside.
  std::string opened;
  InModal([&] { Click(main, kOptionsButton); }, [&](wxDialog& options) {
    wxTheApp->CallAfter([&] {
      wxHtmlHelpController* help = app_->Help()->Controller();
      if (help == nullptr || help->GetHelpWindow() == nullptr) return;
      opened = gui::FromWx(help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage());
      EXPECT_TRUE(WxSession::CloseAsItsUserDoes(help->GetFrame()));
    });
    Click(&options, kHelpButton);
  });
  EXPECT_NE(opened.find("options.html"), std::string::npos) << opened;
  EXPECT_TRUE(prompt_->messages.empty());
  Click(main, kHelpButton);  // the book has no topic 10: the message, not the contents
  ASSERT_EQ(prompt_->messages.size(), 1u);
  EXPECT_EQ(prompt_->messages[0].text, kNoHelpTopicText);
  // Help open beside the window: closing the window closes it too, so that the program ends.
  app_->ShowHelpTopic(kOptionsHelpTopic);
  ASSERT_EQ(prompt_->messages.size(), 1u);
  main->Close();
  EXPECT_TRUE(WxSession::PumpUntil([] { return wxTopLevelWindows.empty(); }, 2000));
}

// The book the build makes from docs/help/unitra: F1 (as the Help button) in the main window,
// the options and the units editor opens that window's page, its title and heading; every topic
// the program asks for is in it; no "doesn't exist" on the way.
TEST_F(UnitraTest, TheBuiltHelpBookOpensAtEachWindowsPageWithF1) {
#ifndef SUITE_HELP_BOOKS
  GTEST_SKIP() << "this build has no help books (python3-markdown, scripts/setup)";
#endif
  Stop();
  fs::copy_file(UNITRA_HELP_BOOK, File("kelvia.htb"), fs::copy_options::overwrite_existing);
  Start();
  MainDialog* main = Main();
  ASSERT_NE(main, nullptr);
  const auto f1 = [](wxWindow& window) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_F1;
    key.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(key);
  };
  // What the help shows: its window's title and the page's first text.
  const auto shown = [&] {
    wxHtmlHelpController* help = app_->Help()->Controller();
    if (help == nullptr || help->GetHelpWindow() == nullptr) return std::pair<std::string, std::string>();
    std::string text = gui::FromWx(help->GetHelpWindow()->GetHtmlWindow()->ToText());
    text = text.substr(std::min(text.size(), text.find_first_not_of(" \n\t")));
    return std::pair(gui::FromWx(help->GetFrame()->GetTitle()), text);
  };
  const auto expect_page = [](const std::pair<std::string, std::string>& page, const std::string& title) {
    EXPECT_NE(page.first.find(title), std::string::npos) << page.first;
    EXPECT_EQ(page.second.rfind(title, 0), 0u) << page.second.substr(0, 40);
  };
  f1(*main);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return !shown().second.empty(); }));
  expect_page(shown(), "The Unitra window");
  EXPECT_TRUE(WxSession::CloseAsItsUserDoes(app_->Help()->Controller()->GetFrame()));
  for (const auto& [button, title] : {std::pair{kOptionsButton, "Options"}, std::pair{kUnitsButton, "Edit Variables"}}) {
    std::pair<std::string, std::string> page;
    // Help over a modal dialog is modal itself: it is looked at and closed from inside.
    InModal([&, b = button] { Click(main, b); }, [&](wxDialog& dialog) {
      wxTheApp->CallAfter([&] {
        page = shown();
        if (wxHtmlHelpController* help = app_->Help()->Controller()) EXPECT_TRUE(WxSession::CloseAsItsUserDoes(help->GetFrame()));
      });
      f1(dialog);
    });
    expect_page(page, title);
  }
  for (int topic : {kMainHelpTopic, kEditorHelpTopic, kOptionsHelpTopic}) EXPECT_TRUE(app_->Help()->ShowTopic(topic)) << topic;
  EXPECT_TRUE(prompt_->messages.empty());
}

std::string Written(const TUnitsTable& table) {
  std::ostringstream out;
  table.Write(out);
  return out.str();
}

TEST_F(UnitraTest, TheEditorAddsUpdatesRemovesAndSavesAsANewFile) {
  MainDialog* main = Main();
  ASSERT_NE(main, nullptr);
  const std::string saved = File("edited.var").string();
  prompt_->files = {saved};
  InModal([&] { Click(main, kUnitsButton); }, [&](wxDialog& editor) {
    EXPECT_EQ(gui::FromWx(editor.GetTitle()), "Edit Variables");
    EXPECT_EQ(Chosen(&editor, kQuantityListBox), "Length");
    EXPECT_EQ(Chosen(&editor, kUnitList), "mm");
    EXPECT_FALSE(Enabled(&editor, kSaveFile));  // nothing changed yet
    // A quantity with an empty name: selected, without units.
    Type(&editor, kQuantityName, "");
    Click(&editor, kAddQuantity);
    auto* quantities = Control<wxListBox>(&editor, kQuantityListBox);
    ASSERT_EQ(quantities->GetCount(), 27u);
    EXPECT_EQ(quantities->GetSelection(), 0);  // "" sorts first
    EXPECT_EQ(ItemCount(&editor, kUnitList), 0u);
    EXPECT_TRUE(Enabled(&editor, kRemoveQuantity) && Enabled(&editor, kRenameQuantity) && Enabled(&editor, kAddUnit));
    EXPECT_FALSE(Enabled(&editor, kRemoveUnit) || Enabled(&editor, kUpdateUnit));
    EXPECT_TRUE(Enabled(&editor, kSaveFile));
    // Units: add two, update one, remove the other.
    Type(&editor, kUnitName, "\xC2\xB5m");
    Type(&editor, kUnitScale, "1e-6");
    Type(&editor, kUnitOffset, "0");
    Click(&editor, kAddUnit);
    Type(&editor, kUnitName, "nm");
    Type(&editor, kUnitScale, "not a number");
    Click(&editor, kAddUnit);
    EXPECT_EQ(Chosen(&editor, kUnitList), "nm");
    EXPECT_EQ(Text(&editor, kUnitScale), "0");  // what is not a number reads as 0
    EXPECT_TRUE(Enabled(&editor, kRemoveUnit) && Enabled(&editor, kUpdateUnit));
    Type(&editor, kUnitScale, "1e-9");
    Click(&editor, kUpdateUnit);
    ChooseItem(&editor, kUnitList, "\xC2\xB5m");
    EXPECT_EQ(Text(&editor, kUnitScale), "1e-06");
    Click(&editor, kRemoveUnit);
    EXPECT_EQ(ItemCount(&editor, kUnitList), 1u);
    EXPECT_EQ(Chosen(&editor, kUnitList), "nm");
    Type(&editor, kUnitName, "\xC2\xB5m");
    Click(&editor, kUpdateUnit);
    Click(&editor, kSaveFile);  // no file yet: Save As
    ASSERT_EQ(prompt_->file_requests.size(), 1u);
    EXPECT_TRUE(prompt_->file_requests[0].save);
    EXPECT_TRUE(prompt_->file_requests[0].overwrite_prompt);
    EXPECT_EQ(gui::FromWx(Control<wxStaticText>(&editor, kFileLabel)->GetLabel()), saved);
    EXPECT_FALSE(Enabled(&editor, kSaveFile));
    Click(&editor, wxID_OK);
  });
  EXPECT_EQ(app_->Units().path, saved);
  EXPECT_FALSE(app_->Units().modified);
  EXPECT_EQ(ItemCount(main, kQuantityList), 27u);
  TUnitsTable back;
  ASSERT_TRUE(back.LoadFile(saved));
  EXPECT_EQ(Written(back), Written(app_->Units().table));
  const int added = back.FindQuantity("");
  ASSERT_GE(added, 0);
  ASSERT_EQ(back.Quantity(added).UnitCount(), 1);
  EXPECT_EQ(back.Quantity(added).Unit(0).name, "\xB5m");  // the byte of the file's set
  EXPECT_EQ(back.Quantity(added).Unit(0).scale, 1e-9);
  EXPECT_NE(ReadAll(saved).find("\n\xB5m\n"), std::string::npos);
}

TEST_F(UnitraTest, TheEditorsCancelDropsEveryChangeAndAFailedSaveNamesItsFile) {
  MainDialog* main = Main();
  ASSERT_NE(main, nullptr);
  WriteAll(File("other.var"), "Unitra-ASCII--V1.000\nOther\n1\nDistance\n1\nmm\n0.001\n0\n");
  WriteAll(File("plain"), "a file, not a folder");
  const std::string bad = File("plain/x.var").string();
  prompt_->files = {File("other.var").string(), bad};
  InModal([&] { Click(main, kUnitsButton); }, [&](wxDialog& editor) {
    Click(&editor, kOpenFile);
    ASSERT_EQ(prompt_->file_requests.size(), 1u);
    EXPECT_TRUE(prompt_->file_requests[0].must_exist);
    EXPECT_EQ(ItemCount(&editor, kQuantityListBox), 1u);
    Click(&editor, kAddQuantity);
    Click(&editor, kSaveFileAs);
    ASSERT_EQ(prompt_->messages.size(), 1u);
    EXPECT_NE(prompt_->messages[0].text.find(bad), std::string::npos);
    EXPECT_TRUE(Enabled(&editor, kSaveFile));  // still modified
    Click(&editor, wxID_CANCEL);
  });
  EXPECT_EQ(app_->Units().table.Name(), "Default units table");
  EXPECT_EQ(app_->Units().table.QuantityCount(), 26);
  EXPECT_TRUE(app_->Units().path.empty());
  EXPECT_FALSE(app_->Units().modified);
}

TEST_F(UnitraTest, DefaultAndOkLeaveNoPathAndTheNextStartUsesTheBuiltInTable) {
  Stop();
  WriteAll(File("other.var"), "Unitra-ASCII--V1.000\nOther\n1\nDistance\n1\nmm\n0.001\n0\n");
  WriteAll(File("unitra.ini"), "[Units]\nUnitsFile=" + File("other.var").string() + "\n");
  fs::remove_all(folder_ / "config" / "Vornholt");  // the first start's profile
  Start();
  ASSERT_NE(Main(), nullptr);
  ASSERT_EQ(app_->Units().table.Name(), "Other");
  InModal([&] { Click(Main(), kUnitsButton); }, [&](wxDialog& editor) {
    Click(&editor, kDefaultTable);
    EXPECT_EQ(ItemCount(&editor, kQuantityListBox), 26u);
    EXPECT_EQ(gui::FromWx(Control<wxStaticText>(&editor, kFileLabel)->GetLabel()), "");
    Click(&editor, wxID_OK);
  });
  EXPECT_TRUE(app_->Units().path.empty());
  EXPECT_EQ(Chosen(Main(), kQuantityList), "Acceleration");
  Stop();
  Start();
  EXPECT_EQ(app_->ReadFrom(), SettingsPlace::profile);
  EXPECT_EQ(app_->Units().table.Name(), "Default units table");
  EXPECT_TRUE(app_->Units().path.empty());
}

}  // namespace
}  // namespace unitra::window::testing
