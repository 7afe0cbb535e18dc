#include "document/component_nodes.hpp"

#include <algorithm>

#include "document/plot_document.hpp"

namespace viewer {

void GetResults(const CObjManComp& node, const CPlot3DDoc& doc, QuantityValueList& list, int frame) {
  if (frame < 0) frame = doc.current_frame;
  list.Clear();
  const std::int32_t kind = node.type_code;
  bool first = true;
  for (const CPlotComponent* c : node.components) {
    if (c->kind() == kHeatSource && kind != 3) continue;
    if (c->kind() == kSurface && (kind == 52 || kind == 58 || kind == 59)) continue;
    const QuantityValueList* q = frame >= 0 ? c->GetFrameData(static_cast<std::size_t>(frame)) : nullptr;
    if (!q) continue;
    if (first) {
      list.volume = q->volume;
      list.measure = q->measure;
      list.CopyFrom(*q);
      first = false;
    } else {
      list.Accumulate(*q, false);
    }
  }
  if (node.value != 0) list.SetByCode(doc.quantities, 24, node.value, false);
  if (kind == 50 && node.monitor_index >= 0 && static_cast<std::size_t>(node.monitor_index) < doc.monitors.size()) {
    const MonitorHistory& h = doc.monitors[static_cast<std::size_t>(node.monitor_index)];
    if (doc.current_frame >= 0 && static_cast<std::size_t>(doc.current_frame) < h.samples.size()) {
      const MonitorSample& s = h.samples[static_cast<std::size_t>(doc.current_frame)];
      list.SetByCode(doc.quantities, 56, s.values[0], true);
      list.SetByCode(doc.quantities, 57, s.values[1], true);
      list.SetByCode(doc.quantities, 58, s.values[2], true);
    }
  }
}

std::string GetPathName(const CObjManNode& node) {
  if (!node.parent) return {};
  return GetPathName(*node.parent) + "/" + node.name;
}

CObjManNode* FindComponentByPath(CObjManNode* node, const std::string& path) {
  if (!node) return nullptr;
  const std::size_t slash = path.find('/');
  if (slash == std::string::npos) return node->name == path ? node : nullptr;
  if (path.compare(0, slash, node->name) != 0 || slash != node->name.size() || !node->IsGroup()) return nullptr;
  const std::string rest = path.substr(slash + 1);
  for (const auto& c : node->children)
    if (CObjManNode* found = FindComponentByPath(c.get(), rest)) return found;
  return nullptr;
}

void GetVariableRange(const CObjManComp& node, const CSVarDescriptor* variable, double& min, double& max) {
  for (const CPlotComponent* c : node.components)
    if (const ComponentSummary* s = c->FindSummary(variable)) {
      min = std::min(min, s->min);
      max = std::max(max, s->max);
    }
}

bool GetMonitorRecord(const CObjManComp& node, const CPlot3DDoc& doc, MonitorHistory& out) {
  if (node.monitor_index < 0 || static_cast<std::size_t>(node.monitor_index) >= doc.monitors.size()) return false;
  out = doc.monitors[static_cast<std::size_t>(node.monitor_index)];
  return true;
}

bool CollectTableValues(const CObjManNode& group, int frame, QuantityValueList& list, const CPlot3DDoc& doc) {
  std::vector<double> v;
  if (ComputeCoolingUnitValues(group, frame, v)) {
    const std::int32_t codes[] = {48, 50, 49, 51};
    for (std::size_t i = 0; i < 4; ++i) list.SetByCode(doc.quantities, codes[i], v[2 + i], false);
    return true;
  }
  if (ComputeRackValues(group, frame, v)) {
    // A rack without a heat load has nothing to tabulate.
    if (v[2] > 0) {
      const std::pair<std::int32_t, std::size_t> items[] = {{52, 2}, {54, 4}, {55, 5}, {53, 6}};
      for (const auto& [code, at] : items) list.SetByCode(doc.quantities, code, v[at], false);
    }
    return true;
  }
  return false;
}

std::unique_ptr<CObjManTable> MakeResultsTable(const CObjManNode& tables) {
  auto t = std::make_unique<CObjManTable>();
  for (int n = 1;; ++n) {
    const std::string name = "Table-" + std::to_string(n);
    if (std::none_of(tables.children.begin(), tables.children.end(), [&](const auto& c) { return c->name == name; })) {
      t->name = name;
      break;
    }
  }
  t->codes = {2};
  t->grouping = 0;
  return t;
}

}  // namespace viewer
