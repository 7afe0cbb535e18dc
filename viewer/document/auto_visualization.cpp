// The automatic visualization: streamlines seeded where the flow enters and around the heat
// sources, then wherever the model box is not yet covered.
#include <algorithm>
#include <array>
#include <cmath>

#include "document/command_ids.hpp"
#include "document/plot_document.hpp"
#include "document/update_hints.hpp"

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

const CSVarDescriptor* CPlot3DDoc::AnimationColourVariable() const {
  for (const char* caption : {"Temperature", "Velocity Magnitude"})
    for (const auto& v : scalars)
      if (v->kind() != 4 && v->caption() == caption) return v.get();
  return nullptr;
}

void CPlot3DDoc::SetAnimationDefaults(int command, double scale) {
  CStreamtraceSettings& s = streamline_settings;
  s.nType = command == command::kAnimateRibbons ? 1 : command == command::kAnimateRods ? 2 : 0;
  s.nInjectorType = 2;
  s.dRibbonWidth = s.dRodDiameter = 0.2 / scale;
  s.dTraceLength = 0.6 / scale;
  s.dParticleFrequency = 2 / scale;
  s.dArrowheadSize = 0.1 / scale;
  s.nOpacity = command == command::kRegularGrid ? 48 : 128;
  s.nLastCommand = command;
}

AutoVisualizationResult CPlot3DDoc::RunAutomaticVisualization(int command, ILoadProgress* progress) {
  AutoVisualizationResult result;
  if (!velocity || !streamlines) return result;
  result.handled = true;
  busy = true;
  const int L = std::max(1, streamline_settings.nStreamlineCount);
  const Point3 lo = extent_min, hi = extent_max;
  Point3 ext;
  for (int a = 0; a < 3; ++a) ext[a] = hi[a] - lo[a];
  const double largest = std::max({std::fabs(ext.x), std::fabs(ext.y), std::fabs(ext.z)});
  const double smallest = std::min({std::fabs(ext.x), std::fabs(ext.y), std::fabs(ext.z)});
  // A flat model has no shape ratio to scale by.
  SetAnimationDefaults(command, smallest > 0 ? largest / smallest / 30 + 1 : 1);
  const double d = 0.001 * std::max({ext.x, ext.y, ext.z});
  const int h = L / 2 + 1;

  const CSVarDescriptor* colour = AnimationColourVariable();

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
  streamline_settings.strVariable = colour ? colour->name() : std::string();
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
  int& made = result.made;
  const auto add = [&](const Point3& p) {
    if (CPlotStreamtrace* line = AddStreamtrace("", group, nullptr, 0, &p, streamline_settings.nInjectorType)) {
      line->automatic = true;
      ++made;
    }
  };
  const auto finish = [&] {
    undo_recording_ = recording;
    UpdateViews(hints::kStreamlines);
    EndUpdateBatch(true);
    EndViewChange();
    busy = false;
  };
  if (progress) progress->SetText("Creating streamlines");
  const std::size_t N = seeds.size();
  const std::size_t step = std::max<std::size_t>(1, N / static_cast<std::size_t>(std::max(1, 20 * L - 10)));
  for (std::size_t i = 0; i < N; ++i) {
    if (i % step == 0 || (seeds[i].node && seeds[i].node->GetImageIndex() == 54)) add(seeds[i].p);
    if (progress) {
      progress->SetLoadProgress(static_cast<int>(100 * (i + 1) / N));
      if (!progress->PumpProgressMessages()) {
        // The lines made so far stay; no animation starts.
        result.cancelled = true;
        finish();
        return result;
      }
    }
  }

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
  // The palette over the part of the domain range that holds the lines' values: the lowest and
  // highest of 256 buckets that hold at least 0.0038671875 of the points.
  if (CSVarDescriptor* v = colour ? FindVariable(colour->name()) : nullptr) {
    const double vmin = v->domain_min, vmax = v->domain_max;
    std::array<std::size_t, 256> buckets{};
    std::size_t total = 0;
    for (const CPlotStreamtrace* line : lines)
      for (const StreamPoint& sp : line->points()) {
        const double x = vmax > vmin ? (sp.value - vmin) * 255 / (vmax - vmin) : 0;
        ++buckets[static_cast<std::size_t>(std::clamp(std::isnan(x) ? 0.0 : x, 0.0, 255.0))];
        ++total;
      }
    int b1 = -1, b2 = -1;
    for (int b = 0; b < 255; ++b)
      if (total && static_cast<double>(buckets[static_cast<std::size_t>(b)]) >= 0.0038671875 * static_cast<double>(total)) {
        if (b1 < 0) b1 = b;
        b2 = b;
      }
    if (b1 >= 0) SetSectionRange(v, vmin + b1 * (vmax - vmin) / 255, vmin + (b2 + 1) * (vmax - vmin) / 255);
  }

  std::vector<Point3> uncovered;
  for (int k = 0; k < L; ++k)
    for (int j = 0; j < L; ++j)
      for (int i = 0; i < L; ++i)
        if (!covered[static_cast<std::size_t>(i + L * (j + L * k))])
          uncovered.push_back({lo.x + (i + 0.5) * ext.x / L, lo.y + (j + 0.5) * ext.y / L, lo.z + (k + 0.5) * ext.z / L});
  if (progress) progress->SetLoadProgress(0);
  for (std::size_t i = 0; i < uncovered.size(); ++i) {
    add(uncovered[i]);
    // A cancel here stops the seeding, not the command.
    if (progress) {
      progress->SetLoadProgress(static_cast<int>(100 * (i + 1) / uncovered.size()));
      if (!progress->PumpProgressMessages()) break;
    }
  }
  finish();
  return result;
}

int CPlot3DDoc::RunRegularGridAnimation() {
  if (!velocity || !streamlines) return -1;
  SetAnimationDefaults(command::kRegularGrid, 1);
  const CSVarDescriptor* colour = AnimationColourVariable();
  streamline_settings.strVariable = colour ? colour->name() : std::string();
  BeginViewChange(kUndoStreamlines);
  BeginUpdateBatch();
  auto g = std::make_unique<CObjManGroupStreamtrace>();
  g->name = streamlines->MakeUniqueName("Group", false);
  CObjManNode* group = streamlines->Append(std::move(g));
  const bool recording = undo_recording_;
  undo_recording_ = false;  // one step for the whole command
  int made = 0;
  for (int k = 0; k < 8; ++k)
    for (int j = 0; j < 8; ++j)
      for (int i = 0; i < 8; ++i) {
        const std::array<int, 3> index{i, j, k};
        Point3 p;
        for (int a = 0; a < 3; ++a) {
          const double ext = extent_max[a] - extent_min[a];
          p[a] = extent_min[a] + 0.05 * ext + index[static_cast<std::size_t>(a)] * 0.9 * ext / 7;
        }
        if (AddStreamtrace("", group, nullptr, 0, &p, streamline_settings.nInjectorType)) ++made;
      }
  undo_recording_ = recording;
  UpdateViews(hints::kStreamlines);
  EndUpdateBatch(true);
  EndViewChange();
  return made;
}

}  // namespace viewer
