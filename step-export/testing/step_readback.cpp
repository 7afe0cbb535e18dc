#include "testing/step_readback.hpp"

#include <APIHeaderSection_MakeHeader.hxx>
#include <BRep_Builder.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <StepData_StepModel.hxx>
#include <TCollection_AsciiString.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <stdexcept>

namespace meshford::testing {

namespace {
std::string name_of(const TDF_Label& label) {
  Handle(TDataStd_Name) name;
  if (!label.FindAttribute(TDataStd_Name::GetID(), name)) return {};
  // One byte per character, as the module stores names; '?' for characters beyond a byte.
  std::string bytes;
  const TCollection_ExtendedString& text = name->Get();
  for (int i = 1; i <= text.Length(); ++i) {
    const auto c = text.Value(i);
    bytes += c < 256 ? static_cast<char>(c) : '?';
  }
  return bytes;
}

std::string text_of(const Handle(TCollection_HAsciiString)& text) {
  return text.IsNull() ? std::string() : std::string(text->ToCString());
}

std::optional<std::array<double, 3>> surface_colour(const Handle(XCAFDoc_ColorTool)& colours,
                                                    const TDF_Label& component,
                                                    const TDF_Label& referred) {
  Quantity_Color colour;
  const TopoDS_Shape shape = XCAFDoc_ShapeTool::GetShape(referred);
  if (colours->GetColor(referred, XCAFDoc_ColorSurf, colour) ||
      colours->GetColor(component, XCAFDoc_ColorSurf, colour) ||
      colours->GetInstanceColor(shape, XCAFDoc_ColorSurf, colour)) {
    return std::array<double, 3>{colour.Red(), colour.Green(), colour.Blue()};
  }
  return std::nullopt;
}

// Closes the document when the read-back is done, also on a failed test.
struct OpenDocument {
  Handle(XCAFApp_Application) application = XCAFApp_Application::GetApplication();
  Handle(TDocStd_Document) document;
  OpenDocument() { application->NewDocument("MDTV-XCAF", document); }
  ~OpenDocument() { application->Close(document); }
};
}  // namespace

StepAssembly read_step_assembly(const std::string& path) {
  OpenDocument open;
  STEPCAFControl_Reader reader;
  reader.SetColorMode(true);
  reader.SetNameMode(true);
  if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) throw std::runtime_error("unreadable STEP");
  if (!reader.Transfer(open.document)) throw std::runtime_error("STEP transfer failed");

  StepAssembly assembly;
  APIHeaderSection_MakeHeader header(reader.ChangeReader().StepModel());
  assembly.header_name = text_of(header.Name());
  if (header.NbAuthor() > 0) assembly.author = text_of(header.AuthorValue(1));
  if (header.NbOrganization() > 0) assembly.organization = text_of(header.OrganizationValue(1));
  if (header.NbDescription() > 0) assembly.description = text_of(header.DescriptionValue(1));

  const auto shapes = XCAFDoc_DocumentTool::ShapeTool(open.document->Main());
  const auto colours = XCAFDoc_DocumentTool::ColorTool(open.document->Main());
  TDF_LabelSequence roots;
  shapes->GetFreeShapes(roots);
  assembly.root_count = roots.Length();
  if (roots.IsEmpty()) return assembly;
  assembly.root_name = name_of(roots.First());
  TDF_LabelSequence components;
  XCAFDoc_ShapeTool::GetComponents(roots.First(), components);
  for (const TDF_Label& component : components) {
    TDF_Label referred = component;
    XCAFDoc_ShapeTool::GetReferredShape(component, referred);
    assembly.bodies.push_back(StepBody{name_of(referred), surface_colour(colours, component, referred),
                                       XCAFDoc_ShapeTool::GetShape(component)});
  }
  return assembly;
}

TopoDS_Shape read_step_shape(const std::string& path) {
  STEPControl_Reader reader;
  if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) throw std::runtime_error("unreadable STEP");
  reader.TransferRoots();
  TopoDS_Compound all;
  BRep_Builder builder;
  builder.MakeCompound(all);
  for (int s = 1; s <= reader.NbShapes(); ++s) builder.Add(all, reader.Shape(s));
  return all;
}

void write_step_roots(const std::string& path, const std::vector<TopoDS_Shape>& shapes) {
  STEPControl_Writer writer;
  for (const auto& shape : shapes) {
    if (writer.Transfer(shape, STEPControl_AsIs) != IFSelect_RetDone) {
      throw std::runtime_error("STEP fixture transfer failed");
    }
  }
  if (writer.Write(path.c_str()) != IFSelect_RetDone) throw std::runtime_error("STEP fixture write failed");
}

}  // namespace meshford::testing
