// The main frame's Tools and Variables bars, the 3D frame's status bar and the document's
// commands with their enable and check rules, driven as the user would and seen in the views'
// pictures.
#include <wx/clipbrd.h>
#include <wx/toolbar.h>

#include <set>

#include "common/ui/profile_objects.hpp"
#include "platform/gui/choice_list.hpp"
#include "common/ui/units_dialogs.hpp"
#include "platform/gui/dib_image.hpp"
#include "shell/button_pictures.hpp"
#include "shell/tests/bar_pictures.hpp"
#include "shell/command_ids.hpp"
#include "shell/options_dialog.hpp"
#include "shell/probe_window.hpp"
#include "shell/section_bar.hpp"
#include "shell/visual_bar.hpp"
#include "shell/tests/shell_fixture.hpp"

namespace viewer::shell::testing {
namespace {

void Command(wxFrame& frame, int id) {
  wxCommandEvent e(wxEVT_MENU, id);
  frame.ProcessWindowEvent(e);
}

std::vector<std::uint8_t> SectionPixels(CMainFrame& main) {
  gui::TDIBMem dib;
  EXPECT_TRUE(dib.Create(120, 90, 24, 0));
  EXPECT_TRUE(main.FindFrame(FrameKind::section)->RenderImage(dib));
  return {dib.Bits(), dib.Bits() + dib.Stride() * 90};
}

struct ToolState {
  bool enabled, pressed;
  bool operator==(const ToolState&) const = default;
};
ToolState Tool(CMainFrame& main, int id, bool standard = false) {
  main.UpdateBars();
  wxAuiToolBar* bar = standard ? static_cast<wxAuiToolBar*>(main.StandardBar()) : main.ToolsBar();
  return {bar->GetToolEnabled(id), bar->GetToolToggled(id)};
}

// Every picture button of the Standard and Tools bars, the palette's range bar and the model
// frame's view directions shows its own picture; the standard actions the theme's, the others
// their SVG's.
TEST_F(ShellTest, EveryBarButtonShowsItsPicture) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  std::size_t own = 0, standard = 0;
  std::set<std::string_view> drawings;  // no two commands share a drawing
  std::set<int> seen;  // a command on two bars (Measure) shows one picture on both
  const auto count = [&](int id) {
    if (!seen.insert(id).second) return;
    const std::string_view svg = BarButtonPictureSvg(id);
    ++(svg.empty() ? standard : own);
    if (!svg.empty()) EXPECT_TRUE(drawings.insert(svg).second) << id;
  };
  for (const auto& [name, bar] : {std::pair<const char*, wxAuiToolBar*>{"Standard", Main().StandardBar()},
                                  {"Tools", Main().ToolsBar()},
                                  {"Directions", Main().FindFrame(FrameKind::model)->DirectionBar()}}) {
    ASSERT_NE(bar, nullptr) << name;
    for (size_t i = 0; i < bar->GetToolCount(); ++i) {
      wxAuiToolBarItem* item = bar->FindToolByIndex(static_cast<int>(i));
      if (item->GetKind() == wxITEM_SEPARATOR || item->GetWindow() != nullptr) continue;
      EXPECT_TRUE(item->GetLabel().empty()) << name << " " << item->GetId();  // a picture, not a word
      ExpectShowsItsPicture(item->GetBitmapBundle().GetBitmap(kBarButtonSize), item->GetId(), name);
      count(item->GetId());
    }
  }
  wxToolBar* ranges = Main().FindFrame(FrameKind::palette)->GetToolBar();
  ASSERT_NE(ranges, nullptr);
  for (size_t i = 0; i < ranges->GetToolsCount(); ++i) {
    const wxToolBarToolBase* tool = ranges->GetToolByPos(static_cast<int>(i));
    if (tool->IsSeparator()) continue;
    ExpectShowsItsPicture(tool->GetNormalBitmap(), tool->GetId(), "Ranges");
    count(tool->GetId());
  }
  // 33 buttons of the Standard bar, 8 of the Tools bar (Measure among the Standard's), 7
  // directions and 5 ranges, of which Open, Save, Undo, Redo, Delete and Help are the theme's.
  EXPECT_EQ(own, 46u);
  EXPECT_EQ(standard, 6u);
}

TEST_F(ShellTest, TheToolsBarsButtonsFollowTheirRulesAndAButtonWithoutOneIsDisabled) {
  EXPECT_EQ(Tool(Main(), kCmdTransientBar), (ToolState{false, false}));
  EXPECT_EQ(Tool(Main(), kCmdPaletteBar), (ToolState{false, false}));
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  EXPECT_EQ(Tool(Main(), kCmdTransientBar), (ToolState{true, true}));  // a transient result shows it
  EXPECT_EQ(Tool(Main(), kCmdPaletteBar), (ToolState{true, true}));  // the palette frame shows
  // The probe and measure windows exist from the start, hidden: their buttons are up.
  EXPECT_EQ(Tool(Main(), kCmdProbe), (ToolState{true, false}));
  EXPECT_EQ(Tool(Main(), kCmdMeasure), (ToolState{true, false}));
  Command(Main(), kCmdProbe);
  EXPECT_EQ(Tool(Main(), kCmdProbe), (ToolState{true, true}));
  Command(Main(), kCmdProbe);
  EXPECT_EQ(Tool(Main(), kCmdProbe), (ToolState{true, false}));
  Command(Main(), kCmdTransientBar);
  Command(Main(), kCmdPaletteBar);
  EXPECT_EQ(Tool(Main(), kCmdTransientBar), (ToolState{true, false}));
  EXPECT_EQ(Tool(Main(), kCmdPaletteBar), (ToolState{true, false}));
  EXPECT_FALSE(Main().FindFrame(FrameKind::palette)->IsShown());
  Command(Main(), kCmdPaletteBar);
  EXPECT_TRUE(Main().FindFrame(FrameKind::palette)->IsShown());

  // The View menu hides the Variables bar: the frame narrows to the wider of the others.
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdVariablesBar).checked);
  const int wide = Main().GetSize().x;
  Command(Main(), kCmdVariablesBar);
  EXPECT_FALSE(gui::QueryCommand(Main(), kCmdVariablesBar).checked);
  EXPECT_TRUE(gui::QueryCommand(Main(), kCmdToolsBar).checked);
  EXPECT_EQ(Main().GetSize().x,
            std::max(Main().ToolsBar()->GetBestSize().x, Main().StandardBar()->GetBestSize().x) + 7);
  EXPECT_LT(Main().GetSize().x, wide);
  Command(Main(), kCmdVariablesBar);
  EXPECT_EQ(Main().GetSize().x, wide);
}

TEST_F(ShellTest, TheVariablesBarListsTheDocumentsVariablesAndAChoiceRepaintsTheSection) {
  CToolBar_Variables& bar = *Main().VariablesBar();
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  Main().UpdateBars();
  const CPlot3DDoc& doc = app_->Doc();
  wxChoice* scalar = bar.List(kListSectionScalar);
  wxChoice* surface = bar.List(kListSurface);
  std::size_t with_field = 0;
  for (const auto& v : doc.scalars) with_field += doc.fields->FindField(v.get()) != nullptr;
  ASSERT_GE(with_field, 2u);
  EXPECT_EQ(scalar->GetCount(), with_field + 1);
  EXPECT_EQ(scalar->GetString(0), "None");
  EXPECT_EQ(bar.List(kListStreamlines)->GetString(0), "None (Solid Color)");
  EXPECT_EQ(surface->GetCount(), doc.scalars.size());  // every variable, no "None"
  CPlotSection* section = doc.GetCurrentSection();
  ASSERT_NE(section, nullptr);
  ASSERT_NE(scalar->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(scalar->GetClientData(static_cast<unsigned>(scalar->GetSelection())), section->scalar_variable());
  EXPECT_TRUE(scalar->IsEnabled());
  EXPECT_TRUE(surface->IsEnabled());
  // No streamline is the current object.
  EXPECT_FALSE(bar.List(kListStreamlines)->IsEnabled());

  // The 3D frame's status bar names the surface variable in its second pane.
  CStatusBar_Main* status = Main().FindFrame(FrameKind::model)->StatusBar();
  EXPECT_EQ(status->Mode(), 1);
  EXPECT_EQ(status->GetFieldsCount(), 2);
  const CSVarDescriptor* shown = Main().FindFrame(FrameKind::model)->SurfaceVariable(doc);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(gui::FromWx(status->GetStatusText(1)), shown->caption().empty() ? shown->name() : shown->caption());
  const int other_surface = surface->GetSelection() == 0 ? 1 : 0;
  Choose(surface, other_surface);
  EXPECT_EQ(Main().FindFrame(FrameKind::model)->SurfaceVariable(doc), surface->GetClientData(static_cast<unsigned>(other_surface)));
  EXPECT_EQ(status->GetStatusText(1), surface->GetString(static_cast<unsigned>(other_surface)));

  // Another section variable: the section shows it.
  const std::vector<std::uint8_t> before = SectionPixels(Main());
  int other = -1;
  for (unsigned i = 1; i < scalar->GetCount() && other < 0; ++i)
    if (scalar->GetClientData(i) != section->scalar_variable()) other = static_cast<int>(i);
  ASSERT_GT(other, 0);
  Choose(scalar, other);
  EXPECT_EQ(doc.GetCurrentSection()->scalar_variable(), scalar->GetClientData(static_cast<unsigned>(other)));
  EXPECT_EQ(scalar->GetSelection(), other);
  EXPECT_NE(SectionPixels(Main()), before);

  // An empty document: empty, disabled lists and a one-pane status bar.
  const fs::path empty = File("bars-empty.plt");
  WriteBytes(empty, {});
  EXPECT_FALSE(app_->OpenDocumentFile(empty.string()));
  Main().UpdateBars();
  EXPECT_FALSE(scalar->IsEnabled());
  EXPECT_FALSE(surface->IsEnabled());
  EXPECT_EQ(scalar->GetCount(), 1u);
  EXPECT_EQ(surface->GetCount(), 0u);
  EXPECT_EQ(status->Mode(), 0);
}

TEST_F(ShellTest, SectionNormalsRangesUndoAndUnhidingFollowTheirRules) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  const auto state = [&](int id) { return gui::QueryCommand(Main(), id); };
  EXPECT_FALSE(state(wxID_UNDO).enabled);
  EXPECT_FALSE(state(wxID_REDO).enabled);

  // "Section Range": the palette spans the section's values; undo and redo bring it back and forth.
  CPlotSection* section = doc.GetCurrentSection();
  ASSERT_TRUE(section->extremes().valid);
  CSVarDescriptor* t = doc.FindVariable(section->scalar_variable()->name());
  const double min0 = t->palette_min, max0 = t->palette_max;
  ASSERT_TRUE(state(kCmdSectionRange).enabled);
  // The palette frame's buttons: Section Range from its own bar, "Variable Range" its dialog.
  wxToolBar* range_bar = Main().FindFrame(FrameKind::palette)->GetToolBar();
  ASSERT_NE(range_bar, nullptr);
  Main().UpdateBars();
  EXPECT_TRUE(range_bar->GetToolEnabled(kCmdSectionRange));
  EXPECT_TRUE(range_bar->GetToolEnabled(kCmdDefaultRange));
  EXPECT_TRUE(range_bar->GetToolEnabled(Wx(command::kVariableRange)));
  // Every button shows on the bar, none in its overflow menu; each has its text for that menu.
  EXPECT_LE(range_bar->GetBestSize().x, range_bar->GetClientSize().x);
  for (int id : {kCmdSectionRange, kCmdDefaultRange, Wx(command::kVariableRange)})
    EXPECT_FALSE(range_bar->FindById(id)->GetLabel().empty()) << id;
  wxCommandEvent click(wxEVT_TOOL, kCmdSectionRange);
  click.SetEventObject(range_bar);
  range_bar->ProcessWindowEvent(click);
  const double min1 = t->palette_min, max1 = t->palette_max;
  EXPECT_TRUE(min1 != min0 || max1 != max0);
  EXPECT_DOUBLE_EQ(t->palette_min, std::max(t->domain_min, section->extremes().min));
  EXPECT_DOUBLE_EQ(t->palette_max, std::min(t->domain_max, section->extremes().max));
  CRangeView* legend = Main().FindFrame(FrameKind::palette)->Range();
  // The range control keeps its handles a pixel row apart: a range narrower than a row reads a
  // row wide.
  const double row = (t->domain_max - t->domain_min) / 100;
  EXPECT_NEAR(legend->strip_min(), t->palette_min, row);
  EXPECT_NEAR(legend->strip_max(), t->palette_max, row);
  EXPECT_TRUE(state(wxID_UNDO).enabled);
  Command(Main(), wxID_UNDO);
  t = doc.FindVariable(doc.GetCurrentSection()->scalar_variable()->name());
  EXPECT_EQ(t->palette_min, min0);
  EXPECT_EQ(t->palette_max, max0);
  EXPECT_NEAR(legend->strip_min(), min0, row);
  EXPECT_TRUE(state(wxID_REDO).enabled);
  Command(Main(), wxID_REDO);
  EXPECT_EQ(doc.FindVariable(t->name())->palette_min, min1);
  EXPECT_EQ(doc.FindVariable(t->name())->palette_max, max1);
  // "Default Range" from the palette's bar: the variable's whole domain again, on the legend too.
  wxCommandEvent reset(wxEVT_TOOL, kCmdDefaultRange);
  reset.SetEventObject(range_bar);
  range_bar->ProcessWindowEvent(reset);
  t = doc.FindVariable(t->name());
  EXPECT_EQ(t->palette_min, t->domain_min);
  EXPECT_EQ(t->palette_max, t->domain_max);
  EXPECT_NEAR(legend->strip_min(), t->domain_min, row);
  EXPECT_NEAR(legend->strip_max(), t->domain_max, row);
  Command(Main(), wxID_UNDO);

  // The normals need a section as the current object; one of them carries the check mark,
  // and its Standard bar button shows pressed.
  for (int id = kCmdZNormal; id <= kCmdXNormal; ++id) EXPECT_FALSE(state(id).enabled);
  EXPECT_EQ(Tool(Main(), kCmdXNormal, true), (ToolState{false, false}));
  EXPECT_EQ(Tool(Main(), wxID_UNDO, true), (ToolState{true, false}));
  EXPECT_EQ(Tool(Main(), Wx(command::kSelect), true), (ToolState{false, false}));  // the views' "Select": not yet handled
  doc.SelectNode(doc.current_section_node);
  ASSERT_EQ(doc.current_kind, 3);
  section = doc.GetCurrentSection();
  const std::vector<std::uint8_t> before = SectionPixels(Main());
  const int turned = kCmdZNormal + (section->normal() + 1) % 3;
  for (int id = kCmdZNormal; id <= kCmdXNormal; ++id) {
    EXPECT_TRUE(state(id).enabled);
    EXPECT_EQ(state(id).checked, id - kCmdZNormal == section->normal());
  }
  Command(Main(), turned);
  EXPECT_EQ(doc.GetCurrentSection()->normal(), turned - kCmdZNormal);
  EXPECT_EQ(Tool(Main(), turned, true), (ToolState{true, true}));
  for (int id = kCmdZNormal; id <= kCmdXNormal; ++id) EXPECT_EQ(state(id).checked, id == turned);
  EXPECT_NE(SectionPixels(Main()), before);

  // "Last Hidden Object" and the next: as many as there are hidden objects.
  ASSERT_GE(doc.component_root->children.size(), 2u);
  CObjManNode* first = doc.component_root->children[0].get();
  CObjManNode* second = doc.component_root->children[1].get();
  doc.SetNodeHiddenState(first, false);
  doc.SetNodeHiddenState(second, false);
  doc.SetNodeHiddenState(first, true);
  doc.SetNodeHiddenState(second, true);
  EXPECT_TRUE(state(kCmdUnhideFirst).enabled);
  EXPECT_TRUE(state(kCmdUnhideFirst + 1).enabled);
  EXPECT_FALSE(state(kCmdUnhideFirst + 2).enabled);
  Command(Main(), kCmdUnhideFirst);
  EXPECT_FALSE(second->flags & kNodeHidden);
  EXPECT_TRUE(first->flags & kNodeHidden);
  EXPECT_FALSE(state(kCmdUnhideFirst + 1).enabled);

  // "Variable color" for the whole tree: the shown wall takes the palette's colours.
  Command(Main(), kCmdDisplayModeFirst + kModeVariable);
  for (const SceneItem& item : SceneItemsOf(doc)) EXPECT_EQ(item.mode, kModeVariable);
}

TEST_F(ShellTest, TheUnitsDialogHoldsItsButtonDownAndItsTableGoesToTheModellersProfile) {
  {
    gui::Profile modeller(kUnitsProfileName);
    modeller.WriteText("Settings", "Written by the modeller", "kept");
    ASSERT_TRUE(modeller.Save());
  }
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  EXPECT_EQ(Tool(Main(), kCmdUnits), (ToolState{true, false}));
  app_->Doc().sent_hints = 0;
  const int category = 1;
  ASSERT_GT(app_->Units().Category(category).units.size(), 1u);
  ASSERT_EQ(app_->Units().Category(category).current, 0);
  const int chosen = 1;
  bool seen = false;
  wxTheApp->CallAfter([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<common::CUnitsSetupDlg*>(w)) {
        seen = true;
        EXPECT_EQ(Tool(Main(), kCmdUnits), (ToolState{true, true}));
        app_->Units().Category(category).current = chosen;
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog->ProcessWindowEvent(ok);
      }
  });
  Command(Main(), kCmdUnits);
  EXPECT_TRUE(seen);
  EXPECT_EQ(Tool(Main(), kCmdUnits), (ToolState{true, false}));
  EXPECT_TRUE(app_->Doc().sent_hints & 0x1000);
  // Written at once, beside the modeller's own value.
  gui::Profile modeller(kUnitsProfileName);
  EXPECT_EQ(modeller.ReadText("Settings", "Written by the modeller"), "kept");
  auto table = common::LoadObjectFromProfile<common::CUnitsTable>(modeller, "Units Table", "DataNew");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Category(category).current, chosen);
  // The next start reads it back.
  Stop();
  Start();
  EXPECT_EQ(app_->Units().Category(category).current, chosen);
}


// The Standard bar's arrow beside a button, as a click on it sends it.
void DropDown(CMainFrame& main, int button) {
  wxAuiToolBarEvent e(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, button);
  e.SetToolId(button);
  e.SetDropDownClicked(true);
  e.SetEventObject(main.StandardBar());
  main.StandardBar()->ProcessWindowEvent(e);
}

TEST_F(ShellTest, TheStandardBarsDropDownsOfferTheirCommandsWithTheLastStreamlineKindChecked) {
  using Items = std::vector<std::pair<int, bool>>;
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  // Counted as the frame receives it (the document's table handles it then).
  struct Counter : wxEventFilter {
    int rods = 0;
    int FilterEvent(wxEvent& e) override {
      if (e.GetEventType() == wxEVT_MENU && e.GetId() == kCmdAnimateRods) ++rods;
      return Event_Skip;
    }
  } counter;
  wxEvtHandler::AddFilter(&counter);
  struct Remove {
    Counter* c;
    ~Remove() { wxEvtHandler::RemoveFilter(c); }
  } remove{&counter};
  const int& rods = counter.rods;
  prompt_->menu_choices = {kCmdAnimateRods};
  DropDown(Main(), kCmdVisualizeFlow);
  ASSERT_EQ(prompt_->menus.size(), 1u);
  // Ribbons are the streamline kind used last in a new document.
  EXPECT_EQ(prompt_->menus.back(), (Items{{kCmdAnimateParticles, false}, {kCmdAnimateRibbons, true}, {kCmdAnimateRods, false}}));
  EXPECT_EQ(rods, 1);  // the choice reached the main frame
  app_->Doc().streamline_settings.nLastCommand = command::kAnimateRods;
  DropDown(Main(), kCmdVisualizeFlow);  // dismissed: nothing chosen
  EXPECT_EQ(prompt_->menus.back(), (Items{{kCmdAnimateParticles, false}, {kCmdAnimateRibbons, false}, {kCmdAnimateRods, true}}));
  EXPECT_EQ(rods, 1);
  DropDown(Main(), wxID_OPEN);
  EXPECT_EQ(prompt_->menus.back(), (Items{{wxID_OPEN, false}, {kCmdOpenSettingsFile, false}}));
  DropDown(Main(), kCmdSaveImageAs);
  EXPECT_EQ(prompt_->menus.back(), (Items{{kCmdSaveImageAs, false}, {kCmdLoadImageIntoPaint, false}}));
  // A button without a menu, and a click beside the arrow, open none.
  DropDown(Main(), kCmdDelete);
  wxAuiToolBarEvent click(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, kCmdVisualizeFlow);
  click.SetToolId(kCmdVisualizeFlow);
  Main().StandardBar()->ProcessWindowEvent(click);
  EXPECT_EQ(prompt_->menus.size(), 4u);
}

bool PressKey(wxWindow* window, int code) {
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = code;
  key.SetEventObject(window);
  return window->ProcessWindowEvent(key);
}

TEST_F(ShellTest, InTheVariablesBarDownOpensAClosedListAndEscGoesBackToTheView) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  Main().UpdateBars();
  wxChoice* surface = Main().VariablesBar()->List(kListSurface);
  ASSERT_TRUE(surface->IsEnabled());
  EXPECT_FALSE(gui::IsChoiceListOpen(surface));
  EXPECT_TRUE(PressKey(surface, WXK_DOWN));
  WxSession::Pump();
  EXPECT_TRUE(gui::IsChoiceListOpen(surface));
  // In an open list Down is the list's own (it moves the selection there).
  EXPECT_FALSE(PressKey(surface, WXK_DOWN));
  gui::CloseChoiceList(surface);
  WxSession::Pump();
  EXPECT_FALSE(gui::IsChoiceListOpen(surface));
  // Esc: the keyboard goes back to the active view (the 3D view after an open).
  wxWindow* view = Main().FindFrame(FrameKind::model)->View();
  bool focused = false;
  view->Bind(wxEVT_SET_FOCUS, [&focused](wxFocusEvent& e) {
    focused = true;
    e.Skip();
  });
  // On a bare X server the keyboard follows the pointer: it stands over the view, wherever the
  // frames were placed. Window tests running beside this one share the display and may move
  // the pointer away in between, so the pointer is put back and Esc pressed again, a few times.
  for (int attempt = 0; attempt < 3 && !focused; ++attempt) {
    view->WarpPointer(10, 10);
    WxSession::Pump();
    surface->SetFocus();
    EXPECT_TRUE(PressKey(surface, WXK_ESCAPE));
    WxSession::PumpUntil([&] { return focused; }, 1000);
  }
  EXPECT_TRUE(focused);
  EXPECT_FALSE(PressKey(surface, 'A'));  // other keys are the framework's
}

TEST_F(ShellTest, EveryActionOfTheProgramIsDeclaredOnceAndEveryMenuItemAndButtonIsOne) {
  const actions::ActionRegistry& registry = Main().Actions();
  EXPECT_TRUE(registry.DuplicateIds().empty());
  // Two records never meet in one toolkit id, and each fits the toolkit's range.
  std::set<int> toolkit;
  for (const actions::ActionTable* table : registry.Tables())
    for (const actions::Action& a : table->Actions()) {
      const int id = registry.ToolkitId(a.id);
      EXPECT_TRUE(id > 0 && id < 32768) << a.id;
      EXPECT_TRUE(toolkit.insert(id).second) << a.id;
      EXPECT_EQ(registry.FromToolkitId(id), a.id);
    }
  // Every menu item but the recent files and the window list comes from a record.
  wxMenuBar* menus = Main().GetMenuBar();
  for (std::size_t m = 0; m < menus->GetMenuCount(); ++m)
    for (wxMenuItem* item : menus->GetMenu(m)->GetMenuItems()) {
      const int id = item->GetId();
      if (item->IsSeparator() || (id >= wxID_FILE1 && id <= wxID_FILE9) || (id >= kCmdWindowFirst && id <= kCmdWindowLast))
        continue;
      EXPECT_NE(registry.Find(registry.FromToolkitId(id)), nullptr) << item->GetItemLabelText();
    }
  // A loaded result: each button of the Standard and Tools bars that is enabled is a record's,
  // and each record of theirs has a tip.
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  Main().UpdateBars();
  for (wxAuiToolBar* bar : {static_cast<wxAuiToolBar*>(Main().StandardBar()), static_cast<wxAuiToolBar*>(Main().ToolsBar())})
    for (std::size_t i = 0; i < bar->GetToolCount(); ++i) {
      wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
      if (tool->GetKind() == wxITEM_SEPARATOR || tool->GetWindow() != nullptr || tool->GetId() == wxID_ANY) continue;
      if (!bar->GetToolEnabled(tool->GetId())) continue;
      const actions::Action* a = registry.Find(registry.FromToolkitId(tool->GetId()));
      ASSERT_NE(a, nullptr) << tool->GetId();
      EXPECT_FALSE(a->tooltip.empty() && a->label.empty()) << a->id;
    }
}

}  // namespace
}  // namespace viewer::shell::testing

namespace viewer::shell::testing {
namespace {

// Each enabled button of the Standard and Tools bars, sent as its click sends it, does what it
// stands for: one row a command and the change it must make.
TEST_F(ShellTest, EveryEnabledButtonOfTheBarsDoesWhatItStandsFor) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  CFloatingFrame* model = Main().FindFrame(FrameKind::model);
  CFloatingFrame* sectionf = Main().FindFrame(FrameKind::section);
  ASSERT_TRUE(model != nullptr && sectionf != nullptr);
  const auto sections = [&] { return doc.sections->CountLeaves(); };
  struct Row {
    const char* name;
    CFloatingFrame* active;  // the view the command goes to (null: as it is)
    int id;
    std::function<std::string()> observe;  // what the command must change
  };
  const auto mode_of_root = [&] { return std::to_string(doc.component_root->children.front()->display_mode); };
  const Row rows[] = {
      {"Wireframe", nullptr, kCmdDisplayModeFirst, mode_of_root},
      {"Component-type colors", nullptr, kCmdDisplayModeFirst + 1, mode_of_root},
      {"Variable Max color", nullptr, kCmdDisplayModeLast, mode_of_root},
      {"Create Section", nullptr, kCmdCreateSection, [&] { return std::to_string(sections()); }},
      {"Undo", nullptr, wxID_UNDO, [&] { return std::to_string(sections()); }},
      {"Visualize Scalar Using Fog", model, kCmdFog, [&] { return std::to_string(model->Scene()->fog()); }},
      {"View from Top", model, Wx(command::kViewDirectionFirst + CSceneCamera::kTop),
       [&] { return std::to_string(model->Scene()->camera().rotation()[7]); }},
      {"Reset View", model, Wx(command::kResetView), [&] { return std::to_string(model->Scene()->camera().rotation()[7]); }},
      {"Insert Text", model, Wx(command::kInsertText), [&] { return std::to_string(doc.labels->children.size()); }},
      {"Insert Probe", sectionf, Wx(command::kInsertProbe), [&] { return std::to_string(doc.probes->children.size()); }},
      {"Vector Properties", nullptr, Wx(command::kVectorProperties),
       [&] {
         return Main().OptionsDialog() != nullptr && Main().OptionsDialog()->IsShown()
                    ? std::to_string(Main().OptionsDialog()->CurrentPage())
                    : std::string("hidden");
       }},
      {"Measure", nullptr, kCmdMeasure, [&] { return std::to_string(Main().IsMeasureWindowVisible()); }},
      {"Probe", nullptr, kCmdProbe, [&] { return std::to_string(Main().ProbeWindow()->IsShown()); }},
      {"Reset All", nullptr, kCmdResetAll, [&] {
         const wxPoint at = Main().GetPosition();
         return std::to_string(at.x) + "," + std::to_string(at.y);
       }},
      // The file dialogs ask the user (the test's prompt answers Cancel).
      {"Open", nullptr, wxID_OPEN, [&] { return std::to_string(prompt_->file_requests.size()); }},
      {"Save", nullptr, kCmdSaveSettingsFile, [&] { return std::to_string(prompt_->file_requests.size()); }},
      {"Custom colors/textures", nullptr, kCmdDisplayModeFirst + 2, mode_of_root},
      {"Variable color", nullptr, kCmdDisplayModeFirst + 3, mode_of_root},
      {"Section Bar button", nullptr, Wx(command::kSectionBarButton), [&] { return std::to_string(Main().SectionBar()->IsShown()); }},
      {"Section Bar", nullptr, kCmdSectionBar, [&] { return std::to_string(Main().SectionBar()->IsShown()); }},
      {"Visualization Bar", nullptr, kCmdVisualBar, [&] { return std::to_string(Main().VisualBar()->IsShown()); }},
      {"Insert Line", model, Wx(command::kInsertLine), [&] { return std::to_string(doc.labels->children.size()); }},
      {"Insert Ellipse", model, Wx(command::kInsertEllipse), [&] { return std::to_string(doc.labels->children.size()); }},
      {"Palette", nullptr, kCmdPaletteBar, [&] { return std::to_string(Main().FindFrame(FrameKind::palette)->IsShown()); }},
  };
  // Buttons whose effect their own tests check through the same command (each window they open
  // is costly to open twice): the Units dialog (modal), Save Image As (the image written), the
  // clipboard (below), the streamline kinds of the drop-down, the objects manager, the XY plot
  // frame, the Options dialog, the help book.
  const std::set<int> elsewhere{kCmdUnits,       kCmdSaveImageAs, Wx(command::kScreenshot), kCmdVisualizeFlow,
                                Wx(command::kObjectsManager), Wx(command::kCreateXyPlot), kCmdOptions, wxID_HELP};
  // Every button enabled on the loaded result is a row here.
  Main().UpdateBars();
  std::set<int> row_ids;
  for (const Row& row : rows) row_ids.insert(row.id);
  for (wxAuiToolBar* bar : {static_cast<wxAuiToolBar*>(Main().StandardBar()), static_cast<wxAuiToolBar*>(Main().ToolsBar())})
    for (std::size_t i = 0; i < bar->GetToolCount(); ++i) {
      wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
      if (tool->GetKind() == wxITEM_SEPARATOR || tool->GetWindow() != nullptr || tool->GetId() == wxID_ANY) continue;
      if (bar->GetToolEnabled(tool->GetId())) {
        EXPECT_TRUE(row_ids.count(tool->GetId()) || elsewhere.count(tool->GetId()))
            << tool->GetId() << " " << gui::FromWx(tool->GetShortHelp());
      }
    }
  Main().Move(40, 30);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.active != nullptr) Main().OnFrameActivated(*row.active);
    Main().UpdateBars();
    const gui::CommandState state = gui::QueryCommand(Main(), row.id);
    EXPECT_TRUE(state.handled && state.enabled);
    const std::string before = row.observe();
    Command(Main(), row.id);
    EXPECT_NE(row.observe(), before);
  }
  // The Options opened at the Section View page; Reset All put the main frame in the corner.
  EXPECT_EQ(Main().OptionsDialog()->CurrentPage(), kPageSectionView);
  WxSession::PumpUntil([&] { return Main().GetPosition() == wxPoint(1, 1); }, 500);
  EXPECT_EQ(Main().GetPosition(), wxPoint(1, 1));
  // "Make Screenshot": the active view's picture goes to the clipboard.
  Main().OnFrameActivated(*model);
  ASSERT_TRUE(Main().CopyActiveViewToClipboard());
  wxClipboardLocker lock;
  ASSERT_TRUE(!!lock);
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
}

}  // namespace
}  // namespace viewer::shell::testing
