#include "modeller/imports/hvac/hvac_tables.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/files/file_ops.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/imports/hvac/hvac_model.hpp"

namespace modeller {

namespace {

constexpr std::uint64_t kMaxFileSize = 256u << 20;
constexpr std::size_t kBlockFields = 14;
constexpr std::size_t kOpeningFields = 12;

struct NoNumber {};  // also a refused row: either fails the file

// A real read from the start of a field: leading blanks allowed, anything after ignored.
double Number(const std::string& field) {
  std::size_t i = 0;
  while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i]))) ++i;
  if (i < field.size() && field[i] == '+') ++i;
  double v = 0;
  const auto r = std::from_chars(field.data() + i, field.data() + field.size(), v);
  // from_chars takes "nan" and "inf": no size, position or flow may be either.
  if (r.ec != std::errc() || !std::isfinite(v)) throw NoNumber{};
  return v;
}

long Integer(const std::string& field) {
  std::size_t i = 0;
  while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i]))) ++i;
  if (i < field.size() && field[i] == '+') ++i;
  long v = 0;
  const auto r = std::from_chars(field.data() + i, field.data() + field.size(), v);
  if (r.ec != std::errc()) throw NoNumber{};
  return v;
}

bool ReadFileText(const std::string& path, std::string& text) {
  common::FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  const auto size = common::StreamSize(file.get());
  if (!size || *size > kMaxFileSize) return false;
  text.assign(static_cast<std::size_t>(*size), '\0');
  return std::fread(text.data(), 1, text.size(), file.get()) == text.size();
}

// What a column may hold: beyond it a value is impossible (a negative size or density, a power
// of 1e300), so the file is refused naming the line and the column before anything is built.
struct ColumnRange {
  const char* name;
  double low, high;
  bool low_open = false;  // the low end is no value of the column
};

constexpr double kMaxLength = 1e4;             // m, the project's limit
constexpr double kLowestCelsius = -273.15;     // absolute zero
constexpr double kHighestCelsius = 5000;       // far above anything a room holds
const ColumnRange kBlockColumns[kBlockFields] = {
    {"name", 0, 0},
    {"x", -kMaxLength, kMaxLength},
    {"y", -kMaxLength, kMaxLength},
    {"z", -kMaxLength, kMaxLength},
    {"size x", 0, kMaxLength, true},
    {"size y", 0, kMaxLength, true},
    {"size z", 0, kMaxLength, true},
    {"density", 0, 1e5, true},        // kg/m3
    {"heat capacity", 0, 1e6, true},  // J/(kg K)
    {"conductivity", 0, 1e4, true},   // W/(m K)
    {"power", 0, 1e8},                // W: a block dissipates, up to a whole hall's worth
    {"emissivity", 0, 1},
    {"floor resistance", 0, 1e6},  // m2 K/W; above 0 for a block on the floor (checked apart)
    {"floor temperature", kLowestCelsius, kHighestCelsius},
};
const ColumnRange kOpeningColumns[kOpeningFields - 1] = {
    {"name", 0, 0},
    {"x", -kMaxLength, kMaxLength},
    {"y", -kMaxLength, kMaxLength},
    {"z", -kMaxLength, kMaxLength},
    {"size x", 0, kMaxLength},  // 0 marks the normal
    {"size y", 0, kMaxLength},
    {"size z", 0, kMaxLength},
    {"velocity x", -1e3, 1e3},  // m/s
    {"velocity y", -1e3, 1e3},
    {"velocity z", -1e3, 1e3},
    {"temperature", kLowestCelsius, kHighestCelsius},
};

std::string Shown(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The column's number (field + 1) on the line, or throws with the refusal in `refused`.
double InRange(const ColumnRange& column, std::size_t field, double v, const std::string& where,
               std::int32_t line, std::string* refused) {
  const bool above = column.low_open ? v > column.low : v >= column.low;
  if (above && v <= column.high) return v;
  if (refused)
    *refused = common::FormatMessage(
        kMsgHvacRecordRefused, where + "line " + std::to_string(line) + ", column " + std::to_string(field + 1) + " (" +
                                   column.name + "): " + Shown(v) + " is outside " + Shown(column.low) +
                                   (column.low_open ? " < " : " <= ") + column.name + " <= " + Shown(column.high));
  throw NoNumber{};
}

// Calls `row` for every data line (after the header, empty lines skipped) with its fields;
// false when a row is short or `row` finds no number.
template <class Row>
bool ForEachRow(std::string_view text, std::size_t needed, Row row) {
  std::vector<std::string> fields;
  bool header = true;
  std::int32_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (header) {
      header = false;
      continue;
    }
    if (line.empty()) continue;
    if (SplitCsvLine(line, fields) < needed) return false;
    try {
      row(fields, number);
    } catch (const NoNumber&) {
      return false;
    }
  }
  return true;
}

// The first record whose objects the project reader would refuse, told with its file and line.
template <class Record, class Refusal>
std::string RefusedRecord(const std::string& path, const std::vector<Record>& rows, Refusal refusal) {
  for (const Record& r : rows)
    if (const std::string why = refusal(r); !why.empty())
      return common::FormatMessage(kMsgHvacRecordRefused, path + ", line " + std::to_string(r.line) + ": " + why);
  return {};
}

}  // namespace

std::size_t SplitCsvLine(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  std::size_t at = 0;
  while (at < line.size()) {
    std::string field;
    if (line[at] == '"') {
      ++at;
      while (at < line.size()) {
        if (line[at] == '"') {
          if (at + 1 < line.size() && line[at + 1] == '"') {
            field += '"';
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        field += line[at++];
      }
    }
    while (at < line.size() && line[at] != ',') field += line[at++];
    fields.push_back(std::move(field));
    if (at >= line.size()) break;
    ++at;  // the comma
  }
  return fields.size();
}

bool ReadHvacBlocksText(std::string_view text, std::vector<HvacBlockRecord>& rows, std::string* refused,
                        const std::string& where) {
  rows.clear();
  return ForEachRow(text, kBlockFields, [&](const std::vector<std::string>& f, std::int32_t line) {
    HvacBlockRecord r;
    r.name = f[0];
    r.line = line;
    double v[kBlockFields] = {};
    for (std::size_t i = 1; i < kBlockFields; ++i) v[i] = InRange(kBlockColumns[i], i, Number(f[i]), where, line, refused);
    for (std::size_t i = 0; i < 3; ++i) {
      r.position[i] = v[1 + i];
      r.size[i] = v[4 + i];
    }
    r.density = v[7];
    r.heatCapacity = v[8];
    r.conductivity = v[9];
    r.power = v[10];
    r.emissivity = v[11];
    r.floorResistance = v[12];
    r.floorTemperature = v[13];
    if (r.position[1] == 0 && !(r.floorResistance > 0)) {
      if (refused) *refused = common::FormatMessage(kMsgHvacFloorResistance, r.name);
      throw NoNumber{};
    }
    rows.push_back(std::move(r));
  });
}

bool ReadHvacOpeningsText(std::string_view text, std::vector<HvacOpeningRecord>& rows, std::string* refused,
                          const std::string& where) {
  rows.clear();
  return ForEachRow(text, kOpeningFields, [&](const std::vector<std::string>& f, std::int32_t line) {
    HvacOpeningRecord r;
    r.name = f[0];
    r.line = line;
    double v[kOpeningFields - 1] = {};
    for (std::size_t i = 1; i < kOpeningFields - 1; ++i)
      v[i] = InRange(kOpeningColumns[i], i, Number(f[i]), where, line, refused);
    for (std::size_t i = 0; i < 3; ++i) {
      r.position[i] = v[1 + i];
      r.size[i] = v[4 + i];
      r.velocity[i] = v[7 + i];
    }
    r.temperature = v[10];
    r.keepSeparate = Integer(f[11]) != 0;
    rows.push_back(std::move(r));
  });
}

bool ReadHvacBlocksFile(const std::string& path, std::vector<HvacBlockRecord>& rows, std::string* refused) {
  std::string text;
  rows.clear();
  return ReadFileText(path, text) && ReadHvacBlocksText(text, rows, refused, path + ", ");
}

bool ReadHvacOpeningsFile(const std::string& path, std::vector<HvacOpeningRecord>& rows, std::string* refused) {
  std::string text;
  rows.clear();
  return ReadFileText(path, text) && ReadHvacOpeningsText(text, rows, refused, path + ", ");
}

std::string ReadHvacTables(const HvacTablePaths& paths, HvacTables& tables,
                           const std::function<void(const std::string&)>& log) {
  std::string refused;
  // The file's message, then what its reader said of it (the file, the line and the value).
  const auto told = [&log](const std::string& line, const char* message) {
    if (line.empty()) return std::string(message);
    if (log) log(line);
    return std::string(message) + "\n" + line;
  };
  if (!ReadHvacBlocksFile(paths.blocks, tables.blocks, &refused)) return told(refused, kMsgHvacBlocksUnreadable);
  refused = RefusedRecord(paths.blocks, tables.blocks, HvacBlockRefusal);
  if (!refused.empty()) return told(refused, kMsgHvacBlocksUnreadable);
  const auto opening = [](bool inlet) {
    return [inlet](const HvacOpeningRecord& r) { return HvacOpeningRefusal(r, inlet); };
  };
  if (!ReadHvacOpeningsFile(paths.inlets, tables.inlets, &refused)) return told(refused, kMsgHvacInletsUnreadable);
  refused = RefusedRecord(paths.inlets, tables.inlets, opening(true));
  if (!refused.empty()) return told(refused, kMsgHvacInletsUnreadable);
  if (!ReadHvacOpeningsFile(paths.exhausts, tables.exhausts, &refused))
    return told(refused, kMsgHvacExhaustsUnreadable);
  refused = RefusedRecord(paths.exhausts, tables.exhausts, opening(false));
  if (!refused.empty()) return told(refused, kMsgHvacExhaustsUnreadable);
  return {};
}

}  // namespace modeller
