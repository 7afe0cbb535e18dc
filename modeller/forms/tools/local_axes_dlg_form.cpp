#include "modeller/forms/tools/local_axes_dlg_form.hpp"

#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"
#include "modeller/objects/parametric/led.hpp"

namespace modeller {

namespace {
namespace l = local_axes_controls;
// The radio group in choice order: "&None", then the two cycles and the three reversals.
constexpr int kChoices[6] = {l::kNone, l::kCycleZxy, l::kCycleYzx, l::kReverseX, l::kReverseY, l::kReverseZ};
}  // namespace

bool HasTurnableTriad(CNodeObj* node) {
  if (node == nullptr) return false;
  if (auto* chip = dynamic_cast<CChipObj*>(node)) return dynamic_cast<CChipObjLayout_RES*>(chip->GetLayout()) != nullptr;
  if (dynamic_cast<CLedObj*>(node) != nullptr) return true;
  CCompObj* comp = node->AsCompObj();
  return comp != nullptr && comp->GetGeometry() != nullptr && comp->GetGeometry()->GetGeomKind() == kGeomBox;
}

CLocalAxesDlgForm::CLocalAxesDlgForm(CKelviaDoc* doc, FormHost host, std::vector<CNodeObj*> objects)
    : CToolDlgForm(doc, std::move(host)) {
  SetCaption("Transform Local Triad");
  for (int i = 0; i < 6; ++i) AddCheck(kChoices[i], &chosen_[static_cast<std::size_t>(i)]);
  AddCheck(l::kPreview, &preview_);
  for (int id : {form_buttons::kOk, form_buttons::kCancel}) AddButton(id);
  if (objects.empty() && doc != nullptr && doc->GetCurrentObject() != nullptr) objects.push_back(doc->GetCurrentObject());
  for (CNodeObj* node : objects) {
    if (node == nullptr) continue;
    Remembered r{node, {0, 0, 0}, node->GetTransform()};
    node->GetSize(r.size.data());
    objects_.push_back(r);
  }
  if (doc != nullptr && !objects_.empty()) commit_ = std::make_unique<CCommit>(*doc, CommitKind::kEdit, "Local Triad", objects_.front().node);
}

CLocalAxesDlgForm::~CLocalAxesDlgForm() = default;

void CLocalAxesDlgForm::AfterLoad() {
  for (int i = 0; i < 6; ++i) Control(kChoices[i])->value = i == choice_ ? 1 : 0;
}

PressOutcome CLocalAxesDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (!event.Checked()) return PressOutcome::Unknown();
  for (int i = 0; i < 6; ++i)
    if (kChoices[i] == id) {
      choice_ = i;
      AfterLoad();
      if (Control(l::kPreview)->value != 0) ApplyChoice();
    }
  return std::nullopt;
}

void CLocalAxesDlgForm::StoreProperties() { ApplyChoice(); }

void CLocalAxesDlgForm::ApplyChoice() {
  bool any = false;
  for (const Remembered& r : objects_) {
    if (!HasTurnableTriad(r.node)) continue;
    if (commit_ && !staged_ && choice_ != 0) {
      commit_->Stage(Change::kMoved);
      staged_ = true;
    }
    any = true;
    r.node->SetTransform(r.placement);
    r.node->SetSize(r.size.data());
    const double x = r.size[0], y = r.size[1], z = r.size[2];
    CTransform& t = r.node->Transform();
    if (choice_ == 1 || choice_ == 2) {
      const double size[3] = {choice_ == 1 ? z : y, choice_ == 1 ? x : z, choice_ == 1 ? y : x};
      if (choice_ == 1)
        t.CycleAxesZXY();
      else
        t.CycleAxesYZX();
      r.node->SetSize(size);
    } else if (choice_ >= 3) {
      // Two quarter turns about another axis reverse this one; the origin moves to the opposite
      // corner so that the box stays where it was.
      const int about[3] = {2, 0, 1};
      const double shift[3][3] = {{-x, -y, 0}, {0, -y, -z}, {-x, 0, -z}};
      t.RotateQuarterTurns(about[choice_ - 3], 2);
      t.TranslateLocal(shift[choice_ - 3]);
    }
  }
  if (any && Document() != nullptr) Document()->Tell({Change::kMoved, Change::kRebuilt});
}

bool CLocalAxesDlgForm::RevertChanges() {
  choice_ = 0;
  ApplyChoice();
  return true;
}

void CLocalAxesDlgForm::Finish(bool accepted) {
  if (!commit_) return;
  // Cancel has put every object back itself: the nodes stay the ones the caller holds.
  if (accepted)
    commit_->Push();
  else
    commit_->Discard();
  commit_.reset();
}

}  // namespace modeller
