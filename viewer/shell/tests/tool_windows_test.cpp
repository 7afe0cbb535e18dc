// The main frame's tool windows and node commands: the "Measure" window with the 3D view's vertex
// picks, the "Probe Bar" following the section view's pointer, and "&Properties" of a mark-up;
// driven through the commands, the keys and the mouse, checked by state.
#include <wx/button.h>

#include <cfloat>

#include "document/component_nodes.hpp"
#include "document/update_hints.hpp"
#include "fields/shown_units.hpp"
#include "shell/command_ids.hpp"
#include "shell/options_dialog.hpp"
#include "shell/probe_window.hpp"
#include "shell/tests/shell_fixture.hpp"
#include "views/measure/measure_window.hpp"

namespace viewer::shell::testing {
namespace {

void SendCommand(wxWindow& target, int id) {
  wxCommandEvent e(wxEVT_MENU, id);
  e.SetEventObject(&target);
  target.ProcessWindowEvent(e);
}

void PressKey(wxWindow& window, int code) {
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = code;
  key.SetEventObject(&window);
  window.ProcessWindowEvent(key);
}

// A click without a drag at the model point's pixel of the 3D view.
void ClickAt(CPlot3DViewScene& scene, const Point3& at) {
  const wxSize client = scene.GetClientSize();
  const Point3 px = scene.camera().ToPixel(at, client.x, client.y);
  for (wxEventType type : {wxEventType(wxEVT_LEFT_DOWN), wxEventType(wxEVT_LEFT_UP)}) {
    wxMouseEvent e(type);
    e.SetPosition({static_cast<int>(px.x), static_cast<int>(px.y)});
    e.SetEventObject(&scene);
    scene.GetEventHandler()->ProcessEvent(e);
  }
}

// The first component of the components tree and its node.
const CObjManComp* FirstComponentNode(const CPlot3DDoc& doc) {
  for (auto it = CObjManIterator::Begin(*doc.component_root), end = CObjManIterator::End(*doc.component_root); !(it == end);
       ++it)
    if (const auto* node = dynamic_cast<const CObjManComp*>(*it); node != nullptr && !node->components.empty()) return node;
  return nullptr;
}

TEST_F(ShellTest, MeasureTogglesFromItsCommandAndThe3DViewPicksVerticesOnlyWhileItShows) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  CDistanceMeasureDlg* window = Main().MeasureWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->HasFlag(wxSTAY_ON_TOP));  // never under the 3D frame it measures in
  CPlot3DViewScene& scene = *Main().FindFrame(FrameKind::model)->Scene();
  const CObjManComp* node = FirstComponentNode(doc);
  ASSERT_NE(node, nullptr);
  // The first component alone is shown: nothing stands in front of it.
  for (auto it = CObjManIterator::Begin(*doc.component_root), end = CObjManIterator::End(*doc.component_root); !(it == end);
       ++it)
    if (*it != node && dynamic_cast<CObjManComp*>(*it) != nullptr) (*it)->flags |= kNodeHidden;
  Main().ShowDocument();
  // Looking down -z, the box's corner nearest the eye.
  const Point3 corner{node->components[0]->max_corner().x, node->components[0]->max_corner().y,
                      node->components[0]->max_corner().z};

  gui::CommandState state = gui::QueryCommand(Main(), kCmdMeasure);
  EXPECT_TRUE(state.handled && state.enabled);
  EXPECT_FALSE(state.checked);
  EXPECT_FALSE(Main().IsMeasureWindowVisible());
  ClickAt(scene, corner);  // hidden: no vertex is taken
  EXPECT_EQ(Main().Measure().path, "");

  doc.sent_hints = 0;
  SendCommand(Main(), kCmdMeasure);
  EXPECT_TRUE(Main().IsMeasureWindowVisible());
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdMeasure).checked);
  EXPECT_NE(doc.sent_hints & 0x8000000, 0u);
  EXPECT_TRUE(scene.measure_picking);
  ClickAt(scene, corner);
  EXPECT_EQ(Main().Measure().vertex, corner);
  EXPECT_EQ(Main().Measure().path, GetPathName(*node));
  EXPECT_EQ(window->object_field()->GetValue().utf8_string(), "Object: " + Main().Measure().ObjectName());
  // Undoing a change of the document is no new document: the window and its measure stay.
  ASSERT_NE(doc.AddProbe({0.1, 0.1, 0.1}, "", false), nullptr);
  SendCommand(Main(), wxID_UNDO);
  EXPECT_TRUE(Main().IsMeasureWindowVisible());
  EXPECT_EQ(Main().Measure().vertex, corner);

  // Esc keeps where the window stands and hides it; the document is told.
  window->Move(37, 41);
  doc.sent_hints = 0;
  PressKey(*window, WXK_ESCAPE);
  EXPECT_FALSE(Main().IsMeasureWindowVisible());
  EXPECT_FALSE(gui::QueryCommand(Main(), kCmdMeasure).checked);
  EXPECT_FALSE(scene.measure_picking);
  EXPECT_NE(doc.sent_hints & 0x8000000, 0u);
  const CWndPlacement* stored = app_->FrameLayout().GetMeasurePlacement();
  EXPECT_EQ(stored->state, 0);
  EXPECT_EQ(stored->normal[0], window->GetRect().GetLeft());
  EXPECT_EQ(stored->normal[1], window->GetRect().GetTop());

  // The command shows it again; a new document hides it and starts an empty measure.
  SendCommand(Main(), kCmdMeasure);
  ASSERT_TRUE(Main().IsMeasureWindowVisible());
  doc.UpdateViews(0x8000);
  EXPECT_FALSE(Main().IsMeasureWindowVisible());
  EXPECT_EQ(Main().Measure().path, "");
  EXPECT_EQ(window->object_field()->GetValue(), "Object: Not Selected");
  // Toggled twice: hidden again.
  SendCommand(Main(), kCmdMeasure);
  SendCommand(Main(), kCmdMeasure);
  EXPECT_FALSE(Main().IsMeasureWindowVisible());

  // The next session's window starts where Esc left it.
  const wxPoint left_at(stored->normal[0], stored->normal[1]);
  Stop();
  Start();
  ASSERT_NE(Main().MeasureWindow(), nullptr);
  EXPECT_EQ(Main().MeasureWindow()->GetPosition(), left_at);
  EXPECT_FALSE(Main().IsMeasureWindowVisible());
}

TEST_F(ShellTest, TheSectionViewsMoveShowsTheProbeBarWhichFollowsThePointer) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  CProbeWnd* probe = Main().ProbeWindow();
  ASSERT_NE(probe, nullptr);
  CFloatingFrame* frame = Main().FindFrame(FrameKind::section);
  ASSERT_NE(frame, nullptr);
  CPlot3DViewSection& view = *frame->Section();
  CPlotSection* section = view.section();
  ASSERT_NE(section, nullptr);
  EXPECT_FALSE(probe->IsShown());
  EXPECT_FALSE(gui::QueryCommand(Main(), kCmdProbe).checked);

  // The pointer's report as the view makes it, kept for the check.
  double u = DBL_MAX, v = DBL_MAX;
  auto shown = view.on_pointer_moved;
  view.on_pointer_moved = [&](double pu, double pv, const Point3& at) {
    u = pu, v = pv;
    if (shown) shown(pu, pv, at);
  };
  const auto move = [&](int x, int y) {
    wxMouseEvent e(wxEVT_MOTION);
    e.SetPosition({x, y});
    e.SetEventObject(&view);
    view.ProcessWindowEvent(e);
  };
  const wxSize client = view.GetClientSize();
  move(client.x / 2, client.y / 2);  // hidden: nothing shown
  EXPECT_EQ(probe->position(0)->GetValue(), "0");

  // A right click (no pan) offers "&Move"; dismissed, nothing shows; chosen, the bar shows.
  const auto right_click = [&] {
    for (wxEventType type : {wxEventType(wxEVT_RIGHT_DOWN), wxEventType(wxEVT_RIGHT_UP)}) {
      wxMouseEvent e(type);
      e.SetPosition({client.x / 3, client.y / 3});
      e.SetEventObject(&view);
      view.ProcessWindowEvent(e);
    }
  };
  right_click();
  ASSERT_EQ(prompt_->menus.size(), 1u);
  EXPECT_EQ(prompt_->menus[0].front().first, kCmdSectionMove);
  EXPECT_FALSE(probe->IsShown());
  prompt_->menu_choices.push_back(kCmdSectionMove);
  right_click();
  ASSERT_TRUE(probe->IsShown());
  probe->Hide();
  SendCommand(*frame, kCmdSectionMove);  // "&Move" as a command
  ASSERT_TRUE(probe->IsShown());
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdProbe).checked);
  move(client.x / 2 + 3, client.y / 2 + 2);
  ASSERT_NE(u, DBL_MAX);
  const Point3 at = section->ToModelPoint(u, v);
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_EQ(probe->position(axis)->GetValue(), wxString::Format("%g", viewer::ShownValue(&app_->Units(), 9, at[axis]))) << axis;
  double value = 0;
  Point3 vector;
  ASSERT_NE(section->ProbeValue(u, v, value, vector), nullptr);
  ASSERT_NE(section->scalar_variable(), nullptr);
  EXPECT_EQ(probe->scalar()->GetValue(),
            wxString::Format("%g", viewer::ShownValue(&app_->Units(), *section->scalar_variable(), value)));
  EXPECT_TRUE(probe->scalar_label()->GetLabel().Contains(wxString::FromUTF8(section->scalar_variable()->name().c_str())));

  // Another variable on the section: the values at the pointer's point follow without a move.
  const CSVarDescriptor* other = nullptr;
  for (const auto& candidate : doc.scalars)
    if (candidate.get() != section->scalar_variable() && doc.fields->FindField(candidate.get()) != nullptr) other = candidate.get();
  ASSERT_NE(other, nullptr);
  doc.SetSectionScalarVariable(other, section);
  ASSERT_EQ(section->scalar_variable(), other);
  EXPECT_TRUE(probe->scalar_label()->GetLabel().Contains(wxString::FromUTF8(other->name().c_str())));
  ASSERT_NE(section->ProbeValue(u, v, value, vector), nullptr);
  EXPECT_EQ(probe->scalar()->GetValue(), wxString::Format("%g", viewer::ShownValue(&app_->Units(), *other, value)));

  // Esc gives the typed-over position back; "Copy" takes the seven fields.
  probe->position(0)->ChangeValue("typed");
  PressKey(*probe, WXK_ESCAPE);
  EXPECT_EQ(probe->position(0)->GetValue(), wxString::Format("%g", viewer::ShownValue(&app_->Units(), 9, at.x)));
  EXPECT_TRUE(probe->IsShown());
  const std::string copied = probe->CopyText();
  EXPECT_EQ(std::count(copied.begin(), copied.end(), '\t'), 6);
  EXPECT_EQ(copied.substr(0, copied.find('\t')), probe->position(0)->GetValue().utf8_string());
  // Whole however long (it was cut at 1023 characters).
  probe->position(1)->ChangeValue(wxString(std::string(1100, '9')));
  EXPECT_NE(probe->CopyText().find(std::string(1100, '9') + "\t"), std::string::npos);
  PressKey(*probe, WXK_ESCAPE);

  // "Add" puts a probe in the middle of the section view.
  const std::size_t probes = doc.probes->children.size();
  wxCommandEvent add(wxEVT_BUTTON, 1119);
  add.SetEventObject(probe->FindWindow(1119));
  probe->FindWindow(1119)->ProcessWindowEvent(add);
  EXPECT_EQ(doc.probes->children.size(), probes + 1);

  // A probe node made current is shown instead of the pointer, its position open to typing.
  CObjManProbe* node = doc.AddProbe(section->ToModelPoint(u, v), "", true);
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(probe->current_probe(), node);
  EXPECT_TRUE(probe->position(0)->IsEditable());
  const wxString probe_x = probe->position(0)->GetValue();
  move(client.x / 4, client.y / 4);
  EXPECT_EQ(probe->position(0)->GetValue(), probe_x);
  // Enter moves it: X typed in the current unit; Y holds no number and keeps its coordinate.
  const Point3 before = node->probe->position();
  probe->position(0)->ChangeValue("  0.25\t");
  probe->position(1)->ChangeValue("abc");
  doc.sent_hints = 0;
  PressKey(*probe, WXK_RETURN);
  EXPECT_DOUBLE_EQ(node->probe->position().x, SIOfShown(&app_->Units(), 9, 0.25));
  EXPECT_DOUBLE_EQ(node->probe->position().y, before.y);
  EXPECT_NE(doc.sent_hints & hints::kProbes, 0u);
  EXPECT_EQ(probe->position(1)->GetValue(), wxString::Format("%g", viewer::ShownValue(&app_->Units(), 9, before.y)));
  // Another current node: the window follows the pointer again, its position read-only.
  doc.SelectNode(nullptr);
  EXPECT_EQ(probe->current_probe(), nullptr);
  EXPECT_FALSE(probe->position(0)->IsEditable());

  // "Pro&be Bar" hides it; hidden, it follows nothing.
  SendCommand(Main(), kCmdProbe);
  EXPECT_FALSE(probe->IsShown());
  const wxString kept = probe->position(0)->GetValue();
  move(5, 5);
  EXPECT_EQ(probe->position(0)->GetValue(), kept);
}

TEST_F(ShellTest, TheProbeBarAndTheSectionsStatusLineFollowAUnitChangeAndTheBarSitsUnderThePalette) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CProbeWnd* probe = Main().ProbeWindow();
  CFloatingFrame* frame = Main().FindFrame(FrameKind::section);
  CFloatingFrame* palette = Main().FindFrame(FrameKind::palette);
  ASSERT_TRUE(probe != nullptr && frame != nullptr && palette != nullptr);
  // A palette placed by default puts the probe bar 6 pixels under it.
  const wxRect p = palette->GetRect();
  EXPECT_EQ(probe->GetPosition(), wxPoint(p.GetLeft() + 3, p.GetBottom() + 7));
  // Every number fits its field.
  EXPECT_GE(probe->scalar()->GetSize().x, probe->GetTextExtent("-8.88888e-888").x);

  SendCommand(*frame, kCmdSectionMove);
  ASSERT_TRUE(probe->IsShown());
  CPlot3DViewSection& view = *frame->Section();
  const wxSize client = view.GetClientSize();
  wxMouseEvent motion(wxEVT_MOTION);
  motion.SetPosition({client.x / 2, client.y / 2});
  motion.SetEventObject(&view);
  view.ProcessWindowEvent(motion);
  const Point3 at = probe->shown_position();
  const CSVarDescriptor* t = view.section()->scalar_variable();
  ASSERT_NE(t, nullptr);
  const wxString scalar_before = probe->scalar()->GetValue();
  ASSERT_FALSE(scalar_before.empty());

  // Another length unit and another unit of the shown variable: labels and numbers follow,
  // without the pointer moving; the section frame's status line too, at the next report.
  common::CUnitsCategory& length = app_->Units().Category(9);
  common::CUnitsCategory& own = app_->Units().Category(t->unit_category());
  ASSERT_GT(length.units.size(), 1u);
  ASSERT_GT(own.units.size(), 1u);
  length.current = 1;
  own.current = 1;
  app_->Doc().UpdateViews(hints::kUnits);
  const std::string mm = viewer::ShownUnitName(&app_->Units(), 9);
  ASSERT_FALSE(mm.empty());
  EXPECT_EQ(probe->position(0)->GetValue(), wxString::Format("%g", viewer::ShownValue(&app_->Units(), 9, at.x)));
  EXPECT_TRUE(probe->scalar_label()->GetLabel().Contains(wxString::FromUTF8(viewer::ShownUnitName(&app_->Units(), *t).c_str())));
  EXPECT_NE(probe->scalar()->GetValue(), scalar_before);
  motion.SetPosition({client.x / 2 + 2, client.y / 2 + 1});
  view.ProcessWindowEvent(motion);
  const wxString status = frame->GetStatusBar()->GetStatusText(0);
  EXPECT_TRUE(status.EndsWith(wxString::FromUTF8((" " + mm).c_str()))) << status;
  EXPECT_TRUE(status.StartsWith(wxString::Format("X = %.4g,", viewer::ShownValue(&app_->Units(), 9, probe->shown_position().x))))
      << status;
  length.current = 0;
  own.current = 0;
  app_->Doc().UpdateViews(hints::kUnits);
  EXPECT_EQ(probe->scalar()->GetValue(), scalar_before);
  // A probe shown (not the pointer) follows a unit change too.
  CObjManProbe* node = app_->Doc().AddProbe(at, "", true);
  ASSERT_EQ(probe->current_probe(), node);
  length.current = 1;
  app_->Doc().UpdateViews(hints::kUnits);
  EXPECT_EQ(probe->position(0)->GetValue(), wxString::Format("%g", viewer::ShownValue(&app_->Units(), 9, at.x)));
  length.current = 0;
}

TEST(ProbeBar, APositionFieldHoldsANumberOnlyWithBlanksAroundIt) {
  struct Case {
    const char* text;
    bool number;
    double value;
  } cases[] = {{"2", true, 2},          {" \t-1.5e-3 ", true, -1.5e-3}, {"0", true, 0},       {"0.0", true, 0},
               {"", false, 0},          {"   ", false, 0},            {"abc", false, 0},    {"2 m", false, 0},
               {".0", false, 0},        {"+0", false, 0},             {"12x", false, 0}};
  for (const Case& c : cases) {
    double v = -99;
    EXPECT_EQ(ReadPositionNumber(c.text, v), c.number) << '"' << c.text << '"';
    EXPECT_EQ(v, c.number ? c.value : -99) << '"' << c.text << '"';
  }
  // The text is read whole: a number after 31 blanks, and 40 digits of 0.000...1 (not 0).
  double v = 0;
  EXPECT_TRUE(ReadPositionNumber(std::string(31, ' ') + "7", v));
  EXPECT_EQ(v, 7);
  const std::string tiny = "0." + std::string(37, '0') + "1";
  ASSERT_EQ(tiny.size(), 40u);
  EXPECT_TRUE(ReadPositionNumber(tiny, v));
  EXPECT_DOUBLE_EQ(v, 1e-38);
  EXPECT_FALSE(ReadPositionNumber(tiny + "x", v));
}

TEST_F(ShellTest, PropertiesOfAMarkUpOpensItsDialogAndTellsTheViewsOnOk) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  // A component has no properties here.
  doc.SelectNode(const_cast<CObjManComp*>(FirstComponentNode(doc)));
  EXPECT_FALSE(gui::QueryCommand(Main(), kCmdProperties).enabled);

  CObjManLabel* label = doc.AddLabelObject(10, 10, 0, 200, 100);
  ASSERT_NE(label, nullptr);
  doc.SelectNode(label);
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdProperties).enabled);

  // The dialog is modal: read it and answer it once it is up.
  const auto answer = [&](int code) {
    bool seen = false;
    Main().CallAfter([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(w); dialog != nullptr && dialog->IsModal()) {
          seen = true;
          dialog->EndModal(code);
        }
    });
    doc.sent_hints = 0;
    SendCommand(Main(), kCmdProperties);
    return seen;
  };
  EXPECT_TRUE(answer(wxID_CANCEL));
  EXPECT_EQ(doc.sent_hints & 0x40000000, 0u);
  EXPECT_TRUE(answer(wxID_OK));
  EXPECT_NE(doc.sent_hints & 0x40000000, 0u);

  // A section's properties are its bar: enabled for it too.
  doc.SelectNode(doc.current_section_node);
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdProperties).enabled);

  // A streamline's are the Options at the streamline page (the dialog shows its nearest page
  // while that one is missing), and the command becomes the last streamline command.
  CPlotStreamtrace* line = doc.AddStreamtrace("", nullptr, nullptr, 1, nullptr, 0);
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(gui::QueryCommand(Main(), kCmdProperties).enabled);
  SendCommand(Main(), kCmdProperties);
  ASSERT_NE(Main().OptionsDialog(), nullptr);
  EXPECT_TRUE(Main().OptionsDialog()->IsShown());
  EXPECT_EQ(doc.streamline_settings.nLastCommand, 33076);
}

}  // namespace
}  // namespace viewer::shell::testing

#include "components/plot_component.hpp"

namespace viewer::shell::testing {
namespace {

TEST_F(ShellTest, CopyAllGivesALineAFrameAndAGaugeShowsThroughAProbeOfTheBarsOwn) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  ASSERT_EQ(doc.frame_count(), 3);
  CProbeWnd* probe = Main().ProbeWindow();
  ASSERT_NE(probe, nullptr);
  Main().ShowProbeWindow(true);
  const Point3 at = doc.extent_centre;
  ASSERT_NE(doc.AddProbe(at, "P1", true), nullptr);
  doc.UpdateViews(hints::kProbes | hints::kCurrentNode);
  ASSERT_NE(probe->current_probe(), nullptr);
  const std::string all = probe->CopyAllText();
  // Three lines of heads and position, then one a frame: its time and the values.
  ASSERT_EQ(std::count(all.begin(), all.end(), '\n'), 6) << all;
  EXPECT_EQ(all.rfind("Position(", 0), 0u);
  std::vector<std::string> lines;
  for (std::size_t from = 0, to; (to = all.find('\n', from)) != std::string::npos; from = to + 1) lines.push_back(all.substr(from, to - from));
  const CPlotSection* section = doc.GetCurrentSection();
  ASSERT_NE(section, nullptr);
  const int columns = 1 + (section->scalar_variable() ? 1 : 0) + (section->vector_variable() ? 3 : 0);
  for (int f = 0; f < 3; ++f) {
    const std::string& line = lines[static_cast<std::size_t>(3 + f)];
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), columns - 1) << line;
    EXPECT_EQ(line.substr(0, line.find('\t')), wxString::Format("%g", doc.GetFrame(f)->time).utf8_string());
  }

  // A gauge: shown at its box's upper corner through the bar's own probe, not to be typed over.
  auto part = std::make_unique<CPlotComponent>();
  ASSERT_EQ(part->Init(kSolidBlock, 0, "G", {0, 1, 0, 1, 0, 1}, doc.main_grid.get()), 1);
  auto* gauge = static_cast<CObjManComp*>(doc.component_root->Append(std::make_unique<CObjManComp>()));
  gauge->name = "G";
  gauge->type_code = 50;
  gauge->components.push_back(part.get());
  part->node = gauge;
  doc.components.push_back(std::move(part));
  doc.component_root->flags &= ~kNodeCollapsed;
  doc.SelectNode(gauge);
  probe->ShowCurrentNode(&doc);
  ASSERT_NE(probe->gauge_probe(), nullptr);
  EXPECT_EQ(probe->current_probe(), probe->gauge_probe());
  EXPECT_FALSE(probe->position(0)->IsEditable());
  Point3 lo, hi;
  ASSERT_TRUE(GetBounds(*gauge, doc, lo, hi));
  EXPECT_EQ(probe->shown_position().x, hi.x);
  doc.SelectNode(doc.probes->children.front().get());
  probe->ShowCurrentNode(&doc);
  EXPECT_EQ(probe->gauge_probe(), nullptr);
  EXPECT_TRUE(probe->position(0)->IsEditable());
}

}  // namespace
}  // namespace viewer::shell::testing
