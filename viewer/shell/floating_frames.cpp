#include "shell/floating_frames.hpp"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <tuple>

#include "document/plot_nodes.hpp"
#include "platform/gui/work_area.hpp"
#include "fields/shown_units.hpp"
#include "views/measure/distance_measure.hpp"
#include "views/scene/scene_document.hpp"
#include "platform/gui/action_builders.hpp"
#include "platform/gui/documents.hpp"
#include "platform/gui/wx_text.hpp"
#include "shell/button_pictures.hpp"
#include "shell/command_ids.hpp"
#include "shell/main_frame.hpp"
#include "shell/tool_bars.hpp"
#include "shell/view_states.hpp"

namespace viewer::shell {

const char* FrameName(FrameKind kind) {
  switch (kind) {
    case FrameKind::model:
      return "3D";
    case FrameKind::section:
      return "Section";
    case FrameKind::palette:
      return "Palette";
  }
  return "";
}

wxSize CFloatingFrame::DefaultSize() {
  const wxRect screen = gui::WorkArea();
  return {(screen.width - 350) / 2, screen.height - 200};
}

namespace {
// The palette frame can be moved but not resized, minimised or maximised.
constexpr long kPaletteStyle = 0;
}  // namespace

CFloatingFrame::CFloatingFrame(gui::FrameListener* listener, wxFrame* main_frame, FrameKind kind,
                               const std::string& doc_title)
    : gui::FloatingFrame(nullptr, main_frame, wxString(), kind == FrameKind::palette, kPaletteStyle),
      listener_(listener),
      kind_(kind) {
  status_ = new CStatusBar_Main(this);
  SetStatusBar(status_);
  animation_timer_.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { StreamlineAnimationTick(); }, animation_timer_.GetId());
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
    if (e.GetActive() && !IsIconized() && listener_ != nullptr) listener_->OnFrameActivated(*this);
    e.Skip();
  });
  if (kind == FrameKind::palette) {
    SetWindowStyleFlag(GetWindowStyleFlag() & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxMINIMIZE_BOX));
    view_ = new CRangeView(this);
    status_->Hide();
    // The ranges of the shown variable, from its own bar at the bottom.
    wxToolBar* tools = CreateToolBar(wxTB_FLAT | wxTB_BOTTOM | wxTB_HORIZONTAL);
    tools->SetToolBitmapSize(kBarButtonSize);
    const std::pair<int, const char*> kRangeButtons[] = {
        {Wx(command::kVariableRange), "Variable Range"}, {kCmdSectionRange, "Section Range"}, {Wx(command::kComponentRange), "Component range"},
        {Wx(command::kStreamlineRange), "Streamline Range"}, {kCmdDefaultRange, "Default Range"}};
    for (std::size_t i = 0; i < std::size(kRangeButtons); ++i)
      // The label is what the bar's overflow menu shows for a button that does not fit (without
      // it the menu is an empty box).
      tools->AddTool(kRangeButtons[i].first, kRangeButtons[i].second, BarButtonPicture(kRangeButtons[i].first),
                     kRangeButtons[i].second);
    tools->Realize();
    // Wide enough for every button, so that none goes to the overflow menu.
    SetClientSize(std::max(134, tools->GetBestSize().x), 400);
  } else {
    if (kind == FrameKind::model) {
      auto* scene = new CPlot3DViewScene(this);
      view_ = scene;
      // The seven view directions on the frame's own bar.
      static constexpr std::array<const char*, 7> kDirections = {"Front View", "Back View", "Left Side View",
                                                                 "Right Side View", "Top View", "Bottom View",
                                                                 "Isometric View"};
      for (int i = 0; i < 7; ++i)
        view_actions_.Add(actions::Action(command::kViewDirectionFirst + i, kDirections[static_cast<std::size_t>(i)])
                              .Tip(kDirections[static_cast<std::size_t>(i)])
                              .Does([scene, i] { scene->ShowDirection(i); }));
      view_actions_.Add(actions::Action(command::kResetView, "Reset View").Tip("Reset View").Does([scene] {
        scene->ResetView();
      }));
      // Mark-ups in the middle of the view: text, line, ellipse.
      for (const auto& [id, kind, tip] : {std::tuple{command::kInsertText, 0, "Insert Text"},
                                          std::tuple{command::kInsertLine, 1, "Insert Line"},
                                          std::tuple{command::kInsertEllipse, 2, "Insert Ellipse"}}) {
        const int label_kind = kind;
        view_actions_.Add(actions::Action(id).Tip(tip)
                              .EnabledWhen([this] { return attached_ != nullptr && attached_->main_grid != nullptr; })
                              .Does([this, scene, label_kind] {
                                const wxSize size = scene->GetClientSize();
                                if (attached_->AddLabelObject(size.x / 2, size.y / 2, label_kind, size.x, size.y) != nullptr &&
                                    on_document_changed)
                                  on_document_changed();
                              }));
      }
      const actions::ActionRegistry ids = ViewerActionRegistry();
      gui::BindActions(*this, view_actions_, ids);
      auto* directions = new wxAuiToolBar(this, wxID_ANY);
      actions::ActionRegistry local = ViewerActionRegistry();
      local.Register(view_actions_);
      std::vector<int> buttons;
      for (int i = 0; i < 7; ++i) buttons.push_back(command::kViewDirectionFirst + i);
      gui::AddTools(*directions, local, buttons,
                    [](const actions::Action& a) { return BarButtonPicture(Wx(a.id)); });
      directions->Realize();
      direction_bar_ = directions;
      auto* column = new wxBoxSizer(wxVERTICAL);
      column->Add(directions, 0, wxEXPAND);
      column->Add(scene, 1, wxEXPAND);
      SetSizer(column);
      undo_view_ = std::make_unique<CSceneUndoView>(*scene);
      // The view keeps its frame's status bar: the value under the pointer in pane 0, the
      // current variable in pane 1 (by its caption, as the lists show it).
      scene->on_pane_text = [this](int pane, const std::string& text) { status_->SetPaneTextSafe(pane, text); };
      scene->on_status = [this](int mode, const std::string& name) {
        status_->SetPaneMode(mode);
        if (mode != 1) return;
        const CSVarDescriptor* v = doc_ != nullptr ? doc_->FindVariable(name) : nullptr;
        status_->SetPaneTextSafe(1, v != nullptr && !v->caption().empty() ? v->caption() : name);
      };
    } else {
      auto* section = new CPlot3DViewSection(this);
      view_ = section;
      // "Insert Probe": a probe in the middle of what the view shows, made current.
      view_actions_.Add(actions::Action(command::kInsertProbe).Tip("Insert Probe")
                            .EnabledWhen([section] { return section->section() != nullptr; })
                            .Does([this, section] {
                              if (section->PlaceProbe(DBL_MAX, DBL_MAX, true) != nullptr && on_document_changed)
                                on_document_changed();
                            }));
      // "&Move" of the view's context menu: the section's position, as the probe bar shows it.
      view_actions_.Add(actions::Action(command::kSectionMove, "&Move").Does([section] { section->Move(); }));
      gui::BindActions(*this, view_actions_, ViewerActionRegistry());
      undo_view_ = std::make_unique<CSectionUndoView>(*section);
      // The pointer's model point in the status bar.
      // The pointer's model point in the status bar, in the shown length unit.
      section->on_pointer_moved = [this](double, double, const Point3& at) {
        const common::CUnitsTable* units = doc_ != nullptr ? doc_->units : nullptr;
        const std::string unit = viewer::ShownUnitName(units, kLengthCategory);
        char text[160];
        std::snprintf(text, sizeof text, "X = %.4g, Y = %.4g, Z = %.4g%s%s", viewer::ShownValue(units, kLengthCategory, at.x),
                      viewer::ShownValue(units, kLengthCategory, at.y), viewer::ShownValue(units, kLengthCategory, at.z),
                      unit.empty() ? "" : " ", unit.c_str());
        status_->SetPaneTextSafe(0, text);
      };
    }
    SetSize(DefaultSize());
    if (kind == FrameKind::model) SetMinSize(wxSize(180, 260));
    // The main views' frames close with the program (Alt+F4 in them ends it).
    SetCloseEndsProgram(true);
  }
  own_default_size_ = GetSize();
  Retitle(doc_title);
}

CFloatingFrame::~CFloatingFrame() {
  if (listener_ != nullptr) listener_->OnFrameDestroyed(*this);
}

void CFloatingFrame::Retitle(const std::string& doc_title) {
  if (kind_ == FrameKind::palette) {
    SetTitle(FrameName(kind_));
  } else {
    SetTitle(gui::ToWx(gui::DocumentFirstTitle(doc_title, FrameName(kind_))));
  }
}

int CFloatingFrame::UndoStepKind() const {
  switch (kind_) {
    case FrameKind::model:
      return kUndoStepScene;
    case FrameKind::section:
      return kUndoStepSection;
    case FrameKind::palette:
      break;
  }
  return kUndoStepDocument;
}

CPlot3DViewScene* CFloatingFrame::Scene() const {
  return kind_ == FrameKind::model ? static_cast<CPlot3DViewScene*>(view_) : nullptr;
}

CPlot3DViewSection* CFloatingFrame::Section() const {
  return kind_ == FrameKind::section ? static_cast<CPlot3DViewSection*>(view_) : nullptr;
}

CRangeView* CFloatingFrame::Range() const {
  return kind_ == FrameKind::palette ? static_cast<CRangeView*>(view_) : nullptr;
}

void CFloatingFrame::AttachRange(CPlot3DDoc& doc, common::CUnitsTable& units, const CPalette& palette) {
  if (kind_ != FrameKind::palette) return;
  Range()->AttachDocument(&doc);
  Range()->AttachUnits(units);
  Range()->SetPalette(palette);
}

const CSVarDescriptor* SceneVariableOf(const CPlot3DDoc& doc) {
  if (const CSVarDescriptor* chosen = doc.FindVariable(doc.scene_variable)) return chosen;
  return doc.default_view_scalar;
}

double ShownValue(const CPlot3DDoc& doc, const CSVarDescriptor& v, double si) {
  return viewer::ShownValue(doc.units, v, si);
}

std::string ShownUnit(const CPlot3DDoc& doc, const CSVarDescriptor& v) { return ShownUnitName(doc.units, v); }

std::vector<SceneItem> SceneItemsOf(const CPlot3DDoc& doc) {
  std::vector<SceneItem> items;
  if (!doc.component_root) return items;
  for (auto it = CObjManIterator::Begin(*doc.component_root), end = CObjManIterator::End(*doc.component_root); !(it == end);
       ++it) {
    const auto* node = dynamic_cast<const CObjManComp*>(*it);
    if (node == nullptr) continue;
    for (const CPlotComponent* c : node->components) {
      SceneItem item;
      item.component = c;
      item.mode = std::clamp(node->display_mode, 0, static_cast<int>(kModeMaximum));
      item.hidden = (node->flags & kNodeHidden) != 0;
      items.push_back(item);
    }
  }
  return items;
}

SceneSettings SceneSettingsOf(const CPlot3DDoc& doc, const CSVarDescriptor* variable, const CPalette& palette) {
  SceneSettings s;
  s.palette = &palette;
  s.fields = doc.fields.get();
  s.variable = variable;
  if (s.variable != nullptr) s.min = s.variable->palette_min, s.max = s.variable->palette_max;
  return s;
}

SceneOverlays SceneOverlaysOf(const CPlot3DDoc& doc, const SceneSettings& settings, const CModelViewSettings& look) {
  SceneOverlays overlays;
  overlays.palette = settings.palette;
  const CSVarDescriptor* v = settings.variable;
  if (look.bShowMinMax != 0 && v != nullptr && v->frame_range().IsSet()) {
    overlays.extremes = true;
    overlays.min_at = v->frame_range().min_at, overlays.max_at = v->frame_range().max_at;
  }
  // Clear planes draw nothing.
  if (doc.sections && look.nSectionOpacity > 0) {
    for (auto it = CObjManIterator::Begin(*doc.sections), end = CObjManIterator::End(*doc.sections); !(it == end); ++it) {
      const auto* node = dynamic_cast<const CObjManSection*>(*it);
      if (node == nullptr || !node->section || (node->flags & kNodeHidden) != 0) continue;
      SceneSectionShow show;
      show.section = node->section.get();
      show.palette = settings.palette;
      if (const CSVarDescriptor* sv = node->section->scalar_variable()) show.min = sv->palette_min, show.max = sv->palette_max;
      show.opacity = std::clamp(look.nSectionOpacity, 0, 255);
      overlays.sections.push_back(show);
    }
  }
  overlays.probes = ProbePositionsOf(doc);
  // The current section clips the picture, keeping the side it says.
  if (const CPlotSection* current = doc.GetCurrentSection(); current != nullptr && current->clip)
    overlays.clip = ClipOfSection(*current, current->clip_side == 0);
  // Streamlines, traced where they changed, in the settings' look.
  if (doc.streamlines) {
    std::vector<CPlotStreamtrace*> lines;
    for (auto it = CObjManIterator::Begin(*doc.streamlines), end = CObjManIterator::End(*doc.streamlines); !(it == end); ++it)
      if (const auto* node = dynamic_cast<const CObjManStreamtrace*>(*it);
          node != nullptr && node->streamtrace && (node->flags & kNodeHidden) == 0)
        lines.push_back(node->streamtrace.get());
    const CSVarDescriptor* colour = doc.GetStreamlineVariable();
    const CScalarField* field = colour != nullptr && doc.fields ? doc.fields->FindField(colour) : nullptr;
    std::vector<CPlotStreamtrace*> changed;
    for (CPlotStreamtrace* line : lines)
      if (line->changed()) changed.push_back(line);
    if (!changed.empty()) RetraceAll(changed, field);
    const CStreamtraceSettings& st = doc.streamline_settings;
    for (CPlotStreamtrace* line : lines) {
      if (line->points().size() < 2) continue;
      SceneStreamlineShow show;
      show.points = &line->points();
      show.kind = std::clamp(st.nType, 0, 2);
      show.variable_colour = field != nullptr;
      show.palette = settings.palette;
      if (colour != nullptr) show.min = colour->palette_min, show.max = colour->palette_max;
      show.opacity = std::clamp(st.nOpacity, 0, 255);
      SetStreamlineSizes(doc, show);
      overlays.streamlines.push_back(show);
    }
  }
  return overlays;
}

std::vector<Point3> ProbePositionsOf(const CPlot3DDoc& doc) {
  std::vector<Point3> at;
  if (!doc.probes) return at;
  for (const auto& child : doc.probes->children)
    if (const auto* node = dynamic_cast<const CObjManProbe*>(child.get());
        node != nullptr && node->probe && (node->flags & kNodeHidden) == 0)
      at.push_back(node->probe->position());
  return at;
}

SectionVectorStyle SectionVectorsOf(const CPlotSection* section, const CSectionViewSettings& look) {
  SectionVectorStyle style;
  style.on = section != nullptr && section->vector_variable() != nullptr;
  if (!style.on) return style;
  // The counts along the plane's two axes: the settings' counts of those model axes.
  const std::array<int, 3> counts = {look.nVectorsX, look.nVectorsY, look.nVectorsZ};
  const std::array<int, 2> axes = PlaneAxes(section->normal());
  style.count_u = std::clamp(counts[static_cast<std::size_t>(axes[0])], 2, 200);
  style.count_v = std::clamp(counts[static_cast<std::size_t>(axes[1])], 2, 200);
  style.equal_size = look.bVectorsEqualSize != 0;
  style.colour = WxColourOfRef(look.crVectors);
  style.arrowhead_colour = WxColourOfRef(look.crArrowheads);
  return style;
}

void CFloatingFrame::ShowDocument(const CPlot3DDoc& doc, const CPalette& palette) {
  const bool loaded = doc.main_grid != nullptr && doc.header != nullptr;
  switch (kind_) {
    case FrameKind::model:
      if (loaded) {
        SceneSettings settings = SceneSettingsOf(doc, SurfaceVariable(doc), palette);
        settings.selection = ColourOfRef(model_settings_.crSelection);
        settings.outline = ColourOfRef(model_settings_.crFrames);
        settings.wireframe = model_settings_.bDrawEnclosureWireframe != 0;
        settings.edges = model_settings_.bHighlightEdges != 0;
        const SceneOverlays overlays = SceneOverlaysOf(doc, settings, model_settings_);
        Scene()->SetScene(*doc.main_grid, SceneItemsOf(doc), settings, overlays);
        // The animation moves particles along the lines shown, by the streamline record.
        animated_lines_.clear();
        for (const SceneStreamlineShow& line : overlays.streamlines) animated_lines_.push_back(line.points);
        const CStreamtraceSettings& st = doc.streamline_settings;
        particle_rules_.speed = st.dAnimationSpeed;
        particle_rules_.frequency = st.dParticleFrequency;
        particle_rules_.count = st.bUnlimitedParticles != 0 ? 0 : std::max(1, st.nParticles);
        particle_rules_.max_time = st.dMaxTracingTime;
        particle_size_ = static_cast<float>(std::clamp(st.nParticleSize, 1, 10));
        if (animated_lines_.empty()) StopStreamlineAnimation();
        // The mark-ups over the scene, the current one selected.
        std::vector<CObjManLabel*> labels;
        if (doc.labels)
          for (const auto& child : doc.labels->children)
            if (auto* label = dynamic_cast<CObjManLabel*>(child.get()); label != nullptr && (label->flags & kNodeHidden) == 0)
              labels.push_back(label);
        Scene()->SetLabels(labels, dynamic_cast<const CObjManLabel*>(doc.current_node));
      } else {
        Scene()->SetScene(CGrid(), {}, SceneSettings());
      }
      Scene()->Refresh(false);
      // The status bar follows the current node's variable (none: one pane).
      doc_ = loaded ? &doc : nullptr;
      Scene()->UpdateStatus(surface_variable_);
      break;
    case FrameKind::section: {
      doc_ = loaded ? &doc : nullptr;  // the status line's units
      CPlotSection* section = loaded ? doc.GetCurrentSection() : nullptr;
      CSectionPainter& painter = Section()->painter();
      painter.SetPalette(&palette);
      if (section != nullptr && section->scalar_variable() != nullptr)
        painter.SetRange(section->scalar_variable()->palette_min, section->scalar_variable()->palette_max);
      const CSectionViewState kept = Section()->CaptureViewState();
      painter.Reset();
      painter.SetVectors(SectionVectorsOf(section, section_settings_));
      probe_positions_ = loaded ? ProbePositionsOf(doc) : std::vector<Point3>();
      painter.SetProbes(&probe_positions_);
      Section()->SetSection(section);
      if (!new_document_) Section()->RestoreViewState(kept);
      new_document_ = section == nullptr;
      break;
    }
    case FrameKind::palette: {
      // The section's variable, else the 3D view's; the range in the user's unit.
      const CPlotSection* section = loaded ? doc.GetCurrentSection() : nullptr;
      const CSVarDescriptor* v = section != nullptr && section->scalar_variable() != nullptr
                                     ? section->scalar_variable()
                                     : (loaded ? SceneVariableOf(doc) : nullptr);
      CRangeView* range = Range();
      range->SetPalette(palette);
      // The new variable first: the list is filled by the shown one's caption.
      if (v != nullptr) range->SetVariable(v);
      range->FillVariableList();
      range->RefreshRange();
      break;
    }
  }
}

const CSVarDescriptor* CFloatingFrame::SurfaceVariable(const CPlot3DDoc& doc) const {
  if (const CSVarDescriptor* chosen = doc.FindVariable(surface_variable_)) return chosen;
  return doc.default_view_scalar;
}

PaletteColour ColourOfRef(ColorRef c) {
  return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
          static_cast<std::uint8_t>((c >> 16) & 0xFF)};
}

wxColour WxColourOfRef(ColorRef c) {
  const PaletteColour p = ColourOfRef(c);
  return wxColour(p.r, p.g, p.b);
}

void CFloatingFrame::ApplySettings(const CModelViewSettings& model, const CSectionViewSettings& section) {
  model_settings_ = model;
  section_settings_ = section;
  if (kind_ == FrameKind::model) {
    Scene()->SetBackground(ColourOfRef(model.crBackground));
    Scene()->ShowTriad(model.bShowAxesTriad != 0);
    Scene()->SetReverseWheel(model.bReverseMouseWheel != 0);
    Scene()->SetFogOpacity(model.nFogOpacity);
    if (Scene()->camera().perspective() != (model.nProjection == 1)) Scene()->SetPerspective(model.nProjection == 1);
    Scene()->Refresh(false);
  } else if (kind_ == FrameKind::section) {
    CPlot3DViewSection* view = Section();
    view->painter().SetBackground(WxColourOfRef(section.crBackground));
    if (applied_grid_mode_ != section.nGridMode) {
      view->SetSwitches(section.nGridMode, view->labels());
      applied_grid_mode_ = section.nGridMode;
    }
    view->SetGridLook(view->grid_spacing(), WxColourOfRef(section.crGrid), WxColourOfRef(section.crLabels));
  }
}

void CFloatingFrame::AttachDocument(CPlot3DDoc* doc) {
  attached_ = doc;
  if (kind_ == FrameKind::model) Scene()->AttachDocument(doc);
  // The section view places its probes ("Add" of the probe window) in it.
  if (kind_ == FrameKind::section) Section()->AttachDocument(doc);
}

bool CFloatingFrame::ToggleStreamlineAnimation() {
  if (kind_ != FrameKind::model) return false;
  if (StreamlineAnimationRunning()) {
    animation_timer_.Stop();
    ClearParticles();
    return true;
  }
  if (animated_lines_.empty()) return false;
  flow_time_ = 0;
  animation_timer_.Start(40);
  StreamlineAnimationTick();
  return true;
}

void CFloatingFrame::StopStreamlineAnimation() {
  // The timer's ticks run on this thread, so once it is stopped no tick is under way or to come.
  animation_timer_.Stop();
  ClearParticles();
  animated_lines_.clear();
}

void CFloatingFrame::ClearParticles() {
  if (kind_ == FrameKind::model && Scene()->ParticleCount() > 0) Scene()->SetParticles({}, {}, particle_size_);
}

void CFloatingFrame::StreamlineAnimationTick() {
  if (kind_ != FrameKind::model) return;
  ShowParticlesAt(flow_time_);
  flow_time_ = AdvanceFlowTime(flow_time_, 0.04, particle_rules_);
}

void CFloatingFrame::ShowParticlesAt(double flow_time) {
  if (kind_ != FrameKind::model) return;
  std::vector<Point3> at;
  for (const std::vector<StreamPoint>* line : animated_lines_) ParticlePositions(*line, flow_time, particle_rules_, at);
  std::vector<float> xyz;
  xyz.reserve(at.size() * 3);
  for (const Point3& p : at)
    for (int a = 0; a < 3; ++a) xyz.push_back(static_cast<float>(p[a]));
  // White particles stand out on every palette colour of the lines.
  Scene()->SetParticles(std::move(xyz), std::vector<std::uint8_t>(at.size() * 3, 255), particle_size_);
}

double CFloatingFrame::LongestAnimatedTime() const {
  double longest = 0;
  for (const std::vector<StreamPoint>* line : animated_lines_)
    if (line->size() >= 2) longest = std::max(longest, line->back().time - line->front().time);
  return longest;
}

void CFloatingFrame::ForgetDocument() {
  StopStreamlineAnimation();
  animated_lines_.clear();
  if (kind_ == FrameKind::palette) {
    Range()->AttachDocument(nullptr);
    Range()->SetVariable(nullptr);
    Range()->FillVariableList();
  }
  if (kind_ == FrameKind::section) {
    Section()->SetSection(nullptr);
    Section()->AttachDocument(nullptr);
  }
  if (kind_ == FrameKind::model) {
    Scene()->AttachDocument(nullptr);
    doc_ = nullptr;
    Scene()->UpdateStatus(surface_variable_);
  }
  new_document_ = true;
}

namespace {

bool ImageToDib(const wxImage& image, gui::TDIBMem& dib) {
  if (!image.IsOk() || image.GetWidth() != dib.Width() || image.GetHeight() != dib.Height()) return false;
  const unsigned char* rgb = image.GetData();
  for (int y = 0; y < image.GetHeight(); ++y) {
    // DIB rows run bottom-up, blue first.
    std::uint8_t* row = dib.Bits() + dib.Stride() * static_cast<std::size_t>(image.GetHeight() - 1 - y);
    const unsigned char* src = rgb + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.GetWidth()) * 3;
    for (int x = 0; x < image.GetWidth(); ++x) {
      row[3 * x] = src[3 * x + 2];
      row[3 * x + 1] = src[3 * x + 1];
      row[3 * x + 2] = src[3 * x];
    }
  }
  return true;
}

}  // namespace

bool CFloatingFrame::RenderImage(gui::TDIBMem& dib) {
  wxImage image;
  bool ok = false;
  if (kind_ == FrameKind::model) ok = Scene()->RenderImage(dib.Width(), dib.Height(), image);
  if (kind_ == FrameKind::section) ok = RenderSectionImage(Section()->painter(), dib.Width(), dib.Height(), image);
  return ok && ImageToDib(image, dib);
}

}  // namespace viewer::shell
