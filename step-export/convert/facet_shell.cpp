#include "convert/facet_shell.hpp"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>

namespace meshford {

namespace {

using Corner = std::array<double, 3>;

struct CornerHash {
  std::size_t operator()(const Corner& c) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (const double v : c) h = (h ^ std::bit_cast<std::uint64_t>(v)) * 0x100000001B3ull + (h >> 29);
    return static_cast<std::size_t>(h);
  }
};

// The shared vertices and edges, each made once and looked up by hash.
class SharedTopology {
 public:
  explicit SharedTopology(std::size_t facets) {
    vertex_of_.reserve(facets);  // a closed surface has about half as many corners as triangles
    edge_of_.reserve(2 * facets);
    vertices_.reserve(facets);
  }

  int vertex(const Corner& c) {
    // -0 and +0 are one coordinate.
    const Corner key{c[0] + 0.0, c[1] + 0.0, c[2] + 0.0};
    const auto [it, added] = vertex_of_.try_emplace(key, static_cast<int>(vertices_.size()));
    if (added) {
      TopoDS_Vertex v;
      builder_.MakeVertex(v, gp_Pnt(key[0], key[1], key[2]), Precision::Confusion());
      vertices_.push_back(v);
    }
    return it->second;
  }

  // The edge from corner a to corner b, oriented that way.
  TopoDS_Edge edge(int a, int b) {
    const bool forward = a < b;
    const std::uint64_t key = forward ? (std::uint64_t(a) << 32 | std::uint32_t(b)) : (std::uint64_t(b) << 32 | std::uint32_t(a));
    auto it = edge_of_.find(key);
    if (it == edge_of_.end()) {
      const int low = forward ? a : b, high = forward ? b : a;
      BRepBuilderAPI_MakeEdge make(vertices_[low], vertices_[high]);
      if (!make.IsDone()) return {};
      it = edge_of_.emplace(key, make.Edge()).first;
    }
    return forward ? it->second : TopoDS::Edge(it->second.Reversed());
  }

  gp_Pnt point(int v) const { return BRep_Tool::Pnt(vertices_[v]); }

 private:
  BRep_Builder builder_;
  std::unordered_map<Corner, int, CornerHash> vertex_of_;
  std::unordered_map<std::uint64_t, TopoDS_Edge> edge_of_;
  std::vector<TopoDS_Vertex> vertices_;
};

// The face of one triangle, or a null face when its corners span no plane: its area is at or
// below the library's confusion tolerance times its longest side.
TopoDS_Face TriangleFace(SharedTopology& topology, const StlFacet& facet) {
  int v[3];
  for (int i = 0; i < 3; ++i) v[i] = topology.vertex(facet[i]);
  if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0]) return {};
  const gp_Pnt p[3] = {topology.point(v[0]), topology.point(v[1]), topology.point(v[2])};
  const gp_XYZ normal = (p[1].XYZ() - p[0].XYZ()).Crossed(p[2].XYZ() - p[0].XYZ());
  const double longest = std::max({p[0].Distance(p[1]), p[1].Distance(p[2]), p[2].Distance(p[0])});
  if (0.5 * normal.Modulus() <= Precision::Confusion() * longest) return {};

  BRep_Builder builder;
  TopoDS_Wire wire;
  builder.MakeWire(wire);
  for (int i = 0; i < 3; ++i) {
    const TopoDS_Edge e = topology.edge(v[i], v[(i + 1) % 3]);
    if (e.IsNull()) return {};
    builder.Add(wire, e);
  }
  wire.Closed(true);
  // The plane's normal follows the corner order, so the face faces the way the triangle does.
  BRepBuilderAPI_MakeFace face(gp_Pln(p[0], gp_Dir(normal)), wire, /*Inside=*/true);
  return face.IsDone() ? face.Face() : TopoDS_Face();
}

}  // namespace

FacetShell BuildFacetShell(const std::vector<StlFacet>& facets) {
  FacetShell result;
  SharedTopology topology(facets.size());
  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  for (const auto& facet : facets) {
    TopoDS_Face face;
    try {
      face = TriangleFace(topology, facet);
    } catch (const Standard_Failure&) {
      // A triangle the library cannot make a face of is left out like one without area.
    }
    if (face.IsNull()) continue;
    builder.Add(shell, face);
    ++result.face_count;
  }
  if (result.face_count == 0) return result;
  shell.Closed(BRep_Tool::IsClosed(shell));
  result.shell = shell;
  return result;
}

}  // namespace meshford
