#include <gtest/gtest.h>

#include <wx/frame.h>

#include <climits>

#include "document/tests/doc_fixture.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "views/scene/label_dialogs.hpp"
#include "views/scene/scene_view.hpp"
#include "views/scene/tests/scene_fixture.hpp"

namespace viewer {
namespace {

using gui::testing::WxSession;

void Send(wxWindow* control, wxEventType type) {
  wxCommandEvent e(type, control->GetId());
  e.SetEventObject(control);
  if (type == wxEVT_CHECKBOX) e.SetInt(static_cast<wxCheckBox*>(control)->GetValue() ? 1 : 0);
  control->GetEventHandler()->ProcessEvent(e);
}

void Press(wxDialog* dialog, int id) {
  wxCommandEvent e(wxEVT_BUTTON, id);
  e.SetEventObject(dialog);
  dialog->GetEventHandler()->ProcessEvent(e);
}

TEST(LabelDialogs, TheTextDialogPreviewsWhatIsTypedAndCancelGivesBackTheLabel) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  auto* frame = new wxFrame(nullptr, wxID_ANY, "labels");
  CObjManLabel label(0);
  label.name = "Note", label.text = "A\r\nB", label.colour = 0x0000FF;
  const LabelFont opening = label.font;
  int repaints = 0;
  auto* dialog = new CLabelPropDlg(label, frame, [&] { ++repaints; });
  EXPECT_EQ(dialog->text_field()->GetValue(), "A\nB");
  EXPECT_EQ(dialog->colour_button()->GetColor(), 0x0000FFu);
  EXPECT_TRUE(dialog->preview_box()->GetValue());
  EXPECT_EQ(repaints, 0);

  // Every keystroke reaches the label and the scene with the preview on.
  dialog->text_field()->SetValue("Hello\nWorld");
  EXPECT_EQ(label.text, "Hello\r\nWorld");
  EXPECT_GT(repaints, 0);
  LabelFont courier = opening;
  courier.face = "Courier", courier.height = -30;
  dialog->choose_font = [&](const LabelFont&) { return std::optional<LabelFont>(courier); };
  Press(dialog, 1435);
  EXPECT_EQ(label.font, courier);
  dialog->colour_button()->SetColor(0x00FF00);
  Press(dialog, 1436);  // what the button passes on once a colour was chosen
  EXPECT_EQ(label.colour, 0x00FF00u);
  label.name = "Renamed";
  Press(dialog, wxID_CANCEL);
  EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
  EXPECT_EQ(label.text, "A\r\nB");
  EXPECT_EQ(label.font, opening);
  EXPECT_EQ(label.colour, 0x0000FFu);
  EXPECT_EQ(label.name, "Note");
  dialog->Destroy();

  // Preview off: nothing reaches the label before OK; a cancelled font dialog with the preview
  // on applies what was typed so far.
  dialog = new CLabelPropDlg(label, frame, [&] { ++repaints; });
  dialog->preview_box()->SetValue(false);
  Send(dialog->preview_box(), wxEVT_CHECKBOX);
  dialog->text_field()->SetValue("Quiet");
  EXPECT_EQ(label.text, "A\r\nB");
  dialog->preview_box()->SetValue(true);
  Send(dialog->preview_box(), wxEVT_CHECKBOX);
  EXPECT_EQ(label.text, "Quiet");
  dialog->text_field()->ChangeValue("Typed");
  dialog->choose_font = [](const LabelFont&) { return std::optional<LabelFont>(); };
  Press(dialog, 1435);
  EXPECT_EQ(label.text, "Typed");
  EXPECT_EQ(label.font, opening);
  dialog->text_field()->ChangeValue("Kept");
  Press(dialog, wxID_OK);
  EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
  EXPECT_EQ(label.text, "Kept");
  dialog->Destroy();
  frame->Destroy();
  WxSession::Pump();
}

TEST(LabelDialogs, TheWidthIsCutTowardsZeroAndKeptWithinRange) {
  struct Case {
    double typed;
    std::int32_t width;
  };
  for (const Case& c : {Case{2.9, 2}, Case{-1.5, -1}, Case{7, 7}, Case{1e300, INT_MAX}, Case{-1e300, INT_MIN}})
    EXPECT_EQ(LabelWidthOf(c.typed), c.width) << c.typed;
  EXPECT_EQ(LabelTextForField("a\r\nb\r\n"), "a\nb\n");
  double value = 3;
  for (const char* bad : {"", "wide", "1 2", "2x", "nan", "inf"}) EXPECT_FALSE(ReadPlainNumber(bad, value)) << bad;
  EXPECT_EQ(value, 3);
  EXPECT_TRUE(ReadPlainNumber(" \t-1.5e1 ", value));
  EXPECT_EQ(value, -15);
  EXPECT_EQ(LabelTextFromField("a\nb"), "a\r\nb");
}

TEST(LabelDialogs, TheLineDialogRepaintsTheSceneInTheNewColourAndWidth) {
  WxSession session;
  ASSERT_TRUE(session.Started());
  auto* frame = new wxFrame(nullptr, wxID_ANY, "scene", wxDefaultPosition, wxSize(260, 260));
  auto* view = new CPlot3DViewScene(frame, wxID_ANY, wxSize(200, 200));
  frame->Show();
  ASSERT_TRUE(WxSession::PumpUntil([&] { return view->IsShownOnScreen() && view->MakeCurrent(); }));
  testing::SceneWorld world;
  view->SetScene(*world.main, world.items, world.Settings());
  CObjManLabel line(1);
  line.kind = 1;
  line.x1 = 0.2, line.y1 = 0.85, line.x2 = 0.8, line.y2 = 0.85;
  line.line_width = 1;
  line.colour = 0x0000FF;
  view->SetLabels({&line}, nullptr);
  // Rows of the picture's column 104 in the colour.
  const auto rows = [&](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    wxImage image;
    EXPECT_TRUE(view->RenderImage(208, 208, image));
    int n = 0;
    for (int y = 0; y < 208; ++y) n += image.GetRed(104, y) == r && image.GetGreen(104, y) == g && image.GetBlue(104, y) == b;
    return n;
  };
  EXPECT_EQ(rows(255, 0, 0), 1);
  int repaints = 0;
  auto* dialog = new CGeomLabelPropDlg(line, frame, [&] {
    ++repaints;
    view->Refresh(false);
  });
  EXPECT_EQ(dialog->width_field()->GetValue(), "1");
  dialog->width_field()->SetValue("5.7");
  EXPECT_EQ(line.line_width, 5);
  dialog->colour_button()->SetColor(0xFF0000);  // blue
  Press(dialog, 1436);
  EXPECT_GT(repaints, 1);
  EXPECT_EQ(rows(255, 0, 0), 0);
  EXPECT_EQ(rows(0, 0, 255), 5);
  // A width that is no number keeps the last good one.
  dialog->width_field()->SetValue("wide");
  EXPECT_EQ(line.line_width, 5);
  Press(dialog, wxID_CANCEL);
  EXPECT_EQ(line.line_width, 1);
  EXPECT_EQ(line.colour, 0x0000FFu);
  EXPECT_EQ(rows(255, 0, 0), 1);
  dialog->Destroy();

  // A double click edits the document's current label, and only while a label is current.
  CPlot3DDoc doc;
  testing::BuildResult(doc);
  view->AttachDocument(&doc);
  std::vector<CObjManLabel*> edited;
  view->on_edit_label = [&](CObjManLabel& l) { edited.push_back(&l); };
  const auto double_click = [&] {
    wxMouseEvent e(wxEVT_LEFT_DCLICK);
    e.SetPosition({100, 100});
    e.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(e);
  };
  double_click();
  EXPECT_TRUE(edited.empty());
  auto owned = std::make_unique<CObjManLabel>(1);
  CObjManLabel* node = owned.get();
  doc.labels->Append(std::move(owned));
  doc.SelectNode(node);
  double_click();
  EXPECT_EQ(edited, (std::vector<CObjManLabel*>{node}));
  view->AttachDocument(nullptr);
  frame->Destroy();
  WxSession::Pump();
}

}  // namespace
}  // namespace viewer
