// The viewer's document of one result file: the header the reader fills, variables, the grid
// tree, plot components and their node tree, frame records, the current frame's fields and model
// parameters, monitor histories and the report data; the derived data built after each frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/files/file_ops.hpp"
#include "components/plot_component.hpp"
#include "components/quantities.hpp"
#include "document/data_centre_tables.hpp"
#include "document/model_params.hpp"
#include "document/objman_nodes.hpp"
#include "fields/scalar_field.hpp"
#include "fields/variables.hpp"
#include "grids/grid.hpp"

namespace common {
class IUserPrompt;
class CUnitsTable;
}

namespace viewer {

struct PlotHeader {
  std::int32_t version = 0;
  std::int32_t byte_order = 0;
  std::int32_t frame_index = -1;
  std::vector<CSVarDescriptor*> scalars;  // by file index (1-based in the file)
  std::vector<std::int32_t> quantity_counts, value_set_counts;
  std::map<std::int32_t, CGrid*> blocks;
};

struct FrameRecord {
  std::uint64_t position = 0;
  float time = 0;
};

struct MonitorSample {
  float time = 0;
  std::array<float, 3> values{};
};

struct MonitorHistory {
  std::string name;
  Point3 position;
  CObjManComp* probe = nullptr;  // not owned
  std::vector<MonitorSample> samples;
  // A negative index counts as 0; at or past the end appends.
  void InsertSample(long index, const MonitorSample& s);
};

// What identifies one state of the file on disk: a steady save renames a new file into place,
// so the inode changes even when time and size do not.
struct FileStamp {
  std::int64_t mtime_ns = 0;
  std::uint64_t size = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileStamp&) const = default;
};
bool TakeFileStamp(const std::string& path, FileStamp& out);
bool TakeFileStamp(int fd, FileStamp& out);

// Shows the progress of a load and tells a cancel.
class ILoadProgress {
 public:
  virtual ~ILoadProgress() = default;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetLoadProgress(int percent) = 0;
  // Lets the dialog handle pending input; false when the user cancelled.
  virtual bool PumpProgressMessages() = 0;
};

class CPlot3DDoc {
 public:
  CPlot3DDoc();
  ~CPlot3DDoc();

  void ClearResultData();
  const FrameRecord* GetFrame(int index) const;
  int frame_count() const { return static_cast<int>(frames.size()); }
  std::int32_t GetPlotFileVersion() const { return header ? header->version : 0; }
  CSVarDescriptor* FindVariable(const std::string& name) const;
  CVVarDescriptor* FindVectorVariable(const std::string& name) const;

  // Adds one magnitude scalar variable per vector variable (after the variable table).
  void AddMagnitudeVariables();
  void BuildMagnitudeFields(CScalarFieldContainer& fields) const;
  void BuildMagnitudeComponentValues();
  void ComputeComponentRanges();
  void SumComponentPowers();
  void ComputeVariableRange(bool first_load);
  void ComputeComponentExtremes(int frame);
  void BuildModelStatistics();
  // Rebuilds the three data-centre tables of the current frame and appends their totals.
  void BuildDataCentreStatistics();
  void ComputeModelExtent();
  void BuildFlatComponentList();
  void ChooseDefaultVariables();
  // After a load: expands the tree's top, or builds the flat list; frame 0 current; statistics.
  void FinishLoad();

  // Makes a node the current one (0x10, which brings 0x8 to everything below it), or the
  // outermost collapsed group holding it; none clears it. Sets the current kind.
  void SelectNode(CObjManNode* node);

  void BeginUpdateBatch();
  void EndUpdateBatch(bool send);
  void UpdateViews(std::uint64_t hints);
  std::uint64_t sent_hints = 0;  // what reached the views (the headless stand-in for them)

  // Result data.
  std::unique_ptr<PlotHeader> header;
  std::vector<std::unique_ptr<CSVarDescriptor>> scalars;
  std::vector<std::unique_ptr<CVVarDescriptor>> vectors;
  std::unique_ptr<CGrid> main_grid;
  Point3 extent_min, extent_max, extent_centre;
  std::vector<std::unique_ptr<CPlotComponent>> components;
  std::map<std::int32_t, std::vector<CPlotComponent*>> link_map;
  std::unique_ptr<CObjManGroupComp> component_root;
  std::unique_ptr<CXyPlotContainer> xy_plots;
  CObjManNode* current_node = nullptr;  // not owned
  CObjManNode* current_component_node = nullptr;  // not owned
  int current_kind = 0;  // what the current node is: 0 none, 1 component, 2 component group, 10 XY plots
  std::vector<std::uint8_t> component_block;  // the component information block as read
  bool pcb = false;
  std::vector<FrameRecord> frames;
  int current_frame = -1;
  std::unique_ptr<CScalarFieldContainer> fields;
  std::vector<std::unique_ptr<CModelParam>> parameters;
  std::size_t file_parameter_count = 0;  // the file's parameters before the statistics
  std::vector<MonitorHistory> monitors;
  common::FileHandle report;  // the report data, a temporary file open for the document's life
  std::string path;
  FileStamp stamp;
  int ready = 0;
  std::unique_ptr<CVerticeContainer> vertices;
  const CSVarDescriptor* default_scalar = nullptr;
  const CVVarDescriptor* default_vector = nullptr;
  QuantityTable quantities;
  std::unique_ptr<CCRACData> cracs;
  std::unique_ptr<CRackData> racks;
  std::unique_ptr<CTileData> tiles;
  const common::CUnitsTable* units = nullptr;  // the program's units (none: SI)

  // Collaborators of the load (none: no progress shown, no messages).
  ILoadProgress* progress = nullptr;
  common::IUserPrompt* prompt = nullptr;
  std::string temporary_folder;
  std::string block_library;  // the component block library's path; empty: none

 private:
  std::vector<std::uint64_t> batches_;
};

}  // namespace viewer
