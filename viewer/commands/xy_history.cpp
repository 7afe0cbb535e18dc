#include "commands/xy_history.hpp"

#include "document/xy_plot_nodes.hpp"
#include "reader/time_steps.hpp"

namespace viewer {

bool CollectXyHistory(CPlot3DDoc& doc, CXyPlotSingleGraph& plot) {
  plot.plot->SetHistory({});
  const std::vector<Point3> points = plot.UserPoints();
  const CSVarDescriptor* variable = plot.plot->variable();
  if (doc.frame_count() < 2 || points.empty() || !variable) return false;
  std::vector<XyHistorySample> history;
  const bool read = CollectTimeHistory(
      doc,
      [&](int frame, const CScalarFieldContainer& fields) {
        XyHistorySample s;
        const FrameRecord* record = doc.GetFrame(frame);
        s.time = record ? record->time : 0.0;
        const CScalarField* field = fields.FindField(variable);
        s.has_value = field && fields.main_grid() && field->ValueAt(*fields.main_grid(), points.front(), s.value);
        history.push_back(s);
        return frame + 1;
      },
      0);
  if (!read) return false;
  plot.plot->SetHistory(std::move(history));
  return true;
}

void CollectXyHistories(CPlot3DDoc& doc) {
  if (!doc.xy_plots || doc.frame_count() < 2) return;
  for (const auto& child : doc.xy_plots->children)
    if (const auto* node = dynamic_cast<const CXyPlotNode*>(child.get()))
      for (CXyPlotSingleGraph* graph : node->Graphs()) CollectXyHistory(doc, *graph);
}

}  // namespace viewer
