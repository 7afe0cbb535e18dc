// A package's compact model: the conductive blocks of its parts for the next run of the
// package-resistance program, and the two junction resistances that run (or the user) gave.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/archive/archive.hpp"

namespace modeller {

using common::Archive;

// One block in the package frame (origin at the package's lowest corner), lengths in m.
struct CompactSolid {
  std::int32_t kind = 0;  // 0 bulk parts, 3 thin layers and air gaps
  double at[3] = {0, 0, 0};
  double extent[3] = {0, 0, 0};
  double k[3] = {0, 0, 0};  // W/(m K)
  double powerFraction = 0;
};

// Where the package-resistance program runs and who hears of a failed run.
struct TessarRunContext {
  std::string program;     // empty: there is none
  std::string tempFolder;  // ends with '/'
  std::function<void(const std::string& message)> report;
};

class CCompactModel {
 public:
  static constexpr std::uint32_t kSchema = 0;

  CCompactModel() = default;

  void AddSolid(const double at[3], const double extent[3], const double k[3], std::int32_t kind,
                double power_fraction);
  void AddSolid(const double at[3], const double extent[3], double k, std::int32_t kind, double power_fraction);
  const std::vector<CompactSolid>& Solids() const { return solids_; }

  // Writes the list as the program's input and empties it (also when the file cannot be made).
  bool WriteInputFile(const std::string& path);
  // Writes the input, runs the program and reads its two resistances. A failed run keeps the
  // previous resistances, leaves `computed` false and is reported with the package's name.
  bool Solve(std::int32_t compact_type, bool heat_sink, bool free_convection, const TessarRunContext& run,
             const std::string& package_name);
  void SetCustomResistances(double rjb, double rjc);
  void CopyResults(const CCompactModel& other);
  bool IsEqual(const CCompactModel& other) const;
  void Serialize(Archive& ar);

  bool computed = false;
  double Rjc = 1.0;  // K/W
  double Rjb = 1.0;

 private:
  std::vector<CompactSolid> solids_;
};

// The per cent of the power leaving through the top that the environment gives.
std::int32_t TopPowerShare(bool heat_sink, bool free_convection);
// The program's arguments after argv[0], one item each.
std::vector<std::string> TessarArguments(std::int32_t compact_type, bool heat_sink, bool free_convection,
                                         const std::string& input, const std::string& output);
// A number as printf's "%g" writes it, in any locale.
std::string FormatG(double value);

}  // namespace modeller
