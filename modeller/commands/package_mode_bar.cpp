#include "modeller/commands/package_mode_bar.hpp"

#include <cmath>
#include <cstdio>

#include "common/expr/expr_evaluator.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

constexpr int kBarAngleUnits = 1, kBarLengthUnits = 9;
constexpr std::uint32_t kBarSizeFixed = 0x20, kBarPositionFixed = 0x40, kBarNameFixed = 0x100;

std::string BarNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::optional<double> BarFormula(const std::string& text) {
  double value = 0.0;
  if (text.empty() || !common::EvaluateFormula(text.c_str(), value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

int GeomKindOf(CNodeObj& node) {
  CCompObj* comp = node.AsCompObj();
  return comp != nullptr && comp->GetGeometry() != nullptr ? comp->GetGeometry()->GetGeomKind() : -1;
}

// The thickness a component's property set holds, if it has one.
std::optional<double> SetThickness(CNodeObj& node) {
  CCompObj* comp = node.AsCompObj();
  ScalarView view;
  if (comp == nullptr || comp->GetProps() == nullptr || !comp->GetProps()->GetThickness(view) || !view)
    return std::nullopt;
  return view->Get();
}

// Where the current object lies: its frame in the active container, the side holding it.
struct Placement {
  CTransform frame;
  const CESideObj* side = nullptr;
  int normal = -1;  // the side's normal axis in the container
  bool position_fixed = false, size_fixed = false, name_fixed = false;
};

Placement PlacementOf(CKelviaDoc& doc, CNodeObj& node) {
  Placement p;
  CNodeObj* container = doc.GetActiveContainer();
  if (container == nullptr || !GetRelativeTransform(p.frame, &node, container)) p.frame = node.GetTransform();
  p.side = dynamic_cast<const CESideObj*>(node.FindAncestorOfClass(CESideObj::kClass));
  if (p.side != nullptr) {
    CTransform side_frame;
    if (container == nullptr || !GetRelativeTransform(side_frame, p.side, container)) side_frame = p.side->GetTransform();
    p.normal = side_frame.InverseAxisIndex(2);
  }
  p.position_fixed = node.HasFlags(kBarPositionFixed) || &node == container;
  p.size_fixed = node.HasFlags(kBarSizeFixed);
  p.name_fixed = node.HasFlags(kBarNameFixed);
  return p;
}

}  // namespace

int SizePageOf(CNodeObj& node) {
  if (node.AsCompObj() != nullptr) {
    switch (GeomKindOf(node)) {
      case kGeomRect: case kGeomBaffle: case kGeomDisk:
        return SetThickness(node) ? kRectThickPage : kRectPage;
      case kGeomPoint: return kNoSizePage;
      case kGeomIBlock: return kInclinedBlockPage;
      default: return kBoxPage;
    }
  }
  CGroupObj* group = node.AsGroupObj();
  const bool frame_of_model = dynamic_cast<CPackageObj*>(&node) != nullptr || dynamic_cast<CEnclosureObj*>(&node) != nullptr;
  if (frame_of_model || (group != nullptr && group->GetObjectGrid() != nullptr) || !node.HasFlags(kBarSizeFixed))
    return kBoxPage;
  return kNoSizePage;
}

std::string SizeLabel(const char* size_name, const CTransform& placement, int local_axis) {
  return std::string(size_name) + ", " + common::FormatAxisLabel(placement, local_axis, true) + " =";
}

void SlopeOfSizes(double dy, double dz, double h2, double& length, double& angle) {
  length = std::hypot(dy, dz - h2);
  angle = std::atan2(dz - h2, dy);
}

void SizesOfSlope(double length, double angle, double h2, double& dy, double& dz) {
  dy = length * std::cos(angle);
  dz = length * std::sin(angle) + h2;
}

std::array<double, 3> BaffleSizes(const std::array<double, 3>& page, double current_y, double current_z) {
  const double a = std::atan2(current_z, current_y);
  return {page[0], page[1] * std::cos(a), page[1] * std::sin(a)};
}

PackageModeBarFields::PackageModeBarFields(std::function<CKelviaDoc*()> document, const common::CUnitsTable& units)
    : document_(std::move(document)), units_(units) {}

PackageModeBarView PackageModeBarFields::Refresh() const {
  PackageModeBarView view;
  view.length_unit = units_.Category(kBarLengthUnits).CurrentUnit().name;
  view.angle_unit = units_.Category(kBarAngleUnits).CurrentUnit().name;
  CKelviaDoc* doc = Document();
  if (doc != nullptr && doc->GetPendingMate() != nullptr) {
    const CMateAnchor& anchor = *doc->GetPendingMate();
    view.anchor = anchor.GetNode() != nullptr ? anchor.GetNode()->GetName() : "";
    for (std::int32_t i = 0; i < anchor.GetMateCount(); ++i)
      if (const CMateObj* mate = anchor.GetMate(i); mate != nullptr && mate->GetNode() != nullptr)
        view.mates.push_back(mate->GetNode()->GetName());
  }
  CNodeObj* node = doc != nullptr ? doc->GetCurrentObject() : nullptr;
  if (node == nullptr) return view;  // everything empty and disabled
  view.has_object = true;
  const Placement p = PlacementOf(*doc, *node);
  const auto length = [this](double si) { return BarNumber(units_.FromSICurrent(kBarLengthUnits, si, false)); };

  view.name = node->GetName();
  view.name_enabled = !p.name_fixed;
  view.nameplate = node->GetLabel();
  const int kind = GeomKindOf(*node);
  view.nameplate_enabled = !p.name_fixed && (kind == kGeomRect || kind == kGeomBox);

  // Turns: none with the position fixed or for a point; on a side the half turns, and quarter
  // turns about the side's normal only.
  if (!p.position_fixed && kind != kGeomPoint)
    for (int axis = 0; axis < 3; ++axis) {
      const bool quarter = p.side == nullptr || axis == p.normal;
      view.axis_label[static_cast<std::size_t>(axis)] = true;
      view.turns[static_cast<std::size_t>(axis)] = {quarter, true, quarter};
    }

  if (p.side != nullptr) {
    const CGroupObj* enclosure = p.side->GetParent();
    view.side = enclosure != nullptr ? enclosure->FindChildContaining(node) : -1;
    view.side_state = p.position_fixed ? 1 : 0;
  }
  for (std::size_t axis = 0; axis < 3; ++axis) {
    view.position[axis] = length(p.frame.Trans[axis]);
    view.position_state[axis] = p.position_fixed || static_cast<int>(axis) == p.normal ? 1 : 0;
  }

  SizePageView& page = view.page;
  page.kind = SizePageOf(*node);
  if (page.kind != kNoSizePage) {
    double size[3] = {0, 0, 0};
    node->GetSize(size);
    static const char* const kNames[3] = {"dx", "dy", "dz"};
    const int shown = page.kind == kRectPage || page.kind == kRectThickPage ? 2 : 3;
    if (kind == kGeomBaffle) {
      size[1] = std::hypot(size[1], size[2]);
      size[2] = 0.0;
    }
    for (int i = 0; i < shown; ++i) {
      page.labels[static_cast<std::size_t>(i)] = SizeLabel(kNames[i], p.frame, i);
      page.values[static_cast<std::size_t>(i)] = length(size[i]);
    }
    page.enabled = !p.size_fixed;
    if (page.kind == kRectThickPage) {
      page.has_thickness = true;
      page.thickness = length(SetThickness(*node).value_or(0.0));
    } else if (page.kind == kInclinedBlockPage) {
      const auto* block = static_cast<const CGeom_IBlock*>(node->AsCompObj()->GetGeometry());
      const double h2 = block->GetSecondHeight();
      double slope = 0.0, angle = 0.0;
      SlopeOfSizes(size[1], size[2], h2, slope, angle);
      page.has_thickness = true;
      page.second_height = h2;
      page.thickness = length(h2);
      page.length = length(slope);
      page.angle = BarNumber(units_.FromSICurrent(kBarAngleUnits, angle, false));
    }
  }
  view.apply_enabled = !(p.position_fixed && p.size_fixed && p.name_fixed);
  return view;
}

std::optional<std::string> PackageModeBarFields::Apply(const PackageModeBarInput& input) {
  CKelviaDoc* doc = Document();
  CNodeObj* node = doc != nullptr ? doc->GetCurrentObject() : nullptr;
  if (node == nullptr) return std::nullopt;
  const Placement p = PlacementOf(*doc, *node);
  const int page = SizePageOf(*node);
  const auto length = [this](const std::string& text) -> std::optional<double> {
    const std::optional<double> v = BarFormula(text);
    if (!v) return std::nullopt;
    return units_.ToSICurrent(kBarLengthUnits, *v, false);
  };

  // The page's values first: a refused size keeps size and thickness, the rest still applies.
  std::optional<std::string> refused;
  std::array<double, 3> size{0, 0, 0};
  std::optional<double> thickness;
  bool size_applies = !p.size_fixed && page != kNoSizePage;
  if (size_applies) {
    const int count = page == kRectPage || page == kRectThickPage ? 2 : 3;
    for (int i = 0; i < count && !refused; ++i) {
      const std::optional<double> v = length(input.size[static_cast<std::size_t>(i)]);
      if (!v) refused = "Please enter a valid number.";
      else if (!common::PassesLimit(common::LimitCheck::NotBelow, *v, 0.0))
        refused = common::LimitMessage(common::LimitCheck::NotBelow, 0.0, &units_, kBarLengthUnits, false);
      else size[static_cast<std::size_t>(i)] = *v;
    }
    if (!refused && (page == kRectThickPage || page == kInclinedBlockPage)) {
      thickness = length(input.thickness);
      if (!thickness) refused = "Please enter a valid number.";
      else if (page == kRectThickPage && !common::PassesLimit(common::LimitCheck::Above, *thickness, 0.0))
        refused = common::LimitMessage(common::LimitCheck::Above, 0.0, &units_, kBarLengthUnits, false);
    }
    size_applies = !refused;
  }

  doc->HoldUpdates();
  // One step for the whole Apply: the document's edits below add to it.
  CCommit commit = doc->Commit(CommitKind::kEdit, "Apply");
  if (!p.name_fixed && input.name != node->GetName()) doc->RenameCurrentObject(input.name);
  if (input.nameplate != node->GetLabel()) {
    commit.Stage(Change::kRenamed, node);
    node->SetLabel(input.nameplate);
  }
  if (size_applies && thickness && (page != kRectThickPage || SetThickness(*node)))
    doc->SetCurrentObjectThickness(*thickness);
  if (!p.position_fixed) {
    std::array<double, 3> at{};
    bool valid = true;
    for (std::size_t i = 0; i < 3 && valid; ++i) {
      const std::optional<double> v = length(input.position[i]);
      valid = v.has_value();
      if (valid) at[i] = *v;
    }
    if (valid && at != p.frame.Trans) doc->MoveCurrentObjectTo(at.data());
  }
  if (size_applies) {
    if (GeomKindOf(*node) == kGeomBaffle) {
      double now[3] = {0, 0, 0};
      node->GetSize(now);
      size = BaffleSizes(size, now[1], now[2]);
    }
    double current[3] = {0, 0, 0};
    node->GetSize(current);
    if (size[0] != current[0] || size[1] != current[1] || size[2] != current[2]) doc->SetCurrentObjectSize(size.data());
  }
  commit.Push();
  doc->ReleaseUpdates(true);
  return refused;
}

std::optional<std::array<std::string, 2>> PackageModeBarFields::SlopeOfSizeTexts(const std::string& dy,
                                                                                 const std::string& dz,
                                                                                 double h2) const {
  double y = 0, z = 0;
  if (!common::ParseDouble(dy.c_str(), y) || !common::ParseDouble(dz.c_str(), z)) return std::nullopt;
  double slope = 0, angle = 0;
  SlopeOfSizes(units_.ToSICurrent(kBarLengthUnits, y, false), units_.ToSICurrent(kBarLengthUnits, z, false), h2, slope,
               angle);
  return std::array<std::string, 2>{BarNumber(units_.FromSICurrent(kBarLengthUnits, slope, false)),
                                    BarNumber(units_.FromSICurrent(kBarAngleUnits, angle, false))};
}

std::optional<std::array<std::string, 2>> PackageModeBarFields::SizesOfSlopeTexts(const std::string& length,
                                                                                  const std::string& angle,
                                                                                  double h2) const {
  double l = 0, a = 0;
  if (!common::ParseDouble(length.c_str(), l) || !common::ParseDouble(angle.c_str(), a)) return std::nullopt;
  double dy = 0, dz = 0;
  SizesOfSlope(units_.ToSICurrent(kBarLengthUnits, l, false), units_.ToSICurrent(kBarAngleUnits, a, false), h2, dy, dz);
  return std::array<std::string, 2>{BarNumber(units_.FromSICurrent(kBarLengthUnits, dy, false)),
                                    BarNumber(units_.FromSICurrent(kBarLengthUnits, dz, false))};
}

void PackageModeBarFields::Rotate(int axis, int quarter_turns) {
  if (CKelviaDoc* doc = Document(); doc != nullptr && doc->GetCurrentObject() != nullptr)
    doc->RotateCurrentObject(axis, quarter_turns);
}

void PackageModeBarFields::ApplyMates() {
  if (CKelviaDoc* doc = Document(); doc != nullptr && doc->GetPendingMate() != nullptr) doc->ApplyMate();
}

void PackageModeBarFields::DeleteMate(int selected) {
  CKelviaDoc* doc = Document();
  if (doc == nullptr || doc->GetPendingMate() == nullptr) return;
  CMateAnchor& anchor = *doc->GetPendingMate();
  if (anchor.GetMateCount() == 0) {
    doc->ResetPendingMate();
    return;
  }
  anchor.RemoveMate(selected);  // an index outside the mates removes nothing
  doc->Tell(Change::kMates);
}

void PackageModeBarFields::ChooseSide(int side) {
  if (CKelviaDoc* doc = Document(); doc != nullptr && side >= 0 && side < 6) doc->MoveCurrentObjectToSide(side / 2, side % 2);
}

}  // namespace modeller
