// The study's property table: the property sets' parameters come from their fields' rows, the
// components' own from the studies' short list, under the numbers stored in projects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/studies/param_property_table.hpp"

namespace modeller::param_property_table_test {

namespace {

namespace u = unit_categories;

struct StoredRow {
  std::int32_t id;
  const char* name;
  std::int32_t unit;
};

// What projects saved before the join store under these numbers: the property sets' rows must
// keep naming them so, in the units their values were saved in.
const StoredRow kStoredPropRows[] = {
    {7, "Power", u::kPower},
    {8, "Flow Rate", u::kVolumetricFlowRate},
    {9, "Angular Velocity", u::kAngularVelocity},
    {10, "Thermal Conductivity, x", u::kThermalConductivity},
    {11, "Thermal Conductivity, y", u::kThermalConductivity},
    {12, "Thermal Conductivity, z", u::kThermalConductivity},
    {62, "Velocity", u::kVelocity},
    {63, "Cold Side Temperature", u::kTemperature},
    {64, "Current", u::kCurrent},
    {65, "Leads/Pins/Balls Area", u::kArea},
    {66, "Thermal Conductivity, Leads", u::kThermalConductivity},
    {67, "Specified Resistivity", u::kResistivity},
    {68, "Thermal Conductivity, Interface", u::kThermalConductivity},
    {69, "Resistance, J-B", u::kThermalResistance},
    {70, "Resistance, J-C", u::kThermalResistance},
    {71, "Ambient pressure", u::kPressure},
    {72, "Ambient temperature", u::kTemperature},
    {73, "Specified temperature", u::kTemperature},
    {74, "Specified heat flux", u::kHeatFlux},
    {75, "Specified power", u::kPower},
    {76, "Heat transfer coefficient", u::kHeatTransferCoefficient},
};

}  // namespace

TEST(ParamPropertyTable, PropertySetRowsKeepTheStoredNamesAndUnits) {
  for (const StoredRow& row : kStoredPropRows) {
    SCOPED_TRACE(row.id);
    EXPECT_TRUE(IsParamPropertyId(row.id));
    EXPECT_EQ(GetParamPropertyName(row.id), row.name);
    EXPECT_EQ(GetParamPropertyType(row.id), row.unit);
    EXPECT_FALSE(IsParamPropertyInteger(row.id));
  }
  EXPECT_EQ(ParamPropertyEnd(), 77);
  EXPECT_FALSE(IsParamPropertyId(77));
  EXPECT_EQ(GetParamPropertyName(77), "(undefined)");
}

// The studies list no property-set parameter of their own, and every kind declaring a number
// agrees with the table on its unit (a study's "Parameter Type" check reads that unit).
TEST(ParamPropertyTable, OneTableForEveryKindsParameters) {
  for (const StudyParamRow& own : ComponentParamRows())
    for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind)
      EXPECT_EQ(FindKindParam(kind, own.id), nullptr) << "kind " << kind << " declares " << own.id;
  int declared = 0;
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind)
    for (const ParamRow& row : GetKindParams(kind)) {
      SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(row.id));
      ++declared;
      EXPECT_TRUE(IsParamPropertyId(row.id));
      EXPECT_EQ(GetParamPropertyType(row.id), row.unit);
    }
  EXPECT_GT(declared, 21);
}

// A field given a parameter in a kind's rows is a study parameter without another edit; a
// number a component answers itself stays the component's.
TEST(ParamPropertyTable, AFieldAddedToAKindsRowsAppearsAsAStudyParameter) {
  const ParamRow kind0[] = {{param_ids::kPower, "Power", u::kPower}};
  const ParamRow kind1[] = {{80, "Fill Level", u::kLength}, {param_ids::kPositionX, "Offset", u::kNone},
                            {param_ids::kPower, "Heat", u::kHeatFlux}};
  const auto rows_of = [&](std::int32_t kind) -> std::span<const ParamRow> {
    if (kind == 0) return kind0;
    return kind1;
  };
  const std::vector<StudyParamRow> table = JoinParamRows(ComponentParamRows(), rows_of, 2);
  ASSERT_EQ(table.size(), 81u);
  EXPECT_EQ(table[80].id, 80);
  EXPECT_EQ(table[80].name, "Fill Level");
  EXPECT_EQ(table[80].unit, u::kLength);
  EXPECT_EQ(table[79].id, -1);
  EXPECT_EQ(table[0].name, "X Position");
  EXPECT_EQ(table[0].unit, u::kLength);
  EXPECT_EQ(table[7].name, "Power");
  EXPECT_EQ(table[7].unit, u::kPower);
  EXPECT_EQ(table[13].name, "Number of Fins");
  EXPECT_TRUE(table[13].whole);
  EXPECT_EQ(table[62].id, -1);  // no kind of this table declares it
}

TEST(ParamPropertyTable, ComponentRowsAndCategories) {
  EXPECT_EQ(GetParamPropertyName(3), "dx Size");
  EXPECT_EQ(GetParamPropertyName(6), "Enable/Disable Object");
  EXPECT_TRUE(IsParamPropertyInteger(46));
  EXPECT_FALSE(IsParamPropertyInteger(3));
  EXPECT_EQ(GetParamPropertyName(-1), "(undefined)");
  EXPECT_TRUE(IsParamPropertyType(u::kLength));
  EXPECT_TRUE(IsParamPropertyType(u::kNone));
  EXPECT_FALSE(IsParamPropertyType(u::kTime));
}

}  // namespace modeller::param_property_table_test
