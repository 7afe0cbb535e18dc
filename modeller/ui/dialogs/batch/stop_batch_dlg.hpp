// "Stop Batch Processing" (179): three buttons, each ending the dialog with its own id.
#pragma once

#include <wx/dialog.h>

namespace modeller {

class CStopBatchDlg : public wxDialog {
 public:
  explicit CStopBatchDlg(wxWindow* parent);
};

}  // namespace modeller
