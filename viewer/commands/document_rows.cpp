#include "commands/document_rows.hpp"

#include <algorithm>
#include <cfloat>
#include <vector>

#include "commands/xy_history.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"
#include "document/update_hints.hpp"
#include "document/xy_plot_nodes.hpp"
#include "reader/time_steps.hpp"

namespace viewer {
namespace {

using Context = CommandContext;

CommandState Enabled(bool on) { return {on, false}; }

// Rules shared by several rows.
CommandState Always(const Context&, int) { return {true, false}; }
CommandState WithVelocity(const Context& c, int) { return Enabled(c.doc.velocity != nullptr); }
CommandState WithPaletteVariable(const Context& c, int) { return Enabled(c.host.PaletteVariable() != nullptr); }
CommandState ViewSwitch(const Context& c, int id) { return {true, c.host.GetViewSwitch(id)}; }

bool LineOfCurrentPointHoldsMoreThanTwo(const CPlot3DDoc& doc) {
  const CObjManNode* line = doc.current_node ? doc.current_node->parent : nullptr;
  return line && line->children.size() > 2;
}

// The commands a repeat may post again; any other last command repeats the ribbons.
bool Repeatable(int id) {
  return id == command::kCreateStreamline || id == command::kStreamlinePattern || id == command::kAnimateRibbons ||
         id == command::kStreamlineOptions || id == command::kAnimateRods;
}

CommandState DeleteRule(const Context& c, int) {
  const CPlot3DDoc& doc = c.doc;
  const int kind = doc.current_kind;
  if (kind == 7) return Enabled(LineOfCurrentPointHoldsMoreThanTwo(doc));
  return Enabled(kind == 3 || kind == 5 || kind == 6 || kind == 8 || kind == 9 || kind == 12 || kind == 14 ||
                 kind == 16 || (kind == 4 && doc.sections && !doc.sections->children.empty()) ||
                 // Probes, mark-ups and tables are cleared when they hold any.
                 ((kind == 11 || kind == 13 || kind == 15) && doc.current_node && !doc.current_node->children.empty()));
}

// Empties the probes', mark-ups' or tables' root group (the current one): every member removed as
// one undoable change, one update.
void ClearGroup(CPlot3DDoc& doc, CObjManNode& group) {
  const int kind = doc.current_kind;
  doc.BeginViewChange(kind == 11 ? kUndoProbes : kind == 13 ? kUndoLabels : kUndoTables);
  doc.BeginUpdateBatch();
  while (!group.children.empty()) {
    CObjManNode* last = group.children.back().get();
    if (kind == 11)
      doc.DeleteProbeNode(last);
    else if (kind == 13)
      doc.DeleteLabelNode(last);
    else
      doc.DeleteTableNode(last);
  }
  doc.EndUpdateBatch(true);
  doc.EndViewChange();
}

bool DeleteCurrent(Context& c, int) {
  CPlot3DDoc& doc = c.doc;
  CObjManNode* node = doc.current_node;
  switch (doc.current_kind) {
    case 3:
      doc.DeleteSectionNode(node);
      break;
    case 4:
      doc.DeleteSectionGroupNode(node);
      break;
    case 5:
      doc.DeleteStreamtraceNode(node);
      break;
    case 6:
      doc.DeleteStreamtraceGroupNode(node);
      break;
    case 12:
      doc.DeleteProbeNode(node);
      break;
    case 14:
      doc.DeleteLabelNode(node);
      break;
    case 16:
      doc.DeleteTableNode(node);
      break;
    case 7:
      doc.DeleteXyPlotPointNode(static_cast<CXyPlotPoint*>(node));
      break;
    case 8:
    case 9:
      doc.DeleteXyPlotNode(static_cast<CXyPlotNode*>(node));
      break;
    case 11:
    case 13:
    case 15:
      ClearGroup(doc, *node);
      break;
    default:
      break;
  }
  return true;
}

CommandState NormalRule(const Context& c, int id) {
  if (c.doc.current_kind != 3) return {};
  const CPlotSection* section = c.doc.GetCurrentSection();
  return {true, section && section->normal() == id - command::kZNormal};
}

bool SetNormal(Context& c, int id) {
  CPlot3DDoc& doc = c.doc;
  CPlotSection* section = doc.current_kind == 3 ? doc.GetCurrentSection() : nullptr;
  if (!section) return true;
  doc.BeginViewChange(kUndoSections);
  const std::uint64_t hints = doc.SetSectionNormal(id - command::kZNormal, section);
  if (!hints) {
    doc.EndViewChangeNoUndo();
    return true;
  }
  doc.UpdateViews(hints);
  doc.EndViewChange();
  return true;
}

bool CreateStreamline(Context& c, int id) {
  CPlot3DDoc& doc = c.doc;
  if (!doc.velocity) return false;
  doc.streamline_settings.nLastCommand = id;
  CObjManNode* group = nullptr;
  const CPlotStreamtrace* source = nullptr;
  if (doc.current_kind == 5 && doc.current_node) {
    group = doc.current_node->parent;
    source = doc.GetCurrentStreamtrace();
  } else if (doc.current_kind == 6) {
    group = doc.current_node;
  }
  doc.AddStreamtrace("", group, source, 1, nullptr, 0);
  return true;
}

bool StreamlinePattern(Context& c, int id) {
  if (!c.doc.velocity) return false;
  c.doc.streamline_settings.nLastCommand = id;
  c.host.RunStreamlinePatternDialog();
  return true;
}

bool AutomaticVisualization(Context& c, int id) {
  if (!c.doc.velocity) return false;
  // A press while the lines are being rebuilt (the progress window lets events through) is
  // ignored: running inside the first rebuild would free the lines it is still filling.
  if (c.doc.busy) return true;
  // The animation's particles move along the lines the rebuild is about to replace.
  c.host.StopStreamlineAnimation();
  AutoVisualizationResult r;
  c.host.RunWithProgress([&](ILoadProgress* progress) { r = c.doc.RunAutomaticVisualization(id, progress); });
  if (!r.handled) return false;
  if (!r.cancelled) c.host.PostToSceneView(command::kStartAnimation);
  return true;
}

bool RepeatStreamline(Context& c, int) {
  if (!c.doc.velocity) return false;
  const int last = c.doc.streamline_settings.nLastCommand;
  c.host.PostToMainWindow(Repeatable(last) ? last : command::kAnimateRibbons);
  return true;
}

bool RegularGrid(Context& c, int) {
  if (!c.doc.velocity || c.doc.RunRegularGridAnimation() < 0) return false;
  c.host.PostToSceneView(command::kStartAnimation);
  return true;
}

bool PaletteRange(Context& c, int id) {
  if (CSVarDescriptor* v = c.host.PaletteVariable()) {
    if (id == command::kDefaultRange)
      c.doc.SetSectionRange(v, v->domain_min, v->domain_max);
    else
      c.doc.SetSectionRange(v, v->frame_range().min, v->frame_range().max);
    c.host.RefreshPalette();
  }
  return true;
}

bool ComponentRange(Context& c, int) {
  CPlot3DDoc& doc = c.doc;
  CSVarDescriptor* v = c.host.SceneVariable();
  if (!v || !doc.current_node) return true;
  double lo = DBL_MAX, hi = -DBL_MAX;
  if (const auto* comp = dynamic_cast<const CObjManComp*>(doc.current_node)) {
    GetVariableRange(*comp, v, lo, hi);
  } else {
    for (const auto& child : doc.current_node->children)
      if (const auto* part = dynamic_cast<const CObjManComp*>(child.get())) GetVariableRange(*part, v, lo, hi);
  }
  if (lo == DBL_MAX || hi == -DBL_MAX) return true;
  doc.SetSectionRange(v, lo, hi);
  c.host.ShowVariableInScene(v);
  return true;
}

CommandState SectionRangeRule(const Context& c, int) {
  const CPlotSection* section = c.doc.GetCurrentSection();
  return Enabled(section && section->extremes().valid && section->extremes().min < DBL_MAX &&
                 section->extremes().max > -DBL_MAX);
}

bool SectionRange(Context& c, int) {
  if (const CPlotSection* section = c.doc.GetCurrentSection(); section && section->extremes().valid)
    if (const CSVarDescriptor* shown = section->scalar_variable())
      if (CSVarDescriptor* v = c.doc.FindVariable(shown->name()))
        c.doc.SetSectionRange(v, section->extremes().min, section->extremes().max);
  return true;
}

bool StreamlineRange(Context& c, int) {
  if (const CPlotStreamtrace* line = c.doc.GetCurrentStreamtrace())
    if (const CSVarDescriptor* colour = c.doc.GetStreamlineVariable())
      if (CSVarDescriptor* v = c.doc.FindVariable(colour->name()); v && !line->points().empty()) {
        double lo = DBL_MAX, hi = -DBL_MAX;
        for (const StreamPoint& p : line->points()) {
          lo = std::min(lo, p.value);
          hi = std::max(hi, p.value);
        }
        c.doc.SetSectionRange(v, lo, hi);
        c.host.ShowVariableInScene(v);
      }
  return true;
}

bool CreateXyPlot(Context& c, int) {
  CXyPlotSingleGraph* plot = c.doc.AddXyPlot("", nullptr, true);
  if (!plot) return false;
  CollectXyHistory(c.doc, *plot);
  c.host.OpenXyPlotWindow();
  return true;
}

bool AddXyGraph(Context& c, int) {
  CXyPlotSingleGraph* graph = c.doc.AddGraphToXyPlot();
  if (!graph) return false;
  CollectXyHistory(c.doc, *graph);
  c.host.OpenXyPlotWindow();
  return true;
}

// After the current point, half way to the next; after the last (or on the plot itself), one
// step of the last segment further, kept inside the domain.
bool AddXyPoint(Context& c, int) {
  CPlot3DDoc& doc = c.doc;
  CXyPlotSingleGraph* plot = doc.current_kind == 8   ? static_cast<CXyPlotSingleGraph*>(doc.current_node)
                             : doc.current_kind == 7 ? dynamic_cast<CXyPlotSingleGraph*>(doc.current_node->parent)
                                                     : nullptr;
  if (!plot || plot->children.size() < 2) return false;
  const std::vector<Point3> points = plot->UserPoints();
  const long last = static_cast<long>(points.size()) - 1;
  const long after = doc.current_kind == 7 ? plot->IndexOfChild(doc.current_node) : last;
  const auto mix = [](const Point3& a, const Point3& b, double t) {
    return Point3{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
  };
  const std::size_t i = static_cast<std::size_t>(after);
  const Point3 at =
      after < last ? mix(points[i], points[i + 1], 0.5) : doc.ClampInsideDomain(mix(points[i - 1], points[i], 2.0));
  return doc.InsertXyPlotPoint(plot, at, after + 1) != nullptr;
}

bool ProjectReport(Context& c, int) {
  CPlot3DDoc& doc = c.doc;
  if (!doc.report) return true;
  // The program's choices: the dialog starts from the last ones and keeps the new ones.
  CReportSettings& settings = doc.report_settings;
  c.host.EnableViewFrames(false);
  if (c.host.RunReportFileDialog(settings)) {
    const ReportTexts texts = BuildProjectReportTexts(doc);
    UpdateProjectReport(doc, settings, texts, c.host.ReportPictures());
  }
  c.host.EnableViewFrames(true);
  return true;
}

std::vector<DocumentCommandRow> BuildRows() {
  using C = Context;
  const auto own_window = [](DocumentCommandRow row) {
    row.own_window = true;
    return row;
  };
  std::vector<DocumentCommandRow> rows = {
      {command::kDelete, "", "Del", "Delete (Del)", false, false, DeleteRule, DeleteCurrent},
      {command::kCreateSection, "&Create Section", "", "Create Section", false, false, Always,
       [](C& c, int) {
         c.doc.AddSection("", true, nullptr, nullptr);
         return true;
       }},
      {command::kSetPosition, "", "", "Set Position", false, false,
       [](const C& c, int) { return Enabled(c.doc.current_kind == 3); },
       [](C& c, int) {
         c.host.ShowSectionPosition();
         return true;
       }},
      {command::kXNormal, "&X Normal", "Ctrl+1", "X Normal (Ctrl+1)", true, false, NormalRule, SetNormal},
      {command::kYNormal, "&Y Normal", "Ctrl+2", "Y Normal (Ctrl+2)", true, false, NormalRule, SetNormal},
      {command::kZNormal, "&Z Normal", "Ctrl+3", "Z Normal (Ctrl+3)", true, false, NormalRule, SetNormal},
      {command::kCreateStreamline, "&Create Streamline", "Ins", "Create Streamline", false, false, WithVelocity,
       CreateStreamline},
      own_window({command::kStartAnimation, "&Start Animation", "", "Start Animation", false, false,
                  [](const C& c, int) { return Enabled(c.doc.streamlines && c.doc.streamlines->CountLeaves() >= 1); },
                  [](C& c, int) {
                    c.host.ShowAnimationBar();
                    c.host.ToggleStreamlineAnimation();
                    return true;
                  }}),
      own_window({command::kStreamlinePattern, "Cr&eate Streamlines Pattern...", "", "Create Streamlines Pattern",
                  false, false, WithVelocity, StreamlinePattern}),
      {command::kAnimateRibbons, "Animate by &Ribbons", "", "Animate by Ribbons", false, false, WithVelocity,
       AutomaticVisualization},
      {command::kAnimateRods, "Animate by R&ods", "", "Animate by Rods", false, false, WithVelocity,
       AutomaticVisualization},
      {command::kAnimateParticles, "Animate by &Particles", "", "Visualize Flow", false, false, WithVelocity,
       AutomaticVisualization},
      {command::kRepeatStreamline, "", "", "Repeat Streamline Command", false, false, WithVelocity, RepeatStreamline},
      {command::kRegularGrid, "", "", "Regular Streamline Grid", false, false, WithVelocity, RegularGrid},
      {command::kDefaultRange, "", "", "Default Range", false, false, WithPaletteVariable, PaletteRange},
      {command::kComponentRange, "&Component Range", "", "Component Range", false, false,
       [](const C& c, int) {
         return Enabled(c.host.HasSceneView() && (c.doc.current_kind == 1 || c.doc.current_kind == 2));
       },
       ComponentRange},
      own_window({command::kVariableRange, "", "", "Variable Range", false, false, WithPaletteVariable,
                  [](C& c, int) {
                    c.host.RunVariableRangeDialog();
                    return true;
                  }}),
      {command::kFrameRange, "", "", "Frame Range", false, false, WithPaletteVariable, PaletteRange},
      {command::kSectionRange, "&Section Range", "", "Section Range", false, false, SectionRangeRule, SectionRange},
      {command::kStreamlineRange, "&Streamline Range", "", "Streamline Range", false, false,
       [](const C& c, int) { return Enabled(c.doc.GetCurrentStreamtrace() && c.doc.GetStreamlineVariable()); },
       StreamlineRange},
      own_window({command::kCreateXyPlot, "Create &XY Plot", "", "Create plot", false, false, Always, CreateXyPlot}),
      own_window({command::kAddPoint, "&Add Point", "", "Add Point", false, false,
                  [](const C& c, int) { return Enabled(c.doc.current_kind == 7 || c.doc.current_kind == 8); },
                  AddXyPoint}),
      own_window({command::kResetXyPlot, "&Reset XY plot", "", "Reset XY plot", false, false,
                  [](const C& c, int) {
                    return Enabled(c.doc.GetCurrentSingleGraph() && c.doc.GetCurrentSingleGraph()->children.size() > 2);
                  },
                  [](C& c, int) {
                    c.doc.ResetXyPlot(nullptr);
                    return true;
                  }}),
      own_window({command::kDeletePoint, "&Delete Point", "", "Delete Point", false, false,
                  [](const C& c, int) {
                    return Enabled(c.doc.current_kind == 7 && LineOfCurrentPointHoldsMoreThanTwo(c.doc));
                  },
                  [](C& c, int) {
                    if (c.doc.current_kind == 7)
                      c.doc.DeleteXyPlotPointNode(static_cast<CXyPlotPoint*>(c.doc.current_node));
                    return true;
                  }}),
      own_window({command::kXyAddGraph, "Add &Graph", "", "Add a graph of another variable to the plot", false, false,
                  [](const C& c, int) { return Enabled(c.doc.GetCurrentXyPlot() != nullptr); }, AddXyGraph}),
      own_window({command::kXySeparateGraphs, "&Separate Graphs", "", "Show the plot's graphs as plots of their own",
                  false, false, [](const C& c, int) { return Enabled(c.doc.ActiveMultipleGraphs() != nullptr); },
                  [](C& c, int) { return c.doc.SeparateXyGraphs(); }}),
      own_window({command::kProjectReport, "&Project Report", "", "Project Report", false, false,
                  [](const C& c, int) { return Enabled(c.doc.report != nullptr); }, ProjectReport}),
  };
  // How the components show: the whole model, one look each.
  for (const auto& [id, label, tip] :
       {std::tuple{command::kWireframe, "Wireframe", "Wireframe"},
        std::tuple{command::kComponentTypeColour, "Component-type color", "Component-type colors"},
        std::tuple{command::kCustomColour, "Custom color/texture", "Custom colors/textures"},
        std::tuple{command::kVariableColour, "Variable color", "Variable color"},
        std::tuple{command::kVariableMaxColour, "Variable Max color", "Variable Max color"}})
    rows.push_back({id, label, "", tip, false, false, Always, [](C& c, int look) {
                      c.doc.ApplyNodeCommand(c.doc.component_root.get(), look - command::kWireframe);
                      return true;
                    }});
  const std::vector<DocumentCommandRow> rest = {
      {command::kOptions, "&Options", "O", "Options", true, false,
       [](const C& c, int) {
         return CommandState{true, c.host.IsOptionsVisible()};
       },
       [](C& c, int) {
         c.host.ToggleOptionsDialog(-1, -1);
         return true;
       }},
      // The XY view's switches.
      own_window({command::kShowGrid, "Show &Grid", "", "Show grid on view", true, false, ViewSwitch,
                  [](C& c, int id) {
                    c.host.ToggleViewSwitch(id);
                    c.doc.UpdateViews(hints::kXyLook);
                    return true;
                  }}),
      own_window({command::kShowCoordinates, "Show &Coordinates", "", "Show coordinates labels", true, false,
                  ViewSwitch,
                  [](C& c, int id) {
                    c.host.ToggleViewSwitch(id);
                    c.doc.UpdateViews(hints::kXyLook);
                    return true;
                  }}),
      {command::kFog, "Visualize Scalar Using &Fog", "", "Visualize Scalar Using Fog", true, false,
       [](const C& c, int) {
         const bool scene = c.host.HasSceneView();
         return CommandState{scene, scene && c.host.IsFogOn()};
       },
       [](C& c, int) {
         c.host.ToggleFog();
         return true;
       }},
      own_window({command::kPcbReport, "PC&Bs Report", "", "PCBs Report", false, false,
                  [](const C& c, int) { return Enabled(c.doc.pcb); },
                  [](C& c, int) {
                    c.host.ShowPcbComponentsDialog();
                    return true;
                  }}),
      {command::kSurfaceKinds, "", "Ctrl+Shift+E", "Solid surfaces", false, false, Always,
       [](C& c, int id) {
         c.host.ToggleViewSwitch(id);
         return true;
       }},
      own_window({command::kFindObjects, "&Find Objects", "Ctrl+F", "Find Objects", false, false, Always,
                  [](C& c, int) {
                    c.host.RunFindObjectDialog();
                    return true;
                  }}),
      own_window({command::kCreateTable, "&Create Results Table", "", "Create Results Table", false, false,
                  [](const C& c, int) { return Enabled(c.doc.ready != 0); },
                  [](C& c, int) { return CreateResultsTable(c, nullptr); }}),
      {command::kUndo, "&Undo", "Ctrl+Z", "Undo (Ctrl+Z)", false, false,
       [](const C& c, int) { return Enabled(c.doc.CanUndo()); },
       [](C& c, int) {
         c.doc.UndoViewChange();
         return true;
       }},
      {command::kRedo, "&Redo", "Ctrl+A", "Redo (Ctrl+A)", false, false,
       [](const C& c, int) { return Enabled(c.doc.CanRedo()); },
       [](C& c, int) {
         c.doc.RedoViewChange();
         return true;
       }},
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  // "&Unhide Recently Hidden Objects": the newest first; each enabled while that many are hidden.
  for (int id = command::kUnhideFirst; id <= command::kUnhideLast; ++id)
    rows.push_back(
        {id,
         id == command::kUnhideFirst ? "Last Hidden Object"
                                     : "&" + std::to_string(id - command::kUnhideFirst + 1) + " Hidden Object",
         "", "Unhide", false, false,
         [](const C& c, int row) {
           return Enabled(c.doc.RecentlyHiddenCount() > static_cast<std::size_t>(row - command::kUnhideFirst));
         },
         [](C& c, int row) {
           c.doc.UnhideRecent(static_cast<std::size_t>(row - command::kUnhideFirst));
           return true;
         }});
  return rows;
}

}  // namespace

std::span<const DocumentCommandRow> DocumentCommandRows() {
  static const std::vector<DocumentCommandRow> rows = BuildRows();
  return rows;
}

const DocumentCommandRow* FindDocumentCommandRow(int id) {
  for (const DocumentCommandRow& row : DocumentCommandRows())
    if (row.id == id) return &row;
  return nullptr;
}

bool CreateResultsTable(CommandContext& c, const CObjManNode* node) {
  CPlot3DDoc& doc = c.doc;
  if (!doc.tables) return false;
  c.host.EnableViewFrames(false);
  std::unique_ptr<CObjManTable> table = MakeResultsTable(*doc.tables);
  if (node) table->AddColumn(GetPathName(*node));
  if (c.host.RunResultsTableDialog(*table)) {
    c.host.ShowObjectsManager();
    doc.AddTableNode(std::move(table));
  }
  c.host.EnableViewFrames(true);
  return true;
}

}  // namespace viewer
