// Shared by the forms' tests: components added to a project, and a project holding one object of
// a kind, current, with nothing to undo and every later notice recorded, whose forms open as the
// shell opens them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/props_hooks.hpp"

namespace modeller::doc_testing {

// A component of `kind` and `geometry` in the model's interior (which holds it), named `name` and
// of `size` (three lengths) where given.
inline CCompObj* AddComp(CKelviaDoc& doc, std::int32_t kind, std::int32_t geometry, const char* name = nullptr,
                         const double* size = nullptr) {
  Ref<CCompObj> made(CreateCompObj(kind, geometry));
  made->Release();
  if (name != nullptr) made->SetName(name);
  if (size != nullptr) made->SetSize(size);
  doc.GetRoot()->GetInterior()->AddChild(made.get());
  return made.get();
}

struct OneObjectProject {
  OneObjectProject() = default;
  OneObjectProject(const OneObjectProject&) = delete;
  OneObjectProject& operator=(const OneObjectProject&) = delete;
  ~OneObjectProject() {
    f.doc.DocListeners().Remove(&listener);
    if (kind_ >= 0) RegisterPropsKindHooks(kind_, {});
  }

  // The object goes into the model's interior and becomes current; the notices of the set-up
  // stay out of the record. `size` (three lengths) may be left out.
  CCompObj* Place(std::int32_t kind, std::int32_t geometry, const char* name, const double* size = nullptr) {
    kind_ = kind;
    comp = AddComp(f.doc, kind, geometry, name, size);
    f.doc.SetCurrentObject(comp, false, true, true);
    f.doc.SetModifiedFlag(false);
    f.doc.ClearHistory();
    f.doc.DocListeners().Add(&listener);
    return comp;
  }

  // The document's own opening of the current object's modeless dialog, its panel a stand-in.
  void ShowModeless() {
    PropsKindHooks hooks;
    hooks.create_property_panel = [this](CModelProps&, CCompObj*, IModelDocument*, CParentWindow*) {
      return reinterpret_cast<CPropertyPanel*>(&listener);  // never read through by the document
    };
    RegisterPropsKindHooks(kind_, hooks);
    EXPECT_TRUE(f.doc.ShowCurrentObjectDialog(nullptr));
  }

  // `form` opened on the current object, the record emptied of what opening told.
  template <class Form>
  std::unique_ptr<Form> Opened(std::unique_ptr<Form> form, bool modeless) {
    form->SetModeless(modeless);
    form->SetEditedObject(comp);
    form->Open();
    listener.calls.clear();
    return form;
  }

  std::vector<std::uint64_t> Hints() const {
    std::vector<std::uint64_t> hints;
    for (const auto& call : listener.calls) hints.push_back(call.hint);
    return hints;
  }

  DocFixture f;
  RecordingListener listener;
  CCompObj* comp = nullptr;

 private:
  std::int32_t kind_ = -1;
};

}  // namespace modeller::doc_testing
