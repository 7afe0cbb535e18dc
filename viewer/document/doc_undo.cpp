// Undo and redo of the plotting state, and the settings file that stores the same state.
#include <cstdio>
#include <memory>

#include "common/archive/archive_error.hpp"
#include "document/update_hints.hpp"
#include "common/files/file_ops.hpp"
#include "document/plot_document.hpp"
#include "document/plot_state.hpp"
#include "document/xy_plot_nodes.hpp"

namespace viewer {

namespace {

template <class T>
std::unique_ptr<T> CloneAs(const T* group) {
  if (!group) return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(group->Clone().release()));
}

constexpr std::size_t kMaxSettingsFile = 256u << 20;

}  // namespace

std::unique_ptr<CPlot3DState> CPlot3DDoc::Capture(std::uint32_t parts) const {
  auto s = std::make_unique<CPlot3DState>();
  s->parts = parts;
  if (parts & kUndoSections) s->sections = CloneAs(sections.get());
  if (parts & kUndoStreamlines) {
    s->streamlines = CloneAs(streamlines.get());
    s->streamline_settings.CopyFrom(streamline_settings);
  }
  if ((parts & kUndoNodeStates) && component_root) component_root->SaveState(s->node_states);
  if (parts & kUndoVariables) {
    for (const auto& v : scalars)
      s->variables.push_back({v->name(), v->domain_min, v->domain_max, v->palette_min, v->palette_max});
    s->scene_variable = scene_variable;
  }
  if (parts & kUndoViewStates) {
    if (const IUndoableView* v = views_[kUndoStepScene]) s->scene_view = v->SaveViewState();
    if (const IUndoableView* v = views_[kUndoStepSection]) s->section_view = v->SaveViewState();
  }
  if (parts & kUndoViewSettings) {
    if (const IUndoableView* v = views_[kUndoStepScene]) s->scene_settings = v->SaveViewSettings();
    if (const IUndoableView* v = views_[kUndoStepSection]) s->section_settings = v->SaveViewSettings();
  }
  if (parts & kUndoXyPlots) s->xy_plots = CloneAs(xy_plots.get());
  if (parts & kUndoProbes) s->probes = CloneAs(probes.get());
  if (parts & kUndoLabels) s->labels = CloneAs(labels.get());
  if (parts & kUndoTables) s->tables = CloneAs(tables.get());
  return s;
}

void CPlot3DDoc::BeginViewChange(std::uint32_t parts) {
  if (undo_recording_) {
    if (change_level_ == 0 || !open_change_)
      open_change_ = Capture(parts);
    else if (const std::uint32_t missing = parts & ~open_change_->parts)
      open_change_->Merge(std::move(*Capture(missing)));
  }
  ++change_level_;
}

void CPlot3DDoc::EndViewChange() {
  if (change_level_ == 0) return;
  if (--change_level_ > 0 || !open_change_) return;
  auto state = std::move(open_change_);
  if (!undo_recording_) return;
  UndoStep step;
  step.parts = state->parts;
  step.before = SaveState(*state, this);
  PushUndoStep(std::move(step));
}

void CPlot3DDoc::PushUndoStep(UndoStep step) {
  undo_.erase(undo_.begin() + static_cast<long>(undo_position_), undo_.end());
  undo_.push_back(std::move(step));
  undo_position_ = undo_.size();
}

void CPlot3DDoc::SetUndoableView(int kind, IUndoableView* view) {
  if (kind == kUndoStepScene || kind == kUndoStepSection) views_[static_cast<std::size_t>(kind)] = view;
}

void CPlot3DDoc::RecordViewStateChange(int kind, std::vector<std::uint8_t> before) {
  if (!undo_recording_ || (kind != kUndoStepScene && kind != kUndoStepSection)) return;
  UndoStep step;
  step.kind = kind;
  step.before = std::move(before);
  PushUndoStep(std::move(step));
}

void CPlot3DDoc::EndViewChangeNoUndo() {
  if (change_level_ == 0) return;
  if (--change_level_ == 0) open_change_.reset();
}

bool CPlot3DDoc::UndoViewChange() {
  if (change_level_ > 0 || undo_position_ == 0) return false;
  UndoStep& step = undo_[--undo_position_];
  if (step.kind != kUndoStepDocument) {
    // A view's step: swapped with the view's present state; passed over while the view is closed.
    if (IUndoableView* view = views_[static_cast<std::size_t>(step.kind)]) {
      step.after = view->SaveViewState();
      view->RestoreViewState(step.before);
    }
    return true;
  }
  auto now = Capture(step.parts);
  step.after = SaveState(*now, this);
  ApplyState(*LoadState(step.before, this));
  return true;
}

bool CPlot3DDoc::RedoViewChange() {
  if (change_level_ > 0 || undo_position_ >= undo_.size()) return false;
  UndoStep& step = undo_[undo_position_++];
  if (step.kind != kUndoStepDocument) {
    // A step undone while its view was closed has nothing to give back.
    IUndoableView* view = views_[static_cast<std::size_t>(step.kind)];
    if (view && !step.after.empty()) {
      step.before = view->SaveViewState();
      view->RestoreViewState(step.after);
    }
    return true;
  }
  auto now = Capture(step.parts);
  step.before = SaveState(*now, this);
  ApplyState(*LoadState(step.after, this));
  return true;
}

CObjManNode* CPlot3DDoc::GroupOf(std::uint32_t part) const {
  switch (part) {
    case kUndoSections: return sections.get();
    case kUndoStreamlines: return streamlines.get();
    case kUndoXyPlots: return xy_plots.get();
    case kUndoProbes: return probes.get();
    case kUndoLabels: return labels.get();
    case kUndoTables: return tables.get();
    default: return nullptr;
  }
}

void CPlot3DDoc::RederiveCurrentObjects() {
  current_section_node = nullptr;
  if (sections)
    for (auto it = CObjManIterator::Begin(*sections), end = CObjManIterator::End(*sections); !(it == end); ++it)
      if ((*it)->flags & kNodeActive) {
        current_section_node = dynamic_cast<CObjManSection*>(*it);
        break;
      }
  current_streamtrace = nullptr;
  if (auto* line = dynamic_cast<CObjManStreamtrace*>(current_node)) current_streamtrace = line->streamtrace.get();
}

void CPlot3DDoc::ApplyState(const CPlot3DState& state) {
  // Pointers into the groups being replaced go first.
  bool lost_current = false;
  for (std::uint32_t part : {kUndoSections, kUndoStreamlines, kUndoXyPlots, kUndoProbes, kUndoLabels, kUndoTables}) {
    CObjManNode* g = GroupOf(part);
    if (!(state.parts & part) || !g) continue;
    if (current_node && (current_node == g || current_node->IsDescendantOf(g))) {
      current_node = nullptr;
      lost_current = true;
    }
  }
  current_section_node = nullptr;
  current_streamtrace = nullptr;
  if (state.parts & kUndoXyPlots) {
    current_xy_plot = nullptr;
    last_single_graph = nullptr;
  }
  const auto install = [&](auto& mine, const auto& stored, std::uint32_t part, std::uint32_t clear) {
    if (!(state.parts & part) || !mine || !stored) return;
    auto fresh = CloneAs(stored.get());
    fresh->name = mine->name;
    fresh->SetFlags(clear, 0);
    fresh->parent = nullptr;
    mine = std::move(fresh);
  };
  install(sections, state.sections, kUndoSections, kNodeRenamable);
  install(streamlines, state.streamlines, kUndoStreamlines, kNodeRenamable | kNodeCheckBox);
  const std::vector<KeptXyHistory> histories = xy_plots ? KeepXyHistories(*xy_plots) : std::vector<KeptXyHistory>();
  install(xy_plots, state.xy_plots, kUndoXyPlots, kNodeRenamable | kNodeCheckBox);
  if ((state.parts & kUndoXyPlots) && xy_plots) {
    RestoreXyHistories(*xy_plots, histories);
    FindActiveXyPlot();
  }
  install(probes, state.probes, kUndoProbes, kNodeRenamable);
  install(labels, state.labels, kUndoLabels, kNodeRenamable);
  install(tables, state.tables, kUndoTables, kNodeRenamable);
  if (state.parts & kUndoStreamlines) {
    if (state.streamline_settings_whole)
      streamline_settings.CopyFrom(state.streamline_settings);
    else
      streamline_settings.strVariable = state.streamline_settings.strVariable;
    BuildVelocityInterpolator();
  }
  if ((state.parts & kUndoNodeStates) && component_root) {
    std::size_t position = 0;
    component_root->RestoreState(state.node_states, position);
  }
  if (state.parts & kUndoVariables) {
    for (const auto& v : state.variables)
      if (CSVarDescriptor* d = FindVariable(v.name)) {
        d->domain_min = v.domain_min;
        d->domain_max = v.domain_max;
        d->palette_min = v.palette_min;
        d->palette_max = v.palette_max;
      }
    scene_variable = state.scene_variable;
  }
  UpdatePlotFields();
  // Settings before states: a view's state is shown in the look it was kept with.
  if (state.parts & kUndoViewSettings) {
    if (IUndoableView* v = views_[kUndoStepScene]; v && !state.scene_settings.empty())
      v->RestoreViewSettings(state.scene_settings);
    if (IUndoableView* v = views_[kUndoStepSection]; v && !state.section_settings.empty())
      v->RestoreViewSettings(state.section_settings);
  }
  // A closed view has nothing to take back; a view refuses a state it cannot show.
  if (state.parts & kUndoViewStates) {
    if (IUndoableView* v = views_[kUndoStepScene]; v && !state.scene_view.empty()) v->RestoreViewState(state.scene_view);
    if (IUndoableView* v = views_[kUndoStepSection]; v && !state.section_view.empty()) v->RestoreViewState(state.section_view);
  }
  // The first node carrying 0x10 is the current one again.
  if (lost_current || !current_node) {
    current_node = nullptr;
    current_kind = 0;
    std::function<CObjManNode*(CObjManNode*)> find = [&](CObjManNode* n) -> CObjManNode* {
      if (!n) return nullptr;
      if (n->flags & kNodeCurrent) return n;
      for (auto& c : n->children)
        if (CObjManNode* f = find(c.get())) return f;
      return nullptr;
    };
    for (CObjManNode* root : {static_cast<CObjManNode*>(component_root.get()), static_cast<CObjManNode*>(sections.get()),
                              static_cast<CObjManNode*>(streamlines.get()), static_cast<CObjManNode*>(xy_plots.get()),
                              static_cast<CObjManNode*>(probes.get()), static_cast<CObjManNode*>(labels.get()),
                              static_cast<CObjManNode*>(tables.get())})
      if (CObjManNode* f = find(root)) {
        f->SetFlags(kNodeCurrent, 0);
        SelectNode(f);
        break;
      }
  }
  RederiveCurrentObjects();
  // Everything may have changed, but it is the same document (0x8000 would empty the windows
  // that keep something of it, such as the distance measure).
  UpdateViews(hints::kWholeState);
}

bool CPlot3DDoc::SaveSettings(const std::string& path, std::string& error) const {
  if (!sections) {
    error = "There is no result to save the settings of.";
    return false;
  }
  const std::vector<std::uint8_t> bytes = SettingsBytes();
  const bool ok = common::WriteFileReplacing(path, [&](std::FILE* f) {
    return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  });
  if (!ok) error = "The settings file \"" + path + "\" could not be written.";
  return ok;
}

std::vector<std::uint8_t> CPlot3DDoc::SettingsBytes() const {
  // The views' states and settings copies go with the plotting state, so that the file gives
  // back the pictures as they looked.
  auto state = Capture(kUndoAll | kUndoViewStates | kUndoViewSettings);
  return WithFooter(SaveState(*state, this));
}

bool CPlot3DDoc::LoadSettings(const std::string& path, std::string& error) {
  if (!sections) {
    error = "There is no result to apply the settings to.";
    return false;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) {
    error = "The settings file \"" + path + "\" could not be opened.";
    return false;
  }
  const auto size = common::StreamSize(f.get());
  if (!size || *size > kMaxSettingsFile) {
    error = "The settings file \"" + path + "\" is damaged or is not a settings file.";
    return false;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*size));
  if (std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
    error = "The settings file \"" + path + "\" could not be read.";
    return false;
  }
  return LoadSettingsBytes(bytes, path, error);
}

bool CPlot3DDoc::LoadSettingsBytes(std::span<const std::uint8_t> bytes, const std::string& where, std::string& error) {
  const std::string damaged = "The settings file \"" + where + "\" is damaged or is not a settings file.";
  if (!sections) {
    error = "There is no result to apply the settings to.";
    return false;
  }
  std::span<const std::uint8_t> archive;
  bool had_footer = false;
  // Files of other writers carry no footer: their archive must then read exactly to the end.
  if (!StripFooter(bytes, archive, had_footer) && had_footer) {
    error = damaged;
    return false;
  }
  std::unique_ptr<CPlot3DState> state;
  try {
    state = LoadState(archive, this);
  } catch (const common::ArchiveError&) {
    error = damaged;
    return false;
  } catch (const std::bad_alloc&) {
    error = damaged;
    return false;
  }
  // Nothing of the document changed before this point.
  BeginViewChange(state->parts);
  ApplyState(*state);
  EndViewChange();
  return true;
}

}  // namespace viewer
