#include "linear/line_aggregates.hpp"

#include <algorithm>
#include <cmath>

#include "numkit/team_regions.hpp"

namespace solver::linear {

template <class Real>
typename LineAggregates<Real>::Storage& LineAggregates<Real>::storage() {
  thread_local Storage s;
  return s;
}

template <class Real>
bool LineAggregates<Real>::prepare(const BicgBlock<Real>& b, int axis, const CyclicWrap& wrap) {
  axis_ = axis;
  ni_ = b.ap.ni(), nj_ = b.ap.nj(), nk_ = b.ap.nk();
  const int n[3] = {ni_, nj_, nk_};
  u_axis_ = axis == 0 ? 1 : 0;
  v_axis_ = axis == 2 ? 1 : 2;
  m1_ = n[u_axis_], m2_ = n[v_axis_];
  Storage& s = storage();
  const std::size_t size = static_cast<std::size_t>(m1_) * static_cast<std::size_t>(m2_);
  for (std::vector<double>* v : {&s.a, &s.w, &s.e, &s.s, &s.n, &s.d, &s.x})
    if (v->size() < size) v->resize(size);
  s_ = &s;
  std::fill_n(s.a.begin(), size, 0.0);
  std::fill_n(s.w.begin(), size, 0.0);
  std::fill_n(s.e.begin(), size, 0.0);
  std::fill_n(s.s.begin(), size, 0.0);
  std::fill_n(s.n.begin(), size, 0.0);
  // A cell's coupling toward a neighbour on its own line (across the seam too) goes to the
  // line's diagonal, toward a neighbour inside the block on another line to the line's
  // coupling with that line. A coupling toward a ghost cell is left out (the preconditioner's
  // vectors are zero there), and so is one across another cyclic side: the lines' factor,
  // like the block's, leaves it out.
  const bool cyc[3] = {axis == 0 && wrap.x, axis == 1 && wrap.y, axis == 2 && wrap.z};
  const Field3<const Real> lo_of[3] = {b.aw, b.as, b.ab}, hi_of[3] = {b.ae, b.an, b.at};
  // The lines' rows are written by the planes of the outer loop that own them: along z the
  // lines of a row j, otherwise those of a plane k.
  const auto cell = [&](int i, int j, int k) {
    const int at[3] = {i, j, k};
    const std::size_t c = index(at[u_axis_], at[v_axis_]);
    s.a[c] += double(b.ap(i, j, k));
    for (int q = 0; q < 3; ++q) {
      const double l = (at[q] > 1 || cyc[q]) ? double(lo_of[q](i, j, k)) : 0.0;
      const double h = (at[q] < n[q] || cyc[q]) ? double(hi_of[q](i, j, k)) : 0.0;
      if (q == axis) {
        s.a[c] += l + h;
      } else if (q == u_axis_) {
        s.w[c] += l;
        s.e[c] += h;
      } else {
        s.s[c] += l;
        s.n[c] += h;
      }
    }
  };
  if (axis == 2) {
    parallel_for(worth_parallel(b.ap), 1, nj_, [&](int j) {
      for (int k = 1; k <= nk_; ++k)
        for (int i = 1; i <= ni_; ++i) cell(i, j, k);
    });
  } else {
    parallel_for(worth_parallel(b.ap), 1, nk_, [&](int k) {
      for (int j = 1; j <= nj_; ++j)
        for (int i = 1; i <= ni_; ++i) cell(i, j, k);
    });
  }
  return factor();
}

template <class Real>
void LineAggregates<Real>::apply(Field3<const Real> r, Field3<Real> z) const {
  Storage& s = *s_;
  double* x = s.x.data();
  const int ni = ni_, nj = nj_, m1 = m1_;
  // Along x each line is a row; along y a plane k owns its row of lines, along z a row j.
  const bool along_y = axis_ == 1;
  const int outer = along_y ? nk_ : nj_, inner = along_y ? nj_ : nk_;
  if (axis_ == 0) {
    parallel_for(worth_parallel(z), 1, nk_, [&](int k) {
      for (int j = 1; j <= nj; ++j) {
        const Real* rr = r.row(j, k);
        double acc = 0.0;
        for (int i = 1; i <= ni; ++i) acc += double(rr[i]);
        x[index(j, k)] = acc;
      }
    });
  } else {
    parallel_for(worth_parallel(z), 1, outer, [&](int o) {
      double* row = x + static_cast<std::size_t>(o - 1) * m1;
      std::fill_n(row, m1, 0.0);
      for (int q = 1; q <= inner; ++q) {
        const Real* rr = r.row(along_y ? q : o, along_y ? o : q);
#pragma omp simd
        for (int i = 1; i <= ni; ++i) row[i - 1] += double(rr[i]);
      }
    });
  }
  solve(x);
  if (axis_ == 0) {
    parallel_for(worth_parallel(z), 1, nk_, [&](int k) {
      for (int j = 1; j <= nj; ++j) {
        Real* zz = z.row(j, k);
        const double add = x[index(j, k)];
#pragma omp simd
        for (int i = 1; i <= ni; ++i) zz[i] = static_cast<Real>(double(zz[i]) + add);
      }
    });
  } else {
    parallel_for(worth_parallel(z), 1, outer, [&](int o) {
      const double* row = x + static_cast<std::size_t>(o - 1) * m1;
      for (int q = 1; q <= inner; ++q) {
        Real* zz = z.row(along_y ? q : o, along_y ? o : q);
#pragma omp simd
        for (int i = 1; i <= ni; ++i) zz[i] = static_cast<Real>(double(zz[i]) + row[i - 1]);
      }
    });
  }
}

template <class Real>
bool LineAggregates<Real>::factor() {
  Storage& st = *s_;
  const int m1 = m1_, m2 = m2_;
  for (int v = 1; v <= m2; ++v)
    for (int u = 1; u <= m1; ++u) {
      const std::size_t c = index(u, v);
      double d = st.a[c];
      const double lw = u > 1 ? st.w[c] * st.d[c - 1] : 0.0;
      const double ls = v > 1 ? st.s[c] * st.d[c - m1] : 0.0;
      if (u > 1) d -= lw * (st.e[c - 1] + st.n[c - 1]);
      if (v > 1) d -= ls * (st.n[c - m1] + st.e[c - m1]);
      if (!(d > 1e-12 * std::abs(st.a[c])) || !std::isfinite(d)) return false;
      st.d[c] = 1.0 / d;
      st.w[c] = lw;
      st.s[c] = ls;
    }
  return true;
}

template <class Real>
void LineAggregates<Real>::solve(double* x) const {
  const Storage& st = *s_;
  const int m1 = m1_, m2 = m2_;
  const double *lw = st.w.data(), *ls = st.s.data(), *e = st.e.data(), *n = st.n.data(), *dinv = st.d.data();
  for (int v = 0; v < m2; ++v) {
    const std::size_t row = static_cast<std::size_t>(v) * m1;
    if (v > 0) {
#pragma omp simd
      for (int u = 0; u < m1; ++u) x[row + u] -= ls[row + u] * x[row + u - m1];
    }
    for (int u = 1; u < m1; ++u) x[row + u] -= lw[row + u] * x[row + u - 1];
  }
  for (int v = m2 - 1; v >= 0; --v) {
    const std::size_t row = static_cast<std::size_t>(v) * m1;
    if (v < m2 - 1) {
#pragma omp simd
      for (int u = 0; u < m1; ++u) x[row + u] -= n[row + u] * x[row + u + m1];
    }
    x[row + m1 - 1] *= dinv[row + m1 - 1];
    for (int u = m1 - 2; u >= 0; --u) x[row + u] = (x[row + u] - e[row + u] * x[row + u + 1]) * dinv[row + u];
  }
}

template class LineAggregates<float>;
template class LineAggregates<double>;

}  // namespace solver::linear
