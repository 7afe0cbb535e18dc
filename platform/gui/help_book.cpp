#include "platform/gui/help_book.hpp"

#include <unistd.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/toplevel.h>
#include <wx/log.h>

#include <system_error>

#include "platform/gui/wx_text.hpp"

namespace gui {

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path(ec) : self.parent_path();
}

HelpBook::HelpBook(std::filesystem::path book) : book_(std::move(book)) {}

HelpBook::~HelpBook() {
  if (!controller_) return;
  // The help window is deleted later (at idle, or at the program's clean-up) and then tells the
  // controller it names, which must not be gone by then: closed as its user closes it, the
  // window lets go of the controller first. A window already gone has cleared its name in
  // the controller (its frame pointer may be stale, so it is not used).
  if (wxHtmlHelpWindow* shown = controller_->GetHelpWindow()) {
    if (auto* top = wxDynamicCast(wxGetTopLevelParent(shown), wxTopLevelWindow)) top->Close(true);
  }
}

bool HelpBook::Load() {
  if (!loaded_) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(book_, ec)) return false;
    static bool zip_handler = [] {
      wxFileSystem::AddHandler(new wxZipFSHandler);
      return true;
    }();
    (void)zip_handler;
    auto controller = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE);
    if (!controller->AddBook(wxFileName(ToWx(book_.string())), false)) return false;
    controller_ = std::move(controller);
    loaded_ = true;
  }
  return true;
}

bool HelpBook::Show(int context) {
  wxLogNull quiet;  // a missing book or topic is the caller's message, not the toolkit's
  if (!Load()) return false;
  if (context != 0 && controller_->Display(context)) return true;
  return controller_->DisplayContents();
}

bool HelpBook::ShowTopic(int context) {
  wxLogNull quiet;
  return Load() && controller_->Display(context);
}

}  // namespace gui
