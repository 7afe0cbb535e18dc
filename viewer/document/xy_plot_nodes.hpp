// The XY plots of the objects-manager tree: a single-graph plot is a group of its user points
// (in plot order) that owns the plot's settings and samples; each point is a leaf holding its
// position. Both are cloned for undo and stored in the settings file.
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

class CXyPlotSingleGraph : public CObjManGroup {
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

  std::unique_ptr<CXyPlot> plot;
};

}  // namespace viewer
