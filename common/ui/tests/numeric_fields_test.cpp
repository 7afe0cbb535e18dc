#include "common/ui/numeric_fields.hpp"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "platform/gui/testing/wx_session.hpp"

namespace {

using gui::testing::WxSession;

struct FieldsFixture : ::testing::Test {
  WxSession session;
  wxFrame* frame = nullptr;
  wxTextCtrl *first = nullptr, *second = nullptr;
  void SetUp() override {
    ASSERT_TRUE(session.Started());
    frame = new wxFrame(nullptr, wxID_ANY, "fields");
    first = new wxTextCtrl(frame, 1001, "", wxPoint(0, 0));
    second = new wxTextCtrl(frame, 1002, "", wxPoint(0, 40));
    frame->Show();
    WxSession::Pump();
  }
  void TearDown() override {
    frame->Destroy();
    WxSession::Pump();
  }
};

TEST_F(FieldsFixture, TheWholeTextIsReadAsExactlyOneNumber) {
  struct Case {
    std::string text;
    bool ok;
    double value;
  } cases[] = {
      {"  12.5\t", true, 12.5},
      {"12.5 K", false, 0},
      {"", false, 0},
      {"1 2", false, 0},
      {"-3e-2", true, -0.03},
      // Past 63 characters: a cut text would read as 1 (or as 1e62).
      {"1" + std::string(62, ' ') + "2", false, 0},
      {"1" + std::string(70, '0'), true, 1e70},
      {std::string(80, ' ') + "7", true, 7},
  };
  for (const Case& c : cases) {
    first->ChangeValue(wxString::FromUTF8(c.text.c_str()));
    double value = -99;
    EXPECT_EQ(common::GetDlgItemPlainDouble(first, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    } else {
      EXPECT_EQ(value, -99) << "a refused text leaves the value: " << c.text;
    }
  }
}

common::CUnitsTable CelsiusTable() {
  common::CUnitsTable table;
  common::CUnitsCategory temperature;
  temperature.name = "Temperature";
  temperature.AddUnit({"K", "", 1.0, 0.0});
  temperature.AddUnit({"C", "", 1.0, 273.15});
  temperature.current = 1;
  table.AddCategory(temperature);
  return table;
}

TEST_F(FieldsFixture, UnitFieldsShowTheCurrentUnitAndStoreSI) {
  common::CUnitsTable table = CelsiusTable();
  ASSERT_EQ(table.CategoryCount(), 1);
  double si = 300.0;
  gui::DataExchange load(false);
  common::DDX_DoubleUnit(load, first, si, table, 0);
  EXPECT_EQ(first->GetValue(), "26.85");
  first->ChangeValue("26.85");
  double back = 0;
  gui::DataExchange save(true);
  common::DDX_DoubleUnit(save, first, back, table, 0);
  EXPECT_FALSE(save.Failed());
  EXPECT_NEAR(back, 300.0, 1e-9);
}

TEST_F(FieldsFixture, AFailingFieldTakesTheFocusAndEndsTheExchange) {
  double a = 1, b = 2;
  first->ChangeValue("abc");
  second->ChangeValue("5");
  second->SetFocus();
  gui::DataExchange save(true);
  common::DDX_PlainDouble(save, first, a);
  common::DDX_PlainDouble(save, second, b);
  EXPECT_TRUE(save.Failed());
  EXPECT_EQ(save.FailedControl(), first);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);  // not read after the failure
  ASSERT_TRUE(WxSession::PumpUntil([&] { return wxWindow::FindFocus() == first; }));
}

}  // namespace
