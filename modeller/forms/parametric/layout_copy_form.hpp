// A parametric object's dialog over a working copy of its layout (see CWorkingLayout): the object
// carries the copy while the dialog is open, and a store rebuilds it, so an accepted edit changes
// the tree and the objects shown.
#pragma once

#include <cstdint>
#include <string>

#include "modeller/document/app/update_hints.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/parametric/working_layout.hpp"

namespace modeller {

template <class Layout>
class CLayoutCopyForm : public CPropDlgBaseForm {
 public:
  std::uint64_t AcceptedHints() const override {
    return doc_hints::kTree | doc_hints::kObjects | doc_hints::kObjectProps;
  }

 protected:
  CLayoutCopyForm(FormHost host, CParametricObj& object) : CPropDlgBaseForm(std::move(host)), working_(object) {}

  Layout& Working() const { return static_cast<Layout&>(working_.Copy()); }
  // Cancel after a store: the opening layout back (`changed_copy`: also a copy changed without a
  // store), and when one was taken back the opening name into `name` (none: null).
  bool RevertWorking(bool changed_copy, std::string* name) {
    if (!(changed_copy ? working_.RevertChangedCopy(Host().doc) : working_.Revert(Host().doc))) return false;
    if (name != nullptr) *name = working_.OpeningName();
    return true;
  }

  CWorkingLayout working_;
};

}  // namespace modeller
