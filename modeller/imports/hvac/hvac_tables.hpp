// The three tables of an HVAC model (blocks, inlets, exhausts): comma-separated text files with
// a header line, one row per following non-empty line. Temperatures in degrees Celsius, all
// other values in SI units.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace modeller {

struct HvacBlockRecord {
  std::string name;
  std::array<double, 3> position{};
  std::array<double, 3> size{};
  double density = 0, heatCapacity = 0, conductivity = 0, power = 0, emissivity = 0;
  double floorResistance = 0;   // m² K/W
  double floorTemperature = 0;  // °C
};

struct HvacOpeningRecord {
  std::string name;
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
// number; the rows read before stay.
bool ReadHvacBlocksFile(const std::string& path, std::vector<HvacBlockRecord>& rows);
bool ReadHvacOpeningsFile(const std::string& path, std::vector<HvacOpeningRecord>& rows);
bool ReadHvacBlocksText(std::string_view text, std::vector<HvacBlockRecord>& rows);
bool ReadHvacOpeningsText(std::string_view text, std::vector<HvacOpeningRecord>& rows);

}  // namespace modeller
