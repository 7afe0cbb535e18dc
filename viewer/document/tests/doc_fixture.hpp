// A document with a result built in memory: a box grid, T = x + 2y, a uniform velocity along x,
// a few component nodes, optionally a fan and a gravity vector; the plotting groups made as
// after a load.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/plot_document.hpp"

namespace viewer::testing {

struct DocSetup {
  double lx = 4, ly = 2, lz = 1;
  bool gravity = false;
  // A fan blowing along x at x = 1 over y 0.5..1.5 and z 0.25..0.5 (lz 1).
  bool fan = false;
  double x0 = 0;  // where the model starts along x
};

inline std::vector<double> Cells(double length, int n) {
  std::vector<double> v;
  for (int i = 0; i <= n; ++i) v.push_back(length * i / n);
  return v;
}

inline void BuildResult(CPlot3DDoc& doc, const DocSetup& s = {}) {
  doc.main_grid = std::make_unique<CGrid>();
  std::vector<double> x = Cells(s.lx, 8);
  for (double& v : x) v += s.x0;
  doc.main_grid->SetAxis(0, x);
  doc.main_grid->SetAxis(1, Cells(s.ly, 4));
  doc.main_grid->SetAxis(2, Cells(s.lz, 4));
  for (const char* n : {"T", "V_x", "V_y", "V_z"}) {
    doc.scalars.push_back(std::make_unique<CSVarDescriptor>());
    doc.scalars.back()->SetName(n, 0);
  }
  doc.vectors.push_back(std::make_unique<CVVarDescriptor>());
  doc.vectors.back()->SetName("V", 0);
  for (int a = 0; a < 3; ++a) doc.vectors.back()->components[static_cast<std::size_t>(a)] = doc.scalars[static_cast<std::size_t>(a + 1)].get();
  doc.fields = std::make_unique<CScalarFieldContainer>(doc.main_grid.get());
  const CGrid& g = *doc.main_grid;
  for (int v = 0; v < 4; ++v) {
    CScalarFieldBlock* b = doc.fields->AddField(doc.scalars[static_cast<std::size_t>(v)].get())->AddBlock(g);
    for (int k = 0; k < g.GetNodeCount(2); ++k)
      for (int j = 0; j < g.GetNodeCount(1); ++j)
        for (int i = 0; i < g.GetNodeCount(0); ++i) {
          const Point3 p = g.GetNodePoint(i, j, k);
          b->values[b->Index(i, j, k)] = static_cast<float>(v == 0 ? p.x + 2 * p.y : v == 1 ? 1.0 : 0.0);
        }
  }
  doc.fields->Finish();
  doc.ComputeModelExtent();
  doc.component_root = std::make_unique<CObjManGroupComp>();
  doc.component_root->name = "Model";
  for (const char* n : {"A", "B", "C"}) {
    auto c = std::make_unique<CObjManComp>();
    c->name = n;
    c->flags = kNodeComponent;
    doc.component_root->Append(std::move(c));
  }
  if (s.fan) {
    auto c = std::make_unique<CPlotComponent>();
    c->Init(kFan, 0, "fan", {2, 2, 1, 3, 1, 2}, doc.main_grid.get());
    c->PrepareFrame(0, 0, 1);
    c->GetFrameData(0)->Set(doc.quantities.FindByCode(14), 0.5);
    doc.components.push_back(std::move(c));
  }
  if (s.gravity) doc.parameters.push_back(std::make_unique<CVectorModelParam>("Gravity Vector", -1, std::array<double, 3>{0, 0, -9.81}));
  doc.current_frame = 0;
  doc.default_scalar = doc.scalars[0].get();
  doc.default_vector = doc.vectors[0].get();
  doc.xy_plots = std::make_unique<CXyPlotContainer>();
  doc.xy_plots->name = "XY Plot";
  doc.CreatePlotGroups();
}

// The names of a node's children, in order.
inline std::vector<std::string> ChildNames(const CObjManNode& node) {
  std::vector<std::string> out;
  for (const auto& c : node.children) out.push_back(c->name);
  return out;
}

}  // namespace viewer::testing
