// A main grid with one nested block and scalar and vector fields given by functions.
#pragma once

#include <functional>
#include <memory>

#include "fields/scalar_field.hpp"
#include "grids/grid.hpp"

namespace viewer::testing {

inline std::vector<double> Even(double a, double b, int cells) {
  std::vector<double> v;
  for (int i = 0; i <= cells; ++i) v.push_back(a + (b - a) * i / cells);
  return v;
}

struct SectionWorld {
  std::unique_ptr<CGrid> main;
  const CGrid* child = nullptr;
  CSVarDescriptor s;
  std::array<CSVarDescriptor, 3> c;
  CVVarDescriptor vec;
  std::unique_ptr<CScalarFieldContainer> fields;

  // x 0..2 (uneven), y -1..1, z 0..1.5; the nested block over x 0.5..1.25, y 0..1, z 0.5..1.5.
  explicit SectionWorld(bool nested = true) {
    main = std::make_unique<CGrid>();
    main->SetAxis(0, {0, 0.5, 1.25, 2});
    main->SetAxis(1, {-1, 0, 1});
    main->SetAxis(2, {0, 0.5, 1, 1.5});
    if (nested) {
      auto g = std::make_unique<CGrid>();
      g->SetAxis(0, Even(0.5, 1.25, 5));
      g->SetAxis(1, Even(0, 1, 4));
      g->SetAxis(2, Even(0.5, 1.5, 6));
      child = g.get();
      main->AttachChild(g);
    }
    for (int a = 0; a < 3; ++a) vec.components[static_cast<std::size_t>(a)] = &c[static_cast<std::size_t>(a)];
  }

  using Scalar = std::function<double(const Point3&)>;
  using Vector = std::function<Point3(const Point3&)>;
  void Fill(const Scalar& f, const Vector& v) {
    fields = std::make_unique<CScalarFieldContainer>(main.get());
    CScalarField* fs = fields->AddField(&s);
    std::array<CScalarField*, 3> fc{};
    for (int a = 0; a < 3; ++a) fc[static_cast<std::size_t>(a)] = fields->AddField(&c[static_cast<std::size_t>(a)]);
    std::function<void(const CGrid&)> fill = [&](const CGrid& g) {
      CScalarFieldBlock* b = fs->AddBlock(g);
      std::array<CScalarFieldBlock*, 3> bc{};
      for (int a = 0; a < 3; ++a) bc[static_cast<std::size_t>(a)] = fc[static_cast<std::size_t>(a)]->AddBlock(g);
      for (int k = 0; k < g.GetNodeCount(2); ++k)
        for (int j = 0; j < g.GetNodeCount(1); ++j)
          for (int i = 0; i < g.GetNodeCount(0); ++i) {
            const Point3 p = g.GetNodePoint(i, j, k);
            const std::size_t n = b->Index(i, j, k);
            b->values[n] = static_cast<float>(f(p));
            const Point3 w = v(p);
            for (int a = 0; a < 3; ++a) bc[static_cast<std::size_t>(a)]->values[n] = static_cast<float>(w[a]);
          }
      for (const auto& ch : g.GetChildren()) fill(*ch);
    };
    fill(*main);
    fields->Finish();
  }
};

}  // namespace viewer::testing
