#include "views/scene/scene_document.hpp"

#include <algorithm>
#include <cmath>

#include "document/plot_nodes.hpp"

namespace viewer {

namespace {

void Widen(Point3& min, Point3& max, const Point3& p, bool& any) {
  for (int a = 0; a < 3; ++a) {
    min[a] = any ? std::min(min[a], p[a]) : p[a];
    max[a] = any ? std::max(max[a], p[a]) : p[a];
  }
  any = true;
}

void CollectBox(const CObjManNode* node, const CPlot3DDoc& doc, Point3& min, Point3& max, bool& any) {
  if (auto* comp = dynamic_cast<const CObjManComp*>(node)) {
    for (const CPlotComponent* c : comp->components)
      if (c != nullptr) Widen(min, max, c->min_corner(), any), Widen(min, max, c->max_corner(), any);
  } else if (auto* s = dynamic_cast<const CObjManSection*>(node); s != nullptr && s->section) {
    double u0, v0, u1, v1;
    if (s->section->Extent(u0, v0, u1, v1))
      Widen(min, max, s->section->ToModelPoint(u0, v0), any), Widen(min, max, s->section->ToModelPoint(u1, v1), any);
  } else if (auto* l = dynamic_cast<const CObjManStreamtrace*>(node); l != nullptr && l->streamtrace) {
    Widen(min, max, l->streamtrace->start(), any);
    for (const StreamPoint& p : l->streamtrace->points()) Widen(min, max, p.p, any);
  } else if (auto* p = dynamic_cast<const CObjManProbe*>(node); p != nullptr && p->probe) {
    Widen(min, max, p->probe->position(), any);
  }
  for (const auto& child : node->children) CollectBox(child.get(), doc, min, max, any);
}

}  // namespace

bool SceneNodeBox(const CObjManNode* node, const CPlot3DDoc& doc, Point3& min, Point3& max) {
  if (node == nullptr) return false;
  bool any = false;
  Point3 lo, hi;
  CollectBox(node, doc, lo, hi, any);
  if (!any) return false;
  for (int a = 0; a < 3; ++a)
    if (!std::isfinite(lo[a]) || !std::isfinite(hi[a])) return false;
  min = lo, max = hi;
  return true;
}

const CSVarDescriptor* SceneDisplayVariable(const CPlot3DDoc& doc, const std::string& surface_variable) {
  if (const CSVarDescriptor* v = surface_variable.empty() ? nullptr : doc.FindVariable(surface_variable)) return v;
  return doc.default_scalar;
}

const CSVarDescriptor* SceneCurrentVariable(const CPlot3DDoc& doc, const std::string& surface_variable) {
  switch (doc.current_kind) {
    case 1: case 2: return SceneDisplayVariable(doc, surface_variable);
    case 3: case 4: {
      const CPlotSection* s = doc.GetCurrentSection();
      return s != nullptr ? s->scalar_variable() : nullptr;
    }
    case 5: case 6: {
      const CSVarDescriptor* v = doc.GetStreamlineVariable();
      return v != nullptr ? v : SceneDisplayVariable(doc, surface_variable);
    }
    default: return nullptr;
  }
}

void SetStreamlineSizes(const CPlot3DDoc& doc, SceneStreamlineShow& show) {
  const Point3 d{doc.extent_max.x - doc.extent_min.x, doc.extent_max.y - doc.extent_min.y, doc.extent_max.z - doc.extent_min.z};
  const double diagonal = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const double unit = diagonal > 0 && std::isfinite(diagonal) ? diagonal / 10 : 1;
  const CStreamtraceSettings& st = doc.streamline_settings;
  show.width = unit * (st.nType == 2 ? st.dRodDiameter : st.dRibbonWidth);
  show.arrow_size = unit * st.dArrowheadSize;
}

bool ApplySceneKey(CPlot3DDoc& doc, SceneKey key) {
  CObjManNode* node = doc.current_node;
  switch (key) {
    case SceneKey::kNext: doc.SelectNextNode(); return true;
    case SceneKey::kPrevious: doc.SelectPreviousNode(); return true;
    case SceneKey::kParent: doc.CollapseToParent(); return true;
    case SceneKey::kFirstChild: doc.SelectFirstChild(); return true;
    case SceneKey::kClear: doc.SelectNode(nullptr); return true;
    case SceneKey::kInsert:
      if (doc.current_kind == 3 || doc.current_kind == 4)
        return doc.AddSection("", true, doc.default_scalar, doc.default_vector) != nullptr;
      if (doc.current_kind == 5 || doc.current_kind == 6) {
        // A new line starts where the current one does, in its group.
        const CPlotStreamtrace* source = doc.current_kind == 5 ? doc.GetCurrentStreamtrace() : nullptr;
        CObjManNode* group = doc.current_kind == 6 ? node : node->parent;
        return doc.AddStreamtrace("", group, source, 1, nullptr, 0) != nullptr;
      }
      return false;
    case SceneKey::kDelete:
      switch (doc.current_kind) {
        case 3: doc.DeleteSectionNode(node); return true;
        case 4: doc.DeleteSectionGroupNode(node); return true;
        case 5: doc.DeleteStreamtraceNode(node); return true;
        case 6: doc.DeleteStreamtraceGroupNode(node); return true;
        case 12: doc.DeleteProbeNode(node); return true;
        case 14: doc.DeleteLabelNode(node); return true;
        default: return false;
      }
  }
  return false;
}

}  // namespace viewer
