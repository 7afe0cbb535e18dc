// Component result quantities: the table of every quantity code (caption, unit, display rank,
// merge rules, group headings) and the per-frame list of one component's values, sorted by rank.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace common {
class CUnitsTable;
}

namespace viewer {

enum MergeRule : std::int32_t { kDrop = 0, kMinimum = 1, kMaximum = 2, kSum = 3, kWeightedAverage = 4 };

struct QuantityInfo {
  std::int32_t code = 0;
  std::string caption;
  int unit_category = -1;
  std::int32_t rank = 0;
  std::int32_t group_rule = kDrop, part_rule = kDrop;
};

struct QuantityHeading {
  std::string caption;
  std::int32_t rank = 0;
};

class QuantityTable {
 public:
  QuantityTable();
  const QuantityInfo* FindByCode(std::int32_t code) const;
  const std::vector<QuantityInfo>& entries() const { return entries_; }
  const std::vector<QuantityHeading>& headings() const { return headings_; }

 private:
  std::vector<QuantityInfo> entries_;  // in rank order
  std::vector<QuantityHeading> headings_;
};

struct QuantityValue {
  const QuantityInfo* info = nullptr;
  double value = 0;
};

class QuantityValueList {
 public:
  void Reserve(std::size_t n) { entries_.reserve(n); }
  // Stores a value in rank order; an entry of the same code stays without replace (false
  // returned), and any other entry of the same rank gives way.
  bool Set(const QuantityInfo* info, double value, bool replace = true);
  // The same by code; a code the table lacks does nothing.
  bool SetByCode(const QuantityTable& table, std::int32_t code, double value, bool replace);
  const QuantityValue* Find(std::int32_t code) const;
  bool Find(std::int32_t code, double& value) const;
  int IndexOfCode(std::int32_t code) const;
  const std::vector<QuantityValue>& entries() const { return entries_; }
  void Clear() {
    entries_.clear();
    volume = measure = 0;
  }
  // Appends copies of the other list's entries; volume and measure are the caller's.
  void CopyFrom(const QuantityValueList& other);
  // Keeps the quantities both lists hold, merged by their group rule (group) or part rule.
  void Accumulate(const QuantityValueList& other, bool group);
  // The list as grouped text under the table's headings: RTF for the current-object view, else
  // HTML for the report. Values are shown in the current units (none: SI).
  std::string Format(const QuantityTable& table, const common::CUnitsTable* units, bool rtf) const;

  double volume = 0;   // 0 for a planar component
  double measure = 0;  // volume, or area when planar

 private:
  std::vector<QuantityValue> entries_;
};

}  // namespace viewer
