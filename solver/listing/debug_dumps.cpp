#include "listing/debug_dumps.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "codes/code_word.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"

namespace solver {

using textio::E;
using textio::I;
using textio::X;

namespace {

constexpr int kValuesPerLine = 99;
constexpr int kStatusWriteFailed = 1;

// Appends `text` to the file; a file that cannot be written ends the run without a message.
void append(const std::string& file, const std::string& text) {
  std::ofstream out(file, std::ios::app);
  out << text;
  out.close();
  if (!out) End_Process(kStatusWriteFailed);
}

// Values of one row, `per_line` a line.
template <typename Format>
void row(std::ostringstream& out, int first, int last, Format format) {
  int on_line = 0;
  for (int n = first; n <= last; ++n) {
    if (on_line == kValuesPerLine) {
      out << '\n';
      on_line = 0;
    }
    out << format(n);
    ++on_line;
  }
  out << '\n';
}

std::string slice_header(std::string_view title, char axis, int n) {
  return std::string(title) + " (" + axis + "=" + I(n, 2) + ")," + " Iter =" + I(run_state().IterCount, 5) +
         ", Blk = " + I(grid().CurBlock, 5) + '\n';
}

// Slices along `slice` (0 i, 1 j, 2 k) of the current block, rows along `rows`, values along
// the remaining axis, each value from `format`.
template <typename View, typename Format>
std::string field_slices(std::string_view title, const View& f, int slice, int rows, Format format) {
  const int n[3] = {f.ni() + 1, f.nj() + 1, f.nk() + 1};
  const int values = 3 - slice - rows;
  std::ostringstream out;
  for (int s = 0; s <= n[slice]; ++s) {
    out << slice_header(title, "ijk"[slice], s);
    for (int r = 0; r <= n[rows]; ++r)
      row(out, 0, n[values], [&](int v) {
        int at[3];
        at[slice] = s, at[rows] = r, at[values] = v;
        return format(f(at[0], at[1], at[2]));
      });
  }
  return out.str();
}

std::string real_slices(std::string_view title, ConstPoolView f, int slice, int rows) {
  return field_slices(title, f, slice, rows, [](double v) { return E(v, 11, 3); });
}

char axis_letter(std::int32_t code) { return code == kAxisCodeX ? 'x' : code == kAxisCodeY ? 'y' : 'z'; }

}  // namespace

double DumpArray3D::at(int i, int j, int k) const {
  const long ni = i2 - i1 + 1, nj = j2 - j1 + 1;
  return values[static_cast<std::size_t>((i - i1) + ni * ((j - j1) + nj * (k - k1)))];
}

void Dump_Array3D_List(const std::string& file, std::string_view title, const DumpArray3D& a) {
  std::ostringstream out;
  out << "\n\n" << title << '\n';
  for (int i = a.i1; i <= a.i2; ++i)
    for (int j = a.j1; j <= a.j2; ++j)
      for (int k = a.k1; k <= a.k2; ++k) out << I(i, 5) << I(j, 5) << I(k, 5) << E(a.at(i, j, k), 15, 7) << '\n';
  append(file, out.str());
}

void Dump_Array3D_K(const std::string& file, std::string_view title, const DumpArray3D& a) {
  std::ostringstream out;
  for (int k = std::max(0, a.k1); k <= a.k2 - 1; ++k) {
    out << title << " (k=" << I(k, 2) << ")\n";
    for (int j = std::max(0, a.j1); j <= a.j2 - 1; ++j)
      row(out, std::max(0, a.i1), a.i2 - 1, [&](int i) { return E(a.at(i, j, k), 10, 2); });
  }
  append(file, out.str());
}

void Dump_Array3D_J(const std::string& file, std::string_view title, const DumpArray3D& a) {
  std::ostringstream out;
  for (int j = std::max(0, a.j1); j <= a.j2; ++j) {
    out << title << " (j=" << I(j, 2) << ")\n";
    for (int k = std::max(0, a.k1); k <= a.k2; ++k)
      row(out, std::max(0, a.i1), a.i2, [&](int i) { return E(a.at(i, j, k), 10, 2); });
  }
  append(file, out.str());
}

void Dump_Field_I(const std::string& file, std::string_view title, ConstPoolView field) {
  append(file, real_slices(title, field, 0, 1));
}
void Dump_Field_J(const std::string& file, std::string_view title, ConstPoolView field) {
  append(file, real_slices(title, field, 1, 2));
}
void Dump_Field_K(const std::string& file, std::string_view title, ConstPoolView field) {
  append(file, real_slices(title, field, 2, 1));
}
void Dump_Field_J2(std::ostream& out, std::string_view title, ConstPoolView field) {
  out << real_slices(title, field, 1, 2);
  if (!out) End_Process(kStatusWriteFailed);
}
void Dump_IntField_J(const std::string& file, std::string_view title, FieldView<const std::int32_t> field) {
  append(file, field_slices(title, field, 1, 2, [](std::int32_t v) { return I(v, 8); }));
}

void Dump_Scalar(const std::string& file, std::string_view title, double value) {
  append(file, "\n" + std::string(title) + E(value, 13, 4) + "\n\n");
}

void Dump_IfaceList(const std::string& file) {
  const std::int32_t b = grid().CurBlock;
  const ZonalIfaceList& list = zonal().ZonalIfaces[b];
  std::ostringstream out;
  out << " Grid block interface: \n   Blk: " << I(b, 4) << '\n';
  for (std::int32_t n = 1; n <= list.nFaces; ++n) {
    const ZonalFace& f = list.face(n);
    out << X(5) << I(n, 5) << I(f.i, 5) << I(f.j, 5) << I(f.k, 5) << textio::A(std::string(1, axis_letter(f.axisCode)), 3)
        << I(f.side, 5) << textio::L((f.flags & 1) != 0, 1);
    if (f.count < 1) out << '\n';
    for (std::int32_t r = f.first; r < f.first + f.count && r >= 1 && r <= list.nConn; ++r) {
      const ZonalConn& c = list.conn(r);
      out << X(7) << I(r, 5) << I(c.nb, 5) << I(c.i, 5) << I(c.j, 5) << I(c.k, 5) << E(c.weight, 12, 4)
          << E(c.coef1, 12, 4) << E(c.coef2, 12, 4) << '\n';
    }
  }
  append(file, out.str());
}

void Dump_ZonalCells(const std::string& file) {
  GridBlock& g = grid();
  std::ostringstream out;
  out << " Grid block interface: \n";
  for (g.CurBlock = 1; g.CurBlock <= g.NBlocks; ++g.CurBlock) {
    Select_Block(g.CurBlock);
    out << "   Blk: " << I(g.CurBlock, 4) << '\n';
    const ZonalCellList& list = zonal().ZonalCells[g.CurBlock];
    std::int32_t n = 0;
    for (const auto* links : {&list.cellLinks, &list.faceLinks})
      for (const ZonalLink& z : *links) {
        ++n;
        if (z.nb == 0) {
          out << " oBlk == 0 " << n << '\n';
          continue;
        }
        out << I(z.nb, 4) << I(z.arrayNo, 4) << I(z.nbPos, 12) << I(z.axisCode, 12) << I(z.sign, 4) << I(z.i, 4)
            << I(z.j, 4) << I(z.k, 4) << I(z.noBlend, 4);
        for (std::int32_t v : z.boxA) out << I(v, 4);
        for (std::int32_t v : z.boxB) out << I(v, 4);
        for (double v : z.pointA) out << E(v, 13, 5);
        for (double v : z.pointB) out << E(v, 13, 5);
        out << E(z.wOwn, 13, 5) << E(z.wNb, 13, 5) << '\n';
      }
  }
  append(file, out.str());
}

void Dump_ZeroArrays(std::int32_t which) {
  std::ofstream out(which == 1 ? "a-beg.txt" : "a-end.txt", std::ios::app);
  GridBlock& g = grid();
  for (g.CurBlock = 1; g.CurBlock <= g.NBlocks; ++g.CurBlock) {
    Select_Block(g.CurBlock);
    Dump_Field_J2(out, "zero", Field(DoubleArray::zero));
  }
  out.close();
  if (!out) End_Process(kStatusWriteFailed);
}

void Dump_HeatCoefs(const std::string& file) {
  GridBlock& g = grid();
  const std::int32_t entry_block = g.CurBlock;
  const std::pair<DoubleArray, const char*> arrays[] = {
      {DoubleArray::awh, "awh"}, {DoubleArray::ash, "ash"}, {DoubleArray::adh, "adh"},
      {DoubleArray::aph, "aph"}, {DoubleArray::auh, "auh"}, {DoubleArray::anh, "anh"},
      {DoubleArray::aeh, "aeh"}, {DoubleArray::RHS_bb, "rhs"}, {DoubleArray::thScale, "thScale"}};
  for (g.CurBlock = 1; g.CurBlock <= g.NBlocks; ++g.CurBlock) {
    Select_Block(g.CurBlock);
    for (const auto& [array, title] : arrays) {
      std::ofstream out(file, std::ios::app);
      Dump_Field_J2(out, title, Field(array));
      out.close();
      if (!out) End_Process(kStatusWriteFailed);
    }
  }
  if (entry_block >= 1 && entry_block <= g.NBlocks) {
    g.CurBlock = entry_block;
    Select_Block(entry_block);
  }
}

void Print_BoxFaceFlow(std::ostream& out, int i1, int i2, int j1, int j2, int k1, int k2) {
  const std::int32_t b = grid().CurBlock;
  const BlockMetrics& m = grid().metrics[b];
  const ConstPoolView u = Field(DoubleArray::u), v = Field(DoubleArray::v), w = Field(DoubleArray::w);
  auto record = [&](char axis, int face, double area, double flow) {
    out << ' ' << b << ' ' << axis << ' ' << face << ' ' << area << ' ' << (area > 0 ? flow / area : 0.0) << '\n';
  };
  for (int i : {i1 - 1, i2}) {
    double area = 0, flow = 0;
    for (int j = j1; j <= j2; ++j)
      for (int k = k1; k <= k2; ++k) area += m.dy[j] * m.dz[k], flow += m.dy[j] * m.dz[k] * u(i, j, k);
    record('x', i, area, flow);
  }
  for (int j : {j1 - 1, j2}) {
    double area = 0, flow = 0;
    for (int i = i1; i <= i2; ++i)
      for (int k = k1; k <= k2; ++k) area += m.dz[k] * m.dx[i], flow += m.dz[k] * m.dx[i] * v(i, j, k);
    record('y', j, area, flow);
  }
  for (int k : {k1 - 1, k2}) {
    double area = 0, flow = 0;
    for (int i = i1; i <= i2; ++i)
      for (int j = j1; j <= j2; ++j) area += m.dx[i] * m.dy[j], flow += m.dx[i] * m.dy[j] * w(i, j, k);
    record('z', k, area, flow);
  }
  out << '\n';
}

}  // namespace solver
