#include "modeller/app/script_params.hpp"

#include <charconv>
#include <cmath>

#include "common/text/text_helpers.hpp"
#include "common/units/number_text.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace {

ParamCommandResult Refused(std::string why) { return {false, std::move(why)}; }

const ParamRow* RowNamed(std::int32_t kind, const std::string& name) {
  const std::string wanted = common::LowerAscii(name);
  for (const ParamRow& row : GetKindParams(kind))
    if (row.name != nullptr && common::LowerAscii(row.name) == wanted) return &row;
  return nullptr;
}

bool HasUnit(const common::CUnitsTable& units, std::int32_t category) {
  return category >= 0 && category < units.CategoryCount();
}

std::string UnitName(const common::CUnitsTable& units, std::int32_t category) {
  return HasUnit(units, category) ? units.Category(category).CurrentUnit().name : std::string();
}

}  // namespace

ParamCommandResult RunParamCommand(CKelviaDoc& doc, CNodeObj* node, const std::string& path, const std::string& name,
                                   const std::optional<std::string>& value, const common::CUnitsTable& units) {
  CCompObj* comp = node != nullptr ? node->AsCompObj() : nullptr;
  if (comp == nullptr || comp->GetProps() == nullptr) return Refused("no component " + path);
  const std::int32_t kind = comp->GetProps()->GetKind();
  const ParamRow* row = RowNamed(kind, name);
  if (row == nullptr) return Refused(path + " has no parameter \"" + name + "\"");
  const std::string unit = UnitName(units, row->unit);
  if (!value) {
    double si = 0;
    if (comp->GetParam(row->id, si) == 0) return Refused("\"" + name + "\" of " + path + " has no value now");
    const double shown = HasUnit(units, row->unit) ? units.FromSICurrent(row->unit, si, false) : si;
    return {true, common::FormatDouble(shown) + (unit.empty() ? "" : " " + unit)};
  }
  double given = 0;
  const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), given);
  if (ec != std::errc() || end != value->data() + value->size() || !std::isfinite(given))
    return Refused("not a number: " + *value);
  if (!comp->IsParamSupported(row->id)) return Refused("\"" + name + "\" is not offered by " + path + " now");
  const double si = HasUnit(units, row->unit) ? units.ToSICurrent(row->unit, given, false) : given;
  // The range the dialogs and the project reader hold the field to.
  if (const PropField* field = ParamFieldRow(*comp->GetProps(), row->id))
    if (const std::optional<FieldLimit> broken = BrokenFieldLimit(*field, si)) {
      ParamCommandResult r = Refused("\"" + name + "\" of " + path + ": " + FieldLimitText(*field, *broken, units));
      r.refused = true;
      return r;
    }
  CCommit commit = doc.Commit(CommitKind::kEdit, "Set Parameter", comp);
  // As the object's dialog stores its values: the model's solver elements are made again from
  // them (a power from nothing is a new heat source).
  commit.Stage(Change::kValuesSet, comp);
  if (comp->SetParam(row->id, si) == 0) {
    commit.Revert();
    return Refused("\"" + name + "\" of " + path + " refuses " + *value);
  }
  commit.Push();
  return {true, "\"" + name + "\" = " + *value + (unit.empty() ? "" : " " + unit)};
}

namespace {

// Three lengths typed in the current length unit, in SI; the first text no length (or a
// negative one where `signed_ok` is false) is named.
std::optional<std::string> TypedLengths(const std::array<std::string, 3>& texts, const common::CUnitsTable& units,
                                        bool signed_ok, double si[3]) {
  for (std::size_t i = 0; i < 3; ++i) {
    double given = 0;
    const std::string& text = texts[i];
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), given);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(given) || (!signed_ok && !(given >= 0)))
      return text;
    si[i] = HasUnit(units, unit_categories::kLength) ? units.ToSICurrent(unit_categories::kLength, given, false) : given;
  }
  return std::nullopt;
}

}  // namespace

ParamCommandResult RunSizeCommand(CKelviaDoc& doc, CNodeObj* node, const std::string& path,
                                  const std::array<std::string, 3>& sizes, const common::CUnitsTable& units) {
  if (node == nullptr) return Refused("no object " + path);
  double si[3];
  if (const auto bad = TypedLengths(sizes, units, false, si)) return Refused("not a size: " + *bad);
  if (!doc.SetCurrentObject(node, true, true, true)) return Refused(path + " cannot be current");
  if (!doc.SetCurrentObjectSize(si))
    return Refused(path + " refuses the size " + sizes[0] + " x " + sizes[1] + " x " + sizes[2]);
  const std::string unit = UnitName(units, unit_categories::kLength);
  return {true, sizes[0] + " x " + sizes[1] + " x " + sizes[2] + (unit.empty() ? "" : " " + unit)};
}

ParamCommandResult RunPlaceCommand(CKelviaDoc& doc, CNodeObj* node, const std::string& path,
                                   const std::array<std::string, 3>& position, const common::CUnitsTable& units) {
  if (node == nullptr) return Refused("no object " + path);
  double si[3];
  if (const auto bad = TypedLengths(position, units, true, si)) return Refused("not a position: " + *bad);
  if (!doc.SetCurrentObject(node, true, true, true)) return Refused(path + " cannot be current");
  if (!doc.MoveCurrentObjectTo(si))
    return Refused(path + " cannot be placed at " + position[0] + ", " + position[1] + ", " + position[2]);
  const std::string unit = UnitName(units, unit_categories::kLength);
  return {true, position[0] + ", " + position[1] + ", " + position[2] + (unit.empty() ? "" : " " + unit)};
}

ParamCommandResult RunRenameCommand(CKelviaDoc& doc, CNodeObj* node, const std::string& path, const std::string& name) {
  if (node == nullptr) return Refused("no object " + path);
  if (!doc.SetCurrentObject(node, true, true, true)) return Refused(path + " cannot be current");
  if (!doc.RenameCurrentObject(name)) return Refused(path + " cannot be named \"" + name + "\"");
  return {true, "\"" + node->GetName() + "\""};
}

ParamCommandResult RunSideCommand(CKelviaDoc& doc, CNodeObj* node, const std::string& path, const std::string& side) {
  static constexpr const char* kSides[6] = {"x-min", "x-max", "y-min", "y-max", "z-min", "z-max"};
  if (node == nullptr) return Refused("no object " + path);
  const std::string wanted = common::LowerAscii(side);
  int index = -1;
  for (int i = 0; i < 6; ++i)
    if (wanted == kSides[i]) index = i;
  if (index < 0) return Refused("no side " + side + " (x-min, x-max, y-min, y-max, z-min or z-max)");
  if (!doc.SetCurrentObject(node, true, true, true)) return Refused(path + " cannot be current");
  if (!doc.MoveCurrentObjectToSide(index / 2, index % 2)) return Refused(path + " is on no side of the enclosure");
  return {true, path + " on " + kSides[index]};
}

ParamCommandResult RunTurnCommand(CKelviaDoc& doc, CNodeObj* node, const std::string& path, const std::string& axis,
                                  const std::string& turns) {
  if (node == nullptr) return Refused("no object " + path);
  const std::string a = common::LowerAscii(axis);
  if (a.size() != 1 || a[0] < 'x' || a[0] > 'z') return Refused("no axis " + axis + " (x, y or z)");
  int n = 0;
  const char* begin = turns.data() + (!turns.empty() && turns[0] == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(begin, turns.data() + turns.size(), n);
  if (ec != std::errc() || end != turns.data() + turns.size()) return Refused("not a number of quarter turns: " + turns);
  if (!doc.SetCurrentObject(node, true, true, true)) return Refused(path + " cannot be current");
  if (!doc.RotateCurrentObject(a[0] - 'x', n)) return Refused(path + " cannot be turned");
  return {true, path + " turned " + turns + " quarter turns about " + a};
}

}  // namespace modeller
