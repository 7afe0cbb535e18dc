// The drawing side of the Gerber parser: paths, regions and flashes become image objects in the
// context that is open, step-and-repeat blocks are copied out, and at the end dark and clear
// objects merge into polygons with holes.
#include <cmath>
#include <iostream>
#include <numbers>

#include "modeller/imports/board-drawing/gerber_geometry.hpp"
#include "modeller/imports/board-drawing/gerber_parser.hpp"

namespace Gerber {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

void Parser::ResetForFile() {
  state_ = GraphicsState{};
  state_.format = &format_;
  macros_.clear();
  path_.clear();
  objects_.clear();
  contexts_.clear();
  contexts_.push_back({Context::kImage, 0});
  stepRepeat_.Reset();
}

void Parser::RestartPath() { path_ = {state_.currentPoint}; }

void Parser::Deliver(ImageObject object) {
  const Context top = contexts_.empty() ? Context{} : contexts_.back();
  if (top.kind == Context::kStepRepeat) {
    stepRepeat_.objects.push_back(std::move(object));
    return;
  }
  if (top.kind == Context::kBlock) {
    const auto it = apertures_.find(top.number);
    if (it != apertures_.end() && it->second->GetKind() == AbstractAperture::kBlock) {
      static_cast<ApBlock&>(*it->second).objects.push_back(std::move(object));
      return;
    }
    // A block number taken by a standard aperture: what is drawn stays in the image.
  }
  objects_.push_back(std::move(object));
}

AbstractAperture& Parser::CurrentAperture() const {
  const auto it = apertures_.find(state_.aperture);
  if (it == apertures_.end()) throw TextError("Aperture " + std::to_string(state_.aperture) + " not found!");
  return *it->second;
}

void Parser::FlushPath() {
  if (path_.size() >= 2) {
    Paths shape = state_.regionMode == 1 ? RegionContour() : StrokePath();
    Deliver({path_, std::move(shape), state_});
  }
  RestartPath();
}

Paths Parser::RegionContour() const {
  Path copy = path_;
  const double area = ClipperLib::Area(copy);
  if ((area > 0 && state_.polarity == 1) || (area <= 0 && state_.polarity == 0)) ClipperLib::ReversePath(copy);
  return {copy};
}

Paths Parser::StrokePath() {
  AbstractAperture& aperture = CurrentAperture();
  double width = 0;
  ClipperLib::JoinType join = ClipperLib::jtRound;
  ClipperLib::EndType end = ClipperLib::etOpenRound;
  if (aperture.GetKind() == AbstractAperture::kRectangle) {
    const auto& r = static_cast<const ApRectangle&>(aperture);
    if (std::fabs(r.xSize - r.ySize) > 2.220446049250313e-16 * std::min(r.xSize, r.ySize)) {
      char text[64];
      std::snprintf(text, sizeof text, "%d", state_.aperture);
      throw TextError(std::string(" \"Aperture D") + text + " (" + r.Describe() + ") not supported!\"\n");
    }
    join = ClipperLib::jtSquare;
    end = ClipperLib::etOpenSquare;
    width = r.xSize;
  } else {
    width = aperture.Size();
  }
  double delta = width * 100000.0 * 0.5 * state_.scale;
  if (std::fabs(delta) <= 1e-12) delta = 1;
  Trunc(delta);  // a width past the coordinate range ends the parse
  ClipperLib::ClipperOffset offset(2, 0.25);
  offset.AddPath(path_, join, end);
  Paths result;
  offset.Execute(result, delta);
  if (state_.polarity == 1)
    for (Path& p : result) ClipperLib::ReversePath(p);
  return result;
}

void Parser::Flash() {
  AbstractAperture& aperture = CurrentAperture();
  Paths shape = aperture.PlacedGeometry(state_);
  if (aperture.hole != 0) shape.push_back(aperture.HolePath(state_));
  Deliver({{}, std::move(shape), state_});
  RestartPath();
}

Path Parser::ArcPoints(IntPoint c, double r, double a, double b) const {
  constexpr double kTurn = 2 * std::numbers::pi;
  if (state_.interpolation == 2 && a <= b) b -= kTurn;
  if (state_.interpolation == 3 && a >= b) b += kTurn;
  const double sweep = std::fabs(b - a);
  const int n = std::max(2, static_cast<int>(std::ceil(sweep / kTurn * 18)));
  const double direction = state_.interpolation == 2 ? -1.0 : 1.0;
  Path points;
  for (int i = 1; i <= n; ++i) {
    const double t = a + direction * sweep / n * i;
    points.emplace_back(Trunc(std::cos(t) * r + static_cast<double>(c.X)), Trunc(std::sin(t) * r + static_cast<double>(c.Y)));
  }
  return points;
}

void Parser::AddArc(IntPoint end, ClipperLib::cInt i, ClipperLib::cInt j, const std::string& command) {
  const IntPoint start = state_.currentPoint;
  path_.push_back(start);
  const double radius = std::hypot(static_cast<double>(i), static_cast<double>(j));
  auto angle = [](IntPoint from, IntPoint to) {
    return std::atan2(static_cast<double>(to.Y - from.Y), static_cast<double>(to.X - from.X));
  };
  if (state_.quadrantMode == 2) {
    const IntPoint centre(Trunc(static_cast<double>(start.X + i)), Trunc(static_cast<double>(start.Y + j)));
    const double a = std::atan2(-static_cast<double>(j), -static_cast<double>(i));
    const double b = end == start ? a : angle(centre, end);
    Path points = ArcPoints(centre, radius, a, b);
    if (points.empty())
      points.push_back(end);
    else
      points.back() = end;
    path_.insert(path_.end(), points.begin(), points.end());
    state_.currentPoint = end;
    return;
  }
  Path accepted;
  bool found = false;
  for (const IntPoint& offset : {IntPoint(i, j), IntPoint(-i, j), IntPoint(i, -j), IntPoint(-i, -j)}) {
    const IntPoint centre(Trunc(static_cast<double>(start.X + offset.X)), Trunc(static_cast<double>(start.Y + offset.Y)));
    if (std::fabs(PointDistance(centre, end) - radius) > 50) continue;
    const double a = angle(centre, start);
    double b = angle(centre, end);
    if (state_.interpolation == 2 && a <= b) b -= 2 * std::numbers::pi;
    if (state_.interpolation == 3 && a >= b) b += 2 * std::numbers::pi;
    if (std::fabs(b - a) < 1.5708013267948966) {
      accepted = ArcPoints(centre, radius, a, angle(centre, end));
      accepted.back() = end;
      found = true;
    }
  }
  if (!found) {
    std::cout << "Invalid arc in line " << counter_ << ".\n" << command;
    return;
  }
  path_.insert(path_.end(), accepted.begin(), accepted.end());
  state_.currentPoint = end;
}

void Parser::CloseStepRepeat() {
  FlushPath();
  const std::size_t copies = static_cast<std::size_t>(stepRepeat_.xRepeat) * static_cast<std::size_t>(stepRepeat_.yRepeat);
  if (copies * stepRepeat_.objects.size() > kMaxRepeatedObjects)
    throw TextError("Step and repeat of more than " + std::to_string(kMaxRepeatedObjects) + " objects!");
  for (std::int32_t y = 0; y < stepRepeat_.yRepeat; ++y)
    for (std::int32_t x = 0; x < stepRepeat_.xRepeat; ++x) {
      const IntPoint shift(Trunc(x * stepRepeat_.iStep), Trunc(y * stepRepeat_.jStep));
      for (const ImageObject& o : stepRepeat_.objects) {
        ImageObject copy = o;
        for (Path& p : copy.shape) TranslatePath(p, shift);
        TranslatePath(copy.centreLine, shift);
        objects_.push_back(std::move(copy));
      }
    }
  stepRepeat_.Reset();
  if (contexts_.size() > 1) contexts_.pop_back();
}

std::vector<Polygon> Parser::ExtractPolygons(const Paths& merged) const {
  std::vector<Polygon> polygons;
  if (objects_.empty() || merged.empty()) return polygons;
  ClipperLib::cInt left = merged[0].empty() ? 0 : merged[0][0].X, right = left;
  ClipperLib::cInt top = merged[0].empty() ? 0 : merged[0][0].Y, bottom = top;
  for (const Path& p : merged)
    for (const IntPoint& q : p) {
      left = std::min(left, q.X), right = std::max(right, q.X);
      top = std::min(top, q.Y), bottom = std::max(bottom, q.Y);
    }
  ClipperLib::Clipper c;
  c.AddPaths(merged, ClipperLib::ptSubject, true);
  const Path frame = {{left - 1, bottom + 1}, {right + 1, bottom + 1}, {right + 1, top - 1}, {left - 1, top - 1}};
  c.AddPath(frame, ClipperLib::ptSubject, true);
  ClipperLib::PolyTree tree;
  c.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  // The frame is the one outer contour: the image's outlines are its holes, their holes islands.
  for (ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
    if (!node->IsHole()) continue;
    Polygon polygon{node->Contour};
    for (const ClipperLib::PolyNode* child : node->Childs) polygon.push_back(child->Contour);
    polygons.push_back(std::move(polygon));
  }
  return polygons;
}

}  // namespace Gerber
