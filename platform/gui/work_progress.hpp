#pragma once
// Long work under the progress window (a text, a bar and "Cancel") while the program's other
// windows wait: they take no input, and neither paint nor run their idle and update-UI handlers,
// so the work may change the data they would read. The work runs on a thread of its own (when it
// touches no window and nothing that tells windows) or on the calling GUI thread (when what it
// changes tells windows as it goes), the window pumped between its reports.
#include <wx/string.h>

#include <functional>
#include <string>

class wxWindow;

namespace gui {

// What the work sees. Reports after the user cancelled are dropped.
class IWorkProgress {
 public:
  virtual void SetProgress(const std::string& text, int percent) = 0;
  virtual bool TerminationRequested() const = 0;

 protected:
  ~IWorkProgress() = default;
};

enum class WorkThread { Own, Calling };

// Shows the window over `parent`, runs the work and closes the window when it returns; an
// exception of the work reaches the caller after the window closed. False when the user asked
// to cancel (the work decides how soon it stops).
bool RunWithProgress(wxWindow* parent, const wxString& title, WorkThread where,
                     const std::function<void(IWorkProgress&)>& work);

}  // namespace gui
