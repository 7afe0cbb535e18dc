// The records of a STEP exchange file's data section ("#12=NAME(...);" and the complex
// "#13=(A(...)B(...));"), found in one pass over the text, and the parameters of one record
// parsed when asked for. Every id, nesting depth and token is checked as it is read: files come
// from other programs.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace meshford {

class StepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct StepRecord {
  std::uint64_t id = 0;
  std::string_view name;    // empty for a complex record
  std::string_view params;  // the text inside the record's outer parentheses
  std::size_t offset = 0;   // of the record's '#', for messages
};

// One parameter. Lists and typed parameters ("LENGTH_MEASURE(1.E-07)", a complex record's
// parts) hold their members as a chain: `first` the first member's index, each member's `next`
// the one after it, -1 ending the chain.
struct StepValue {
  enum Kind : std::uint8_t { kUnset, kDerived, kNumber, kString, kEnumeration, kReference, kList, kTyped };
  Kind kind = kUnset;
  double number = 0.0;
  std::uint64_t reference = 0;
  std::string_view text;  // a string's raw text, an enumeration's name, a typed parameter's keyword
  std::int32_t first = -1;
  std::int32_t next = -1;
};

class StepExchangeText {
 public:
  // Finds every record of the data section; throws StepError for text that is no exchange file,
  // a malformed record or an id given twice.
  explicit StepExchangeText(std::string_view text);

  const std::vector<StepRecord>& records() const { return records_; }
  // The index in records() of the record with this id, or -1.
  std::int64_t find(std::uint64_t id) const;

  // The record's parameters into `values` (cleared first); returns the index of the first
  // top-level parameter, chained by `next` (-1 when there is none). A complex record's
  // parameters are its parts, each a typed value. Throws StepError when malformed.
  std::int32_t parse(const StepRecord& record, std::vector<StepValue>& values) const;

  // "line N: " for a position of the text, for messages.
  std::string where(std::size_t offset) const;

 private:
  std::string_view text_;
  std::vector<StepRecord> records_;
  std::unordered_map<std::uint64_t, std::uint32_t> index_of_;
};

// At most `limit` characters of `text`, anything not printable shown as '?'.
std::string PrintableExcerpt(std::string_view text, std::size_t limit = 40);

}  // namespace meshford
