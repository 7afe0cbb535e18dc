#include "modeller/forms/boards/pcb_comp_lib_dlg_form.hpp"

#include <algorithm>

#include "common/text/user_prompt.hpp"
#include "common/units/number_text.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/boards/board_colour_pick.hpp"
#include "modeller/forms/boards/board_material_pick.hpp"
#include "modeller/forms/boards/board_messages.hpp"
#include "modeller/forms/boards/pcb_comp_library_nodes.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/pcb_lib.hpp"

namespace modeller {

namespace plc = pcb_comp_lib_controls;
namespace plm = pcb_comp_lib_messages;
namespace bm = board_messages;
namespace u = unit_categories;

namespace pcb_comp_lib_dlg_form {
std::string MessageText(int id) {
  switch (id) {
    case plm::kSelectComponent: return "Please select a component";
    case plm::kCopyToProject: return "Kelvia is going to copy the selected component to the current project";
    case plm::kInUse:
      return "Unable to delete this component because it is used in one or more PCB objects. Please delete all "
             "references to this component before deleting it from the library.";
    case plm::kSomeInUse:
      return "Some components have not been deleted because they are used in one or more PCB objects. Please delete "
             "all references to those components before deleting them from the library.";
    default: return BoardMessageText(id);
  }
}
Refusal Refuse(int message, int control) { return {message, MessageText(message), control}; }
}  // namespace pcb_comp_lib_dlg_form

namespace pcld = pcb_comp_lib_dlg_form;

PcbComponentsLibraryAccess ProgramPcbComponentsLibrary(CKelviaDoc* doc) {
  return doc != nullptr ? doc->App().Services().pcbComponentsLibrary : PcbComponentsLibraryAccess{};
}

CPcbCompLibDlgForm::CPcbCompLibDlgForm(FormHost host, CKelviaDoc* doc, PcbComponentsLibraryAccess library,
                                       bool select_mode, const CPcbComp_Box* initial, NameResolver resolve)
    : CPropDlgBaseForm(LibraryFormHost(std::move(host))),
      doc_(doc),
      physics_(ReadPhysicsSwitches(doc)),
      library_(std::move(library)),
      selectMode_(select_mode),
      resolve_(std::move(resolve)),
      tree_([this] {
        std::vector<PcbComponentsRoot> roots;
        roots.push_back({Project(), "Project", [this] {
                           if (commit_) commit_->Stage(Change::kSettings);
                         }});
        CKelviaLib* lib = library_.library ? library_.library() : nullptr;
        roots.push_back({Library(), "Library-[" + (library_.path ? library_.path() : std::string()) + "]", [lib] {
                           if (lib != nullptr) lib->modified = 1;
                         }});
        return PcbComponentsRoots(roots);
      }),
      initial_(initial) {
  Controls().Add(plc::kTree, ControlKind::kChoice);
  Controls().Add(plc::kName, ControlKind::kEdit);
  AddChoice(plc::kType, &type_, {"Solid Block", "Plate", "Heat Source", "Cylinder"});
  AddField(plc::kXmin, u::kLength, &xmin_);
  AddField(plc::kXmax, u::kLength, &xmax_);
  AddField(plc::kYmin, u::kLength, &ymin_);
  AddField(plc::kYmax, u::kLength, &ymax_);
  AddField(plc::kHeight, u::kLength, &height_);
  AddCheck(plc::kIsotropic, &isotropic_);
  AddButton(plc::kMaterials);
  AddField(plc::kKx, u::kThermalConductivity, &k_[0]);
  AddField(plc::kKy, u::kThermalConductivity, &k_[1]);
  AddField(plc::kKz, u::kThermalConductivity, &k_[2]);
  AddButton(plc::kColor);
  AddCheck(plc::kEmissivityOn, &emissivityOn_);
  AddField(plc::kEmissivity, -1, &emissivity_);
  AddField(plc::kPower, u::kPower, &power_);
  AddField(plc::kJunctionToCase, -1, &junctionToCase_);
  AddField(plc::kCaseToBoard, -1, &caseToBoard_);
  for (int id : {plc::kAdd, plc::kUpdate, plc::kRemove, plc::kRemoveAll, plc::kLibraryMenu, plc::kSelect, plc::kClose})
    AddButton(id);
  for (int id : plc::kLibraryCommands) AddButton(id);
  Controls().FindIn(plc::kSelect, kDialogItself)->shown = select_mode;
  SetCaption("PCB Components Library");
}

CPcbCompsContainer* CPcbCompLibDlgForm::Project() const {
  return doc_ != nullptr ? dynamic_cast<CPcbCompsContainer*>(doc_->GetProjectComponentTypes()) : nullptr;
}

CPcbCompsContainer* CPcbCompLibDlgForm::Library() const {
  auto* lib = dynamic_cast<CPcbLib*>(library_.library ? library_.library() : nullptr);
  return lib != nullptr ? lib->GetContent() : nullptr;
}

CPcbCompLibDlgForm::~CPcbCompLibDlgForm() {
  // The project's changes are made as the buttons and drops go: all of them one step, kept.
  if (commit_) (void)commit_->Push();
}

void CPcbCompLibDlgForm::OnOpen() {
  if (doc_ != nullptr && !commit_) commit_ = std::make_unique<CCommit>(*doc_, CommitKind::kProject, "PCB Components Library");
  // A fresh component fills the form first; the initial one, when the tree holds it, follows.
  CPcbComp_Box fresh;
  fresh.Reset();
  ShowComponent(fresh);
  tree_.Fill();
  tree_.Select(initial_ != nullptr ? tree_.FindKey(initial_) : nullptr);
  if (const TreeItem* item = tree_.Selected(); item != nullptr)
    if (const CPcbComp_Box* shown = PcbComponentOf(*item->node)) ShowComponent(*shown);
}

void CPcbCompLibDlgForm::AfterLoad() {
  FollowRules();
  ShowTree();
}

void CPcbCompLibDlgForm::ShowTree() { ShowTreeInChoice(tree_, *Controls().FindIn(plc::kTree, kDialogItself)); }

void CPcbCompLibDlgForm::ShowComponent(const CPcbComp_Box& component) {
  Controls().FindIn(plc::kName, kDialogItself)->text = component.name;
  type_ = component.type >= 0 && component.type <= 3 ? component.type : 0;
  xmin_ = component.body.xmin;
  xmax_ = component.body.xmax;
  ymin_ = component.body.ymin;
  ymax_ = component.body.ymax;
  height_ = component.Height();
  isotropic_ = component.isotropic != 0 ? 1 : 0;
  std::copy(std::begin(component.k), std::end(component.k), k_);
  power_ = component.power;
  junctionToCase_ = component.junctionToCase;
  caseToBoard_ = component.caseToBoard;
  emissivity_ = component.emissivity;
  // Without the per-object switch of radiation model 1 every object radiates.
  emissivityOn_ = !physics_.emissivitySwitch ? 1 : (component.emissivityOn != 0 ? 1 : 0);
  visual_ = Ref<common::CVisualProps>(component.visual ? component.visual->Clone() : nullptr);
  Load();
}

void CPcbCompLibDlgForm::FollowRules() {
  const bool solid = Controls().FindIn(plc::kType, kDialogItself)->value != CPcbComp_Box::kHeatSource;
  const bool isotropic = Controls().FindIn(plc::kIsotropic, kDialogItself)->value != 0;
  for (int id : {plc::kIsotropic, plc::kMaterials, plc::kKx, plc::kJunctionToCase, plc::kCaseToBoard}) Enable(id, solid);
  for (int id : {plc::kKy, plc::kKz}) Enable(id, solid && !isotropic);
  const PhysicsSwitches& physics = physics_;
  Enable(plc::kEmissivityOn, physics.radiation && physics.emissivitySwitch && solid);
  Enable(plc::kEmissivity,
         physics.radiation && Controls().FindIn(plc::kEmissivityOn, kDialogItself)->value != 0 && solid);
  if (isotropic) {
    const std::string kx = Controls().FindIn(plc::kKx, kDialogItself)->text;
    for (int id : {plc::kKy, plc::kKz}) Controls().FindIn(id, kDialogItself)->text = kx;
  }
  const TreeItem* selected = tree_.Selected();
  const bool component = selected != nullptr && PcbComponentOf(*selected->node) != nullptr;
  Enable(plc::kAdd, selected != nullptr);
  Enable(plc::kRemoveAll, selected != nullptr);
  for (int id : {plc::kUpdate, plc::kRemove}) Enable(id, component);
  const bool open = Library() != nullptr;
  for (int id : {cmd::kClosePcbLibrary, cmd::kSavePcbLibrary, cmd::kSavePcbLibraryAs}) Enable(id, open);
}

PressOutcome CPcbCompLibDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.Typed()) {
    if (id == plc::kKx) FollowRules();
    return std::nullopt;
  }
  if (event.Checked()) {
    FollowRules();
    return std::nullopt;
  }
  if (event.Chosen()) {
    if (id == plc::kTree) {
      SelectByChoice(tree_, *Controls().FindIn(plc::kTree, kDialogItself));
      if (const TreeItem* item = tree_.Selected(); item != nullptr)
        if (const CPcbComp_Box* shown = PcbComponentOf(*item->node)) {
          ShowComponent(*shown);
          return std::nullopt;
        }
      ShowTree();
    }
    FollowRules();
    return std::nullopt;
  }
  switch (id) {
    case plc::kAdd: return AddComponent();
    case plc::kUpdate: return UpdateComponent();
    case plc::kRemove: return RemoveComponent();
    case plc::kRemoveAll: return RemoveAllComponents();
    case plc::kMaterials: {
      PressOutcome out = PickMaterialConductivity(Host(), *Controls().FindIn(plc::kKx, kDialogItself), false);
      FollowRules();
      return out;
    }
    case plc::kColor: return PickLookColour(Host(), visual_);  // written by Add and Update
    case plc::kLibraryMenu: return PressOutcome::Done(false);  // the window shows the menu
    default:
      if (std::find(std::begin(plc::kLibraryCommands), std::end(plc::kLibraryCommands), id) != std::end(plc::kLibraryCommands))
        return LibraryCommand(id);
      return PressOutcome::Unknown();
  }
}

Check CPcbCompLibDlgForm::ReadComponentForm(const ILibraryNode& library, const CPcbComp_Box* skip, std::string& name,
                                            bool& cancelled) {
  cancelled = false;
  FormControl& name_control = *Controls().FindIn(plc::kName, kDialogItself);
  name = name_control.text;
  if (!IsValidNodeName(name)) return BoardRefusal(bm::kValidName, plc::kName);
  if (!CPcbCompNameChecker(PcbContainerOf(library), skip).IsFree(name)) {
    const std::optional<std::string> free = resolve_ ? resolve_(library, name) : std::nullopt;
    if (!free) {
      cancelled = true;
      return std::nullopt;
    }
    name = *free;
    name_control.text = name;
  }
  if (Check r = Save()) return r;
  if (!(xmin_ < xmax_)) return BoardRefusal(bm::kXRange, plc::kXmax);
  if (!(ymin_ < ymax_)) return BoardRefusal(bm::kYRange, plc::kYmax);
  if (!(height_ > 0)) return BoardRefusal(bm::kHeightAbove, plc::kHeight);
  const int k_ids[] = {plc::kKx, plc::kKy, plc::kKz};
  for (int i = 0; i < 3; ++i)
    if (!(k_[i] >= 0)) return BoardRefusal(bm::kConductivity, k_ids[i]);
  const PhysicsSwitches& physics = physics_;
  if (physics.radiation && (emissivityOn_ != 0 || !physics.emissivitySwitch))
    if (Check r = ValidateInOpenRange(emissivity_, 0.0, 1.0, Limit(-1, plc::kEmissivity))) return r;
  return std::nullopt;
}

void CPcbCompLibDlgForm::WriteComponent(CPcbComp_Box& target, const std::string& name) const {
  target.name = name;
  target.type = type_;
  target.body = TBox3D{xmin_, ymin_, 0.0, xmax_, ymax_, height_};
  target.power = power_;
  const bool isotropic = isotropic_ != 0;
  target.isotropic = isotropic ? 1 : 0;
  for (int i = 0; i < 3; ++i) target.k[i] = isotropic ? k_[0] : k_[i];
  target.junctionToCase = junctionToCase_;
  target.caseToBoard = caseToBoard_;
  if (visual_) target.visual = Ref<common::CVisualProps>(visual_->Clone());
  target.emissivity = emissivity_;
  target.emissivityOn = emissivityOn_;
}

PressOutcome CPcbCompLibDlgForm::AddComponent() {
  TreeItem* selected = tree_.Selected();
  if (selected == nullptr) return PressOutcome::Done(false);
  TreeItem* library = CLibraryTree::LibraryOf(selected);
  CPcbCompsContainer* container = PcbContainerOf(*library->node);
  std::string name;
  bool cancelled = false;
  if (Check refused = ReadComponentForm(*library->node, nullptr, name, cancelled)) return PressOutcome::Refused(*refused);
  if (cancelled || container == nullptr) return PressOutcome::Done(false);
  Ref<CPcbComp_Box> made(new CPcbComp_Box);
  made->Reset();
  WriteComponent(*made, name);
  container->InsertNear(made.get(), PcbComponentOf(*selected->node), false);
  library->node->MarkModified();
  tree_.Fill();
  tree_.Select(tree_.FindKey(made.get()));
  ShowTree();
  FollowRules();
  return PressOutcome::Done(false);
}

PressOutcome CPcbCompLibDlgForm::UpdateComponent() {
  TreeItem* selected = tree_.Selected();
  CPcbComp_Box* component = selected != nullptr ? PcbComponentOf(*selected->node) : nullptr;
  if (component == nullptr) return PressOutcome::Refused(pcld::Refuse(plm::kSelectComponent, plc::kTree));
  TreeItem* library = CLibraryTree::LibraryOf(selected);
  std::string name;
  bool cancelled = false;
  if (Check refused = ReadComponentForm(*library->node, component, name, cancelled))
    return PressOutcome::Refused(*refused);
  if (cancelled) return PressOutcome::Done(false);
  WriteComponent(*component, name);
  library->node->MarkModified();
  tree_.Fill();
  ShowTree();
  return PressOutcome::Done(false);
}

PressOutcome CPcbCompLibDlgForm::RemoveComponent() {
  TreeItem* selected = tree_.Selected();
  CPcbComp_Box* component = selected != nullptr ? PcbComponentOf(*selected->node) : nullptr;
  if (component == nullptr || Host().prompt == nullptr) return PressOutcome::Done(false);
  if (!common::AskYesNo(*Host().prompt, BoardMessageText(bm::kDeleteComponent))) return PressOutcome::Done(false);
  if (PcbComponentInUse(*component)) {
    common::ShowWarningMessage(*Host().prompt, pcld::MessageText(plm::kInUse));
    return PressOutcome::Done(false);
  }
  (void)tree_.Delete(*selected);
  ShowTree();
  FollowRules();
  return PressOutcome::Done(false);
}

PressOutcome CPcbCompLibDlgForm::RemoveAllComponents() {
  TreeItem* library = CLibraryTree::LibraryOf(tree_.Selected());
  CPcbCompsContainer* container = library != nullptr ? PcbContainerOf(*library->node) : nullptr;
  if (container == nullptr || Host().prompt == nullptr) return PressOutcome::Done(false);
  if (!common::AskYesNo(*Host().prompt, BoardMessageText(bm::kDeleteAllComponents))) return PressOutcome::Done(false);
  const void* key = library->node->Key();
  const std::int32_t before = container->GetCount();
  library->node->Clear();
  if (container->GetCount() != before) library->node->MarkModified();
  if (container->GetCount() > 0) common::ShowWarningMessage(*Host().prompt, pcld::MessageText(plm::kSomeInUse));
  tree_.Fill();
  tree_.Select(tree_.FindKey(key));
  ShowTree();
  FollowRules();
  return PressOutcome::Done(false);
}

CLibraryTree::DropResult CPcbCompLibDlgForm::Drop(TreeItem& dragged, TreeItem* under, bool ctrl, Check& refused) {
  refused.reset();
  const CPcbComp_Box* component = PcbComponentOf(*dragged.node);
  const TreeItem* to = under != nullptr ? CLibraryTree::LibraryOf(under) : nullptr;
  // A component that boards place leaves the project neither by Remove nor by a move.
  if (ctrl && component != nullptr && to != nullptr && to != CLibraryTree::LibraryOf(&dragged) &&
      PcbComponentInUse(*component)) {
    refused = pcld::Refuse(plm::kInUse, plc::kTree);
    tree_.Select(&dragged);
    ShowTree();
    return CLibraryTree::DropResult::kRefused;
  }
  const CLibraryTree::DropResult result = tree_.Drop(dragged, under, ctrl, resolve_);
  if (const TreeItem* item = tree_.Selected(); item != nullptr)
    if (const CPcbComp_Box* shown = PcbComponentOf(*item->node)) ShowComponent(*shown);
  ShowTree();
  FollowRules();
  return result;
}

PressOutcome CPcbCompLibDlgForm::LibraryCommand(int id) {
  if (library_.run) library_.run(id);
  // The library may have been replaced: its node is made again.
  const TreeItem* selected = tree_.Selected();
  const void* key = selected != nullptr ? selected->node->Key() : nullptr;
  tree_.Fill();
  tree_.Select(key != nullptr ? tree_.FindKey(key) : nullptr);
  ShowTree();
  FollowRules();
  return PressOutcome::Done(false);
}

std::optional<PressOutcome> CPcbCompLibDlgForm::OkInstead() {
  // Manage mode has no Select: nothing is checked or chosen.
  if (!selectMode_) return std::nullopt;
  chosen_ = Ref<CPcbComp_Box>();
  TreeItem* selected = tree_.Selected();
  CPcbComp_Box* component = selected != nullptr ? PcbComponentOf(*selected->node) : nullptr;
  if (component == nullptr) return PressOutcome::Refused(pcld::Refuse(plm::kSelectComponent, plc::kTree));
  CPcbCompsContainer* project = Project();
  if (project == nullptr) return PressOutcome::Done(false);
  if (PcbContainerOf(*CLibraryTree::LibraryOf(selected)->node) != project) {
    if (Host().prompt == nullptr ||
        Host().prompt->Ask(pcld::MessageText(plm::kCopyToProject), common::PromptButtons::OkCancel,
                           common::PromptIcon::Warning) != common::PromptAnswer::Ok)
      return PressOutcome::Done(false);
    const TreeItem* project_root = tree_.FindKey(project);
    const std::optional<std::string> name =
        project_root == nullptr ? std::nullopt
                                : (resolve_ ? resolve_(*project_root->node, component->name) : std::nullopt);
    if (!name) return PressOutcome::Done(false);
    Ref<CPcbComp_Box> copy(component->Clone());
    copy->name = *name;
    project->InsertNear(copy.get(), nullptr, false);
    project_root->node->MarkModified();
    chosen_ = copy;
  } else {
    chosen_ = Ref<CPcbComp_Box>(component);
  }
  return std::nullopt;
}

void CPcbCompLibDlgForm::StoreProperties() {
  if (chosen_ && onSelected_) onSelected_(*chosen_);
}

}  // namespace modeller
