#include "fields/sbd_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "codes/code_word.hpp"
#include "core/numeric_constants.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "fields/bin_record_file.hpp"

namespace solver {
namespace {

constexpr char kMagic[4] = {'S', 'B', 'D', 'B'};

void sbd_check(int status) {
  error_context().io_status = status;
  Check_IOStat(1);
}

using Index3 = std::array<int, 3>;

// Writes one side of a box (side 0..5: axis a = side / 2, low or high).
class SideWriter {
 public:
  SideWriter(const SbdBlockView& b, const SbdBox& box, RecordSink& out, double& last_node)
      : b_(b), box_(box), out_(out), last_node_(last_node) {}

  void write(int side) {
    a_ = side / 2;
    high_ = side % 2 == 1;
    t1_ = Side_Axis1(a_);
    t2_ = Side_Axis2(a_);
    plane_ = high_ ? box_.hi[a_] : box_.lo[a_] - 1;
    inside_ = high_ ? box_.hi[a_] : box_.lo[a_];
    beyond_ = high_ ? box_.hi[a_] + 1 : box_.lo[a_] - 1;
    face_ = 2 * a_ + (high_ ? 1 : 0);
    Index3 probe{};
    probe[a_] = beyond_;
    probe[t1_] = box_.hi[t1_];
    probe[t2_] = box_.hi[t2_];
    on_boundary_ = Code_Kind(b_.idCell(probe[0], probe[1], probe[2])) == kCellGhost;
    for (int p = box_.lo[t1_]; p <= box_.hi[t1_]; ++p)
      for (int q = box_.lo[t2_]; q <= box_.hi[t2_]; ++q) face_cell(p, q);
    for (int p = box_.lo[t1_] - 1; p <= box_.hi[t1_]; ++p)
      for (int q = box_.lo[t2_] - 1; q <= box_.hi[t2_]; ++q) node(p, q);
  }

 private:
  Index3 at(int normal, int p, int q) const {
    Index3 c{};
    c[a_] = normal;
    c[t1_] = p;
    c[t2_] = q;
    return c;
  }
  static double get(const PoolView& f, const Index3& c) { return f(c[0], c[1], c[2]); }
  std::int32_t cell_kind(const Index3& c) const { return Code_Kind(b_.idCell(c[0], c[1], c[2])); }
  double coordinate(int axis, int m) const { return (*b_.faces[axis])[m]; }
  double centre(int axis, int m) const { return 0.5 * (coordinate(axis, m - 1) + coordinate(axis, m)); }
  // Centre value of velocity component t in cell c: the mean of its two faces along t.
  double centre_velocity(int t, Index3 c) const {
    const double hi = get(b_.vel[t], c);
    --c[t];
    return 0.5 * (hi + get(b_.vel[t], c));
  }
  double wall_t(const Index3& c) const { return b_.wall_temperature(c[0], c[1], c[2], face_); }

  void face_cell(int p, int q) {
    std::array<double, 3> vel{};
    double pressure = 0, turb = 0;
    const Index3 onplane = at(plane_, p, q);
    if (on_boundary_) {
      const Index3 c = at(inside_, p, q);
      pressure = get(b_.p, c);
      turb = get(b_.tu, c);
      for (int t = 0; t < 3; ++t) vel[t] = t == a_ ? get(b_.vel[t], onplane) : centre_velocity(t, c);
      if (Code_Kind(b_.idFace[a_](onplane[0], onplane[1], onplane[2])) == kFaceWall) vel = {0, 0, 0};
    } else {
      const Index3 lo = at(plane_, p, q), hi = at(plane_ + 1, p, q);
      const double s = (coordinate(a_, plane_) - centre(a_, plane_)) / (centre(a_, plane_ + 1) - centre(a_, plane_));
      for (int t = 0; t < 3; ++t) {
        if (t == a_) {
          vel[t] = get(b_.vel[t], onplane);
        } else {
          const double v0 = centre_velocity(t, lo);
          vel[t] = v0 + s * (centre_velocity(t, hi) - v0);
        }
      }
      turb = get(b_.tu, lo) + s * (get(b_.tu, hi) - get(b_.tu, lo));
      pressure = cell_kind(lo) == kCellSolid && cell_kind(hi) == kCellFluid ? get(b_.p, hi) : get(b_.p, lo);
    }
    for (double v : {pressure, vel[0], vel[1], vel[2], turb}) Put_Real(out_, v);
  }

  void node(int p, int q) {
    double sum = 0;
    int count = 0;
    bool body_met = false;
    auto add_body = [&](double v) {
      if (!body_met) {  // the first solid or porous cell discards what fluid gave before it
        sum = 0;
        count = 0;
        body_met = true;
      }
      sum += v;
      ++count;
    };
    if (on_boundary_) {
      for (int dp = 0; dp <= 1; ++dp)
        for (int dq = 0; dq <= 1; ++dq) {
          const Index3 c = at(inside_, p + dp, q + dq);
          const std::int32_t k = cell_kind(c);
          if (k == kCellSolid || k == kCellPorous) {
            add_body(wall_t(c));
          } else if (k == kCellFluid && !body_met) {
            sum += wall_t(c);
            ++count;
          }
        }
    } else {
      for (int layer : {inside_, beyond_})
        for (int dp = 0; dp <= 1; ++dp)
          for (int dq = 0; dq <= 1; ++dq) {
            const Index3 f = at(plane_, p + dp, q + dq);
            if (Code_Kind(b_.idFace[a_](f[0], f[1], f[2])) == kFacePlate) {
              sum += wall_t(at(inside_, p + dp, q + dq));
              ++count;
              continue;
            }
            const Index3 c = at(layer, p + dp, q + dq);
            const std::int32_t k = cell_kind(c);
            if (k == kCellSolid || k == kCellPorous) {
              add_body(get(b_.th, c));
            } else if (k == kCellFluid && !body_met) {
              sum += get(b_.th, c);
              ++count;
            }
          }
    }
    if (count > 0) last_node_ = sum / count;
    Put_Real(out_, last_node_);
  }

  const SbdBlockView& b_;
  const SbdBox& box_;
  RecordSink& out_;
  double& last_node_;
  int a_ = 0, t1_ = 1, t2_ = 2, plane_ = 0, inside_ = 0, beyond_ = 0, face_ = 0;
  bool high_ = false, on_boundary_ = false;
};

void copy_stub(const std::string& stub_name, RecordSink& out) {
  if (stub_name.empty()) return;
  BinFileSource stub;
  if (stub.open(stub_name) != 0) return;  // no stub in the run folder: the data start the file
  const std::int64_t size = stub.remaining();
  if (size <= 0) return;  // an empty stub has nothing to copy
  std::vector<unsigned char> bytes;
  try {
    bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    Error_Stop(42);
  }
  sbd_check(stub.read_bytes(bytes.data(), bytes.size()));
  sbd_check(out.write_bytes(bytes.data(), bytes.size()));
  sbd_check(stub.close());
}

bool box_fits(const SbdBox& box, const SbdBlockView& b) {
  for (int d = 0; d < 3; ++d)
    if (box.lo[d] < 1 || box.lo[d] > box.hi[d] || box.hi[d] > b.n[d]) return false;
  return true;
}

}  // namespace

void Write_SbdFiles(const std::vector<SbdBox>& boxes, const SbdBlockView& b) {
  Set_Label("Sbr outputSBD");
  error_context().stop_on_io_error = true;
  double last_node = 0.0;
  for (const SbdBox& box : boxes) {
    // The box's sides and nodes reach one cell beyond it, so it must lie inside the block's cells.
    if (!box_fits(box, b)) {
      console_line(" Incorrect bounds of the SubDomain: " + box.file_name + " not written");
      continue;
    }
    BinFileSink out;
    sbd_check(out.open(box.file_name));
    copy_stub(b.stub_name, out);
    sbd_check(out.write_bytes(kMagic, 4));
    Put_Int(out, kSbdVersion);
    std::array<std::int64_t, 3> n{};
    for (int d = 0; d < 3; ++d) {
      n[d] = box.hi[d] - box.lo[d] + 1;
      Put_Int(out, static_cast<std::int32_t>(n[d] + 1));
      for (int m = box.lo[d] - 1; m <= box.hi[d]; ++m) Put_Real(out, (*b.faces[d])[m]);
    }
    const std::int64_t L = 12 + 40 * (n[1] * n[2] + n[0] * n[2] + n[0] * n[1]) +
                           8 * ((n[1] + 1) * (n[2] + 1) + (n[0] + 1) * (n[2] + 1) + (n[0] + 1) * (n[1] + 1));
    Put_Int(out, static_cast<std::int32_t>(L));
    Put_Real(out, b.P_levelCur);
    Put_Real(out, b.T_levelCur);
    Put_Int(out, b.TurbModel);
    SideWriter sides(b, box, out, last_node);
    for (int side = 0; side < 6; ++side) sides.write(side);
    sbd_check(out.close());
  }
}

// ---- reading ----

std::int32_t SbdData::side_cells(int side, int which) const {
  const int a = (side - 1) / 2;
  return n[static_cast<std::size_t>(which == 1 ? Side_Axis1(a) : Side_Axis2(a))];
}
double& SbdData::cell(int side, int slot, int a, int b) {
  return cells[static_cast<std::size_t>(side)][static_cast<std::size_t>(slot)]
              [static_cast<std::size_t>(a) * static_cast<std::size_t>(side_cells(side, 2) + 2) + static_cast<std::size_t>(b)];
}
double SbdData::cell(int side, int slot, int a, int b) const { return const_cast<SbdData*>(this)->cell(side, slot, a, b); }
double& SbdData::node(int side, int a, int b) {
  return nodes[static_cast<std::size_t>(side)]
              [static_cast<std::size_t>(a) * static_cast<std::size_t>(side_cells(side, 2) + 1) + static_cast<std::size_t>(b)];
}
double SbdData::node(int side, int a, int b) const { return const_cast<SbdData*>(this)->node(side, a, b); }

namespace {

std::int32_t word_at(const std::vector<unsigned char>& bytes, std::size_t at) {
  std::int32_t v = 0;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// Whether a data part of version <= 2 starts at `at` and ends exactly at the end of the file.
bool data_starts_at(const std::vector<unsigned char>& bytes, std::size_t at) {
  const std::size_t size = bytes.size();
  std::size_t pos = at + 8;
  std::array<std::int64_t, 3> n{};
  if (pos > size) return false;
  const std::int32_t version = word_at(bytes, at + 4);
  if (version > kSbdVersion) return false;
  for (int d = 0; d < 3; ++d) {
    if (pos + 4 > size) return false;
    const std::int64_t planes = word_at(bytes, pos);
    if (planes < 2 || planes > static_cast<std::int64_t>((size - pos) / 4)) return false;
    n[d] = planes - 1;
    pos += 4 + 4 * static_cast<std::size_t>(planes);
  }
  if (pos + 4 > size) return false;
  const std::int64_t L = word_at(bytes, pos);
  const std::int64_t expected = 12 + 40 * (n[1] * n[2] + n[0] * n[2] + n[0] * n[1]) +
                                8 * ((n[1] + 1) * (n[2] + 1) + (n[0] + 1) * (n[2] + 1) + (n[0] + 1) * (n[1] + 1));
  return L == expected && static_cast<std::int64_t>(size - pos - 4) == L;
}

bool all_finite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool values_usable(const SbdData& d) {
  for (const auto& faces : d.faces) {
    for (std::size_t i = 0; i < faces.size(); ++i)
      if (!std::isfinite(faces[i]) || (i > 0 && !(faces[i] > faces[i - 1]))) return false;
  }
  if (!std::isfinite(d.Pref) || !std::isfinite(d.Tref)) return false;
  for (int side = 1; side <= 6; ++side) {
    for (const auto& slot : d.cells[static_cast<std::size_t>(side)])
      if (!all_finite(slot)) return false;
    if (!all_finite(d.nodes[static_cast<std::size_t>(side)])) return false;
  }
  return true;
}

}  // namespace

SbdData Read_SbdFile(const std::string& name) {
  error_context().stop_on_io_error = true;
  BinFileSource file;
  sbd_check(file.open(name));
  std::vector<unsigned char> bytes;
  try {
    bytes.resize(static_cast<std::size_t>(file.remaining()));
  } catch (const std::bad_alloc&) {
    Error_Stop(42);
  }
  if (!bytes.empty()) sbd_check(file.read_bytes(bytes.data(), bytes.size()));
  sbd_check(file.close());

  // A newer layout at the start of the file is refused as such.
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kMagic, 4) == 0 && word_at(bytes, 4) > kSbdVersion)
    Error_Stop(55);
  // The data part: at the start, or after a stub copy (found by its magic and its exact length).
  std::size_t start = bytes.size();
  if (data_starts_at(bytes, 0)) {
    start = 0;
  } else {
    for (std::size_t at = 1; at + 8 <= bytes.size(); ++at)
      if (std::memcmp(bytes.data() + at, kMagic, 4) == 0 && data_starts_at(bytes, at)) {
        start = at;
        break;
      }
  }
  if (start == bytes.size()) sbd_check(-1);  // no data part: refused like a file that ends early

  MemorySource in(std::vector<unsigned char>(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end()));
  SbdData d;
  Get_Int(in);  // magic
  d.version = Get_Int(in);
  for (int axis = 0; axis < 3; ++axis) {
    const std::int32_t planes = Get_Int(in);
    d.n[axis] = planes - 1;
    std::vector<double> c(static_cast<std::size_t>(planes));
    Get_Reals(in, c);
    auto& f = d.faces[axis];
    auto& m = d.centres[axis];
    for (double v : c) f.push_back(static_cast<float>(v - c[0]));
    for (std::size_t i = 1; i < f.size(); ++i) m.push_back(0.5f * (f[i - 1] + f[i]));
  }
  Get_Int(in);  // byte count, checked above
  d.Pref = Get_Real(in);
  d.Tref = Get_Real(in);
  d.TurbModel = Get_Int(in);
  for (int side = 1; side <= 6; ++side) {
    const std::int32_t na = d.side_cells(side, 1), nb = d.side_cells(side, 2);
    for (auto& slot : d.cells[static_cast<std::size_t>(side)])
      slot.assign(static_cast<std::size_t>(na + 2) * static_cast<std::size_t>(nb + 2), 0.0);
    d.nodes[static_cast<std::size_t>(side)].assign(static_cast<std::size_t>(na + 1) * static_cast<std::size_t>(nb + 1), 0.0);
    for (int a = 1; a <= na; ++a)
      for (int b = 1; b <= nb; ++b)
        for (int slot = 0; slot < 5; ++slot) d.cell(side, slot, a, b) = Get_Real(in);
    for (int a = 0; a <= na; ++a)
      for (int b = 0; b <= nb; ++b) d.node(side, a, b) = Get_Real(in);
  }
  // Values that are not numbers, or planes out of order, would run through the whole sub-model
  // run: such a file is refused like one whose data cannot be found.
  if (!values_usable(d)) sbd_check(-1);
  return d;
}

namespace {

// Position of p in an ascending list c(1..N): 1 below, N+1 above, else the first i in 2..N
// with c(i-1) <= p <= c(i) (0 when none: a NaN coordinate, or a list of one value met exactly).
std::int32_t list_position(double p, const std::vector<float>& c, double& lo, double& hi) {
  const auto n = static_cast<std::int32_t>(c.size());
  if (p < c.front()) return 1;
  if (p > c.back()) return n + 1;
  for (std::int32_t i = 2; i <= n; ++i)
    if (c[static_cast<std::size_t>(i - 2)] <= p && p <= c[static_cast<std::size_t>(i - 1)]) {
      lo = c[static_cast<std::size_t>(i - 2)];
      hi = c[static_cast<std::size_t>(i - 1)];
      return i;
    }
  return c.size() == 1 && p == c.front() ? 1 : 0;
}

}  // namespace

void Face_InterpWeights(double pa, double pb, const std::vector<float>& ca, const std::vector<float>& cb,
                        FaceWeights& w) {
  double lo = 0, hi = 0, lo2 = 0, hi2 = 0;
  const std::int32_t na = static_cast<std::int32_t>(ca.size()), nb = static_cast<std::int32_t>(cb.size());
  std::int32_t A = list_position(pa, ca, lo, hi), B = list_position(pb, cb, lo2, hi2);
  if (A == 0) A = w.A;  // no interval: the caller's value
  if (B == 0) B = w.B;
  w.A = A;
  w.B = B;
  const bool a_below = A == 1, a_above = A == na + 1, b_below = B == 1, b_above = B == nb + 1;
  const bool a_in = !a_below && !a_above, b_in = !b_below && !b_above;
  double w00 = 0, w10 = 0, w01 = 0, w11 = 0;
  if (a_in && b_in) {
    w00 = (hi - pa) * (hi2 - pb);
    w10 = (pa - lo) * (hi2 - pb);
    w01 = (hi - pa) * (pb - lo2);
    w11 = (pa - lo) * (pb - lo2);
  } else if (a_in) {
    if (b_below) {
      w01 = hi - pa;
      w11 = pa - lo;
    } else {
      w00 = hi - pa;
      w10 = pa - lo;
    }
  } else if (b_in) {
    if (a_below) {
      w10 = hi2 - pb;
      w11 = pb - lo2;
    } else {
      w00 = hi2 - pb;
      w01 = pb - lo2;
    }
  } else {
    (a_below ? (b_below ? w11 : w10) : (b_below ? w01 : w00)) = 1.0;
  }
  double sum = w00 + w10 + w01 + w11;
  if (!(sum > 0)) {  // two equal coordinates: the upper corner alone
    w00 = w10 = w01 = 0;
    w11 = sum = 1.0;
  }
  w.w00 = w00 / sum;
  w.w10 = w10 / sum;
  w.w01 = w01 / sum;
  w.w11 = w11 / sum;
}

SbdPointValues Sbd_PointValues(const SbdData& d, int side, double pa, double pb) {
  const int normal = (side - 1) / 2;
  const int ta = Side_Axis1(normal), tb = Side_Axis2(normal);
  SbdPointValues out;
  FaceWeights w;
  Face_InterpWeights(pa, pb, d.centres[static_cast<std::size_t>(ta)], d.centres[static_cast<std::size_t>(tb)], w);
  const std::int32_t na = d.side_cells(side, 1), nb = d.side_cells(side, 2);
  const int ia[4] = {w.A - 1, w.A, w.A - 1, w.A}, ib[4] = {w.B - 1, w.B - 1, w.B, w.B};
  const double wt[4] = {w.w00, w.w10, w.w01, w.w11};
  auto in_table = [&](int c) { return ia[c] >= 0 && ia[c] <= na + 1 && ib[c] >= 0 && ib[c] <= nb + 1; };
  // Pressure: a corner of zero pressure counts as missing and takes the mean of the others.
  double pc[4], present_sum = 0;
  int present = 0;
  for (int c = 0; c < 4; ++c) {
    pc[c] = in_table(c) ? d.cell(side, kSbdP, ia[c], ib[c]) : 0.0;
    if (std::abs(pc[c]) > TinyReal) {
      present_sum += pc[c];
      ++present;
    }
  }
  const double mean = present > 0 ? present_sum / present : 0.0;
  for (int c = 0; c < 4; ++c) {
    if (!(wt[c] > TinyReal) || !in_table(c)) continue;
    out.p += wt[c] * (std::abs(pc[c]) > TinyReal ? pc[c] : mean);
    out.u += wt[c] * d.cell(side, kSbdU, ia[c], ib[c]);
    out.v += wt[c] * d.cell(side, kSbdV, ia[c], ib[c]);
    out.w += wt[c] * d.cell(side, kSbdW, ia[c], ib[c]);
    out.q += wt[c] * d.cell(side, kSbdQ, ia[c], ib[c]);
  }
  // Node temperature over the node coordinates (list index i is node i - 1).
  FaceWeights wn;
  Face_InterpWeights(pa, pb, d.faces[static_cast<std::size_t>(ta)], d.faces[static_cast<std::size_t>(tb)], wn);
  const int na_[4] = {wn.A - 2, wn.A - 1, wn.A - 2, wn.A - 1}, nb_[4] = {wn.B - 2, wn.B - 2, wn.B - 1, wn.B - 1};
  const double wtn[4] = {wn.w00, wn.w10, wn.w01, wn.w11};
  for (int c = 0; c < 4; ++c)
    if (wtn[c] > TinyReal && na_[c] >= 0 && na_[c] <= na && nb_[c] >= 0 && nb_[c] <= nb)
      out.T += wtn[c] * d.node(side, na_[c], nb_[c]);
  return out;
}

}  // namespace solver
