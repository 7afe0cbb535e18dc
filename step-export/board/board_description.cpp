#include "board/board_description.hpp"

#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <type_traits>

namespace meshford {

namespace {

// A longer token is no number the board import writes; stopping there keeps a file without
// white space from being read into memory whole.
constexpr std::size_t kLongestToken = 64;

class TokenReader {
 public:
  explicit TokenReader(std::istream& in) : in_(in) {}

  enum class Status { Read, End, Failed };

  Status next(std::string& token) {
    token.clear();
    int c = in_.get();
    while (c != EOF && std::isspace(c)) c = in_.get();
    while (c != EOF && !std::isspace(c)) {
      if (token.size() == kLongestToken) return Status::Failed;
      token.push_back(static_cast<char>(c));
      c = in_.get();
    }
    if (in_.bad()) return Status::Failed;
    ++count_;
    return token.empty() ? Status::End : Status::Read;
  }

  int count() const { return count_; }

 private:
  std::istream& in_;
  int count_ = 0;
};

template <typename Number>
bool parse(const std::string& token, Number& value) {
  const char* first = token.data();
  const char* last = first + token.size();
  if (first != last && *first == '+') ++first;  // the stream reader's form, accepted here too
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return false;
  if constexpr (std::is_floating_point_v<Number>) return std::isfinite(value);
  return true;
}

// Reads the description's numbers one at a time and says what went wrong where.
class NumberReader {
 public:
  explicit NumberReader(std::istream& in) : tokens_(in) {}

  enum class Status { Read, End, Failed };

  template <typename Number>
  Status read(Number& value) {
    std::string token;
    switch (tokens_.next(token)) {
      case TokenReader::Status::End: return Status::End;
      case TokenReader::Status::Failed:
        error_ = "unreadable text at item " + std::to_string(tokens_.count() + 1);
        return Status::Failed;
      case TokenReader::Status::Read: break;
    }
    if (parse(token, value)) return Status::Read;
    error_ = "item " + std::to_string(tokens_.count()) + " \"" + token + "\" is not a number";
    return Status::Failed;
  }

  const std::string& error() const { return error_; }

 private:
  TokenReader tokens_;
  std::string error_;
};

std::string cut_short(std::int32_t loop) {
  return "the block of loop " + std::to_string(loop) + " is cut short by the end of the file";
}

}  // namespace

std::optional<std::string> ReadBoardDescription(std::istream& in, BoardDescription& board) {
  NumberReader numbers(in);
  for (double* value : {&board.min_hole_diameter, &board.thickness}) {
    const auto status = numbers.read(*value);
    if (status == NumberReader::Status::End) return std::nullopt;
    if (status == NumberReader::Status::Failed) return numbers.error();
  }
  while (true) {
    std::int32_t loop = 0;
    std::int32_t count = 0;
    auto status = numbers.read(loop);
    if (status == NumberReader::Status::End) return std::nullopt;
    if (status == NumberReader::Status::Failed) return numbers.error();
    status = numbers.read(count);
    if (status == NumberReader::Status::End) return cut_short(loop);
    if (status == NumberReader::Status::Failed) return numbers.error();
    if (count < 0) return "the block of loop " + std::to_string(loop) + " has a negative count";

    // Records are stored as they are read: the count itself never sizes anything.
    std::array<std::array<double, 3>, 2> first_two{};
    for (std::int32_t r = 0; r < count; ++r) {
      std::array<double, 3> record{};
      for (double& value : record) {
        status = numbers.read(value);
        if (status == NumberReader::Status::End) return cut_short(loop);
        if (status == NumberReader::Status::Failed) return numbers.error();
      }
      if (loop == -1) {
        board.holes.push_back({record[0], record[1], record[2] * 0.5});
      } else if (loop != 0 && count == 2) {
        first_two[r] = record;  // a circular cutout is known only from its second record
      } else {
        board.points.push_back({loop, record[0], record[1], record[2]});
      }
    }
    if (loop != 0 && loop != -1 && count == 2) {
      const auto& [centre, rim] = first_two;
      if (rim[2] == 360.0) {
        // A circle: its centre, then a point level with it on the circle.
        board.holes.push_back({centre[0], centre[1], std::abs(rim[0] - centre[0])});
      } else {
        // Two points make no closed cutout; they stay in their own loop, which is then skipped,
        // instead of joining the board outline and breaking it.
        for (const auto& record : first_two) board.points.push_back({loop, record[0], record[1], record[2]});
      }
    }
  }
}

}  // namespace meshford
