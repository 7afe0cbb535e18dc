// The findings of a model check: conflicts (a run is refused while any exists) and warnings (a
// run asks first), each naming its objects by "/" path text, never by pointer, so that a finding
// stays readable after the model changed under it.
#pragma once

#include <cstdint>
#include <string>

namespace modeller {

// Category bits a finding reports; a finding meets a mask when they share a bit.
namespace check_category {
inline constexpr std::int32_t kConflict = 1;
inline constexpr std::int32_t kWarning = 2;
inline constexpr std::int32_t kComponentConflicts = 4;  // recorded once per pair of paths
inline constexpr std::int32_t kPropertyWarnings = 16;   // the group of 128, 256 and 512
inline constexpr std::int32_t kGridLow = 32;
inline constexpr std::int32_t kGridHigh = 64;
inline constexpr std::int32_t kFanVelocity = 128;
inline constexpr std::int32_t kConductivity = 256;
inline constexpr std::int32_t kMiscellaneous = 512;
inline constexpr std::int32_t kCloselySpaced = 1024;
inline constexpr std::int32_t kPropertyConflicts = 2048;
inline constexpr std::int32_t kMates = 4096;
// What the status line adds to the warnings once the grid side has been checked.
inline constexpr std::int32_t kGridWarnings = kCloselySpaced | kGridHigh | kGridLow;
}  // namespace check_category

// The keys a finding names the two settings objects by instead of a path.
inline constexpr const char* kGlobalSettingsKey = "MRKR_GLOBALSETTINGS";
inline constexpr const char* kSolverSettingsKey = "MRKR_SOLVERSETTINGS";

class CModelError {
 public:
  virtual ~CModelError() = default;
  virtual std::int32_t GetCategory() const = 0;
  bool Meets(std::int32_t mask) const { return (GetCategory() & mask) != 0; }
};

// Two objects that may not stand as they are, or an object outside the enclosure.
class CComponentConflict final : public CModelError {
 public:
  enum Reason : std::int32_t { kOverlap = 0, kTooManyHeatSinks = 1, kConnectedRegions = 2 };
  std::int32_t GetCategory() const override { return check_category::kComponentConflicts | check_category::kConflict; }
  // The one line the pages show.
  std::string GetText() const;

  std::string path1, typeName1;
  std::int32_t geomKind1 = -1;  // -1: the enclosure or a grid zone
  std::string path2, typeName2;
  std::int32_t geomKind2 = -1;
  std::int32_t reason = kOverlap;
};

// A property choice that the solver cannot honour; `objectPath` may be a settings key.
class CCompPropsConflict final : public CModelError {
 public:
  std::int32_t GetCategory() const override { return check_category::kPropertyConflicts | check_category::kConflict; }
  std::string objectPath, objectName;
  std::int32_t code = 0;
  std::string text;  // the whole message, for the codes that carry their own (8 and 21)
};

// The line of a property conflict's code, as the check window lists it; empty for a code without
// one. `support_address` is named in the snapping conflict's request (none: the sentence names no
// address).
std::string PropertyConflictLine(const CCompPropsConflict& f, const std::string& support_address);

// Two object boundaries (or, on the solver grid, two grid lines) closer than the threshold.
class CCloseSpcWarning final : public CModelError {
 public:
  std::int32_t GetCategory() const override { return check_category::kCloselySpaced | check_category::kWarning; }
  std::string ownerPath, objectName;
  std::int32_t axis = 0;
  double position1 = 0.0, position2 = 0.0;  // m
  bool onSolverGrid = false;
};

// A mate of the document's mating groups that is not satisfied.
class CMatingWarning final : public CModelError {
 public:
  CMatingWarning(std::int32_t group, std::int32_t entry) : groupIndex(group), entryIndex(entry) {}
  std::int32_t GetCategory() const override { return check_category::kMates | check_category::kWarning; }
  std::int32_t groupIndex = 0, entryIndex = 0;
};

class CPropsFanVWarning final : public CModelError {
 public:
  std::int32_t GetCategory() const override {
    return check_category::kFanVelocity | check_category::kPropertyWarnings | check_category::kWarning;
  }
  std::string objectPath;
  double value = 0.0;  // m/s
};

class CPropsTCWarning final : public CModelError {
 public:
  std::int32_t GetCategory() const override {
    return check_category::kConductivity | check_category::kPropertyWarnings | check_category::kWarning;
  }
  std::string objectPath;
  double value = 0.0;  // W/(m K)
};

class CPropsMiscWarning final : public CModelError {
 public:
  std::int32_t GetCategory() const override {
    return check_category::kMiscellaneous | check_category::kPropertyWarnings | check_category::kWarning;
  }
  std::string text;       // the whole message
  std::string objectKey;  // a path, a settings key or empty
};

}  // namespace modeller
