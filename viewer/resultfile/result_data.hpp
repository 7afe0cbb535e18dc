// What a result file holds, as the reader makes it: the header, variables, the grid tree, plot
// components, frame records, the current frame's fields and model parameters, monitor histories
// and the report data, with what follows from them alone (magnitudes, ranges). The document takes
// it over whole after a read; a frame read again goes into the document's own.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/files/file_ops.hpp"
#include "components/plot_component.hpp"
#include "components/quantities.hpp"
#include "fields/scalar_field.hpp"
#include "fields/variables.hpp"
#include "grids/grid.hpp"
#include "resultfile/model_params.hpp"

namespace viewer {

class CObjManComp;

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
  CObjManComp* probe = nullptr;  // not owned; the document links it to its component node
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

class PlotResultData {
 public:
  PlotResultData() = default;
  PlotResultData(PlotResultData&&) = default;
  PlotResultData& operator=(PlotResultData&&) = default;
  ~PlotResultData() { Clear(); }

  // Empties it; what points into the grids goes before them.
  void Clear();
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
  void ComputeVariableRange(bool first_load);
  // The frame range of one variable from its field, its components and (temperature of newer
  // files) the solver's extremes, widened when too narrow; reset: domain and palette follow.
  void ComputeVariableRange(CSVarDescriptor* variable, bool reset);
  // After a load of several frames: every variable's domain and palette cover the frames read,
  // so that no later frame is saturated in the colours of the first.
  void TakeOverallRanges();

  std::unique_ptr<PlotHeader> header;
  std::vector<std::unique_ptr<CSVarDescriptor>> scalars;
  std::vector<std::unique_ptr<CVVarDescriptor>> vectors;
  std::unique_ptr<CGrid> main_grid;
  std::unique_ptr<CVerticeContainer> vertices;
  std::vector<std::unique_ptr<CPlotComponent>> components;
  std::map<std::int32_t, std::vector<CPlotComponent*>> link_map;
  std::vector<std::uint8_t> component_block;  // the component information block as read
  std::vector<FrameRecord> frames;
  int current_frame = -1;
  std::unique_ptr<CScalarFieldContainer> fields;
  std::vector<std::unique_ptr<CModelParam>> parameters;
  std::size_t file_parameter_count = 0;
  std::vector<MonitorHistory> monitors;
  common::FileHandle report;  // the report data, a temporary file open while the data lives
  std::string path;           // the file read (empty when read from a stream)
  FileStamp stamp;            // of the file when it was opened
  QuantityTable quantities;
};

}  // namespace viewer
