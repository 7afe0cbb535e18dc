// Shared by the file writers' tests: a stream buffer that takes `room` characters and then fails
// every write, as a full disk does.
#pragma once

#include <cstddef>
#include <streambuf>

namespace modeller::grid_testing {

class FullDiskBuffer : public std::streambuf {
 public:
  explicit FullDiskBuffer(std::size_t room) : room_(room) {}

 protected:
  int_type overflow(int_type c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return c;
  }

 private:
  std::size_t room_;
};

}  // namespace modeller::grid_testing
