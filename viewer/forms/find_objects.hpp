// "Find Object" without its window: the criteria (the application keeps the last ones for the
// program's run and hands them to the dialog), and the search
// of the model tree, then the probes, by name, component type and power.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace viewer {
class CPlot3DDoc;
class CObjManNode;
}  // namespace viewer

namespace viewer::forms {

enum NameRule { kIgnoreName = 0, kExactName = 1, kPartialName = 2, kPartialPath = 3 };
enum PowerRule { kIgnorePower = 0, kNonZeroPower = 1, kZeroPower = 2, kPowerAbove = 3, kPowerBelow = 4 };

struct FindCriteria {
  int name_rule = kPartialName;
  std::string name;
  bool case_sensitive = false;
  int power_rule = kIgnorePower;
  double power = 0;       // W
  bool match_type = true;
  std::int32_t type_code = 1;  // "Solid Block"
};

struct FoundObject {
  std::string path;
  const CObjManNode* node;
};
// Every matching node not hidden, its full path in its own case, the model's first, then the
// probes'.
std::vector<FoundObject> FindObjects(const CPlot3DDoc& doc, const FindCriteria& criteria);

// Which fields the rules leave open: the name and its case box, the type list, the power.
struct FindEnabling {
  bool name, type, power;
};
FindEnabling FindFieldsEnabled(const FindCriteria& criteria);

}  // namespace viewer::forms
