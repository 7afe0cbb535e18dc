#include "loader/outline_builder.hpp"

#include <cmath>

namespace crestle {

namespace {

bool AllPresent(double a, double b, double c, double d) {
  return !IsMissing(a) && !IsMissing(b) && !IsMissing(c) && !IsMissing(d);
}

// Holds the segments while an outline is assembled; released if the assembly fails.
class SegmentList {
 public:
  SegmentList() = default;
  SegmentList(const SegmentList&) = delete;
  SegmentList& operator=(const SegmentList&) = delete;
  ~SegmentList() {
    for (IUnknown* s : segments_) s->Release();
  }
  void Add(IUnknown* segment) {
    try {
      segments_.push_back(segment);
    } catch (...) {
      segment->Release();
      throw;
    }
  }
  bool Empty() const { return segments_.empty(); }
  com::ComPtr<COutline> MakeOutline() {
    auto outline = MakeObject<COutline>();
    outline->Init(std::move(segments_));
    segments_.clear();
    return outline;
  }

 private:
  std::vector<IUnknown*> segments_;
};

template <class T>
IUnknown* Handed(com::ComPtr<T> object) {
  return static_cast<IUnknown*>(object.Detach());
}

}  // namespace

IUnknown* MakeSegment(bool reversed, double x1, double y1, double x2, double y2, double angle) {
  if (std::fabs(angle) == 360.0) {
    auto circle = MakeObject<CCircleSegment>();
    const double radius = AllPresent(x1, y1, x2, y2) ? std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2))
                                                     : MissingReal;
    if (reversed) {
      circle->Init(x2, y2, radius);
    } else {
      circle->Init(x1, y1, radius);
    }
    return Handed(std::move(circle));
  }
  if (angle == 0.0 || IsMissing(angle)) {
    auto line = MakeObject<CLineSegment>();
    line->Init(x1, y1, x2, y2);
    return Handed(std::move(line));
  }
  auto arc = MakeObject<CArcSegment>();
  arc->Init(x1, y1, x2, y2, angle);
  return Handed(std::move(arc));
}

std::size_t CountLoopPoints(const CIntValue& labels, std::size_t start) {
  const std::size_t n = labels.GetCount();
  if (start >= n) return 0;
  const std::int32_t first = labels.GetValue(start);
  const std::int32_t run = IsMissing(first) ? 0 : first;
  std::size_t count = 1;
  while (start + count < n) {
    const std::int32_t label = labels.GetValue(start + count);
    if (label != run && !IsMissing(label)) break;
    ++count;
  }
  return count;
}

std::optional<OutlineList> BuildOutlines(const PointFields& p, double scale) {
  const std::size_t n = p.label->GetCount();
  if (n == 0) return std::nullopt;
  OutlineList outlines;
  for (std::size_t i = 1; i < n;) {
    const std::size_t m = CountLoopPoints(*p.label, i);
    SegmentList segments;
    for (std::size_t j = i; j < i + m; ++j) {
      const double x1 = p.x->GetScaled(j - 1, scale), y1 = p.y->GetScaled(j - 1, scale);
      const double x2 = p.x->GetScaled(j, scale), y2 = p.y->GetScaled(j, scale);
      if (!AllPresent(x1, y1, x2, y2)) continue;
      segments.Add(MakeSegment(false, x1, y1, x2, y2, p.angle->GetValue(j)));
    }
    outlines.push_back(segments.MakeOutline());
    i += m + 1;
  }
  return outlines;
}

std::optional<OutlineList> BuildComponentOutline(const PointFields& p, double scale) {
  const std::size_t n = p.label->GetCount();
  if (n == 0) return std::nullopt;
  SegmentList segments;
  const auto add = [&](std::size_t from, std::size_t to, double angle, bool reversed) {
    const double x1 = p.x->GetScaled(from, scale), y1 = p.y->GetScaled(from, scale);
    const double x2 = p.x->GetScaled(to, scale), y2 = p.y->GetScaled(to, scale);
    if (AllPresent(x1, y1, x2, y2)) segments.Add(MakeSegment(reversed, x1, y1, x2, y2, angle));
  };
  if (p.label->GetValue(0) == 0) {
    for (std::size_t i = 1; i < n; ++i) add(i - 1, i, p.angle->GetValue(i), false);
  } else {
    // Written clockwise: walked backwards so that it is stored counterclockwise.
    for (std::size_t i = n - 1; i-- > 0;) {
      const double angle = p.angle->GetValue(i + 1);
      add(i + 1, i, IsMissing(angle) ? MissingReal : -angle, true);
    }
  }
  if (segments.Empty()) return std::nullopt;
  OutlineList outlines;
  outlines.push_back(segments.MakeOutline());
  return outlines;
}

}  // namespace crestle
