// Byte-level mutations of a seed: the damage files meet in practice (flipped bits, lost or
// repeated stretches, truncation) and the one that finds most reader faults, a count or length
// field replaced by a huge or negative value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace fuzz {

class Mutator {
public:
  Mutator(std::uint64_t seed, std::size_t max_size) : rng_(seed), max_size_(max_size) {}

  // One to four mutations of `input`, never longer than the maximum size.
  std::vector<std::uint8_t> Mutate(const std::vector<std::uint8_t>& input);

  std::size_t Pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng_);
  }

private:
  void MutateOnce(std::vector<std::uint8_t>& bytes);

  std::mt19937_64 rng_;
  std::size_t max_size_;
};

}  // namespace fuzz
