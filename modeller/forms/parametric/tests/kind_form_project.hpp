// Shared by the parametric dialogs' tests: a new project holding one parametric object, its
// dialog's form made by the kind's registered maker and opened.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"

namespace modeller::doc_testing {

template <class Obj>
struct KindFormProject {
  using LayoutOf = std::remove_pointer_t<decltype(std::declval<Obj&>().Layout())>;

  KindFormProject() { f.doc.InitNewDocument(); }

  // `made` (taken) named `name`, on the document's default layout, in the model's interior.
  void Place(Obj* made, const char* name) {
    object.reset(made);
    object->SetName(name);
    object->ResetLayout(&f.doc);
    f.doc.GetRoot()->GetInterior()->AddChild(object.get());
  }

  // The kind's form over the object, opened; `host` gets the document and its units.
  std::unique_ptr<CPropDlgBaseForm> OpenForm(FormHost host = {}) {
    RegisterParametricForms(f.app.Services());
    host.doc = &f.doc;
    host.units = &f.app.Units();
    std::unique_ptr<CPropDlgBaseForm> form = GetParametricKindForm(f.app.Services(), Obj::kClass.name)(*object, std::move(host));
    if (form) form->Open();
    return form;
  }
  // The same typed as the kind's own form; null when the maker gives another.
  template <class Form>
  std::unique_ptr<Form> OpenFormAs(FormHost host = {}) {
    RegisterParametricForms(f.app.Services());
    host.doc = &f.doc;
    host.units = &f.app.Units();
    std::unique_ptr<CPropDlgBaseForm> made = GetParametricKindForm(f.app.Services(), Obj::kClass.name)(*object, std::move(host));
    auto* form = dynamic_cast<Form*>(made.get());
    if (form == nullptr) return nullptr;
    made.release();
    form->Open();
    return std::unique_ptr<Form>(form);
  }

  LayoutOf& Layout() const { return static_cast<LayoutOf&>(*object->GetLayout()); }

  DocFixture f;
  Ref<Obj> object;
};

}  // namespace modeller::doc_testing
