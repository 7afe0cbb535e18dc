#include "modeller/objects/datacentre/dc_flow.hpp"
#include "common/archive/value_range.hpp"

namespace modeller {

namespace flow_ranges {
// A unit's opening on its side (SI), each with its range.
constexpr double kL = common::kMaxModelLength;
constexpr common::ValueRange kOffsetU{"Opening offset U", -kL, kL}, kOffsetV{"Opening offset V", -kL, kL},
    kWidth{"Opening width", 0, kL}, kHeight{"Opening height", 0, kL}, kAngle{"Opening angle", -1e3, 1e3};
}  // namespace flow_ranges

namespace {
// The smallest record: the old form, side and four reals.
constexpr std::uint64_t kSmallestFlowRecord = 4 + 4 * 8;
}  // namespace

bool CFlow::IsDifferent(const CFlow& o) const {
  return side != o.side || direction != o.direction || offsetU != o.offsetU || offsetV != o.offsetV ||
         width != o.width || height != o.height || angle != o.angle;
}

void CFlow::GetPlacement(const double unit[3], double size[3], double at[3], int& axis, int& quarter_turns) const {
  size[0] = width;
  size[1] = height;
  size[2] = 0.001;
  const double X = unit[0], Y = unit[1], Z = unit[2];
  struct Place {
    double x, y, z;
    int axis, turns;
  };
  Place p{};
  switch (side) {
    case dc_sides::kLeft: p = {0, offsetV, offsetU, 1, 3}; break;
    case dc_sides::kRight: p = {X, offsetV, offsetU + width, 1, 1}; break;
    case dc_sides::kBottom: p = {offsetU, 0, offsetV, 0, 1}; break;
    case dc_sides::kTop: p = {offsetU, Y, offsetV + height, 0, 3}; break;
    case dc_sides::kRear: p = {offsetU + width, offsetV, 0, 1, 2}; break;
    case dc_sides::kFront: p = {offsetU, offsetV, Z, -1, 0}; break;
    default: return;
  }
  at[0] = p.x;
  at[1] = p.y;
  at[2] = p.z;
  axis = p.axis;
  quarter_turns = p.turns;
}

void ReadFlow(common::Archive& ar, CFlow& flow) {
  const std::int32_t first = ar.readI32();
  const bool versioned = first > 10;
  flow.side = versioned ? ar.readI32() : first;
  flow.offsetU = common::ReadInRange(ar, flow_ranges::kOffsetU);
  flow.offsetV = common::ReadInRange(ar, flow_ranges::kOffsetV);
  flow.width = common::ReadInRange(ar, flow_ranges::kWidth);
  flow.height = common::ReadInRange(ar, flow_ranges::kHeight);
  if (!versioned) return;
  flow.angle = common::ReadInRange(ar, flow_ranges::kAngle);
  flow.direction = ar.readI32();
}

void WriteFlow(common::Archive& ar, const CFlow& flow) {
  ar.writeI32(CFlow::kRecordVersion);
  ar.writeI32(flow.side);
  for (double v : {flow.offsetU, flow.offsetV, flow.width, flow.height, flow.angle}) ar.writeF64(v);
  ar.writeI32(flow.direction);
}

void ReadFlowArray(common::Archive& ar, CFlowArray& flows) {
  const std::int32_t count = ar.readI32();
  if (count < 0) ar.fail(common::ArchiveCause::Generic, "opening count " + std::to_string(count));
  ar.checkCount(static_cast<std::uint64_t>(count), kSmallestFlowRecord);
  flows.clear();
  flows.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    CFlow flow;
    ReadFlow(ar, flow);
    flows.push_back(flow);
  }
}

void WriteFlowArray(common::Archive& ar, const CFlowArray& flows) {
  ar.writeI32(static_cast<std::int32_t>(flows.size()));
  for (const CFlow& flow : flows) WriteFlow(ar, flow);
}

}  // namespace modeller
