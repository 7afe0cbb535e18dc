// "Notes": the free text of an object's notes, edited in one box (10274) whose text OK stores;
// Cancel stores nothing. The caller makes the notes object before; an owner given drops it at an
// OK that leaves the text empty (else the caller does).
#pragma once

#include <string>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CNodeNotes;

namespace notes_controls {
inline constexpr int kDialog = 213, kText = 10274;
inline constexpr int kMinWidth = 260, kMinHeight = 160;  // the window no smaller
inline constexpr int kHelpContext = 0x20000 + kDialog;  // the help book's page of the dialog
}  // namespace notes_controls

class CObjNotesDlgForm : public CPropDlgBaseForm {
 public:
  CObjNotesDlgForm(FormHost host, CNodeNotes& notes, CNodeObj* owner = nullptr);
  const std::string& Text() const;

 protected:
  void StoreProperties() override;

 private:
  CNodeNotes& notes_;
  CNodeObj* owner_;
};

}  // namespace modeller
