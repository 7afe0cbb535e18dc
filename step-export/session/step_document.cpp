#include "session/step_document.hpp"

#include <APIHeaderSection_MakeHeader.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_HArray1OfHAsciiString.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <StepData_StepModel.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_Label.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopoDS_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include "core/replacing_file.hpp"

namespace meshford {

namespace {

constexpr const char* kHeaderName = "Kelvia Exported Shape Model";

// Names are byte strings: each byte becomes one 16-bit character, with no multi-byte decoding.
TCollection_ExtendedString document_text(const std::string& bytes) {
  TCollection_ExtendedString text;
  for (const char byte : bytes) text.AssignCat(static_cast<Standard_ExtCharacter>(static_cast<unsigned char>(byte)));
  return text;
}

void rename_label(const TDF_Label& label, const std::string& name) {
  Handle(TDataStd_Name) attribute;
  if (label.FindAttribute(TDataStd_Name::GetID(), attribute)) attribute->Set(document_text(name));
}

Handle(Interface_HArray1OfHAsciiString) one_text(const std::string& text) {
  Handle(Interface_HArray1OfHAsciiString) array = new Interface_HArray1OfHAsciiString(1, 1);
  array->SetValue(1, new TCollection_HAsciiString(text.c_str()));
  return array;
}

// The document lives for one write; closing it releases it from the application.
class XcafDocument {
 public:
  XcafDocument() : application_(XCAFApp_Application::GetApplication()) {
    application_->NewDocument("MDTV-XCAF", document_);
  }
  ~XcafDocument() {
    if (!document_.IsNull() && document_->IsOpened()) application_->Close(document_);
  }
  XcafDocument(const XcafDocument&) = delete;
  XcafDocument& operator=(const XcafDocument&) = delete;
  const Handle(TDocStd_Document)& get() const { return document_; }

 private:
  Handle(XCAFApp_Application) application_;
  Handle(TDocStd_Document) document_;
};

void fill_document(const Handle(TDocStd_Document)& document, const std::vector<NamedBody>& bodies,
                   const std::string& model_name) {
  const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
  const Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
  TopoDS_Compound all;
  TopoDS_Builder builder;
  builder.MakeCompound(all);
  for (const auto& body : bodies) builder.Add(all, body.shape);
  rename_label(shapes->AddShape(all, /*makeAssembly=*/true, /*makePrepare=*/true), model_name);
  for (const auto& body : bodies) {
    const auto rgb = ToStepColour(body.colour);
    const Quantity_Color colour(rgb[0], rgb[1], rgb[2], Quantity_TOC_RGB);
    TDF_Label label;
    if (shapes->FindShape(body.shape, label, /*findInstance=*/false)) {
      rename_label(label, body.name);
      colours->SetColor(label, colour, XCAFDoc_ColorGen);
    }
    colours->SetInstanceColor(body.shape, XCAFDoc_ColorGen, colour, /*isCreateSHUO=*/true);
  }
}

void apply_header(const Handle(StepData_StepModel)& model, const StepHeader& header) {
  APIHeaderSection_MakeHeader make(model);
  make.SetName(new TCollection_HAsciiString(kHeaderName));
  make.SetAuthor(one_text(header.author));
  make.SetOrganization(one_text(header.organization));
  make.SetDescription(one_text(std::string(kHeaderName) + " (" + header.title + ")"));
  make.Apply(model);
}

}  // namespace

std::array<double, 3> ToStepColour(std::uint32_t colour) {
  std::array<double, 3> rgb{};
  for (int c = 0; c < 3; ++c) {
    const double value = static_cast<double>((colour >> (8 * c)) & 0xFFu) / 255.0;
    // Pure 0 and 1 are kept off the ends of the range.
    rgb[c] = value == 0.0 ? 0.001 : value == 1.0 ? 0.999 : value;
  }
  return rgb;
}

bool WriteStepAssembly(const std::vector<NamedBody>& bodies, const std::string& model_name,
                       const StepHeader& header, const std::string& path) {
  if (bodies.empty()) return false;
  XcafDocument document;
  fill_document(document.get(), bodies, model_name);
  STEPCAFControl_Writer writer;
  writer.SetColorMode(true);
  writer.SetNameMode(true);
  if (!writer.Transfer(document.get(), STEPControl_AsIs)) return false;
  // The transfer sets up the model's header; ours goes on after it.
  apply_header(writer.ChangeWriter().Model(), header);
  ReplacingFile file(path);
  if (writer.Write(file.temporary().c_str()) != IFSelect_RetDone) return false;
  return file.commit();
}

}  // namespace meshford
