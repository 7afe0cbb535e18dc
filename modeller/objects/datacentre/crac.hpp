// The CRAC unit: a box that takes room air in through its inlets, cools it and blows it out
// through its outlets (a down-flow unit by default), with an optional return duct up to a drop
// ceiling and turning vanes under it in the raised floor.
#pragma once

#include <cstdint>

#include "common/archive/record_of.hpp"
#include "modeller/objects/datacentre/cool_mdl.hpp"
#include "modeller/objects/datacentre/dc_flow.hpp"

namespace modeller {

class CCRACLayout : public common::RecordOf<CCRACLayout, 1, CCoolMdlLayout> {
 public:
  static const ClassInfo kClass;

  CCRACLayout();
  CCRACLayout(const CCRACLayout& other) = default;
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CCRACLayout(*this); }
  void BuildChildren(CParametricObj& owner) override;
  bool CanResizeAlong(int axis) const override { return axis == 1 && !autoDuctHeight; }
  std::int32_t GetKind() const override { return dc_kinds::kCrac; }
  bool IsSameAs(const CCRACLayout& other) const;

  bool turningVane = false;
  double alpha = 0.05;      // rad, the outlets' jet angle
  double ductHeight = 0;    // m above the unit
  bool autoDuctHeight = false;
  CFlowArray inlets;
  CFlowArray outlets;
};

class CCRAC : public CCoolKind<CCRAC, CCRACLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static constexpr std::int32_t kTypeStringId = 5349;  // "CRAC"

  CCRAC();
  CCRAC(const CCRAC& other) = default;
  std::int32_t GetImageIndex() const override;
  std::int32_t GetMountKind() const override { return 0; }
  // A catalogue unit: sizes, flow, operating point and up to four openings on top and bottom.
  void SetFromCatalogue(const std::string& name, double flow, double jet_angle, double width, double depth,
                        double height, double return_t, double supply_t, double rise_per_5, int opening_count,
                        double opening_width, double opening_height, double opening_offset_v, const double offsets_u[]);

  std::int32_t GetTriangleCount() const override { return Layout() != nullptr ? 12 : 0; }
  void GetTriangle(std::int32_t index, RenderTriangle& out) const override;
  std::int32_t GetEdgeCount() const override { return Layout() != nullptr ? 12 : 0; }
  void GetEdge(std::int32_t index, RenderEdge& out) const override;
};

}  // namespace modeller
