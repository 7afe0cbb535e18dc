// "About Vistrane": the program's name and version, the maker's notice and the support address.
#pragma once

#include <wx/dialog.h>

#include <string>

namespace viewer::shell {

inline constexpr int kAboutVersionText = 1028;

// The version line: "Vistrane %s %s" filled with the version text and an empty text.
std::string AboutVersionLine(const std::string& version_text);

class CAboutDlg : public wxDialog {
 public:
  explicit CAboutDlg(wxWindow* parent);
};

}  // namespace viewer::shell
