#include "platform/gui/help_book.hpp"

#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "common/testing/temp_folder.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/testing/wx_session.hpp"

namespace {

using gui::testing::WxSession;

void MakeBook(const std::string& path) {
  wxFFileOutputStream file(path);
  wxZipOutputStream zip(file);
  auto add = [&](const char* name, const std::string& text) {
    zip.PutNextEntry(name);
    zip.Write(text.data(), text.size());
  };
  add("book.hhp",
      "[OPTIONS]\nContents file=contents.hhc\nTitle=Help\nDefault topic=first.html\n\n[FILES]\nfirst.html\n"
      "second.html\n");
  add("contents.hhc",
      "<HTML><BODY><UL>\n"
      "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"First\">"
      "<param name=\"Local\" value=\"first.html\"><param name=\"ID\" value=100></OBJECT>\n"
      "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Second\">"
      "<param name=\"Local\" value=\"second.html\"><param name=\"ID\" value=200></OBJECT>\n"
      "</UL></BODY></HTML>\n");
  add("first.html", "<html><body><h1>First topic</h1></body></html>");
  add("second.html", "<html><body><h1>Second topic</h1></body></html>");
  zip.Close();
  file.Close();
}

wxString OpenedPage(gui::HelpBook& book) {
  wxHtmlHelpWindow* window = book.Controller()->GetHelpWindow();
  return window != nullptr && window->GetHtmlWindow() != nullptr ? window->GetHtmlWindow()->GetOpenedPage() : "";
}

TEST(HelpBook, OpensAtTheTopicOfItsContextAndFallsBackToTheContents) {
  WxSession session(new gui::App);
  ASSERT_TRUE(session.Started());
  common::testing::TempFolder dir;
  MakeBook(dir / "vistrane.htb");
  gui::HelpBook book(dir / "vistrane.htb");
  ASSERT_TRUE(book.Show(200));
  ASSERT_TRUE(WxSession::PumpUntil([&] { return OpenedPage(book).Contains("second.html"); }));
  ASSERT_TRUE(book.Show(4242));  // no such topic: the contents
  ASSERT_TRUE(WxSession::PumpUntil([&] { return OpenedPage(book).Contains("first.html"); }));
  // The topic call alone: no contents for a topic the book lacks.
  EXPECT_FALSE(book.ShowTopic(4242));
  ASSERT_TRUE(book.ShowTopic(200));
  ASSERT_TRUE(WxSession::PumpUntil([&] { return OpenedPage(book).Contains("second.html"); }));
  EXPECT_FALSE(gui::HelpBook(dir / "missing.htb").ShowTopic(200));
  book.Controller()->GetFrame()->Destroy();
  WxSession::Pump();
}

TEST(HelpBook, AMissingBookIsReportedToTheCaller) {
  WxSession session(new gui::App);
  ASSERT_TRUE(session.Started());
  common::testing::TempFolder dir;
  gui::HelpBook missing(dir / "vistrane.htb");
  EXPECT_FALSE(missing.Show(100));
  common::testing::WriteAll(dir / "broken.htb", "not a zip");
  gui::HelpBook broken(dir / "broken.htb");
  EXPECT_FALSE(broken.Show(100));
  EXPECT_TRUE(std::filesystem::is_directory(gui::ProgramFolder()));
  EXPECT_TRUE(std::filesystem::exists(gui::ProgramFolder() / "platform_gui_tests"));
}

}  // namespace
