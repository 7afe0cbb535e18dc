#include "results/component_table.hpp"

#include <algorithm>

#include "core/run_module.hpp"
#include "elements/element_store.hpp"
#include "elements/twins.hpp"
#include "errors/error_stop.hpp"
#include "fields/restart_elements.hpp"
#include "marking/marking_data.hpp"
#include "results/plot_stream.hpp"
#include "results/result_names.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

RunModule<ComponentTable> table;

std::int32_t cells_along(std::int32_t ib, int axis) {
  const GridBlock& g = grid();
  return axis == 0 ? g.Ni[ib] : axis == 1 ? g.Nj[ib] : g.Nk[ib];
}

std::int32_t side_flag(std::int32_t ib, int side) {
  const auto& flags = marking().BlkSideOverlap;
  if (!flags.contains(ib)) return 0;
  return flags[ib][static_cast<std::size_t>(side)] > 0 ? 1 : 0;
}

// Records for a box: NVar, none when flat along two axes, one fewer without a temperature.
std::int32_t record_count(const std::array<std::int32_t, 6>& box, bool no_temperature) {
  if (Flat_AlongTwo(box)) return 0;
  const std::int32_t n = plot_tables().NVar;
  return no_temperature && Plot_Flag(5) ? n - 1 : n;
}

struct Builder {
  std::vector<Component>& list;
  std::int32_t ib = 0;

  Component& add(std::int32_t type, CompSource source, std::string_view name, std::string_view link,
                 std::array<std::int32_t, 6> nodes, std::int32_t pairs) {
    Component c;
    c.type = type;
    c.source = source;
    c.name = std::string(Trim_Field(name));
    c.link = std::string(Trim_Field(link));
    c.block = ib;
    c.grid = ib - 1;
    c.node = Trim_NodeBox(ib, nodes);
    for (int a = 0; a < 3; ++a) {
      const std::int32_t s = Side_Shift(ib, a);
      c.file[static_cast<std::size_t>(2 * a)] = c.node[static_cast<std::size_t>(2 * a)] - s;
      c.file[static_cast<std::size_t>(2 * a + 1)] = c.node[static_cast<std::size_t>(2 * a + 1)] - s;
    }
    c.pairs = pairs;
    c.records = record_count(c.node, false);
    list.push_back(c);
    return list.back();
  }
};

std::array<std::int32_t, 6> cell_nodes(std::int32_t i1, std::int32_t i2, std::int32_t j1, std::int32_t j2,
                                        std::int32_t k1, std::int32_t k2) {
  return {i1, i2 + 1, j1, j2 + 1, k1, k2 + 1};
}

void add_volume_elements(Builder& b) {
  const std::int32_t ib = b.ib;
  SolidStore& s = solids();
  for (std::int32_t e = 2; e <= grid().N_VOLEL[ib]; ++e) {
    const VolElem& v = VolElemList(e, ib);
    const auto nodes = cell_nodes(v.iBeg, v.iEnd, v.jBeg, v.jEnd, v.kBeg, v.kEnd);
    if (v.kind == kVolSolid) {
      const std::int32_t n = v.elem;
      if (s.inComposite(n, ib)) continue;
      if (ib == 1 && SolidTwin(n, ib) != 0) continue;  // shown by its twin in the passive block
      std::int32_t type = 0, pairs = 11;
      if (s.idTec_SOLID(n, ib) != 0) {
        type = 18;
      } else if (s.resType_SOLID(n, ib) == 3) {
        pairs = 16;
      } else if (s.resType_SOLID(n, ib) == 4 || s.resType_SOLID(n, ib) == 5) {
        pairs = 13;
      } else if (Solid_TypeOf(s.type_SOLID(n, ib)) == 3) {
        pairs = 10;
      }
      Component& c = b.add(type, CompSource::Solid, v.name.view(), v.jexId.view(), nodes, pairs);
      c.elem = n;
      c.entry = e;
    } else if (v.kind == kVolPorous) {
      Component& c = b.add(1, CompSource::Porous, v.name.view(), v.jexId.view(), nodes, 8);
      c.elem = v.elem;
      c.entry = e;
    }
    // Grid and stub blocks and any other entry give no component.
  }
}

// In a run fed by a sub-domain boundary file the enclosure comes from that file: its openings,
// the fans on the enclosure and the walls created after the file's own carry no results.
bool replaced_by_subdomain(const FaceElem& f, std::int32_t ib) {
  switch (f.kind) {
    case kFaceOpen: return true;
    case kFaceFan: return static_cast<bool>(fans().isEncl_FAN(f.elem, ib));
    case kFaceWall: return f.elem > walls().LastFileWall;
    default: return false;
  }
}

// Node box of a face element: the plane node P + 1 along its normal, its cell ranges + 1.
std::array<std::int32_t, 6> face_nodes(const FaceElem& f) {
  const int d = std::abs(f.orient);
  std::array<std::int32_t, 6> box{};
  const int a = d % 3, b2 = (d + 1) % 3;  // first and second tangential axes (0-based)
  box[static_cast<std::size_t>(2 * (d - 1))] = f.plane + 1;
  box[static_cast<std::size_t>(2 * (d - 1) + 1)] = f.plane + 1;
  box[static_cast<std::size_t>(2 * a)] = f.aMin;
  box[static_cast<std::size_t>(2 * a + 1)] = f.aMax + 1;
  box[static_cast<std::size_t>(2 * b2)] = f.bMin;
  box[static_cast<std::size_t>(2 * b2 + 1)] = f.bMax + 1;
  return box;
}

void add_face_elements(Builder& b) {
  const std::int32_t ib = b.ib;
  const bool sbd = task().ReadSbdFile;
  for (std::int32_t e = 1; e <= grid().N_FACEEL[ib]; ++e) {
    const FaceElem& f = FaceElemList(e, ib);
    const std::int32_t n = f.elem;
    if (sbd && replaced_by_subdomain(f, ib)) continue;
    std::int32_t type = -1, pairs = 0;
    bool no_temperature = false;
    switch (f.kind) {
      case kFaceFan:
        type = 4;
        pairs = fans().NGauges_FAN(n, ib) > 1 ? 18 : 16;
        break;
      case kFaceOpen: type = 8, pairs = 16; break;
      case kFaceVent:
        type = vents().isFailedFan_VENT(n, ib) ? 4 : 7;
        pairs = 16;
        break;
      case kFacePerf:
        if (perfs().onBlockBnd_PERF(n, ib)) continue;
        type = perfs().isFailedFan_PERF(n, ib) ? 4 : 3;
        pairs = 16;
        break;
      case kFacePlate:
        if (plates().onBlockBnd_PLATE(n, ib)) continue;
        type = plates().isDisk_PLATE(n, ib) ? 19 : 2;
        pairs = 14;
        no_temperature = plates().type_PLATE(n, ib) == 4;
        break;
      case kFaceWall: type = 6, pairs = 8; break;
      case kFaceSymm: type = 9, pairs = 8; break;
      case kFaceHole: type = 5, pairs = 16; break;
      case kFaceMsrc: type = 15, pairs = 15; break;
      case kFaceCyclic: type = 17, pairs = 8; break;
      default: continue;  // radiating surfaces and any other entry give no component
    }
    Component& c = b.add(type, CompSource::Face, f.name.view(), f.jexId.view(), face_nodes(f), pairs);
    c.elem = n;
    c.entry = e;
    c.kind = f.kind;
    c.no_temperature = no_temperature;
    c.records = record_count(c.node, no_temperature);
  }
}

// Type and subkind of a tri cell's configuration code; type 0 (a box) when the viewer's cut
// solids cannot show it over this box.
void classify_tricell(Component& c, std::int32_t code) {
  std::array<std::int32_t, 3> cells{};
  for (int a = 0; a < 3; ++a)
    cells[static_cast<std::size_t>(a)] = c.node[static_cast<std::size_t>(2 * a + 1)] - c.node[static_cast<std::size_t>(2 * a)];
  auto one_cell = [&](int a) { return cells[static_cast<std::size_t>(a)] == 1; };
  bool shown = false;
  std::int32_t type = 0, subkind = 0;
  if (code >= 1 && code <= 12) {
    const int axis = (code - 1) / 4;
    shown = cells[static_cast<std::size_t>(axis)] >= 1 && one_cell((axis + 1) % 3) && one_cell((axis + 2) % 3);
    type = 10;
    subkind = 16 * (axis + 1) + (code - 1) % 4 + 1;
  } else if (code >= 13 && code <= 52) {
    shown = one_cell(0) && one_cell(1) && one_cell(2);
    if (code <= 20) {
      type = 11, subkind = code - 12;
    } else if (code <= 44) {
      type = 12, subkind = 16 * ((code - 21) / 8 + 1) + (code - 21) % 8 + 1;
    } else {
      type = 13, subkind = code - 44;
    }
  }
  if (shown) {
    c.type = type;
    c.subkind = subkind;
    c.shape = code;
  } else {
    // A code outside 1 to 52 names no shape: the viewer takes the component as unknown. Its
    // values are written as a box.
    c.type = code >= 1 && code <= 52 ? 0 : -1;
    c.subkind = 0;
    c.shape = 0;
  }
}

void add_tri_cells(Builder& b) {
  const std::int32_t ib = b.ib;
  TricellStore& t = tricells();
  for (std::int32_t e = 1; e <= grid().N_TRIEL[ib]; ++e) {
    const TriElem& v = TriElemList(e, ib);
    const std::int32_t n = v.elem;
    if (v.kind != kVolTricell || n < 1) continue;
    if (t.inComposite(n, ib) || t.type_TRICELL(n, ib) == 5) continue;
    Component& c = b.add(0, CompSource::Tri, v.name.view(), v.jexId.view(),
                         cell_nodes(v.iBeg, v.iEnd, v.jBeg, v.jEnd, v.kBeg, v.kEnd), 0);
    c.elem = n;
    c.entry = e;
    c.no_temperature = t.noLam_TRICELL(n, ib);
    c.records = record_count(c.node, c.no_temperature);
    classify_tricell(c, t.orient_TRICELL(n, ib));
  }
}

void add_block_extras(Builder& b) {
  const std::int32_t ib = b.ib;
  const GridBlock& g = grid();
  SbdoutStore& so = sbdouts();
  for (std::int32_t n = 1; n <= g.N_SBDOUT[ib]; ++n) {
    Component& c = b.add(14, CompSource::Sbdout, so.Name_SBDOUT(n, ib).view(), so.Name2_SBDOUT(n, ib).view(),
                         cell_nodes(so.iMin(n, ib), so.iMax(n, ib), so.jMin(n, ib), so.jMax(n, ib), so.kMin(n, ib),
                                    so.kMax(n, ib)),
                         0);
    c.elem = n;
  }
  HeatSourceStore& h = heat_sources();
  for (std::int32_t n = 1; n <= g.N_HSRC[ib]; ++n) {
    if (h.inComposite(n, ib) || h.isPlane_HSRC(n, ib)) continue;
    Component& c = b.add(16, CompSource::Hsrc, h.name_HSRC(n, ib).view(), h.vuzName_HSRC(n, ib).view(),
                         {h.iMin_HSRC(n, ib) + 1, h.iMax_HSRC(n, ib) + 1, h.jMin_HSRC(n, ib) + 1,
                          h.jMax_HSRC(n, ib) + 1, h.kMin_HSRC(n, ib) + 1, h.kMax_HSRC(n, ib) + 1},
                         2);
    c.elem = n;
  }
  VSolidStore& vs = vsolids();
  for (std::int32_t n = 1; n <= g.N_VSOLID[ib]; ++n) {
    Component& c = b.add(0, CompSource::VSolid, vs.name_VSOLID(n, ib).view(), vs.name2_VSOLID(n, ib).view(),
                         cell_nodes(vs.i1_VSOLID(n, ib), vs.i2_VSOLID(n, ib), vs.j1_VSOLID(n, ib),
                                    vs.j2_VSOLID(n, ib), vs.k1_VSOLID(n, ib), vs.k2_VSOLID(n, ib)),
                         0);
    c.elem = n;
  }
  for (std::int32_t n = 1; n <= g.N_DELPHI[ib]; ++n) {
    const DelphiRecord& r = delphi()(n, ib);
    Component& c = b.add(21, CompSource::Delphi, r.name_DELPHI.view(), r.idJex_DELPHI.view(),
                         cell_nodes(r.i1_DELPHI, r.i2_DELPHI, r.j1_DELPHI, r.j2_DELPHI, r.k1_DELPHI, r.k2_DELPHI), 7);
    c.elem = n;
  }
}

const TriElem* cylinder_entry(std::int32_t elem) {
  for (std::int32_t e = 1; e <= grid().N_TRIEL[1]; ++e)
    if (TriElemList(e, 1).elem == elem) return &TriElemList(e, 1);
  return nullptr;
}

void add_cylinder_pieces(std::vector<Component>& list) {
  const CylinderStore& cs = cylinders();
  for (std::int32_t c = 1; c <= cs.NCylinders; ++c) {
    const CylinderGrid& cyl = cs.CylinderGrids[static_cast<std::size_t>(c - 1)];
    const TriElem* entry = cylinder_entry(cyl.elem);
    for (std::int32_t p = 1; p <= cyl.nPieces; ++p) {
      const CylinderPiece& piece = cyl.pieces[static_cast<std::size_t>(p - 1)];
      Component x;
      x.source = CompSource::CylPiece;
      x.type = piece.shape != 0 ? 10 : 0;
      x.subkind = piece.shape != 0 ? 16 * cyl.axis + piece.shape : 0;
      if (entry) {
        x.name = std::string(entry->name.trimmed());
        x.link = std::string(entry->jexId.trimmed());
      }
      x.grid = grid().NBlocks + c - 1;
      x.block = 1;
      x.node = {piece.iLo, piece.iHi, piece.jLo, piece.jHi, piece.kLo, piece.kHi};
      x.file = x.node;
      x.pairs = 8;
      // The flat-box rule: no records only when the piece is flat along two axes.
      const int flat = (piece.iLo >= piece.iHi) + (piece.jLo >= piece.jHi) + (piece.kLo >= piece.kHi);
      x.records = flat >= 2 ? 0 : plot_tables().NVar;
      x.entry = c;
      x.kind = p;
      x.shape = piece.shape != 0 ? 4 * (cyl.axis - 1) + piece.shape : 0;
      list.push_back(x);
    }
  }
}

void add_surfaces(std::vector<Component>& list) {
  SurfaceStore& ss = surfaces();
  for (std::size_t s = 1; s <= ss.records.size(); ++s) {
    const SurfaceRecord& r = ss(static_cast<std::int32_t>(s));
    Builder b{list, std::clamp(r.block_SURFACE, 1, grid().NBlocks)};
    Component& c = b.add(20, CompSource::Surface, r.Name_SURFACE.view(), r.Name2_SURFACE.view(),
                         cell_nodes(r.iMin, r.iMax, r.jMin, r.jMax, r.kMin, r.kMax), 0);
    c.elem = static_cast<std::int32_t>(s);
    c.records = plot_tables().NVar;
  }
}

}  // namespace

ComponentTable& component_table() { return table; }

std::int32_t Side_Shift(std::int32_t ib, int axis) { return side_flag(ib, 2 * axis); }

std::array<std::int32_t, 2> Trimmed_NodeRange(std::int32_t ib, int axis) {
  return {1 + side_flag(ib, 2 * axis), cells_along(ib, axis) + 1 - side_flag(ib, 2 * axis + 1)};
}

std::array<std::int32_t, 6> Trim_NodeBox(std::int32_t ib, std::array<std::int32_t, 6> box) {
  for (int a = 0; a < 3; ++a) {
    const auto range = Trimmed_NodeRange(ib, a);
    for (int s = 0; s < 2; ++s) {
      std::int32_t& v = box[static_cast<std::size_t>(2 * a + s)];
      v = std::clamp(v, range[0], range[1]);
    }
  }
  return box;
}

bool Flat_AlongTwo(const std::array<std::int32_t, 6>& box) {
  int flat = 0;
  for (int a = 0; a < 3; ++a) flat += box[static_cast<std::size_t>(2 * a)] == box[static_cast<std::size_t>(2 * a + 1)] ? 1 : 0;
  return flat >= 2;
}

void Build_ComponentTable() {
  std::vector<Component>& list = table.list;
  list.clear();
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib) {
    Builder b{list, ib};
    add_volume_elements(b);
    add_face_elements(b);
    add_tri_cells(b);
    add_block_extras(b);
  }
  add_cylinder_pieces(list);
  add_surfaces(list);
}

void Output_Components(PlotStream& out) {
  Set_Label("Output_Components");
  error_context().stop_on_io_error = true;
  const auto& list = table.list;
  out.put_int(static_cast<std::int32_t>(list.size()));
  Set_Label("Output_CompDescriptor");
  for (const Component& c : list) {
    out.put_int(c.type);
    out.put_int(c.subkind);
    out.put_text(c.name);
    out.put_text(c.link);
    out.put_int(c.grid);
    for (std::int32_t v : c.file) out.put_int(v);
    out.put_int(c.pairs);
    out.put_int(c.records);
    if (c.source != CompSource::Surface) continue;
    const SurfaceRecord& r = surfaces()(c.elem);
    out.put_int(static_cast<std::int32_t>(r.Triangles_SURFACE.size()));
    for (const SurfaceTriangle& t : r.Triangles_SURFACE) {
      for (double v : {t.NormalX, t.NormalY, t.NormalZ, t.CoordX1, t.CoordY1, t.CoordZ1, t.CoordX2, t.CoordY2,
                       t.CoordZ2, t.CoordX3, t.CoordY3, t.CoordZ3})
        out.put_real(v);
    }
    out.put_int(static_cast<std::int32_t>(r.Edges_SURFACE.size()));
    for (const SurfaceEdge& g : r.Edges_SURFACE)
      for (double v : {g.CoordX1, g.CoordY1, g.CoordZ1, g.CoordX2, g.CoordY2, g.CoordZ2}) out.put_real(v);
  }
}

}  // namespace solver
