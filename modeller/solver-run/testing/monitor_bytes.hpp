// Monitor-file records as the solver writes them, for tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace modeller::run_testing {

class MonitorBytes {
 public:
  MonitorBytes& Int(std::int32_t v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * k)));
    return *this;
  }
  MonitorBytes& Float(float v) {
    std::int32_t i;
    std::memcpy(&i, &v, 4);
    return Int(i);
  }
  // A whole record: entries of three values each (the unused word written as 0).
  MonitorBytes& Record(std::int32_t iteration, std::int32_t heat, std::initializer_list<float> values,
                       const std::vector<std::vector<float>>& entries) {
    Int(iteration).Int(heat);
    for (float v : values) Float(v);
    Int(static_cast<std::int32_t>(entries.size()));
    for (const auto& e : entries) {
      Int(0);
      for (float v : e) Float(v);
    }
    return *this;
  }
  std::vector<std::uint8_t> bytes;
};

}  // namespace modeller::run_testing
