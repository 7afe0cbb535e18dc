// The field (restart) file's layout: header, per-block record (grid, element section,
// parameter block, solution fields, wall record) and trailer, with the version gates of the
// older layouts the reader still accepts. Pure encoding and decoding over record streams;
// the writer and reader passes (field_writer, field_reader) gather and scatter module data.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fields/record_stream.hpp"

namespace solver {

inline constexpr float kFieldWriterVersion = 21.36f;
inline constexpr double kFieldNewestReadable = 21.36;
inline constexpr std::int32_t kStoredKindCount = 16;
inline constexpr std::int32_t kStoredElementsVersion = 34;
inline constexpr std::int32_t kStoredTaskVersion = 27;
inline constexpr int kParamEntries = 66;

// Kind order of the stored counts and value sections.
enum StoredKind : int {
  kFAN, kOPEN, kVENT, kPERF, kPLATE, kWALL, kSYMM, kHOLE, kRADSRF, kSOLID, kPOROUS, kMSRC, kGRDBLK, kCYCLIC, kTEC, kHSRC
};

// The effective version E = trunc(100 v + 0.1) / 100 - 0.001 of a stored float32 version, so
// that a gate "E > a.bc" passes for stored versions a.bc + 0.01 and later.
double Effective_FieldVersion(float stored);

enum class RecordType : std::uint8_t { kInt, kReal, kLogical };

// Parameter block entries (1..66) that the restart uses by number.
enum ParamEntry : int {
  kP_TaskVersion = 1, kP_RadModel = 10, kP_PatchSizeExt = 11, kP_PatchSizeInt = 12, kP_SolState = 16,
  kP_StopTime = 27, kP_TimeStep = 28, kP_VScale = 41, kP_PLevel = 51, kP_dPlevel_dt = 52, kP_TLevel = 53,
  kP_TurbModel = 58, kP_HeatStepFactor = 64, kP_ModelTime = 65, kP_IterNo = 66
};
RecordType Param_Type(int entry);

struct StoredGrid {
  std::int32_t Ni = 0, Nj = 0, Nk = 0;
  std::vector<double> x, y, z;  // faces 0..N+1
};

struct StoredElements {
  std::int32_t nc = kStoredKindCount, EV = kStoredElementsVersion;
  std::vector<std::int32_t> counts = std::vector<std::int32_t>(kStoredKindCount, 0);  // c[1..nc] at [0..nc-1]
  std::int32_t MaxTable = 1, NVol = 0, NFace = 0;
  std::array<std::vector<std::int32_t>, 8> vol, face;  // entries 0..NVol, 0..NFace
  // Per kind, its value arrays in stored order; each holds `rows` x elements 1..count with the
  // element fastest (rows: 2 x MaxTable for the fan curve, 2 for the two plate sides, else 1).
  std::array<std::vector<std::vector<double>>, kStoredKindCount> values;

  // c[kind] as stored, 0 when the file has fewer counts.
  std::int32_t count(int kind) const {
    return kind < static_cast<int>(counts.size()) ? counts[static_cast<std::size_t>(kind)] : 0;
  }
};

struct StoredParams {
  std::array<double, kParamEntries + 1> entry{};  // 1..66
  bool has_dPlevel_dt = true, has_HeatStepFactor = true;
};

// One value array of a kind's section.
struct ValueArraySpec {
  RecordType type;
  int rows;         // per element; the fan curve has 2 x MaxTable
  bool fan_curve;   // rows scale with MaxTable
};

// The value arrays that a file of effective version E (and elements version EV) holds for a
// kind, in stored order; empty for kinds without values or not stored in that version.
std::vector<ValueArraySpec> Kind_ValueArrays(int kind, double E, std::int32_t EV);

// --- writing (current version) ---
void Write_FieldHeader(RecordSink& sink, std::string_view title, std::int32_t nblocks);
void Write_BlockGrid(RecordSink& sink, std::int32_t ib, const StoredGrid& grid);
void Write_ElementSection(RecordSink& sink, const StoredElements& elements);
void Write_ParamBlock(RecordSink& sink, const StoredParams& params);
void Write_3dValues(RecordSink& sink, std::span<const double> field);
void Write_3dValues(RecordSink& sink, std::span<const float> field);
void Write_WallRecord(RecordSink& sink, std::span<const std::int32_t> wall_index, std::span<const double> Tw,
                      std::span<const double> Sc, std::span<const double> Sp);
void Write_RadMatrix(RecordSink& sink, std::span<const double> matrix);

// Number of solution fields a block record holds for a stored turbulence model.
int Stored_FieldCount(std::int32_t turb_model);

// --- reading (every gate of the older layouts) ---
struct FieldFileHeader {
  double E = 0;
  bool has_nblocks = false;
  std::int32_t nblocks = 0;
};
// Reads the header; a first word other than 0 or a version above 21.36 stops the run (40).
FieldFileHeader Read_FieldHeader(RecordSource& source);
// Reads Ni_s, Nj_s, Nk_s and the three coordinate runs.
StoredGrid Read_StoredGrid(RecordSource& source);
StoredElements Read_StoredElements(RecordSource& source, double E);
StoredParams Read_StoredParams(RecordSource& source, double E);

}  // namespace solver
