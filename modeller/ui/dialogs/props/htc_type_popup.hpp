// The enclosure wall patch's "Select HTC Type" popup below the coefficient's drop-down button.
#pragma once

class wxWindow;

namespace modeller {

// The popup: the current mode checked, "&Transient" enabled in a transient run only; the
// command chosen (33090-33092), 0 when dismissed.
int SelectHtcType(wxWindow* button, int current_mode, bool transient);
int HtcTypeItemId(int mode);

}  // namespace modeller
