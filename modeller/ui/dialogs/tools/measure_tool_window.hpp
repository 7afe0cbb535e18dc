// The modeless windows of the measuring tools (Measure, Distance Toolkit, Set Reference Point)
// over their forms: one per document and kind among the main window's (a second command raises
// it), beside the main window, following the document's notifications (the views' picks among
// them) until closed, and opened again where the last of its kind stood. The document's close
// dismisses them first: they let go of it at once and go.
#pragma once

#include <functional>
#include <memory>

#include "modeller/document/app/update_listener.hpp"
#include "modeller/forms/tools/tool_window_set.hpp"
#include "modeller/ui/dialogs/frame/frame_windows.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

class wxStaticText;

namespace modeller {

class CKelviaDoc;
class CToolDlgForm;

class CMeasureToolWindow final : public CPropertyPanel, public IUpdateListener, public IToolWindow {
 public:
  CMeasureToolWindow(wxWindow* parent, std::shared_ptr<CToolDlgForm> form, CKelviaDoc& doc, MeasureWindows& home,
                     common::IUserPrompt& prompt);
  ~CMeasureToolWindow() override;

  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;
  void Raise() override;
  void Dismiss() override;
  // Closed (its own buttons, the close box, grid mode): forgotten at once, gone later.
  bool Destroy() override;

 protected:
  void AfterShowForm() override;

 private:
  void LetGo();
  // The window's place kept in its home for the next of its kind; the home let go of.
  void LeaveHome();

  CToolDlgForm& tool_;
  CKelviaDoc* doc_;
  MeasureWindows* home_;  // null once it has left (its set has forgotten it)
  wxStaticText* status_ = nullptr;
  bool page_shown_ = false;
};

// The document's window of the measuring command among `windows`, made from `make` over `parent`,
// or the open one raised; `run_command` runs another command (the toolkit's "&Edit..." runs 32799).
void OpenMeasureToolWindow(wxWindow* parent, MeasureWindows& windows, CKelviaDoc& doc, int command,
                           const std::function<std::unique_ptr<CToolDlgForm>()>& make, common::IUserPrompt& prompt,
                           std::function<void(int command)> run_command);

}  // namespace modeller
