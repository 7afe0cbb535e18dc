// The rack's entries as the "Air Flow and Heat Load" grid edits them, from the floor up: each
// row's type, height, heat load, temperature rise and flow rate. Of the rise and the flow the one
// typed last is kept and the other derived from the heat load through the heat capacity of air;
// open slots and blanking panels carry no heat. Values in SI.
#pragma once

#include <cstdint>
#include <vector>

#include "modeller/forms/frame/refusal.hpp"
#include "modeller/objects/datacentre/rack.hpp"

namespace modeller {

namespace rack_grid {
inline constexpr int kType = 0, kHeight = 1, kHeat = 2, kRise = 3, kFlow = 4, kColumns = 5;
inline constexpr int kHeightZero = 1741, kFlowZero = 1742, kTooTall = 1743;
}  // namespace rack_grid

// The kind's name as the grid lists it ("Server", "Open", "Blanking Panel", "Whole Rack").
const char* RackServerKindName(std::int32_t kind);

class CRackServerRows {
 public:
  // An empty list opens as one whole-rack row as tall as the rack.
  void Load(const std::vector<RackServer>& servers, double rack_height);
  // The rows without a trailing blank one.
  std::vector<RackServer> ToStore() const;
  const std::vector<RackServer>& Rows() const { return rows_; }

  // "Whole Rack" only while there is exactly one row.
  std::vector<std::int32_t> OfferedKinds() const;
  // Slots and panels take no heat, rise or flow; a whole rack's height is the rack's.
  bool CanEdit(int row, int column) const;
  bool ChooseKind(int row, std::int32_t kind, double rack_height);
  // `value` in SI (the rise a difference); false when the cell takes no input.
  bool SetValue(int row, int column, double value);
  // The derived one of rise and flow, shown grey.
  bool IsDerived(int row, int column) const;

  // A blank row after a complete one (or into an empty grid); the index of the last row.
  int Add();
  bool Move(int row, int by);
  // Rows first..last, from the last; a row without a type is kept.
  void Remove(int first, int last);
  // Everything gone, then one blank row.
  void RemoveAll();

  struct Totals {
    double filled = 0, free = 0, flow = 0, heat = 0;
  };
  Totals Sum(double rack_height) const;
  Check Validate(double rack_height) const;

 private:
  bool Valid(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }
  std::vector<RackServer> rows_;
};

}  // namespace modeller
