#include <utility>

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/composite/constructor_forms.hpp"
#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {

CConstructorForm::CConstructorForm(FormHost host, CGroupObj& group, std::string caption, int name_control)
    : CPropDlgBaseForm(std::move(host)), group_(group), name_control_(name_control) {
  Controls().Add(name_control, ControlKind::kEdit).text = group.GetName();
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  AddButton(form_buttons::kApply);
  SetCaption(std::move(caption));
  SetEditedObject(&group);
}

CConstructorForm::~CConstructorForm() = default;

PressOutcome CConstructorForm::OpenAndBuild() {
  Open();
  return Apply();
}

CModelProps* CConstructorForm::ConstructProps(std::int32_t kind) {
  if (!props_) {
    props_.reset(CreateModelProps(kind));
    if (Host().doc != nullptr) props_->InitForDocument(*Host().doc);
  }
  return props_.get();
}

// The set every piece copies, in its own dialog over this one; the pieces take it at the next build
// (made here when nothing was built yet, so that it can be set before the first).
PressOutcome CConstructorForm::OpenProps(std::int32_t kind) {
  if (Check refused = Save()) return PressOutcome::Refused(*refused);
  ConstructProps(kind);
  const PropsFormMaker& maker = GetPropsKindForm(props_->GetKind());
  if (!maker) return PressOutcome::Unknown();
  // The set belongs to no object yet: its OK copies nothing onto the document's selection.
  FormHost host = Host();
  host.doc = nullptr;
  std::shared_ptr<CPropDlgBaseForm> dialog = maker(*props_, nullptr, std::move(host));
  if (!dialog) return PressOutcome::Unknown();
  dialog->Open();
  return PressOutcome::Opens(std::move(dialog));
}

void CConstructorForm::StoreName() {
  if (const FormControl* name = Control(name_control_); name != nullptr && !name->text.empty()) group_.SetName(name->text);
}

void CConstructorForm::NotifyModified(bool accepted) {
  if (Host().doc != nullptr) Host().doc->FinishCompositeConstruction(accepted);
}

std::unique_ptr<CConstructorForm> MakeConstructorForm(int command, CGroupObj& group, FormHost host) {
  struct Row {
    int command;
    RoundKind kind;
  };
  static constexpr Row kRound[] = {{cmd::kConstructBlockWithHole, RoundKind::kBlockWithHole},
                                   {cmd::kConstructCylinderCutout, RoundKind::kCutout},
                                   {cmd::kConstructCylinderSector, RoundKind::kSector},
                                   {cmd::kConstructHollowCylinder, RoundKind::kHollowCylinder}};
  for (const Row& row : kRound)
    if (row.command == command) return std::make_unique<CRoundConstructorForm>(std::move(host), group, row.kind);
  if (command == cmd::kConstructInclinedBlock) return std::make_unique<CInclinedBlockForm>(std::move(host), group);
  return nullptr;
}

}  // namespace modeller
