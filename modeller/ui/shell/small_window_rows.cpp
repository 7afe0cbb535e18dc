#include "modeller/ui/shell/small_window_rows.hpp"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/program_paths.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/look/doc_properties_dlg_form.hpp"
#include "modeller/forms/look/internal_settings_dlg_form.hpp"
#include "modeller/forms/look/tips_file.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "modeller/ui/dialogs/small/tip_dlg.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace small_window_rows {

using actions::Action;

std::vector<std::string> Tips(CAppObj& app) { return LoadTipsFile(std::filesystem::path(app.Paths().folder) / kTipsFileName); }

void RunTip(CAppObj& app, wxWindow* owner, std::vector<std::string> tips) {
  FormHost host;
  host.units = &app.Context().Units();
  auto form = std::make_shared<CTipDlgForm>(host, app.Profile(), std::move(tips));
  if (!form->HasTips()) return;
  CTipDlg dialog(owner, form);
  dialog.ShowModal();
}

void About(CAppObj& app, wxWindow* owner) {
  wxDialog dialog(owner, wxID_ANY, "About Boardwise");
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(&dialog, 10016, gui::ToWx("Boardwise\u00AE " + FormatVersionString(app.Paths().version) + " ")),
           0, wxALL, 8);
  top->Add(new wxStaticLine(&dialog), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(new wxStaticText(&dialog, wxID_ANY, "Vornholt"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  top->Add(new wxStaticText(&dialog, wxID_ANY, "Airflow and heat transfer in electronics"), 0, wxLEFT | wxRIGHT, 8);
  auto* versions = new wxTextCtrl(&dialog, 10013, gui::ToWx(AboutVersionsText(app.Paths().VersionsText() + app.Paths().ModulesText())),
                                  wxDefaultPosition, wxSize(520, 150), wxTE_MULTILINE | wxTE_READONLY);
  top->Add(versions, 1, wxEXPAND | wxALL, 8);
  auto* ok = new wxButton(&dialog, wxID_OK, "OK");
  top->Add(ok, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  dialog.SetSizerAndFit(top);
  ok->SetFocus();
  dialog.ShowModal();
}

void ProjectProperties(CAppObj& app, wxWindow* owner, CKelviaDoc& doc) {
  namespace dc = doc_properties_controls;
  CModalEditCommit commit(&doc, nullptr);  // OK: one step, the project marked
  FormHost host;
  host.units = &app.Context().Units();
  auto form = std::make_shared<CDocPropertiesDlgForm>(host, doc.DocProperties());
  {
    CPropertyPanel dialog(owner, form,
                          {{dc::kTitle, kDialogItself, "&Title:"},
                           {dc::kSubject, kDialogItself, "&Subject:"},
                           {dc::kAuthor, kDialogItself, "&Author:"},
                           {dc::kCompany, kDialogItself, "&Company:"},
                           {.id = dc::kComments, .panel = kDialogItself, .caption = "C&omments", .multiLine = true},
                           {form_buttons::kOk, kDialogItself, "OK"},
                           {form_buttons::kCancel, kDialogItself, "Cancel"}},
                          0, app.Context().Prompt());
    dialog.ShowModal();
  }
  commit.End(*form);
}

void InternalSettings(CAppObj& app, wxWindow* owner) {
  FormHost host;
  host.units = &app.Context().Units();
  auto form = std::make_shared<CInternalSettingsDlgForm>(host);
  CPropertyPanel dialog(owner, form, {{form_buttons::kOk, kDialogItself, "OK"}, {form_buttons::kCancel, kDialogItself, "Cancel"}},
                        0, app.Context().Prompt());
  dialog.ShowModal();
}

}  // namespace small_window_rows

void AddSmallWindowRows(actions::ActionTable& t, CAppObj& app, wxWindow* owner) {
  namespace s = small_window_rows;
  using actions::Action;
  t.Add(Action(cmd::kAbout, "&About Boardwise...").Does([&app, owner] { s::About(app, owner); }));
  t.Add(Action(cmd::kTipOfTheDay, "Ti&p of the Day...").EnabledWhen([&app] { return !s::Tips(app).empty(); })
            .Does([&app, owner] { s::RunTip(app, owner, s::Tips(app)); }));
  const auto doc = [&app]() -> CKelviaDoc* { return app.HasSession() ? app.Session().OpenDocument() : nullptr; };
  t.Add(Action(cmd::kFileProperties, "P&roperties...").EnabledWhen([doc] { return doc() != nullptr; })
            .Does([&app, owner, doc] {
              if (CKelviaDoc* d = doc()) s::ProjectProperties(app, owner, *d);
            }));
  t.Add(Action(cmd::kInternalSettings, "&Internal Settings...").Key("Ctrl+Shift+I").Does([&app, owner] {
    s::InternalSettings(app, owner);
  }));
}

void ShowStartupTip(CAppObj& app, wxWindow* owner) {
  if (app.Profile().MiscInt(misc::kTipOfTheDay) == 0) return;
  small_window_rows::RunTip(app, owner, small_window_rows::Tips(app));
}

}  // namespace modeller
