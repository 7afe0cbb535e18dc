// Test support: a small result file with two grid blocks, a vector variable, a box, a fan, a
// tetrahedron and a faceted surface, per-frame fields, component values, quantities and monitor
// points; and helpers to load it.
#pragma once

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <unistd.h>

#include "common/testing/temp_folder.hpp"
#include "reader/plot_reader.hpp"
#include "reader/tests/test_plot_writer.hpp"

namespace viewer::testing {

// The program's folder for the sample files, removed at its exit.
inline std::string TempFolder() {
  static const common::testing::TempFolder folder;
  return folder.path();
}

// Surface values per component kind, as the file lists them.
inline std::size_t BoxValues(const TComp& c) {
  const long ni = c.box[1] - c.box[0] + 1, nj = c.box[3] - c.box[2] + 1, nk = c.box[5] - c.box[4] + 1;
  return static_cast<std::size_t>(2 * (ni * nj + nj * nk + nk * ni));
}

inline TPlot SamplePlot(int version = 14, int frames = 2) {
  TPlot p;
  p.version = version;
  p.vars = {{"T", 7}, {"p", 5}, {"V_x", 5}, {"V_y", 5}, {"V_z", 5}, {"V", 5, true, {3, 4, 5}}};
  TGrid main{1, 0, {std::vector<float>{0, 1, 2, 3}, {0, 1, 2}, {0, 1, 2}}};
  TGrid child{2, 1, {std::vector<float>{1, 1.5f, 2}, {0, 0.5f, 1}, {0, 1}}};
  p.grids = {main};
  if (version >= 7) p.grids.push_back(child);
  const std::int32_t g = version >= 7 ? 1 : 0;
  p.comps.push_back({0, 0, "Enclosure/box", "3", g, {1, 2, 1, 2, 1, 3}, {}, {}});
  p.comps.push_back({4, 0, "fan", "4", g, {3, 3, 1, 2, 1, 2}, {}, {}});
  if (version >= 4) p.comps.push_back({11, 1, "tet", "", g, {2, 3, 2, 3, 2, 3}, {}, {}});
  TComp surface{20, 0, "skin", "", g, {1, 4, 1, 3, 1, 3}, {}, {}};
  surface.facets.push_back({0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0});
  surface.edges.push_back({0, 0, 0, 1, 0, 0});
  p.comps.push_back(surface);
  p.report = "<html>report</html>";
  p.block = "";
  for (int f = 0; f < frames; ++f) {
    TFrame fr;
    fr.time = static_cast<float>(f) * 0.5f;
    fr.params.push_back({"Number of Iterations", "", 1, {}, 40 + f, ""});
    fr.params.push_back({"Average Temperature", "Temperature", 0, {300.0f + static_cast<float>(f)}, 0, ""});
    fr.params.push_back({"Gravity Vector", "Acceleration", 2, {0, 0, -9.81f}, 0, ""});
    fr.params.push_back({"Case File Name", "", 3, {}, 0, "case.hcb"});
    fr.params.push_back({"Dropped", "No Such Category", 0, {1}, 0, ""});
    for (std::int32_t var = 1; var <= 5; ++var) {
      std::vector<std::pair<std::int32_t, std::vector<float>>> blocks;
      for (const TGrid& gr : p.grids) {
        auto values = Ramp(gr, static_cast<float>(1000 * var + 10000 * f));
        if (var == 1) values[1] = std::numeric_limits<float>::quiet_NaN();
        blocks.emplace_back(gr.id, values);
      }
      fr.fields.emplace_back(var, blocks);
    }
    fr.values.resize(p.comps.size());
    fr.pairs.resize(p.comps.size());
    std::vector<float> box(BoxValues(p.comps[0]));
    for (std::size_t n = 0; n < box.size(); ++n) box[n] = static_cast<float>(n) + 100.0f * static_cast<float>(f);
    fr.values[0].emplace_back(1, box);
    fr.pairs[0] = {{24, 2.5f}, {3, 310.0f + static_cast<float>(f)}, {999, 1.0f}};
    fr.pairs[1] = {{14, -0.01f}, {13, 0.012f}};
    if (version >= 13) fr.monitors = {{"probe", {0.5f, 0.5f, 0.5f, 1.0f + static_cast<float>(f), 2, 3}}};
    p.frames.push_back(fr);
  }
  return p;
}

inline std::string SaveSample(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const std::string path = TempFolder() + "/" + name;
  Save(path, bytes);
  return path;
}

}  // namespace viewer::testing
