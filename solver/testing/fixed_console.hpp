// Test support: a console that never allocates while it is written to. It keeps the first
// `capacity` characters (set aside when it is made) and counts the rest, so a test or a
// benchmark can count the heap allocations of solver passes without the console's own growth.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <vector>

namespace solver::testing {

class FixedConsoleBuffer : public std::streambuf {
 public:
  explicit FixedConsoleBuffer(std::size_t capacity) : text_(capacity > 0 ? capacity : 1) {
    setp(text_.data(), text_.data() + text_.size());
  }
  // The characters kept, and how many did not fit.
  std::string text() const { return std::string(pbase(), pptr()); }
  std::size_t dropped() const { return dropped_; }
  void clear() {
    setp(text_.data(), text_.data() + text_.size());
    dropped_ = 0;
  }

 protected:
  int_type overflow(int_type ch) override {
    if (!traits_type::eq_int_type(ch, traits_type::eof())) ++dropped_;
    return traits_type::not_eof(ch);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const std::streamsize room = epptr() - pptr();
    const std::streamsize kept = n < room ? n : room;
    traits_type::copy(pptr(), s, static_cast<std::size_t>(kept));
    pbump(static_cast<int>(kept));
    dropped_ += static_cast<std::size_t>(n - kept);
    return n;
  }

 private:
  std::vector<char> text_;
  std::size_t dropped_ = 0;
};

}  // namespace solver::testing
