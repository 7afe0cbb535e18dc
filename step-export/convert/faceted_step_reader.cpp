#include "convert/faceted_step_reader.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unordered_map>

namespace meshford {

// Named for the file: the area compiles in unity batches.
namespace faceted_step_reader {

using Corner = std::array<double, 3>;

// Files above this size are refused before anything is allocated for them.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(2) << 30;

enum class Entity {
  kOther,  // anything this reader does not know: the geometry library reads the file
  kPassedOver,  // product, context, unit and presentation records: no geometry
  kPoint, kLoop, kEdgeLoop, kOrientedEdge, kEdge, kVertex, kLine, kVector, kBound, kFace, kPlaneFace, kPlane,
  kAxes, kDirection, kShell, kSolid, kSurfaceModel, kRepresentation, kTransformation,
};

struct EntityName {
  std::string_view name;
  Entity entity;
};

constexpr EntityName kEntityNames[] = {
    {"CARTESIAN_POINT", Entity::kPoint},
    {"POLY_LOOP", Entity::kLoop},
    // Loops of straight edges, as the geometry library writes planar faces.
    {"EDGE_LOOP", Entity::kEdgeLoop},
    {"ORIENTED_EDGE", Entity::kOrientedEdge},
    {"EDGE_CURVE", Entity::kEdge},
    {"VERTEX_POINT", Entity::kVertex},
    {"LINE", Entity::kLine},
    {"VECTOR", Entity::kVector},
    {"FACE_BOUND", Entity::kBound},
    {"FACE_OUTER_BOUND", Entity::kBound},
    {"FACE", Entity::kFace},
    {"FACE_SURFACE", Entity::kPlaneFace},
    {"ADVANCED_FACE", Entity::kPlaneFace},
    {"PLANE", Entity::kPlane},
    {"AXIS2_PLACEMENT_3D", Entity::kAxes},
    {"DIRECTION", Entity::kDirection},
    {"CLOSED_SHELL", Entity::kShell},
    {"OPEN_SHELL", Entity::kShell},
    {"FACETED_BREP", Entity::kSolid},
    {"MANIFOLD_SOLID_BREP", Entity::kSolid},
    {"SHELL_BASED_SURFACE_MODEL", Entity::kSurfaceModel},
    {"SHAPE_REPRESENTATION", Entity::kRepresentation},
    {"FACETED_BREP_SHAPE_REPRESENTATION", Entity::kRepresentation},
    {"ADVANCED_BREP_SHAPE_REPRESENTATION", Entity::kRepresentation},
    {"MANIFOLD_SURFACE_SHAPE_REPRESENTATION", Entity::kRepresentation},
    {"SHAPE_REPRESENTATION_RELATIONSHIP", Entity::kPassedOver},
    // Assemblies whose components all stand where their shapes were drawn, as the geometry library
    // writes a compound of separate faces.
    {"ITEM_DEFINED_TRANSFORMATION", Entity::kTransformation},
    {"NEXT_ASSEMBLY_USAGE_OCCURRENCE", Entity::kPassedOver},
    {"CONTEXT_DEPENDENT_SHAPE_REPRESENTATION", Entity::kPassedOver},
    {"SHAPE_DEFINITION_REPRESENTATION", Entity::kPassedOver},
    {"APPLICATION_CONTEXT", Entity::kPassedOver},
    {"APPLICATION_PROTOCOL_DEFINITION", Entity::kPassedOver},
    {"PRODUCT", Entity::kPassedOver},
    {"PRODUCT_CONTEXT", Entity::kPassedOver},
    {"MECHANICAL_CONTEXT", Entity::kPassedOver},
    {"PRODUCT_DEFINITION", Entity::kPassedOver},
    {"PRODUCT_DEFINITION_FORMATION", Entity::kPassedOver},
    {"PRODUCT_DEFINITION_FORMATION_WITH_SPECIFIED_SOURCE", Entity::kPassedOver},
    {"PRODUCT_DEFINITION_CONTEXT", Entity::kPassedOver},
    {"DESIGN_CONTEXT", Entity::kPassedOver},
    {"PRODUCT_DEFINITION_SHAPE", Entity::kPassedOver},
    {"PRODUCT_RELATED_PRODUCT_CATEGORY", Entity::kPassedOver},
    {"PRODUCT_TYPE", Entity::kPassedOver},
    {"PRODUCT_CATEGORY", Entity::kPassedOver},
    {"UNCERTAINTY_MEASURE_WITH_UNIT", Entity::kPassedOver},
    {"DIMENSIONAL_EXPONENTS", Entity::kPassedOver},
    {"STYLED_ITEM", Entity::kPassedOver},
    {"PRESENTATION_STYLE_ASSIGNMENT", Entity::kPassedOver},
    {"SURFACE_STYLE_USAGE", Entity::kPassedOver},
    {"SURFACE_SIDE_STYLE", Entity::kPassedOver},
    {"SURFACE_STYLE_FILL_AREA", Entity::kPassedOver},
    {"FILL_AREA_STYLE", Entity::kPassedOver},
    {"FILL_AREA_STYLE_COLOUR", Entity::kPassedOver},
    {"COLOUR_RGB", Entity::kPassedOver},
    {"DRAUGHTING_PRE_DEFINED_COLOUR", Entity::kPassedOver},
    {"CURVE_STYLE", Entity::kPassedOver},
    {"DRAUGHTING_PRE_DEFINED_CURVE_FONT", Entity::kPassedOver},
    {"MECHANICAL_DESIGN_GEOMETRIC_PRESENTATION_REPRESENTATION", Entity::kPassedOver},
    {"PRESENTATION_LAYER_ASSIGNMENT", Entity::kPassedOver},
};

// The parts a complex record may have: units and the representation context.
constexpr std::string_view kComplexParts[] = {
    "LENGTH_UNIT", "NAMED_UNIT", "SI_UNIT", "PLANE_ANGLE_UNIT", "SOLID_ANGLE_UNIT",
    "GEOMETRIC_REPRESENTATION_CONTEXT", "GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT", "GLOBAL_UNIT_ASSIGNED_CONTEXT",
    "REPRESENTATION_CONTEXT", "REPRESENTATION_RELATIONSHIP", "REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION",
    "SHAPE_REPRESENTATION_RELATIONSHIP",
};

// Millimetres per length unit by the SI prefix of the metre ("" for none).
struct MetrePrefix {
  std::string_view prefix;
  double millimetres;
};
constexpr MetrePrefix kMetrePrefixes[] = {
    {"", 1000.0}, {"MILLI", 1.0}, {"CENTI", 10.0}, {"DECI", 100.0}, {"MICRO", 1e-3}, {"NANO", 1e-6}, {"KILO", 1e6},
};

struct NotFaceted {};

Entity entity_of(std::string_view name) {
  static const std::unordered_map<std::string_view, Entity> table = [] {
    std::unordered_map<std::string_view, Entity> t;
    for (const auto& n : kEntityNames) t.emplace(n.name, n.entity);
    return t;
  }();
  const auto it = table.find(name);
  return it == table.end() ? Entity::kOther : it->second;
}

bool is_complex_part(std::string_view name) {
  for (const auto part : kComplexParts)
    if (part == name) return true;
  return false;
}

class Reader {
 public:
  explicit Reader(const StepExchangeText& file) : file_(file), kinds_(file.records().size()) {}

  FacetedParts read() {
    check_names();
    scale_ = length_unit();
    point_slot_.assign(file_.records().size(), -1);
    check_placements();
    std::vector<char> shell_seen(file_.records().size(), 0);
    FacetedParts parts;
    for (std::size_t r = 0; r < file_.records().size(); ++r) {
      if (kinds_[r] != Entity::kRepresentation) continue;
      for (const std::size_t shell : shells_of_representation(file_.records()[r])) {
        if (shell_seen[shell]) continue;
        shell_seen[shell] = 1;
        parts.shells.push_back(triangles_of_shell(file_.records()[shell]));
      }
    }
    if (parts.shells.empty()) throw NotFaceted{};
    return parts;
  }

 private:
  // Every record's kind; a record of a kind the reader does not know leaves the file to the
  // geometry library, as does a complex record other than units and the context.
  void check_names() {
    std::vector<StepValue> values;
    for (std::size_t r = 0; r < file_.records().size(); ++r) {
      const StepRecord& record = file_.records()[r];
      if (!record.name.empty()) {
        kinds_[r] = entity_of(record.name);
        if (kinds_[r] == Entity::kOther) throw NotFaceted{};
        continue;
      }
      for (std::int32_t v = file_.parse(record, values); v >= 0; v = values[v].next)
        if (!is_complex_part(values[v].text)) throw NotFaceted{};
      kinds_[r] = Entity::kPassedOver;
    }
  }

  // Millimetres per unit of the file's one length unit, an SI metre with or without a prefix.
  double length_unit() {
    std::vector<StepValue> values;
    double scale = 0.0;
    for (const StepRecord& record : file_.records()) {
      if (!record.name.empty()) continue;
      const StepValue* si = nullptr;
      bool length = false;
      for (std::int32_t v = file_.parse(record, values); v >= 0; v = values[v].next) {
        if (values[v].text == "LENGTH_UNIT") length = true;
        if (values[v].text == "SI_UNIT") si = &values[v];
      }
      if (!length) continue;
      if (si == nullptr) throw NotFaceted{};
      const StepValue* prefix = si->first >= 0 ? &values[si->first] : nullptr;
      const StepValue* name = prefix != nullptr && prefix->next >= 0 ? &values[prefix->next] : nullptr;
      if (name == nullptr || name->kind != StepValue::kEnumeration || name->text != "METRE") fail(record, "a length unit that is no metre");
      const std::string_view given = prefix->kind == StepValue::kEnumeration ? prefix->text : std::string_view();
      double found = 0.0;
      for (const auto& p : kMetrePrefixes)
        if (p.prefix == given) found = p.millimetres;
      if (found == 0.0) throw NotFaceted{};
      if (scale != 0.0 && scale != found) throw NotFaceted{};
      scale = found;
    }
    if (scale == 0.0) throw NotFaceted{};
    return scale;
  }

  // Components placed where they were drawn need no placement; any other placement leaves the
  // file to the library. Every relationship's transformation must be one of the file's.
  void check_placements() {
    for (std::size_t r = 0; r < file_.records().size(); ++r) {
      const StepRecord& record = file_.records()[r];
      if (record.name.empty()) {
        std::vector<StepValue> parts;
        for (std::int32_t v = file_.parse(record, values_); v >= 0; v = values_[v].next) parts.push_back(values_[v]);
        for (const StepValue& part : parts)
          if (part.text == "REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION") {
            if (part.first < 0 || values_[part.first].next >= 0) fail(record, "one transformation expected");
            referenced(record, values_[part.first], {Entity::kTransformation}, "transformation");
          }
        continue;
      }
      if (kinds_[r] != Entity::kTransformation) continue;
      const auto top = params(record, 4);
      const std::size_t from = referenced(record, top[2], {Entity::kAxes}, "placement");
      const std::size_t to = referenced(record, top[3], {Entity::kAxes}, "placement");
      if (frame(from) != frame(to)) throw NotFaceted{};
    }
  }

  // A placement's origin, axis and reference direction, the optional ones as their defaults.
  std::array<double, 9> frame(std::size_t axes) {
    const StepRecord& record = file_.records()[axes];
    const auto top = params(record, 4);
    const std::size_t origin = referenced(record, top[1], {Entity::kPoint}, "point");
    std::array<double, 9> f{0, 0, 0, 0, 0, 1, 1, 0, 0};
    const Corner o = point(origin);
    std::copy(o.begin(), o.end(), f.begin());
    for (int d = 0; d < 2; ++d) {
      if (top[2 + d].kind == StepValue::kUnset) continue;
      const StepRecord& direction = file_.records()[referenced(record, top[2 + d], {Entity::kDirection}, "direction")];
      const auto dp = params(direction, 2);
      const auto ratios = members(direction, dp[1], "direction ratios");
      if (ratios.size() != 3) fail(direction, "three direction ratios expected");
      for (int k = 0; k < 3; ++k) {
        if (ratios[k].kind != StepValue::kNumber || !std::isfinite(ratios[k].number)) fail(direction, "a direction ratio that is no finite number");
        f[3 + 3 * d + k] = ratios[k].number;
      }
    }
    return f;
  }

  [[noreturn]] void fail(const StepRecord& record, const std::string& what) const {
    throw StepError(file_.where(record.offset) + "#" + std::to_string(record.id) + " " +
                    PrintableExcerpt(record.name.empty() ? std::string_view("(complex)") : record.name, 60) + ": " + what);
  }

  // The record's top-level parameters, exactly `count` of them.
  std::vector<StepValue> params(const StepRecord& record, std::size_t count) {
    std::vector<StepValue> top;
    for (std::int32_t v = file_.parse(record, values_); v >= 0; v = values_[v].next) top.push_back(values_[v]);
    if (top.size() != count) fail(record, std::to_string(count) + " parameters expected, " + std::to_string(top.size()) + " given");
    return top;
  }

  // The members of a list parameter (in values_, valid until the next parse).
  std::vector<StepValue> members(const StepRecord& record, const StepValue& list, const char* what) {
    if (list.kind != StepValue::kList) fail(record, std::string("a list of ") + what + " expected");
    std::vector<StepValue> out;
    for (std::int32_t v = list.first; v >= 0; v = values_[v].next) out.push_back(values_[v]);
    return out;
  }

  // The record a reference names, which must be of one of the kinds given.
  std::size_t referenced(const StepRecord& from, const StepValue& value, std::initializer_list<Entity> kinds,
                         const char* what) {
    if (value.kind != StepValue::kReference) fail(from, std::string("a reference to ") + what + " expected");
    const std::int64_t index = file_.find(value.reference);
    if (index < 0) fail(from, "#" + std::to_string(value.reference) + " is no record of the file");
    for (const Entity k : kinds)
      if (kinds_[static_cast<std::size_t>(index)] == k) return static_cast<std::size_t>(index);
    fail(from, "#" + std::to_string(value.reference) + " is no " + what);
  }

  bool flag(const StepRecord& record, const StepValue& value) {
    if (value.kind == StepValue::kEnumeration && value.text == "T") return true;
    if (value.kind == StepValue::kEnumeration && value.text == "F") return false;
    fail(record, "a flag .T. or .F. expected");
  }

  std::vector<std::size_t> shells_of_representation(const StepRecord& record) {
    const auto top = params(record, 3);
    const auto items = members(record, top[1], "items");
    std::vector<std::size_t> bodies;
    for (const StepValue& item : items) {
      if (item.kind != StepValue::kReference) fail(record, "a reference to an item expected");
      const std::int64_t index = file_.find(item.reference);
      if (index < 0) fail(record, "#" + std::to_string(item.reference) + " is no record of the file");
      const Entity k = kinds_[static_cast<std::size_t>(index)];
      if (k == Entity::kSolid || k == Entity::kSurfaceModel) bodies.push_back(static_cast<std::size_t>(index));
    }
    std::vector<std::size_t> shells;
    for (const std::size_t body : bodies) {
      const StepRecord& b = file_.records()[body];
      const auto bp = params(b, 2);
      if (kinds_[body] == Entity::kSolid) {
        shells.push_back(referenced(b, bp[1], {Entity::kShell}, "shell"));
      } else {
        for (const StepValue& s : members(b, bp[1], "shells")) shells.push_back(referenced(b, s, {Entity::kShell}, "shell"));
      }
    }
    return shells;
  }

  std::vector<StlFacet> triangles_of_shell(const StepRecord& shell) {
    const auto top = params(shell, 2);
    std::vector<std::size_t> faces;
    for (const StepValue& f : members(shell, top[1], "faces"))
      faces.push_back(referenced(shell, f, {Entity::kFace, Entity::kPlaneFace}, "face"));
    std::vector<StlFacet> triangles;
    triangles.reserve(faces.size());
    for (const std::size_t face : faces) add_face(file_.records()[face], kinds_[face], triangles);
    return triangles;
  }

  void add_face(const StepRecord& face, Entity kind, std::vector<StlFacet>& triangles) {
    const auto top = params(face, kind == Entity::kFace ? 2 : 4);
    const auto bounds = members(face, top[1], "bounds");
    if (bounds.empty()) fail(face, "a face without a bound");
    if (kind == Entity::kPlaneFace) {
      referenced(face, top[2], {Entity::kPlane}, "plane");
      // The loop gives the face its side whichever way the plane faces: only the flag is checked.
      flag(face, top[3]);
    }
    if (bounds.size() != 1) throw NotFaceted{};  // a face with holes
    const StepRecord& bound = file_.records()[referenced(face, bounds[0], {Entity::kBound}, "face bound")];
    const auto bp = params(bound, 3);
    const bool along = flag(bound, bp[2]);
    const std::size_t loop_index = referenced(bound, bp[1], {Entity::kLoop, Entity::kEdgeLoop}, "loop");
    const StepRecord& loop = file_.records()[loop_index];
    std::vector<Corner> corners = kinds_[loop_index] == Entity::kLoop ? corners_of_points(loop) : corners_of_edges(loop);
    // The loop runs round the face's outer side; a bound used against its loop runs it backwards.
    if (!along) std::reverse(corners.begin(), corners.end());
    add_polygon(corners, triangles);
  }

  // The corners of a loop of points, in its order.
  std::vector<Corner> corners_of_points(const StepRecord& loop) {
    const auto lp = params(loop, 2);
    std::vector<std::size_t> point_records;
    for (const StepValue& p : members(loop, lp[1], "points"))
      point_records.push_back(referenced(loop, p, {Entity::kPoint}, "point"));
    if (point_records.size() < 3) fail(loop, "a loop of fewer than three points");
    std::vector<Corner> corners;
    corners.reserve(point_records.size());
    for (const std::size_t p : point_records) corners.push_back(point(p));
    return corners;
  }

  // The corners of a loop of straight edges: each edge's start as the loop runs along it. A
  // loop whose edges do not join end to start is left to the library.
  std::vector<Corner> corners_of_edges(const StepRecord& loop) {
    const auto lp = params(loop, 2);
    std::vector<std::size_t> oriented;
    for (const StepValue& e : members(loop, lp[1], "edges"))
      oriented.push_back(referenced(loop, e, {Entity::kOrientedEdge}, "oriented edge"));
    if (oriented.size() < 3) fail(loop, "a loop of fewer than three edges");
    std::vector<std::size_t> starts, ends;
    for (const std::size_t o : oriented) {
      const StepRecord& use = file_.records()[o];
      const auto op = params(use, 5);
      const bool along = flag(use, op[4]);
      const std::size_t edge_index = referenced(use, op[3], {Entity::kEdge}, "edge");
      const StepRecord& edge = file_.records()[edge_index];
      const auto ep = params(edge, 5);
      const std::size_t from = referenced(edge, ep[1], {Entity::kVertex}, "vertex");
      const std::size_t to = referenced(edge, ep[2], {Entity::kVertex}, "vertex");
      referenced(edge, ep[3], {Entity::kLine}, "line");
      starts.push_back(along ? from : to);
      ends.push_back(along ? to : from);
    }
    for (std::size_t i = 0; i < oriented.size(); ++i)
      if (ends[i] != starts[(i + 1) % oriented.size()]) throw NotFaceted{};
    std::vector<Corner> corners;
    corners.reserve(starts.size());
    for (const std::size_t v : starts) corners.push_back(point(vertex_point(v)));
    return corners;
  }

  // The point record of a vertex, looked up once.
  std::size_t vertex_point(std::size_t vertex) {
    if (vertex_point_.empty()) vertex_point_.assign(file_.records().size(), -1);
    if (vertex_point_[vertex] < 0) {
      const StepRecord& record = file_.records()[vertex];
      const auto vp = params(record, 2);
      vertex_point_[vertex] = static_cast<std::int64_t>(referenced(record, vp[1], {Entity::kPoint}, "point"));
    }
    return static_cast<std::size_t>(vertex_point_[vertex]);
  }

  Corner point(std::size_t index) {
    if (point_slot_[index] >= 0) return points_[static_cast<std::size_t>(point_slot_[index])];
    const StepRecord& record = file_.records()[index];
    const auto top = params(record, 2);
    const auto coordinates = members(record, top[1], "coordinates");
    if (coordinates.size() != 3) fail(record, "three coordinates expected");
    Corner c{};
    for (int k = 0; k < 3; ++k) {
      if (coordinates[k].kind != StepValue::kNumber) fail(record, "a coordinate that is no number");
      c[k] = coordinates[k].number * scale_;
      if (!std::isfinite(c[k])) fail(record, "a coordinate that is no finite number");
    }
    point_slot_[index] = static_cast<std::int32_t>(points_.size());
    points_.push_back(c);
    return c;
  }

  // A triangle as it is; a larger loop cut into a fan from its first corner when it is planar and
  // convex, else the library meshes it.
  static void add_polygon(const std::vector<Corner>& p, std::vector<StlFacet>& triangles) {
    if (p.size() == 3) {
      // A triangle on one line has no side to face and the library makes no triangle of it.
      const Corner u{p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
      const Corner v{p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
      if (u[1] * v[2] - u[2] * v[1] != 0.0 || u[2] * v[0] - u[0] * v[2] != 0.0 || u[0] * v[1] - u[1] * v[0] != 0.0)
        triangles.push_back({p[0], p[1], p[2]});
      return;
    }
    Corner normal{};  // Newell's
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Corner& a = p[i];
      const Corner& b = p[(i + 1) % p.size()];
      normal[0] += (a[1] - b[1]) * (a[2] + b[2]);
      normal[1] += (a[2] - b[2]) * (a[0] + b[0]);
      normal[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    const double length = std::hypot(normal[0], normal[1], normal[2]);
    if (!(length > 0.0)) throw NotFaceted{};
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Corner& a = p[i];
      const Corner& b = p[(i + 1) % p.size()];
      const Corner& c = p[(i + 2) % p.size()];
      const Corner u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - b[0], c[1] - b[1], c[2] - b[2]};
      const Corner turn{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
      const double along = (turn[0] * normal[0] + turn[1] * normal[1] + turn[2] * normal[2]) / length;
      const double size = std::hypot(turn[0], turn[1], turn[2]);
      // Each corner turns the same way, and about no other axis: convex and planar.
      if (!(along > 0.0) || along < size * (1.0 - 1e-9)) throw NotFaceted{};
    }
    for (std::size_t i = 1; i + 1 < p.size(); ++i) triangles.push_back({p[0], p[i], p[i + 1]});
  }

  const StepExchangeText& file_;
  std::vector<Entity> kinds_;
  std::vector<StepValue> values_;
  double scale_ = 1.0;
  std::vector<std::int32_t> point_slot_;
  std::vector<Corner> points_;
  std::vector<std::int64_t> vertex_point_;
};

}  // namespace faceted_step_reader

using namespace faceted_step_reader;

std::optional<FacetedParts> ReadFacetedStep(std::string_view text) {
  const StepExchangeText file(text);
  try {
    return Reader(file).read();
  } catch (const NotFaceted&) {
    return std::nullopt;
  }
}

std::optional<FacetedParts> ReadFacetedStepFile(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) throw StepError("cannot open " + PrintableExcerpt(path, 200));
  if (size > kMaxFileBytes) throw StepError("the file is larger than 2 GiB");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw StepError("cannot open " + PrintableExcerpt(path, 200));
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  if (static_cast<std::uintmax_t>(in.gcount()) != size) throw StepError("cannot read " + PrintableExcerpt(path, 200));
  return ReadFacetedStep(text);
}

}  // namespace meshford
