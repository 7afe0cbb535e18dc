// The transient and section bars of the main frame, driven through their own controls and
// timers as the user and the clock would: what they play, where they put the section plane, the
// movies they hand on, their hover tips and where they stand after a restart.
#include <wx/button.h>

#include <cfloat>
#include <cmath>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/ui/numeric_fields.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_nodes.hpp"
#include "platform/gui/dib_image.hpp"
#include "platform/gui/progress.hpp"
#include "platform/video/tests/avi_test_reader.hpp"
#include "sections/plot_section.hpp"
#include "forms/info_area.hpp"
#include "shell/info_area_bar.hpp"
#include "shell/section_bar.hpp"
#include "document/update_hints.hpp"
#include "shell/command_ids.hpp"
#include "shell/tests/fan_box.hpp"
#include "shell/tests/movie_frames.hpp"
#include "common/ui/multi_tree.hpp"
#include "dialogs/object_picker.hpp"
#include "platform/gui/work_area.hpp"
#include "shell/tests/shell_fixture.hpp"
#include "shell/transient_bar.hpp"
#include "shell/visual_bar.hpp"
#include "views/scene/scene_view.hpp"
#include "views/measure/measure_window.hpp"
#include "xyplots/bar_rules.hpp"

namespace viewer::shell::testing {
namespace {

void PressOnBar(wxWindow* control) {
  wxCommandEvent e(wxEVT_BUTTON, control->GetId());
  e.SetEventObject(control);
  control->ProcessWindowEvent(e);
}
void TickOnBar(wxCheckBox* box, bool on) {
  box->SetValue(on);
  wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
  e.SetEventObject(box);
  e.SetInt(on ? 1 : 0);
  box->ProcessWindowEvent(e);
}
void SlideOnBar(wxSlider* slider, int value) {
  slider->SetValue(value);
  wxCommandEvent e(wxEVT_SLIDER, slider->GetId());
  e.SetEventObject(slider);
  e.SetInt(value);
  slider->ProcessWindowEvent(e);
}

TEST_F(ShellTest, TheTransientBarPlaysTheFramesPausesAndStops) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CTransientInfoBar& bar = *Main().TransientBar();
  EXPECT_FALSE(bar.IsShown());  // one frame: nothing to play
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  ASSERT_EQ(doc.frame_count(), 3);
  EXPECT_TRUE(bar.IsShown());
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdTransientBar).checked);
  ASSERT_EQ(bar.times()->GetCount(), 3u);
  for (int f = 0; f < 3; ++f)
    EXPECT_EQ(gui::FromWx(bar.times()->GetString(static_cast<unsigned>(f))), gui::FromWx(wxString::Format("%g", doc.GetFrame(f)->time)));
  EXPECT_EQ(bar.times()->GetSelection(), doc.current_frame);

  const auto tick_and_frame = [&] {
    bar.playback_timer().Notify();
    EXPECT_EQ(bar.times()->GetSelection(), doc.current_frame);  // the list follows the hint
    return doc.current_frame;
  };
  PressOnBar(bar.button(kTransientGo));
  ASSERT_TRUE(bar.playing());
  EXPECT_EQ(bar.playback_timer().GetInterval(), 550);  // speed 5
  EXPECT_FALSE(bar.times()->IsEnabled());
  EXPECT_TRUE(bar.speed_slider()->IsEnabled());
  EXPECT_FALSE(bar.button(kTransientGo)->IsShown());
  EXPECT_TRUE(bar.button(kTransientPause)->IsShown());
  std::vector<int> visited;
  for (int n = 0; n < 4; ++n) visited.push_back(tick_and_frame());
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 1}));  // with repeat: 0 again

  // The speed while playing takes effect at once.
  SlideOnBar(bar.speed_slider(), 10);
  EXPECT_EQ(bar.playback_timer().GetInterval(), 50);
  // Pause keeps the frame; STOP then acts no more.
  PressOnBar(bar.button(kTransientPause));
  EXPECT_FALSE(bar.playing());
  EXPECT_FALSE(bar.playback_timer().IsRunning());
  EXPECT_EQ(doc.current_frame, 1);
  EXPECT_FALSE(bar.button(kTransientStop)->IsEnabled());
  EXPECT_TRUE(bar.button(kTransientGo)->IsShown());
  EXPECT_TRUE(bar.times()->IsEnabled());

  // Without repeat the playback ends on the first frame.
  TickOnBar(bar.repeat_box(), false);
  PressOnBar(bar.button(kTransientGo));
  EXPECT_EQ(tick_and_frame(), 2);
  EXPECT_EQ(tick_and_frame(), 0);
  EXPECT_FALSE(bar.playing());
  // STOP goes back to the first frame too.
  PressOnBar(bar.button(kTransientGo));
  EXPECT_EQ(tick_and_frame(), 1);
  PressOnBar(bar.button(kTransientStop));
  EXPECT_EQ(doc.current_frame, 0);
  EXPECT_FALSE(bar.playing());

  // A frame chosen in the list is shown.
  bar.times()->SetSelection(2);
  wxCommandEvent chosen(wxEVT_CHOICE, kTransientTimes);
  chosen.SetEventObject(bar.times());
  bar.times()->ProcessWindowEvent(chosen);
  EXPECT_EQ(doc.current_frame, 2);

  // Hiding the bar (its menu command) ends a playback where it is.
  PressOnBar(bar.button(kTransientGo));
  wxCommandEvent toggle(wxEVT_MENU, kCmdTransientBar);
  Main().ProcessWindowEvent(toggle);
  EXPECT_FALSE(bar.IsShown());
  EXPECT_FALSE(bar.playing());
  EXPECT_EQ(doc.current_frame, 2);
}

TEST_F(ShellTest, TheTransientBarsTipsComeAfterTheHoverAndGoAfterASecondAndAHalf) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CTransientInfoBar& bar = *Main().TransientBar();
  ASSERT_TRUE(bar.IsShown());
  // The mouse moving on GO asks for the hover notice.
  wxMouseEvent move(wxEVT_MOTION);
  move.SetEventObject(bar.button(kTransientGo));
  bar.button(kTransientGo)->ProcessWindowEvent(move);
  ASSERT_TRUE(bar.hover_timer().IsRunning());
  EXPECT_EQ(bar.hover_timer().GetInterval(), 400);
  EXPECT_FALSE(bar.tip()->IsShown());
  bar.hover_timer().Notify();
  ASSERT_TRUE(bar.tip()->IsShown());
  EXPECT_EQ(gui::FromWx(bar.tip()->text()), "Start");
  ASSERT_TRUE(bar.tip_timer().IsRunning());
  EXPECT_EQ(bar.tip_timer().GetInterval(), 1500);
  bar.ShowHoverTip(kTransientRepeat);  // one tip at a time
  EXPECT_EQ(gui::FromWx(bar.tip()->text()), "Start");
  bar.tip_timer().Notify();
  EXPECT_FALSE(bar.tip()->IsShown());
  EXPECT_FALSE(bar.tip_timer().IsRunning());
  // The pointer has not moved since: no tip again; nor on a disabled control.
  bar.ShowHoverTip(kTransientRepeat);
  EXPECT_FALSE(bar.tip()->IsShown());
}

// The bar's AVI button pauses, stores its rate and asks for the time-step movie, whose settings
// open at half a frame a second (two seconds a step) for the user to change.
TEST_F(ShellTest, TheTransientBarsMovieIsTheTimeStepMovie) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CTransientInfoBar& bar = *Main().TransientBar();
  app_->ExportImageSize().width = 160;
  app_->ExportImageSize().height = 150;
  const fs::path movie = File("bar.avi");
  prompt_->files.push_back(movie.string());
  AcceptAviDialogs(Main());
  SlideOnBar(bar.speed_slider(), 10);
  PressOnBar(bar.button(kTransientGo));
  PressOnBar(bar.button(kTransientMovie));
  EXPECT_FALSE(bar.playing());
  // The command reaches the main frame as a posted one.
  ASSERT_TRUE(WxSession::PumpUntil([&] { return fs::exists(movie); }, 20000));
  EXPECT_TRUE(prompt_->messages.empty());
  EXPECT_DOUBLE_EQ(app_->MiscSettings().avi.time_step_frame_rate, 0.5);
  const video::testing::ReadAvi avi = video::testing::Read(movie.string());
  ASSERT_TRUE(avi.ok) << avi.why;
  EXPECT_EQ(avi.frames, 3u);
  EXPECT_DOUBLE_EQ(static_cast<double>(avi.rate) / avi.scale, 0.5);
}

TEST_F(ShellTest, TheTransientBarStandsWhereItWasLeftAfterARestart) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CTransientInfoBar* bar = Main().TransientBar();
  ASSERT_TRUE(bar->IsShown());
  bar->Move(333, 222);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return bar->GetPosition() == wxPoint(333, 222); }, 500));
  Stop();
  Start();
  EXPECT_EQ(app_->FrameLayout().GetTransientBarPlacement()->normal[0], 333);
  EXPECT_EQ(app_->FrameLayout().GetTransientBarPlacement()->normal[1], 222);
  EXPECT_EQ(Main().TransientBar()->GetPosition(), wxPoint(333, 222));
}

void ChooseRadio(wxRadioButton* radio) {
  radio->SetValue(true);
  wxCommandEvent e(wxEVT_RADIOBUTTON, radio->GetId());
  e.SetEventObject(radio);
  radio->ProcessWindowEvent(e);
}

// The first section of the document made current as a click on its node in the objects manager.
CPlotSection* SelectFirstSection(CPlot3DDoc& doc) {
  if (!doc.sections || doc.sections->children.empty()) return nullptr;
  auto* node = dynamic_cast<CObjManSection*>(doc.sections->children.front().get());
  if (node == nullptr) return nullptr;
  doc.SelectNode(node);
  doc.UpdateViews(hints::kCurrentNode);
  return node->section.get();
}

TEST_F(ShellTest, TheSectionBarSweepsThePlaneToMaxInFiftyStepsAtTheHighestSpeed) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  CSectionInfoBar& bar = *Main().SectionBar();
  doc.SelectNode(nullptr);
  doc.UpdateViews(hints::kCurrentNode);
  EXPECT_EQ(bar.section(), nullptr);
  EXPECT_EQ(gui::FromWx(bar.GetTitle()), "Section : Not Selected");
  EXPECT_FALSE(bar.Control<wxSlider>(kSectionPositionTrack)->IsEnabled());
  CPlotSection* section = SelectFirstSection(doc);
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(bar.section(), section);
  EXPECT_EQ(gui::FromWx(bar.GetTitle()), "Section : " + section->node->name);
  EXPECT_TRUE(bar.Control<wxSlider>(kSectionPositionTrack)->IsEnabled());
  double min = 0, max = 0;
  doc.GetAxisRange(section->normal(), min, max);
  ASSERT_LT(min, max);

  // The track bar's left end puts the plane at the minimum; the field shows where it is.
  PressOnBar(bar.Control<wxButton>(kSectionGo));  // (a click: start, and stop at once)
  PressOnBar(bar.Control<wxButton>(kSectionGo));
  SlideOnBar(bar.Control<wxSlider>(kSectionPositionTrack), 0);
  EXPECT_EQ(section->position(), min);
  double shown = 0;
  ASSERT_TRUE(common::GetDlgItemDoubleUnit(bar.Control<wxTextCtrl>(kSectionPositionField), shown, app_->Units(), 9));
  EXPECT_NEAR(shown, min, 1e-6 * (max - min));

  SlideOnBar(bar.Control<wxSlider>(kSectionSpeed), 10);
  TickOnBar(bar.Control<wxCheckBox>(kSectionRepeat), false);
  PressOnBar(bar.Control<wxButton>(kSectionGo));
  ASSERT_TRUE(bar.sweeping());
  EXPECT_EQ(bar.sweep_timer().GetInterval(), 50);
  EXPECT_FALSE(bar.Control<wxTextCtrl>(kSectionPositionField)->IsEnabled());
  EXPECT_TRUE(bar.Control<wxRadioButton>(kSectionNormalX)->IsEnabled());
  int steps = 0;
  while (bar.sweeping() && steps < 60) {
    bar.sweep_timer().Notify();
    if (bar.sweeping()) ++steps;
    EXPECT_EQ(bar.position(), section->position());  // the bar learns the plane's place by the hint
  }
  EXPECT_EQ(steps, 50);
  EXPECT_EQ(section->position(), max);
  EXPECT_FALSE(bar.sweeping());
  EXPECT_EQ(bar.Control<wxSlider>(kSectionPositionTrack)->GetValue(), kPositionTrackMax);

  // With repeat the step after max starts again at min.
  TickOnBar(bar.Control<wxCheckBox>(kSectionRepeat), true);
  PressOnBar(bar.Control<wxButton>(kSectionGo));
  bar.sweep_timer().Notify();
  EXPECT_EQ(section->position(), min);
  EXPECT_TRUE(bar.sweeping());
  // Another current node stops the sweep and disables the bar.
  doc.SelectNode(nullptr);
  doc.UpdateViews(hints::kCurrentNode);
  EXPECT_FALSE(bar.sweeping());
  EXPECT_FALSE(bar.sweep_timer().IsRunning());
}

TEST_F(ShellTest, TheSectionBarAlignsThePlaneWithAVariablesMaximumAndAnObjectsCentre) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  CSectionInfoBar& bar = *Main().SectionBar();
  // An object chosen in the objects manager, then the section.
  CObjManNode* object = nullptr;
  for (const auto& child : doc.component_root->children) {
    Point3 lo, hi;
    if (GetBounds(*child, doc, lo, hi) && lo.x < hi.x) {
      object = child.get();
      break;
    }
  }
  ASSERT_NE(object, nullptr);
  doc.SelectNode(object);
  object = doc.current_component_node;  // a collapsed group stands for what it holds
  ASSERT_NE(object, nullptr);
  CPlotSection* section = SelectFirstSection(doc);
  ASSERT_NE(section, nullptr);
  ChooseRadio(bar.Control<wxRadioButton>(kSectionNormalX));
  ASSERT_EQ(bar.axis(), 0);
  EXPECT_EQ(section->normal(), 2);  // X normal is the section's normal 2

  // The variable's maximum: the field shows it, the plane moves only on "Align to".
  const CSVarDescriptor* variable = doc.default_scalar;
  ASSERT_NE(variable, nullptr);
  const double before = section->position();
  const double at_max = variable->frame_range().max_at.x;
  ChooseRadio(bar.Control<wxRadioButton>(kSectionVariableMax));
  EXPECT_EQ(bar.variable_mode(), 1);
  EXPECT_EQ(section->position(), before);
  double shown = 0;
  ASSERT_TRUE(common::GetDlgItemDoubleUnit(bar.Control<wxTextCtrl>(kSectionPositionField), shown, app_->Units(), 9));
  EXPECT_NEAR(shown, at_max, 1e-6);
  PressOnBar(bar.Control<wxButton>(kSectionAlign));
  EXPECT_NEAR(section->position(), at_max, 1e-6);

  // The object's centre.
  ChooseRadio(bar.Control<wxRadioButton>(kSectionByObject));
  EXPECT_TRUE(bar.Control<wxButton>(kSectionChooseObject)->IsShown());
  EXPECT_FALSE(bar.Control<wxChoice>(kSectionVariables)->IsShown());
  // "..." opens the object picker in single mode: a double click on the object picks it.
  bool single = false;
  bar.CallAfter([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* picker = dynamic_cast<dialogs::CSelectObjectDlg*>(w); picker != nullptr && picker->IsModal()) {
        single = !picker->Tree()->IsMultiSelect();
        const wxTreeItemId item = picker->ItemOf(object);
        picker->Tree()->SelectCaret(item);
        wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, picker->Tree(), item);
        picker->Tree()->ProcessWindowEvent(activated);
      }
  });
  PressOnBar(bar.Control<wxButton>(kSectionChooseObject));
  EXPECT_TRUE(single);
  ASSERT_EQ(bar.alignment_object(), object);
  EXPECT_EQ(gui::FromWx(bar.Control<wxTextCtrl>(kSectionObjectName)->GetValue()), " " + object->name);
  Point3 lo, hi;
  ASSERT_TRUE(GetBounds(*object, doc, lo, hi));
  ChooseRadio(bar.Control<wxRadioButton>(kSectionObjectCentre));
  EXPECT_EQ(bar.object_mode(), 1);
  EXPECT_EQ(bar.variable_mode(), -1);
  PressOnBar(bar.Control<wxButton>(kSectionAlign));
  EXPECT_NEAR(section->position(), (lo.x + hi.x) / 2, 1e-6);

  // A field that holds no number shows the plane's place again; the plane stays.
  const double kept = section->position();
  bar.Control<wxTextCtrl>(kSectionPositionField)->ChangeValue("abc");
  bar.ApplyPositionField();
  EXPECT_EQ(section->position(), kept);
  EXPECT_NE(gui::FromWx(bar.Control<wxTextCtrl>(kSectionPositionField)->GetValue()), "abc");

  // "Set Position" opens the bar at its position field.
  bar.Hide();
  wxCommandEvent set(wxEVT_MENU, kCmdSetPosition);
  Main().ProcessWindowEvent(set);
  EXPECT_TRUE(bar.IsShown());
  WxSession::PumpUntil([&] { return wxWindow::FindFocus() == bar.Control<wxTextCtrl>(kSectionPositionField); }, 1000);
  EXPECT_EQ(wxWindow::FindFocus(), bar.Control<wxTextCtrl>(kSectionPositionField));
}

TEST_F(ShellTest, TheSectionBarsClipCutsThe3DPictureOnTheSideChosen) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  CSectionInfoBar& bar = *Main().SectionBar();
  CPlotSection* section = SelectFirstSection(doc);
  ASSERT_NE(section, nullptr);
  CPlot3DViewScene* scene = Main().FindFrame(FrameKind::model)->Scene();
  ChooseRadio(bar.Control<wxRadioButton>(kSectionNormalX));
  EXPECT_EQ(gui::FromWx(bar.Control<wxRadioButton>(kSectionClipPlus)->GetLabel()), "X +");
  EXPECT_FALSE(bar.Control<wxRadioButton>(kSectionClipMinus)->IsEnabled());  // only while clipping
  EXPECT_FALSE(scene->mesh().clip_on);
  TickOnBar(bar.Control<wxCheckBox>(kSectionClip), true);
  EXPECT_TRUE(section->clip);
  EXPECT_EQ(section->clip_side, 0);
  EXPECT_TRUE(scene->mesh().clip_on);
  EXPECT_TRUE(bar.Control<wxRadioButton>(kSectionClipMinus)->IsEnabled());
  // "+" keeps the side at or above the plane: the plane's equation is positive there.
  const std::array<double, 4> plus = scene->mesh().clip_plane;
  ChooseRadio(bar.Control<wxRadioButton>(kSectionClipMinus));
  EXPECT_EQ(section->clip_side, 1);
  const std::array<double, 4> minus = scene->mesh().clip_plane;
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(minus[static_cast<std::size_t>(i)], -plus[static_cast<std::size_t>(i)]) << i;
  EXPECT_GT(plus[0] * (section->position() + 1) + plus[3], 0);
  TickOnBar(bar.Control<wxCheckBox>(kSectionClip), false);
  EXPECT_FALSE(section->clip);
  EXPECT_FALSE(scene->mesh().clip_on);
}

TEST_F(ShellTest, TheSectionBarsMovieSweepsThePlaneAsTheViewShowsIt) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  CSectionInfoBar& bar = *Main().SectionBar();
  CPlotSection* section = SelectFirstSection(doc);
  ASSERT_NE(section, nullptr);
  double min = 0, max = 0;
  doc.GetAxisRange(section->normal(), min, max);
  const double before = section->position();
  app_->ExportImageSize().width = 160;
  app_->ExportImageSize().height = 150;
  app_->MiscSettings().avi.display_scale = 0;  // the view's picture alone
  const fs::path movie = File("sweep.avi");
  prompt_->files.push_back(movie.string());
  AcceptAviDialogs(Main());
  SlideOnBar(bar.Control<wxSlider>(kSectionSpeed), 10);
  PressOnBar(bar.Control<wxButton>(kSectionMovie));
  // The list: min, 50 steps to max, max once more.
  ASSERT_EQ(doc.GetAnimationTimeCount(), 52);
  EXPECT_EQ(doc.GetAnimationTime(0), min);
  EXPECT_EQ(doc.GetAnimationTime(51), max);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return fs::exists(movie); }, 30000));
  EXPECT_TRUE(prompt_->messages.empty());
  EXPECT_EQ(section->position(), before);  // the plane comes back

  const video::testing::ReadAvi avi = video::testing::Read(movie.string());
  ASSERT_TRUE(avi.ok) << avi.why;
  EXPECT_EQ(avi.frames, 52u);
  EXPECT_DOUBLE_EQ(static_cast<double>(avi.rate) / avi.scale, 40.0);
  CFloatingFrame* view = Main().ActiveSceneFrame();
  ASSERT_NE(view, nullptr);
  // The first and the last frames are the view's pictures of the plane at min and at max (which
  // differ: the plane shows in the view).
  std::vector<gui::RgbQuad> seen[2];
  for (const int n : {0, 51}) {
    SCOPED_TRACE(n);
    doc.MoveSectionPlane(section->normal(), doc.GetAnimationTime(n), section);
    Main().ShowDocument();
    ExpectFrameShowsView(avi.frame_bytes[static_cast<std::size_t>(n)], *view, 160, 150, &seen[n == 0 ? 0 : 1]);
  }
  bool differ = false;
  for (std::size_t i = 0; i < seen[0].size(); ++i)
    differ = differ || std::abs(seen[0][i].red - seen[1][i].red) + std::abs(seen[0][i].green - seen[1][i].green) +
                               std::abs(seen[0][i].blue - seen[1][i].blue) > 60;
  EXPECT_TRUE(differ);
}

TEST_F(ShellTest, TheSectionBarStandsWhereItWasLeftAfterARestart) {
  CSectionInfoBar* bar = Main().SectionBar();
  wxCommandEvent show(wxEVT_MENU, Wx(command::kSectionBar));
  Main().ProcessWindowEvent(show);
  ASSERT_TRUE(bar->IsShown());
  EXPECT_TRUE(gui::QueryCommand(Main(), Wx(command::kSectionBar)).checked);
  bar->Move(344, 211);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return bar->GetPosition() == wxPoint(344, 211); }, 500));
  Stop();
  Start();
  EXPECT_EQ(Main().SectionBar()->GetPosition(), wxPoint(344, 211));
}

// Where a bar of the column beside the palette stands: 12 pixels right of it, or as far right
// as the screen lets the whole bar stand.
int ColumnX(const wxRect& palette, const wxWindow& bar) {
  return std::min(palette.GetLeft() + palette.GetWidth() + 12, gui::WorkArea().GetRight() + 1 - bar.GetSize().x);
}

TEST_F(ShellTest, ThePalettePlacedByDefaultHasTheSectionVisualAndTransientBarsInAColumnBesideIt) {
  // A fresh profile: the palette takes its default place, the bars theirs beside it, each 10
  // pixels under the one before, whether or not a bar was made before the result came.
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CFloatingFrame* palette = Main().FindFrame(FrameKind::palette);
  ASSERT_NE(palette, nullptr);
  const wxRect p = palette->GetRect();
  CSectionInfoBar* section = Main().SectionBar();
  EXPECT_FALSE(section->IsShown());
  EXPECT_EQ(section->GetPosition(), wxPoint(ColumnX(p, *section), p.GetTop() + 6));
  const wxRect visual = Main().VisualBar()->GetRect();
  EXPECT_EQ(visual.GetTopLeft(), wxPoint(ColumnX(p, *Main().VisualBar()), section->GetRect().GetBottom() + 1 + 10));
  // The transient bar was placed at the size it had when made (wider than it ends up).
  const wxRect transient = Main().TransientBar()->GetRect();
  EXPECT_EQ(transient.y, visual.GetBottom() + 1 + 10);
  EXPECT_LE(transient.x, ColumnX(p, *Main().TransientBar()));
  EXPECT_TRUE(gui::WorkArea().Contains(transient));
}

// Reset All after the user moved and sized the frames: each frame its own default size, in a row
// under the main frame (3D, section, then the narrow palette beside the section frame), and the
// bars in their column beside the palette.
TEST_F(ShellTest, ResetAllGivesEachFrameItsOwnSizeAndPutsThePaletteBesideTheSectionFrame) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CFloatingFrame* model = Main().FindFrame(FrameKind::model);
  CFloatingFrame* section = Main().FindFrame(FrameKind::section);
  CFloatingFrame* palette = Main().FindFrame(FrameKind::palette);
  ASSERT_TRUE(model != nullptr && section != nullptr && palette != nullptr);
  const wxSize palette_size = palette->GetSize();
  model->SetSize(40, 50, 300, 260);
  section->SetSize(60, 70, 500, 300);
  palette->Move(80, 90);
  RunCommand(Main(), kCmdResetAll);
  WxSession::Pump();
  EXPECT_EQ(Main().GetPosition(), wxPoint(1, 1));
  const wxRect m = model->GetRect(), s = section->GetRect(), p = palette->GetRect();
  EXPECT_EQ(m.GetSize(), CFloatingFrame::DefaultSize());
  EXPECT_EQ(s.GetSize(), CFloatingFrame::DefaultSize());
  EXPECT_EQ(p.GetSize(), palette_size);
  EXPECT_EQ(m.GetTopLeft(), wxPoint(Main().GetRect().GetLeft(), Main().GetRect().GetBottom() + 1));
  EXPECT_EQ(s.GetTopLeft(), wxPoint(m.GetRight() + 1, m.GetTop()));
  EXPECT_EQ(p.GetTopLeft(), wxPoint(s.GetRight() + 1, s.GetTop()));
  EXPECT_FALSE(p.Intersects(s));
  EXPECT_EQ(Main().SectionBar()->GetPosition(), wxPoint(ColumnX(p, *Main().SectionBar()), p.GetTop() + 6));
}

TEST_F(ShellTest, TheTransientBarAskedForAfterASteadyResultListsItsOneFrameChosen) {
  // Hidden all along (one frame), it holds what the hints so far gave it.
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  ASSERT_EQ(app_->Doc().frame_count(), 1);
  CTransientInfoBar* bar = Main().TransientBar();
  EXPECT_FALSE(bar->IsShown());
  ASSERT_EQ(bar->times()->GetCount(), 1u);
  EXPECT_EQ(bar->times()->GetSelection(), 0);
}

TEST_F(ShellTest, TheVisualBarStandsWhereItWasLeftAfterARestart) {
  CVisualBar* bar = Main().VisualBar();
  wxCommandEvent show(wxEVT_MENU, Wx(command::kVisualBar));
  Main().ProcessWindowEvent(show);
  ASSERT_TRUE(bar->IsShown());
  bar->Move(366, 233);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return bar->GetPosition() == wxPoint(366, 233); }, 500));
  Stop();
  Start();
  EXPECT_EQ(Main().VisualBar()->GetPosition(), wxPoint(366, 233));
}

// The angle in degrees that turns the first view rotation into the second.
double TurnDegrees(const CSceneViewState& a, const CSceneViewState& b) {
  double trace = 0;  // of B A^T
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) trace += b.matrix[static_cast<std::size_t>(i * 4 + k)] * a.matrix[static_cast<std::size_t>(i * 4 + k)];
  return std::acos(std::clamp((trace - 1) / 2, -1.0, 1.0)) * 180 / M_PI;
}

TEST_F(ShellTest, TheVisualBarTurnsTheDomainBySpeedPlusOneFiveThousandthsOfADegreeAStep) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CVisualBar& bar = *Main().VisualBar();
  EXPECT_TRUE(bar.IsShown());  // it comes with the 3D frame
  CPlot3DViewScene* scene = Main().FindFrame(FrameKind::model)->Scene();
  ASSERT_NE(scene, nullptr);
  PressOnBar(bar.Control<wxButton>(kVisualRotate));
  ASSERT_TRUE(bar.rotating());
  EXPECT_EQ(bar.rotation_timer().GetInterval(), 40);
  CSceneViewState before = scene->CaptureViewState();
  bar.rotation_timer().Notify();
  EXPECT_NEAR(TurnDegrees(before, scene->CaptureViewState()), 51 * 0.005, 1e-9);  // speed 50
  SlideOnBar(bar.Control<wxSlider>(kVisualRotationSpeed), 100);
  TickOnBar(bar.Control<wxCheckBox>(kVisualAxisY), true);
  before = scene->CaptureViewState();
  bar.rotation_timer().Notify();
  EXPECT_NEAR(TurnDegrees(before, scene->CaptureViewState()), 0.505, 1e-9);
  // Without an axis the timer turns nothing, though the rotation runs.
  TickOnBar(bar.Control<wxCheckBox>(kVisualAxisX), false);
  TickOnBar(bar.Control<wxCheckBox>(kVisualAxisY), false);
  before = scene->CaptureViewState();
  bar.rotation_timer().Notify();
  EXPECT_EQ(scene->CaptureViewState().matrix, before.matrix);
  EXPECT_TRUE(bar.rotating());
  PressOnBar(bar.Control<wxButton>(kVisualRotate));
  EXPECT_FALSE(bar.rotation_timer().IsRunning());

  // The type and opacity reach the streamline settings; a stored type of 3 shows, and is kept, as a line.
  ChooseRadio(bar.Control<wxRadioButton>(kVisualRibbon));
  EXPECT_EQ(CVisualBar::StreamlineType(app_->Doc().streamline_settings), 1);
  CVisualBar::StreamlineType(app_->Doc().streamline_settings) = 3;
  app_->Doc().UpdateViews(hints::kStreamlineLook);
  EXPECT_TRUE(bar.Control<wxRadioButton>(kVisualLine)->GetValue());
  EXPECT_EQ(CVisualBar::StreamlineType(app_->Doc().streamline_settings), 0);
  // The fog changes when the drag ends, not while it goes on.
  const int fog = app_->ModelViewSettings().nFogOpacity;
  wxSlider* fog_slider = bar.Control<wxSlider>(kVisualFog);
  const int moved = fog == 20 ? 3 : 20;
  fog_slider->SetValue(moved);
  wxScrollEvent track(wxEVT_SCROLL_THUMBTRACK, kVisualFog, moved);
  track.SetEventObject(fog_slider);
  fog_slider->ProcessWindowEvent(track);
  EXPECT_EQ(app_->ModelViewSettings().nFogOpacity, fog);
  wxScrollEvent release(wxEVT_SCROLL_THUMBRELEASE, kVisualFog, moved);
  release.SetEventObject(fog_slider);
  fog_slider->ProcessWindowEvent(release);
  EXPECT_EQ(app_->ModelViewSettings().nFogOpacity, moved);

  // The animation speed reads 10, 1 and 0.1 at the left end, the middle and the right end.
  for (const auto& [position, speed] : {std::pair{0, 10.0}, std::pair{50000, 1.0}, std::pair{100000, 0.1}}) {
    SlideOnBar(bar.Control<wxSlider>(kVisualAnimationSpeed), position);
    EXPECT_NEAR(CVisualBar::AnimationSpeed(app_->Doc().streamline_settings), speed, 1e-9) << position;
  }
  // A new number of streamlines, taken when the thumb is let go, makes the streamlines again.
  ASSERT_TRUE(app_->Doc().streamlines);
  EXPECT_EQ(app_->Doc().streamlines->CountLeaves(), 0u);
  wxSlider* count = bar.Control<wxSlider>(kVisualStreamlineCount);
  count->SetValue(2);
  wxScrollEvent let_go(wxEVT_SCROLL_THUMBRELEASE, kVisualStreamlineCount, 2);
  let_go.SetEventObject(count);
  count->ProcessWindowEvent(let_go);
  EXPECT_EQ(CVisualBar::StreamlineCount(app_->Doc().streamline_settings), 2);
  EXPECT_TRUE(WxSession::PumpUntil([&] { return app_->Doc().streamlines->CountLeaves() > 0; }, 10000));

  // "Visualization Bar" hides it.
  wxCommandEvent toggle(wxEVT_MENU, Wx(command::kVisualBar));
  Main().ProcessWindowEvent(toggle);
  EXPECT_FALSE(bar.IsShown());
}

// The results the tests write hold no flow to trace (their automatic streamlines are single
// points): the command's road is checked here, the particles' motion by the tracing tests.
TEST_F(ShellTest, StartAnimationReachesThe3DViewAndAnimatesNothingWithoutTracedLines) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("OneBlock.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  CFloatingFrame* model = Main().FindFrame(FrameKind::model);
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(gui::QueryCommand(Main(), Wx(command::kStartAnimation)).enabled);  // no streamlines yet
  // The lines are made under the progress window, the program's frames disabled meanwhile.
  std::string progress_text;
  bool frames_disabled = true;
  app_->while_loading = [&](gui::ProgressWindow& window) {
    if (auto* text = dynamic_cast<wxStaticText*>(window.FindWindow(1137))) progress_text = gui::FromWx(text->GetLabel());
    frames_disabled = frames_disabled && window.IsShown() && !Main().IsEnabled() && !model->IsEnabled();
  };
  wxCommandEvent ribbons(wxEVT_MENU, Wx(command::kAnimateRibbons));
  Main().ProcessWindowEvent(ribbons);
  app_->while_loading = nullptr;
  EXPECT_EQ(progress_text, "Creating streamlines");
  EXPECT_TRUE(frames_disabled);
  EXPECT_TRUE(Main().IsEnabled());
  WxSession::Pump();
  ASSERT_GT(doc.streamlines->CountLeaves(), 0u);
  Main().VisualBar()->Hide();
  const gui::CommandState start = gui::QueryCommand(Main(), Wx(command::kStartAnimation));
  EXPECT_TRUE(start.handled && start.enabled);
  wxCommandEvent e(wxEVT_MENU, Wx(command::kStartAnimation));
  Main().ProcessWindowEvent(e);
  EXPECT_TRUE(Main().VisualBar()->IsShown());  // the command shows the bar
  EXPECT_FALSE(model->StreamlineAnimationRunning());
  model->StreamlineAnimationTick();
  EXPECT_EQ(model->Scene()->ParticleCount(), 0u);
}

// The fan's flow read off the information bar on the solved fan box: a section across the stream
// (normal to x, placed with the section bar) carrying the velocity, its rectangle typed over the
// whole cross-section, shows the fan's 0.002 m3/s in front of the heated block and behind it (what
// goes in comes out), each row with its caption and its unit. The rectangle sums the cells' own
// values, so the still nodes on the walls (10 cells across, 1 cm each) take nothing off the cells
// beside them: the flow reads the fan's within 1 % at both planes (behind the block the solver
// carries 0.3 % more volume, the air warmed by the block's 2 W).
TEST_F(ShellTest, TheInformationBarShowsTheFansFlowThroughTheBoxInFrontOfAndBehindTheBlock) {
  ASSERT_FALSE(FanBoxResult().empty()) << "the fan box did not solve";
  ASSERT_TRUE(app_->OpenDocumentFile(FanBoxResult().string()));
  CPlot3DDoc& doc = app_->Doc();
  CPlotSection* s = SelectFirstSection(doc);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(doc.default_vector, nullptr);
  doc.SetSectionVectorVariable(doc.default_vector, s);
  CSectionInfoBar& section_bar = *Main().SectionBar();
  section_bar.Show();
  ChooseRadio(section_bar.Control<wxRadioButton>(kSectionNormalX));
  ASSERT_EQ(s->normal(), 2);
  RunCommand(Main(), Wx(command::kInformationArea));
  CInfoBar& bar = *Main().InfoBar();
  ASSERT_TRUE(bar.IsShown());
  const common::CUnitsTable& units = app_->Units();
  const auto typed = [&](int id, double si) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", viewer::ShownValue(&units, forms::LengthCategory(), si));
    bar.Corner(id)->SetValue(text);
  };
  const auto shown = [&](int row, int column) { return gui::FromWx(bar.Text(kInfoRows[row][column])->GetLabel()); };
  const auto number = [&](int row, int category) {
    return viewer::SIOfShown(&units, category, std::stod(shown(row, 1)));
  };
  std::vector<double> flows;
  for (const double x : {0.045, 0.155}) {  // in front of the block (x 0.08 to 0.12) and behind it
    section_bar.Control<wxTextCtrl>(kSectionPositionField)->ChangeValue(
        gui::ToWx(std::to_string(viewer::ShownValue(&units, forms::LengthCategory(), x))));
    section_bar.ApplyPositionField();
    ASSERT_NEAR(s->position(), x, 1e-9);
    double u0, v0, u1, v1;
    ASSERT_TRUE(s->Extent(u0, v0, u1, v1));
    EXPECT_NEAR((u1 - u0) * (v1 - v0), 0.01, 1e-9);  // 0.1 x 0.1 m
    // Corners typed in widening order, so the rectangle stays proper on the way.
    typed(kInfoFirstMin, u0);
    typed(kInfoSecondMin, v0);
    typed(kInfoFirstMax, u1);
    typed(kInfoSecondMax, v1);
    ASSERT_TRUE(s->rect.defined) << x;
    EXPECT_NEAR(number(0, forms::AreaCategory()), 0.01, 1e-6) << "area at x " << x;
    const CVVarDescriptor& velocity = *s->vector_variable();
    EXPECT_EQ(shown(2, 0), velocity.flux_caption() + " :");
    EXPECT_EQ(shown(3, 0), velocity.full_flux_caption() + " :");
    EXPECT_TRUE(bar.UnitLabel(kInfoRows[2][2])->IsShown());
    EXPECT_TRUE(bar.UnitLabel(kInfoRows[0][2])->IsShown());
    const double flux = number(2, velocity.flux_unit_category()), full = number(3, velocity.flux_unit_category());
    EXPECT_NEAR(flux, 0.002, 0.01 * 0.002) << "the fan's flow at x " << x;
    // The stream runs one way across the box: its whole flux is the net one, give or take eddies.
    EXPECT_GE(full, flux - 1e-12);
    EXPECT_NEAR(full, flux, 0.1 * flux) << x;
    flows.push_back(flux);
  }
  EXPECT_NEAR(flows[1], flows[0], 0.01 * flows[0]) << "what flows in front of the block flows behind it";
}

// The section's extremes on the solved fan box, through the palette's "Section range": a plane
// across the heated block (normal to z through its middle, on a layer of nodes) gives the palette
// the lowest and the highest temperature of the file's nodes on that plane: the inlet air's at
// the bottom, the block's heat at the top.
TEST_F(ShellTest, SectionRangeGivesThePaletteTheExtremesOfThePlanesNodesOnTheFanBox) {
  ASSERT_FALSE(FanBoxResult().empty()) << "the fan box did not solve";
  ASSERT_TRUE(app_->OpenDocumentFile(FanBoxResult().string()));
  CPlot3DDoc& doc = app_->Doc();
  CPlotSection* s = SelectFirstSection(doc);
  ASSERT_NE(s, nullptr);
  CSectionInfoBar& bar = *Main().SectionBar();
  bar.Show();
  ChooseRadio(bar.Control<wxRadioButton>(kSectionNormalZ));
  bar.Control<wxTextCtrl>(kSectionPositionField)->ChangeValue(
      gui::ToWx(std::to_string(viewer::ShownValue(&app_->Units(), forms::LengthCategory(), 0.05))));
  bar.ApplyPositionField();
  ASSERT_NEAR(s->position(), 0.05, 1e-9);
  const CSVarDescriptor* shown = s->scalar_variable();
  ASSERT_NE(shown, nullptr);
  // The file's nodes on the plane.
  const CGrid& grid = *doc.main_grid;
  int layer = -1;
  for (int k = 0; k < grid.GetNodeCount(2); ++k)
    if (std::fabs(grid.Node(2, k) - 0.05) < 1e-9) layer = k;
  ASSERT_GE(layer, 0);
  const CScalarFieldBlock* block = doc.fields->FindField(shown)->FindBlock(&grid);
  ASSERT_NE(block, nullptr);
  double lo = DBL_MAX, hi = -DBL_MAX;
  for (int j = 0; j < grid.GetNodeCount(1); ++j)
    for (int i = 0; i < grid.GetNodeCount(0); ++i)
      if (const std::size_t n = block->Index(i, j, layer); block->Valid(n)) {
        lo = std::min(lo, double(block->values[n]));
        hi = std::max(hi, double(block->values[n]));
      }
  RunCommand(Main(), kCmdSectionRange);
  const CSVarDescriptor* v = doc.FindVariable(shown->name());
  ASSERT_NE(v, nullptr);
  // (The typed 50 mm lies a hair off the file's node layer, stored as 4-byte reals: the plane
  // blends the two layers by that hair.)
  EXPECT_NEAR(v->palette_min, lo, 1e-6);
  EXPECT_NEAR(v->palette_max, hi, 1e-6);
  EXPECT_NEAR(lo, 293.15, 0.5);  // the fan's air
  EXPECT_GT(hi, 293.15 + 20);    // the block, 2 W in still air's reach
}

}  // namespace
}  // namespace viewer::shell::testing
