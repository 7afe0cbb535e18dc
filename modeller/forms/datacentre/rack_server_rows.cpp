#include "modeller/forms/datacentre/rack_server_rows.hpp"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace modeller {

namespace rack_server_rows {
// 1.2 kg/m3 times 1007 J/(kg K), as the grid derived it.
constexpr double kAirVolumetricHeat = 1208.3999999999999;

bool IsBlank(const RackServer& row) { return row == RackServer{}; }

std::string Numbered(const char* format, int n) {
  char text[96];
  std::snprintf(text, sizeof text, format, n);
  return text;
}
}  // namespace rack_server_rows

namespace rsr = rack_server_rows;

const char* RackServerKindName(std::int32_t kind) {
  switch (kind) {
    case kRackServer: return "Server";
    case kRackOpen: return "Open";
    case kRackBlanking: return "Blanking Panel";
    case kRackWhole: return "Whole Rack";
    default: return "";
  }
}

void CRackServerRows::Load(const std::vector<RackServer>& servers, double rack_height) {
  rows_ = servers;
  if (rows_.empty()) {
    RackServer whole;
    whole.Kind = kRackWhole;
    whole.Height = rack_height;
    rows_.push_back(whole);
  }
}

std::vector<RackServer> CRackServerRows::ToStore() const {
  std::vector<RackServer> out = rows_;
  if (!out.empty() && rsr::IsBlank(out.back())) out.pop_back();
  return out;
}

std::vector<std::int32_t> CRackServerRows::OfferedKinds() const {
  std::vector<std::int32_t> kinds{kRackServer, kRackOpen, kRackBlanking};
  if (rows_.size() == 1) kinds.push_back(kRackWhole);
  return kinds;
}

bool CRackServerRows::CanEdit(int row, int column) const {
  if (!Valid(row) || column < 0 || column >= rack_grid::kColumns) return false;
  const std::int32_t kind = rows_[static_cast<std::size_t>(row)].Kind;
  if (column >= rack_grid::kHeat && (kind == kRackOpen || kind == kRackBlanking)) return false;
  return !(column == rack_grid::kHeight && kind == kRackWhole);
}

bool CRackServerRows::ChooseKind(int row, std::int32_t kind, double rack_height) {
  if (!Valid(row)) return false;
  bool offered = false;
  for (std::int32_t k : OfferedKinds()) offered = offered || k == kind;
  if (!offered) return false;
  RackServer& r = rows_[static_cast<std::size_t>(row)];
  r.Kind = kind;
  if (kind == kRackOpen || kind == kRackBlanking) r.HeatLoad = r.TempRise = r.FlowRate = 0;
  if (kind == kRackWhole) r.Height = rack_height;
  return true;
}

bool CRackServerRows::SetValue(int row, int column, double value) {
  if (!CanEdit(row, column) || column == rack_grid::kType) return false;
  RackServer& r = rows_[static_cast<std::size_t>(row)];
  const double c = rsr::kAirVolumetricHeat;
  switch (column) {
    case rack_grid::kHeight: r.Height = value; break;
    case rack_grid::kHeat:
      r.HeatLoad = value;
      if (r.FlowGiven != 0 && r.FlowRate > 0) r.TempRise = value / (r.FlowRate * c);
      if (r.FlowGiven == 0 && r.TempRise > 0) r.FlowRate = value / (r.TempRise * c);
      break;
    case rack_grid::kRise:
      r.TempRise = value;
      r.FlowGiven = 0;
      if (value > 0) r.FlowRate = r.HeatLoad / (value * c);
      break;
    default:
      r.FlowRate = value;
      r.FlowGiven = 1;
      if (value > 0) r.TempRise = r.HeatLoad / (value * c);
      break;
  }
  return true;
}

bool CRackServerRows::IsDerived(int row, int column) const {
  if (!Valid(row)) return false;
  const bool flowGiven = rows_[static_cast<std::size_t>(row)].FlowGiven != 0;
  return (column == rack_grid::kRise && flowGiven) || (column == rack_grid::kFlow && !flowGiven);
}

int CRackServerRows::Add() {
  const bool complete =
      rows_.empty() || (rows_.back().Height > 0 && (rows_.back().HeatLoad == 0 || rows_.back().FlowRate != 0));
  if (complete) rows_.emplace_back();
  return static_cast<int>(rows_.size()) - 1;
}

bool CRackServerRows::Move(int row, int by) {
  const int other = row + by;
  if (!Valid(row) || !Valid(other)) return false;
  std::swap(rows_[static_cast<std::size_t>(row)], rows_[static_cast<std::size_t>(other)]);
  return true;
}

void CRackServerRows::Remove(int first, int last) {
  for (int row = last; row >= first; --row)
    if (Valid(row)) rows_.erase(rows_.begin() + row);
}

void CRackServerRows::RemoveAll() {
  rows_.clear();
  Add();
}

CRackServerRows::Totals CRackServerRows::Sum(double rack_height) const {
  Totals t;
  for (const RackServer& r : rows_) {
    t.filled += r.Height;
    t.flow += r.FlowRate;
    t.heat += r.HeatLoad;
  }
  t.free = rack_height - t.filled;
  if (std::fabs(t.free) < 0.001) t.free = 0;
  return t;
}

Check CRackServerRows::Validate(double rack_height) const {
  std::size_t count = rows_.size();
  if (count > 0 && rsr::IsBlank(rows_.back())) --count;
  double filled = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const RackServer& r = rows_[i];
    const int n = static_cast<int>(i) + 1;
    if (r.Height <= 0)
      return Refusal{rack_grid::kHeightZero, rsr::Numbered("Height of the server #%d should be greater 0.0", n), 0};
    if (r.HeatLoad != 0 && r.FlowRate == 0)
      return Refusal{rack_grid::kFlowZero, rsr::Numbered("Flowrate of the server #%d should be greater 0.0", n), 0};
    filled += r.Height;
  }
  if (filled - rack_height > 1e-5) return Refusal{rack_grid::kTooTall, "Total servers height more than rack height.", 0};
  return std::nullopt;
}

}  // namespace modeller
