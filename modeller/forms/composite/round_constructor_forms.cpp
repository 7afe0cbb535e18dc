// The block with a hole, the cylinder cutout, the cylinder sector and the hollow cylinder: x and y
// diameters (equal for the circular shape, y following x as it is typed), a height and a segment
// count, with each kind's own extras.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/composite/constructor_forms.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace round_constructor_forms {

namespace c = constructor_controls;
namespace u = unit_categories;
constexpr double kTwoPi = 2 * std::numbers::pi;

struct KindRow {
  RoundKind kind;
  const char* caption;
  bool quadrants, properties;
  LastConstructorValues::Round LastConstructorValues::*memory;
};
constexpr KindRow kKinds[] = {
    {RoundKind::kBlockWithHole, "Solid Block with a hole", true, true, &LastConstructorValues::blockWithHole},
    {RoundKind::kCutout, "Cylinder Cutout", false, false, &LastConstructorValues::cutout},
    {RoundKind::kSector, "Cylinder Sector", true, true, &LastConstructorValues::sector},
    {RoundKind::kHollowCylinder, "Hollow Cylinder", false, true, &LastConstructorValues::hollowCylinder},
};
const KindRow& RowOf(RoundKind kind) { return *std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindRow& r) { return r.kind == kind; }); }

std::vector<std::string> SegmentItems(bool cutout) {
  std::vector<std::string> items;
  for (int i = 0; i < (cutout ? 10 : 5); ++i) items.push_back(std::to_string(cutout ? 3 + 2 * i : 8 + 4 * i));
  return items;
}

}  // namespace round_constructor_forms

namespace rcf = round_constructor_forms;

CRoundConstructorForm::CRoundConstructorForm(FormHost host, CGroupObj& group, RoundKind kind)
    : CConstructorForm(std::move(host), group, rcf::RowOf(kind).caption, rcf::c::kName), kind_(kind) {
  namespace c = constructor_controls;
  namespace u = unit_categories;
  const rcf::KindRow& row = rcf::RowOf(kind);
  const LastConstructorValues& last = Remembered<LastConstructorValues>();
  values_ = last.*row.memory;
  AddChoice(c::kShape, &values_.shape, {"Circular", "Elliptic"});
  AddField(c::kSizeX, u::kLength, &values_.size[0]);
  AddField(c::kSizeY, u::kLength, &values_.size[1]);
  AddField(c::kSizeZ, u::kLength, &values_.size[2]);
  AddChoice(c::kSegments, &values_.segments, rcf::SegmentItems(kind == RoundKind::kCutout));
  if (row.quadrants)
    for (int q = 0; q < 4; ++q) AddCheck(c::kQuadrant0 + q, &values_.quadrants[static_cast<std::size_t>(q)]);
  if (row.properties) AddButton(c::kProperties);
  if (kind == RoundKind::kSector) {
    hollow_ = last.sectorHollow;
    interior_ = last.sectorInterior;
    AddCheck(c::kHollow, &hollow_);
    AddField(c::kInterior, u::kLength, &interior_);
  }
  if (kind == RoundKind::kHollowCylinder) {
    start_ = last.startAngle;
    end_ = last.endAngle;
    wall_ = last.wall;
    AddCheck(c::kArc, &arc_);  // not remembered: clear at every opening
    AddField(c::kStartAngle, u::kAngle, &start_);
    AddField(c::kEndAngle, u::kAngle, &end_);
    AddField(c::kWall, u::kLength, &wall_);
  }
}

std::int32_t CRoundConstructorForm::SegmentCount() const {
  const FormControl* list = Controls().Find(rcf::c::kSegments, kDialogItself);
  const int index = list != nullptr ? list->value : values_.segments;
  if (kind_ != RoundKind::kCutout) return SegmentCountFromIndex(index);
  return index >= 0 && index <= 9 ? 3 + 2 * index : 0;
}

// A circle keeps y equal to x, and y is not edited.
void CRoundConstructorForm::FollowCircle() {
  const bool circular = Control(rcf::c::kShape)->value == 0;
  Enable(rcf::c::kSizeY, !circular);
  if (circular) Control(rcf::c::kSizeY)->text = Control(rcf::c::kSizeX)->text;
}

// The interior square of a hollow sector must fit inside the polygon's first-quadrant vertices.
void CRoundConstructorForm::UpdateMaxInteriorDiameter() {
  if (kind_ != RoundKind::kSector) return;
  double size[2];
  for (int i = 0; i < 2; ++i) {
    double shown = 0;
    if (!common::ParseDouble(Control(rcf::c::kSizeX + i)->text.c_str(), shown)) return;
    size[i] = Host().units->ToSICurrent(rcf::u::kLength, shown, false);
    if (!(size[i] > 0)) return;
  }
  const std::int32_t n = SegmentCount();
  const double m = std::min(size[0], size[1]);
  double largest = -1e-100;
  for (std::int32_t k = 1; k <= n / 4 - 1; ++k) {
    const double theta = std::numbers::pi * k / (n / 2);
    largest = std::max(largest, std::min(std::abs(m / 2 * std::cos(theta)), std::abs(m / 2 * std::sin(theta))));
  }
  max_interior_ = 2 * largest;
}

void CRoundConstructorForm::AfterLoad() {
  FollowCircle();
  if (kind_ == RoundKind::kSector) {
    Enable(rcf::c::kInterior, Control(rcf::c::kHollow)->value != 0);
    UpdateMaxInteriorDiameter();
  }
  if (kind_ == RoundKind::kHollowCylinder) {
    const bool arc = Control(rcf::c::kArc)->value != 0;
    Enable(rcf::c::kStartAngle, arc);
    Enable(rcf::c::kEndAngle, arc);
  }
}

PressOutcome CRoundConstructorForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.Typed() || event.Chosen()) {
    if (id == rcf::c::kSizeX || id == rcf::c::kShape) FollowCircle();
    UpdateMaxInteriorDiameter();
    return std::nullopt;
  }
  if (id == rcf::c::kHollow || id == rcf::c::kArc) {
    AfterLoad();
    return std::nullopt;
  }
  if (id == rcf::c::kProperties && rcf::RowOf(kind_).properties)
    return OpenProps(kind_ == RoundKind::kHollowCylinder ? kPropsPLT : kPropsSBL);
  return PressOutcome::Unknown();
}

Check CRoundConstructorForm::Validate() {
  namespace c = constructor_controls;
  namespace u = unit_categories;
  for (int i = 0; i < 3; ++i)
    if (!(values_.size[i] > 0)) return WarnAndFocus(form_messages::kGreaterThanZero, c::kSizeX + i);
  if (kind_ == RoundKind::kSector) {
    // Refused even when the sector is solid and the edit disabled.
    if (!(interior_ > 0)) return WarnAndFocus(form_messages::kGreaterThanZero, c::kInterior);
    if (hollow_ != 0 && interior_ > max_interior_) {
      const common::CUnitsTable& units = *Host().units;
      char text[160];
      std::snprintf(text, sizeof text, "Interior diameter cannot exceed %7.3f %s.",
                    units.FromSICurrent(u::kLength, max_interior_, false),
                    units.Category(u::kLength).CurrentUnit().name.c_str());
      return Refusal{c::kInteriorTooLarge, text, c::kInterior};
    }
  }
  if (kind_ == RoundKind::kHollowCylinder) {
    if (!(wall_ > 0)) return WarnAndFocus(form_messages::kGreaterThanZero, c::kWall);
    if (Check r = ValidateInRange(start_, 0, rcf::kTwoPi, Limit(u::kAngle, c::kStartAngle))) return r;
    if (Check r = ValidateInRange(end_, 0, rcf::kTwoPi, Limit(u::kAngle, c::kEndAngle))) return r;
    if (start_ == end_) return Refusal{c::kEqualAngles, "Start Angle and End Angle should not be equal.", c::kEndAngle};
  }
  return std::nullopt;
}

void CRoundConstructorForm::StoreProperties() {
  StoreName();
  CGroupObj& g = Group();
  const double* s = values_.size;
  const double dy = values_.shape == 0 ? s[0] : s[1];
  const std::int32_t n = SegmentCount();
  switch (kind_) {
    case RoundKind::kBlockWithHole:
      BuildBlockWithHole(g, s[0], dy, s[2], ConstructProps(kPropsSBL), n, values_.quadrants);
      DistributePowerByVolume(g);
      break;
    case RoundKind::kCutout:
      BuildCylinderCutout(g, s[0] / 2, dy / 2, s[2], n);
      break;
    case RoundKind::kSector:
      BuildCylinderSector(g, s[0], dy, s[2], ConstructProps(kPropsSBL), n, values_.quadrants, hollow_ != 0, interior_);
      DistributePowerByVolume(g);
      break;
    case RoundKind::kHollowCylinder:
      BuildHollowCylinder(g, s[0] / 2, dy / 2, s[2], arc_ != 0 ? start_ : 0, arc_ != 0 ? end_ : rcf::kTwoPi,
                          ConstructProps(kPropsPLT), wall_, n);
      DistributePowerByArea(g);
      break;
  }
  LastConstructorValues& last = Remembered<LastConstructorValues>();
  last.*rcf::RowOf(kind_).memory = values_;
  if (kind_ == RoundKind::kSector) {
    last.sectorHollow = hollow_;
    last.sectorInterior = interior_;
  }
  if (kind_ == RoundKind::kHollowCylinder) {
    last.startAngle = start_;
    last.endAngle = end_;
    last.wall = wall_;
  }
}

}  // namespace modeller
