#include "commands/doc_commands.hpp"

#include <algorithm>
#include <cfloat>

#include "commands/xy_history.hpp"
#include "document/component_nodes.hpp"
#include "document/xy_plot_nodes.hpp"
#include "document/plot_document.hpp"
#include "document/update_hints.hpp"
#include "reader/time_steps.hpp"

namespace viewer {

namespace {

bool IsStreamlineCommand(int id) {
  switch (id) {
    case command::kCreateStreamline: case command::kStreamlinePattern: case command::kAnimateRibbons:
    case command::kAnimateRods: case command::kAnimateParticles: case command::kRepeatStreamline:
    case command::kRegularGrid:
      return true;
    default:
      return false;
  }
}

// The commands a repeat may post again; any other last command repeats the ribbons.
bool Repeatable(int id) {
  return id == command::kCreateStreamline || id == command::kStreamlinePattern || id == command::kAnimateRibbons ||
         id == command::kStreamlineOptions || id == command::kAnimateRods;
}

}  // namespace

bool CDocumentCommands::StreamlineCommandsEnabled() const { return doc_.velocity != nullptr; }

bool CDocumentCommands::AddXyPoint() {
  // After the current point, half way to the next; after the last (or on the plot itself), one
  // step of the last segment further, kept inside the domain.
  CXyPlotSingleGraph* plot = doc_.current_kind == 8 ? static_cast<CXyPlotSingleGraph*>(doc_.current_node)
                             : doc_.current_kind == 7 ? dynamic_cast<CXyPlotSingleGraph*>(doc_.current_node->parent)
                                                      : nullptr;
  if (!plot || plot->children.size() < 2) return false;
  const std::vector<Point3> points = plot->UserPoints();
  const long last = static_cast<long>(points.size()) - 1;
  const long after = doc_.current_kind == 7 ? plot->IndexOfChild(doc_.current_node) : last;
  const auto mix = [](const Point3& a, const Point3& b, double t) {
    return Point3{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
  };
  const std::size_t i = static_cast<std::size_t>(after);
  const Point3 at = after < last ? mix(points[i], points[i + 1], 0.5) : doc_.ClampInsideDomain(mix(points[i - 1], points[i], 2.0));
  return doc_.InsertXyPlotPoint(plot, at, after + 1) != nullptr;
}

bool CDocumentCommands::LineOfCurrentPointHoldsMoreThanTwo() const {
  const CObjManNode* line = doc_.current_node ? doc_.current_node->parent : nullptr;
  return line && line->children.size() > 2;
}

CommandState CDocumentCommands::Update(int id) const {
  const int kind = doc_.current_kind;
  CommandState s;
  if (IsStreamlineCommand(id)) {
    s.enabled = StreamlineCommandsEnabled();
    return s;
  }
  if (id >= command::kUnhideFirst && id <= command::kUnhideLast) {
    s.enabled = doc_.RecentlyHiddenCount() > static_cast<std::size_t>(id - command::kUnhideFirst);
    return s;
  }
  if (id >= command::kWireframe && id <= command::kVariableMaxColour) return {true, false};
  switch (id) {
    case command::kDelete:
      s.enabled = kind == 3 || kind == 5 || kind == 6 || kind == 8 || kind == 9 || kind == 12 || kind == 14 ||
                  kind == 16 || (kind == 4 && doc_.sections && !doc_.sections->children.empty()) ||
                  // Probes, mark-ups and tables are cleared when they hold any.
                  ((kind == 11 || kind == 13 || kind == 15) && doc_.current_node && !doc_.current_node->children.empty());
      if (kind == 7) s.enabled = LineOfCurrentPointHoldsMoreThanTwo();
      break;
    case command::kCreateSection:
    case command::kCreateXyPlot:
    case command::kFindObjects:
    case command::kSurfaceKinds:
      s.enabled = true;
      break;
    case command::kSetPosition:
      s.enabled = kind == 3;
      break;
    case command::kZNormal:
    case command::kYNormal:
    case command::kXNormal:
      if (kind == 3) {
        const CPlotSection* section = doc_.GetCurrentSection();
        s.enabled = true;
        s.checked = section && section->normal() == id - command::kZNormal;
      }
      break;
    case command::kStartAnimation:
      s.enabled = doc_.streamlines && doc_.streamlines->CountLeaves() >= 1;
      break;
    case command::kDefaultRange:
    case command::kVariableRange:
    case command::kFrameRange:
      s.enabled = host_.PaletteVariable() != nullptr;
      break;
    case command::kComponentRange:
      s.enabled = host_.HasSceneView() && (kind == 1 || kind == 2);
      break;
    case command::kSectionRange: {
      const CPlotSection* section = doc_.GetCurrentSection();
      s.enabled = section && section->extremes().valid && section->extremes().min < DBL_MAX &&
                  section->extremes().max > -DBL_MAX;
      break;
    }
    case command::kStreamlineRange:
      s.enabled = doc_.GetCurrentStreamtrace() && doc_.GetStreamlineVariable();
      break;
    case command::kAddPoint:
      s.enabled = kind == 7 || kind == 8;
      break;
    case command::kResetXyPlot:
      s.enabled = doc_.GetCurrentSingleGraph() && doc_.GetCurrentSingleGraph()->children.size() > 2;
      break;
    case command::kDeletePoint:
      s.enabled = kind == 7 && LineOfCurrentPointHoldsMoreThanTwo();
      break;
    case command::kXyAddGraph:
      s.enabled = doc_.GetCurrentXyPlot() != nullptr;
      break;
    case command::kXySeparateGraphs:
      s.enabled = doc_.ActiveMultipleGraphs() != nullptr;
      break;
    case command::kProjectReport:
      s.enabled = doc_.report != nullptr;
      break;
    case command::kOptions:
      s.enabled = true;
      s.checked = host_.IsOptionsVisible();
      break;
    case command::kShowGrid:
    case command::kShowCoordinates:
      s.enabled = true;
      s.checked = host_.GetViewSwitch(id);
      break;
    case command::kFog:
      s.enabled = host_.HasSceneView();
      s.checked = s.enabled && host_.IsFogOn();
      break;
    case command::kPcbReport:
      s.enabled = doc_.pcb;
      break;
    case command::kCreateTable:
      s.enabled = doc_.ready != 0;
      break;
    case command::kUndo:
      s.enabled = doc_.CanUndo();
      break;
    case command::kRedo:
      s.enabled = doc_.CanRedo();
      break;
    default:
      break;
  }
  return s;
}

bool CDocumentCommands::Execute(int id) {
  CStreamtraceSettings& settings = doc_.streamline_settings;
  if (IsStreamlineCommand(id) && !StreamlineCommandsEnabled()) return false;
  if (id >= command::kUnhideFirst && id <= command::kUnhideLast) {
    doc_.UnhideRecent(static_cast<std::size_t>(id - command::kUnhideFirst));
    return true;
  }
  if (id >= command::kWireframe && id <= command::kVariableMaxColour) {
    doc_.ApplyNodeCommand(doc_.component_root.get(), id - command::kWireframe);
    return true;
  }
  switch (id) {
    case command::kDelete:
      return DeleteCurrent();
    case command::kCreateSection:
      doc_.AddSection("", true, nullptr, nullptr);
      return true;
    case command::kSetPosition:
      host_.ShowSectionPosition();
      return true;
    case command::kZNormal:
    case command::kYNormal:
    case command::kXNormal: {
      CPlotSection* section = doc_.current_kind == 3 ? doc_.GetCurrentSection() : nullptr;
      if (!section) return true;
      doc_.BeginViewChange(kUndoSections);
      const std::uint64_t hints = doc_.SetSectionNormal(id - command::kZNormal, section);
      if (!hints) {
        doc_.EndViewChangeNoUndo();
        return true;
      }
      doc_.UpdateViews(hints);
      doc_.EndViewChange();
      return true;
    }
    case command::kCreateStreamline:
      settings.nLastCommand = id;
      CreateStreamline();
      return true;
    case command::kStartAnimation:
      host_.ShowAnimationBar();
      host_.ToggleStreamlineAnimation();
      return true;
    case command::kStreamlinePattern:
      settings.nLastCommand = id;
      host_.RunStreamlinePatternDialog();
      return true;
    case command::kAnimateRibbons:
    case command::kAnimateRods:
    case command::kAnimateParticles: {
      AutoVisualizationResult r;
      host_.RunWithProgress([&](ILoadProgress* progress) { r = doc_.RunAutomaticVisualization(id, progress); });
      if (!r.handled) return false;
      if (!r.cancelled) host_.PostToSceneView(command::kStartAnimation);
      return true;
    }
    case command::kRepeatStreamline:
      host_.PostToMainWindow(Repeatable(settings.nLastCommand) ? settings.nLastCommand : command::kAnimateRibbons);
      return true;
    case command::kRegularGrid:
      if (doc_.RunRegularGridAnimation() < 0) return false;
      host_.PostToSceneView(command::kStartAnimation);
      return true;
    case command::kDefaultRange:
    case command::kFrameRange:
      if (CSVarDescriptor* v = host_.PaletteVariable()) {
        if (id == command::kDefaultRange)
          doc_.SetSectionRange(v, v->domain_min, v->domain_max);
        else
          doc_.SetSectionRange(v, v->frame_range().min, v->frame_range().max);
        host_.RefreshPalette();
      }
      return true;
    case command::kComponentRange:
      ComponentRange();
      return true;
    case command::kVariableRange:
      host_.RunVariableRangeDialog();
      return true;
    case command::kSectionRange:
      if (const CPlotSection* section = doc_.GetCurrentSection(); section && section->extremes().valid)
        if (const CSVarDescriptor* shown = section->scalar_variable())
          if (CSVarDescriptor* v = doc_.FindVariable(shown->name()))
            doc_.SetSectionRange(v, section->extremes().min, section->extremes().max);
      return true;
    case command::kStreamlineRange:
      if (const CPlotStreamtrace* line = doc_.GetCurrentStreamtrace())
        if (const CSVarDescriptor* colour = doc_.GetStreamlineVariable())
          if (CSVarDescriptor* v = doc_.FindVariable(colour->name()); v && !line->points().empty()) {
            double lo = DBL_MAX, hi = -DBL_MAX;
            for (const StreamPoint& p : line->points()) {
              lo = std::min(lo, p.value);
              hi = std::max(hi, p.value);
            }
            doc_.SetSectionRange(v, lo, hi);
            host_.ShowVariableInScene(v);
          }
      return true;
    case command::kCreateXyPlot: {
      CXyPlotSingleGraph* plot = doc_.AddXyPlot("", nullptr, true);
      if (!plot) return false;
      CollectXyHistory(doc_, *plot);
      host_.OpenXyPlotWindow();
      return true;
    }
    case command::kAddPoint:
      return AddXyPoint();
    case command::kResetXyPlot:
      doc_.ResetXyPlot(nullptr);
      return true;
    case command::kDeletePoint:
      if (doc_.current_kind == 7) doc_.DeleteXyPlotPointNode(static_cast<CXyPlotPoint*>(doc_.current_node));
      return true;
    case command::kXyAddGraph: {
      CXyPlotSingleGraph* graph = doc_.AddGraphToXyPlot();
      if (!graph) return false;
      CollectXyHistory(doc_, *graph);
      host_.OpenXyPlotWindow();
      return true;
    }
    case command::kXySeparateGraphs:
      return doc_.SeparateXyGraphs();
    case command::kProjectReport:
      return ProjectReport();
    case command::kOptions:
      host_.ToggleOptionsDialog(-1, -1);
      return true;
    case command::kShowGrid:
    case command::kShowCoordinates:
      host_.ToggleViewSwitch(id);
      doc_.UpdateViews(hints::kXyLook);
      return true;
    case command::kSurfaceKinds:
      host_.ToggleViewSwitch(id);
      return true;
    case command::kFog:
      host_.ToggleFog();
      return true;
    case command::kPcbReport:
      host_.ShowPcbComponentsDialog();
      return true;
    case command::kFindObjects:
      host_.RunFindObjectDialog();
      return true;
    case command::kCreateTable:
      return CreateTable(nullptr);
    case command::kUndo:
      doc_.UndoViewChange();
      return true;
    case command::kRedo:
      doc_.RedoViewChange();
      return true;
    default:
      return false;  // the XY plot commands wait for the XY plots
  }
}

bool CDocumentCommands::CreateTableFor(const CObjManNode* node) { return CreateTable(node); }

bool CDocumentCommands::CreateTable(const CObjManNode* node) {
  if (!doc_.tables) return false;
  host_.EnableViewFrames(false);
  std::unique_ptr<CObjManTable> table = MakeResultsTable(*doc_.tables);
  if (node) table->AddColumn(GetPathName(*node));
  if (host_.RunResultsTableDialog(*table)) {
    host_.ShowObjectsManager();
    doc_.AddTableNode(std::move(table));
  }
  host_.EnableViewFrames(true);
  return true;
}

bool CDocumentCommands::DeleteCurrent() {
  CObjManNode* node = doc_.current_node;
  switch (doc_.current_kind) {
    case 3: doc_.DeleteSectionNode(node); break;
    case 4: doc_.DeleteSectionGroupNode(node); break;
    case 5: doc_.DeleteStreamtraceNode(node); break;
    case 6: doc_.DeleteStreamtraceGroupNode(node); break;
    case 12: doc_.DeleteProbeNode(node); break;
    case 14: doc_.DeleteLabelNode(node); break;
    case 16: doc_.DeleteTableNode(node); break;
    case 7: doc_.DeleteXyPlotPointNode(static_cast<CXyPlotPoint*>(node)); break;
    case 8: case 9: doc_.DeleteXyPlotNode(static_cast<CXyPlotNode*>(node)); break;
    case 11: case 13: case 15: ClearGroup(*node); break;
    default: break;
  }
  return true;
}

void CDocumentCommands::ClearGroup(CObjManNode& group) {
  // Every member removed as one undoable change, one update.
  const std::uint32_t part = doc_.current_kind == 11 ? kUndoProbes : doc_.current_kind == 13 ? kUndoLabels : kUndoTables;
  doc_.BeginViewChange(part);
  doc_.BeginUpdateBatch();
  while (!group.children.empty()) {
    CObjManNode* last = group.children.back().get();
    if (doc_.current_kind == 11) doc_.DeleteProbeNode(last);
    else if (doc_.current_kind == 13) doc_.DeleteLabelNode(last);
    else doc_.DeleteTableNode(last);
  }
  doc_.EndUpdateBatch(true);
  doc_.EndViewChange();
}

void CDocumentCommands::CreateStreamline() {
  CObjManNode* group = nullptr;
  const CPlotStreamtrace* source = nullptr;
  if (doc_.current_kind == 5 && doc_.current_node) {
    group = doc_.current_node->parent;
    source = doc_.GetCurrentStreamtrace();
  } else if (doc_.current_kind == 6) {
    group = doc_.current_node;
  }
  doc_.AddStreamtrace("", group, source, 1, nullptr, 0);
}

void CDocumentCommands::ComponentRange() {
  CSVarDescriptor* v = host_.SceneVariable();
  if (!v || !doc_.current_node) return;
  double lo = DBL_MAX, hi = -DBL_MAX;
  if (const auto* comp = dynamic_cast<const CObjManComp*>(doc_.current_node)) {
    GetVariableRange(*comp, v, lo, hi);
  } else {
    for (const auto& child : doc_.current_node->children)
      if (const auto* c = dynamic_cast<const CObjManComp*>(child.get())) GetVariableRange(*c, v, lo, hi);
  }
  if (lo == DBL_MAX || hi == -DBL_MAX) return;
  doc_.SetSectionRange(v, lo, hi);
  host_.ShowVariableInScene(v);
}

bool CDocumentCommands::ProjectReport() {
  if (!doc_.report) return true;
  // The program's choices: the dialog starts from the last ones and keeps the new ones.
  CReportSettings& settings = doc_.report_settings;
  host_.EnableViewFrames(false);
  if (host_.RunReportFileDialog(settings)) {
    const ReportTexts texts = BuildProjectReportTexts(doc_);
    UpdateProjectReport(doc_, settings, texts, host_.ReportPictures());
  }
  host_.EnableViewFrames(true);
  return true;
}

}  // namespace viewer
