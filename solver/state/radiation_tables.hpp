// Arrays of the view-factor radiation model: radiating patches per block, the view-factor
// and radiation matrices, the fourth powers of the patch temperatures and the patch areas.
// AllocateRadsrfs sizes them from the element counts; the radiation set-up fills them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/offset_vector.hpp"

namespace solver {

// A dense n x n matrix indexed (1..n, 1..n).
struct SquareMatrix {
  std::int32_t n = 0;
  std::vector<double> values;
  void assign(std::int32_t size, double value) {
    n = size;
    values.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), value);
  }
  double& operator()(std::int32_t row, std::int32_t column) {
    return values[static_cast<std::size_t>(row - 1) * n + (column - 1)];
  }
  double operator()(std::int32_t row, std::int32_t column) const {
    return values[static_cast<std::size_t>(row - 1) * n + (column - 1)];
  }
};

struct RadiationTables {
  std::int32_t nRad = 0;   // radiating surfaces of all blocks
  std::int32_t nRadH = 0;  // the same plus both sides of every hole
  std::vector<double> RadBlockValues;  // MaxN_RADSRF x NBlocks, (n, ib) at (ib-1)*MaxN_RADSRF + n-1
  SquareMatrix ViewFactorMatrix;       // nRadH x nRadH
  SquareMatrix RadMatrix;              // nRad x nRad
  OffsetVector<double> RadT4;          // 1..nRad
  OffsetVector<double> RadArea;        // 1..nRad, area of each surface (m2)
  double RadBalanceTotal = 0;          // model 2: radiative imbalance summed over all blocks, W
  double& block_value(std::int32_t n, std::int32_t ib, std::int32_t max_per_block) {
    return RadBlockValues[static_cast<std::size_t>(ib - 1) * max_per_block + (n - 1)];
  }
};

RadiationTables& radiation_tables();
void reset_radiation_tables();

void AllocateRadsrfs();

}  // namespace solver
