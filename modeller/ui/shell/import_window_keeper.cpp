#include "modeller/ui/shell/import_window_keeper.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/app/frame_layout.hpp"
#include "modeller/forms/imports/stl_import_session.hpp"
#include "modeller/studies/opt_center.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/ui/dialogs/imports/stl_import_wnd.hpp"

namespace modeller::ui {

ImportWindowKeeper::ImportWindowKeeper(wxWindow& parent, CAppObj& app, WindowPlacementRecord& placement,
                                       const std::function<void(int)>& show_help)
    : parent_(parent), app_(app), placement_(placement), show_help_(show_help) {}

ImportWindowKeeper::~ImportWindowKeeper() = default;

void ImportWindowKeeper::Show(CKelviaDoc& doc, bool stl) {
  if (!session_) {
    session_ = std::make_unique<CStlImportSession>(app_.Context().Units());
    session_->SetLastPath(app_.Profile().lastStlImportFile);
  }
  session_->SetMode(stl ? StlImportMode::kStl : StlImportMode::kStep);
  if (window_ != nullptr) {
    window_->SetDocument(doc);
    window_->TakeMode();
  } else {
    window_ = new CStlImportWnd(&parent_, *session_, doc, app_.Context().Prompt(), app_.Context().Units());
    const WindowPlacementRecord& placed = placement_;
    if (placed.IsSet() && placed.right > placed.left && placed.bottom > placed.top)
      window_->SetSize(placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top);
    window_->closed = [this] {
      // Closed by the user: it comes back where it was left, the last file's folder with it.
      const wxRect r = window_->GetRect();
      placement_ = {44, 0, window_->IsMaximized() ? 3 : 1, -1, -1, -1, -1, r.x, r.y, r.x + r.width, r.y + r.height};
      app_.Profile().lastStlImportFile = session_->LastPath();
      window_ = nullptr;
    };
    if (show_help_) window_->showHelp = [this] { show_help_(window_->HelpContext()); };
    window_->convertStep = [this](const std::string& path, const std::atomic<bool>& cancel,
                                  const std::function<void(std::unique_ptr<CStlObject>)>& onPart,
                                  const std::function<void()>& idle, std::string& why) {
      return ConvertStepFile(app_.Meshford(), path, app_.RunFolderPath(), cancel, onPart, idle, &why);
    };
  }
  window_->Show();
  window_->Raise();
}

void ImportWindowKeeper::Close() {
  if (window_ == nullptr) return;
  if (window_->Converting()) {
    // The worker ends first: the window forgets the document and goes once it has.
    CStlImportWnd* window = window_;
    window->ForgetDocument();
    window->CancelConversionThen([this, window] {
      if (window_ == window) window->Close(true);
    });
    return;
  }
  // Deleted at once: the frame and the document go after it.
  delete window_;
}

}  // namespace modeller::ui
