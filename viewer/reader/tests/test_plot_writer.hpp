// Test support: writes result files of any version (1 to 14) from a small description, by the
// file layout alone, sharing nothing with the solver's writer; and prompt and progress doubles.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace viewer::testing {

class Bytes {
 public:
  Bytes& i32(std::int32_t v) {
    for (int n = 0; n < 4; ++n) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * n)));
    return *this;
  }
  Bytes& f32(float f) {
    std::int32_t v;
    std::memcpy(&v, &f, 4);
    return i32(v);
  }
  Bytes& str(const std::string& s) {
    i32(static_cast<std::int32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    while (b.size() % 4) b.push_back(0);
    return *this;
  }
  Bytes& raw(const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  std::vector<std::uint8_t> b;
};

struct TVar {
  std::string name;
  std::int32_t kind = 7;
  bool vector = false;
  std::array<std::int32_t, 3> comps{};
};

struct TGrid {
  std::int32_t id = 0, parent = 0;
  std::array<std::vector<float>, 3> axes;
  std::size_t nodes() const { return axes[0].size() * axes[1].size() * axes[2].size(); }
};

struct TComp {
  std::int32_t type = 0, shape = 0;
  std::string name, link;
  std::int32_t grid = 0;
  std::array<std::int32_t, 6> box{};  // 1-based node indices as the file holds them
  std::vector<std::array<float, 12>> facets;
  std::vector<std::array<float, 6>> edges;
  std::int32_t pairs_written = -1;  // the record's pair count when not taken from frame 0
};

struct TParam {
  std::string name, quantity;
  std::int32_t kind = 0;
  std::vector<float> reals;
  std::int32_t integer = 0;
  std::string text;
};

struct TFrame {
  float time = 0;
  std::vector<TParam> params;
  // scalar variable index (1-based) -> per grid in file order the node values
  std::vector<std::pair<std::int32_t, std::vector<std::pair<std::int32_t, std::vector<float>>>>> fields;
  std::vector<std::vector<std::pair<std::int32_t, std::vector<float>>>> values;  // per component
  std::vector<std::vector<std::pair<std::int32_t, float>>> pairs;                // per component
  std::vector<std::pair<std::string, std::array<float, 6>>> monitors;
};

struct TPlot {
  std::int32_t version = 14;
  std::string title = "run";
  std::string picture;
  std::vector<TVar> vars;
  std::vector<TGrid> grids;
  std::vector<TComp> comps;
  std::string block, report;
  std::vector<TFrame> frames;
  std::int32_t frame_count = -1;  // -1: the number of frames
  // Counts per component written in the record (quantity pairs, value sets): taken from frame 0.
};

inline std::vector<std::uint8_t> Write(const TPlot& p) {
  Bytes o;
  const int v = p.version;
  o.raw("Vistrane").i32(0x04030201).i32(v);
  if (v >= 11) o.str(p.title);
  if (v >= 9) o.i32(static_cast<std::int32_t>(p.picture.size())).raw(p.picture);
  o.i32(static_cast<std::int32_t>(p.vars.size()));
  for (const TVar& x : p.vars) {
    o.str(x.name).str("").i32(x.kind).i32(x.vector ? 1 : 0);
    if (x.vector) o.i32(3).i32(x.comps[0]).i32(x.comps[1]).i32(x.comps[2]);
  }
  if (v >= 7) o.i32(static_cast<std::int32_t>(p.grids.size()));
  for (const TGrid& g : p.grids) {
    if (v >= 7) o.i32(g.id).i32(g.parent);
    for (const auto& axis : g.axes) {
      o.i32(static_cast<std::int32_t>(axis.size()));
      for (float x : axis) o.f32(x);
    }
    if (v < 7) break;
  }
  o.i32(static_cast<std::int32_t>(p.comps.size()));
  for (std::size_t c = 0; c < p.comps.size(); ++c) {
    const TComp& x = p.comps[c];
    o.i32(x.type);
    if (v >= 4) o.i32(x.shape);
    o.str(x.name).str(x.link);
    if (v >= 7) o.i32(x.grid);
    for (std::int32_t b : x.box) o.i32(b);
    const TFrame* f0 = p.frames.empty() ? nullptr : &p.frames[0];
    o.i32(x.pairs_written >= 0                     ? x.pairs_written
          : f0 && c < f0->pairs.size() ? static_cast<std::int32_t>(f0->pairs[c].size())
                                       : 0);
    o.i32(f0 && c < f0->values.size() ? static_cast<std::int32_t>(f0->values[c].size()) : 0);
    if (x.type == 20) {
      o.i32(static_cast<std::int32_t>(x.facets.size()));
      for (const auto& f : x.facets)
        for (float q : f) o.f32(q);
      if (v >= 14) {
        o.i32(static_cast<std::int32_t>(x.edges.size()));
        for (const auto& e : x.edges)
          for (float q : e) o.f32(q);
      }
    }
  }
  o.i32(static_cast<std::int32_t>(p.block.size())).raw(p.block);
  while (o.b.size() % 4) o.b.push_back(0);
  if (v >= 8) {
    o.i32(static_cast<std::int32_t>(p.report.size())).raw(p.report);
    while (o.b.size() % 4) o.b.push_back(0);
  }
  o.i32(p.frame_count >= 0 ? p.frame_count : static_cast<std::int32_t>(p.frames.size()));
  for (const TFrame& f : p.frames) {
    o.f32(f.time);
    if (v >= 5) {
      o.i32(static_cast<std::int32_t>(f.params.size()));
      for (const TParam& q : f.params) {
        o.str(q.name).str(q.quantity).i32(q.kind);
        if (q.kind == 1) o.i32(q.integer);
        else if (q.kind == 3) o.str(q.text);
        else for (float r : q.reals) o.f32(r);
      }
    }
    o.i32(static_cast<std::int32_t>(f.fields.size()));
    for (const auto& [var, blocks] : f.fields) {
      o.i32(var);
      if (v >= 7) o.i32(static_cast<std::int32_t>(blocks.size()));
      for (const auto& [id, values] : blocks) {
        if (v >= 7) o.i32(id);
        for (float x : values) o.f32(x);
      }
    }
    for (const auto& sets : f.values)
      for (const auto& [var, values] : sets) {
        o.i32(var);
        for (float x : values) o.f32(x);
      }
    for (const auto& list : f.pairs)
      for (const auto& [code, value] : list) {
        if (v >= 3) o.i32(code);
        o.f32(value);
      }
    if (v >= 13) {
      o.i32(static_cast<std::int32_t>(f.monitors.size()));
      for (const auto& [name, x] : f.monitors) {
        o.str(name);
        for (float q : x) o.f32(q);
      }
    }
  }
  return o.b;
}

inline void Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Values that vary with position: value = base + i + 10 j + 100 k.
inline std::vector<float> Ramp(const TGrid& g, float base) {
  std::vector<float> out;
  for (std::size_t k = 0; k < g.axes[2].size(); ++k)
    for (std::size_t j = 0; j < g.axes[1].size(); ++j)
      for (std::size_t i = 0; i < g.axes[0].size(); ++i)
        out.push_back(base + static_cast<float>(i + 10 * j + 100 * k));
  return out;
}

}  // namespace viewer::testing
