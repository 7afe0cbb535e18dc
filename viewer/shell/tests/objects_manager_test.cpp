// The objects manager's frame as its user reaches it: "Objects Manager" through the program's
// action table opens the tree of the open result's objects; choosing a node shows its
// description; Esc closes the frame, and the next one opens with the tree's width as left.
#include <wx/clipbrd.h>
#include <wx/stattext.h>

#include "descriptions/rich_text.hpp"
#include "document/component_nodes.hpp"
#include "document/update_hints.hpp"
#include "fields/variables.hpp"
#include "objects-manager/objects_manager_frame.hpp"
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
  EXPECT_EQ(shown, descriptions::RichTextToPlain(frame->DescriptionText()));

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

  // Cancel at the first pump: no document, no message.
  app_->while_loading = [](gui::ProgressWindow& window) { window.RequestCancel(); };
  EXPECT_FALSE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  EXPECT_EQ(app_->Doc().component_root, nullptr);
  EXPECT_TRUE(prompt_->messages.empty());
  EXPECT_TRUE(Main().IsEnabled());
  app_->while_loading = nullptr;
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

}  // namespace
}  // namespace viewer::shell::testing
