// The inclined block: width and depth stand alone; height, overhang, slanted length and the angle
// follow each other as they are typed.
#include <cmath>
#include <numbers>
#include <utility>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/composite/constructor_forms.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace inclined_block_form {

namespace c = constructor_controls;
namespace u = unit_categories;
constexpr double kRightAngle = std::numbers::pi / 2;

}  // namespace inclined_block_form

namespace ibf = inclined_block_form;

CInclinedBlockForm::CInclinedBlockForm(FormHost host, CGroupObj& group)
    : CConstructorForm(std::move(host), group, "Inclined Block", ibf::c::kIncName) {
  namespace c = constructor_controls;
  namespace u = unit_categories;
  const LastConstructorValues& last = Remembered<LastConstructorValues>();
  end_shape_ = last.endShape;
  depth_ = last.depth;
  height_ = last.height;
  width_ = last.width;
  alpha_ = last.alpha;
  UpdateOverhangAndLength();
  AddField(c::kIncWidth, u::kLength, &width_);
  AddField(c::kIncDepth, u::kLength, &depth_);
  AddField(c::kIncHeight, u::kLength, &height_);
  AddField(c::kIncOverhang, u::kLength, &overhang_);
  AddField(c::kIncLength, u::kLength, &length_);
  AddField(c::kIncAlpha, u::kAngle, &alpha_);
  AddChoice(c::kIncEndShape, &end_shape_, {"Plain", "Bottom Squared", "Top Squared", "Both Squared"});
  AddButton(c::kIncProperties);
}

void CInclinedBlockForm::UpdateOverhangAndLength() {
  overhang_ = std::tan(alpha_) * height_;
  length_ = std::sqrt(overhang_ * overhang_ + height_ * height_);
}

void CInclinedBlockForm::Show(int id, int category, double value) {
  Control(id)->text = common::FormatDouble(Host().units->FromSICurrent(category, value, false));
}

void CInclinedBlockForm::FollowTyped(int id) {
  namespace c = constructor_controls;
  namespace u = unit_categories;
  if (updating_) return;
  const auto read = [&](int control, int category, double& out) {
    double shown = 0;
    if (!common::ParseDouble(Control(control)->text.c_str(), shown)) return false;
    out = Host().units->ToSICurrent(category, shown, false);
    return true;
  };
  double v = 0;
  updating_ = true;
  if (id == c::kIncAlpha && read(id, u::kAngle, v) && v >= 0 && v < ibf::kRightAngle) {
    alpha_ = v;
    UpdateOverhangAndLength();
    Show(c::kIncLength, u::kLength, length_);
    Show(c::kIncOverhang, u::kLength, overhang_);
  } else if (id == c::kIncHeight && read(id, u::kLength, v) && v > 0) {
    height_ = v;
    UpdateOverhangAndLength();
    Show(c::kIncLength, u::kLength, length_);
    Show(c::kIncOverhang, u::kLength, overhang_);
  } else if (id == c::kIncLength && read(id, u::kLength, v) && v >= 0) {
    length_ = v;
    overhang_ = std::sin(alpha_) * length_;
    height_ = std::sqrt(length_ * length_ - overhang_ * overhang_);
    Show(c::kIncHeight, u::kLength, height_);
    Show(c::kIncOverhang, u::kLength, overhang_);
  } else if (id == c::kIncOverhang && read(id, u::kLength, v) && v >= 0 && height_ > 0) {
    overhang_ = v;
    alpha_ = std::atan(overhang_ / height_);
    UpdateOverhangAndLength();
    Show(c::kIncLength, u::kLength, length_);
    Show(c::kIncAlpha, u::kAngle, alpha_);
  }
  updating_ = false;
}

PressOutcome CInclinedBlockForm::OnControl(const ControlEvent& event) {
  if (event.Typed()) {
    FollowTyped(event.id);
    return std::nullopt;
  }
  if (event.id != ibf::c::kIncProperties) return PressOutcome::Unknown();
  return OpenProps(kPropsSBL);
}

Check CInclinedBlockForm::Validate() {
  namespace c = constructor_controls;
  for (const auto& [value, control] : {std::pair{width_, c::kIncWidth}, {height_, c::kIncHeight}, {depth_, c::kIncDepth}})
    if (!(value > 0)) return WarnAndFocus(form_messages::kGreaterThanZero, control);
  for (const auto& [value, control] : {std::pair{overhang_, c::kIncOverhang}, {length_, c::kIncLength}})
    if (!(value >= 0)) return WarnAndFocus(form_messages::kNotNegative, control);
  if (!(alpha_ >= 0 && alpha_ < ibf::kRightAngle))
    return Refusal{c::kAngleOutOfRange, "Please specify an angle between 0 and 90 degrees", c::kIncAlpha};
  return std::nullopt;
}

void CInclinedBlockForm::StoreProperties() {
  StoreName();
  // A slanted length over 250 depths leaves the group empty after its message; the values stay.
  BuildInclinedBlock(Group(), depth_, height_, width_, overhang_, alpha_, ConstructProps(kPropsSBL), end_shape_,
                     Host().prompt);
  DistributePowerByVolume(Group());
  LastConstructorValues& last = Remembered<LastConstructorValues>();
  last.endShape = end_shape_;
  last.depth = depth_;
  last.height = height_;
  last.width = width_;
  last.alpha = alpha_;
}

}  // namespace modeller
