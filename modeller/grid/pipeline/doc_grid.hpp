// The document's grid side: the whole-model and active-container pre-processed data, each
// rebuilt on fetch, the grid-and-elements pipeline over them, and the document operations that
// read them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modeller/grid/pipeline/grid_and_elements.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller {

class CDocGrid final : public IGridModelSource {
 public:
  explicit CDocGrid(CKelviaDoc& doc) : doc_(doc), whole_(&doc), active_(&doc), pipeline_(*this) {
    doc_.SetGridPipeline(&pipeline_);
  }
  ~CDocGrid() { doc_.SetGridPipeline(nullptr); }
  CDocGrid(const CDocGrid&) = delete;
  CDocGrid& operator=(const CDocGrid&) = delete;

  // The data of the whole model, rebuilt when the model changed.
  CPreprocModelData* GetModelData() override;
  // The data of the container being edited.
  CPreprocModelData* GetActiveModelData();
  CKelviaDoc& Document() override { return doc_; }
  CGridAndElements& Pipeline() { return pipeline_; }

  // Cells a side for the solver's multigrid: half the cells along the main flow axis (the fans'
  // common axis, else gravity's), a sixth of all when fans blow along different axes; 5 to 20.
  double GetSuggestedCellCount();
  // Objects that can carry a monitor point (and gauges when asked), in model order.
  std::int32_t CollectMonitoredObjects(std::vector<CPreprocObj*>& out, bool with_gauges);
  // The index among the monitored objects (no gauges) of the object at a "/" path, or -1.
  std::int32_t IndexOfMonitoredObject(const std::string& path);
  // Switches radiation off on objects too small to radiate usefully (largest size below the
  // global settings' minimum relative radiating size times the model size), in one undo step;
  // true when anything changed (then the document is modified and told).
  bool UpdateEmissivities();

 private:
  CKelviaDoc& doc_;
  CPreprocModelData whole_;
  CPreprocModelData active_;
  CGridAndElements pipeline_;
};

}  // namespace modeller
