#include "modeller/imports/board-drawing/gerber_apertures.hpp"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <numbers>

#include "common/text/text_helpers.hpp"
#include "modeller/imports/board-drawing/gerber_geometry.hpp"

namespace Gerber {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

namespace {

constexpr double kUnits = 100000.0;  // integer units per millimetre (or per file unit in macros)

std::string Format(const char* format, double a, double b = 0) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

int ReadInteger(const std::string& text) {
  const double v = ReadDecimal(text);
  return std::isfinite(v) && std::fabs(v) < 1e9 ? static_cast<int>(v) : 0;
}

bool AreaNegative(const Path& p) { return ClipperLib::Area(p) < 0; }

Paths Execute(ClipperLib::ClipType type, const Paths& subject, const Paths& clip, ClipperLib::PolyFillType fill) {
  ClipperLib::Clipper c;
  c.AddPaths(subject, ClipperLib::ptSubject, true);
  c.AddPaths(clip, ClipperLib::ptClip, true);
  Paths result;
  c.Execute(type, result, fill, fill);
  return result;
}

}  // namespace

Paths AbstractAperture::PlacedGeometry(const GraphicsState& state) {
  if (geometry_.empty()) BuildGeometry();
  Paths copy = geometry_;
  const bool inchMacro = GetKind() == kMacro && format_.units == 0;
  for (Path& path : copy) {
    if (state.polarity == 1) ClipperLib::ReversePath(path);
    if (inchMacro)
      for (IntPoint& p : path) p = IntPoint(Trunc(p.X * 25.4), Trunc(p.Y * 25.4));
    const bool negative = AreaNegative(path);
    const bool turned = !(state.rotation == 0 && state.scale == 1);
    for (IntPoint& p : path) {
      if (state.mirroring & 1) p.X = -p.X;
      if (state.mirroring & 2) p.Y = -p.Y;
      if (turned) {
        const double d = DirectionAngle({0, 0}, p);
        const double r = PointDistance({0, 0}, p);
        const double t = (state.rotation - d) * std::numbers::pi / 180.0;
        p = IntPoint(Trunc(std::cos(t) * r * state.scale), Trunc(std::sin(t) * r * state.scale));
      }
    }
    if (AreaNegative(path) != negative) ClipperLib::ReversePath(path);
    TranslatePath(path, state.currentPoint);
  }
  return copy;
}

Path AbstractAperture::HolePath(const GraphicsState& state) const {
  if (std::fabs(hole) <= 1e-12) return {};
  Path path = CirclePath(hole * kUnits, {0, 0});
  if (state.polarity == 0) ClipperLib::ReversePath(path);  // against the flash
  TranslatePath(path, state.currentPoint);
  return path;
}

double AbstractAperture::Size() {
  if (geometry_.empty()) BuildGeometry();
  return size_;
}

void ApCircle::BuildGeometry() {
  geometry_.clear();
  Path p = CirclePath(diameter * kUnits, {0, 0});
  if (!p.empty()) geometry_.push_back(std::move(p));
  size_ = diameter;
}

std::string ApCircle::Describe() const { return Format("C(\xC3\x98%g)", diameter); }

void ApRectangle::BuildGeometry() {
  geometry_ = {RectanglePath(xSize * kUnits, ySize * kUnits, {0, 0})};
  size_ = std::hypot(xSize, ySize);
}

std::string ApRectangle::Describe() const {
  if (std::fabs(xSize - ySize) <= DBL_EPSILON * std::max(std::fabs(xSize), std::fabs(ySize)))
    return Format("R(SQ %g)", xSize);
  return Format("R(%g x %g)", xSize, ySize);
}

void ApObround::BuildGeometry() {
  geometry_.clear();
  const ClipperLib::cInt x = Trunc(xSize * kUnits), y = Trunc(ySize * kUnits);
  if (x == y) {
    Path p = CirclePath(static_cast<double>(x), {0, 0});
    if (!p.empty()) geometry_.push_back(std::move(p));
  } else if (y < x) {
    const ClipperLib::cInt half = (x - y) / 2;
    geometry_ = Execute(ClipperLib::ctUnion,
                        {CirclePath(static_cast<double>(y), {-half, 0}), CirclePath(static_cast<double>(y), {half, 0}),
                         RectanglePath(static_cast<double>(x - y), static_cast<double>(y), {0, 0})},
                        {}, ClipperLib::pftNonZero);
  } else {
    const ClipperLib::cInt half = (y - x) / 2;
    geometry_ = Execute(ClipperLib::ctUnion,
                        {CirclePath(static_cast<double>(x), {0, -half}), CirclePath(static_cast<double>(x), {0, half}),
                         RectanglePath(static_cast<double>(x), static_cast<double>(y - x), {0, 0})},
                        {}, ClipperLib::pftNonZero);
  }
  size_ = std::max(xSize, ySize);
}

std::string ApObround::Describe() const { return Format("O(%g x %g)", xSize, ySize); }

void ApPolygon::BuildGeometry() {
  if (vertices > kMaxVertices) throw TextError("Bad polygon aperture!");
  Path p;
  for (int k = 0; k < vertices; ++k) {
    const double a = 360.0 / vertices * k * std::numbers::pi / 180.0;
    p.emplace_back(Trunc(std::cos(a) * diameter * kUnits * 0.5), Trunc(std::sin(a) * diameter * kUnits * 0.5));
  }
  if (rotation > 0.1) RotatePath(p, rotation, {0, 0});
  geometry_.clear();
  if (!p.empty()) geometry_.push_back(std::move(p));
  size_ = diameter;
}

std::string ApPolygon::Describe() const {
  char text[128];
  std::snprintf(text, sizeof text, "P(\xC3\x98%g, N%d)", diameter, vertices);
  return text;
}

bool ApPolygon::FitsInside(double d) const {
  return vertices > 0 && d < std::cos(std::numbers::pi / vertices) * diameter;
}

std::string ApMacro::Describe() const { return "M(" + name + ")"; }

void ApMacro::BuildGeometry() {
  try {
    Evaluate();
  } catch (...) {
    std::cout << "Macro draw error";
    throw;
  }
}

void ApMacro::Evaluate() {
  geometry_.clear();
  size_ = 0;
  Variables working = variables;
  struct Primitive {
    bool exposure;
    Path path;
  };
  std::vector<Primitive> primitives;
  // "x" is the product; writers also use "X" (an octagon's "1.08239X$1"), and no variable or
  // function name holds either letter.
  auto stars = [](std::string s) {
    std::replace(s.begin(), s.end(), 'x', '*');
    std::replace(s.begin(), s.end(), 'X', '*');
    return s;
  };
  for (const std::string& statement : statements) {
    if (!statement.empty() && statement[0] == '0') {
      std::cout << "Macro comment: \"" << statement << "\"\n";
      continue;
    }
    if (const auto eq = statement.find('='); eq != std::string::npos) {
      working[statement.substr(0, eq)] = EvaluateExpression(working, stars(statement.substr(statement.rfind('=') + 1)));
      continue;
    }
    std::vector<double> m;
    for (const std::string& field : common::SplitAt(statement, ','))
      m.push_back(field.find('$') != std::string::npos ? EvaluateExpression(working, stars(field)) : ReadDecimal(field));
    if (m.size() < 2) continue;
    const std::size_t n = m.size();
    auto v = [&](std::size_t i) { return i < n ? m[i] : 0.0; };  // values past the list count 0
    auto at = [&](std::size_t i) { return IntPoint(Trunc(v(i) * kUnits), Trunc(v(i + 1) * kUnits)); };
    const bool exposure = std::fabs(v(1)) > 1e-12;
    const ClipperLib::cInt code = Trunc(v(0));
    Path path;
    if (code == 1) {
      path = CirclePath(v(2) * kUnits, at(3));
      if (n >= 6 && v(5) != 0) RotatePath(path, v(5), {0, 0});
    } else if (code == 2 || code == 20) {
      const IntPoint s = at(3), e = at(5);
      path = RectanglePath(PointDistance(s, e), v(2) * kUnits, {0, 0});
      RotatePath(path, -DirectionAngle(s, e), {0, 0});
      TranslatePath(path, {Trunc(e.X * 0.5 + s.X * 0.5), Trunc(e.Y * 0.5 + s.Y * 0.5)});
      if (n >= 8 && v(7) != 0) RotatePath(path, v(7), {0, 0});
    } else if (code == 21) {
      path = RectanglePath(v(2) * kUnits, v(3) * kUnits, at(4));
      if (n >= 7 && v(6) != 0) RotatePath(path, v(6), {0, 0});
    } else if (code == 22) {
      if (n >= 6) {
        const double w = v(2) * kUnits, h = v(3) * kUnits;
        path = RectanglePath(w, h, {Trunc(v(4) * kUnits + w * 0.5), Trunc(v(5) * kUnits + h * 0.5)});
        if (n >= 7) RotatePath(path, v(6), {0, 0});
      }
    } else if (code == 4) {
      const double points = v(2);
      if (n >= 3 && points >= 0 && static_cast<double>(n) >= 2 * points + 5) {
        const std::size_t count = static_cast<std::size_t>(points);
        for (std::size_t k = 0; k < count; ++k) path.push_back(at(3 + 2 * k));
        if (static_cast<double>(n) > 2 * points + 5) RotatePath(path, v(2 * count + 5), {0, 0});
      }
    } else if (code == 5) {
      const double vertices = v(2);
      if (!(vertices >= 3 && vertices <= 12)) throw TextError("Bad outline (regular polygon) macro!");
      const double r = static_cast<double>(Trunc(v(5) * kUnits * 0.5));
      const int count = static_cast<int>(vertices);
      for (int k = 0; k < count; ++k) {
        const double a = k * 360.0 / count * std::numbers::pi / 180.0;
        path.emplace_back(Trunc(std::cos(a) * r), Trunc(std::sin(a) * r));
      }
      if (n >= 7 && v(6) != 0) RotatePath(path, v(6), {0, 0});
      TranslatePath(path, at(3));
    } else if (code == 6) {
      geometry_ = Moire(m);
      return;
    } else if (code == 7) {
      geometry_ = Thermal(m);
      return;
    }
    if (exposure ? ClipperLib::Area(path) < 0 : ClipperLib::Area(path) > 0) ClipperLib::ReversePath(path);
    primitives.push_back({exposure, std::move(path)});
  }
  if (primitives.size() < 2) {
    if (!primitives.empty() && !primitives[0].path.empty()) geometry_.push_back(primitives[0].path);
  } else {
    for (std::size_t i = 0; i < primitives.size();) {
      Paths run;
      const bool exposure = primitives[i].exposure;
      for (; i < primitives.size() && primitives[i].exposure == exposure; ++i) run.push_back(primitives[i].path);
      geometry_ = Execute(exposure ? ClipperLib::ctUnion : ClipperLib::ctDifference, geometry_, run,
                          ClipperLib::pftNonZero);
    }
  }
  if (!geometry_.empty()) {
    ClipperLib::cInt left = 0, right = 0, top = 0, bottom = 0;
    bool first = true;
    for (const Path& p : geometry_)
      for (const IntPoint& q : p) {
        if (first) left = right = q.X, top = bottom = q.Y, first = false;
        left = std::min(left, q.X), right = std::max(right, q.X);
        top = std::min(top, q.Y), bottom = std::max(bottom, q.Y);
      }
    // Measured in the file's unit; strokes take millimetres.
    size_ = std::hypot(static_cast<double>(right - left), static_cast<double>(bottom - top)) * 1e-5 *
            (format_.units == 0 ? 25.4 : 1.0);
  }
}

// Rings shrinking inwards and a crosshair; it stands alone as the aperture's geometry.
Paths ApMacro::Moire(const std::vector<double>& m) const {
  auto v = [&](std::size_t i) { return i < m.size() ? m[i] : 0.0; };
  const ClipperLib::cInt t = Trunc(v(4) * kUnits), g = Trunc(v(5) * kUnits);
  Paths paths;
  if (t != 0 && g != 0) {
    ClipperLib::cInt d = Trunc(v(3) * kUnits);
    // The rings end where the diameter does; one that would not shrink never would.
    if (2 * t + 2 * g <= 0) throw TextError("Bad moire macro!");
    for (int k = 0; k < v(6) && d > 0; ++k) {
      if (k >= kMaxMoireRings) throw TextError("Bad moire macro!");
      paths.push_back(CirclePath(static_cast<double>(d), {0, 0}));
      Path inner = CirclePath(static_cast<double>(d - 2 * t), {0, 0});
      ClipperLib::ReversePath(inner);
      paths.push_back(std::move(inner));
      d -= 2 * t + 2 * g;
    }
  }
  const ClipperLib::cInt length = Trunc(v(8) * kUnits), thickness = Trunc(v(7) * kUnits);
  if (length != 0 && thickness != 0) {
    paths.push_back(RectanglePath(static_cast<double>(length), static_cast<double>(thickness), {0, 0}));
    paths.push_back(RectanglePath(static_cast<double>(thickness), static_cast<double>(length), {0, 0}));
  }
  Paths result = Execute(ClipperLib::ctUnion, paths, {}, ClipperLib::pftPositive);
  for (Path& p : result) {
    TranslatePath(p, {Trunc(v(1) * kUnits), Trunc(v(2) * kUnits)});
    if (m.size() >= 10 && v(9) != 0) RotatePath(p, v(9), {0, 0});
  }
  return result;
}

// A disc with a hole and a cross of gaps cut out; it stands alone as the aperture's geometry.
Paths ApMacro::Thermal(const std::vector<double>& m) const {
  auto v = [&](std::size_t i) { return i < m.size() ? m[i] : 0.0; };
  if (!(v(3) > v(4) && v(4) >= 0 && v(5) < v(3) / std::sqrt(2.0))) throw TextError("Bad thermal macro!");
  const double o = static_cast<double>(Trunc(v(3) * kUnits)), q = static_cast<double>(Trunc(v(5) * kUnits));
  Paths result = Execute(ClipperLib::ctDifference, {CirclePath(o, {0, 0})},
                         {CirclePath(static_cast<double>(Trunc(v(4) * kUnits)), {0, 0}), RectanglePath(q, o, {0, 0}),
                          RectanglePath(o, q, {0, 0})},
                         ClipperLib::pftNonZero);
  for (Path& p : result) {
    TranslatePath(p, {Trunc(v(1) * kUnits), Trunc(v(2) * kUnits)});
    if (m.size() >= 7 && v(6) != 0) RotatePath(p, v(6), {0, 0});
  }
  return result;
}

void ApBlock::BuildGeometry() {
  geometry_ = MergeShapes(objects);
  size_ = 1.0;
}

}  // namespace Gerber

namespace Gerber {

std::unique_ptr<AbstractAperture> CreateAperture(const std::string& templateName, const std::string& parameters,
                                                 bool hasParameters, const CoordFormat& format,
                                                 std::map<std::string, std::string>& macros) {
  const std::vector<std::string> p = hasParameters ? common::SplitAt(parameters, 'X') : std::vector<std::string>{};
  const double inch = format.units == 0 ? 25.4 : 1.0;
  auto read = [&](std::size_t i) { return i < p.size() ? ReadDecimal(p[i]) : 0.0; };
  if (templateName == "C") {
    auto a = std::make_unique<ApCircle>(format);
    a->diameter = read(0) * inch;
    a->hole = read(1) * inch;
    return a;
  }
  if (templateName == "R" || templateName == "O") {
    std::unique_ptr<ApRectangle> a =
        templateName == "R" ? std::make_unique<ApRectangle>(format) : std::make_unique<ApObround>(format);
    a->xSize = read(0) * inch;
    a->ySize = read(1) * inch;
    a->hole = read(2) * inch;
    return a;
  }
  if (templateName == "P") {
    auto a = std::make_unique<ApPolygon>(format);
    a->diameter = read(0) * inch;
    a->vertices = p.size() > 1 ? ReadInteger(p[1]) : 0;
    a->rotation = read(2);
    a->hole = read(3) * inch;
    return a;
  }
  auto a = std::make_unique<ApMacro>(format);
  a->name = templateName;
  for (std::size_t i = 0; i < p.size(); ++i) a->variables["$" + std::to_string(i + 1)] = read(i);
  std::string& body = macros[templateName];  // a name with no body gets an empty one
  a->statements = common::SplitAt(body, '*');
  while (!a->statements.empty() && a->statements.back().empty()) a->statements.pop_back();
  return a;
}

}  // namespace Gerber
