// Small helpers of the viewer's bars and dialogs: slider thumbs and ticks, the data of a list's
// selection, whether a control's event means its value changed, mouse events passed on to the
// parent, and string splitting.
#pragma once

#include <wx/event.h>

#include <cstdint>
#include <string>
#include <vector>

class wxSlider;
class wxItemContainer;
class wxWindow;
class wxMouseEvent;

namespace viewer::controls {

// The thumb floor(height * fraction + 0.5) pixels long.
void SetTrackbarThumbLength(wxSlider* slider, double fraction);
// n - 1 ticks dividing min..max into n intervals, each at the nearest position; none for n < 2.
std::vector<int> TrackbarTickPositions(int min, int max, int n);
void SetTrackbarTicks(wxSlider* slider, int n);
// The item data of the selected entry; false when nothing is selected.
bool ComboGetSelection(const wxItemContainer* list, std::intptr_t& data);
// Whether the event of the control `id` of `parent` means its value changed: a choice or combo
// box whose text changed or whose selection was confirmed, a text field's text, a check box or
// radio button clicked. False for other controls (push buttons) and for a missing control.
bool IsChangeNotification(wxWindow* parent, int id, wxEventType type);
// Sends the mouse event to the window's parent with its point in the parent's coordinates;
// false when there is no window or parent.
bool ForwardMouseToParent(wxWindow* window, const wxMouseEvent& event);
// The pieces between the delimiters, in order: adjacent delimiters give an empty piece, a
// trailing one a final empty piece, an empty text one empty piece.
std::vector<std::string> SplitString(const std::string& text, const std::string& delimiters);

}  // namespace viewer::controls
