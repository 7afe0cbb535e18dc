// The model export's save dialog: the toolkit's file control in save mode above the export
// options (the units of length, for STL also the format and the one file for all components),
// its buttons "&Export" and Cancel. Our own dialog: GTK's chooser keeps its own button text and
// the toolkit's generic file dialog is not in Debian's build. The choices live in the options'
// plain class; the dialog only shows them and hands them back.
#pragma once

#include <wx/dialog.h>
#include <wx/filectrl.h>  // wxFileCtrl names the toolkit's own class: no declaration ahead

#include <optional>
#include <string>

#include "common/text/user_prompt.hpp"

namespace modeller {
class CExportStlFileDialog;
}

namespace modeller::ui {

inline constexpr int kExportFormatList = 11111, kExportUnitsList = 11112, kExportSingleFileBox = 11115;

class CExportModelDialog : public wxDialog {
 public:
  // The title, filter, extension and proposed path ("/p/board") of `request`; the question
  // before a file is replaced goes to `prompt`.
  CExportModelDialog(wxWindow* parent, const common::OpenFileRequest& request, CExportStlFileDialog& options,
                     common::IUserPrompt& prompt);

  wxFileCtrl* Files() const { return files_; }
  // The file named in the control, with the default extension when the name has none; empty
  // while no name is given.
  std::string Path() const;
  // What "&Export" does: the path kept and the dialog ended, unless no name is given or the
  // user keeps the file that is there.
  void OnExport();
  const std::string& Chosen() const { return chosen_; }

 private:
  void AddOptions(wxSizer& sizer);

  CExportStlFileDialog& options_;
  common::IUserPrompt& prompt_;
  std::string extension_;
  wxFileCtrl* files_ = nullptr;
  std::string chosen_;
};

// The dialog shown modally over `parent`; the chosen path, none on Cancel.
std::optional<std::string> ChooseModelExport(wxWindow* parent, const common::OpenFileRequest& request,
                                             CExportStlFileDialog& options, common::IUserPrompt& prompt);

}  // namespace modeller::ui
