#include "shell/tool_bars.hpp"

#include <wx/stattext.h>

#include <utility>
#include <vector>

#include "platform/gui/choice_list.hpp"
#include "shell/button_pictures.hpp"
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

namespace {

struct StandardButton {
  int id;  // 0: a separator
  const char* tip;
  bool check;
};

// In the bar's order.
const StandardButton kStandardButtons[] = {
    {wxID_OPEN, "Open (Ctrl+O)", false},
    {kCmdSaveSettingsFile, "Save", false},
    {Wx(command::kProjectReport), "Project Report", false},
    {Wx(command::kObjectsManager), "Objects Manager (B)", false},
    {kCmdSaveImageAs, "", false},
    {Wx(command::kScreenshot), "Make Screenshot (E)", false},
    {0, nullptr, false},
    {Wx(command::kSelect), "Select (S)", false},
    {Wx(command::kRotate), "Rotate (R)", false},
    {Wx(command::kZoom), "Zoom (Z)", false},
    {0, nullptr, false},
    {Wx(command::kResetView), "Reset View", false},
    {Wx(command::kVectorProperties), "Vector Properties", false},
    {wxID_UNDO, "Undo (Ctrl+Z)", false},
    {wxID_REDO, "Redo (Ctrl+A)", false},
    {0, nullptr, false},
    {kCmdDisplayModeFirst, "Wireframe", false},
    {kCmdDisplayModeFirst + 1, "Component-type colors", false},
    {kCmdDisplayModeFirst + 2, "Custom colors/textures", false},
    {kCmdDisplayModeFirst + 3, "Variable color", false},
    {kCmdDisplayModeFirst + 4, "Variable Max color", false},
    {kCmdDelete, "Delete (Del)", false},
    {0, nullptr, false},
    {kCmdVisualizeFlow, "Visualize Flow", false},
    {kCmdFog, "Visualize Scalar Using Fog", false},
    {0, nullptr, false},
    {kCmdCreateSection, "Create Section", false},
    {Wx(command::kSectionBarButton), "Section Bar", false},
    {kCmdXNormal, "X Normal (Ctrl+1)", true},
    {kCmdYNormal, "Y Normal (Ctrl+Y)", true},
    {kCmdZNormal, "Z Normal (Ctrl+3)", true},
    {0, nullptr, false},
    {Wx(command::kInsertText), "Insert Text", false},
    {Wx(command::kInsertLine), "Insert Line", false},
    {Wx(command::kInsertEllipse), "Insert Ellipse", false},
    {Wx(command::kInsertProbe), "Insert Probe", false},
    {0, nullptr, false},
    {Wx(command::kCreateXyPlot), "Create plot", false},
    {0, nullptr, false},
    {kCmdMeasure, "Measure (M)", false},
    {wxID_HELP, "Help", false},
};

}  // namespace

CToolBar_Main::CToolBar_Main(wxWindow* parent)
    : wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE) {
  SetName("Standard");
  SetToolBitmapSize(kBarButtonSize);
  for (const StandardButton& b : kStandardButtons) {
    if (b.id == 0) {
      AddSeparator();
      continue;
    }
    AddTool(b.id, wxString(), BarButtonPicture(b.id), wxString(b.tip), b.check ? wxITEM_CHECK : wxITEM_NORMAL);
  }
  for (int id : {static_cast<int>(wxID_OPEN), kCmdSaveImageAs, kCmdVisualizeFlow}) SetToolDropDown(id, true);
  Realize();
}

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
      AddTool(b.id, wxString(), BarButtonPicture(b.id), wxString(b.text), wxITEM_CHECK);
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
    lists_[i]->Bind(wxEVT_KEY_DOWN, &CToolBar_Variables::OnListKey, this);
  }
  Realize();
}

wxChoice* CToolBar_Variables::List(int id) const {
  for (std::size_t i = 0; i < kLists.size(); ++i)
    if (kLists[i].id == id) return lists_[i];
  return nullptr;
}

namespace {

using ListEntries = std::vector<std::pair<wxString, void*>>;

// Whether the list holds just these entries, in this order.
bool Holds(const wxChoice& list, const ListEntries& entries) {
  if (list.GetCount() != entries.size()) return false;
  for (unsigned i = 0; i < entries.size(); ++i)
    if (list.GetClientData(i) != entries[i].second || list.GetString(i) != entries[i].first) return false;
  return true;
}

}  // namespace

void CToolBar_Variables::FillLists() {
  const CPlot3DDoc& doc = *context_.doc;
  ListEntries scalar{{"None", nullptr}}, surface, streamlines{{"None (Solid Color)", nullptr}},
      colour{{"None (Solid Color)", nullptr}}, vector{{"None", nullptr}};
  for (const auto& v : doc.scalars) {
    void* data = v.get();
    // Only a variable with field data can paint a section or a line; the surfaces take any.
    if (doc.fields && doc.fields->FindField(v.get()) != nullptr) {
      scalar.emplace_back(Caption(*v), data);
      streamlines.emplace_back(Caption(*v), data);
      colour.emplace_back(Caption(*v), data);
    }
    surface.emplace_back(Caption(*v), data);
  }
  for (const auto& v : doc.vectors) {
    bool complete = doc.fields != nullptr;
    for (int c = 0; c < 3 && complete; ++c) complete = doc.fields->FindComponentField(*v, c) != nullptr;
    if (complete) vector.emplace_back(Caption(*v), static_cast<void*>(v.get()));
  }
  // Each showing of the document comes here (every hint that changes a view): a list is filled
  // again only when its entries change, as the toolkit's clear and fill cost more than the rest.
  const bool scene = context_.has_scene_view && context_.has_scene_view();
  const std::pair<int, const ListEntries*> fills[] = {{kListSectionScalar, &scalar},
                                                      {kListSurface, &surface},
                                                      {kListStreamlines, &streamlines},
                                                      {kListVectorColour, &colour},
                                                      {kListSectionVector, &vector}};
  for (const auto& [id, entries] : fills) {
    wxChoice* list = List(id);
    if (Holds(*list, *entries)) {
      // As a list filled again: nothing chosen where the selection below leaves it.
      if (id == kListSurface && !scene && list->GetSelection() != wxNOT_FOUND) list->SetSelection(wxNOT_FOUND);
      continue;
    }
    list->Clear();
    for (const auto& [caption, data] : *entries) list->Append(caption, data);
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

void CToolBar_Variables::OnListKey(wxKeyEvent& key) {
  auto* list = dynamic_cast<wxChoice*>(key.GetEventObject());
  if (key.GetKeyCode() == WXK_ESCAPE && key.GetModifiers() == wxMOD_NONE) {
    if (context_.focus_active_view) context_.focus_active_view();
    return;
  }
  if (key.GetKeyCode() == WXK_DOWN && key.GetModifiers() == wxMOD_NONE && list != nullptr && !gui::IsChoiceListOpen(list)) {
    gui::OpenChoiceList(list);
    return;
  }
  key.Skip();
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
