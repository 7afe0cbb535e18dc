#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/testing/temp_folder.hpp"
#include "common/ui/clipboard.hpp"
#include "common/ui/dialog_items.hpp"
#include "common/ui/messages.hpp"
#include "platform/gui/strings.hpp"
#include "tests/ui_support.hpp"

namespace {

using common::testing::UiFixture;
using gui::Answer;

TEST_F(UiFixture, QuestionsTakeTheirTextsFromTheStringTableAndAnswer) {
  gui::RegisterStrings({{441, "Delete the object?"}, {183, "Invalid Vistrane file format"}});
  prompt->answers = {Answer::yes, Answer::no, Answer::cancel};
  EXPECT_TRUE(common::AskYesNo(441));
  EXPECT_FALSE(common::AskYesNo(441));
  EXPECT_FALSE(common::AskOkCancel(441));
  common::ShowErrorMessage(183);
  ASSERT_EQ(prompt->messages.size(), 4u);
  EXPECT_EQ(prompt->messages[0].text, "Delete the object?");
  EXPECT_EQ(prompt->messages[0].icon, gui::Icon::question);
  EXPECT_EQ(prompt->messages[2].icon, gui::Icon::warning);
  EXPECT_EQ(prompt->messages[2].buttons, gui::Buttons::ok_cancel);
  EXPECT_EQ(prompt->messages[3].text, "Invalid Vistrane file format");
  EXPECT_EQ(prompt->messages[3].icon, gui::Icon::error);
  EXPECT_EQ(prompt->messages[3].title, "Vistrane");
  // The shared library's prompt interface goes through the same service.
  common::AppUserPrompt shared(*app);
  prompt->answers = {Answer::yes};
  EXPECT_TRUE(common::AskYesNo(shared, "Go on?"));
  EXPECT_EQ(prompt->messages.back().text, "Go on?");
  prompt->files = {std::string("/tmp/out.csv")};
  EXPECT_EQ(shared.ChooseSaveFile("CSV (*.csv)|*.csv|"), "/tmp/out.csv");
  EXPECT_TRUE(prompt->file_requests.back().save);
  EXPECT_TRUE(prompt->file_requests.back().overwrite_prompt);
  // A named save opens the toolkit's chooser on the proposed name in the proposed folder.
  prompt->files = {std::string("/runs/board.step")};
  common::OpenFileRequest named;
  named.title = "Export Model in STEP Format";
  named.filter = "STEP (*.step)|*.step|";
  named.extension = "step";
  named.initialFolder = "/runs";
  named.initialName = "board";
  EXPECT_EQ(shared.ChooseNamedSaveFile(named), "/runs/board.step");
  const gui::FileRequest& asked = prompt->file_requests.back();
  EXPECT_TRUE(asked.save);
  EXPECT_TRUE(asked.overwrite_prompt);
  EXPECT_EQ(asked.initial_path, "/runs/board");
  EXPECT_EQ(asked.default_extension, "step");
  EXPECT_EQ(asked.title, "Export Model in STEP Format");
}

TEST_F(UiFixture, FileReadableChecksOnlyWhenSavingAndFailsAtTheField) {
  common::testing::TempFolder dir;
  common::testing::WriteAll(dir / "there.txt", "x");
  auto* field = new wxTextCtrl(frame, 1040);
  gui::DataExchange load(false);
  common::DDV_FileReadable(load, field, dir / "missing.txt", -1);
  EXPECT_FALSE(load.Failed());
  EXPECT_TRUE(prompt->messages.empty());
  gui::DataExchange save(true);
  common::DDV_FileReadable(save, field, dir / "there.txt", -1);
  EXPECT_FALSE(save.Failed());
  common::DDV_FileReadable(save, field, dir.path(), -1);  // a folder is no file
  EXPECT_TRUE(save.Failed());
  EXPECT_EQ(save.FailedControl(), field);
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text, "Unable to read from the specified file.");
}

TEST_F(UiFixture, ControlsByIdIgnoreMissingOnesAndRadioGroupsSkipOtherWindows) {
  auto* a = new wxTextCtrl(frame, 1001, "text");
  new wxTextCtrl(frame, 1002, "more");
  EXPECT_FALSE(common::EnableDlgItem(frame, 1001, false));  // was enabled
  EXPECT_FALSE(common::IsDlgItemEnabled(frame, 1001));
  EXPECT_TRUE(common::EnableDlgItem(frame, 1001, true));
  EXPECT_FALSE(common::EnableDlgItem(frame, 9999, false));
  EXPECT_FALSE(common::IsDlgItemEnabled(frame, 9999));
  EXPECT_FALSE(common::IsDlgItemVisible(frame, 9999));
  common::ShowDlgItem(frame, 9999, false);
  common::EnableDlgItems(frame, {1001, 1002, 9999}, false, true);
  EXPECT_EQ(a->GetValue(), "");
  EXPECT_FALSE(common::IsDlgItemEnabled(frame, 1002));
  common::ShowDlgItems(frame, {1001}, false);
  EXPECT_FALSE(common::IsDlgItemVisible(frame, 1001));
  // One control takes another's place: position and size, a missing one changing nothing.
  auto* source = new wxTextCtrl(frame, 1003, "", wxPoint(12, 34), wxSize(150, 28));
  auto* target = new wxButton(frame, 1004, "Edit...", wxPoint(200, 5), wxSize(60, 24));
  common::CopyDlgItemPlacement(frame, 1003, 1004);
  EXPECT_EQ(target->GetRect(), source->GetRect());
  common::CopyDlgItemPlacement(frame, 9999, 1004);
  common::CopyDlgItemPlacement(frame, 1003, 9999);
  EXPECT_EQ(target->GetRect(), wxRect(12, 34, 150, 28));

  new wxRadioButton(frame, 1100, "one", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  new wxStaticText(frame, 1101, "label");
  new wxRadioButton(frame, 1102, "two");
  new wxRadioButton(frame, 1103, "three");
  new wxRadioButton(frame, 1200, "other group", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  common::SetRadioIndex(frame, 1100, 2);
  EXPECT_EQ(common::GetRadioIndex(frame, 1100), 2);
  EXPECT_TRUE(static_cast<wxRadioButton*>(frame->FindWindow(1103))->GetValue());
  common::SetRadioIndex(frame, 1100, 1);
  EXPECT_EQ(common::GetRadioIndex(frame, 1100), 1);
  EXPECT_EQ(common::GetRadioIndex(frame, 1200), 0);
  EXPECT_EQ(common::GetRadioIndex(frame, 4242), -1);

  auto* choice = new wxChoice(frame, 1300);
  EXPECT_TRUE(common::ComboAddItem(choice, "Steel", 17));
  EXPECT_TRUE(common::ComboAddItem(choice, "Copper", 42));
  EXPECT_EQ(common::ComboGetSelData(choice), 0);
  EXPECT_EQ(common::ComboSelectByData(choice, 42), 1);
  EXPECT_EQ(common::ComboGetSelData(choice), 42);
  EXPECT_EQ(common::ComboSelectByData(choice, 5), -1);
  EXPECT_EQ(choice->GetSelection(), 1);  // unchanged

  auto* list = new wxListBox(frame, 1301);
  std::intptr_t data = -1;
  EXPECT_FALSE(common::ListGetSelData(list, data));
  EXPECT_TRUE(common::ListAddItem(list, "a", 5));
  EXPECT_EQ(common::ListSelectByData(list, 5), 0);
  EXPECT_TRUE(common::ListGetSelData(list, data));
  EXPECT_EQ(data, 5);
  common::SetRedrawOff(list);
  EXPECT_TRUE(list->IsFrozen());
  common::SetRedrawOn(list);
  EXPECT_FALSE(list->IsFrozen());

  gui::RegisterStrings({{4104, "Variables"}});
  auto* report = new wxListCtrl(frame, 1302, wxDefaultPosition, wxSize(300, 100), wxLC_REPORT);
  common::InsertListColumns(report, {{"", 4104, 120, wxLIST_FORMAT_LEFT}, {"Units", 0, 80, wxLIST_FORMAT_RIGHT}});
  ASSERT_EQ(report->GetColumnCount(), 2);
  wxListItem column;
  column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
  report->GetColumn(0, column);
  EXPECT_EQ(column.GetText(), "Variables");
  EXPECT_EQ(report->GetColumnWidth(1), 80);
}

TEST_F(UiFixture, ClipboardTextComesBackWhole) {
  frame->Show();
  const std::string text = "x\ty\n1.5\t2.5\n" + std::string(5000, 'z');
  ASSERT_TRUE(common::CopyTextToClipboard(text));
  EXPECT_TRUE(common::ClipboardHasText());
  EXPECT_EQ(common::PasteTextFromClipboard(), text);
}

}  // namespace
