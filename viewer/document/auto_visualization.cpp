// The automatic visualization: streamlines seeded where the flow enters and around the heat
// sources, then wherever the model box is not yet covered.
#include <algorithm>
#include <cmath>

#include "document/plot_document.hpp"

namespace viewer {

namespace {

bool InBox(const Point3& p, const Point3& lo, const Point3& hi) {
  for (int a = 0; a < 3; ++a)
    if (p[a] < lo[a] || p[a] > hi[a]) return false;
  return true;
}

struct Seed {
  Point3 p;
  const CObjManNode* node = nullptr;
};

}  // namespace

int CPlot3DDoc::RunAutomaticVisualization(int density) {
  if (!velocity || !streamlines) return -1;
  const int L = std::max(1, density);
  const Point3 lo = extent_min, hi = extent_max;
  Point3 ext;
  for (int a = 0; a < 3; ++a) ext[a] = hi[a] - lo[a];
  const double d = 0.001 * std::max({ext.x, ext.y, ext.z});
  const int h = L / 2 + 1;

  // The colouring variable.
  const CSVarDescriptor* colour = nullptr;
  for (const char* caption : {"Temperature", "Velocity Magnitude"}) {
    for (const auto& v : scalars)
      if (v->kind() != 4 && v->caption() == caption) {
        colour = v.get();
        break;
      }
    if (colour) break;
  }

  std::vector<Seed> seeds;
  for (const auto& c : components) {
    const int kind = c->kind();
    const CObjManNode* node = c->node;
    if ((kind == kOpen || kind == kFan || kind == kVent || kind == kPlanarPorous || kind == kFlowSource) && c->planar()) {
      const int a = c->axis(), b = (a + 1) % 3, e = (a + 2) % 3;
      std::array<int, 3> n{};
      for (int k : {b, e})
        n[static_cast<std::size_t>(k)] =
            static_cast<int>(h * ((c->max_corner()[k] - c->min_corner()[k]) / std::max(ext[k], 1e-300)) + 2);
      Point3 centre;
      for (int k = 0; k < 3; ++k) centre[k] = (c->min_corner()[k] + c->max_corner()[k]) / 2;
      const bool upper = c->on_domain_boundary() && c->range()[static_cast<std::size_t>(2 * a + 1)] == c->block()->GetCellCount(a);
      std::vector<double> planes{centre[a] + (upper ? -d : d)};
      if (kind == kFlowSource) planes.push_back(planes[0] + d - 3 * d);
      for (double plane : planes) {
        if (n[static_cast<std::size_t>(b)] + n[static_cast<std::size_t>(e)] == 2) {
          Point3 p = centre;
          p[a] = plane;
          if (InBox(p, lo, hi)) seeds.push_back({p, node});
          continue;
        }
        for (int u = 0; u < n[static_cast<std::size_t>(b)]; ++u)
          for (int v = 0; v < n[static_cast<std::size_t>(e)]; ++v) {
            Point3 p;
            p[a] = plane;
            p[b] = c->min_corner()[b] + (u + 0.5) * (c->max_corner()[b] - c->min_corner()[b]) / n[static_cast<std::size_t>(b)];
            p[e] = c->min_corner()[e] + (v + 0.5) * (c->max_corner()[e] - c->min_corner()[e]) / n[static_cast<std::size_t>(e)];
            if (InBox(p, lo, hi)) seeds.push_back({p, node});
          }
      }
    }
    const QuantityValueList* q = c->GetFrameData(static_cast<std::size_t>(std::max(current_frame, 0)));
    const QuantityValue* power = q ? q->Find(24) : nullptr;
    if (power && power->value != 0) {
      for (int a = 0; a < 3; ++a)
        for (int side = 0; side < 2; ++side) {
          Point3 p;
          for (int k = 0; k < 3; ++k) p[k] = (c->min_corner()[k] + c->max_corner()[k]) / 2;
          const double size = c->max_corner()[a] - c->min_corner()[a];
          p[a] = side ? c->max_corner()[a] + size / 2 : c->min_corner()[a] - size / 2;
          if (!InBox(p, lo, hi)) continue;
          const int b = (a + 1) % 3, e = (a + 2) % 3;
          for (int k : {b, e})
            for (double f : {-0.3, 0.3}) {
              Point3 s = p;
              s[k] += f * (c->max_corner()[k] - c->min_corner()[k]);
              if (InBox(s, lo, hi)) seeds.push_back({s, node});
            }
        }
    }
  }
  if (seeds.empty())
    for (int corner = 0; corner < 8; ++corner) {
      Point3 p;
      for (int a = 0; a < 3; ++a) p[a] = lo[a] + ext[a] * ((corner >> a) & 1 ? 0.67 : 0.33);
      seeds.push_back({p, component_root.get()});
    }

  BeginViewChange(kUndoStreamlines);
  BeginUpdateBatch();
  streamline_variable = colour ? colour->name() : std::string();
  CObjManNode* group = nullptr;
  for (auto& c : streamlines->children)
    if (c->IsGroup() && c->name == "Automatic Visualization") group = c.get();
  if (group) {
    ForgetNodesBelow(group);
    if (current_node && current_node->IsDescendantOf(group)) SelectNode(group);
    std::erase_if(group->children, [](const std::unique_ptr<CObjManNode>& n) {
      auto* line = dynamic_cast<CObjManStreamtrace*>(n.get());
      return line && line->streamtrace->automatic;
    });
  } else {
    auto g = std::make_unique<CObjManGroupStreamtrace>();
    g->name = "Automatic Visualization";
    group = streamlines->Append(std::move(g));
  }
  const bool recording = undo_recording_;
  undo_recording_ = false;  // one step for the whole command
  int made = 0;
  const auto add = [&](const Point3& p) {
    if (CPlotStreamtrace* line = AddStreamtrace("", group, nullptr, 0, &p, 0)) {
      line->automatic = true;
      ++made;
    }
  };
  const std::size_t N = seeds.size();
  const std::size_t step = std::max<std::size_t>(1, N / static_cast<std::size_t>(std::max(1, 20 * L - 10)));
  for (std::size_t i = 0; i < N; ++i)
    if (i % step == 0 || (seeds[i].node && seeds[i].node->GetImageIndex() == 54)) add(seeds[i].p);

  // Coverage over the model box, counted from its minimum corner.
  std::vector<CPlotStreamtrace*> lines;
  for (auto& c : group->children)
    if (auto* n = dynamic_cast<CObjManStreamtrace*>(c.get())) lines.push_back(n->streamtrace.get());
  RetraceAll(lines, colour ? fields->FindField(colour) : nullptr);
  std::vector<std::uint8_t> covered(static_cast<std::size_t>(L) * L * L, 0);
  for (const CPlotStreamtrace* line : lines)
    for (const StreamPoint& sp : line->points()) {
      std::array<int, 3> cell{};
      bool inside = true;
      for (int a = 0; a < 3; ++a) {
        const double size = ext[a] / L;
        const int c = size > 0 ? static_cast<int>(std::ceil((sp.p[a] - lo[a]) / size)) - 1 : 0;
        cell[static_cast<std::size_t>(a)] = std::max(c, 0);  // a point on the minimum face is in the first cell
        if (c >= L) inside = false;
      }
      if (inside) covered[static_cast<std::size_t>(cell[0] + L * (cell[1] + L * cell[2]))] = 1;
    }
  for (int k = 0; k < L; ++k)
    for (int j = 0; j < L; ++j)
      for (int i = 0; i < L; ++i)
        if (!covered[static_cast<std::size_t>(i + L * (j + L * k))])
          add({lo.x + (i + 0.5) * ext.x / L, lo.y + (j + 0.5) * ext.y / L, lo.z + (k + 0.5) * ext.z / L});
  undo_recording_ = recording;
  UpdateViews(0x40000);
  EndUpdateBatch(true);
  EndViewChange();
  return made;
}

}  // namespace viewer
