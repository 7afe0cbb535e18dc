// Grids with nested blocks and velocity fields given by a function, built in memory.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "fields/scalar_field.hpp"
#include "grids/grid.hpp"
#include "tracing/boundary_detector.hpp"
#include "tracing/velocity_interpolator.hpp"

namespace viewer::testing {

inline std::vector<double> Spaced(double a, double b, int cells) {
  std::vector<double> v;
  for (int i = 0; i <= cells; ++i) v.push_back(a + (b - a) * i / cells);
  return v;
}

inline std::unique_ptr<CGrid> MakeBlock(std::vector<double> x, std::vector<double> y, std::vector<double> z) {
  auto g = std::make_unique<CGrid>();
  g->SetAxis(0, std::move(x));
  g->SetAxis(1, std::move(y));
  g->SetAxis(2, std::move(z));
  return g;
}

using VectorFunction = std::function<Point3(const Point3&)>;

struct Flow {
  std::unique_ptr<CGrid> main;
  std::array<CSVarDescriptor, 3> vars;
  std::unique_ptr<CScalarFieldContainer> fields;
  CBoundaryDetector walls;
  CVelocityInterpolator velocity;

  explicit Flow(std::unique_ptr<CGrid> grid) : main(std::move(grid)) {}

  CGrid* AddChild(std::unique_ptr<CGrid> child) {
    CGrid* c = child.get();
    return main->AttachChild(child) ? c : nullptr;
  }

  // Fills the fields at every node of every block, builds the detector (before components are
  // marked) and the interpolator.
  void Fill(const VectorFunction& f) {
    fields = std::make_unique<CScalarFieldContainer>(main.get());
    std::array<CScalarField*, 3> c{};
    for (int a = 0; a < 3; ++a) c[static_cast<std::size_t>(a)] = fields->AddField(&vars[static_cast<std::size_t>(a)]);
    std::function<void(const CGrid&)> fill = [&](const CGrid& g) {
      std::array<CScalarFieldBlock*, 3> b{};
      for (int a = 0; a < 3; ++a) b[static_cast<std::size_t>(a)] = c[static_cast<std::size_t>(a)]->AddBlock(g);
      for (int k = 0; k < g.GetNodeCount(2); ++k)
        for (int j = 0; j < g.GetNodeCount(1); ++j)
          for (int i = 0; i < g.GetNodeCount(0); ++i) {
            const Point3 v = f(g.GetNodePoint(i, j, k));
            for (int a = 0; a < 3; ++a) b[static_cast<std::size_t>(a)]->values[b[0]->Index(i, j, k)] = static_cast<float>(v[a]);
          }
      for (const auto& child : g.GetChildren()) fill(*child);
    };
    fill(*main);
    fields->Finish();
    walls.Build(*main);
    velocity.Init(main.get(), &walls, &walls, {c[0], c[1], c[2]});
  }
};

}  // namespace viewer::testing
