// A table of racks copied from a spreadsheet (tab-separated rows, inch-pound units): "Racks" and
// its header, one row a rack (name, height, width, depth in inches, airflow "inlet-outlet", the
// highest inlet temperature in °F, the cable cutout in square inches) up to "End of Racks";
// "SetupForRack" NAME and its header, one row a piece of equipment from the rack's bottom (type,
// height in rack units, power W, temperature rise °F, airflow cfm) up to "End of SetupForRack".
// Read whole, in SI, before anything is built; any fault refuses the whole table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace modeller {

struct RackEquipment {
  enum Type : std::int32_t { kServer = 0, kOpen = 1, kBlankingPanel = 2, kWholeRack = 3 };
  std::int32_t type = kOpen;
  std::int32_t flowGiven = 0;
  double height = 0;          // m
  double flow = 0;            // m³/s
  double rise = 11.1111;      // K
  double power = 0;           // W
};

struct RackRecord {
  std::string name;
  std::string airflowText;
  std::uint32_t airflowFlags = 0x21;  // 1 front, 2 rear, 4 top, 8 bottom in; 0x10... out
  double height = 0, width = 0, depth = 0;  // m
  double cableCutoutArea = 0;               // m², 0: no cutout
  double maxInletTemperature = 297.0388888;  // K
  std::vector<RackEquipment> equipment;
};

// More racks, pieces of equipment or text than any rack room holds: refused before it is read.
inline constexpr std::size_t kMaxRackTableBytes = 4u << 20;
inline constexpr std::size_t kMaxRacks = 10000;
inline constexpr std::size_t kMaxRackEquipment = 1000;

struct RackTableResult {
  std::vector<RackRecord> racks;
  std::string error;  // the message to show; empty when read
};

// `support_address`: where users may send a table the reader refuses (empty: not named).
RackTableResult ReadRackTable(const std::string& text, const std::string& support_address = {});

// The airflow flags of a text "inlet-outlet" (front, rear, top, bottom, any case).
std::uint32_t RackAirflowFlags(const std::string& text);

}  // namespace modeller
