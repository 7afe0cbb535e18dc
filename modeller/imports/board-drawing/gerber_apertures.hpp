// The shapes a Gerber file flashes and strokes: standard circles, rectangles, obrounds and
// polygons, aperture macros of primitives and variables, and block apertures of drawn objects.
// Each builds its geometry once, around its origin, at its first use.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modeller/imports/board-drawing/gerber_expression.hpp"
#include "modeller/imports/board-drawing/gerber_state.hpp"

namespace Gerber {

class AbstractAperture {
 public:
  enum Kind : int { kCircle = 0, kRectangle = 1, kObround = 2, kPolygon = 3, kMacro = 4, kBlock = 5 };
  explicit AbstractAperture(const CoordFormat& format) : format_(format) {}
  virtual ~AbstractAperture() = default;
  virtual void BuildGeometry() = 0;
  virtual std::string Describe() const = 0;
  virtual Kind GetKind() const = 0;
  virtual bool FitsInside(double diameter) const = 0;
  // One flash at the state's current point, with its polarity, mirroring, rotation and scale.
  ClipperLib::Paths PlacedGeometry(const GraphicsState& state);
  ClipperLib::Path HolePath(const GraphicsState& state) const;
  double Size();
  double hole = 0;  // mm, 0 for none

 protected:
  double size_ = 0;
  ClipperLib::Paths geometry_;
  const CoordFormat& format_;
};

class ApCircle : public AbstractAperture {
 public:
  using AbstractAperture::AbstractAperture;
  void BuildGeometry() override;
  std::string Describe() const override;
  Kind GetKind() const override { return kCircle; }
  bool FitsInside(double d) const override { return d < diameter; }
  double diameter = 0;
};

class ApRectangle : public AbstractAperture {
 public:
  using AbstractAperture::AbstractAperture;
  void BuildGeometry() override;
  std::string Describe() const override;
  Kind GetKind() const override { return kRectangle; }
  bool FitsInside(double d) const override { return d < std::min(xSize, ySize); }
  double ySize = 0, xSize = 0;
};

class ApObround : public ApRectangle {
 public:
  using ApRectangle::ApRectangle;
  void BuildGeometry() override;
  std::string Describe() const override;
  Kind GetKind() const override { return kObround; }
};

class ApPolygon : public AbstractAperture {
 public:
  static constexpr int kMaxVertices = 12;
  using AbstractAperture::AbstractAperture;
  void BuildGeometry() override;
  std::string Describe() const override;
  Kind GetKind() const override { return kPolygon; }
  bool FitsInside(double d) const override;
  double diameter = 0, rotation = 0;
  std::int32_t vertices = 0;
};

class ApMacro : public AbstractAperture {
 public:
  static constexpr int kMaxMoireRings = 1000;
  using AbstractAperture::AbstractAperture;
  void BuildGeometry() override;
  std::string Describe() const override;
  Kind GetKind() const override { return kMacro; }
  bool FitsInside(double) const override { return true; }
  std::vector<std::string> statements;
  Variables variables;
  std::string name;

 private:
  void Evaluate();
  ClipperLib::Paths Moire(const std::vector<double>& values) const;
  ClipperLib::Paths Thermal(const std::vector<double>& values) const;
};

class ApBlock : public AbstractAperture {
 public:
  using AbstractAperture::AbstractAperture;
  void BuildGeometry() override;
  std::string Describe() const override { return "BLOCK"; }
  Kind GetKind() const override { return kBlock; }
  bool FitsInside(double) const override { return true; }
  std::vector<ImageObject> objects;
};

// The aperture of an %ADD command: template name and its parameter text ("X"-separated). A macro
// name with no body gets an empty body entered in `macros`.
std::unique_ptr<AbstractAperture> CreateAperture(const std::string& templateName, const std::string& parameters,
                                                 bool hasParameters, const CoordFormat& format,
                                                 std::map<std::string, std::string>& macros);

}  // namespace Gerber
