#include "modeller/forms/tools/object_rotate_dlg_form.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/tools/object_rotation.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {
namespace r = rotate_controls;
constexpr int kAxes[3] = {r::kAxisX, r::kAxisY, r::kAxisZ};
constexpr int kAngles[3] = {r::kAngleX, r::kAngleY, r::kAngleZ};
}  // namespace

bool CanRotateObject(CNodeObj* node) {
  if (node == nullptr || node->GetParent() == nullptr) return false;
  if (dynamic_cast<CImportObj*>(node) != nullptr) return true;
  // A box of solid or of porous volume: other kinds of box lose their meaning turned.
  CCompObj* comp = node->AsCompObj();
  return comp != nullptr && comp->GetGeometry() != nullptr && comp->GetGeometry()->GetGeomKind() == kGeomBox &&
         comp->GetProps() != nullptr && (comp->GetProps()->GetKind() == kPropsSBL || comp->GetProps()->GetKind() == kPropsPVR);
}

CObjectRotateDlgForm::CObjectRotateDlgForm(CKelviaDoc* doc, FormHost host)
    : CToolDlgForm(doc, std::move(host)), object_(doc != nullptr ? doc->GetCurrentObject() : nullptr) {
  SetCaption("Object Rotate");
  for (int a = 0; a < 3; ++a) {
    AddCheck(kAxes[a], &chosen_[a]);
    AddField(kAngles[a], unit_categories::kAngle, &angles_[a]);
  }
  for (int id : {form_buttons::kOk, form_buttons::kCancel}) AddButton(id);
}

// One axis at a time, as radio buttons: only its angle is open.
void CObjectRotateDlgForm::AfterLoad() {
  for (int a = 0; a < 3; ++a) {
    Control(kAxes[a])->value = a == axis_ ? 1 : 0;
    Enable(kAngles[a], a == axis_);
  }
}

PressOutcome CObjectRotateDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (!event.Checked()) return PressOutcome::Unknown();
  for (int a = 0; a < 3; ++a)
    if (kAxes[a] == id) axis_ = a;  // a click on the checked one leaves it checked
  AfterLoad();
  return std::nullopt;
}

void CObjectRotateDlgForm::StoreProperties() {
  if (Document() == nullptr || !CanRotateObject(object_)) return;
  result_ = RotateObject(*Document(), *object_, axis_, angles_[axis_]);
  object_ = result_;
}

}  // namespace modeller
