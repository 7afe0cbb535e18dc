#include "convert/faceted_step_writer.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <unordered_map>

namespace meshford {

// Named for the file: the area compiles in unity batches.
namespace faceted_step_writer {

using Corner = std::array<double, 3>;

// A triangle whose area is at or below this times its longest side spans no plane (the same
// rule the module applies when it builds faces through the geometry library).
constexpr double kFlatness = 1e-7;

struct CornerHash {
  std::size_t operator()(const Corner& c) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (const double v : c) h = (h ^ std::bit_cast<std::uint64_t>(v)) * 0x100000001B3ull + (h >> 29);
    return static_cast<std::size_t>(h);
  }
};

// A real as the exchange text writes it: the shortest text that reads back to the same double,
// with a decimal point in the mantissa and an upper-case exponent ("1.", "2.5E-07").
void append_real(std::string& out, double value) {
  char buffer[40];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0);
  std::string_view text(buffer, ec == std::errc() ? static_cast<std::size_t>(end - buffer) : 0);
  const std::size_t exponent = text.find('e');
  const std::string_view mantissa = text.substr(0, exponent);
  out += mantissa;
  if (mantissa.find('.') == std::string_view::npos) out += '.';
  if (exponent != std::string_view::npos) {
    out += 'E';
    out += text.substr(exponent + 1);
  }
}

void append_id(std::string& out, std::uint64_t id) {
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, id);
  out += '#';
  out.append(buffer, end);
}

// The text of a name as a quoted string: apostrophes doubled, only printable ASCII kept.
std::string quoted(const std::string& name) {
  std::string out = "'";
  for (const char c : name) {
    if (c == '\'') out += "''";
    else if (c == '\\') out += "\\\\";
    else if (c >= 0x20 && c < 0x7F) out += c;
  }
  return out + "'";
}

struct Triangle {
  int corner[3];
  Corner normal;  // of unit length
};

class Shell {
 public:
  explicit Shell(const std::vector<StlFacet>& facets) {
    index_of_.reserve(facets.size());
    corners_.reserve(facets.size() / 2 + 3);
    triangles_.reserve(facets.size());
    for (const auto& facet : facets) add(facet);
  }

  const std::vector<Corner>& corners() const { return corners_; }
  const std::vector<Triangle>& triangles() const { return triangles_; }

  // Every edge is met twice, once in each direction.
  bool closed() const {
    std::unordered_map<std::uint64_t, int> balance;  // +1 low to high, -1 high to low
    balance.reserve(3 * triangles_.size());
    for (const auto& t : triangles_)
      for (int i = 0; i < 3; ++i) {
        const auto a = static_cast<std::uint32_t>(t.corner[i]), b = static_cast<std::uint32_t>(t.corner[(i + 1) % 3]);
        const std::uint64_t key = a < b ? (std::uint64_t(a) << 32 | b) : (std::uint64_t(b) << 32 | a);
        balance[key] += a < b ? 1 : -1;
      }
    if (balance.size() * 2 != 3 * triangles_.size()) return false;
    return std::all_of(balance.begin(), balance.end(), [](const auto& entry) { return entry.second == 0; });
  }

 private:
  int corner(const Corner& c) {
    const Corner key{c[0] + 0.0, c[1] + 0.0, c[2] + 0.0};  // -0 and +0 are one coordinate
    const auto [it, added] = index_of_.try_emplace(key, static_cast<int>(corners_.size()));
    if (added) corners_.push_back(key);
    return it->second;
  }

  void add(const StlFacet& facet) {
    Triangle t{};
    for (int i = 0; i < 3; ++i) t.corner[i] = corner(facet[i]);
    if (t.corner[0] == t.corner[1] || t.corner[1] == t.corner[2] || t.corner[2] == t.corner[0]) return;
    const Corner& p = corners_[t.corner[0]];
    const Corner& q = corners_[t.corner[1]];
    const Corner& r = corners_[t.corner[2]];
    const Corner u{q[0] - p[0], q[1] - p[1], q[2] - p[2]}, v{r[0] - p[0], r[1] - p[1], r[2] - p[2]};
    const Corner n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::hypot(n[0], n[1], n[2]);
    const auto distance = [](const Corner& a, const Corner& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); };
    const double longest = std::max({distance(p, q), distance(q, r), distance(r, p)});
    if (!(0.5 * length > kFlatness * longest) || !std::isfinite(length)) return;
    for (int i = 0; i < 3; ++i) t.normal[i] = n[i] / length;
    triangles_.push_back(t);
  }

  std::unordered_map<Corner, int, CornerHash> index_of_;
  std::vector<Corner> corners_;
  std::vector<Triangle> triangles_;
};

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
  return buffer;
}

// Writes the records in the order points, faces, shell, then the product and its context; the
// ids are counted as they are written.
class Writer {
 public:
  std::string text;

  std::uint64_t begin(const char* entity) {
    append_id(text, ++last_);
    text += '=';
    text += entity;
    text += '(';
    return last_;
  }
  void end() { text += ");\n"; }
  std::uint64_t record(const std::string& whole) {
    append_id(text, ++last_);
    text += '=';
    text += whole;
    text += ";\n";
    return last_;
  }

 private:
  std::uint64_t last_ = 0;
};

}  // namespace faceted_step_writer

using namespace faceted_step_writer;

FacetedStep FacetedStepText(const std::vector<StlFacet>& facets, const std::string& name) {
  const Shell shell(facets);
  FacetedStep result;
  result.face_count = static_cast<int>(shell.triangles().size());
  if (result.face_count == 0) return result;
  result.closed = shell.closed();

  Writer w;
  w.text.reserve(160 * shell.corners().size() + 420 * shell.triangles().size() + 4096);
  w.text += "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('faceted shape'),'2;1');\nFILE_NAME(" + quoted(name) + ",'" +
            timestamp() + "',(''),(''),'meshford','meshford','');\n"
            "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n";

  std::vector<std::uint64_t> point_id(shell.corners().size());
  for (std::size_t i = 0; i < shell.corners().size(); ++i) {
    point_id[i] = w.begin("CARTESIAN_POINT");
    w.text += "'',(";
    for (int k = 0; k < 3; ++k) {
      if (k > 0) w.text += ',';
      append_real(w.text, shell.corners()[i][k]);
    }
    w.text += ')';
    w.end();
  }
  std::vector<std::uint64_t> face_id;
  face_id.reserve(shell.triangles().size());
  for (const auto& t : shell.triangles()) {
    const std::uint64_t direction = w.begin("DIRECTION");
    w.text += "'',(";
    for (int k = 0; k < 3; ++k) {
      if (k > 0) w.text += ',';
      append_real(w.text, t.normal[k]);
    }
    w.text += ')';
    w.end();
    const std::uint64_t axes = w.begin("AXIS2_PLACEMENT_3D");
    w.text += "'',";
    append_id(w.text, point_id[t.corner[0]]);
    w.text += ',';
    append_id(w.text, direction);
    w.text += ",$";
    w.end();
    const std::uint64_t plane = w.begin("PLANE");
    w.text += "'',";
    append_id(w.text, axes);
    w.end();
    const std::uint64_t loop = w.begin("POLY_LOOP");
    w.text += "'',(";
    for (int k = 0; k < 3; ++k) {
      if (k > 0) w.text += ',';
      append_id(w.text, point_id[t.corner[k]]);
    }
    w.text += ')';
    w.end();
    const std::uint64_t bound = w.begin("FACE_OUTER_BOUND");
    w.text += "'',";
    append_id(w.text, loop);
    w.text += ",.T.";
    w.end();
    face_id.push_back(w.begin("FACE_SURFACE"));
    w.text += "'',(";
    append_id(w.text, bound);
    w.text += "),";
    append_id(w.text, plane);
    w.text += ",.T.";
    w.end();
  }
  const std::uint64_t shell_id = w.begin(result.closed ? "CLOSED_SHELL" : "OPEN_SHELL");
  w.text += "'',(";
  for (std::size_t i = 0; i < face_id.size(); ++i) {
    if (i > 0) w.text += (i % 16 == 0) ? ",\n" : ",";
    append_id(w.text, face_id[i]);
  }
  w.text += ')';
  w.end();
  const std::uint64_t body = w.begin(result.closed ? "FACETED_BREP" : "SHELL_BASED_SURFACE_MODEL");
  w.text += "'',";
  if (!result.closed) w.text += '(';
  append_id(w.text, shell_id);
  if (!result.closed) w.text += ')';
  w.end();

  const auto id = [](std::uint64_t n) {
    std::string s;
    append_id(s, n);
    return s;
  };
  const std::uint64_t millimetre = w.record("(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.))");
  const std::uint64_t radian = w.record("(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.))");
  const std::uint64_t steradian = w.record("(NAMED_UNIT(*)SI_UNIT($,.STERADIAN.)SOLID_ANGLE_UNIT())");
  const std::uint64_t uncertainty = w.record("UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E-07)," + id(millimetre) +
                                             ",'distance_accuracy_value','confusion accuracy')");
  const std::uint64_t context = w.record(
      "(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((" + id(uncertainty) +
      "))GLOBAL_UNIT_ASSIGNED_CONTEXT((" + id(millimetre) + "," + id(radian) + "," + id(steradian) +
      "))REPRESENTATION_CONTEXT('',''))");
  const std::uint64_t representation =
      w.record(std::string(result.closed ? "FACETED_BREP_SHAPE_REPRESENTATION" : "MANIFOLD_SURFACE_SHAPE_REPRESENTATION") +
               "('',(" + id(body) + ")," + id(context) + ")");
  const std::uint64_t application = w.record("APPLICATION_CONTEXT('automotive design')");
  w.record("APPLICATION_PROTOCOL_DEFINITION('international standard','automotive_design',2000," + id(application) + ")");
  const std::uint64_t product_context = w.record("PRODUCT_CONTEXT(''," + id(application) + ",'mechanical')");
  const std::uint64_t product =
      w.record("PRODUCT(" + quoted(name) + "," + quoted(name) + ",'',(" + id(product_context) + "))");
  const std::uint64_t formation = w.record("PRODUCT_DEFINITION_FORMATION('',''," + id(product) + ")");
  const std::uint64_t definition_context =
      w.record("PRODUCT_DEFINITION_CONTEXT('part definition'," + id(application) + ",'design')");
  const std::uint64_t definition =
      w.record("PRODUCT_DEFINITION('design',''," + id(formation) + "," + id(definition_context) + ")");
  const std::uint64_t shape = w.record("PRODUCT_DEFINITION_SHAPE('',''," + id(definition) + ")");
  w.record("SHAPE_DEFINITION_REPRESENTATION(" + id(shape) + "," + id(representation) + ")");
  w.text += "ENDSEC;\nEND-ISO-10303-21;\n";
  result.text = std::move(w.text);
  return result;
}

}  // namespace meshford
