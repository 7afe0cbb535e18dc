#include "modeller/grid/gen/heat_sink_rule.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "modeller/model/props/model_props.hpp"

namespace modeller {

namespace {
class CHeatSinkSourceList : public IHeatSinkSource {
 public:
  bool FindHeatSink(const CPreprocObj& object, HeatSinkInfo& out) const override {
    for (const IHeatSinkSource* source : sources)
      if (source->FindHeatSink(object, out)) return true;
    return false;
  }
  std::vector<const IHeatSinkSource*> sources;
};

CHeatSinkSourceList& SourceList() {
  static CHeatSinkSourceList list;
  return list;
}
}  // namespace

void AddHeatSinkSource(const IHeatSinkSource* source) {
  auto& sources = SourceList().sources;
  if (source != nullptr && std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

const IHeatSinkSource* RegisteredHeatSinks() { return SourceList().sources.empty() ? nullptr : &SourceList(); }

bool CHeatSinkCellRule::IsFin(const CApproxFragment* fragment, HeatSinkInfo& info) const {
  const CPreprocObj* o = fragment != nullptr ? fragment->GetObject() : nullptr;
  if (o == nullptr || source_ == nullptr || o->GetPropsKind() != kPropsSBL || !source_->FindHeatSink(*o, info)) return false;
  if (!info.radial) return true;
  const TBox3D b = fragment->Box();
  return std::fabs((b.max(info.ax) - b.min(info.ax)) - info.fin_diameter) <= tolerance_;
}

void CHeatSinkCellRule::Begin(const CApproxFragment* fragment, int axis, std::int32_t& channel, std::int32_t& solid) {
  End();
  found_ = applied_ = taken_ = false;
  info_ = HeatSinkInfo{};
  if (!IsFin(fragment, info_)) return;
  found_ = true;
  axis_ = axis;
  fragment_ = fragment;
  channel_ = &channel;
  solid_ = &solid;
  saved_channel_ = channel;
  saved_solid_ = solid;
  std::int32_t e = -1;
  if (info_.radial && axis == info_.ax)
    e = info_.cells_diameter;
  else if (axis == info_.ay)
    e = info_.radial ? info_.cells_diameter : info_.layout_kind == 0 ? info_.cells_length : -1;
  else if (!info_.radial && axis == info_.az)
    e = info_.cells_height;
  solid = std::max(solid, e);
}

void CHeatSinkCellRule::End() {
  if (!found_) return;
  *channel_ = saved_channel_;
  *solid_ = saved_solid_;
  found_ = false;
}

std::int32_t CHeatSinkCellRule::GetChannelCells() const {
  if (!found_) return -1;
  return info_.radial ? info_.cells_between_fins : info_.cells_between;
}

bool CHeatSinkCellRule::TryChannel(const CApproxFragment* other) {
  if (!found_) return false;
  if (applied_) {
    taken_ = true;
    *channel_ = saved_channel_;
    return false;
  }
  HeatSinkInfo theirs;
  if (!IsFin(other, theirs) || theirs.heat_sink != info_.heat_sink) return false;
  const TBox3D f = fragment_->Box(), g = other->Box();
  bool match = false;
  if (!info_.radial) {
    if (axis_ == info_.ax)
      match = std::fabs(info_.pitch_x - std::fabs(g.min(info_.ax) - f.min(info_.ax))) <= tolerance_;
    else if (axis_ == info_.ay && info_.layout_kind == 1)
      match = std::fabs(info_.pitch_y - std::fabs(g.min(info_.ay) - f.min(info_.ay))) <= tolerance_;
  } else if (axis_ == info_.az) {
    const int z = info_.az;
    match = std::fabs(info_.fin_gap - (g.min(z) - f.max(z))) <= tolerance_ ||
            std::fabs(info_.fin_gap - (f.min(z) - g.max(z))) <= tolerance_;
  }
  if (!match) return false;
  applied_ = true;
  *channel_ = std::max(GetChannelCells(), saved_channel_);
  return true;
}

bool CHeatSinkCellRule::TakeChannelOnce() {
  if (!applied_ || taken_) return false;
  taken_ = true;
  return true;
}

}  // namespace modeller
