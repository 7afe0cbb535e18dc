#include "modeller/forms/datacentre/crac_opening_rows.hpp"

#include <cstdio>

namespace modeller {

const char* OpeningSideName(int side) {
  static constexpr const char* kNames[6] = {"Left", "Right", "Bottom", "Top", "Rear", "Front"};
  return side >= 0 && side < 6 ? kNames[side] : "";
}

void COpeningRows::Load(const CFlowArray& inlets, const CFlowArray& outlets) {
  rows_ = inlets;
  rows_.insert(rows_.end(), outlets.begin(), outlets.end());
  if (rows_.empty()) rows_.emplace_back();
}

void COpeningRows::Store(CFlowArray& inlets, CFlowArray& outlets) const {
  CFlowArray rows = rows_;
  if (!rows.empty() && rows.back().IsEmptyRect()) rows.pop_back();
  inlets.clear();
  outlets.clear();
  for (const CFlow& row : rows) (row.direction == 0 ? inlets : outlets).push_back(row);
}

bool COpeningRows::Choose(int row, int column, int index) {
  if (!Valid(row)) return false;
  CFlow& r = rows_[static_cast<std::size_t>(row)];
  if (column == opening_grid::kType && (index == 0 || index == 1)) r.direction = index;
  else if (column == opening_grid::kSide && index >= 0 && index < 6) r.side = index;
  else return false;
  return true;
}

bool COpeningRows::SetValue(int row, int column, double value) {
  if (!Valid(row)) return false;
  CFlow& r = rows_[static_cast<std::size_t>(row)];
  switch (column) {
    case opening_grid::kA: r.height = value; break;
    case opening_grid::kB: r.width = value; break;
    case opening_grid::kC: r.offsetV = value; break;
    case opening_grid::kD: r.offsetU = value; break;
    default: return false;
  }
  return true;
}

int COpeningRows::Add() {
  if (rows_.empty() || rows_.back().IsValidRect()) rows_.emplace_back();
  return static_cast<int>(rows_.size()) - 1;
}

void COpeningRows::Remove(int first, int last) {
  for (int row = last; row >= first; --row)
    if (Valid(row)) rows_.erase(rows_.begin() + row);
}

void COpeningRows::RemoveAll() {
  rows_.clear();
  Add();
}

Check COpeningRows::Validate(const double size[3]) const {
  std::size_t count = rows_.size();
  if (count > 0 && rows_.back().IsEmptyRect()) --count;
  for (std::size_t i = 0; i < count; ++i) {
    const CFlow& r = rows_[i];
    const int n = static_cast<int>(i) + 1;
    // The face's two extents: (depth, height) left and right, (width, depth) bottom and top,
    // (width, height) rear and front.
    double e1 = size[0], e2 = size[1];
    if (r.side <= dc_sides::kRight) e1 = size[2];
    else if (r.side <= dc_sides::kTop) e2 = size[2];
    char text[128] = "";
    int message = 0;
    auto fail = [&](int id, const char* format, const char* name) {
      message = id;
      if (name != nullptr) std::snprintf(text, sizeof text, format, name, n);
      else std::snprintf(text, sizeof text, format, n);
    };
    // Every failing check replaces the message: the last one is said.
    if (r.height <= 0) fail(opening_grid::kNotPositive, "Parameter %s for inlet %d should be more than 0", "A");
    if (r.width <= 0) fail(opening_grid::kNotPositive, "Parameter %s for inlet %d should be more than 0", "B");
    if (r.offsetV < 0) fail(opening_grid::kNegative, "Parameter %s for inlet %d should be more or equal than 0", "C");
    if (r.offsetU < 0) fail(opening_grid::kNegative, "Parameter %s for inlet %d should be more or equal than 0", "D");
    if (r.height + r.offsetV - e2 > 1e-5) fail(opening_grid::kTooHigh, "A + C for inlet %d should be less than CRAC size", nullptr);
    if (r.width + r.offsetU - e1 > 1e-5) fail(opening_grid::kTooWide, "B + D for inlet %d should be less than CRAC size", nullptr);
    if (message != 0) return Refusal{message, text, 0};
  }
  return std::nullopt;
}

}  // namespace modeller
