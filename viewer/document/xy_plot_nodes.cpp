#include "document/xy_plot_nodes.hpp"

#include <cmath>

#include "common/archive/archive_helpers.hpp"

namespace viewer {

namespace {
common::Persistent* MakePoint() { return new CXyPlotPoint; }
common::Persistent* MakeGraph() { return new CXyPlotSingleGraph; }
common::Persistent* MakeGraphs() { return new CXyPlotMultipleGraphs; }
}  // namespace

const common::ClassInfo CXyPlotPoint::kClass{"CXyPlotPoint", &CObjManNode::kClass, 0, true, &MakePoint};
const common::ClassInfo CXyPlotSingleGraph::kClass{"CXyPlotSingleGraph", &CObjManGroup::kClass, 0, true, &MakeGraph};
const common::ClassInfo CXyPlotMultipleGraphs::kClass{"CXyPlotMultipleGraphs", &CObjManGroup::kClass, 0, true,
                                                      &MakeGraphs};
namespace {
const common::ClassRegistration reg_point(CXyPlotPoint::kClass);
const common::ClassRegistration reg_graph(CXyPlotSingleGraph::kClass);
const common::ClassRegistration reg_graphs(CXyPlotMultipleGraphs::kClass);
}  // namespace

CXyPlotPoint::CXyPlotPoint(const Point3& p) : at(p) {
  flags = kNodeRenamable;
  image_index = 45;
}

std::unique_ptr<CObjManNode> CXyPlotPoint::Clone() const {
  auto c = std::make_unique<CXyPlotPoint>(at);
  CopyNodeTo(*c);
  return c;
}

void CXyPlotPoint::serialize(common::Archive& ar) {
  CObjManNode::serialize(ar);
  if (ar.isStoring()) {
    for (int a = 0; a < 3; ++a) ar.writeF64(at[a]);
    return;
  }
  for (int a = 0; a < 3; ++a) at[a] = ar.readF64();
}

std::vector<const CXyPlot*> CXyPlotNode::Plots() const {
  std::vector<const CXyPlot*> plots;
  for (const CXyPlotSingleGraph* g : Graphs()) plots.push_back(g->plot.get());
  return plots;
}

CXyPlotSingleGraph::CXyPlotSingleGraph() : plot(std::make_unique<CXyPlot>()) {
  flags = kNodeRenamable | kNodeCheckBox;
  image_index = 44;
}

std::unique_ptr<CObjManNode> CXyPlotSingleGraph::Clone() const {
  auto c = std::make_unique<CXyPlotSingleGraph>();
  CopyNodeTo(*c);
  CloneChildrenTo(*c);
  // The settings; the samples are built afresh.
  c->plot->SetVariable(plot->variable());
  c->plot->SetIntermediateCount(plot->intermediate_count());
  c->plot->GetAxisSettings(0) = plot->GetAxisSettings(0);
  c->plot->GetAxisSettings(1) = plot->GetAxisSettings(1);
  c->plot->SetGridSettings(plot->line());
  return c;
}

void CXyPlotSingleGraph::serialize(common::Archive& ar) {
  CObjManNode::serialize(ar);
  SerializeChildren(ar, CXyPlotPoint::kClass);
  if (ar.isStoring()) {
    ar.writeObject(plot.get());
    return;
  }
  if (children.size() < 2) ar.fail(common::ArchiveCause::Generic, "an XY plot with fewer than two points");
  bool is_new = false;
  auto* p = ar.readObjectOf<CXyPlot>(&is_new);
  if (!p || !is_new) ar.fail(common::ArchiveCause::BadClass, "an XY plot node without its own plot");
  plot.reset(p);
}

CXyPlotPoint* CXyPlotSingleGraph::InsertPointAt(long index, const Point3& at) {
  return static_cast<CXyPlotPoint*>(InsertChild(std::make_unique<CXyPlotPoint>(at), index));
}

bool CXyPlotSingleGraph::DeletePoint(const CXyPlotPoint* point) {
  if (children.size() < 3 || !point || point->parent != this) return false;
  return RemoveChild(point) != nullptr;
}

std::vector<Point3> CXyPlotSingleGraph::UserPoints() const {
  std::vector<Point3> points;
  for (const auto& c : children)
    if (const auto* p = dynamic_cast<const CXyPlotPoint*>(c.get())) points.push_back(p->at);
  return points;
}

CXyPlotMultipleGraphs::CXyPlotMultipleGraphs() {
  flags = kNodeRenamable | kNodeCheckBox;
  image_index = 44;
}

std::unique_ptr<CObjManNode> CXyPlotMultipleGraphs::Clone() const {
  auto c = std::make_unique<CXyPlotMultipleGraphs>();
  CopyNodeTo(*c);
  CloneChildrenTo(*c);
  return c;
}

void CXyPlotMultipleGraphs::serialize(common::Archive& ar) {
  CObjManNode::serialize(ar);
  SerializeChildren(ar, CXyPlotSingleGraph::kClass);
  if (!ar.isStoring() && children.empty())
    ar.fail(common::ArchiveCause::Generic, "an XY plot of several graphs without any");
}

std::vector<CXyPlotSingleGraph*> CXyPlotMultipleGraphs::Graphs() const {
  std::vector<CXyPlotSingleGraph*> graphs;
  for (const auto& c : children)
    if (auto* g = dynamic_cast<CXyPlotSingleGraph*>(c.get())) graphs.push_back(g);
  return graphs;
}

namespace {
template <class Visit>
void EachGraph(const CObjManGroup& plots, const Visit& visit) {
  for (const auto& c : plots.children)
    if (const auto* node = dynamic_cast<const CXyPlotNode*>(c.get()))
      for (CXyPlotSingleGraph* g : node->Graphs())
        if (!g->children.empty()) visit(*g, static_cast<const CXyPlotPoint&>(*g->children.front()).at);
}
}  // namespace

std::vector<KeptXyHistory> KeepXyHistories(const CObjManGroup& plots) {
  std::vector<KeptXyHistory> kept;
  EachGraph(plots, [&](CXyPlotSingleGraph& g, const Point3& first) {
    if (!g.plot->history().empty()) kept.push_back({first, g.plot->variable(), g.plot->history()});
  });
  return kept;
}

void RestoreXyHistories(CObjManGroup& plots, const std::vector<KeptXyHistory>& kept) {
  EachGraph(plots, [&](CXyPlotSingleGraph& g, const Point3& first) {
    if (!g.plot->history().empty()) return;
    for (const KeptXyHistory& k : kept)
      if (k.first == first && k.variable == g.plot->variable()) {
        g.plot->SetHistory(k.history);
        return;
      }
  });
}

}  // namespace viewer
