// Record types (ordered fields of one line) and sections (ordered record types read in one of
// three modes between a start keyword and the next line that begins with a dot).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "parser/value_types.hpp"

namespace crestle {

class CRecordType {
 public:
  explicit CRecordType(bool repeated) : repeated_(repeated) {}

  // Adds a field made here; the record type owns it and the caller keeps the typed pointer.
  template <class Field, class... Args>
  Field* Add(Args&&... args) {
    auto field = std::make_unique<Field>(std::forward<Args>(args)...);
    Field* raw = field.get();
    fields_.push_back(std::move(field));
    return raw;
  }

  bool Repeated() const { return repeated_; }
  // Parses one line: fields in order, stopping at the first that finds the line exhausted;
  // that field and every later one get their missing marker; extra tokens are dropped.
  void ReadLine(const std::string& line);
  void BeginGroup();
  void EndGroup();
  void AddMissing();
  void Rewind();
  void NextGroup();

 private:
  std::vector<std::unique_ptr<CValueType>> fields_;
  bool repeated_;
};

enum class SectionMode : std::uint32_t { Cyclic = 0, Sequential = 1, WithProperties = 2 };

class CSection {
 public:
  CSection(std::string startKeyword, std::string endKeyword, SectionMode mode)
      : start_(std::move(startKeyword)), end_(std::move(endKeyword)), mode_(mode) {}

  CRecordType* AddRecordType(bool repeated) {
    records_.push_back(std::make_unique<CRecordType>(repeated));
    return records_.back().get();
  }

  const std::string& StartKeyword() const { return start_; }
  const std::string& EndKeyword() const { return end_; }
  SectionMode Mode() const { return mode_; }
  std::size_t RecordTypeCount() const { return records_.size(); }
  std::int32_t OccurrenceCount() const { return occurrences_; }

  // Reads one occurrence from `current` (the line after the keyword line) and leaves `current`
  // on the dotted line that ended it. The line list always ends with a dotted line.
  void Read(const std::vector<std::string>& lines, std::size_t& current);
  void FillMissing(std::size_t firstRecordType);
  void BeginGroup();
  void EndGroup();
  void Rewind();
  void NextGroup();

 private:
  std::vector<std::unique_ptr<CRecordType>> records_;
  std::string start_;
  std::string end_;
  SectionMode mode_;
  std::int32_t occurrences_ = 0;
};

inline bool IsDottedLine(const std::string& line) { return !line.empty() && line[0] == '.'; }
// Upper-cases byte by byte as the C library does in the "C" locale.
void ToUpper(std::string& text);
// Upper-cases a copy of `text` and compares it with `upper`, which is expected in upper case.
bool EqualsNoCase(const std::string& text, const std::string& upper);

}  // namespace crestle
