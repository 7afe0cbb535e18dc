#pragma once
// Opening and closing a drop-down list from the keyboard, and whether it is open (the toolkit
// has no call of its own for a plain choice list).
class wxChoice;

namespace gui {

void OpenChoiceList(wxChoice* list);
void CloseChoiceList(wxChoice* list);
bool IsChoiceListOpen(const wxChoice* list);

}  // namespace gui
