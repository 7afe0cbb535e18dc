// The drawing of a board layer: tracks (a segment with its copper area and end caps) and copper
// areas with holes, from which the layer's metal coverage of any rectangle and its Joule heat
// follow. Built from the records of a Gerber or DXF import, placed into the board's frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/archive/archive.hpp"
#include "common/archive/record_of.hpp"
#include "modeller/imports/board-drawing/drawing_records.hpp"
#include "modeller/objects/boards/classic_board_model.hpp"

namespace modeller {

// Where a drawing lands on the board: its extent (m) and a quarter-turn orientation 0..3.
struct DrawingPlacement {
  double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  std::int32_t orientation = 0;
  void Place(double x, double y, double& px, double& py) const;
};

class CNewPcbLayerEntity : public common::Persistent {
 public:
  static const ClassInfo kClass;
  enum Kind : std::int32_t { kBase = 0, kLine = 1, kPolygon = 2 };
  const ClassInfo& runtimeClass() const override { return kClass; }
  virtual CNewPcbLayerEntity* Clone() const = 0;
  // The copper area inside an axis-parallel rectangle (m2).
  virtual double GetAreaInRect(const BoardRect& r) const = 0;
  // False when the entity's bounds miss the rectangle (its area inside is 0 then).
  virtual bool MayOverlap(const BoardRect& r) const = 0;
  virtual double GetArea() const = 0;
  // Length and width of the copper a current runs through (false: it carries none).
  virtual bool GetConductorShape(double& length, double& width) const = 0;
  virtual Kind GetKind() const = 0;
};

class CNewPcbLayerEntity_Line : public common::RecordOf<CNewPcbLayerEntity_Line, 1, CNewPcbLayerEntity> {
 public:
  static const ClassInfo kClass;
  static constexpr std::size_t kPackedSize = 21;  // the old packed record: kind byte, five floats
  CNewPcbLayerEntity_Line() = default;
  // `to_metres`: the import unit's factor.
  CNewPcbLayerEntity_Line(const TDXFLine& track, double to_metres, const DrawingPlacement& placement);
  void serialize(Archive& ar) override;
  CNewPcbLayerEntity* Clone() const override { return new CNewPcbLayerEntity_Line(*this); }
  double GetAreaInRect(const BoardRect& r) const override;
  bool MayOverlap(const BoardRect& r) const override;
  double GetArea() const override { return area; }
  bool GetConductorShape(double& length, double& width) const override;
  Kind GetKind() const override { return kLine; }
  double Length() const;
  // The four corners of the drawn track (x, y pairs), caps included.
  void GetCorners(double corners[8]) const;
  // From an old packed record (x1, x2, y1, y2, area; cap 0).
  void ReadPacked(const std::uint8_t* record);

  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, area = 0;
  std::int32_t cap = 0;
};

class CNewPcbLayerEntity_Polygon : public common::RecordOf<CNewPcbLayerEntity_Polygon, 0, CNewPcbLayerEntity> {
 public:
  static const ClassInfo kClass;
  static constexpr double kScale = 1e6;  // integer clipping units per metre
  CNewPcbLayerEntity_Polygon() = default;
  CNewPcbLayerEntity_Polygon(const TDXFPolygon& polygon, double to_metres, const DrawingPlacement& placement);
  CNewPcbLayerEntity_Polygon(const CNewPcbLayerEntity_Polygon& other);
  ~CNewPcbLayerEntity_Polygon() override;
  void serialize(Archive& ar) override;
  CNewPcbLayerEntity* Clone() const override { return new CNewPcbLayerEntity_Polygon(*this); }
  double GetAreaInRect(const BoardRect& r) const override;
  bool MayOverlap(const BoardRect& r) const override {
    return !contours.empty() && bounds.xmax >= r.xmin && bounds.xmin <= r.xmax && bounds.ymax >= r.ymin &&
           bounds.ymin <= r.ymax;
  }
  double GetArea() const override { return area; }
  bool GetConductorShape(double& length, double& width) const override;
  Kind GetKind() const override { return kPolygon; }

  std::vector<double> points;  // x, y pairs
  std::vector<std::int32_t> contours;
  double area = 0.0;
  BoardRect bounds{1e300, 1e300, -1e300, -1e300};
  std::vector<std::uint32_t> triangles;  // point indices, three a triangle (3D drawing only)

 private:
  struct Paths;
  // Built on first use by the one worker that visits the polygon; never copied.
  mutable std::unique_ptr<Paths> paths_;
};

// The area of a segment's part inside a rectangle (limits included), as the coverage counts it.
bool IntersectSegments(const double p1[2], const double p2[2], const double q1[2], const double q2[2], double& t);

}  // namespace modeller
