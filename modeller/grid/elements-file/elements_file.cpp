#include "modeller/grid/elements-file/elements_file.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/grid/elements-file/surface_refine.hpp"
#include "modeller/grid/elements-file/volume_records.hpp"
#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

constexpr std::int32_t kVersionNumber = 34;
const char* const kIndexNames[3] = {"iBeg, iEnd", "jBeg, jEnd", "kBeg, kEnd"};
const char* const kNormalNames[3] = {"nNorm, iCell", "nNorm, jCell", "nNorm, kCell"};

std::int32_t GrdType(const CSolverGrid* grid) {
  const CObjectGrid* og = grid != nullptr ? grid->GetObjectGrid() : nullptr;
  return og != nullptr ? og->GetGrdType() : 0;
}

bool LowLine(const CSolverGrid* grid, int axis) {
  double x = 0.0;
  return grid != nullptr && grid->HasLineBeyond(axis, 0, x);
}

// Whether the element's object reaches past the block's outer lines.
bool ContinuesPastBlock(const CSolvElem& e, const CSolverGrid* grid) {
  const CPreprocObj* object = e.Object();
  if (object == nullptr || grid == nullptr) return false;
  const TBox3D& box = object->GetBox();
  for (int a = 0; a < 3; ++a) {
    const CGridNodesArray& lines = const_cast<CSolverGrid*>(grid)->Nodes(a);
    if (lines.Count() < 2) continue;
    const double tol = 1e-9 * (lines.Coord(lines.Count() - 1) - lines.Coord(0));
    if (box.min(a) < lines.Coord(0) - tol || box.max(a) > lines.Coord(lines.Count() - 1) + tol) return true;
  }
  return false;
}

// A plate's cells along its tangent axis t in the block being written. In a widened block a
// plate whose object goes on past the element's edge (it crosses the block's face) reaches the
// partner cell beyond that edge, so that the solver joins it to its part in the parent block.
std::pair<std::int32_t, std::int32_t> PlateTangentCells(const CElementsFile& file, const CSolvElem& e, int t,
                                                        std::int32_t lo, std::int32_t hi) {
  std::int32_t begin = lo + 1, end = hi;
  const CSolverGrid* grid = file.grid;
  if (file.plain_numbering || grid == nullptr) return {begin, end};
  const CPreprocObj* object = e.Object();
  const bool gauge = e.PropsKind() == kPropsGAU;
  TBox3D element;
  e.GetBox(element);
  const double tol = file.model_tolerance;
  const bool goes_on_below = object != nullptr && element.min(t) > object->GetBox().min(t) + tol;
  const bool goes_on_above = object != nullptr && object->GetBox().max(t) > element.max(t) + tol;
  const std::int32_t last = const_cast<CSolverGrid*>(grid)->Nodes(t).Count() - 1;
  if (LowLine(grid, t)) {
    ++begin;
    ++end;
    if (!gauge && begin == 2 && goes_on_below) begin = lo + 1;
    if (!gauge && end == last + 1 && goes_on_above) ++end;
  } else {
    // Widened at its high end only: the plate reaches the extra high cell all the same.
    double x = 0.0;
    if (!gauge && hi == last && goes_on_above && grid->HasLineBeyond(t, 1, x)) ++end;
  }
  return {begin, end};
}

void WriteIndexLines(CElementsFile& file, const CSolvElem& e) {
  std::int32_t n[6];
  e.GetNodeIndices(n);
  const CSolverGrid* grid = file.grid;
  const bool plain = file.plain_numbering;
  const std::int32_t kind = e.PropsKind();
  const bool heat_source = IsHeatSourcePropsKind(e.props.get());
  const bool box = dynamic_cast<const CSolvElemBox*>(&e) != nullptr;
  const std::int32_t m = e.GetPlateAxis();
  const bool plate = dynamic_cast<const CSolvElemPlate*>(&e) != nullptr && m >= 0 && m <= 2;
  if ((box || plate) && heat_source) {
    // Heat sources are placed by nodes rather than cells.
    for (int a = 0; a < 3; ++a) {
      const std::int32_t s = !plain && (plate || LowLine(grid, a)) ? 1 : 0;
      file.Index(n[2 * a] + s, n[2 * a + 1] + s, kIndexNames[a]);
    }
    return;
  }
  if (plate) {
    const std::int32_t p = n[2 * m] + (!plain && LowLine(grid, m) ? 1 : 0);
    file.Index(m + 1, p, kNormalNames[m]);
    for (int t : {(m + 1) % 3, (m + 2) % 3}) {
      const auto [begin, end] = PlateTangentCells(file, e, t, n[2 * t], n[2 * t + 1]);
      file.Index(begin, end, kIndexNames[t]);
    }
    return;
  }
  const bool beyond = !plain && ContinuesPastBlock(e, grid);
  for (int a = 0; a < 3; ++a) {
    const std::int32_t lo = n[2 * a], hi = n[2 * a + 1];
    const std::int32_t last = grid != nullptr ? const_cast<CSolverGrid*>(grid)->Nodes(a).Count() - 1 : -1;
    double x = 0.0;
    const bool high_line = grid != nullptr && grid->HasLineBeyond(a, 1, x);
    if (plain) {
      file.Index(lo + 1, hi, kIndexNames[a]);
    } else if (LowLine(grid, a)) {
      // A solid, or an object that ends within the block, keeps its cells one place on; an
      // object that continues past the block reaches into the partner cells at its ends.
      if (!beyond || kind == kPropsSBL)
        file.Index(lo + 2, hi + 1, kIndexNames[a]);
      else
        file.Index(lo == 0 ? 1 : lo + 2, hi == last ? hi + 2 : hi + 1, kIndexNames[a]);
    } else {
      // Widened at its high end only: the object reaches the extra high cell all the same.
      const bool reach = beyond && kind != kPropsSBL && high_line && hi == last;
      file.Index(lo + 1, reach ? hi + 1 : hi, kIndexNames[a]);
    }
  }
}

void WriteSurfaceLines(CElementsFile& file, const CSolvElemSurface& e, const ElementsFileOptions& options) {
  // Ten times the element's mean cell width; 0/0 for a surface spanning no cell, which the
  // splitter takes as "leave whole".
  std::int32_t n[6];
  e.GetNodeIndices(n);
  double width = 0.0;
  std::int32_t cells = 0;
  for (int a = 0; a < 3 && file.grid != nullptr; ++a) {
    const CGridNodesArray& lines = const_cast<CSolverGrid*>(file.grid)->Nodes(a);
    for (std::int32_t i = std::max(0, n[2 * a]); i < n[2 * a + 1] && i + 1 < lines.Count(); ++i, ++cells)
      width += lines.Coord(i + 1) - lines.Coord(i);
  }
  const double limit = 10.0 * width / static_cast<double>(cells);
  std::vector<SurfacePolygon> triangles;
  for (const SurfacePolygon& t : e.polygons) {
    if (options.refine_surfaces)
      SubdivideTriangle(t, limit, triangles);
    else
      triangles.push_back(t);
  }
  // An imported body's surface names its own set's record (0: none written for it).
  std::int32_t props_id = 0;
  const CPreprocObj* object = e.Object();
  const CCompObj* comp = object != nullptr ? object->GetNode() : nullptr;
  for (const ImportedPropertyRecord& r : options.imported_properties)
    if (comp != nullptr && r.props == comp->GetProps() && r.props->GetKind() == kPropsSBL) props_id = r.id;
  file.Int(props_id, "Properties ID");
  file.Char(false, "CutFieldCP");
  file.Int(static_cast<long long>(triangles.size()), "NumTriangles");
  for (const SurfacePolygon& t : triangles) {
    file.Real(t.normal[0], "NormalX");
    file.Real(t.normal[1], "NormalY");
    file.Real(t.normal[2], "NormalZ");
    static const char* const kNames[3][3] = {
        {"CoordX1", "CoordY1", "CoordZ1"}, {"CoordX2", "CoordY2", "CoordZ2"}, {"CoordX3", "CoordY3", "CoordZ3"}};
    for (int v = 0; v < 3; ++v)
      for (int k = 0; k < 3; ++k) file.Real(t.v[v][k], kNames[v][k]);
  }
  std::vector<SurfaceEdge> edges = e.edges;
  if (edges.empty())
    for (const SurfacePolygon& t : e.polygons) {
      if (t.last != 2) continue;
      for (int v = 0; v < 3; ++v) {
        SurfaceEdge edge;
        for (int k = 0; k < 3; ++k) {
          edge.p[0][k] = t.v[v][k];
          edge.p[1][k] = t.v[(v + 1) % 3][k];
        }
        edges.push_back(edge);
      }
    }
  file.Int(static_cast<long long>(edges.size()), "NumEdges");
  for (const SurfaceEdge& edge : edges) {
    file.Real(edge.p[0][0], "CoordX1");
    file.Real(edge.p[0][1], "CoordY1");
    file.Real(edge.p[0][2], "CoordZ1");
    file.Real(edge.p[1][0], "CoordX2");
    file.Real(edge.p[1][1], "CoordY2");
    file.Real(edge.p[1][2], "CoordZ2");
  }
}

void WriteElementRecord(CElementsFile& file, const CSolvElem& e, const ElementsFileOptions& options) {
  const char* keyword = e.IsSurface()   ? "SURFACE"
                        : e.IsNonRect() ? "TRICELL"
                                        : GetPropsKindSolverKeyword(e.props.get());
  file.Text(std::string(e.virtual_solid != 0 ? "V" : "") + (keyword != nullptr ? keyword : ""));
  file.Number(e.owner != nullptr ? e.owner->id : -1);
  const CPreprocObj* object = e.Object();
  const CCompObj* comp = object != nullptr ? object->GetNode() : nullptr;
  file.Text(comp != nullptr ? GetNodePath(comp, options.model_root, false) : std::string());
  const auto id = comp != nullptr ? options.identifiers.find(comp) : options.identifiers.end();
  file.Text(std::to_string(id != options.identifiers.end() ? id->second : 65535));
  WriteIndexLines(file, e);
  if (e.virtual_solid != 0) return;
  if (const auto* cut = dynamic_cast<const CSolvElemNonRect*>(&e)) {
    static const char* const kTypeNames[] = {"",
                                             "TriCell_Type [triangular prism]",
                                             "TriCell_Type [tetrahedron]",
                                             "TriCell_Type [pyramid]",
                                             "TriCell_Type [heptahedron]",
                                             "",
                                             "TriCell_Type [baffle]",
                                             "TriCell_Type [triangular prism]"};
    const std::int32_t type = cut->WriterType();
    file.Int(type, kTypeNames[type]);
    const bool corner = type == 2 || type == 4;
    file.Int(corner ? 0 : cut->PrincipalAxis() + 1, "Orientation_1");
    file.Int(cut->OrientationBits() + 1, "Orientation_2");
    ScalarView k;
    if (type != 7 && e.props) {
      double lam[3] = {0, 0, 0};
      if (e.props->GetConductivity(k, false)) lam[0] = lam[1] = lam[2] = k->Get();
      file.Real(lam[0], "lam_SOLID_X");
      file.Real(lam[1], "lam_SOLID_Y");
      file.Real(lam[2], "lam_SOLID_Z");
    }
    return;
  }
  if (const auto* surface = dynamic_cast<const CSolvElemSurface*>(&e)) {
    WriteSurfaceLines(file, *surface, options);
    return;
  }
  if (e.props) e.props->WriteSolverRecord(file, e, options.document);
}

// The three index lines of a face: the normal line, then the tangents' node ranges; an
// adjusted block outside plain numbering counts from the partner line below on each axis.
void WriteFaceIndexLines(CElementsFile& file, std::int32_t normal_value, std::int32_t n, std::int32_t position,
                         std::int32_t lo1, std::int32_t hi1, std::int32_t lo2, std::int32_t hi2) {
  const bool shift = !file.plain_numbering;
  const std::int32_t t1 = (n + 1) % 3, t2 = (n + 2) % 3;
  const std::int32_t s0 = shift && LowLine(file.grid, n) ? 1 : 0;
  const std::int32_t s1 = shift && LowLine(file.grid, t1) ? 1 : 0;
  const std::int32_t s2 = shift && LowLine(file.grid, t2) ? 1 : 0;
  file.Index(normal_value, position + s0, kNormalNames[n]);
  file.Index(lo1 + 1 + s1, hi1 + s1, kIndexNames[t1]);
  file.Index(lo2 + 1 + s2, hi2 + s2, kIndexNames[t2]);
}

std::string IdentifierText(const CNodeObj* object, const ElementsFileOptions& options) {
  const auto id = object != nullptr ? options.identifiers.find(object) : options.identifiers.end();
  return std::to_string(id != options.identifiers.end() ? id->second : 65535);
}

void WriteBoundaryPlate(CElementsFile& file, const BoundaryPlateRecord& plate, const ElementsFileOptions& options) {
  const std::int32_t n = std::clamp(plate.normal_axis, 0, 2);
  file.Text("PLATE");
  file.Number(-1);
  file.Text(plate.volume != nullptr ? GetNodePath(plate.volume, options.model_root, true) : std::string());
  file.Text(IdentifierText(plate.volume, options));
  WriteFaceIndexLines(file, n + 1, n, plate.position, plate.lo1, plate.hi1, plate.lo2, plate.hi2);
  const CModelProps* props = plate.volume != nullptr ? const_cast<CCompObj*>(plate.volume)->GetProps() : nullptr;
  if (const auto* pvr = dynamic_cast<const CProps_PVR*>(props)) {  // the porous pad's boundary plate
    WritePorousBoundaryPlate(file, *pvr, n);
  } else {
    // Not a porous volume: the default plate's lines, so the block stays readable.
    CProps_PVR defaults;
    WritePorousBoundaryPlate(file, defaults, n);
  }
}

void WriteRadiationSurface(CElementsFile& file, const RadiationSurfaceRecord& surface,
                           const ElementsFileOptions& options) {
  const std::int32_t n = std::clamp(std::abs(surface.normal), 1, 3) - 1;
  file.Text("RADSRF");
  file.Text(surface.object != nullptr ? GetNodePath(surface.object, options.model_root, true) : std::string());
  file.Text(IdentifierText(surface.object, options));
  WriteFaceIndexLines(file, surface.normal, n, surface.cell, surface.lo1, surface.hi1, surface.lo2, surface.hi2);
  file.Real(surface.emissivity, "emiss_RADSRF");
}

// The block's records: elements, porous-volume plates, zones and radiation surfaces.
void WriteBlockRecords(CElementsFile& file, const CSolvElemsContainer& c, const ElementsFileOptions& options,
                       const std::vector<BoundaryPlateRecord>& plates, const std::vector<RadiationSurfaceRecord>& surfaces,
                       const std::function<bool(const CSolvElem&)>& kept) {
  // In a sub-model the running number still counts the elements left out.
  std::int32_t r = 0;
  for (const auto& e : c.Elements()) {
    ++r;
    if (!kept(*e)) continue;
    file.Separator(r);
    WriteElementRecord(file, *e, options);
  }
  // Plates on the faces of porous volumes, then the zones, numbered on from them.
  std::int32_t b = 0;
  for (const BoundaryPlateRecord& plate : plates) {
    file.Separator(++b);
    WriteBoundaryPlate(file, plate, options);
  }
  for (const auto& z : c.Zones()) {
    // An overlapping zone has no block of its own: the solver counts only the nested blocks.
    const CSolvElemsContainer* child = nullptr;
    for (const auto& k : c.Children())
      if (k && k->GetGrid() != nullptr && k->GetGrid()->GetZone() == z->owner) child = k.get();
    z->block_number = child != nullptr ? child->number : 0;
    if (child == nullptr) continue;
    file.Separator(++b);
    file.Text("GRDBLK");
    file.Number(z->block_number);
    const CSolverGrid* g = child != nullptr ? child->GetGrid() : nullptr;
    char line[32];
    std::snprintf(line, sizeof line, "%8d", GrdType(g) != 0 ? 2 : 1);
    file.Text(line);
    std::int32_t n[6];
    z->GetNodeIndices(n);
    for (int a = 0; a < 3; ++a) {
      const std::int32_t s = file.plain_numbering || GrdType(g) != 0 ? 0 : (LowLine(g, a) ? 1 : 0);
      file.Index(n[2 * a] + 1 + s, n[2 * a + 1] + s, kIndexNames[a]);
    }
  }
  if (!surfaces.empty()) {
    file.Text("#\n# Radiation Surfaces\n#");
    std::int32_t k = 0;
    for (const RadiationSurfaceRecord& surface : surfaces) {
      file.Separator(++k);
      WriteRadiationSurface(file, surface, options);
    }
  }
}

// The block's counts, up to the line of the largest table (not included).
void WriteBlockCounts(CElementsFile& head, const CSolvElemsContainer& c, const ElementsFileOptions& options,
                      std::size_t plates, std::size_t surfaces, std::int32_t kept_walls) {
  const CSolverGrid* grid = c.GetGrid();
  head.Text("BEGINGB");
  head.Int(c.number, "Number of Grid Block");
  auto count = [&](std::int32_t kind) { return c.CountOwnElementsOfKind(kind); };
  head.Int(static_cast<long long>(plates) + count(18) + count(3), "Number of PLATEs");
  const bool sides = !options.submodel;
  head.Int(count(4), "Number of PERFs");
  head.Int(sides ? count(10) : 0, "Number of OPENs");
  head.Int(sides ? count(8) : 0, "Number of VENTs");
  head.Int(count(5) + (sides ? count(9) : 0), "Number of FANs");
  head.Int(kept_walls, "Number of WALLs");
  head.Int(count(13), "Number of HOLEs");
  head.Int(sides ? count(11) : 0, "Number of SYMMs");
  head.Int(sides ? count(19) : 0, "Number of CYCLICs");
  head.Int(static_cast<long long>(surfaces), "Number of RADSRFs");
  head.Int(count(0), "Number of SOLIDs");
  head.Int(count(28), "Number of PCMs");
  head.Int(count(1), "Number of POROUSs");
  head.Int(c.CountNonRectElements(), "Number of TRICELLs");
  head.Int(count(6) + count(2), "Number of HSRCs");
  head.Int(count(16), "Number of FSRs");
  head.Int(count(15), "Number of SBDOUTs");
  head.Int(count(23), "Number of REGIONs");
  head.Int(count(20), "Number of TECs");
  head.Int(static_cast<long long>(c.Children().size()), "Number of GRDBLK");
  // The solver keeps this many spare solid slots in the block for the parent's solids it
  // copies into the block's widened edge cells.
  head.Int(grid != nullptr ? grid->boundary_elements : 0, "Number of BNDELEM");
}

constexpr const char* kMaxTableName = "Max. Table Size";

void WriteBlock(std::ostream& out, const CSolvElemsContainer& c, const ElementsFileOptions& options, double ambient,
                double tolerance, const std::string& project_path, bool radiation, bool& good) {
  if (c.GetParent() != nullptr) {
    const CSolverGrid* grid = c.GetGrid();
    const bool adjusted = GrdType(grid) == 0;
    auto records_file = [&](std::ostream& stream) {
      CElementsFile file(stream);
      file.document = options.document;
      file.transient = options.transient;
      file.reference_temperature = ambient;
      file.model_tolerance = tolerance;
      file.grid = grid;
      file.project_path = project_path;
      file.probes = &options.probes;
      file.plain_numbering = c.number == 1 || !adjusted;
      return file;
    };
    const std::string default_wall = "[" + GetPropsKindName(kPropsEWP) + "]";
    const std::function<bool(const CSolvElem&)> kept = [&](const CSolvElem& e) {
      const std::int32_t kind = e.PropsKind();
      if (!options.submodel || !IsEnclosureSidePropsKind(kind)) return true;
      const CPreprocObj* object = e.Object();
      const CCompObj* comp = object != nullptr ? object->GetNode() : nullptr;
      return kind == kPropsEWP && comp != nullptr && comp->GetName() != default_wall;
    };
    std::int32_t kept_walls = 0;
    for (const auto& e : c.Elements())
      if (kept(*e) && !e->IsNonRect() && !e->IsSurface() && e->virtual_solid == 0 && e->PropsKind() == kPropsEWP)
        ++kept_walls;
    const std::vector<BoundaryPlateRecord> plates =
        options.boundary_plates ? options.boundary_plates(c) : std::vector<BoundaryPlateRecord>{};
    const std::vector<RadiationSurfaceRecord> surfaces = radiation && options.radiation_surfaces
                                                             ? options.radiation_surfaces(c)
                                                             : std::vector<RadiationSurfaceRecord>{};
    // The line of the largest table precedes the records, and the records show its value only
    // as they are written. A stream that can seek takes the records at once and has that line
    // mended afterwards, in place when the number keeps its width (no copy of a block that can
    // run to tens of megabytes); any other stream, or a number that grew wider, takes the block
    // from a buffer.
    const std::streampos block_start = out.tellp();
    bool direct = block_start != std::streampos(-1);
    if (direct) {
      CElementsFile head(out);
      WriteBlockCounts(head, c, options, plates.size(), surfaces.size(), kept_walls);
      const std::int32_t guess = std::max(1, c.GetMaxTableSize());
      const std::streampos line_at = out.tellp();
      head.Int(guess, kMaxTableName);
      CElementsFile file = records_file(out);
      WriteBlockRecords(file, c, options, plates, surfaces, kept);
      const std::int32_t largest = std::max(guess, file.LargestTable());
      bool mended = largest == guess;
      if (!mended && std::to_string(largest).size() <= 8 && line_at != std::streampos(-1)) {
        const std::streampos end = out.tellp();
        out.seekp(line_at);
        head.Int(largest, kMaxTableName);
        out.seekp(end);
        mended = static_cast<bool>(out);
      }
      if (!mended) {
        // Wider than its field: the whole block again from the buffer; it is longer than what
        // was written, so it covers it all.
        out.seekp(block_start);
        direct = false;
      }
      good = good && file.Good() && head.Good();
    }
    if (!direct) {
      std::ostringstream body;
      CElementsFile file = records_file(body);
      WriteBlockRecords(file, c, options, plates, surfaces, kept);
      CElementsFile head(out);
      WriteBlockCounts(head, c, options, plates.size(), surfaces.size(), kept_walls);
      // Every table and list the records hold, not only those the sets' own query knows of:
      // the solver refuses any longer than this.
      head.Int(std::max({1, c.GetMaxTableSize(), file.LargestTable()}), kMaxTableName);
      out << body.str();
      good = good && file.Good() && head.Good();
    }
    CElementsFile tail(out);
    tail.Text("ENDGB");
    good = good && tail.Good();
  }
  for (const auto& child : c.Children()) WriteBlock(out, *child, options, ambient, tolerance, project_path, radiation, good);
}

// A monitor probe is watched where it stands, with its own choice of values; any other
// monitored object at its centre, for temperature.
void WriteProbes(CElementsFile& file, const ElementsFileOptions& options) {
  file.Int(static_cast<long long>(options.probes.size()), "Number of PROBEs");
  std::int32_t i = 0;
  for (const CPreprocObj* object : options.probes) {
    const CCompObj* comp = object != nullptr ? object->GetNode() : nullptr;
    CTransform placement = object != nullptr ? object->GetTransform() : CTransform{};
    if (comp != nullptr && options.model_root != nullptr) GetRelativeTransform(placement, comp, options.model_root);
    double point[3] = {placement.Trans[0], placement.Trans[1], placement.Trans[2]};
    std::int32_t flags = 1;
    const CModelProps* props = comp != nullptr ? const_cast<CCompObj*>(comp)->GetProps() : nullptr;
    if (const auto* probe = dynamic_cast<const CProps_MPO*>(props)) {  // the probe's watched values
      flags = probe->watchedValues;
    } else if (comp != nullptr) {
      // The centre in the object's own frame, carried through its placement: for a turned
      // object half its sizes added along the model's axes would miss the body.
      double size[3];
      comp->GetSize(size);
      const double centre[3] = {size[0] / 2, size[1] / 2, size[2] / 2};
      placement.Apply(centre, point);
    }
    file.Separator(i);
    file.Text("PROBE");
    file.Text(comp != nullptr ? GetNodePath(comp, options.model_root, true) : std::string());
    file.Number(i);
    file.Real(point[0], "X-coord");
    file.Real(point[1], "Y-coord");
    file.Real(point[2], "Z-coord");
    file.Int(flags, "Flags");
    ++i;
  }
}

void WriteImportedProperties(CElementsFile& file, const ElementsFileOptions& options) {
  std::vector<ImportedPropertyRecord> written;
  for (const ImportedPropertyRecord& r : options.imported_properties)
    if (r.props != nullptr && r.props->GetKind() == kPropsSBL) written.push_back(r);
  file.Int(static_cast<long long>(written.size()), "Number of ArbProps");
  const CSolverElement none;  // the solid record reads nothing of an element
  for (const ImportedPropertyRecord& r : written) {
    file.Text("PROPERTY");
    file.Int(r.id, "Property ID");
    r.props->WriteSolverRecord(file, none, options.document);
    CDependentPropImpl* power = nullptr;
    const bool powered = const_cast<CModelProps*>(r.props)->GetPower(power) && power != nullptr;
    file.Real(powered ? power->GetIndependentValue() : 0.0, "Power");
  }
}

}  // namespace

std::int32_t CElementsFile::ProbeIndex(const CNodeObj* node) const {
  if (probes == nullptr || node == nullptr) return -1;
  for (std::size_t i = 0; i < probes->size(); ++i)
    if ((*probes)[i] != nullptr && (*probes)[i]->GetNode() == node) return static_cast<std::int32_t>(i);
  return -1;
}

void CElementsFile::Int(long long value, const char* name) {
  // As "%8lld" and the name after 15 spaces.
  char line[48];
  char* end = std::to_chars(line, line + 24, value).ptr;
  const auto digits = static_cast<std::size_t>(end - line);
  if (digits < 8) {
    std::memmove(line + (8 - digits), line, digits);
    std::memset(line, ' ', 8 - digits);
    end = line + 8;
  }
  std::memset(end, ' ', 15);
  out_->write(line, end + 15 - line);
  *out_ << name << '\n';
}

void CElementsFile::Char(bool value, const char* name) {
  char line[160];
  std::snprintf(line, sizeof line, "%8c               %s\n", value ? 'T' : 'F', name);
  *out_ << line;
}

std::size_t FormatReal(double value, char out[32]) {
  // As "%17.9E": nine places after the point, correctly rounded as printf rounds, upper-case
  // exponent and specials, right-aligned in 17 characters; several times faster than printf.
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 9).ptr;
  const auto length = static_cast<std::size_t>(end - text);
  for (std::size_t i = 0; i < length; ++i)
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
  const std::size_t pad = length < 17 ? 17 - length : 0;
  std::memset(out, ' ', pad);
  std::memcpy(out + pad, text, length);
  return pad + length;
}

void CElementsFile::Real(double value, const char* name) {
  char line[48];
  const std::size_t n = FormatReal(value, line);
  std::memset(line + n, ' ', 6);
  out_->write(line, static_cast<std::streamsize>(n + 6));
  *out_ << name << '\n';
}

void CElementsFile::Text(const std::string& text) { *out_ << text << '\n'; }

void CElementsFile::Number(long long value) { *out_ << value << '\n'; }

void CElementsFile::Index(long long begin, long long end, const char* name) {
  char line[160];
  std::snprintf(line, sizeof line, "%8lld%8lld       %s\n", begin, end, name);
  *out_ << line;
}

void CElementsFile::Separator(std::int32_t number) {
  char line[64];
  std::snprintf(line, sizeof line, "#\n#-%03d-------------------------\n#\n", number);
  *out_ << line;
}

void CElementsFile::BeginTable(std::int32_t count, const char* count_name) {
  Int(count, count_name);
  NoteList(count);
}

void CElementsFile::TablePoint(std::int32_t i, double argument, const char* argument_name, double value,
                               const char* value_name) {
  char name[64];
  std::snprintf(name, sizeof name, "#%d: %s", i, argument_name);
  Real(argument, name);
  std::snprintf(name, sizeof name, "#%d: %s", i, value_name);
  Real(value, name);
}

void CElementsFile::NoteList(std::int32_t length) { largest_ = std::max(largest_, length); }

bool WriteElementsFile(const CKelviaDoc& doc, std::ostream& out, const CSolvElemsContainer& root,
                       const ElementsFileOptions& options, SolverRunStamp& stamp) {
  out << "# Elements File\n";
  bool good = WriteFileHeader(doc, out, stamp);
  CElementsFile file(out);
  file.probes = &options.probes;
  file.document = options.document;
  file.transient = options.transient;
  file.Int(kVersionNumber, "VersionNumber");
  const double ambient = doc.GetGlobalSettings() != nullptr ? doc.GetGlobalSettings()->fTemperature : 293.15;
  file.reference_temperature = ambient;
  file.project_path = doc.GetPathName();
  // Radiation surfaces belong to radiation model 1 only.
  const CGlobalSettings* settings = doc.GetGlobalSettings();
  const bool radiation = settings != nullptr && settings->bEnableRadiation != 0 && settings->nRadiationModel == 1;
  // The model's tolerance, as the pre-processing takes it.
  const double tolerance = 0.8 * (doc.GetProjectSettings() != nullptr ? doc.GetProjectSettings()->minObjectSize : 1e-6);
  WriteBlock(out, root, options, ambient, tolerance, doc.GetPathName(), radiation, good);
  WriteProbes(file, options);
  WriteImportedProperties(file, options);
  out.flush();
  return good && file.Good();
}

bool WriteElementsFile(const CKelviaDoc& doc, const std::string& path, const CSolvElemsContainer& root,
                       const ElementsFileOptions& options, SolverRunStamp& stamp) {
  std::ofstream out(path);
  if (!out) return false;
  const bool good = WriteElementsFile(doc, out, root, options, stamp);
  out.close();
  return good && !out.fail();
}

}  // namespace modeller
