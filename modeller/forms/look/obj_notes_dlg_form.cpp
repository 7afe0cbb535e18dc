#include "modeller/forms/look/obj_notes_dlg_form.hpp"

#include "modeller/model/tree/node_notes.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

CObjNotesDlgForm::CObjNotesDlgForm(FormHost host, CNodeNotes& notes, CNodeObj* owner)
    : CPropDlgBaseForm(std::move(host)), notes_(notes), owner_(owner) {
  SetCaption("Notes");
  Controls().Add(notes_controls::kText, ControlKind::kEdit).text = notes.GetText();
  for (int id : {form_buttons::kOk, form_buttons::kCancel}) AddButton(id);
}

const std::string& CObjNotesDlgForm::Text() const { return Controls().Find(notes_controls::kText, kDialogItself)->text; }

void CObjNotesDlgForm::StoreProperties() {
  notes_.SetText(Text());
  if (owner_ != nullptr && owner_->GetNotes() == &notes_ && Text().empty()) owner_->SetNotes(nullptr);
}

}  // namespace modeller
