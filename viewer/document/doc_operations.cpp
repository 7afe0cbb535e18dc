// The document's operations on sections, streamlines, probes and mark-ups: each keeps the tree
// and the plot objects consistent, records one undo step and tells the views with hints.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>

#include "document/plot_document.hpp"
#include "document/update_hints.hpp"

namespace viewer {

namespace {

constexpr std::uint64_t kHintCurrentSection = hints::kCurrentSection, kHintSections = hints::kSections,
                        kHintSectionDisplay = hints::kSectionDisplay, kHintStreamlines = hints::kStreamlines,
                        kHintStreamlineLook = hints::kStreamlineLook, kHintProbes = hints::kProbes,
                        kHintLabels = hints::kLabels;

std::string Numbered(const char* pattern, long n) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, n);
  return buffer;
}

// The first name of the pattern, numbered from 1 to `last`, that no leaf of the group for which
// `owns` holds bears; empty when all are taken.
template <class Owns>
std::string FreeName(CObjManNode* group, const char* pattern, long last, Owns owns) {
  std::vector<std::string> taken;
  if (group)
    for (auto it = CObjManIterator::Begin(*group), end = CObjManIterator::End(*group); !(it == end); ++it)
      if (owns(*it)) taken.push_back((*it)->name);
  // With k names taken one of the first k + 1 numbers is free: each taken name marks the number
  // it bears, read back from between the pattern's fixed parts (a regular grid of streamlines
  // names hundreds, and sorting every name for each new one had made that quadratic).
  const std::string_view form(pattern);
  const std::size_t slot = form.find("%ld");
  const bool one_slot = slot != std::string_view::npos && form.find('%', slot + 3) == std::string_view::npos &&
                        form.find('%') == slot && form.size() + 24 < 64;  // Numbered's buffer: never cut
  if (!one_slot) {
    std::sort(taken.begin(), taken.end());
    for (long n = 1; n <= last; ++n) {
      std::string name = Numbered(pattern, n);
      if (!std::binary_search(taken.begin(), taken.end(), name)) return name;
    }
    return {};
  }
  const std::string_view before = form.substr(0, slot), after = form.substr(slot + 3);
  const long bound = std::min(last, static_cast<long>(taken.size()) + 1);
  std::vector<char> used(static_cast<std::size_t>(std::max(bound, 0L)) + 1, 0);
  for (const std::string& name : taken) {
    const std::string_view t(name);
    if (t.size() <= before.size() + after.size() || !t.starts_with(before) || !t.ends_with(after)) continue;
    const std::string_view digits = t.substr(before.size(), t.size() - before.size() - after.size());
    long n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error != std::errc() || end != digits.data() + digits.size() || n < 1 || n > bound) continue;
    if (Numbered(pattern, n) == name) used[static_cast<std::size_t>(n)] = 1;
  }
  for (long n = 1; n <= bound; ++n)
    if (!used[static_cast<std::size_t>(n)]) return Numbered(pattern, n);
  return {};
}

}  // namespace

void CPlot3DDoc::StepSibling(int direction) {
  CObjManNode* node = current_node;
  if (!node) return;
  if (!node->parent) {
    // The top level cycles the components, sections and streamlines groups.
    CObjManNode* const cycle[3] = {component_root.get(), sections.get(), streamlines.get()};
    for (int k = 0; k < 3; ++k)
      if (cycle[k] == node) {
        SelectNode(cycle[(k + 3 + direction) % 3]);
        return;
      }
    SelectNode(nullptr);
    return;
  }
  CObjManNode* p = node->parent;
  if (p->children.size() <= 1) {
    SelectNode(p);
    return;
  }
  const long n = static_cast<long>(p->children.size());
  const long next = (p->IndexOfChild(node) + direction + n) % n;
  SelectNode(p->children[static_cast<std::size_t>(next)].get());
}

void CPlot3DDoc::SelectNextNode() { StepSibling(1); }
void CPlot3DDoc::SelectPreviousNode() { StepSibling(-1); }

void CPlot3DDoc::CollapseToParent() {
  if (!current_node || !current_node->parent) return;
  CObjManNode* p = current_node->parent;
  p->SetFlags(0, kNodeCollapsed);
  SelectNode(p);
}

void CPlot3DDoc::SelectFirstChild() {
  CObjManNode* n = current_node;
  if (!n || !n->IsGroup() || n->children.empty()) return;
  n->SetFlags(kNodeCollapsed, 0);
  SelectNode(n->children.front().get());
}

void CPlot3DDoc::PruneHidden() {
  std::vector<CObjManNode*> live;
  std::function<void(CObjManNode*)> walk = [&](CObjManNode* n) {
    if (!n) return;
    live.push_back(n);
    for (auto& c : n->children) walk(c.get());
  };
  for (CObjManNode* root : {static_cast<CObjManNode*>(component_root.get()), static_cast<CObjManNode*>(sections.get()),
                            static_cast<CObjManNode*>(streamlines.get()), static_cast<CObjManNode*>(xy_plots.get()),
                            static_cast<CObjManNode*>(probes.get()), static_cast<CObjManNode*>(labels.get()),
                            static_cast<CObjManNode*>(tables.get())})
    walk(root);
  std::sort(live.begin(), live.end());
  std::erase_if(hidden_, [&](CObjManNode* n) { return !std::binary_search(live.begin(), live.end(), n); });
}

void CPlot3DDoc::SetNodeHiddenState(CObjManNode* node, bool hide) {
  if (!node) return;
  PruneHidden();
  BeginViewChange(kUndoNodeStates);
  if (hide)
    node->SetFlags(0, kNodeHidden);
  else
    node->SetFlags(kNodeHidden, 0);
  if (hide) {
    hidden_.push_back(node);
  } else if (auto it = std::find(hidden_.begin(), hidden_.end(), node); it != hidden_.end()) {
    hidden_.erase(it);
  }
  UpdateViews(hints::kComponentDisplay);
  EndViewChange();
}

void CPlot3DDoc::SetNodeHidden(CObjManNode* node) {
  if (node) SetNodeHiddenState(node, !(node->flags & kNodeHidden));
}

std::size_t CPlot3DDoc::RecentlyHiddenCount() {
  PruneHidden();
  return hidden_.size();
}

bool CPlot3DDoc::UnhideRecent(std::size_t n) {
  PruneHidden();
  if (n >= hidden_.size()) return false;
  SetNodeHiddenState(hidden_[hidden_.size() - 1 - n], false);
  return true;
}

void CPlot3DDoc::ApplyNodeCommand(CObjManNode* node, int mode) {
  if (!node || !(node->flags & kNodeComponent)) return;
  BeginViewChange(kUndoNodeStates);
  node->SetDisplayMode(mode);
  UpdateViews(hints::kComponentDisplay);
  EndViewChange();
}

void CPlot3DDoc::CreatePlotGroups() {
  const bool recording = undo_recording_;
  undo_recording_ = false;
  sections = std::make_unique<CObjManGroupSection>();
  sections->name = "Sections";
  sections->SetFlags(kNodeRenamable, 0);
  current_section_node = nullptr;
  current_streamtrace = nullptr;
  streamline_start = extent_centre;
  if (AddSection("S1", false, nullptr, nullptr)) SetCurrentSection(static_cast<CObjManSection*>(sections->children.back().get()));
  BuildBoundaryDetector();
  BuildVelocityInterpolator();
  const auto make = [](auto& group, const char* name) {
    group = std::make_unique<typename std::decay_t<decltype(group)>::element_type>();
    group->name = name;
    group->SetFlags(kNodeRenamable | kNodeCheckBox | kNodeCollapsed, 0);
  };
  make(streamlines, "Streamlines");
  make(probes, "Probes");
  make(labels, "Mark Ups");
  make(tables, "Tables");
  undo_recording_ = recording;
  undo_.clear();
  undo_position_ = 0;
}

// Sections.

void CPlot3DDoc::GetAxisRange(int normal, double& min, double& max) const {
  const int a = NormalAxis(std::clamp(normal, 0, 2));
  min = extent_min[a];
  max = extent_max[a];
}

CPlotSection* CPlot3DDoc::AddSection(const std::string& given, bool select, const CSVarDescriptor* scalar,
                                     const CVVarDescriptor* vector) {
  if (!sections) return nullptr;
  std::string name = given;
  if (name.empty()) {
    name = FreeName(sections.get(), "S%ld", 999, [](CObjManNode* n) {
      auto* s = dynamic_cast<CObjManSection*>(n);
      return s && s->section;
    });
    if (name.empty()) return nullptr;
  }
  BeginViewChange(kUndoSections);
  auto node = std::make_unique<CObjManSection>();
  node->name = name;
  CObjManSection* n = static_cast<CObjManSection*>(sections->Append(std::move(node)));
  CPlotSection* s = n->section.get();
  s->UpdateFields(fields.get());

  // The default plane: "up" along the strongest fan, else along gravity, else z; the normal is
  // the other axis of the smaller extent.
  const CPlotComponent* fan = nullptr;
  double best = 0;
  for (const auto& c : components) {
    if (c->kind() != kFan) continue;
    const QuantityValueList* q = c->GetFrameData(static_cast<std::size_t>(std::max(current_frame, 0)));
    const QuantityValue* flow = q ? q->Find(14) : nullptr;
    if (flow && (!fan || flow->value > best)) {
      fan = c.get();
      best = flow->value;
    }
  }
  int up = 2;
  if (fan) {
    up = fan->axis();
  } else {
    for (const auto& p : parameters)
      if (auto* g = dynamic_cast<const CVectorModelParam*>(p.get()); g && g->name() == "Gravity Vector") {
        up = 0;
        for (int a = 1; a < 3; ++a)
          if (std::fabs(g->value[static_cast<std::size_t>(a)]) > std::fabs(g->value[static_cast<std::size_t>(up)])) up = a;
        break;
      }
  }
  const int b = (up + 1) % 3, c = (up + 2) % 3;
  const int lo = std::min(b, c), hi = std::max(b, c);
  const int longer = extent_max[hi] - extent_min[hi] > extent_max[lo] - extent_min[lo] ? hi : lo;
  const int k = 3 - up - longer;
  const int normal = 2 - k;
  const double position = fan ? (fan->min_corner()[k] + fan->max_corner()[k]) / 2 : (extent_min[k] + extent_max[k]) / 2;
  MoveSectionTo(normal, position, s);

  s->SetVectorVariable(vector ? vector : default_vector, true);
  s->SetScalarVariable(scalar ? scalar : default_scalar, true);
  if (select) SelectNode(n);
  UpdateViews(kHintSections);
  EndViewChange();
  return s;
}

std::uint64_t CPlot3DDoc::MoveSectionTo(int normal, double position, CPlotSection* s) {
  const bool current = current_section_node && current_section_node->section.get() == s;
  std::uint64_t hint = 0;
  if (s->SetNormal(normal, false)) hint = current ? hints::kSectionDisplay | hints::kSectionNormal : hints::kSectionDisplay;
  double lo, hi;
  GetAxisRange(s->normal(), lo, hi);
  if (s->SetPosition(std::clamp(position, lo, hi), true)) hint |= current ? hints::kSectionDisplay | hints::kSectionMoved : hints::kSectionDisplay;
  return hint;
}

std::uint64_t CPlot3DDoc::SetSectionNormal(int normal, CPlotSection* s) {
  if (!s->SetNormal(normal, false)) return 0;
  const bool current = current_section_node && current_section_node->section.get() == s;
  double lo, hi;
  GetAxisRange(normal, lo, hi);
  const bool moved = s->SetPosition((lo + hi) / 2, true);
  if (!current) return 0x10;
  return moved ? 0x16 : 0x14;
}

void CPlot3DDoc::MoveSectionPlane(int normal, double position, CPlotSection* s) {
  if (!s) return;
  BeginViewChange(kUndoSections);
  const std::uint64_t hint = MoveSectionTo(normal, position, s);
  if (hint) {
    UpdateViews(hint);
    EndViewChange();
  } else {
    EndViewChangeNoUndo();
  }
}

void CPlot3DDoc::MoveSectionByKey(bool up, int step, CPlotSection* s) {
  if (!s) s = GetCurrentSection();
  if (!s) return;
  double lo, hi;
  GetAxisRange(s->normal(), lo, hi);
  const double d = up ? hi - lo : lo - hi;
  double p = s->position();
  switch (step) {
    case 0: p += 0.02 * d; break;
    case 1: p += 0.002 * d; break;
    case 2: p += 0.1 * d; break;
    case 3: p = lo; break;
    case 4: p = hi; break;
    default: return;
  }
  MoveSectionPlane(s->normal(), p, s);
}

void CPlot3DDoc::SetSectionClip(CPlotSection* s, bool on, int side) {
  if (!s) return;
  side = side == 0 ? 0 : 1;
  if (s->clip == on && s->clip_side == side) return;
  s->clip = on;
  s->clip_side = side;
  UpdateViews(kHintSectionDisplay);
}

void CPlot3DDoc::SetCurrentSection(CObjManSection* node) {
  if (node == current_section_node) return;
  BeginViewChange(kUndoSections);
  if (current_section_node) current_section_node->SetFlags(kNodeActive, 0);
  current_section_node = node;
  if (node) node->SetFlags(0, kNodeActive);
  UpdateViews(kHintCurrentSection);
  EndViewChange();
}

CPlotSection* CPlot3DDoc::GetCurrentSection() const {
  return current_section_node ? current_section_node->section.get() : nullptr;
}

void CPlot3DDoc::SetSectionScalarVariable(const CSVarDescriptor* v, CPlotSection* s) {
  if (!s) s = GetCurrentSection();
  if (!s || s->scalar_variable() == v) return;
  BeginViewChange(kUndoSections | kUndoVariables);
  s->SetScalarVariable(v, true);
  scene_variable = v ? v->name() : std::string();
  UpdateViews(hints::kPalette | hints::kSectionVariables);
  EndViewChange();
}

void CPlot3DDoc::SetSectionVectorPaintVariable(const CSVarDescriptor* v, CPlotSection* s) {
  if (!s) s = GetCurrentSection();
  if (!s || s->paint_variable() == v) return;
  BeginViewChange(kUndoSections);
  s->SetVectorPaintVariable(v, true);
  scene_variable = v ? v->name() : std::string();
  UpdateViews(hints::kPalette | hints::kSectionVariables);
  EndViewChange();
}

void CPlot3DDoc::SetSectionVectorVariable(const CVVarDescriptor* v, CPlotSection* s) {
  if (!s) s = GetCurrentSection();
  if (!s || s->vector_variable() == v) return;
  BeginViewChange(kUndoSections);
  s->SetVectorVariable(v, true);
  EndViewChange();
  UpdateViews(hints::kSectionVariables);
}

namespace {
bool EmptyPair(double a, double b) { return std::fabs(b - a) <= 1e-10 * std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

void CPlot3DDoc::SetSectionRangeAuto(CSVarDescriptor* v, double min, double max) {
  if (!v) {
    CPlotSection* s = GetCurrentSection();
    v = s ? const_cast<CSVarDescriptor*>(s->scalar_variable()) : nullptr;
  }
  if (!v) return;
  if (EmptyPair(min, max)) {
    min = v->overall_range().min;
    max = v->overall_range().max;
  }
  v->domain_min = min;
  v->domain_max = max;
}

void CPlot3DDoc::SetSectionRange(CSVarDescriptor* v, double min, double max) {
  CPlotSection* cs = GetCurrentSection();
  if (!v) v = cs ? const_cast<CSVarDescriptor*>(cs->scalar_variable()) : nullptr;
  if (!v) return;
  BeginViewChange(kUndoVariables);
  if (EmptyPair(min, max)) {
    min = v->domain_min;
    max = v->domain_max;
  }
  v->palette_min = std::max(v->domain_min, min);
  v->palette_max = std::min(v->domain_max, max);
  UpdateViews(cs && cs->scalar_variable() == v ? hints::kPaletteRange | hints::kRangeView : hints::kPaletteRange);
  EndViewChange();
}

void CPlot3DDoc::DeleteSectionNode(CObjManNode* node) {
  if (!node || !node->parent) return;
  BeginViewChange(kUndoSections);
  BeginUpdateBatch();
  if (node == current_node) SelectNextNode();
  if (node == current_section_node) {
    BeginViewChange(kUndoSections);
    current_section_node->SetFlags(kNodeActive, 0);
    current_section_node = nullptr;
    UpdateViews(kHintCurrentSection);
    EndViewChange();
  }
  if (node == current_node) SelectNode(nullptr);  // the node was the group's only child's parent
  node->parent->RemoveChild(node);
  UpdateViews(kHintSections);
  EndUpdateBatch(true);
  EndViewChange();
}

void CPlot3DDoc::DeleteSectionGroupNode(CObjManNode* group) {
  if (!group) return;
  BeginViewChange(kUndoSections);
  BeginUpdateBatch();
  if (current_node && current_node->IsDescendantOf(group)) SelectNode(group);
  if (current_section_node) {
    current_section_node->SetFlags(kNodeActive, 0);
    current_section_node = nullptr;
    UpdateViews(kHintCurrentSection);
  }
  group->DeleteChildren();
  UpdateViews(kHintSections);
  EndUpdateBatch(true);
  EndViewChange();
}

void CPlot3DDoc::UpdatePlotFields() {
  if (sections)
    for (auto it = CObjManIterator::Begin(*sections), end = CObjManIterator::End(*sections); !(it == end); ++it)
      if (auto* n = dynamic_cast<CObjManSection*>(*it)) n->section->UpdateFields(fields.get());
  if (probes && fields)
    for (auto& c : probes->children)
      if (auto* p = dynamic_cast<CObjManProbe*>(c.get())) p->probe->Update(*fields);
  RebuildXyPlots();
}

// Streamlines.

Point3 CPlot3DDoc::ClampInsideDomain(const Point3& p) const {
  Point3 q = p;
  for (int a = 0; a < 3; ++a) {
    if (!(q[a] >= extent_min[a] + 1e-12)) q[a] = extent_min[a] + 1e-12;
    if (!(q[a] <= extent_max[a] - 1e-12)) q[a] = extent_max[a] - 1e-12;
  }
  return q;
}

void CPlot3DDoc::BuildBoundaryDetector() {
  if (!main_grid) return;
  if (!boundary) boundary = std::make_unique<CBoundaryDetector>();
  boundary->Build(*main_grid);
  for (const auto& c : components)
    if (CBoundaryDetector::StopsStreamlines(c->kind())) boundary->MarkComponent(*c);
}

bool CPlot3DDoc::BuildVelocityInterpolator() {
  const CVVarDescriptor* v = FindVectorVariable("V");
  if (!fields || !v) {
    velocity.reset();
    return false;
  }
  std::array<const CScalarField*, 3> c{};
  for (int a = 0; a < 3; ++a)
    if (!(c[static_cast<std::size_t>(a)] = fields->FindComponentField(*v, a))) return false;
  if (!velocity) velocity = std::make_unique<CVelocityInterpolator>();
  velocity->Reinitialise();
  velocity->Init(main_grid.get(), boundary.get(), boundary.get(), c);
  if (streamlines)
    for (auto it = CObjManIterator::Begin(*streamlines), end = CObjManIterator::End(*streamlines); !(it == end); ++it)
      if (auto* n = dynamic_cast<CObjManStreamtrace*>(*it)) n->streamtrace->AttachVelocity(velocity.get());
  return true;
}

void CPlot3DDoc::AttachVelocityField(CPlotStreamtrace* line) const {
  if (line && velocity) line->AttachVelocity(velocity.get());
}

CPlotStreamtrace* CPlot3DDoc::AddStreamtrace(const std::string& given, CObjManNode* group,
                                             const CPlotStreamtrace* source, int select, const Point3* start,
                                             std::int32_t mode) {
  if (!velocity || !streamlines) return nullptr;
  std::string name = given;
  if (name.empty()) {
    name = FreeName(streamlines.get(), "L%ld", 999999, [](CObjManNode* n) {
      auto* s = dynamic_cast<CObjManStreamtrace*>(n);
      return s && s->streamtrace;
    });
    if (name.empty()) return nullptr;
  }
  if (!group) group = streamlines.get();
  BeginViewChange(kUndoStreamlines);
  auto node = std::make_unique<CObjManStreamtrace>();
  node->name = name;
  CObjManStreamtrace* n = static_cast<CObjManStreamtrace*>(group->Append(std::move(node)));
  CPlotStreamtrace* line = n->streamtrace.get();
  if (mode) line->mode = mode;
  AttachVelocityField(line);
  line->SetStartPoint(source ? source->start() : start ? *start : streamline_start);
  if (!streamline_settings.strVariable.empty() && !FindVariable(streamline_settings.strVariable)) streamline_settings.strVariable.clear();
  BeginUpdateBatch();
  UpdateViews(kHintStreamlines);
  if (select == 1) SelectNode(n);
  EndUpdateBatch(true);
  EndViewChange();
  return line;
}

void CPlot3DDoc::MoveStreamtraceStart(const Point3& p, CPlotStreamtrace* line) {
  if (!line) return;
  BeginViewChange(kUndoStreamlines);
  Point3 q;
  for (int a = 0; a < 3; ++a) q[a] = std::clamp(p[a], extent_min[a], extent_max[a]);
  line->SetStartPoint(q);
  UpdateViews(kHintStreamlineLook);
  EndViewChange();
  streamline_start = q;
}

void CPlot3DDoc::MoveStreamtraceGroup(const Point3& offset, CObjManNode* group) {
  if (!group || group->CountLeaves() == 0) return;
  BeginViewChange(kUndoStreamlines);
  for (auto it = CObjManIterator::Begin(*group), end = CObjManIterator::End(*group); !(it == end); ++it)
    if (auto* n = dynamic_cast<CObjManStreamtrace*>(*it)) {
      const Point3 s = n->streamtrace->start();
      n->streamtrace->SetStartPoint({s.x + offset.x, s.y + offset.y, s.z + offset.z});
    }
  UpdateViews(kHintStreamlineLook);
  EndViewChange();
}

void CPlot3DDoc::ForgetNodesBelow(const CObjManNode* node) {
  if (current_streamtrace && current_streamtrace->node &&
      (current_streamtrace->node == node || current_streamtrace->node->IsDescendantOf(node)))
    current_streamtrace = nullptr;
}

void CPlot3DDoc::DeleteStreamtraceNode(CObjManNode* node) {
  if (!node || !node->parent) return;
  BeginViewChange(kUndoStreamlines);
  BeginUpdateBatch();
  if (node == current_node) SelectNextNode();
  if (node == current_node) SelectNode(nullptr);
  ForgetNodesBelow(node);
  node->parent->RemoveChild(node);
  UpdateViews(kHintStreamlines);
  EndUpdateBatch(true);
  EndViewChange();
}

void CPlot3DDoc::DeleteStreamtraceGroupNode(CObjManNode* group) {
  if (!group) return;
  BeginViewChange(kUndoStreamlines);
  BeginUpdateBatch();
  ForgetNodesBelow(group);
  if (group->parent) {
    if (current_node && (current_node == group || current_node->IsDescendantOf(group))) SelectNode(nullptr);
    group->parent->RemoveChild(group);
  } else {
    if (current_node && current_node->IsDescendantOf(group)) SelectNode(group);
    group->DeleteChildren();
  }
  UpdateViews(kHintStreamlines);
  EndUpdateBatch(true);
  EndViewChange();
}

void CPlot3DDoc::SetStreamlineVariable(const CSVarDescriptor* v) {
  BeginViewChange(kUndoStreamlines | kUndoVariables);
  streamline_settings.strVariable = v ? v->name() : std::string();
  EndViewChange();
  UpdateViews(kHintStreamlineLook);
}

const CSVarDescriptor* CPlot3DDoc::GetStreamlineVariable() const {
  return streamline_settings.strVariable.empty() ? nullptr : FindVariable(streamline_settings.strVariable);
}

CPlotStreamtrace* CPlot3DDoc::GetCurrentStreamtrace() const {
  auto* n = dynamic_cast<CObjManStreamtrace*>(current_node);
  return n ? n->streamtrace.get() : nullptr;
}

// Probes and mark-ups.

CObjManProbe* CPlot3DDoc::AddProbe(const Point3& p, const std::string& given, bool select) {
  if (!probes) return nullptr;
  std::string name = given;
  if (name.empty())
    name = FreeName(probes.get(), "Probe-%ld", 999, [](CObjManNode* n) {
      auto* q = dynamic_cast<CObjManProbe*>(n);
      return q && q->probe;
    });
  BeginViewChange(kUndoProbes);
  auto node = std::make_unique<CObjManProbe>(p);
  node->name = name;
  if (fields) node->probe->Update(*fields);
  auto* n = static_cast<CObjManProbe*>(probes->Append(std::move(node)));
  if (select) SelectNode(n);
  UpdateViews(kHintProbes);
  EndViewChange();
  return n;
}

CObjManLabel* CPlot3DDoc::AddLabelObject(int x, int y, int kind, int width, int height) {
  if (!labels || kind < 0 || kind > 2) return nullptr;
  static const char* const patterns[3] = {"Text-%ld", "Line-%ld", "Ellipse-%ld"};
  // Only labels of the same kind's template count: "Line-1" whatever texts exist.
  const std::string name = FreeName(labels.get(), patterns[kind], 999, [](CObjManNode*) { return true; });
  BeginViewChange(kUndoLabels);
  if (width <= 0 || height <= 0) width = height = 1;
  auto node = std::make_unique<CObjManLabel>(kind);
  node->name = name;
  node->x1 = static_cast<double>(x) / width;
  node->y1 = static_cast<double>(y) / height;
  node->x2 = node->x1 + 0.1;
  node->y2 = node->y1 + 0.1;
  auto* n = static_cast<CObjManLabel*>(labels->Append(std::move(node)));
  SelectNode(n);
  UpdateViews(kHintLabels);
  EndViewChange();
  return n;
}

void CPlot3DDoc::DeleteProbeNode(CObjManNode* node) {
  if (!node || !node->parent) return;
  BeginViewChange(kUndoProbes);
  BeginUpdateBatch();
  if (node == current_node) SelectNextNode();
  if (node == current_node) SelectNode(nullptr);
  node->parent->RemoveChild(node);
  UpdateViews(kHintProbes);
  EndUpdateBatch(true);
  EndViewChange();
}

void CPlot3DDoc::DeleteLabelNode(CObjManNode* node) {
  if (!node || !node->parent) return;
  BeginViewChange(kUndoLabels);
  BeginUpdateBatch();
  if (node == current_node) SelectNextNode();
  if (node == current_node) SelectNode(nullptr);
  node->parent->RemoveChild(node);
  UpdateViews(kHintLabels);
  EndUpdateBatch(true);
  EndViewChange();
}

CObjManTable* CPlot3DDoc::AddTableNode(std::unique_ptr<CObjManTable> table) {
  if (!table || !tables) return nullptr;
  BeginViewChange(kUndoTables);
  BeginUpdateBatch();
  auto* node = static_cast<CObjManTable*>(tables->Append(std::move(table)));
  SelectNode(node);
  UpdateViews(hints::kTables);
  EndUpdateBatch(true);
  EndViewChange();
  return node;
}

void CPlot3DDoc::DeleteTableNode(CObjManNode* node) {
  if (!node || !node->parent) return;
  BeginViewChange(kUndoTables);
  BeginUpdateBatch();
  if (node == current_node) SelectNextNode();
  if (node == current_node) SelectNode(nullptr);
  node->parent->RemoveChild(node);
  UpdateViews(hints::kTables);
  EndUpdateBatch(true);
  EndViewChange();
}

}  // namespace viewer
