#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "common/ui/unit_label.hpp"
#include "common/ui/units_dialogs.hpp"
#include "tests/ui_support.hpp"

namespace {

using common::testing::UiFixture;
using gui::testing::WxSession;

common::CUnitsTable TwoCategories() {
  common::CUnitsTable table;
  common::CUnitsCategory temperature{"Temperature", 0, {}};
  temperature.AddUnit({"K", "", 1.0, 0.0});
  temperature.AddUnit({"C", "", 1.0, 273.15});
  temperature.AddUnit({"F", "", 5.0 / 9.0, 255.372222});
  common::CUnitsCategory length{"Length", 0, {}};
  length.AddUnit({"m", "", 1.0, 0.0});
  length.AddUnit({"mm", "", 0.001, 0.0});
  table.AddCategory(temperature);
  table.AddCategory(length);
  return table;
}

class CountingListener : public common::IUnitLabelListener {
 public:
  int before = 0, after = 0;
  void OnUnitsChanging() override { ++before; }
  void OnUnitsChanged() override { ++after; }
};

TEST_F(UiFixture, UnitLabelDrawsTheUnitInBlueAndItsMenuChangesTheUnitForEveryone) {
  common::CUnitsTable table = TwoCategories();
  CountingListener listener;
  auto* label = new common::CUnitLabel(frame, 1600, "&Temperature (%s)", table, 0, &listener);
  auto* twin = new common::CUnitLabel(frame, 1601, "Ambient (%s):", table, 0, &listener);
  label->SetSize(label->GetBestSize());
  EXPECT_EQ(label->Prefix(), "&Temperature (");
  EXPECT_EQ(label->Suffix(), ")");
  EXPECT_EQ(label->UnitName(), "K");
  // Blue only over the unit part.
  wxSize size = label->GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    label->Draw(dc);
  }
  wxImage image = bitmap.ConvertToImage();
  wxRect unit = label->UnitRect();
  auto blue_columns = [&](int from, int to) {
    int n = 0;
    for (int x = from; x < to; ++x) {
      for (int y = 0; y < size.y; ++y) {
        if (image.GetRed(x, y) < 60 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) > 200) {
          ++n;
          break;
        }
      }
    }
    return n;
  };
  EXPECT_GT(blue_columns(unit.GetLeft(), unit.GetRight() + 1), 0);
  EXPECT_EQ(blue_columns(0, unit.GetLeft()), 0);

  // A click beside the unit opens nothing; on it, the menu lists the units, current checked.
  label->ClickAt(0);
  EXPECT_TRUE(prompt->menus.empty());
  prompt->menu_choices = {2};
  label->ClickAt(unit.GetLeft() + 1);
  ASSERT_EQ(prompt->menus.size(), 1u);
  EXPECT_EQ(prompt->menus[0], (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, false}}));
  EXPECT_EQ(table.Category(0).current, 1);
  EXPECT_EQ(listener.before, 1);  // two labels, one listener: told once
  EXPECT_EQ(listener.after, 1);
  label->UpdateUnit();
  EXPECT_EQ(label->UnitName(), "C");
  // The unit already current changes nothing and tells nobody.
  prompt->menu_choices = {2};
  label->ClickAt(label->UnitRect().GetLeft() + 1);
  EXPECT_EQ(listener.before, 1);
  // A text without "%s" has no unit part.
  label->SetText("Plain");
  EXPECT_TRUE(label->UnitRect().IsEmpty());
  // The listener stays while one of its labels lives.
  twin->Destroy();
  WxSession::Pump();
  EXPECT_TRUE(common::IsUnitListenerRegistered(&listener));
  label->Destroy();
  WxSession::Pump();
  EXPECT_FALSE(common::IsUnitListenerRegistered(&listener));
}

// A label given a larger font after it was made: its unit still starts after its words, as the
// label's own surface measures them, and the label is as wide as its whole text.
TEST_F(UiFixture, AUnitLabelsUnitStaysAfterItsWordsWhenItsFontChanges) {
  common::CUnitsTable table = TwoCategories();
  auto* label = new common::CUnitLabel(frame, 1602, "&Temperature (%s)", table, 0);
  wxFont larger = label->GetFont();
  larger.SetPointSize(larger.GetPointSize() * 2);
  label->SetFont(larger);
  label->SetSize(label->GetBestSize());
  frame->Show();
  label->Refresh();
  WxSession::Pump();
  wxClientDC dc(label);
  dc.SetFont(larger);
  const int words = dc.GetTextExtent("Temperature (").x;
  const int unit = dc.GetTextExtent("K").x;
  const int after = dc.GetTextExtent(")").x;
  EXPECT_GE(label->UnitRect().GetLeft(), words);
  EXPECT_GE(label->GetBestSize().x, words + unit + after);
  label->Destroy();
  WxSession::Pump();
}

TEST_F(UiFixture, UnitsSetupCancelPutsBackEveryCurrentUnit) {
  common::CUnitsTable table = TwoCategories();
  table.Category(1).current = 1;
  common::CUnitsSetupDlg dialog(frame, table);
  ASSERT_EQ(dialog.List()->GetItemCount(), 2);
  EXPECT_EQ(dialog.List()->GetItemText(1, 0), "Length");
  EXPECT_EQ(dialog.List()->GetItemText(1, 1), "mm");
  EXPECT_EQ(dialog.SelectedCategory(), 0);
  // "&Select" opens the unit choice modally; the user picks F and presses OK.
  wxTheApp->CallAfter([] {
    auto* list = dynamic_cast<wxListBox*>(wxWindow::FindWindowById(common::kUnitSelectionList));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSelection(), 0);
    list->SetSelection(2);
    auto* selection = dynamic_cast<wxDialog*>(wxGetTopLevelParent(list));
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    selection->ProcessWindowEvent(ok);
  });
  dialog.OnSelect();
  EXPECT_EQ(table.Category(0).current, 2);
  EXPECT_EQ(dialog.List()->GetItemText(0, 1), "F");
  dialog.OnDefault();
  EXPECT_EQ(table.Category(1).current, 0);
  EXPECT_EQ(dialog.List()->GetItemText(1, 1), "m");
  dialog.OnCancel();
  EXPECT_EQ(table.Category(0).current, 0);
  EXPECT_EQ(table.Category(1).current, 1);
}

TEST_F(UiFixture, UnitsEditKeepsTheFirstUnitAndCancelRestoresTheCategoryExactly) {
  common::CUnitsTable table = TwoCategories();
  common::CUnitsCategory before = table.Category(1);
  common::CUnitsEditDlg dialog(frame, table.Category(1));
  wxWindow* remove = dialog.FindWindow(common::kUnitsEditRemove);
  wxWindow* update = dialog.FindWindow(common::kUnitsEditUpdate);
  EXPECT_FALSE(remove->IsThisEnabled());  // the first unit is current
  EXPECT_FALSE(update->IsThisEnabled());
  auto* name = static_cast<wxTextCtrl*>(dialog.FindWindow(common::kUnitsEditName));
  auto* scale = static_cast<wxTextCtrl*>(dialog.FindWindow(common::kUnitsEditScale));
  auto* offset = static_cast<wxTextCtrl*>(dialog.FindWindow(common::kUnitsEditOffset));
  EXPECT_EQ(name->GetValue(), "m");
  name->ChangeValue("km");
  scale->ChangeValue("1000");
  offset->ChangeValue("0");
  ASSERT_TRUE(dialog.Add());
  EXPECT_EQ(table.Category(1).units.size(), 3u);
  EXPECT_EQ(table.Category(1).current, 2);
  EXPECT_TRUE(remove->IsThisEnabled());
  scale->ChangeValue("abc");
  EXPECT_FALSE(dialog.Add());
  scale->ChangeValue("0");  // would divide every shown value by zero
  EXPECT_FALSE(dialog.UpdateUnit());
  dialog.Select(1);
  dialog.Remove();
  EXPECT_EQ(table.Category(1).units.size(), 2u);
  EXPECT_EQ(table.Category(1).units[1].name, "km");
  dialog.OnCancel();
  const common::CUnitsCategory& after = table.Category(1);
  ASSERT_EQ(after.units.size(), before.units.size());
  for (std::size_t i = 0; i < after.units.size(); ++i) {
    EXPECT_EQ(after.units[i].name, before.units[i].name);
    EXPECT_EQ(after.units[i].factor, before.units[i].factor);
  }
  EXPECT_EQ(after.current, before.current);
}

}  // namespace
