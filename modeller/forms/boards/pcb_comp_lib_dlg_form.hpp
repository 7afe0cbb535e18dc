// The board components library dialog without a window: the tree of "Project" (the document's
// component types) and the open components library, one component at a time in the form (name,
// type, extent, conductivity, power, resistances, emissivity), Add, Update, Remove, Remove All,
// drops between the libraries, the library file commands, and in select mode Select, which
// hands over the component to place (copied into the project first when it comes from the
// library). Components that boards place are never removed nor moved out of the project.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "modeller/objects/boards/classic_components.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/app/model_services.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/library-tree/library_tree.hpp"
#include "modeller/forms/library-tree/library_tree_presses.hpp"

namespace modeller {

class CPcbComp_Box;
class CPcbCompsContainer;
class CKelviaLib;
class CKelviaDoc;
class CCommit;

namespace pcb_comp_lib_controls {
inline constexpr int kLibraryMenu = 12304, kTree = 12301, kName = 12329, kType = 12372;
inline constexpr int kXmin = 12377, kXmax = 12376, kYmin = 12385, kYmax = 12384, kHeight = 12319;
inline constexpr int kIsotropic = 12346, kMaterials = 12350, kKx = 12364, kKy = 12365, kKz = 12366;
inline constexpr int kEmissivityOn = 12403, kEmissivity = 12405, kPower = 12332, kJunctionToCase = 12339;
inline constexpr int kCaseToBoard = 12335, kColor = 12399;
inline constexpr int kAdd = 12306, kUpdate = 12309, kRemove = 12307, kRemoveAll = 12308;
inline constexpr int kSelect = form_buttons::kOk, kClose = form_buttons::kCancel;
inline constexpr int kLibraryCommands[] = {cmd::kNewPcbLibrary, cmd::kOpenPcbLibrary, cmd::kClosePcbLibrary,
                                           cmd::kSavePcbLibrary, cmd::kSavePcbLibraryAs};
}  // namespace pcb_comp_lib_controls

namespace pcb_comp_lib_messages {
inline constexpr int kSelectComponent = 4311, kCopyToProject = 4315, kInUse = 4319, kSomeInUse = 4320;
}

// The application's library as the board dialogs open the library dialog with it: the one in
// the document's program's services (none, or no document: the dialog shows "Project" alone).
PcbComponentsLibraryAccess ProgramPcbComponentsLibrary(CKelviaDoc* doc);

class CPcbCompLibDlgForm : public CPropDlgBaseForm {
 public:
  // `doc`: the project whose component types "Project" shows (none: no such root). The dialog's
  // edits are no step of the project's and touch no selection.
  CPcbCompLibDlgForm(FormHost host, CKelviaDoc* doc, PcbComponentsLibraryAccess library, bool select_mode,
                     const CPcbComp_Box* initial, NameResolver resolve);
  ~CPcbCompLibDlgForm() override;

  CLibraryTree& Tree() { return tree_; }
  // After Select: the component to place, a member of the project's types (null otherwise).
  CPcbComp_Box* Chosen() const { return chosen_.get(); }
  // In select mode: told the component Select ends the dialog with.
  void OnSelected(std::function<void(CPcbComp_Box&)> chosen) { onSelected_ = std::move(chosen); }
  // The tree window edited the libraries; a drop from the window (its refusal when a component
  // that boards place would leave the project).
  void TreeEdited() { ShowTree(); }
  CLibraryTree::DropResult Drop(TreeItem& dragged, TreeItem* under, bool ctrl, Check& refused);

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<PressOutcome> OkInstead() override;
  void StoreProperties() override;

 private:
  CPcbCompsContainer* Project() const;
  CPcbCompsContainer* Library() const;
  void ShowTree();
  void ShowComponent(const CPcbComp_Box& component);
  void FollowRules();
  // The form's values read and checked, the name free in `library` (`skip` left out) in `name`;
  // the first refusal, nothing when `cancelled` (the user cancelled a name conflict). Then
  // written into a component.
  Check ReadComponentForm(const ILibraryNode& library, const CPcbComp_Box* skip, std::string& name, bool& cancelled);
  void WriteComponent(CPcbComp_Box& target, const std::string& name) const;
  PressOutcome AddComponent();
  PressOutcome UpdateComponent();
  PressOutcome RemoveComponent();
  PressOutcome RemoveAllComponents();
  PressOutcome LibraryCommand(int id);

  CKelviaDoc* doc_;
  std::unique_ptr<CCommit> commit_;  // the project's step, open while the dialog is
  PhysicsSwitches physics_;  // the project's radiation settings
  PcbComponentsLibraryAccess library_;
  bool selectMode_;
  NameResolver resolve_;
  CLibraryTree tree_;
  const void* initial_;
  Ref<CPcbComp_Box> chosen_;
  std::function<void(CPcbComp_Box&)> onSelected_;
  Ref<common::CVisualProps> visual_;  // the shown component's appearance, given to what the form writes
  std::int32_t type_ = 0, isotropic_ = 1, emissivityOn_ = 1;
  double xmin_ = 0, xmax_ = 0, ymin_ = 0, ymax_ = 0, height_ = 0;
  double k_[3] = {0, 0, 0};
  double power_ = 0, junctionToCase_ = 0, caseToBoard_ = 0, emissivity_ = 0.9;
};

}  // namespace modeller
