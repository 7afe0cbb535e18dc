#include "results/tests/plot_walker.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <set>

namespace walker {
namespace {

class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& b) : b_(b) {}
  void need(std::size_t n, const char* what) const {
    if (at_ + n > b_.size()) throw WalkError(std::string("short read: ") + what);
  }
  std::int32_t i32(const char* what) {
    need(4, what);
    std::uint32_t u = 0;
    for (int n = 0; n < 4; ++n) u |= static_cast<std::uint32_t>(b_[at_ + static_cast<std::size_t>(n)]) << (8 * n);
    at_ += 4;
    return static_cast<std::int32_t>(u);
  }
  float f32(const char* what) {
    const std::int32_t v = i32(what);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  // `n` values appended to `out`, as f32 reads them one by one. A field or a record's values in
  // one copy: unoptimised under the sanitizers, a value at a time took about a second for a
  // result file of a few megabytes.
  void f32s(std::size_t n, const char* what, std::vector<float>& out) {
    if (n > (b_.size() - at_) / 4) throw WalkError(std::string("short read: ") + what);
    if constexpr (std::endian::native == std::endian::little) {
      const std::size_t old = out.size();
      out.resize(old + n);
      if (n > 0) std::memcpy(out.data() + old, b_.data() + at_, 4 * n);
      at_ += 4 * n;
    } else {
      for (std::size_t q = 0; q < n; ++q) out.push_back(f32(what));
    }
  }
  std::string str(const char* what) {
    const std::int32_t n = i32(what);
    const auto padded = static_cast<std::uint32_t>((static_cast<std::int64_t>(n) + 3) / 4 * 4);
    if (n < 0 || padded > 0x100000u) throw WalkError(std::string("bad string length: ") + what);
    need(padded, what);
    std::string s(b_.begin() + static_cast<long>(at_), b_.begin() + static_cast<long>(at_) + n);
    for (std::size_t p = static_cast<std::size_t>(n); p < padded; ++p)
      if (b_[at_ + p] != 0) throw WalkError(std::string("string padding not zero: ") + what);
    at_ += padded;
    return s;
  }
  void skip(std::size_t n, const char* what) {
    need(n, what);
    at_ += n;
  }
  std::size_t at() const { return at_; }
  bool done() const { return at_ == b_.size(); }

 private:
  const std::vector<std::uint8_t>& b_;
  std::size_t at_ = 0;
};

void fail_if(bool bad, const std::string& what) {
  if (bad) throw WalkError(what);
}

// The parent node nearest a coordinate (ties to the lower node).
std::size_t nearest(const std::vector<double>& p, double x) {
  const auto it = std::lower_bound(p.begin(), p.end(), x);
  if (it == p.end()) return p.size() - 1;
  const auto n = static_cast<std::size_t>(it - p.begin());
  if (*it == x || n == 0) return n;
  return (x - p[n - 1]) <= (*it - x) ? n - 1 : n;
}

void attach(const Grid& parent, const Grid& child) {
  for (int a = 0; a < 3; ++a) {
    const auto& P = parent.axes[static_cast<std::size_t>(a)];
    const auto& C = child.axes[static_cast<std::size_t>(a)];
    const std::size_t lo = nearest(P, C.front()), hi = nearest(P, C.back());
    fail_if(lo >= hi, "grid " + std::to_string(child.id) + " spans no parent cell");
    fail_if(P[hi] < C[C.size() - 2] || P[lo] > C[1], "grid " + std::to_string(child.id) + " does not fit its parent");
  }
}

// Values per record by the viewer's component kinds (file type 10 prism, 11 tetrahedron, 12
// pyramid, 13 heptahedron, 20 surface; any other a box).
void value_count(Component& c) {
  const auto& b = c.box;
  const long ni = b[1] - b[0] + 1, nj = b[3] - b[2] + 1, nk = b[5] - b[4] + 1;
  switch (c.type) {
    case 10: {
      fail_if(c.subkind < 16 || c.subkind > 63, "prism code");
      const int axis = c.subkind / 16 - 1, o = c.subkind % 16 - 1;
      fail_if(axis > 2 || o < 0 || o > 3, "prism code");
      c.value_count = static_cast<std::size_t>(6 * (b[static_cast<std::size_t>(2 * axis + 1)] - b[static_cast<std::size_t>(2 * axis)]) + 12);
      break;
    }
    case 11:
    case 13:
      fail_if(c.subkind < 1 || c.subkind > 8, "tetrahedron or heptahedron code");
      c.value_count = c.type == 11 ? 12 : 24;
      break;
    case 12: {
      fail_if(c.subkind < 16 || c.subkind > 63, "pyramid code");
      const int axis = c.subkind / 16 - 1, o = c.subkind % 16 - 1;
      fail_if(axis > 2 || o < 0 || o > 7, "pyramid code");
      c.value_count = 16;
      break;
    }
    case 20: c.value_count = 3 * c.facets; break;
    default: c.value_count = static_cast<std::size_t>(2 * (ni * nj + nj * nk + nk * ni));
  }
  if (c.type >= 10 && c.type <= 13)
    for (int a = 0; a < 3; ++a) fail_if(b[static_cast<std::size_t>(2 * a + 1)] <= b[static_cast<std::size_t>(2 * a)], "cut solid spans no cell");
}

}  // namespace

const Parameter& PlotFile::parameter(std::size_t frame, const std::string& name) const {
  for (const Parameter& p : frames.at(frame).parameters)
    if (p.name == name) return p;
  throw WalkError("no parameter " + name);
}

const Grid& PlotFile::grid(std::int32_t id) const {
  for (const Grid& g : grids)
    if (g.id == id) return g;
  throw WalkError("no grid");
}

// One read of the whole file: byte by byte through stream iterators, the tests' unoptimised
// code took seconds over a result file of a few megabytes under the sanitizers.
std::vector<std::uint8_t> Read_Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw WalkError("cannot open " + path);
  const std::streamoff size = in.tellg();
  if (size < 0 || !in.seekg(0)) throw WalkError("cannot measure " + path);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) throw WalkError("short read of " + path);
  return bytes;
}

PlotFile Walk_File(const std::string& path) { return Walk(Read_Bytes(path)); }

PlotFile Walk(const std::vector<std::uint8_t>& bytes) {
  Reader r(bytes);
  PlotFile f;
  r.need(8, "magic");
  fail_if(std::memcmp(bytes.data(), "Vistrane", 8) != 0, "magic");
  r.skip(8, "magic");
  fail_if(r.i32("byte order") != 0x04030201, "byte order");
  fail_if(r.i32("version") != 14, "version");
  f.title = r.str("title");
  const std::int32_t picture = r.i32("picture");
  fail_if(picture < 0 || picture % 4 != 0, "picture count");
  f.picture_bytes = static_cast<std::size_t>(picture);
  r.skip(f.picture_bytes, "picture");

  const std::int32_t nvars = r.i32("variable count");
  fail_if(nvars < 0, "variable count");
  for (std::int32_t n = 0; n < nvars; ++n) {
    Variable v;
    v.name = r.str("variable name");
    v.quantity = r.str("quantity");
    v.kind = r.i32("kind");
    const std::int32_t vec = r.i32("vector flag");
    fail_if(vec != 0 && vec != 1, "vector flag");
    v.vector = vec == 1;
    if (v.vector) {
      fail_if(r.i32("component count") != 3, "component count");
      for (auto& c : v.comps) {
        c = r.i32("component");
        fail_if(c < 1 || c > static_cast<std::int32_t>(f.scalars.size()), "vector component index");
      }
    } else {
      f.scalars.push_back(n);
    }
    f.variables.push_back(v);
  }

  const std::int32_t ngrids = r.i32("grid count");
  fail_if(ngrids < 1, "grid count");
  std::set<std::int32_t> ids;
  for (std::int32_t n = 0; n < ngrids; ++n) {
    Grid g;
    g.id = r.i32("grid id");
    g.parent = r.i32("parent");
    fail_if(!ids.insert(g.id).second, "repeated grid id");
    for (auto& axis : g.axes) {
      const std::int32_t count = r.i32("node count");
      fail_if(count < 2, "fewer than 2 nodes");
      for (std::int32_t q = 0; q < count; ++q) axis.push_back(r.f32("coordinate"));
      for (std::size_t q = 1; q < axis.size(); ++q) fail_if(!(axis[q] > axis[q - 1]), "coordinates not increasing");
    }
    if (n > 0) {
      fail_if(ids.count(g.parent) == 0 || g.parent == g.id, "unknown parent");
      attach(f.grid(g.parent), g);
    }
    f.grids.push_back(g);
  }

  const std::int32_t ncomp = r.i32("component count");
  fail_if(ncomp < 0, "component count");
  for (std::int32_t n = 0; n < ncomp; ++n) {
    Component c;
    c.type = r.i32("type");
    c.subkind = r.i32("subkind");
    c.name = r.str("name");
    c.link = r.str("link");
    c.grid = r.i32("block");
    fail_if(ids.count(c.grid) == 0, "component grid unknown");
    for (auto& v : c.box) v = r.i32("box") - 1;
    c.pairs = r.i32("pairs");
    c.records = r.i32("records");
    fail_if(c.pairs < 0 || c.records < 0, "negative counts");
    // A type outside 0 to 21 (a placeholder's -1, a tri cell without a shape) is a component of
    // unknown kind: the viewer keeps its place and its records.
    const Grid& g = f.grid(c.grid);
    for (int a = 0; a < 3; ++a) {
      const auto lo = c.box[static_cast<std::size_t>(2 * a)], hi = c.box[static_cast<std::size_t>(2 * a + 1)];
      fail_if(lo < 0 || hi < lo || hi >= static_cast<std::int32_t>(g.axes[static_cast<std::size_t>(a)].size()),
              "component box outside its grid: " + c.name);
    }
    if (c.type == 20) {
      const std::int32_t nf = r.i32("facets");
      fail_if(nf < 0, "facet count");
      c.facets = static_cast<std::size_t>(nf);
      r.skip(48 * c.facets, "facets");
      const std::int32_t ne = r.i32("edges");
      fail_if(ne < 0, "edge count");
      c.edges = static_cast<std::size_t>(ne);
      r.skip(24 * c.edges, "edges");
    }
    value_count(c);
    f.components.push_back(c);
  }
  for (std::size_t* block : {&f.info_bytes, &f.report_bytes}) {
    const std::int32_t n = r.i32("embedded block");
    fail_if(n < 0, "embedded block count");
    *block = static_cast<std::size_t>(n);
    r.skip((*block + 3) / 4 * 4, "embedded block");
  }

  const std::int32_t nframes = r.i32("frame count");
  fail_if(nframes < 1, "frame count");
  for (std::int32_t fr = 0; fr < nframes; ++fr) {
    Frame frame;
    frame.time = r.f32("time");
    const std::int32_t np = r.i32("parameter count");
    for (std::int32_t n = 0; n < np; ++n) {
      Parameter p;
      p.name = r.str("parameter name");
      p.quantity = r.str("parameter quantity");
      p.kind = r.i32("parameter kind");
      switch (p.kind) {
        case 0: p.reals.push_back(r.f32("parameter")); break;
        case 1: p.integer = r.i32("parameter"); break;
        case 2:
          for (int q = 0; q < 3; ++q) p.reals.push_back(r.f32("parameter"));
          break;
        case 3: p.text = r.str("parameter"); break;
        default: throw WalkError("parameter kind");
      }
      frame.parameters.push_back(p);
    }
    const std::int32_t nfields = r.i32("field count");
    for (std::int32_t n = 0; n < nfields; ++n) {
      const std::int32_t var = r.i32("field variable");
      fail_if(var < 1 || var > static_cast<std::int32_t>(f.scalars.size()) || frame.fields.count(var), "field variable");
      auto& grids = frame.fields[var];
      const std::int32_t nb = r.i32("field block count");
      for (std::int32_t b = 0; b < nb; ++b) {
        const std::int32_t id = r.i32("field block");
        fail_if(ids.count(id) == 0 || grids.count(id), "field block id");
        auto& values = grids[id];
        r.f32s(f.grid(id).nodes(), "field values", values);
      }
      fail_if(grids.size() != f.grids.size(), "field without every grid");
    }
    frame.values.resize(f.components.size());
    for (std::size_t c = 0; c < f.components.size(); ++c) {
      const Component& comp = f.components[c];
      for (std::int32_t n = 0; n < comp.records; ++n) {
        const std::int32_t var = r.i32("record variable");
        fail_if(var < 1 || var > static_cast<std::int32_t>(f.scalars.size()), "record variable of " + comp.name);
        const Variable& v = f.variables[static_cast<std::size_t>(f.scalars[static_cast<std::size_t>(var - 1)])];
        fail_if((v.kind & 4) == 0, "record of a variable without the component kind bit");
        fail_if(frame.values[c].count(var) != 0, "variable twice for one component");
        auto& values = frame.values[c][var];
        r.f32s(comp.value_count, "record values", values);
      }
    }
    frame.pairs.resize(f.components.size());
    for (std::size_t c = 0; c < f.components.size(); ++c)
      for (std::int32_t n = 0; n < f.components[c].pairs; ++n) {
        const std::int32_t code = r.i32("pair code");
        frame.pairs[c].emplace_back(code, r.f32("pair value"));
      }
    frame.probes = r.i32("probe count");
    fail_if(frame.probes < 0, "probe count");
    for (std::int32_t n = 0; n < frame.probes; ++n) {
      r.str("probe name");
      std::array<float, 6> v{};
      for (float& x : v) x = r.f32("probe values");
      frame.probe_values.push_back(v);
    }
    f.frames.push_back(std::move(frame));
  }
  fail_if(!r.done(), "bytes after the last frame");
  return f;
}

}  // namespace walker
