#include "modeller/imports/dxf-outline/dxf_extents.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>

#include "common/archive/value_range.hpp"
#include "common/model-base/geometry.hpp"
#include "modeller/imports/board-drawing/dxf_groups.hpp"

namespace modeller {
namespace {

constexpr double kUnsetMin = 2147483647.0, kUnsetMax = -2147483648.0;

struct Box {
  double min[3] = {kUnsetMin, kUnsetMin, kUnsetMin};
  double max[3] = {kUnsetMax, kUnsetMax, kUnsetMax};
  bool Set() const { return !(min[0] >= kUnsetMin || max[0] <= kUnsetMax); }
  void Grow(int axis, double v) { min[axis] = std::min(min[axis], v), max[axis] = std::max(max[axis], v); }
  void Include(const Box& b) {
    for (int i = 0; i < 3; ++i) Grow(i, b.min[i]), Grow(i, b.max[i]);
  }
};

struct Result {
  std::string name;
  int colour = -1;
  Box box;
};
struct Entity {
  std::string type, group;
  bool named = false;
  Box box;
};

enum Kind {
  kOther = 0,
  kPolyline,
  kVertex,
  k3DFace,
  kSeqEnd,
  kLine,
  kCircle,
  kText,
  kShape,
  kSolid,
  kTrace,
  kArc,
  kLightPolyline
};
Kind EntityKind(const std::string& t) {
  static const char* names[] = {"POLYLINE", "VERTEX", "3DFACE", "SEQEND", "LINE", "CIRCLE",
                                "TEXT",     "SHAPE",  "SOLID",  "TRACE",  "ARC",  "LWPOLYLINE"};
  for (int i = 0; i < 12; ++i)
    if (t == names[i]) return static_cast<Kind>(i + 1);
  return kOther;
}
// The entities drawn as geometry. A lightweight polyline is a polyline and a trace a solid, as
// every drawing program reads them; text, dimensions, splines, hatches and inserts have no
// extent of their own here (their points are not their outline), and only a polyline's vertices
// grow the entity before them.
bool StartsRecord(Kind k) {
  return k == kPolyline || k == k3DFace || k == kLine || k == kCircle || k == kSolid || k == kArc || k == kTrace ||
         k == kLightPolyline;
}

// Metres per drawing unit by the header's $INSUNITS; 0 for "unitless" and codes of no length
// a board is drawn in.
double InsUnitsMetres(long code) {
  static const double metres[] = {0,       0.0254, 0.3048, 1609.344, 0.001, 0.01, 1,  1000, 2.54e-8,
                                  2.54e-5, 0.9144, 1e-10,  1e-9,     1e-6,  0.1,  10, 100};
  if (code >= 0 && code < static_cast<long>(std::size(metres))) return metres[code];
  return code == 21 ? 1200.0 / 3937.0 : 0;  // US survey feet
}
enum Section { kNone = 0, kHeader, kTables, kBlocks, kEntities };

class ExtentsReader {
 public:
  ExtentsReader(std::istream& in, std::int32_t method, common::IUserPrompt& prompt)
      : groups_(in), method_(method), prompt_(prompt) {}

  bool Read(std::vector<DxfOutline>& out, DxfDrawingFacts& facts) {
    entities_.push_back({"None", "", true, {}});  // points before the first entity; dropped
    if (!Next()) return false;
    for (;;) {
      bool handled = false;
      if (g_.code == 0) {
        if (g_.value == "EOF") break;
        if (!Record(handled)) return false;
      } else {
        Pair();
        if (!refusal_.empty()) {
          Say(refusal_);
          return false;
        }
      }
      if (!handled && !Next()) return false;  // a drawing ends with EOF
    }
    Finish(out);
    facts.entities = census_;
    if (insUnits_ > 0 && InsUnitsMetres(insUnits_) > 0) {
      facts.metresPerUnit = InsUnitsMetres(insUnits_);
      facts.unitSource = "$INSUNITS " + std::to_string(insUnits_);
    } else if (measurement_ == 0 || measurement_ == 1) {
      facts.metresPerUnit = measurement_ == 0 ? 0.0254 : 0.001;
      facts.unitSource = "$MEASUREMENT " + std::to_string(measurement_);
    }
    return true;
  }

 private:
  bool Next() {
    if (!queued_.empty()) {
      g_ = std::move(queued_.front());
      line_ = queuedLines_.front();
      queued_.pop_front();
      queuedLines_.pop_front();
      return true;
    }
    if (!groups_.Next(g_)) return false;
    line_ = groups_.Line() - 2;  // zero-based line of the pair's code
    return true;
  }
  double Value() const {
    double v = 0;
    DxfNumber(g_.value, v);  // a value that is no number counts 0
    return v;
  }

  // A group 0: a section, a table, an entry or an entity. `handled`: the current pair is the
  // next one to handle already.
  bool Record(bool& handled) {
    const std::string word = g_.value;
    if (word == "SECTION") {
      if (!Next()) return false;
      static const char* names[] = {"HEADER", "TABLES", "BLOCKS", "ENTITIES"};
      section_ = kNone;
      for (int i = 0; i < 4; ++i)
        if (g_.value == names[i]) section_ = static_cast<Section>(i + 1);
      return true;
    }
    if (word == "ENDSEC") {
      section_ = kNone;
      return true;
    }
    if (word == "ENDTAB") {
      layerTable_ = false;
      return true;
    }
    if (word == "TABLE") {
      if (!Next()) return false;
      layerTable_ = g_.value == "LAYER";
      // The header's pairs (handle, owner, the count of entries) up to the first entry.
      while (Next() && g_.code != 0) {
      }
      if (g_.code != 0) return false;
      if (layerTable_ && method_ != kDxfByEntity) results_.clear();
      handled = true;
      return true;
    }
    type_ = word;
    if (section_ == kTables) return Entry(handled);
    if (section_ == kEntities) {
      if (!Next()) return false;
      if (type_ != "VERTEX" && type_ != "SEQEND") ++census_[type_];
      StartEntity();
      handled = true;
      return true;
    }
    return true;
  }

  // A table entry: its name is its group 2, wherever it stands; its other pairs are handled as
  // they come.
  bool Entry(bool& handled) {
    if (!Next()) return false;
    const long first = line_;
    std::deque<DxfGroup> pairs;
    std::deque<long> lines;
    const DxfGroup* name = nullptr;
    pairs.push_back(g_);
    lines.push_back(line_);
    while (g_.code != 0) {
      if (!Next()) return false;
      pairs.push_back(g_);
      lines.push_back(line_);
    }
    for (const DxfGroup& p : pairs)
      if (p.code == 2) {
        name = &p;
        break;
      }
    if (!name) {
      Say("Group #2 expected, Line No " + std::to_string(first));
      return false;
    }
    // The table's count is the writer's estimate: real files hold more layers than they declare,
    // and each is read.
    if (layerTable_ && method_ != kDxfByEntity) results_.push_back({name->value, -1, {}});
    // The entry's pairs (and the record after it) are handled from the first on.
    queued_ = std::move(pairs);
    queuedLines_ = std::move(lines);
    handled = true;
    return Next();
  }

  void Say(const std::string& text) { prompt_.Ask(text, common::PromptButtons::Ok, common::PromptIcon::Warning); }

  void StartEntity() {
    kind_ = EntityKind(type_);
    pending_ = false;
    radius_ = 1.0;
    if (kind_ == kCircle || kind_ == kArc) radius_ = start_ = end_ = 0;
    started_ = StartsRecord(kind_);
    contributes_ = started_ || kind_ == kVertex;
    haveFrame_ = false;
    if (started_) {
      entities_.push_back({type_, "", false, {}});
      extrusion_ = {0, 0, 1};
      elevation_ = thickness_ = 0;
      given_[0] = given_[1] = given_[2] = false;
    }
  }

  // An entity's coordinate, elevation, thickness or radius beyond the largest model the project
  // reader takes: the outline made of it could not be saved and opened again. The header's
  // extents are not the drawing's (an empty drawing's are 1e20).
  bool Reachable(int c) {
    const bool length = (c >= 10 && c <= 36 && c % 10 <= 6) || c == 38 || c == 39 || c == 40;
    if (!length || section_ != kEntities) return true;
    const double v = Value();
    if (std::fabs(v) <= common::kMaxModelLength) return true;
    // The value stands on the line after its code's (`line_` counts from 0).
    refusal_ = common::OutOfRangeText("Coordinate", v, -common::kMaxModelLength, common::kMaxModelLength) +
               ", Line No " + std::to_string(line_ + 2);
    return false;
  }

  void Pair() {
    const int c = g_.code;
    if (!Reachable(c)) return;
    if (c == 8 && section_ == kEntities && started_ && !entities_.back().named) {
      entities_.back().group = g_.value;  // the layer, wherever it stands
      entities_.back().named = true;
    } else if (c == 9 && section_ == kHeader) {
      variable_ = g_.value;
      if (g_.value == "$EXTMIN") extMinPending_ = true;
      if (g_.value == "$EXTMAX") extMaxPending_ = true;
    } else if (c == 70 && section_ == kHeader) {
      if (variable_ == "$INSUNITS") insUnits_ = static_cast<long>(std::clamp(Value(), -1.0, 1e6));
      if (variable_ == "$MEASUREMENT") measurement_ = static_cast<long>(std::clamp(Value(), -1.0, 1e6));
    } else if (c >= 10 && c <= 36) {
      const int axis = c / 10 - 1, sub = c % 10;
      if (sub > 6) return;
      point_[axis] = Value();
      given_[axis] = true;
      if (kind_ == kLightPolyline && section_ == kEntities) {
        // Vertices of x and y only, in the plane of the polyline's elevation.
        if (sub == 0 && axis == 1) LightVertex();
        return;
      }
      if (sub == 1 || sub == 2 || sub == 6) pending_ = true;
      if (axis == 2) {
        if (extMaxPending_) {
          extMaxPending_ = false;
        } else if (extMinPending_) {
          extMin_ = point_;
          extMinPending_ = false;
        } else {
          AddPoint();
        }
      }
    } else if (c == 38) {
      elevation_ = Value();
      pending_ = true;
    } else if (c == 39) {
      thickness_ = Value();
    } else if (c == 40 && (kind_ == kCircle || kind_ == kArc)) {
      radius_ = Value();
      if (kind_ == kCircle) CircleBox();
      if (kind_ == kArc && start_ != 0 && end_ != 0) ArcBox();
    } else if (c == 50 && kind_ == kArc) {
      start_ = Value();
    } else if (c == 51 && kind_ == kArc) {
      end_ = Value();
      ArcBox();
    } else if (c == 62 && method_ == kDxfByColour && layerTable_ && section_ == kTables && !results_.empty()) {
      results_.back().colour = static_cast<int>(std::clamp(Value(), -2147483648.0, 2147483647.0));
    } else if (c == 210 || c == 220 || c == 230) {
      extrusion_[c / 10 - 21] = Value();
      pending_ = true;
      if (c != 230) return;
      if (kind_ == kCircle) {
        if (radius_ != 0) CircleBox();
      } else if (kind_ == kArc) {
        if (radius_ != 0 && start_ != 0 && end_ != 0 && Given()) ArcBox();
      } else {
        AddPoint();
      }
    }
  }

  bool Given() const { return given_[0] && given_[1] && given_[2]; }
  common::TAxesFrame Frame() {
    common::TAxesFrame frame;
    common::BuildFrameFromDirection(frame, &extrusion_, elevation_);
    pending_ = false;
    return frame;
  }

  void LightVertex() {
    if (!given_[0]) return;
    if (pending_) {
      frame_ = Frame();
      haveFrame_ = true;
    }
    // In the polyline's own frame the vertex lies at its elevation; the frame turns it.
    common::TPoint3D p{point_.x, point_.y, elevation_};
    double top = elevation_ + thickness_;
    if (haveFrame_) {
      top = frame_.Apply({p.x, p.y, top}).z;
      p = frame_.Apply(p);
    }
    Box& b = entities_.back().box;
    b.Grow(0, p.x), b.Grow(1, p.y), b.Grow(2, p.z), b.Grow(2, top);
  }

  void AddPoint() {
    if (!contributes_) return;
    double top = point_.z + thickness_;
    if (pending_) {
      const common::TAxesFrame frame = Frame();
      top = frame.Apply({point_.x, point_.y, top}).z;
      point_ = frame.Apply(point_);
    }
    if (!Given() || (point_.x == 0 && point_.y == 0 && point_.z == 0)) return;
    if (section_ != kEntities) return;
    Box& b = entities_.back().box;
    b.Grow(0, point_.x), b.Grow(1, point_.y), b.Grow(2, point_.z), b.Grow(2, top);
  }

  // The box replaces the record's: a circle's square about its centre.
  void CircleBox() {
    if (!Given() || !started_ || section_ != kEntities) return;
    Box b;
    const double r = radius_;
    if (!pending_) {
      b.Grow(0, point_.x - r), b.Grow(0, point_.x + r);
      b.Grow(1, point_.y - r), b.Grow(1, point_.y + r);
      b.Grow(2, point_.z), b.Grow(2, point_.z + thickness_);
    } else {
      const common::TAxesFrame frame = Frame();
      for (const common::TPoint3D& p : {frame.Apply({point_.x - r, point_.y - r, 0}),
                                        frame.Apply({point_.x + r, point_.y + r, thickness_})})
        for (int i = 0; i < 3; ++i) b.Grow(i, p[i]);
    }
    entities_.back().box = b;
  }

  // An arc's box, as that of an arc starting at angle 0 and sweeping as far, its centre included;
  // with an extrusion direction, that box's corners through the entity's frame.
  void ArcBox() {
    if (!Given() || !started_ || section_ != kEntities) return;
    double f = end_ - start_;
    if (!std::isfinite(f)) return;
    if (f < 0) f -= 360 * std::floor(f / 360);  // raised by whole turns until not negative
    const double r = radius_, cx = point_.x, cy = point_.y, rad = std::numbers::pi / 180;
    double x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
    if (f <= 90) {
      x0 = cx, y0 = cy, y1 = cy + r * std::sin(f * rad);
    } else if (f <= 180) {
      x0 = cx - r * std::cos((180 - f) * rad), y0 = cy;
    } else if (f < 270) {
      y0 = cy - r * std::sin((f - 180) * rad);
    }
    Box b;
    const double z0 = point_.z, z1 = point_.z + thickness_;
    if (!pending_) {
      b.Grow(0, x0), b.Grow(0, x1), b.Grow(1, y0), b.Grow(1, y1), b.Grow(2, z0), b.Grow(2, z1);
    } else {
      const common::TAxesFrame frame = Frame();
      for (double x : {x0, x1})
        for (double y : {y0, y1})
          for (double z : {z0, z1}) {
            const common::TPoint3D p = frame.Apply({x, y, z});
            for (int i = 0; i < 3; ++i) b.Grow(i, p[i]);
          }
    }
    entities_.back().box = b;
  }

  void Finish(std::vector<DxfOutline>& out) {
    entities_.erase(entities_.begin());
    if (method_ == kDxfByEntity) {
      results_.clear();
      for (const Entity& e : entities_) {
        Result r{e.type, -1, e.box};
        int flat = 0;
        for (int i = 0; i < 3; ++i) flat += e.box.min[i] == e.box.max[i];
        if (flat >= 2) r.box = Box{};
        results_.push_back(r);
      }
    } else {
      const std::string* lastName = nullptr;
      Result* last = nullptr;
      for (const Entity& e : entities_) {
        if (!e.box.Set()) continue;
        if (!lastName || *lastName != e.group) {
          lastName = &e.group;
          last = nullptr;
          for (Result& r : results_)
            if (r.name == e.group) {
              last = &r;
              break;
            }
          if (!last) {
            // A layer the table does not declare (or a drawing without a table): a layer all the
            // same, as every drawing program reads it.
            results_.push_back({e.group, -1, {}});
            last = &results_.back();
            lastName = &last->name;
          }
        }
        if (last) last->box.Include(e.box);
      }
      if (method_ == kDxfByColour) {
        for (std::size_t i = 0; i < results_.size(); ++i) {
          if (!results_[i].box.Set()) continue;
          for (std::size_t j = i + 1; j < results_.size(); ++j)
            if (results_[j].box.Set() && results_[j].colour == results_[i].colour) {
              results_[i].box.Include(results_[j].box);
              results_[j].box = Box{};
            }
        }
        for (Result& r : results_)
          if (r.box.Set()) r.name = "COLOR #" + std::to_string(r.colour);
      }
    }
    // Nothing below zero: the drawing moves by its lowest corner where that is negative.
    common::TPoint3D low = extMin_;
    for (const Result& r : results_)
      if (r.box.Set())
        for (int i = 0; i < 3; ++i) low[i] = std::min(low[i], r.box.min[i]);
    for (Result& r : results_) {
      if (!r.box.Set()) continue;
      for (int i = 0; i < 3; ++i)
        if (low[i] < 0) r.box.min[i] -= low[i], r.box.max[i] -= low[i];
    }
    out.clear();
    for (const Result& r : results_) {
      DxfOutline o;
      o.name = r.name;
      for (int i = 0; i < 3; ++i) o.min[i] = r.box.min[i], o.max[i] = r.box.max[i];
      out.push_back(o);
    }
  }

  DxfGroupReader groups_;
  std::int32_t method_;
  common::IUserPrompt& prompt_;
  DxfGroup g_;
  long line_ = 0;
  std::string refusal_;
  std::deque<DxfGroup> queued_;
  std::deque<long> queuedLines_;
  Section section_ = kNone;
  bool layerTable_ = false;
  std::string type_;
  Kind kind_ = kOther;
  bool started_ = false;
  std::vector<Entity> entities_;
  std::vector<Result> results_;
  common::TPoint3D point_, extrusion_{0, 0, 1}, extMin_;
  bool given_[3] = {false, false, false};
  bool contributes_ = false, haveFrame_ = false;
  common::TAxesFrame frame_;
  std::string variable_;
  long insUnits_ = -1, measurement_ = -1;
  std::map<std::string, int> census_;
  bool pending_ = false, extMinPending_ = false, extMaxPending_ = false;
  double thickness_ = 0, elevation_ = 0, radius_ = 1, start_ = 0, end_ = 0;
};

}  // namespace

bool ReadDxfExtents(std::istream& in, std::int32_t method, common::IUserPrompt& prompt, std::vector<DxfOutline>& out,
                    DxfDrawingFacts* facts) {
  out.clear();
  DxfDrawingFacts ignored;
  DxfDrawingFacts& told = facts ? *facts : ignored;
  told = {};
  ExtentsReader reader(in, method, prompt);
  return reader.Read(out, told);
}

bool ReadDxfFile(const std::string& path, std::int32_t method, common::IUserPrompt& prompt,
                 std::vector<DxfOutline>& out, DxfDrawingFacts* facts) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  return ReadDxfExtents(in, method, prompt, out, facts);
}

std::string DxfDrawingFacts::Describe() const {
  std::string text;
  for (const auto& [type, count] : entities) text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + type;
  return text.empty() ? "no entity" : text;
}

}  // namespace modeller
