#include "shell/about_dialog.hpp"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cstdio>

#include "platform/gui/version.hpp"
#include "shell/app_obj.hpp"

namespace viewer::shell {

std::string AboutVersionLine(const std::string& version_text) {
  // The dialog's text is the format; the second field stays empty.
  return "Vistrane " + version_text + " ";
}

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About Vistrane") {
  auto* frame = new wxStaticBoxSizer(wxVERTICAL, this);
  const long centred = wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE;
  const std::string version = AboutVersionLine(gui::FormatVersionWord(gui::GetModuleVersion()));
  frame->Add(new wxStaticText(frame->GetStaticBox(), kAboutVersionText, wxString::FromUTF8(version.c_str()),
                              wxDefaultPosition, wxDefaultSize, centred),
             0, wxEXPAND | wxALL, 4);
  frame->Add(new wxStaticText(frame->GetStaticBox(), wxID_ANY, "Copyright (C) Vornholt. All rights reserved.",
                              wxDefaultPosition, wxDefaultSize, centred),
             0, wxEXPAND | wxALL, 4);
  frame->Add(new wxStaticText(frame->GetStaticBox(), wxID_ANY, kSupportMail, wxDefaultPosition, wxDefaultSize, centred),
             0, wxEXPAND | wxALL, 4);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(frame, 1, wxEXPAND | wxALL, 8);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  sizer->Add(ok, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 8);
  SetSizerAndFit(sizer);
  CentreOnParent();
}

}  // namespace viewer::shell
