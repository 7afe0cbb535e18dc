// The three tables of an HVAC model (blocks, inlets, exhausts): comma-separated text files with
// a header line, one row per following non-empty line. Temperatures in degrees Celsius, all
// other values in SI units.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace modeller {

struct HvacBlockRecord {
  std::string name;
  std::int32_t line = 0;  // of its file, counted from 1
  std::array<double, 3> position{};
  std::array<double, 3> size{};
  double density = 0, heatCapacity = 0, conductivity = 0, power = 0, emissivity = 0;
  double floorResistance = 0;   // m² K/W
  double floorTemperature = 0;  // °C
};

struct HvacOpeningRecord {
  std::string name;
  std::int32_t line = 0;
  std::array<double, 3> position{};
  std::array<double, 3> size{};  // one component 0: the normal
  std::array<double, 3> velocity{};
  double temperature = 0;  // °C
  bool keepSeparate = false;
};

// Splits a line at commas; a field opening with a double quote runs to the next single quote
// (a doubled quote stands for one). A final comma gives no empty field. Returns the count.
std::size_t SplitCsvLine(std::string_view line, std::vector<std::string>& fields);

// False when the file cannot be opened, a row has too few fields or a numeric field holds no
// number; the rows read before stay. A value outside what its column can hold (a size or a
// density not above 0, a power of 1e300, a temperature below absolute zero) fails the file, its
// line ("FILE, line N, column C (NAME): V is outside ... - file refused.") in `refused`; `where`
// opens that line in the text readers (the files give their path). A block standing on the
// floor (y exactly 0) whose floor resistance is not above 0 would give its floor patch an
// infinite heat transfer coefficient: it fails the file too ("...: NAME - file refused.").
bool ReadHvacBlocksFile(const std::string& path, std::vector<HvacBlockRecord>& rows, std::string* refused = nullptr);
bool ReadHvacOpeningsFile(const std::string& path, std::vector<HvacOpeningRecord>& rows,
                          std::string* refused = nullptr);
bool ReadHvacBlocksText(std::string_view text, std::vector<HvacBlockRecord>& rows, std::string* refused = nullptr,
                        const std::string& where = {});
bool ReadHvacOpeningsText(std::string_view text, std::vector<HvacOpeningRecord>& rows, std::string* refused = nullptr,
                          const std::string& where = {});

inline constexpr const char* kMsgHvacBlocksUnreadable = "Unable to import HVAC blocks file.";
inline constexpr const char* kMsgHvacInletsUnreadable = "Unable to import HVAC inlets file.";
inline constexpr const char* kMsgHvacExhaustsUnreadable = "Unable to import HVAC exhausts file.";
inline constexpr const char* kMsgHvacFloorResistance = "Floor resistance not above 0: %s - file refused.";
// The file and line, then what the project reader refuses ("Object "Rack": Size X -0.4 is ...").
inline constexpr const char* kMsgHvacRecordRefused = "%s - file refused.";

// What the HVAC import read: its three files' records and the inlet merging threshold.
struct HvacTables {
  std::vector<HvacBlockRecord> blocks;
  std::vector<HvacOpeningRecord> inlets, exhausts;
  double threshold = 0.0;  // m
};

struct HvacTablePaths {
  std::string blocks, inlets, exhausts;
};

// The import's reads in their order (blocks, inlets, exhausts), stopping at the first file that
// fails: its message (489, 494 or 491), with the reader's line after a line break when it said
// why, or empty when all three were read. A refused block's log
// line is passed to `log`, and so is a record whose objects the project reader would refuse
// (kMsgHvacRecordRefused: the file, the line and the reader's words), which fails its file too.
std::string ReadHvacTables(const HvacTablePaths& paths, HvacTables& tables,
                           const std::function<void(const std::string&)>& log);

}  // namespace modeller
