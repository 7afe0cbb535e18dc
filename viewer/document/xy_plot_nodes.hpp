// The XY plots of the objects-manager tree: a single-graph plot is a group of its user points
// (in plot order) that owns the plot's settings and samples; each point is a leaf holding its
// position. A multiple-graphs plot is a group of single graphs drawn together on one pair of
// axes. All are cloned for undo and stored in the settings file.
#pragma once

#include <memory>
#include <vector>

#include "document/objman_nodes.hpp"
#include "xyplots/xy_plot.hpp"

namespace viewer {

class CXyPlotPoint : public CObjManNode {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  std::unique_ptr<CObjManNode> Clone() const override;
  explicit CXyPlotPoint(const Point3& p = {});
  void serialize(common::Archive& ar) override;
  Point3 at;
};

class CXyPlotSingleGraph;

// What the XY frame shows of a plot node, whichever kind it is.
class CXyPlotNode : public CObjManGroup {
 public:
  // The graphs drawn, in order.
  virtual std::vector<CXyPlotSingleGraph*> Graphs() const = 0;
  // The graph whose points and settings the commands edit; none when several are drawn.
  virtual CXyPlotSingleGraph* Single() { return nullptr; }
  std::vector<const CXyPlot*> Plots() const;
};

class CXyPlotSingleGraph : public CXyPlotNode {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  std::unique_ptr<CObjManNode> Clone() const override;
  CXyPlotSingleGraph();
  // The node part, its points (only points) and the plot's settings.
  void serialize(common::Archive& ar) override;

  // Index -1 or past the end appends.
  CXyPlotPoint* InsertPointAt(long index, const Point3& at);
  // Refused (false) when the plot has fewer than three points or the point is not its own.
  bool DeletePoint(const CXyPlotPoint* point);
  std::vector<Point3> UserPoints() const;
  // The samples on the fields of the frame at `time`.
  void Rebuild(const CScalarFieldContainer* fields, double time) { plot->Build(UserPoints(), fields, time); }
  std::vector<CXyPlotSingleGraph*> Graphs() const override { return {const_cast<CXyPlotSingleGraph*>(this)}; }
  CXyPlotSingleGraph* Single() override { return this; }

  std::unique_ptr<CXyPlot> plot;
};

// Its graphs are the single graphs it holds; none of its own points or settings.
class CXyPlotMultipleGraphs : public CXyPlotNode {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  std::unique_ptr<CObjManNode> Clone() const override;
  CXyPlotMultipleGraphs();
  // The node part and its graphs (only single graphs, at least one).
  void serialize(common::Archive& ar) override;
  std::vector<CXyPlotSingleGraph*> Graphs() const override;
};

// What the graphs of a plot container read from the frames, kept while the container is replaced
// from a stored state (which holds settings only): a history depends on nothing but the graph's
// first point and variable, so a graph with both the same gets it back.
struct KeptXyHistory {
  Point3 first;
  const CSVarDescriptor* variable = nullptr;
  std::vector<XyHistorySample> history;
};
std::vector<KeptXyHistory> KeepXyHistories(const CObjManGroup& plots);
void RestoreXyHistories(CObjManGroup& plots, const std::vector<KeptXyHistory>& kept);

}  // namespace viewer
