// The objects manager's frame as its user reaches it: "Objects Manager" through the program's
// action table opens the tree of the open result's objects; choosing a node shows its
// description; Esc closes the frame, and the next one opens with the tree's width as left.
#include <wx/clipbrd.h>

#include <functional>
#include <wx/stattext.h>

#include "common/ui/clipboard.hpp"
#include "common/text/rich_text.hpp"
#include "document/component_nodes.hpp"
#include "document/update_hints.hpp"
#include "document/xy_plot_nodes.hpp"
#include "fields/variables.hpp"
#include "commands/streamline_assembly.hpp"
#include "objects-manager/objects_manager_frame.hpp"
#include <wx/imaglist.h>
#include "shell/command_ids.hpp"
#include "shell/tests/shell_fixture.hpp"

namespace viewer::shell::testing {
namespace {

using objects_manager::CObjectsManagerFrame;

void SendToObjectsManagerHost(wxWindow& target, int id) {
  wxCommandEvent e(wxEVT_MENU, id);
  e.SetEventObject(&target);
  target.ProcessWindowEvent(e);
}

std::vector<std::string> TopLevelTexts(const wxTreeCtrl& tree) {
  std::vector<std::string> texts;
  wxTreeItemIdValue cookie;
  const wxTreeItemId root = tree.GetRootItem();
  for (wxTreeItemId c = tree.GetFirstChild(root, cookie); c.IsOk(); c = tree.GetNextChild(root, cookie))
    texts.push_back(gui::FromWx(tree.GetItemText(c)));
  return texts;
}

const CObjManComp* FirstPlottedNode(const CPlot3DDoc& doc) {
  for (auto it = CObjManIterator::Begin(*doc.component_root), end = CObjManIterator::End(*doc.component_root); !(it == end);
       ++it)
    if (const auto* node = dynamic_cast<const CObjManComp*>(*it); node != nullptr && !node->components.empty()) return node;
  return nullptr;
}

TEST_F(ShellTest, ObjectsManagerShowsTheTreeAndTheChosenNodesDescriptionAndEscClosesIt) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  const int command = Wx(command::kObjectsManager);
  EXPECT_TRUE(gui::QueryCommand(Main(), command).enabled);
  SendToObjectsManagerHost(Main(), command);
  CObjectsManagerFrame* frame = Main().ObjectsManager();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsShown());
  EXPECT_TRUE(gui::QueryCommand(Main(), command).checked);
  EXPECT_TRUE(frame->HasFlag(wxSTAY_ON_TOP));
  EXPECT_EQ(gui::FromWx(frame->GetTitle()), app_->File().Title() + " - Objects Manager");

  // The seven root groups in their order, the model's tree first.
  wxTreeCtrl& tree = *frame->Tree();
  EXPECT_EQ(TopLevelTexts(tree), (std::vector<std::string>{doc.component_root->name, "Sections", "Streamlines", "Probes",
                                                            "Mark Ups", "Tables", "XY Plot"}));
  // Every item carries its node.
  const CObjManComp* node = FirstPlottedNode(doc);
  ASSERT_NE(node, nullptr);
  const wxTreeItemId item = frame->ItemOf(node);
  ASSERT_TRUE(item.IsOk());
  EXPECT_EQ(gui::FromWx(tree.GetItemText(item)), node->name);

  // Choosing it in the tree makes it current; the description follows at idle.
  tree.SelectItem(item);
  EXPECT_EQ(doc.current_node, node);
  WxSession::PumpUntil([&] { return frame->DescriptionText().find(node->name) != std::string::npos; }, 2000);
  const std::string shown = frame->DescriptionPlainText();
  EXPECT_EQ(shown.find("\nName:\t" + node->name), 0u) << shown;
  EXPECT_NE(shown.find("Object position and size ("), std::string::npos);
  // No hidden link prefix shows or is copied.
  EXPECT_EQ(shown.find("www."), std::string::npos);
  EXPECT_EQ(shown, common::RichTextToPlain(frame->DescriptionText()));

  // The document's own selection (here the sections' root) moves the tree's.
  doc.SelectNode(doc.sections.get());
  EXPECT_EQ(frame->NodeOf(tree.GetSelection()), doc.sections.get());
  WxSession::PumpUntil([&] { return frame->DescriptionPlainText().empty(); }, 2000);
  EXPECT_TRUE(frame->DescriptionPlainText().empty());

  // Esc closes the frame; the tree's width is kept for the next one.
  frame->Splitter()->SetSashPosition(230);
  WxSession::Pump();
  const int width = frame->Splitter()->GetSashPosition();
  wxKeyEvent esc(wxEVT_CHAR_HOOK);
  esc.m_keyCode = WXK_ESCAPE;
  esc.SetEventObject(frame->Tree());
  frame->Tree()->GetEventHandler()->ProcessEvent(esc);
  EXPECT_EQ(Main().ObjectsManager(), nullptr);
  WxSession::Pump();
  EXPECT_EQ(app_->FrameLayout().GetObjectsManagerPlacement()->pane_size, width);
  EXPECT_FALSE(gui::QueryCommand(Main(), command).checked);
  SendToObjectsManagerHost(Main(), command);
  ASSERT_NE(Main().ObjectsManager(), nullptr);
  WxSession::Pump();
  EXPECT_EQ(Main().ObjectsManager()->Splitter()->GetSashPosition(), width);
  // The command closes it as well.
  SendToObjectsManagerHost(Main(), command);
  EXPECT_EQ(Main().ObjectsManager(), nullptr);
}

// The objects manager's Delete over every kind of node: enabled where the node can go (the
// program's own Delete says the same), and the node goes; never for a component.
TEST_F(ShellTest, ObjectsManagerDeleteReachesEveryKindOfNodeThatCanGo) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  doc.AddSection("", false, nullptr, nullptr);
  doc.AddProbe({doc.extent_centre.x, doc.extent_centre.y, doc.extent_centre.z}, "", false);
  doc.AddLabelObject(10, 10, 0, 100, 100);
  doc.AddTableNode(MakeResultsTable(*doc.tables));
  SendToObjectsManagerHost(Main(), Wx(command::kObjectsManager));
  CObjectsManagerFrame* frame = Main().ObjectsManager();
  ASSERT_NE(frame, nullptr);
  prompt_->answers.assign(8, gui::Answer::yes);  // a confirmation, if asked
  struct Case {
    const char* name;
    std::function<CObjManNode*()> group;
    bool can_go;
  };
  const std::vector<Case> cases = {
      {"component", [&] { return static_cast<CObjManNode*>(doc.component_root.get()); }, false},
      {"section", [&] { return static_cast<CObjManNode*>(doc.sections.get()); }, true},
      {"probe", [&] { return static_cast<CObjManNode*>(doc.probes.get()); }, true},
      {"mark-up", [&] { return static_cast<CObjManNode*>(doc.labels.get()); }, true},
      {"table", [&] { return static_cast<CObjManNode*>(doc.tables.get()); }, true},
  };
  const int remove = Wx(command::kDeleteObject);
  for (const Case& c : cases) {
    CObjManNode* group = c.group();
    ASSERT_TRUE(group != nullptr && !group->children.empty()) << c.name;
    const std::size_t before = group->children.size();
    doc.SelectNode(group->children.front().get());
    WxSession::Pump();
    EXPECT_EQ(gui::QueryCommand(*frame, remove).enabled, c.can_go) << c.name;
    EXPECT_EQ(gui::QueryCommand(Main(), kCmdDelete).enabled, c.can_go) << c.name;
    if (!c.can_go) continue;
    SendToObjectsManagerHost(*frame, remove);
    WxSession::Pump();
    EXPECT_EQ(c.group()->children.size(), before - 1) << c.name;
  }
}

TEST_F(ShellTest, ObjectsManagerLetsGoOfTheNodesWhenTheFileIsReadAgain) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  SendToObjectsManagerHost(Main(), Wx(command::kObjectsManager));
  CObjectsManagerFrame* frame = Main().ObjectsManager();
  ASSERT_NE(frame, nullptr);
  // A reread replaces every node: the tree holds the new ones (sanitizers see no freed node).
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  WxSession::Pump();
  if (Main().ObjectsManager() == nullptr) return;  // closed with the old document's frames
  const CObjManComp* node = FirstPlottedNode(app_->Doc());
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(Main().ObjectsManager()->ItemOf(node).IsOk());
}

bool HasItem(const std::vector<std::pair<int, bool>>& menu, int id, bool checked) {
  for (const auto& [item, on] : menu)
    if (item == id) return on == checked;
  return false;
}

TEST_F(ShellTest, ObjectsManagerPopupHidesRenamesTicksAndCopies) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  SendToObjectsManagerHost(Main(), Wx(command::kObjectsManager));
  CObjectsManagerFrame* frame = Main().ObjectsManager();
  ASSERT_NE(frame, nullptr);
  auto* node = const_cast<CObjManComp*>(FirstPlottedNode(doc));
  ASSERT_NE(node, nullptr);
  // Inside a collapsed group the group would become current instead.
  for (CObjManNode* p = node->parent; p != nullptr; p = p->parent) p->flags &= ~kNodeCollapsed;

  // The popup of a component makes it current and hides it; shown again, "Hide" is ticked.
  prompt_->menu_choices = {Wx(command::kHideObject)};
  frame->ShowNodeMenu(frame->ItemOf(node), {5, 5});
  EXPECT_EQ(doc.current_node, node);
  EXPECT_NE(node->flags & kNodeHidden, 0u);
  ASSERT_FALSE(prompt_->menus.empty());
  for (int id : {command::kProperties, command::kRenameObject, command::kDeleteObject, command::kWireframe,
                 command::kCreateSection, command::kFindObjects})
    EXPECT_TRUE(HasItem(prompt_->menus.back(), Wx(id), false)) << id;
  frame->ShowNodeMenu(frame->ItemOf(node), {5, 5});
  EXPECT_TRUE(HasItem(prompt_->menus.back(), Wx(command::kHideObject), true));
  // Hiding is one undoable change.
  SendToObjectsManagerHost(Main(), wxID_UNDO);
  EXPECT_EQ(node->flags & kNodeHidden, 0u);
  // A component is never deleted from here; a section is, and the sections' root is cleared.
  EXPECT_FALSE(gui::QueryCommand(*frame, Wx(command::kDeleteObject)).enabled);
  doc.SelectNode(doc.sections.get());
  EXPECT_TRUE(gui::QueryCommand(*frame, Wx(command::kDeleteObject)).enabled);
  // The Delete key asks first: No keeps the sections, on a component it asks nothing.
  const auto press_delete = [&] {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_DELETE;
    wxTreeEvent e(wxEVT_TREE_KEY_DOWN, frame->Tree(), frame->ItemOf(doc.current_node));
    e.SetKeyEvent(key);
    frame->Tree()->GetEventHandler()->ProcessEvent(e);
  };
  prompt_->answers = {gui::Answer::no};
  press_delete();
  ASSERT_EQ(prompt_->messages.size(), 1u);
  EXPECT_EQ(prompt_->messages.back().text, "Do you really want to clear this group item?");
  EXPECT_FALSE(doc.sections->children.empty());

  // Renaming: any text, an empty one too; the tree shows the node's new name.
  CObjManNode* section = doc.sections->children.front().get();
  doc.SelectNode(section);
  ASSERT_TRUE(gui::QueryCommand(*frame, Wx(command::kRenameObject)).enabled);
  wxTreeEvent edited(wxEVT_TREE_END_LABEL_EDIT, frame->Tree(), frame->ItemOf(section));
  edited.SetLabel("");
  frame->Tree()->GetEventHandler()->ProcessEvent(edited);
  EXPECT_EQ(section->name, "");
  WxSession::Pump();
  EXPECT_EQ(gui::FromWx(frame->Tree()->GetItemText(frame->ItemOf(section))), "");

  // Space ticks a node with a check box (a streamline), not one without (the streamlines' root).
  const auto space = [&](const CObjManNode* at) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_SPACE;
    wxTreeEvent e(wxEVT_TREE_KEY_DOWN, frame->Tree(), frame->ItemOf(at));
    e.SetKeyEvent(key);
    frame->Tree()->GetEventHandler()->ProcessEvent(e);
  };
  CPlotStreamtrace* line = doc.AddStreamtrace("", nullptr, nullptr, 1, nullptr, 0);
  ASSERT_NE(line, nullptr);
  CObjManNode* line_node = doc.current_node;
  ASSERT_TRUE(frame->ItemOf(line_node).IsOk());
  // The item's check box shows it: 2 empty, 3 ticked (1: a node without one).
  EXPECT_EQ(frame->Tree()->GetItemState(frame->ItemOf(line_node)), 2);
  for (bool ticked : {true, false}) {
    space(line_node);
    EXPECT_EQ((line_node->flags & kNodeTicked) != 0, ticked);
    EXPECT_EQ(frame->Tree()->GetItemState(frame->ItemOf(line_node)), ticked ? 3 : 2);
  }
  EXPECT_EQ(frame->Tree()->GetItemState(frame->ItemOf(doc.streamlines.get())), 1);
  doc.SelectNode(doc.streamlines.get());
  space(doc.streamlines.get());
  EXPECT_EQ(doc.streamlines->flags & kNodeTicked, 0u);

  // "&Copy" puts the description's visible text on the clipboard, without the links' prefixes.
  doc.SelectNode(node);
  SendToObjectsManagerHost(*frame, Wx(command::kCopyDescription));
  wxTextDataObject copied;
  {
    wxClipboardLocker lock;
    ASSERT_TRUE(!!lock);
    ASSERT_TRUE(wxTheClipboard->GetData(copied));
  }
  const std::string text = gui::FromWx(copied.GetText());
  EXPECT_EQ(text.find("\nName:\t" + node->name), 0u) << text;
  EXPECT_EQ(text.find("www."), std::string::npos);
  // And the rich text, the links' hidden prefixes left out too.
  wxCustomDataObject rich{wxDataFormat(common::kRichTextFormat)};
  {
    wxClipboardLocker lock;
    ASSERT_TRUE(wxTheClipboard->IsSupported(wxDataFormat(common::kRichTextFormat)));
    ASSERT_TRUE(wxTheClipboard->GetData(rich));
  }
  const std::string rtf(static_cast<const char*>(rich.GetData()), rich.GetSize());
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf.substr(0, 40);
  EXPECT_NE(rtf.find("Name:\\tab "), std::string::npos);
  EXPECT_EQ(rtf.find("www."), std::string::npos);
  EXPECT_EQ(common::RichTextToPlain(rtf), text);
}

}  // namespace
}  // namespace viewer::shell::testing

namespace viewer::shell::testing {
namespace {

TEST_F(ShellTest, ReadingAResultShowsItsProgressAndCancelLeavesAnEmptyDocumentSilently) {
  // Each pump sees the window with the reader's text over the program's disabled frames.
  std::vector<std::string> texts;
  bool frames_disabled = true;
  app_->while_loading = [&](gui::ProgressWindow& window) {
    wxStaticText* text = dynamic_cast<wxStaticText*>(window.FindWindow(1137));
    texts.push_back(text != nullptr ? gui::FromWx(text->GetLabel()) : "(none)");
    frames_disabled = frames_disabled && window.IsShown() && !Main().IsEnabled();
  };
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "Loading Plot File ...");
  EXPECT_TRUE(frames_disabled);
  EXPECT_TRUE(Main().IsEnabled());
  EXPECT_NE(app_->Doc().component_root, nullptr);

  // Cancel at the first pump: no document, no message, and what the window shows is what a
  // failed open leaves (no frame with nothing in it); a later open works.
  app_->while_loading = [](gui::ProgressWindow& window) { window.RequestCancel(); };
  EXPECT_FALSE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  EXPECT_EQ(app_->Doc().component_root, nullptr);
  EXPECT_EQ(app_->Doc().frame_count(), 0);
  EXPECT_TRUE(prompt_->messages.empty());
  EXPECT_TRUE(Main().IsEnabled());
  EXPECT_EQ(gui::FromWx(Main().GetTitle()), "Vistrane - Untitled");
  for (FrameKind kind : {FrameKind::model, FrameKind::section, FrameKind::palette})
    EXPECT_EQ(Main().FindFrame(kind), nullptr);
  app_->while_loading = nullptr;
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  EXPECT_NE(Main().FindFrame(FrameKind::section), nullptr);
}

}  // namespace
}  // namespace viewer::shell::testing

namespace viewer::shell::testing {
namespace {

TEST_F(ShellTest, AUnitLinkOfTheDescriptionChangesTheUnitEverywhereAtTheNextRebuild) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  SendToObjectsManagerHost(Main(), Wx(command::kObjectsManager));
  CObjectsManagerFrame* frame = Main().ObjectsManager();
  ASSERT_NE(frame, nullptr);
  doc.SelectNode(doc.current_section_node);
  WxSession::PumpUntil([&] { return !frame->DescriptionPlainText().empty(); }, 2000);
  const int length = UnitCategoryIndex("Length");
  common::CUnitsCategory& units = app_->Units().Category(length);
  const std::string before = units.CurrentUnit().name;
  ASSERT_NE(frame->DescriptionPlainText().find("Position (" + before + ")"), std::string::npos) << frame->DescriptionPlainText();
  // The view shows the unit as a link; its menu lists the category's units, the current one ticked.
  const int next = (units.current + 1) % static_cast<int>(units.units.size());
  prompt_->menu_choices = {next + 1};
  wxHtmlLinkEvent click(frame->DescriptionView()->GetId(), wxHtmlLinkInfo("unit:" + gui::ToWx(before)));
  click.SetEventObject(frame->DescriptionView());
  frame->DescriptionView()->GetEventHandler()->ProcessEvent(click);
  ASSERT_FALSE(prompt_->menus.empty());
  EXPECT_EQ(prompt_->menus.back().size(), units.units.size());
  EXPECT_TRUE(prompt_->menus.back()[static_cast<std::size_t>(next == 0 ? units.units.size() - 1 : next - 1)].second);
  EXPECT_EQ(units.current, next);
  const std::string after = units.CurrentUnit().name;
  WxSession::PumpUntil([&] { return frame->DescriptionPlainText().find("Position (" + after + ")") != std::string::npos; }, 2000);
  EXPECT_NE(frame->DescriptionPlainText().find("Position (" + after + ")"), std::string::npos) << frame->DescriptionPlainText();
  // A name that is no current unit opens nothing.
  const std::size_t menus = prompt_->menus.size();
  EXPECT_FALSE(frame->ChooseUnit("no such unit", {1, 1}));
  EXPECT_EQ(prompt_->menus.size(), menus);
}

}  // namespace
}  // namespace viewer::shell::testing

namespace viewer::shell::testing {
namespace {

std::vector<std::string> ChildTexts(const wxTreeCtrl& tree, const wxTreeItemId& parent) {
  std::vector<std::string> texts;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree.GetFirstChild(parent, cookie); c.IsOk(); c = tree.GetNextChild(parent, cookie))
    texts.push_back(gui::FromWx(tree.GetItemText(c)));
  return texts;
}

TEST_F(ShellTest, ObjectsManagerItemsGoToTheirPlaceAndTheOthersStay) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  doc.AddProbe({0, 0, 0}, "P1", false);
  doc.AddProbe({0, 0, 0}, "P2", false);
  SendToObjectsManagerHost(Main(), Wx(command::kObjectsManager));
  CObjectsManagerFrame* frame = Main().ObjectsManager();
  ASSERT_NE(frame, nullptr);
  doc.probes->flags &= ~kNodeCollapsed;
  const CObjManNode* first = doc.probes->children[0].get();
  const wxTreeItemId kept = frame->ItemOf(first);
  ASSERT_TRUE(kept.IsOk());
  // A probe put before the others shows before them; the others keep their items.
  auto probe = std::make_unique<CObjManProbe>(Point3{0, 0, 0});
  probe->name = "P0";
  doc.probes->InsertChild(std::move(probe), 0);
  doc.UpdateViews(hints::kProbes);
  const wxTreeItemId probes = frame->ItemOf(doc.probes.get());
  EXPECT_EQ(ChildTexts(*frame->Tree(), probes), (std::vector<std::string>{"P0", "P1", "P2"}));
  EXPECT_EQ(frame->ItemOf(first), kept);
  // A removed one goes; a renamed one shows its new name.
  doc.probes->children[2]->name = "P2b";
  doc.DeleteProbeNode(doc.probes->children[1].get());
  EXPECT_EQ(ChildTexts(*frame->Tree(), probes), (std::vector<std::string>{"P0", "P2b"}));
}

// An XY plot's points stand in the tree in the plot's order: after a point is inserted in front
// and one moved to the end (as a row drag does), and after undo.
TEST_F(ShellTest, ObjectsManagerListsAnXyPlotsPointsInPlotOrder) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  CXyPlotSingleGraph* plot = doc.AddXyPlot("", nullptr, true);
  ASSERT_NE(plot, nullptr);
  ASSERT_NE(doc.InsertXyPlotPoint(plot, doc.extent_min, 0), nullptr);
  SendToObjectsManagerHost(Main(), Wx(command::kObjectsManager));
  CObjectsManagerFrame* frame = Main().ObjectsManager();
  ASSERT_NE(frame, nullptr);
  const auto expect_plot_order = [&] {
    const wxTreeCtrl& tree = *frame->Tree();
    const wxTreeItemId item = frame->ItemOf(plot);
    ASSERT_TRUE(item.IsOk());
    ASSERT_EQ(tree.GetChildrenCount(item, false), plot->children.size());
    wxTreeItemIdValue cookie;
    wxTreeItemId child = tree.GetFirstChild(item, cookie);
    for (const Point3& at : plot->UserPoints()) {
      const auto* point = dynamic_cast<const CXyPlotPoint*>(frame->NodeOf(child));
      ASSERT_NE(point, nullptr);
      EXPECT_EQ(point->at, at);
      child = tree.GetNextChild(item, cookie);
    }
  };
  expect_plot_order();
  const std::vector<Point3> before = plot->UserPoints();
  ASSERT_EQ(before.size(), 3u);
  ASSERT_TRUE(doc.MoveXyPlotPointTo(plot, 0, 2));
  EXPECT_EQ(plot->UserPoints(), (std::vector<Point3>{before[1], before[2], before[0]}));
  expect_plot_order();
  wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
  Main().ProcessWindowEvent(undo);
  WxSession::Pump();
  plot = doc.GetCurrentSingleGraph();
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->UserPoints(), before);
  expect_plot_order();
}

}  // namespace
}  // namespace viewer::shell::testing

namespace viewer::shell::testing {
namespace {

// The tree mirrors the nodes: every group's items are its children in order, by name, with
// the node's check box and images.
void ExpectMirrors(const CObjectsManagerFrame& frame, const CObjManNode& node) {
  const wxTreeCtrl& tree = *frame.Tree();
  const wxTreeItemId item = frame.ItemOf(&node);
  ASSERT_TRUE(item.IsOk()) << node.name;
  EXPECT_EQ(gui::FromWx(tree.GetItemText(item)), node.name);
  EXPECT_EQ(tree.GetItemImage(item), frame.ImageOf(node, false)) << node.name;
  EXPECT_EQ(tree.GetItemImage(item, wxTreeItemIcon_Selected), frame.ImageOf(node, true)) << node.name;
  // An item gets its check box when it comes on the screen; from then on it shows the node's.
  if (const int state = tree.GetItemState(item); state != wxTREE_ITEMSTATE_NONE) {
    EXPECT_EQ(state, (node.flags & kNodeCheckBox) == 0 ? 1 : (node.flags & kNodeTicked) != 0 ? 3 : 2) << node.name;
  }
  if (!node.IsGroup()) return;
  ASSERT_EQ(tree.GetChildrenCount(item, false), node.children.size()) << node.name;
  wxTreeItemIdValue cookie;
  wxTreeItemId child = tree.GetFirstChild(item, cookie);
  for (const auto& c : node.children) {
    EXPECT_EQ(frame.NodeOf(child), c.get()) << node.name;
    ExpectMirrors(frame, *c);
    child = tree.GetNextChild(item, cookie);
  }
}

// The first point of the item's row (scanning right) whose hit carries `flag`.
wxPoint FirstPointWith(wxTreeCtrl& tree, const wxTreeItemId& item, int flag) {
  wxRect row;
  EXPECT_TRUE(tree.GetBoundingRect(item, row));
  const int y = row.y + row.height / 2;
  for (int x = 0; x < tree.GetClientSize().GetWidth(); ++x) {
    int flags = 0;
    if (tree.HitTest({x, y}, flags) == item && (flags & flag) != 0) return {x, y};
  }
  ADD_FAILURE() << "no such part of the row";
  return {0, y};
}

// The colour of a composed icon's pixel; alpha 0 gives -1 (see-through).
int IconPixel(const CObjectsManagerFrame& frame, int image, int x, int y) {
  const wxImage icon = frame.Tree()->GetImageList()->GetBitmap(image).ConvertToImage();
  if (icon.HasAlpha() && icon.GetAlpha(x, y) == 0) return -1;
  return icon.GetRed(x, y) << 16 | icon.GetGreen(x, y) << 8 | icon.GetBlue(x, y);
}

TEST_F(ShellTest, ObjectsManagerIconsClicksAssemblyAndUndoKeepTheTreeInStep) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  for (int i = 0; i < 4; ++i) ASSERT_NE(doc.AddStreamtrace("", nullptr, nullptr, 1, nullptr, 0), nullptr);
  SendToObjectsManagerHost(Main(), Wx(command::kObjectsManager));
  CObjectsManagerFrame* frame = Main().ObjectsManager();
  ASSERT_NE(frame, nullptr);
  wxTreeCtrl& tree = *frame->Tree();
  doc.streamlines->flags &= ~kNodeCollapsed;
  doc.UpdateViews(hints::kStreamlines);
  // Every combination of the layers, each drawn from its own strip.
  EXPECT_EQ(frame->Icons().CompositeCount(), 7 * 76 * 4);
  EXPECT_EQ(tree.GetImageList()->GetImageCount(), 2128);

  // A component: its display mode's cell, its kind's, no mark. The section shown is active: a
  // framed dash, and a framed arrow while selected.
  auto* node = const_cast<CObjManComp*>(FirstPlottedNode(doc));
  ASSERT_NE(node, nullptr);
  for (CObjManNode* p = node->parent; p != nullptr; p = p->parent) p->flags &= ~kNodeCollapsed;
  doc.UpdateViews(hints::kComponentDisplay);
  const int shown = tree.GetItemImage(frame->ItemOf(node));
  EXPECT_EQ(shown, frame->Icons().GetImageIndex(std::vector<int>{2 + node->display_mode, node->GetImageIndex(), 0}));
  EXPECT_EQ(IconPixel(*frame, shown, 40, 7), 0x000000);  // a plain dash
  EXPECT_EQ(IconPixel(*frame, shown, 35, 0), -1);        // not framed
  // The file shows it in its type's colour: the green box.
  ASSERT_EQ(node->display_mode, 1);
  EXPECT_EQ(IconPixel(*frame, shown, 9, 8), 0x00A000);
  ASSERT_FALSE(doc.sections->children.empty());
  CObjManNode* section = doc.sections->children.front().get();
  ASSERT_NE(section->flags & kNodeActive, 0u);
  const int active = tree.GetItemImage(frame->ItemOf(section));
  EXPECT_EQ(IconPixel(*frame, active, 35, 0), 0x000000);      // the frame
  EXPECT_EQ(IconPixel(*frame, active, 38, 7), 0x000000);      // the dash
  EXPECT_EQ(IconPixel(*frame, active, 38, 3), -1);            // not an arrow
  const int active_selected = tree.GetItemImage(frame->ItemOf(section), wxTreeItemIcon_Selected);
  EXPECT_EQ(IconPixel(*frame, active_selected, 38, 3), 0x000000);  // the arrow's tip row

  // A click on the eye hides the node: the struck eye (red) shows, and undo and redo follow.
  const wxTreeItemId item = frame->ItemOf(node);
  const wxPoint icon = FirstPointWith(tree, item, wxTREE_HITTEST_ONITEMICON);
  frame->OnTreeClick(icon + wxPoint(5, 0), false, false);
  EXPECT_NE(node->flags & kNodeHidden, 0u);
  const int hidden = tree.GetItemImage(frame->ItemOf(node));
  EXPECT_EQ(IconPixel(*frame, hidden, 9, 8), 0xFF0000);
  ExpectMirrors(*frame, *doc.component_root);
  // A click on the kind's part of the icon hides nothing.
  frame->OnTreeClick(icon + wxPoint(25, 0), false, false);
  EXPECT_NE(node->flags & kNodeHidden, 0u);
  SendToObjectsManagerHost(Main(), wxID_UNDO);
  EXPECT_EQ(node->flags & kNodeHidden, 0u);
  ExpectMirrors(*frame, *doc.component_root);
  SendToObjectsManagerHost(Main(), wxID_REDO);
  EXPECT_NE(node->flags & kNodeHidden, 0u);
  ExpectMirrors(*frame, *doc.component_root);

  // Ctrl+click on a label ticks that line; Shift+click ticks the range from the current one.
  std::vector<CObjManNode*> lines;
  for (const auto& c : doc.streamlines->children) lines.push_back(c.get());
  ASSERT_EQ(lines.size(), 4u);
  frame->OnTreeClick(FirstPointWith(tree, frame->ItemOf(lines[0]), wxTREE_HITTEST_ONITEMLABEL), true, false);
  EXPECT_NE(lines[0]->flags & kNodeTicked, 0u);
  EXPECT_EQ(doc.current_node, lines[0]);
  frame->OnTreeClick(FirstPointWith(tree, frame->ItemOf(lines[2]), wxTREE_HITTEST_ONITEMLABEL), false, true);
  for (int i = 0; i < 4; ++i) EXPECT_EQ((lines[static_cast<std::size_t>(i)]->flags & kNodeTicked) != 0, i <= 2) << i;
  // On the current node's own item it changes nothing, and it never clears a tick.
  frame->OnTreeClick(FirstPointWith(tree, frame->ItemOf(lines[0]), wxTREE_HITTEST_ONITEMLABEL), false, true);
  EXPECT_NE(lines[0]->flags & kNodeTicked, 0u);
  ExpectMirrors(*frame, *doc.streamlines);

  // Assemble through the popup: the three ticked lines into "Group1", which becomes current.
  prompt_->menu_choices = {Wx(command::kAssemble)};
  frame->ShowNodeMenu(frame->ItemOf(lines[0]), {5, 5});
  ASSERT_EQ(doc.streamlines->children.size(), 2u);
  CObjManNode* group = doc.streamlines->children[1].get();
  EXPECT_EQ(group->name, "Group1");
  EXPECT_EQ(group->children.size(), 3u);
  EXPECT_EQ(doc.current_node, group);
  ExpectMirrors(*frame, *doc.streamlines);
  // Ticked lines at two levels: refused with the message, nothing moves.
  lines[3]->flags |= kNodeTicked;
  group->children[0]->flags |= kNodeTicked;
  doc.SelectNode(lines[3]);
  const std::size_t told = prompt_->messages.size();
  SendToObjectsManagerHost(*frame, Wx(command::kAssemble));
  ASSERT_EQ(prompt_->messages.size(), told + 1);
  EXPECT_EQ(prompt_->messages.back().text, kAssembleLevelsMessage);
  EXPECT_EQ(doc.streamlines->children.size(), 2u);
  // Disassemble of the current group: its lines back at the root's end, the group gone and
  // the root current.
  doc.SelectNode(group);
  EXPECT_FALSE(gui::QueryCommand(*frame, Wx(command::kAssemble)).enabled);
  ASSERT_TRUE(gui::QueryCommand(*frame, Wx(command::kDisassemble)).enabled);
  SendToObjectsManagerHost(*frame, Wx(command::kDisassemble));
  EXPECT_EQ(doc.streamlines->children.size(), 4u);
  EXPECT_EQ(doc.current_node, doc.streamlines.get());
  ExpectMirrors(*frame, *doc.streamlines);
  // An undo of the streamlines before all this brings their groups back as they were then.
  SendToObjectsManagerHost(Main(), wxID_UNDO);
  ExpectMirrors(*frame, *doc.streamlines);
  SendToObjectsManagerHost(Main(), wxID_REDO);
  ExpectMirrors(*frame, *doc.streamlines);

  // Fit Object: enabled on a component with the 3D view there.
  doc.SelectNode(node);
  EXPECT_TRUE(gui::QueryCommand(Main(), Wx(command::kFitObject)).enabled);
  doc.SelectNode(doc.streamlines.get());
  EXPECT_FALSE(gui::QueryCommand(Main(), Wx(command::kFitObject)).enabled);
}

}  // namespace
}  // namespace viewer::shell::testing

namespace viewer::shell::testing {
namespace {

// Lets the tree show what changed (its paint, its idle time).
void ShowTree(wxTreeCtrl& tree) {
  tree.Refresh();
  tree.Update();
  WxSession::Pump();
}

// The check boxes (the tree's state images) come as the rows come on the screen: a closed
// group's members when it opens (with those of open groups inside it), each as its node stands
// then; far rows of a long group only when scrolled to.
TEST_F(ShellTest, ObjectsManagerCheckBoxesShowAsGroupsOpen) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  auto* outer = static_cast<CObjManGroupComp*>(doc.component_root->Append(std::make_unique<CObjManGroupComp>()));
  outer->name = "Outer";
  outer->flags |= kNodeCollapsed | kNodeCheckBox;
  auto* inner = static_cast<CObjManGroupComp*>(outer->Append(std::make_unique<CObjManGroupComp>()));
  inner->name = "Inner";
  inner->flags = (inner->flags & ~kNodeCollapsed) | kNodeCheckBox | kNodeTicked;
  auto* leaf = static_cast<CObjManComp*>(inner->Append(std::make_unique<CObjManComp>()));
  leaf->name = "Leaf";
  leaf->flags |= kNodeCheckBox;
  doc.component_root->flags &= ~kNodeCollapsed;
  SendToObjectsManagerHost(Main(), Wx(command::kObjectsManager));
  CObjectsManagerFrame* frame = Main().ObjectsManager();
  ASSERT_NE(frame, nullptr);
  wxTreeCtrl& tree = *frame->Tree();
  tree.EnsureVisible(frame->ItemOf(outer));
  ShowTree(tree);
  EXPECT_EQ(tree.GetItemState(frame->ItemOf(outer)), 2);  // on the screen: an empty box
  // Ticked while closed: opening shows it as it is now.
  leaf->flags |= kNodeTicked;
  tree.Expand(frame->ItemOf(outer));
  ShowTree(tree);
  EXPECT_EQ(tree.GetItemState(frame->ItemOf(inner)), 3);
  EXPECT_EQ(tree.GetItemState(frame->ItemOf(leaf)), 3);
  // The tick follows the node afterwards, the group closed or not.
  tree.Collapse(frame->ItemOf(outer));
  leaf->flags &= ~kNodeTicked;
  doc.UpdateViews(hints::kComponentDisplay);
  EXPECT_EQ(tree.GetItemState(frame->ItemOf(leaf)), 2);

  // A long open group: its far rows get theirs when scrolled to.
  auto* board = static_cast<CObjManGroupComp*>(doc.component_root->Append(std::make_unique<CObjManGroupComp>()));
  board->name = "Long";
  board->flags &= ~kNodeCollapsed;
  for (int i = 0; i < 400; ++i) {
    auto* c = static_cast<CObjManComp*>(board->Append(std::make_unique<CObjManComp>()));
    c->name = "C" + std::to_string(i);
    c->flags |= kNodeCheckBox;
  }
  doc.UpdateViews(hints::kComponentDisplay);
  tree.EnsureVisible(frame->ItemOf(board->children.front().get()));
  ShowTree(tree);
  const CObjManNode* far = board->children.back().get();
  EXPECT_EQ(tree.GetItemState(frame->ItemOf(far)), wxTREE_ITEMSTATE_NONE);
  tree.EnsureVisible(frame->ItemOf(far));
  ShowTree(tree);
  EXPECT_EQ(tree.GetItemState(frame->ItemOf(far)), 2);
  ExpectMirrors(*frame, *doc.component_root);
}

}  // namespace
}  // namespace viewer::shell::testing

#include "objects-manager/icon_strips.hpp"
#include "objects-manager/kept_icons.hpp"

namespace viewer::shell::testing {
namespace {

// The trees' composed icons are kept by the application object that made them: a second list of
// the same program takes them without composing again (the same pixels, in the same order), while
// another application object's record composes its own.
TEST_F(ShellTest, TreeIconsAreComposedOnceForEachApplicationObject) {
  int composed = 0;
  const auto layers = [&composed] {
    ++composed;
    return std::vector<common::IconLayer>{
        {0, wxRect(0, 0, 17, objects_manager::kIconHeight), objects_manager::DrawKindStrip(), 0xFFFFFF},
        {1, wxRect(17, 0, 13, objects_manager::kIconHeight), objects_manager::DrawMarkStrip(), 0xFFFFFF}};
  };
  const auto build = [&](objects_manager::KeptIcons& kept, wxImageList& list) {
    common::TLayeredIcons icons;
    EXPECT_TRUE(kept.Build(objects_manager::KeptIconSet::picker, list, icons, layers));
  };
  wxImageList first(30, objects_manager::kIconHeight, true), second(30, objects_manager::kIconHeight, true),
      other(30, objects_manager::kIconHeight, true);
  objects_manager::KeptIcons& program = app_->TreeIcons();
  program.Clear();
  build(program, first);
  ASSERT_EQ(composed, 1);
  ASSERT_GT(first.GetImageCount(), 1);
  build(program, second);
  EXPECT_EQ(composed, 1);
  ASSERT_EQ(second.GetImageCount(), first.GetImageCount());
  const int last = first.GetImageCount() - 1;
  const wxImage a = first.GetBitmap(last).ConvertToImage(), b = second.GetBitmap(last).ConvertToImage();
  ASSERT_EQ(a.GetSize(), b.GetSize());
  EXPECT_TRUE(std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData()));
  objects_manager::KeptIcons another_program;
  build(another_program, other);
  EXPECT_EQ(composed, 2);
  EXPECT_EQ(other.GetImageCount(), first.GetImageCount());
}

}  // namespace
}  // namespace viewer::shell::testing
