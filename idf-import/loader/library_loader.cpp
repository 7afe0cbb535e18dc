// IDF component library files, versions 2.0 and 3.0: electrical and mechanical components,
// each an outline extruded from 0 to its height, with power and thermal data from the
// properties of IDF 3.0 electrical components.
#include "core/object_texts.hpp"
#include "core/parser_exception.hpp"
#include "loader/model_loader.hpp"
#include "loader/outline_builder.hpp"

namespace crestle {

namespace {

struct ComponentSectionLayout {
  CSection* section = nullptr;
  CStringValue *geometry = nullptr, *partNumber = nullptr, *units = nullptr;
  CFloatValue* height = nullptr;
  PointFields points{};
  // Properties: IDF 3.0 electrical components only.
  CStringValue* propertyName = nullptr;
  CFloatValue* propertyValue = nullptr;
};

ComponentSectionLayout BuildComponentSection(CSection& section) {
  ComponentSectionLayout l;
  l.section = &section;
  CRecordType* head = section.AddRecordType(false);
  l.geometry = head->Add<CStringValue>();
  l.partNumber = head->Add<CStringValue>();
  l.units = head->Add<CStringValue>(std::vector<std::string>{"MM", "TNM", "THOU"});
  l.height = head->Add<CFloatValue>();
  CRecordType* points = section.AddRecordType(true);
  l.points = {points->Add<CIntValue>(std::vector<std::int32_t>{0, 1}), points->Add<CFloatValue>(),
              points->Add<CFloatValue>(), points->Add<CFloatValue>()};
  return l;
}

void AddProperties(ComponentSectionLayout& l) {
  CRecordType* properties = l.section->AddRecordType(true);
  properties->Add<CStringValue>();  // the PROP keyword
  l.propertyName = properties->Add<CStringValue>();
  l.propertyValue = properties->Add<CFloatValue>();
}

// The later value counts when a name occurs twice.
double PropertyValue(const ComponentSectionLayout& l, const char* name) {
  double value = MissingReal;
  for (std::size_t i = 0; i < l.propertyName->GetCount(); ++i) {
    if (l.propertyName->GetValue(i) == name) value = l.propertyValue->GetValue(i);
  }
  return value;
}

double Times1000(double v) { return IsMissing(v) ? MissingReal : v * 1000.0; }

com::ComPtr<CPower> BuildPower(const ComponentSectionLayout& l) {
  const double nominal = Times1000(PropertyValue(l, "POWER_OPR"));
  const double maximum = Times1000(PropertyValue(l, "POWER_MAX"));
  if (IsMissing(nominal) && IsMissing(maximum)) return {};
  auto power = MakeObject<CPower>();
  power->Init(MissingReal, maximum, nominal);
  return power;
}

com::ComPtr<CMaterialProperties> BuildMaterialProps(const ComponentSectionLayout& l) {
  const double conductivity = PropertyValue(l, "THERM_COND");
  if (IsMissing(conductivity)) return {};
  auto material = MakeObject<CMaterialProperties>();
  material->Init(conductivity, MissingReal, PropertyValue(l, "THETA_JB"), PropertyValue(l, "THETA_JC"));
  return material;
}

void BuildComponents(std::vector<com::ComPtr<CComponent>>& components, const ComponentSectionLayout& l) {
  for (std::size_t g = l.points.label->GetGroupCount(); g > 0; --g, l.section->NextGroup()) {
    const double scale = CModelLoader::GetUnitsScale(*l.units);
    if (IsMissing(scale)) continue;
    const auto outline = BuildComponentOutline(l.points, scale);
    com::ComPtr<CPower> power;
    com::ComPtr<CMaterialProperties> material;
    if (l.propertyName) {
      power = BuildPower(l);
      material = BuildMaterialProps(l);
    }
    const double height = l.height->GetScaled(0, scale);
    com::ComPtr<CExtrusion> extrusion;
    if (outline && !IsMissing(height)) {
      extrusion = MakeObject<CExtrusion>();
      extrusion->Init(nullptr, height, 0.0, material.Get(), Pointers(*outline));
    }
    com::Bstr geometry(NarrowToBstr(l.geometry->GetValue(0)));
    com::Bstr partNumber(NarrowToBstr(l.partNumber->GetValue(0)));
    if (!extrusion || !geometry.Get() || !partNumber.Get()) continue;
    auto component = MakeObject<CComponent>();
    component->Init(geometry.Detach(), partNumber.Detach(), power.Get(), {extrusion.Get()});
    components.push_back(std::move(component));
  }
}

}  // namespace

HRESULT CModelLoader::LoadLibrary(const std::string& path, IIdfLibrary** piLibrary) {
  if (ReadLines(path) < 0) return E_FAIL;
  CSection* header = RegisterSection(".HEADER", ".END_HEADER", SectionMode::Sequential);
  CRecordType* first = header->AddRecordType(false);
  CStringValue* fileType = first->Add<CStringValue>();
  CFloatValue* version = first->Add<CFloatValue>(std::vector<double>{1.0, 2.0, 3.0});
  CStringValue* sourceSystem = first->Add<CStringValue>();
  CStringValue* date = first->Add<CStringValue>();
  first->Add<CIntValue>();  // library file version, not used
  ReadSection();
  header->Rewind();

  if (version->GetGroupCount() == 0) return E_FAIL;
  if (!EqualsNoCase(fileType->GetValue(0), "LIBRARY_FILE")) return E_FAIL;
  const double idfVersion = version->GetValue(0);
  if (IsMissing(idfVersion) || idfVersion == 1.0) return E_FAIL;

  auto library = MakeObject<CLibrary>();
  library->SetInformation(date->GetValue(0), NarrowToBstr(sourceSystem->GetValue(0)));
  if (idfVersion == 3.0) {
    ReadLibraryV3(*library);
  } else {
    ReadLibraryV2(*library);
  }
  const HRESULT hr = library->QueryInterface(IID_IIdfLibrary, reinterpret_cast<void**>(piLibrary));
  if (Listener()) Listener()->SetProgress(1.0f);
  return hr;
}

void CModelLoader::ReadLibraryV2(CLibrary& library) {
  const auto electrical = BuildComponentSection(
      *RegisterSection(".ELECTRICAL", ".END_ELECTRICAL", SectionMode::Sequential));
  const auto mechanical = BuildComponentSection(
      *RegisterSection(".MECHANICAL", ".END_MECHANICAL", SectionMode::Sequential));
  ReadAllSections();
  std::vector<com::ComPtr<CComponent>> components;
  BuildComponents(components, electrical);
  BuildComponents(components, mechanical);
  library.SetComponents(Pointers(components));
}

void CModelLoader::ReadLibraryV3(CLibrary& library) {
  auto electrical = BuildComponentSection(
      *RegisterSection(".ELECTRICAL", ".END_ELECTRICAL", SectionMode::WithProperties));
  AddProperties(electrical);
  const auto mechanical = BuildComponentSection(
      *RegisterSection(".MECHANICAL", ".END_MECHANICAL", SectionMode::Sequential));
  ReadAllSections();
  std::vector<com::ComPtr<CComponent>> components;
  BuildComponents(components, electrical);
  BuildComponents(components, mechanical);
  library.SetComponents(Pointers(components));
}

}  // namespace crestle
