#include "dialogs/report_dialog.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/object_picker.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"
#include "platform/gui/prompt.hpp"
#include "platform/gui/wx_text.hpp"

namespace viewer::dialogs {

namespace {

wxTextCtrl* SizeRow(wxWindow* parent, wxSizer* sizer, int width_id, int height_id) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, wxID_ANY, "Width (px)"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
  auto* width = new wxTextCtrl(parent, width_id, "", wxDefaultPosition, wxSize(70, -1));
  row->Add(width);
  row->Add(new wxStaticText(parent, wxID_ANY, "Height (px)"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
  row->Add(new wxTextCtrl(parent, height_id, "", wxDefaultPosition, wxSize(70, -1)));
  sizer->Add(row, 0, wxALL, 3);
  return width;
}

}  // namespace

CReportFileDlg::CReportFileDlg(wxWindow* parent, CPlot3DDoc& doc, CReportSettings& settings, gui::Prompt& prompt,
                               objects_manager::KeptIcons& icons)
    : wxDialog(parent, wxID_ANY, "Project Report", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      doc_(doc),
      settings_(settings),
      prompt_(prompt) {
  parts_ = forms::ReadReportParts(doc_.report.get());
  form_ = forms::LoadReportForm(settings_, parts_, doc_.report_sections, doc_.path);
  auto* parts = new wxStaticBoxSizer(wxVERTICAL, this, "Report Parts");
  for (const auto& [id, text, has] : {std::tuple{kReportGlobal, "&Global Settings", parts_.global_settings},
                                      std::tuple{kReportSolver, "S&olver Settings", parts_.solver_settings},
                                      std::tuple{kReportGrid, "Gri&d", parts_.grid}}) {
    auto* box = new wxCheckBox(parts->GetStaticBox(), id, text);
    box->Enable(has);
    parts->Add(box, 0, wxALL, 3);
  }
  auto* shots = new wxStaticBoxSizer(wxVERTICAL, this, "");
  shots->Add(new wxCheckBox(shots->GetStaticBox(), kReportScene, "&3D Screenshot"), 0, wxALL, 3);
  SizeRow(shots->GetStaticBox(), shots, kReportSceneWidth, kReportSceneHeight);
  shots->Add(new wxCheckBox(shots->GetStaticBox(), kReportSection, "&2D Screenshot"), 0, wxALL, 3);
  SizeRow(shots->GetStaticBox(), shots, kReportSectionWidth, kReportSectionHeight);
  auto* objects = new wxStaticBoxSizer(wxHORIZONTAL, this, "Report Objects");
  objects_ = new wxListBox(objects->GetStaticBox(), kReportObjects, wxDefaultPosition, wxSize(320, 180), 0, nullptr,
                           wxLB_EXTENDED | wxLB_HSCROLL);
  objects->Add(objects_, 1, wxEXPAND | wxALL, 3);
  auto* object_buttons = new wxBoxSizer(wxVERTICAL);
  object_buttons->Add(new wxButton(objects->GetStaticBox(), kReportAdd, "<< &Add"), 0, wxEXPAND | wxBOTTOM, 3);
  object_buttons->Add(new wxButton(objects->GetStaticBox(), kReportRemove, "&Remove >>"), 0, wxEXPAND | wxBOTTOM, 3);
  object_buttons->Add(new wxButton(objects->GetStaticBox(), kReportRemoveAll, "R&emove All"), 0, wxEXPAND);
  objects->Add(object_buttons, 0, wxALL, 3);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  auto* save = new wxButton(this, wxID_OK, "&Save As...");
  save->SetDefault();
  buttons->Add(save, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel"));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(parts, 0, wxEXPAND | wxALL, 6);
  sizer->Add(shots, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  sizer->Add(objects, 1, wxEXPAND | wxALL, 6);
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
  SetSizerAndFit(sizer);
  SetMinSize(wxSize(445, 500));
  ShowForm();
  pick_objects = [this, &icons] { return PickComponents(this, icons, doc_.component_root.get()); };
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddObjects(); }, kReportAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(); }, kReportRemove);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveAll(); }, kReportRemoveAll);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableSizes(); }, kReportScene);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableSizes(); }, kReportSection);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (SaveAs()) EndModal(wxID_OK);
  }, wxID_OK);
  Centre();
}

void CReportFileDlg::ShowForm() {
  const auto check = [this](int id, int value) { static_cast<wxCheckBox*>(FindWindow(id))->SetValue(value != 0); };
  check(kReportGlobal, form_.global_settings);
  check(kReportSolver, form_.solver_settings);
  check(kReportGrid, form_.grid);
  check(kReportScene, form_.scene_shot);
  check(kReportSection, form_.section_shot);
  for (const auto& [id, value] : {std::pair{kReportSceneWidth, form_.scene_width}, std::pair{kReportSceneHeight, form_.scene_height},
                                  std::pair{kReportSectionWidth, form_.section_width},
                                  std::pair{kReportSectionHeight, form_.section_height}})
    static_cast<wxTextCtrl*>(FindWindow(id))->ChangeValue(wxString::Format("%d", value));
  objects_->Clear();
  for (const std::string& o : form_.objects) objects_->Append(gui::ToWx(o));
  EnableSizes();
}

void CReportFileDlg::EnableSizes() {
  const bool scene = static_cast<wxCheckBox*>(FindWindow(kReportScene))->GetValue();
  const bool section = static_cast<wxCheckBox*>(FindWindow(kReportSection))->GetValue();
  FindWindow(kReportSceneWidth)->Enable(scene);
  FindWindow(kReportSceneHeight)->Enable(scene);
  FindWindow(kReportSectionWidth)->Enable(section);
  FindWindow(kReportSectionHeight)->Enable(section);
}

void CReportFileDlg::AddObjects() {
  if (!pick_objects) return;
  std::vector<std::string> paths;
  for (const CObjManNode* n : pick_objects()) paths.push_back(GetModelPathName(*n));
  form_.objects.clear();
  for (unsigned i = 0; i < objects_->GetCount(); ++i) form_.objects.push_back(gui::FromWx(objects_->GetString(i)));
  forms::AddReportPaths(form_.objects, paths);
  objects_->Set(0, nullptr);
  for (const std::string& o : form_.objects) objects_->Append(gui::ToWx(o));
}

void CReportFileDlg::RemoveSelected() {
  wxArrayInt selected;
  objects_->GetSelections(selected);
  for (auto i = selected.rbegin(); i != selected.rend(); ++i) objects_->Delete(static_cast<unsigned>(*i));
}

void CReportFileDlg::RemoveAll() { objects_->Clear(); }

bool CReportFileDlg::SaveAs() {
  forms::ReportForm f = form_;
  const auto checked = [this](int id) { return static_cast<wxCheckBox*>(FindWindow(id))->GetValue() ? 1 : 0; };
  f.global_settings = checked(kReportGlobal), f.solver_settings = checked(kReportSolver), f.grid = checked(kReportGrid);
  f.scene_shot = checked(kReportScene), f.section_shot = checked(kReportSection);
  for (const auto& [id, value] : {std::pair{kReportSceneWidth, &f.scene_width}, std::pair{kReportSceneHeight, &f.scene_height},
                                  std::pair{kReportSectionWidth, &f.section_width},
                                  std::pair{kReportSectionHeight, &f.section_height}}) {
    auto* field = static_cast<wxTextCtrl*>(FindWindow(id));
    if (!forms::ReadPictureSize(gui::FromWx(field->GetValue()), *value)) {
      gui::MessageRequest refuse;
      refuse.title = "Vistrane";
      refuse.text = "Please enter an integer.";
      refuse.buttons = gui::Buttons::ok;
      refuse.icon = gui::Icon::warning;
      refuse.owner = this;
      prompt_.Message(refuse);
      field->SetFocus();
      return false;
    }
  }
  f.objects.clear();
  for (unsigned i = 0; i < objects_->GetCount(); ++i) f.objects.push_back(gui::FromWx(objects_->GetString(i)));
  gui::FileRequest request;
  request.title = "Save As";
  request.filter = kReportFilter;
  request.save = true;
  request.default_extension = "htm";
  request.initial_path = f.path;
  request.overwrite_prompt = true;
  request.owner = this;
  const std::optional<std::string> chosen = prompt_.ChooseFile(request);
  if (!chosen) return false;
  f.path = *chosen;
  form_ = f;
  forms::ApplyReportForm(form_, parts_, settings_, doc_.report_sections);
  return true;
}

}  // namespace viewer::dialogs
