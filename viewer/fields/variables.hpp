// The result variables: scalar variables (a name, a caption and unit from the built-in table of
// the solver's names, kind bits, and the value ranges of the current frame and over frames) and
// vector variables (three scalar components and a magnitude).
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <string>

#include "grids/grid.hpp"

namespace viewer {

// Kind bits of a variable.
constexpr std::int32_t kFluidValues = 0x1;
constexpr std::int32_t kFieldValues = 0x2;
constexpr std::int32_t kComponentValues = 0x4;

// The index of a unit category by its name, counted from 0 after "Dimensionless"; -1 for an
// empty name; -2 for a name that is no category ("Dimensionless" itself is none).
int UnitCategoryIndex(const std::string& name);

struct ValueRange {
  double min = -DBL_MAX, max = -DBL_MAX;  // the lowest double means unset
  Point3 min_at, max_at;
  bool IsSet() const { return min != -DBL_MAX || max != -DBL_MAX; }
};

class CSVarDescriptor {
 public:
  // Sets the name and, from the built-in table, caption, unit category and kind (kind 7 and no
  // unit when the name is not in the table).
  void SetName(const std::string& name, std::int32_t version);
  void SetFrameRange(double min, const Point3& min_at, double max, const Point3& max_at);
  void SetRawRange(double min, double max) {
    raw_.min = min;
    raw_.max = max;
  }
  void ResetOverallRange() { overall_ = ValueRange{}; }
  // True for component kinds whose inside holds field values, else the fluid bit.
  bool IsDefinedOn(int component_kind) const;

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  int unit_category() const { return unit_; }
  std::int32_t kind() const { return kind_; }
  void set_kind(std::int32_t kind) { kind_ = kind; }
  void set_caption(std::string caption) { caption_ = std::move(caption); }
  void set_unit_category(int unit) { unit_ = unit; }
  const ValueRange& frame_range() const { return frame_; }
  const ValueRange& overall_range() const { return overall_; }
  const ValueRange& raw_range() const { return raw_; }

  // The range the user works in and the palette's part of it.
  double domain_min = 0, domain_max = 0, palette_min = 0, palette_max = 0;

 private:
  std::string name_, caption_;
  int unit_ = -1;
  std::int32_t kind_ = 7;
  ValueRange frame_, overall_, raw_;
};

class CVVarDescriptor {
 public:
  void SetName(const std::string& name, std::int32_t version);
  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  const std::string& magnitude_caption() const { return magnitude_caption_; }
  const std::string& flux_caption() const { return flux_caption_; }
  const std::string& full_flux_caption() const { return full_flux_caption_; }
  int unit_category() const { return unit_; }
  // The category of both fluxes through a plane (-1: none known).
  int flux_unit_category() const { return flux_unit_; }
  std::int32_t kind() const { return kind_; }
  void set_kind(std::int32_t kind) { kind_ = kind; }

  std::array<CSVarDescriptor*, 3> components{};  // not owned
  CSVarDescriptor* magnitude = nullptr;          // not owned; added after the variable table
  double min = 0, max = 0;                       // the magnitude's range

 private:
  std::string name_, caption_, magnitude_caption_, flux_caption_, full_flux_caption_;
  int unit_ = -1;
  int flux_unit_ = -1;
  std::int32_t kind_ = 7;
};

}  // namespace viewer
