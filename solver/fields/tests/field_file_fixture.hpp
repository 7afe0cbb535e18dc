// Small synthetic blocks for the field-file tests: a record with every element kind that
// carries values, fields that differ from cell to cell, and a wall table.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fields/field_writer.hpp"

namespace solver::fieldtest {

// Owns the arrays a FieldBlockRecord points to.
struct BlockData {
  FieldBlockRecord rec;
  std::array<std::vector<PoolReal>, kFileFieldCount> fields;  // pool arrays
  std::vector<std::int32_t> wall_index;
  std::vector<double> Tw, Sc, Sp;

  // Copies point the record at their own arrays.
  BlockData() = default;
  BlockData(const BlockData& other)
      : rec(other.rec), fields(other.fields), wall_index(other.wall_index), Tw(other.Tw), Sc(other.Sc), Sp(other.Sp) {
    bind();
  }
  BlockData& operator=(const BlockData& other) {
    if (this != &other) {
      rec = other.rec;
      fields = other.fields;
      wall_index = other.wall_index;
      Tw = other.Tw;
      Sc = other.Sc;
      Sp = other.Sp;
      bind();
    }
    return *this;
  }

  std::size_t cells() const {
    return static_cast<std::size_t>(rec.grid.Ni + 2) * (rec.grid.Nj + 2) * (rec.grid.Nk + 2);
  }
  void bind() {
    for (int f = 0; f < kFileFieldCount; ++f) rec.fields[static_cast<std::size_t>(f)] = fields[static_cast<std::size_t>(f)];
    rec.wall_index = wall_index;
    rec.Tw = Tw;
    rec.Sc = Sc;
    rec.Sp = Sp;
  }
};

inline std::vector<double> faces_from(double from, int n, double width) {
  std::vector<double> c;
  for (int i = 0; i <= n + 1; ++i) c.push_back(from + width * i);
  return c;
}

// Block ib of Ni x Nj x Nk cells with `counts` elements of every kind and TurbModel tm.
inline BlockData make_block(std::int32_t ib, int ni, int nj, int nk, std::int32_t count, std::int32_t tm,
                            std::int32_t max_table = 3) {
  BlockData b;
  b.rec.ib = ib;
  b.rec.grid = {ni, nj, nk, faces_from(0, ni, 0.25), faces_from(1, nj, 0.5), faces_from(-1, nk, 0.125)};
  StoredElements& el = b.rec.elements;
  el.MaxTable = max_table;
  for (int k = 0; k < kStoredKindCount; ++k) el.counts[static_cast<std::size_t>(k)] = count;
  el.NVol = 2;
  el.NFace = 3;
  for (int a = 0; a < 8; ++a) {
    el.vol[static_cast<std::size_t>(a)] = {0, 10 * a + 1, 10 * a + 2};
    el.face[static_cast<std::size_t>(a)] = {0, 20 * a + 1, 20 * a + 2, 20 * a + 3};
  }
  const double E = Effective_FieldVersion(kFieldWriterVersion);
  for (int k = 0; k < kStoredKindCount; ++k) {
    const auto specs = Kind_ValueArrays(k, E, kStoredElementsVersion);
    for (std::size_t a = 0; a < specs.size(); ++a) {
      const int rows = specs[a].fan_curve ? 2 * max_table : specs[a].rows;
      std::vector<double> v(static_cast<std::size_t>(rows * count));
      for (std::size_t n = 0; n < v.size(); ++n)
        v[n] = specs[a].type == RecordType::kReal ? 0.5 * (k + 1) + 0.25 * static_cast<double>(a) + static_cast<double>(n)
               : specs[a].type == RecordType::kInt ? static_cast<double>(k * 100 + static_cast<int>(n))
                                                   : static_cast<double>(n % 2);
      el.values[static_cast<std::size_t>(k)].push_back(v);
    }
  }
  for (int e = 2; e <= kParamEntries; ++e) {
    const RecordType t = Param_Type(e);
    b.rec.params.entry[static_cast<std::size_t>(e)] =
        t == RecordType::kReal ? 0.5 * e : t == RecordType::kInt ? e : static_cast<double>(e % 2);
  }
  b.rec.params.entry[1] = kStoredTaskVersion;
  b.rec.params.entry[kP_TurbModel] = tm;
  const std::size_t cells = b.cells();
  for (int f = 0; f < kFileFieldCount; ++f) {
    b.fields[static_cast<std::size_t>(f)].resize(cells);
    for (std::size_t n = 0; n < cells; ++n)
      b.fields[static_cast<std::size_t>(f)][n] = 1000.0 * f + static_cast<double>(n) + 0.5 * ib;
  }
  b.wall_index.assign(cells, 0);
  b.wall_index[cells / 2] = 1;
  b.wall_index[cells / 2 + 1] = 3;
  b.Tw = {300.5, 301.5, 302.5, 303.5};
  b.Sc = {1, 2, 3, 4};
  b.Sp = {-1, -2, -3, -4};
  b.bind();
  return b;
}

inline std::vector<unsigned char> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace solver::fieldtest
