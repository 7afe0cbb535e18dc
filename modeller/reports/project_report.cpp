#include "modeller/reports/project_report.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "common/text/date_time_text.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/project-io/report/report_writer_html.hpp"
#include "modeller/project-io/report/report_writer_xml.hpp"
#include "modeller/project-io/run-files/run_files.hpp"
#include "modeller/reports/object_sections.hpp"

namespace modeller {

namespace {

namespace report_section {
constexpr std::int32_t kEnclosure = 1, kGlobal = 2, kGrid = 3, kInterior = 4, kSolver = 6, kSummary = 7;
constexpr std::int32_t kStatistics = 9, kPicture3D = 10, kPicture2D = 11;
}  // namespace section

// The report settings' section bits.
namespace report_bits {
constexpr std::int32_t kInterior = 0x01, kEnclosure = 0x02, kGrid = 0x04, kSolver = 0x10, kGlobal = 0x20;
}

namespace report_element {
constexpr std::int32_t kFileName = 125, kDate = 112, kTime = 177, kModellerVersion = 415, kViewerVersion = 416;
constexpr std::int32_t kSolverVersion = 417, kNotes = 35, kTitle = 178, kSubject = 171, kAuthor = 92;
constexpr std::int32_t kCompany = 109, kComments = 108, kComponents = 209, kPowerGroup = 41, kTotalPower = 210;
constexpr std::int32_t kInteriorPower = 190, kEnclosurePower = 211, kPoweredComponents = 212, kSize = 156;
constexpr std::int32_t kRaisedFloor = 16, kDropCeiling = 17, kHeight = 258, kTileSize = 300, kLeakage = 301;
constexpr std::int32_t kSideType = 185, kGridSize = 30, kGridObject = 129, kNodes = 186, kCells = 187;
constexpr std::int32_t kMinCell = 188, kMaxCell = 189, kFirstAxis = 26, kNodesTable = 424, kCellsTable = 425;
}  // namespace element

// The groups of the sides in the order they are written: min x, max x, min y, ...
constexpr std::int32_t kSideGroups[6] = {18, 21, 19, 22, 20, 23};
// A side's property-set kind as the "Side Type" choice.
std::int32_t SideTypeValue(std::int32_t kind) {
  switch (kind) {
    case kPropsEWP: return 7;
    case kPropsEVT: return 8;
    case kPropsEFN: return 9;
    case kPropsEOP: return 10;
    case kPropsESW: return 11;
    default: return 19;
  }
}

void Quoted(CReportWriter& w, std::int32_t label, const std::string& text) {
  w.WriteLabel(label);
  w.WriteQuotedText(text);
}

void Summary(CReportWriter& w, CKelviaDoc& doc, const ProjectReportSources& sources) {
  w.BeginSection(report_section::kSummary, true);
  Quoted(w, report_element::kFileName, doc.GetPathName());
  Quoted(w, report_element::kDate, common::FormatLongDate(sources.now, sources.locale));
  Quoted(w, report_element::kTime, common::FormatTime(sources.now, sources.locale));
  Quoted(w, report_element::kModellerVersion, sources.modeller_version);
  Quoted(w, report_element::kViewerVersion, sources.viewer_version);
  Quoted(w, report_element::kSolverVersion, sources.solver_version);
  // Every document carries its properties object; the notes are the project's once one holds text.
  const CDocProperties* p = doc.GetDocProperties();
  if (p != nullptr && !(p->title.empty() && p->subject.empty() && p->author.empty() && p->company.empty() &&
                        p->comments.empty())) {
    w.BeginGroup(report_element::kNotes);
    Quoted(w, report_element::kTitle, p->title);
    Quoted(w, report_element::kSubject, p->subject);
    Quoted(w, report_element::kAuthor, p->author);
    Quoted(w, report_element::kCompany, p->company);
    Quoted(w, report_element::kComments, p->comments);
    w.EndGroup();
  }
  w.EndSection();
}

void Statistics(CReportWriter& w, CKelviaDoc& doc, CPreprocModelData* model) {
  ModelStatistics all, enclosure, interior;
  CPackageObj* root = doc.GetRoot();
  if (model != nullptr && root != nullptr) {
    model->CollectModelStatistics(all, root, true);
    if (root->GetEnclosure() != nullptr) model->CollectModelStatistics(enclosure, root->GetEnclosure(), true);
    if (root->GetInterior() != nullptr) model->CollectModelStatistics(interior, root->GetInterior(), true);
  }
  w.BeginSection(report_section::kStatistics, false);
  w.WriteLabel(report_element::kComponents);
  w.WriteInt(all.objects);
  w.BeginGroup(report_element::kPowerGroup);
  w.WriteLabel(report_element::kTotalPower);
  w.WriteDouble(enclosure.power + interior.power);
  w.WriteLabel(report_element::kInteriorPower);
  w.WriteDouble(interior.power);
  w.WriteLabel(report_element::kEnclosurePower);
  w.WriteDouble(enclosure.power);
  w.WriteLabel(report_element::kPoweredComponents);
  w.WriteInt(all.powered);
  w.EndGroup();
  WriteMarker(w, "<!--BEGIN VISTRANE MODEL STATISTICS-->");
  WriteMarker(w, "<!--END VISTRANE MODEL STATISTICS-->");
  w.EndSection();
}

common::CTransform RelativeToRoot(CNodeObj& node, CNodeObj* root) {
  common::CTransform t;
  GetRelativeTransform(t, &node, root);
  return t;
}

void Enclosure(CReportWriter& w, CKelviaDoc& doc) {
  CPackageObj* root = doc.GetRoot();
  w.BeginSection(report_section::kEnclosure, false);
  double size[3] = {0, 0, 0};
  root->GetSize(size);
  w.WriteLabel(report_element::kSize);
  w.WriteVector(size);
  if (const CRoomSettings* room = doc.GetRoomSettings()) {
    if (room->raisedFloor != 0) {
      w.BeginGroup(report_element::kRaisedFloor);
      labelled::Real(w, report_element::kHeight, room->floorHeight);
      labelled::Real(w, report_element::kTileSize, room->tileSize);
      labelled::Real(w, report_element::kLeakage, room->floorLeakage);
      w.EndGroup();
    }
    if (room->dropCeiling != 0) {
      w.BeginGroup(report_element::kDropCeiling);
      labelled::Real(w, report_element::kHeight, room->ceilingHeight);
      labelled::Real(w, report_element::kLeakage, room->ceilingLeakage);
      w.EndGroup();
    }
  }
  CEnclosureObj* enclosure = root->GetEnclosure();
  for (int i = 0; enclosure != nullptr && i < 6; ++i) {
    CESideObj* side = enclosure->GetSide(i);
    if (side == nullptr) continue;
    const common::CTransform at = RelativeToRoot(*side, root);
    const std::string path = GetNodePath(side, root, false);
    if (side->IsInReportList(root)) {
      CCompObj* comp = side->GetSideComp();
      const std::string marker = comp != nullptr ? MarkerName(*comp, root) : MarkerName(*side, root);
      WriteMarker(w, "<!--BEGIN KELVIA COMPONENT [" + marker + "]-->");
      w.BeginGroup(kSideGroups[i]);
      const std::int32_t kind = side->GetSideKind();
      w.WriteLabel(report_element::kSideType);
      w.WriteEnum(SideTypeValue(kind));
      if (CModelProps* set = side->FindSideProps(kind)) {
        set->WriteReport(w, at, comp, &doc);
        WritePropertyFields(w, *set, GetPropsKindName(kind));
      }
      WriteMarker(w, "<!--BEGIN VISTRANE COMPONENT [" + marker + "]-->");
      WriteMarker(w, "<!--END VISTRANE COMPONENT [" + marker + "]-->");
      ReportGroupChildren(w, doc, *side, 1, -1, at, path, {});
      w.EndGroup();
      WriteMarker(w, "<!--END KELVIA COMPONENT [" + marker + "]-->");
    } else {
      ReportGroupChildren(w, doc, *side, 1, -1, at, path, {});
    }
  }
  w.EndSection();
}

void Interior(CReportWriter& w, CKelviaDoc& doc, CPreprocModelData* model) {
  CPackageObj* root = doc.GetRoot();
  w.BeginSection(report_section::kInterior, true);
  ModelStatistics interior;
  if (model != nullptr && root->GetInterior() != nullptr)
    model->CollectModelStatistics(interior, root->GetInterior(), true);
  w.WriteLabel(report_element::kInteriorPower);
  w.WriteDouble(interior.power);
  if (CInteriorObj* inside = root->GetInterior())
    ReportGroupChildren(w, doc, *inside, 0, -1, RelativeToRoot(*inside, root), GetNodePath(inside, root, false), {});
  w.EndSection();
}

CGroupObj* OwnerOfGrid(CNodeObj* node, const CObjectGrid* grid) {
  CGroupObj* group = node != nullptr ? node->AsGroupObj() : nullptr;
  if (group == nullptr) return nullptr;
  if (group->GetObjectGrid() == grid) return group;
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i)
    if (CGroupObj* found = OwnerOfGrid(group->GetChildAt(i), grid)) return found;
  return nullptr;
}

void GridEntry(CReportWriter& w, CKelviaDoc& doc, const CSolverGrid& grid) {
  CGroupObj* owner = grid.GetObjectGrid() != nullptr ? OwnerOfGrid(doc.GetRoot(), grid.GetObjectGrid()) : nullptr;
  if (owner == nullptr) return;
  std::int64_t nodes = 1, cells = 1;
  double smallest = HUGE_VAL, largest = 0.0;
  for (int axis = 0; axis < 3; ++axis) {
    const CGridNodesArray& n = grid.Nodes(axis);
    nodes *= n.Count();
    cells *= std::max<std::int64_t>(n.Count() - 1, 0);
    for (std::int32_t j = 0; j + 2 < n.Count(); ++j) {
      const double width = 0.5 * (n.Coord(j + 2) - n.Coord(j));
      smallest = std::min(smallest, width);
      largest = std::max(largest, width);
    }
  }
  w.BeginGroup(report_element::kGridSize);
  Quoted(w, report_element::kGridObject, GetNodePath(owner, doc.GetRoot(), true));
  labelled::Integer(w, report_element::kNodes, nodes);
  labelled::Integer(w, report_element::kCells, cells);
  if (largest > 0.0) {
    labelled::Real(w, report_element::kMinCell, smallest);
    labelled::Real(w, report_element::kMaxCell, largest);
  }
  w.EndGroup();
  for (int axis = 0; axis < 3; ++axis) {
    const CGridNodesArray& n = grid.Nodes(axis);
    w.BeginGroup(report_element::kFirstAxis + axis);
    w.BeginTable(report_element::kNodesTable);
    for (std::int32_t j = 0; j < n.Count(); ++j) {
      w.WriteDouble(n.Coord(j));
      w.WriteEnum(static_cast<std::int32_t>(n.At(j)->GetKind()));
      w.NextRow();
    }
    w.EndTable();
    w.BeginTable(report_element::kCellsTable);
    for (std::int32_t j = 0; j + 1 < n.Count(); ++j) {
      w.WriteDouble(0.5 * (n.Coord(j) + n.Coord(j + 1)));
      w.NextRow();
    }
    w.EndTable();
    w.EndGroup();
  }
  for (const auto& child : grid.Children()) GridEntry(w, doc, *child);
}

// The picture is named whatever draws it: the modeller's view beside the report where a window
// shows one, else the viewer when it completes the report.
void Picture(CReportWriter& w, std::int32_t id, const char* file, bool three_d, const ProjectReportSources& sources) {
  if (sources.picture) sources.picture(file, three_d);
  w.BeginSection(id, false);
  w.WriteRaw(std::string("<img src='") + file + "' alt='" + (three_d ? "3D view of the model" : "Section of the model") +
             "'/><br>\n");
  w.EndSection();
}

// While it lives, an empty object list of the report settings holds every top-level object.
class DefaultReportObjects {
 public:
  DefaultReportObjects(CReportFileSettings* settings, CPackageObj* root) {
    if (settings == nullptr || root == nullptr || !settings->objects.empty()) return;
    settings_ = settings;
    const auto add_children = [&](CGroupObj* group) {
      if (group == nullptr) return;
      for (std::int32_t i = 0; i < group->GetChildCount(); ++i)
        settings->objects.push_back(GetNodePath(group->GetChildAt(i), root, true));
    };
    add_children(root->GetInterior());
    // The sides, and the fans, openings and patches each side holds.
    if (CEnclosureObj* enclosure = root->GetEnclosure()) {
      add_children(enclosure);
      for (std::int32_t i = 0; i < enclosure->GetChildCount(); ++i)
        if (CGroupObj* side = enclosure->GetChildAt(i)->AsGroupObj()) add_children(side);
    }
  }
  ~DefaultReportObjects() {
    if (settings_ != nullptr) settings_->objects.clear();
  }
  DefaultReportObjects(const DefaultReportObjects&) = delete;
  DefaultReportObjects& operator=(const DefaultReportObjects&) = delete;

 private:
  CReportFileSettings* settings_ = nullptr;
};

}  // namespace

void WriteProjectReportBody(CReportWriter& w, CKelviaDoc& doc, const ProjectReportSources& sources,
                            ProjectReportScope scope) {
  CProjectSettings* project = doc.GetProjectSettings();
  CReportFileSettings* settings = project != nullptr ? &project->ReportFile() : nullptr;
  // No object chosen yet: the report takes every top-level object, the interior's and the
  // enclosure's, for this report only (the project's choice stays empty).
  const DefaultReportObjects defaults(settings, doc.GetRoot());
  // While the switch is on the document answers every object as selected.
  const bool was_complete = settings != nullptr && settings->reportEverything;
  if (settings != nullptr && scope.complete) settings->reportEverything = true;
  const bool all = settings == nullptr || settings->reportEverything;
  const std::int32_t flags = settings != nullptr ? settings->sections : 0;
  auto selected = [&](std::int32_t bit) { return all || (flags & bit) != 0; };
  CPreprocModelData* model = nullptr;
  if (doc.GetRoot() != nullptr && (selected(report_bits::kInterior)) && sources.model_data) model = sources.model_data();

  Summary(w, doc, sources);
  if (selected(report_bits::kGlobal) && doc.GetGlobalSettings() != nullptr) {
    w.BeginSection(report_section::kGlobal, false);
    WriteGlobalSettingsReport(*doc.GetGlobalSettings(), &w, &doc);
    w.EndSection();
  }
  if (doc.GetRoot() != nullptr) {
    if (selected(report_bits::kInterior)) Statistics(w, doc, model);
    if (selected(report_bits::kEnclosure)) Enclosure(w, doc);
    if (selected(report_bits::kInterior)) Interior(w, doc, model);
  }
  if (selected(report_bits::kSolver) && doc.GetSolverSettings() != nullptr) {
    w.BeginSection(report_section::kSolver, false);
    WriteSolverSettingsReport(*doc.GetSolverSettings(), &w, &doc, -1);
    w.EndSection();
  }
  if (selected(report_bits::kGrid)) {
    w.BeginSection(report_section::kGrid, false);
    if (const CSolverGrid* grid = sources.grid ? sources.grid() : nullptr)
      for (const auto& child : grid->Children()) GridEntry(w, doc, *child);
    w.EndSection();
  }
  Picture(w, report_section::kPicture3D, "report-3d.png", true, sources);
  Picture(w, report_section::kPicture2D, "report-2d.png", false, sources);
  if (settings != nullptr) settings->reportEverything = was_complete;
}

bool WriteProjectReport(CKelviaDoc& doc, const std::string& path, int format, const ProjectReportSources& sources,
                        ProjectReportScope scope) {
  std::string target = path;
  if (target.empty()) {
    CProjectSettings* project = doc.GetProjectSettings();
    if (project == nullptr) return false;
    target = project->ReportFile().GetFullPath();
    format = project->ReportFile().kind;
  }
  CProjReportElementsInfo vocabulary;
  std::unique_ptr<CReportWriterToFile> w;
  if (format == kReportHtml)
    w = std::make_unique<CReportWriterHtml>(vocabulary, &sources.units);
  else if (format == kReportXml)
    w = std::make_unique<CReportWriterXml>(vocabulary, &sources.units);
  else
    return false;
  if (!w->Open(target)) return false;
  // The pictures go beside the report, under the names it gives them.
  ProjectReportSources beside = sources;
  if (sources.picture) {
    const std::string folder = std::filesystem::path(target).parent_path().string();
    beside.picture = [&sources, folder](const std::string& file, bool three_d) {
      return sources.picture((folder.empty() ? std::filesystem::path(file) : std::filesystem::path(folder) / file).string(),
                             three_d);
    };
  }
  WriteProjectReportBody(*w, doc, beside, scope);
  return w->Close();
}

}  // namespace modeller
