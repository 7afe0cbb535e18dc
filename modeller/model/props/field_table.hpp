// A property set declared once: one row per field, read by the archive, the defaults, copying,
// equality, the parameters, the forms of the dialogs and the information page. A kind keeps in
// its own code only what its fields alone do not say (derived values, conversions of old records,
// the shape of its solver copy).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "common/archive/archive.hpp"

namespace modeller {

class CModelProps;
class CProps_HSx;
class CDependentPropImpl;
class IModelDocument;

enum class FieldType : std::uint8_t {
  kI32,           // std::int32_t
  kF64,           // double
  kDependent,     // CDependentPropImpl: a constant or a table
  kDependentObj,  // CDependentPropObjImpl: a table of other objects' temperatures
  kHeatSource,    // Ref<CProps_HSx>: an inner heat-source set, stored as an object
  kHeatSource2D,  // Ref<CProps_HS2>: the same, kept a 2D source (a stored one of another class gives its values)
  kText,          // std::string (its default is the kind's: empty here)
  kFlagByte,      // std::int32_t 0 or 1, stored as one byte
};

namespace field_flags {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kNotLoaded = 1u << 0;        // stored, but a load puts back its default
inline constexpr std::uint32_t kNotCopied = 1u << 1;        // a copy keeps its own value
inline constexpr std::uint32_t kDocumentDefault = 1u << 2;  // the rule reads the document the set joins
inline constexpr std::uint32_t kExtensive = 1u << 3;        // scales with an element's share of the object
inline constexpr std::uint32_t kThreeAxes = 1u << 4;        // one value answers the x, y and z parameters
inline constexpr std::uint32_t kNotStored = 1u << 5;        // kept in the set only (a run's numbering)
inline constexpr std::uint32_t kParamReadOnly = 1u << 6;    // its parameter is read, never offered or set
inline constexpr std::uint32_t kComparedByKind = 1u << 8;   // equality is the kind's (some choices, or none)
inline constexpr std::uint32_t kLoadAdjusted = 1u << 9;     // a load may put it right with others (a direction)
inline constexpr std::uint32_t kSortedByValue = 1u << 10;   // its table is kept in the order of its values
// The dialogs refuse the bound itself (a conductivity of 0), stored records keep taking it.
inline constexpr std::uint32_t kAboveMin = 1u << 11;
inline constexpr std::uint32_t kBelowMax = 1u << 12;
// A colour kept as red in its low byte, then green and blue: reports show its three parts.
inline constexpr std::uint32_t kColour = 1u << 13;
// An emissivity: the dialogs take neither 0 nor 1.
inline constexpr std::uint32_t kOpenRange = kAboveMin | kBelowMax;
}  // namespace field_flags

// The default of a field that is not a plain value: reads the program's settings, and the
// document once the set belongs to one (null before).
using FieldDefaultRule = double (*)(const IModelDocument* document);
using FieldAccess = void* (*)(CModelProps& set);

inline constexpr std::uint32_t kFieldStillStored = std::numeric_limits<std::uint32_t>::max();
inline constexpr double kNoFieldLimit = std::numeric_limits<double>::infinity();

struct PropField {
  const char* name;    // as the dialogs, parameter lists and information page show it
  const char* member;  // the member it is kept in
  FieldAccess at;
  FieldType type;
  std::int32_t unit = -1;  // units-table category (unit_categories), -1 without one
  double value = 0.0;      // the default, unless `rule` gives it
  FieldDefaultRule rule = nullptr;
  double min = -kNoFieldLimit, max = kNoFieldLimit;  // the accepted range (inclusive)
  // The schema versions whose records hold it; rows are in the order of the record.
  std::uint32_t first = 0, last = kFieldStillStored;
  std::int32_t param = -1;  // the parameter identifier, -1 without one
  std::uint32_t flags = field_flags::kNone;
  // The parameter's name where the parameter is not the field itself but the kind's, worked out
  // from it (a side's ambient pressure: the document's plus the side's gauge pressure).
  const char* param_name = nullptr;
  // Where the dialogs' own bound lies above the range's (a temperature above 0 K, which the range
  // takes down to the category's reach): they take only values above it, stored records keep the
  // range.
  double above = -kNoFieldLimit;

  bool StoredIn(std::uint32_t schema) const { return !Has(field_flags::kNotStored) && first <= schema && schema <= last; }
  bool StoredNow() const { return !Has(field_flags::kNotStored) && last == kFieldStillStored; }
  bool Has(std::uint32_t flag) const { return (flags & flag) != 0; }
  bool InRange(double v) const { return v >= min && v <= max; }
  bool IsInnerSet() const { return type == FieldType::kHeatSource || type == FieldType::kHeatSource2D; }
  // The parameter identifiers it answers: none, one, or three axes.
  bool AnswersParam(std::int32_t id) const {
    return param >= 0 && (id == param || (Has(field_flags::kThreeAxes) && id > param && id <= param + 2));
  }
};

using PropFields = std::span<const PropField>;

// The rows of a shared part followed by a kind's own (a fan part and an enclosure fan's sides).
template <std::size_t A, std::size_t B>
constexpr std::array<PropField, A + B> JoinFields(const PropField (&first)[A], const PropField (&second)[B]) {
  std::array<PropField, A + B> all{};
  for (std::size_t i = 0; i < A; ++i) all[i] = first[i];
  for (std::size_t i = 0; i < B; ++i) all[A + i] = second[i];
  return all;
}

// The row a member's table gives a name to, for callers that look a field up.
const PropField* FindField(PropFields fields, const char* member);
const PropField* FindParamField(PropFields fields, std::int32_t id);

// Driven by the rows: the current record of the fields (after the kind's own base part), a
// record of `schema` (rows it does not hold, and those not loaded, take their defaults), the
// defaults, a copy, equality.
void WriteFields(PropFields fields, CModelProps& set, common::Archive& ar);
// The fields a record of `schema` holds, as its rows say (what ReadFields of that schema takes).
void WriteFieldsOfSchema(PropFields fields, CModelProps& set, common::Archive& ar, std::uint32_t schema);
void ReadFields(PropFields fields, CModelProps& set, common::Archive& ar, std::uint32_t schema);
void SetFieldDefaults(PropFields fields, CModelProps& set);
// The document's defaults of a new set joining it (its ambient temperature, say).
void ApplyDocumentDefaults(PropFields fields, CModelProps& set, const IModelDocument& document);
void CopyFields(PropFields fields, CModelProps& to, const CModelProps& from);
bool FieldsEqual(PropFields fields, const CModelProps& a, const CModelProps& b);
// Extensive fields (and inner heat sources) times `scale`, for an element's solver copy.
void ScaleFields(PropFields fields, CModelProps& set, double scale);

// The inner heat source of an inner-set field; null for other fields or a set without one.
CProps_HSx* InnerHeatSource(const PropField& field, const CModelProps& set);

// A field's value as a number (a table's constant value); false for a field that has none.
bool GetFieldValue(const PropField& field, const CModelProps& set, double& out);
// The value of the set's row kept in `member`, as the set's kind declares it; false for a kind
// without that row.
bool GetMemberValue(const CModelProps& set, const char* member, double& out);
// Sets a number in the field (a table is switched off, kept); false outside its range.
bool SetFieldValue(const PropField& field, CModelProps& set, double value);

// The parameter functions of a set through its rows (IParamProperty's convention: 1 done, 0 not).
bool FieldParamSupported(PropFields fields, const CModelProps& set, std::int32_t id);
std::int32_t GetFieldParam(PropFields fields, const CModelProps& set, std::int32_t id, double& out);
std::int32_t SetFieldParam(PropFields fields, CModelProps& set, std::int32_t id, double value);
// The same with a table: a dependent field takes it whole, an inner heat source decides.
std::int32_t GetFieldParamDependent(PropFields fields, const CModelProps& set, std::int32_t id, CDependentPropImpl& out);
std::int32_t SetFieldParamDependent(PropFields fields, CModelProps& set, std::int32_t id, const CDependentPropImpl& value);

}  // namespace modeller

// A row's member name and accessor: PropField{.name = "...", PROP_MEMBER(CProps_X, value), ...}.
#define PROP_MEMBER(KIND, MEMBER) \
  .member = #MEMBER, .at = [](::modeller::CModelProps& set) -> void* { return &static_cast<KIND&>(set).MEMBER; }
