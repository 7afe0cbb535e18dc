#include "shell/tool_bars.hpp"

#include <wx/stattext.h>

#include "shell/command_ids.hpp"

namespace viewer::shell {

CStatusBar_Main::CStatusBar_Main(wxWindow* parent) : wxStatusBar(parent, wxID_ANY) { SetPaneMode(0); }

void CStatusBar_Main::SetPaneMode(int mode) {
  if (mode == mode_) return;
  mode_ = mode;
  if (mode == 1) {
    const int widths[2] = {220, -1};
    SetFieldsCount(2, widths);
  } else {
    SetFieldsCount(1);
  }
  ClearPanes();
}

void CStatusBar_Main::SetPaneTextSafe(int pane, const std::string& text) {
  if (pane < 0 || pane >= GetFieldsCount()) return;
  SetStatusText(wxString::FromUTF8(text.c_str()), pane);
}

void CStatusBar_Main::ClearPanes() {
  for (int i = 0; i < GetFieldsCount(); ++i) SetStatusText(wxString(), i);
}

namespace {

constexpr long kBarStyle = wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_TEXT | wxAUI_TB_HORZ_TEXT;

wxString Caption(const CSVarDescriptor& v) {
  return wxString::FromUTF8((v.caption().empty() ? v.name() : v.caption()).c_str());
}
wxString Caption(const CVVarDescriptor& v) {
  return wxString::FromUTF8((v.caption().empty() ? v.name() : v.caption()).c_str());
}

// The first entry whose data is the value; no selection when none is.
void SelectByData(wxChoice* list, const void* data) {
  for (unsigned i = 0; i < list->GetCount(); ++i)
    if (list->GetClientData(i) == data) {
      list->SetSelection(static_cast<int>(i));
      return;
    }
  list->SetSelection(wxNOT_FOUND);
}

struct ListEntry {
  int id;
  const char* label;
};
// In the bar's order.
constexpr std::array<ListEntry, 5> kLists = {{{kListSectionScalar, "Sect.Scalar: "},
                                              {kListSectionVector, "Sect.Vector: "},
                                              {kListSurface, "Surface Var: "},
                                              {kListStreamlines, "Streamlines: "},
                                              {kListVectorColour, "Vect. Color: "}}};

}  // namespace

CToolBar_Tools::CToolBar_Tools(wxWindow* parent) : wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, kBarStyle) {
  SetName("Tools");
  AddControl(new wxStaticText(this, wxID_ANY, " Tools:"));
  struct Button {
    int id;
    const char* text;
  };
  // Each shows its tool window and is pressed while it shows; 0 a separator.
  constexpr Button kButtons[] = {{kCmdProbe, "Probe"},       {kCmdSectionBar, "Section"}, {kCmdVisualBar, "Visualization"},
                                 {kCmdOptions, "Options"},   {kCmdPaletteBar, "Palette"}, {0, nullptr},
                                 {kCmdMeasure, "Measure"},   {kCmdTransientBar, "Transient"}, {kCmdUnits, "Units"}};
  for (const Button& b : kButtons) {
    if (b.id == 0) {
      AddSeparator();
    } else {
      AddTool(b.id, wxString::Format("   %s   ", b.text), wxNullBitmap, wxString(b.text), wxITEM_CHECK);
    }
  }
  Realize();
}

CToolBar_Variables::CToolBar_Variables(wxWindow* parent, VariablesBarContext context)
    : wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, kBarStyle), context_(std::move(context)) {
  SetName("Variables");
  for (std::size_t i = 0; i < kLists.size(); ++i) {
    AddControl(new wxStaticText(this, wxID_ANY, kLists[i].label));
    lists_[i] = new wxChoice(this, kLists[i].id, wxDefaultPosition, wxSize(130, -1));
    AddControl(lists_[i]);
    lists_[i]->Bind(wxEVT_CHOICE, &CToolBar_Variables::OnChoice, this);
  }
  Realize();
}

wxChoice* CToolBar_Variables::List(int id) const {
  for (std::size_t i = 0; i < kLists.size(); ++i)
    if (kLists[i].id == id) return lists_[i];
  return nullptr;
}

void CToolBar_Variables::FillLists() {
  const CPlot3DDoc& doc = *context_.doc;
  wxChoice* scalar = List(kListSectionScalar);
  wxChoice* surface = List(kListSurface);
  wxChoice* streamlines = List(kListStreamlines);
  wxChoice* colour = List(kListVectorColour);
  wxChoice* vector = List(kListSectionVector);
  for (wxChoice* list : lists_) list->Clear();
  scalar->Append("None", static_cast<void*>(nullptr));
  streamlines->Append("None (Solid Color)", static_cast<void*>(nullptr));
  colour->Append("None (Solid Color)", static_cast<void*>(nullptr));
  for (const auto& v : doc.scalars) {
    void* data = v.get();
    // Only a variable with field data can paint a section or a line; the surfaces take any.
    if (doc.fields && doc.fields->FindField(v.get()) != nullptr) {
      scalar->Append(Caption(*v), data);
      streamlines->Append(Caption(*v), data);
      colour->Append(Caption(*v), data);
    }
    surface->Append(Caption(*v), data);
  }
  vector->Append("None", static_cast<void*>(nullptr));
  for (const auto& v : doc.vectors) {
    bool complete = doc.fields != nullptr;
    for (int c = 0; c < 3 && complete; ++c) complete = doc.fields->FindComponentField(*v, c) != nullptr;
    if (complete) vector->Append(Caption(*v), static_cast<void*>(v.get()));
  }
  SyncSelection();
}

void CToolBar_Variables::SyncSelection() {
  const CPlot3DDoc& doc = *context_.doc;
  const CPlotSection* section = doc.GetCurrentSection();
  SelectByData(List(kListSectionScalar), section != nullptr ? section->scalar_variable() : nullptr);
  if (context_.has_scene_view && context_.has_scene_view())
    SelectByData(List(kListSurface), context_.surface_variable ? context_.surface_variable() : nullptr);
  SelectByData(List(kListStreamlines), doc.GetStreamlineVariable());
  SelectByData(List(kListSectionVector), section != nullptr ? section->vector_variable() : nullptr);
  SelectByData(List(kListVectorColour), section != nullptr ? section->paint_variable() : nullptr);
}

void CToolBar_Variables::UpdateEnabling() {
  const CPlot3DDoc& doc = *context_.doc;
  const bool scene = context_.has_scene_view && context_.has_scene_view();
  const bool section = doc.GetCurrentSection() != nullptr;
  List(kListSectionScalar)->Enable(section && !doc.scalars.empty() && scene);
  List(kListVectorColour)->Enable(section && !doc.scalars.empty() && scene);
  List(kListSectionVector)->Enable(section && !doc.vectors.empty() && scene);
  // Streamline kinds: a streamline or a streamline group is the current node.
  List(kListStreamlines)->Enable(doc.current_kind == 5 || doc.current_kind == 6);
  List(kListSurface)->Enable(doc.header != nullptr && doc.main_grid != nullptr && scene);
}

void CToolBar_Variables::OnChoice(wxCommandEvent& event) {
  auto* list = dynamic_cast<wxChoice*>(event.GetEventObject());
  if (list == nullptr || list->GetSelection() == wxNOT_FOUND) return;
  void* data = list->GetClientData(static_cast<unsigned>(list->GetSelection()));
  CPlot3DDoc& doc = *context_.doc;
  const auto* scalar = static_cast<const CSVarDescriptor*>(data);
  switch (list->GetId()) {
    case kListSectionScalar:
      if (doc.GetCurrentSection() == nullptr) return;
      doc.BeginUpdateBatch();
      doc.SetSectionScalarVariable(scalar, nullptr);
      doc.EndUpdateBatch(true);
      break;
    case kListSectionVector:
      if (doc.GetCurrentSection() == nullptr) return;
      doc.BeginUpdateBatch();
      doc.SetSectionVectorVariable(static_cast<const CVVarDescriptor*>(data), nullptr);
      doc.EndUpdateBatch(true);
      break;
    case kListVectorColour:
      if (doc.GetCurrentSection() == nullptr) return;
      doc.BeginUpdateBatch();
      doc.SetSectionVectorPaintVariable(scalar, nullptr);
      doc.EndUpdateBatch(true);
      break;
    case kListStreamlines:
      doc.SetStreamlineVariable(scalar);
      // The palette shows the streamlines' variable.
      if (scalar != nullptr) doc.scene_variable = scalar->name();
      break;
    case kListSurface:
      if (context_.set_surface_variable) context_.set_surface_variable(scalar);
      break;
    default:
      return;
  }
  if (context_.changed) context_.changed();
}

}  // namespace viewer::shell
