#include "platform/gui/choice_list.hpp"

#include <dlfcn.h>
#include <wx/choice.h>

// A choice list is a GTK combo box. Its list is opened, closed and queried through three calls
// of the toolkit's library, which wxWidgets has loaded: looked up in the running program (their
// headers and link names are not installed here).
namespace gui {

namespace {

template <typename F>
F Lookup(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

using ComboCall = void (*)(void*);
using PropertyGet = void (*)(void*, const char*, ...);

}  // namespace

void OpenChoiceList(wxChoice* list) {
  static const ComboCall popup = Lookup<ComboCall>("gtk_combo_box_popup");
  if (list != nullptr && list->GetHandle() != nullptr && popup != nullptr) popup(list->GetHandle());
}

void CloseChoiceList(wxChoice* list) {
  static const ComboCall popdown = Lookup<ComboCall>("gtk_combo_box_popdown");
  if (list != nullptr && list->GetHandle() != nullptr && popdown != nullptr) popdown(list->GetHandle());
}

bool IsChoiceListOpen(const wxChoice* list) {
  static const PropertyGet get = Lookup<PropertyGet>("g_object_get");
  if (list == nullptr || list->GetHandle() == nullptr || get == nullptr) return false;
  int shown = 0;
  get(list->GetHandle(), "popup-shown", &shown, static_cast<void*>(nullptr));
  return shown != 0;
}

}  // namespace gui
