// The main program's own work arrays: three face work planes handed to the results output,
// and twelve line-sweep work arrays (one row per OpenMP thread and block) handed to the flow
// step and the transported turbulence models. Allocated once after the pools, zeroed.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

namespace solver {

// A zeroed 3-D double array with its own index bounds, first index fastest.
class WorkArray3 {
 public:
  void assign(std::array<long, 3> lower, std::array<long, 3> upper);
  double& operator()(long a, long b, long c) {
    assert(a >= lower_[0] && a <= upper_[0] && b >= lower_[1] && b <= upper_[1] && c >= lower_[2] &&
           c <= upper_[2]);
    return data_[static_cast<std::size_t>((a - lower_[0]) + extent_[0] * ((b - lower_[1]) + extent_[1] * (c - lower_[2])))];
  }
  // The part of the array that belongs to one value of the last index (one block).
  double* slice(long c) { return data_.data() + static_cast<std::size_t>(extent_[0] * extent_[1] * (c - lower_[2])); }
  std::size_t size() const { return data_.size(); }
  const std::array<long, 3>& lower() const { return lower_; }
  const std::array<long, 3>& upper() const { return upper_; }
  void zero_block(long c);

 private:
  std::vector<double> data_;
  std::array<long, 3> lower_{}, upper_{}, extent_{};
};

struct MainWorkArrays {
  WorkArray3 FaceWorkX;  // j 0..MaxNj1, k 0..MaxNk1, block
  WorkArray3 FaceWorkY;  // i 0..MaxNi1, k 0..MaxNk1, block
  WorkArray3 FaceWorkZ;  // i 0..MaxNi1, j 0..MaxNj1, block
  std::array<WorkArray3, 13> LineWork;  // LineWork[1..12]: position -1..MaxN1, thread 1..NThreads, block
};

MainWorkArrays& work_arrays();
void reset_work_arrays();

// Allocates the arrays in their order (the first failure stops with code 42), then zeroes
// every block's part.
void Allocate_MainWorkArrays();

}  // namespace solver
