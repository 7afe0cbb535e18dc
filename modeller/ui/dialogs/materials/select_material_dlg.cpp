#include "modeller/ui/dialogs/materials/select_material_dlg.hpp"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace select_material_dlg {
namespace ids = select_material_controls;
constexpr int kGap = 4;

const char* ValueCaption(std::int32_t param) {
  switch (param) {
    case kMatConductivity: return "Thermal Conductivity:";
    case kMatConductivityX: return "Thermal Conductivity X:";
    case kMatConductivityY: return "Thermal Conductivity Y:";
    case kMatConductivityZ: return "Thermal Conductivity Z:";
    case kMatHeatCapacity: return "Heat Capacity:";
    case kMatDensity: return "Density:";
    case kMatCollisionDiameter: return "Collision Diameter:";
    case kMatCharacteristicEnergy: return "Characteristic Energy/K:";
    case kMatMonatomic: return "Monatomic Gas:";
    case kMatMolecularMass: return "Molecular Mass:";
    case kMatDynamicViscosity: return "Dynamic Viscosity:";
    case kMatExpansion: return "Beta:";
    case kMatLatentHeat: return "Latent Heat:";
    case kMatMeltingTemperature: return "Melting Temperature:";
    case kMatMeltingRange: return "Melting Temperature Range:";
    default: return "";
  }
}
}  // namespace select_material_dlg

CSelectMaterialDlg::CSelectMaterialDlg(wxWindow* parent, CSelectMaterialDlgForm& form)
    : wxDialog(parent, 4505, "Select Material"), form_(form) {
  namespace ids = select_material_dlg::ids;
  using select_material_dlg::kGap;
  auto* top = new wxBoxSizer(wxVERTICAL);
  materials_ = new wxChoice(this, ids::kMaterials);
  top->Add(materials_, 0, wxEXPAND | wxALL, kGap);
  values_ = new wxFlexGridSizer(2, kGap, kGap);
  top->Add(values_, 0, wxEXPAND | wxALL, kGap);
  auto* surface = new wxFlexGridSizer(2, kGap, kGap);
  surface->Add(new wxStaticText(this, ids::kSurfaceLabel, "Surface Material:"), 0, wxALIGN_CENTER_VERTICAL);
  surfaces_ = new wxChoice(this, ids::kSurfaces);
  surface->Add(surfaces_, 1, wxEXPAND);
  surface->Add(new wxStaticText(this, ids::kEmissivityLabel, "Emissivity:"));
  surface->Add(emissivity_ = new wxStaticText(this, ids::kEmissivity, ""));
  surface->Add(new wxStaticText(this, ids::kAbsorptivityLabel, "Absorptivity:"));
  surface->Add(absorptivity_ = new wxStaticText(this, ids::kAbsorptivity, ""));
  surface->AddGrowableCol(1);
  top->Add(surface, 0, wxEXPAND | wxALL, kGap);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, kGap);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, kGap);
  buttons->Add(new wxButton(this, ids::kLibrary, "Library..."), 0, wxALL, kGap);
  top->Add(buttons, 0, wxALIGN_RIGHT);
  SetSizer(top);
  if (!form_.SurfacePart())
    for (int id : {ids::kSurfaceLabel, ids::kSurfaces, ids::kEmissivityLabel, ids::kAbsorptivityLabel,
                   ids::kEmissivity, ids::kAbsorptivity})
      FindWindow(id)->Disable();
  FillChoices();
  materials_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
    form_.ChooseMaterial(e.GetSelection());
    ShowValues();
  });
  surfaces_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
    form_.ChooseSurface(e.GetSelection());
    ShowValues();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    form_.Library();
    FillChoices();
  }, ids::kLibrary);
}

void CSelectMaterialDlg::FillChoices() {
  materials_->Clear();
  for (const CMaterialObj* m : form_.Materials()) materials_->Append(gui::ToWx(m->name));
  materials_->SetSelection(form_.MaterialIndex());
  materials_->Enable(!form_.Materials().empty());
  surfaces_->Clear();
  for (const CMaterialObj* s : form_.Surfaces()) surfaces_->Append(gui::ToWx(s->name));
  surfaces_->SetSelection(form_.SurfaceIndex());
  ShowValues();
}

void CSelectMaterialDlg::ShowValues() {
  values_->Clear(true);
  for (const MaterialViewValue& v : form_.PageValues()) {
    values_->Add(new wxStaticText(this, wxID_ANY, select_material_dlg::ValueCaption(v.param)));
    values_->Add(new wxStaticText(this, v.control, gui::ToWx(v.text)));
  }
  const auto [emissivity, absorptivity] = form_.SurfaceValues();
  emissivity_->SetLabel(gui::ToWx(emissivity));
  absorptivity_->SetLabel(gui::ToWx(absorptivity));
  Fit();
  Layout();
}

}  // namespace modeller
