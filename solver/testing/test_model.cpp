#include "testing/test_model.hpp"

#include <algorithm>
#include <stdexcept>

#include "elements/element_store.hpp"
#include "errors/error_stop.hpp"
#include "state/grid_metrics.hpp"

namespace solver::testing {
namespace {

using CountTable = BlockTable<std::int32_t> GridBlock::*;
using Maximum = std::int32_t GridBlock::*;

// Each count table with the model-wide maximum the store is sized by.
const std::pair<CountTable, Maximum> kCountMaxima[] = {
    {&GridBlock::N_VOLEL, &GridBlock::MaxN_VOLEL},     {&GridBlock::N_FACEEL, &GridBlock::MaxN_FACEEL},
    {&GridBlock::N_TRIEL, &GridBlock::MaxN_TRIEL},     {&GridBlock::N_SOLID, &GridBlock::MaxN_SOLID},
    {&GridBlock::N_POROUS, &GridBlock::MaxN_POROUS},   {&GridBlock::N_FAN, &GridBlock::MaxN_FAN},
    {&GridBlock::N_OPEN, &GridBlock::MaxN_OPEN},       {&GridBlock::N_VENT, &GridBlock::MaxN_VENT},
    {&GridBlock::N_PERF, &GridBlock::MaxN_PERF},       {&GridBlock::N_PLATE, &GridBlock::MaxN_PLATE},
    {&GridBlock::N_WALL, &GridBlock::MaxN_WALL},       {&GridBlock::N_SYMM, &GridBlock::MaxN_SYMM},
    {&GridBlock::N_CYCLIC, &GridBlock::MaxN_CYCLIC},   {&GridBlock::N_RADSRF, &GridBlock::MaxN_RADSRF},
    {&GridBlock::N_TRICELL, &GridBlock::MaxN_TRICELL}, {&GridBlock::N_HOLE, &GridBlock::MaxN_HOLE},
    {&GridBlock::N_HSRC, &GridBlock::MaxN_HSRC},       {&GridBlock::N_MSRC, &GridBlock::MaxN_MSRC},
    {&GridBlock::N_SBDOUT, &GridBlock::MaxN_SBDOUT},   {&GridBlock::N_REGION, &GridBlock::MaxN_REGION},
    {&GridBlock::N_TEC, &GridBlock::MaxN_TEC},         {&GridBlock::N_GRDBLK, &GridBlock::MaxN_GRDBLK},
    {&GridBlock::N_BNDELEM, &GridBlock::MaxN_BNDELEM}, {&GridBlock::N_VSOLID, &GridBlock::MaxN_VSOLID},
    {&GridBlock::N_DELPHI, &GridBlock::MaxN_DELPHI},   {&GridBlock::N_STUBBLK, &GridBlock::MaxN_STUBBLK},
};

Maximum maximum_of(CountTable table) {
  for (const auto& [counts, maximum] : kCountMaxima)
    if (counts == table) return maximum;
  throw std::invalid_argument("TestModel::count: a table without a model-wide maximum");
}

std::vector<double> spaced(int cells, double low, double high) {
  std::vector<double> faces;
  for (int n = 0; n <= cells; ++n) faces.push_back(low + (high - low) * n / cells);
  return faces;
}

}  // namespace

std::vector<double> even_faces(int cells, double width, double start) {
  return spaced(cells, start, start + width * cells);
}

TestModel& TestModel::block(AxisFaces faces) {
  blocks_.push_back(std::move(faces));
  return *this;
}

TestModel& TestModel::box(std::array<int, 3> cells, std::array<double, 3> low, std::array<double, 3> high) {
  return block({spaced(cells[0], low[0], high[0]), spaced(cells[1], low[1], high[1]), spaced(cells[2], low[2], high[2])});
}

TestModel& TestModel::count(CountTable table, std::int32_t ib, std::int32_t n) {
  maximum_of(table);  // refuses a table without a maximum now, not at build()
  counts_.push_back({table, ib, n});
  store_ = true;
  return *this;
}

TestModel& TestModel::store(std::int32_t max_table_size) {
  store_ = true;
  max_table_size_ = max_table_size;
  return *this;
}

TestModel& TestModel::field(DoubleArray array, double value) {
  fields_.emplace_back(array, value);
  return *this;
}

void TestModel::build() const {
  if (blocks_.empty()) throw std::invalid_argument("TestModel::build: a model needs a block");
  reset_grid();
  reset_pools();
  reset_error_context();
  reset_element_store();
  GridBlock& g = grid();
  g.NBlocks = static_cast<std::int32_t>(blocks_.size());
  AllocateNumbers();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    const AxisFaces& a = blocks_[static_cast<std::size_t>(ib - 1)];
    g.Ni[ib] = static_cast<std::int32_t>(a.x.size()) - 1;
    g.Nj[ib] = static_cast<std::int32_t>(a.y.size()) - 1;
    g.Nk[ib] = static_cast<std::int32_t>(a.z.size()) - 1;
  }
  // Metrics as the grid reader fills them: faces given, the rest derived.
  AllocateMetrics();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    const AxisFaces& a = blocks_[static_cast<std::size_t>(ib - 1)];
    BlockMetrics& m = g.metrics[ib];
    for (std::size_t i = 0; i < a.x.size(); ++i) m.x[static_cast<long>(i)] = a.x[i];
    for (std::size_t i = 0; i < a.y.size(); ++i) m.y[static_cast<long>(i)] = a.y[i];
    for (std::size_t i = 0; i < a.z.size(); ++i) m.z[static_cast<long>(i)] = a.z[i];
    Fill_BlockMetrics(ib);
  }
  Number_FieldArrays();
  Calc_PoolSizes();
  Allocate_Pools();
  Make_Ptrs();

  if (store_) {
    for (const Count& c : counts_) {
      (g.*c.table)[c.ib] = c.n;
      std::int32_t& maximum = g.*maximum_of(c.table);
      maximum = std::max(maximum, c.n);
    }
    g.MaxTableSize = max_table_size_;
    Allocate_ElementStore();
  }
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib)
    for (const auto& [array, value] : fields_) {
      PoolView f = Field(array, ib);
      std::fill_n(f.data(), f.size(), value);
    }
  g.CurBlock = 1;
  Select_Block(1);
}

}  // namespace solver::testing
