// Test support: an independent reader of result files, written from the file layout and the
// viewer's checks alone. It walks a file from byte 0 to exactly its end and throws WalkError
// at the first item a viewer would refuse (grids that do not attach, unknown ids, variable
// indices, the component-value kind bit, cut-solid codes, value counts, trailing bytes).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace walker {

struct WalkError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Variable {
  std::string name, quantity;
  std::int32_t kind = 0;
  bool vector = false;
  std::array<std::int32_t, 3> comps{};
};

struct Grid {
  std::int32_t id = 0, parent = 0;
  std::array<std::vector<double>, 3> axes;
  std::size_t nodes() const { return axes[0].size() * axes[1].size() * axes[2].size(); }
};

struct Component {
  std::int32_t type = 0, subkind = 0, grid = 0, pairs = 0, records = 0;
  std::string name, link;
  std::array<std::int32_t, 6> box{};  // 0-based node indices, low/high per axis
  std::size_t facets = 0, edges = 0;
  std::size_t value_count = 0;        // values per record, by the viewer's rule
};

struct Parameter {
  std::string name, quantity;
  std::int32_t kind = 0;
  std::vector<float> reals;
  std::int32_t integer = 0;
  std::string text;
};

struct Frame {
  float time = 0;
  std::vector<Parameter> parameters;
  // scalar variable index -> grid id -> node values
  std::map<std::int32_t, std::map<std::int32_t, std::vector<float>>> fields;
  // per component: variable index -> values
  std::vector<std::map<std::int32_t, std::vector<float>>> values;
  // per component: (code, value) in file order; code 24 (a power) in W
  std::vector<std::vector<std::pair<std::int32_t, float>>> pairs;
  std::int32_t probes = 0;
  std::vector<std::array<float, 6>> probe_values;
};

struct PlotFile {
  std::string title;
  std::size_t picture_bytes = 0, info_bytes = 0, report_bytes = 0;
  std::vector<Variable> variables;  // file order
  std::vector<std::int32_t> scalars;  // file positions of the scalar variables
  std::vector<Grid> grids;
  std::vector<Component> components;
  std::vector<Frame> frames;

  const Parameter& parameter(std::size_t frame, const std::string& name) const;
  const Grid& grid(std::int32_t id) const;
};

PlotFile Walk(const std::vector<std::uint8_t>& bytes);
PlotFile Walk_File(const std::string& path);
std::vector<std::uint8_t> Read_Bytes(const std::string& path);

}  // namespace walker
