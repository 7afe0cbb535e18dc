// A parametric object's dialog over a working copy of its layout (see CWorkingLayout): the object
// carries the copy while the dialog is open, and a store rebuilds it, so an accepted edit changes
// the tree and the objects shown.
#pragma once

#include <cstdint>
#include <string>

#include "modeller/document/app/update_hints.hpp"
#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/forms/parametric/working_layout.hpp"

namespace modeller {

// What Cancel after a store takes back: the opening layout, or also a copy changed without a
// store (its sets edited in their own dialogs).
enum class CopyRevert : std::uint8_t { kWhenStored, kWhenChanged };

template <class Layout>
class CLayoutCopyForm : public CPropDlgBaseForm {
 public:
  std::uint64_t AcceptedHints() const override {
    return doc_hints::kTree | doc_hints::kObjects | doc_hints::kObjectProps;
  }

 protected:
  CLayoutCopyForm(FormHost host, CParametricObj& object, CopyRevert revert = CopyRevert::kWhenStored)
      : CPropDlgBaseForm(std::move(host)), working_(object), revert_(revert) {}

  Layout& Working() const { return static_cast<Layout&>(working_.Copy()); }
  // The object's name edit: a revert puts the opening name back into it.
  FormControl& AddNameField(int control, int panel = kDialogItself) {
    nameControl_ = control;
    namePanel_ = panel;
    return Controls().Add(control, ControlKind::kEdit, panel);
  }
  std::string& NameText() { return Controls().FindIn(nameControl_, namePanel_)->text; }
  // Cancel after a store: the opening layout back, and the opening name into the name edit.
  bool RevertChanges() override {
    const bool changed_copy = revert_ == CopyRevert::kWhenChanged;
    if (!(changed_copy ? working_.RevertChangedCopy(Host().doc) : working_.Revert(Host().doc))) return false;
    if (nameControl_ != 0) NameText() = working_.OpeningName();
    return true;
  }

  // The property window of `set`'s kind above this dialog, editing the working copy's set
  // (unknown: no set, or its kind has no window).
  PressOutcome OpenSetWindow(CModelProps* set) {
    if (set == nullptr) return PressOutcome::Unknown();
    const PropsFormMaker& maker = GetPropsKindForm(set->GetKind());
    std::unique_ptr<CPropDlgBaseForm> form = maker ? maker(*set, nullptr, Host()) : nullptr;
    if (!form) return PressOutcome::Unknown();
    return PressOutcome::Opens(std::shared_ptr<CPropDlgBaseForm>(std::move(form)));
  }

  CWorkingLayout working_;

 private:
  CopyRevert revert_;
  int nameControl_ = 0, namePanel_ = kDialogItself;
};

}  // namespace modeller
