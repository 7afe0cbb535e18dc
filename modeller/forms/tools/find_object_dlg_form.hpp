// "Find Object": the nodes of the open project found by name (exact, part of the name, part of
// the path), component type and power, listed by their paths in tree order. A clicked row becomes
// the current object; "&Select Found Items" selects or deselects every listed node. The search
// settings outlive the dialog for the rest of the program's run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modeller/forms/tools/tool_dlg_form.hpp"

namespace modeller {

class CNodeObj;

namespace find_controls {
inline constexpr int kTypeList = 10101, kTypeMode = 10102, kCount = 10103, kText = 10104, kCaseSensitive = 10105,
                     kNameMode = 10106, kPowerValue = 10107, kPowerMode = 10108, kPowerLabel = 10109,
                     kResults = 10110, kFind = 10111, kSelectFound = 11244;
inline constexpr int kDialog = 196;
}  // namespace find_controls

// The settings the dialog shows again when it next opens (the component type excepted).
struct FindObjectSettings {
  std::int32_t nameMode = 0;  // 0 ignore, 1 exact, 2 part of the name, 3 part of the path
  std::string text;
  std::int32_t caseSensitive = 0;
  std::int32_t typeMode = 0;  // 0 ignore, 1 match the chosen type
  std::int32_t type = 0;      // index in the sorted type list
  std::int32_t powerMode = 0;  // 0 ignore, 1 non-zero, 2 zero, 3 smallest above, 4 largest below
  double power = 0;            // W
  std::int32_t selectFound = 0;
};

struct FoundNode {
  std::string path;
  CNodeObj* node;
};

class CFindObjectDlgForm : public CToolDlgForm {
 public:
  CFindObjectDlgForm(CKelviaDoc* doc, FormHost host);
  int DialogId() const override { return find_controls::kDialog; }

  const std::vector<FoundNode>& Found() const { return found_; }
  // A row clicked: its node becomes current; false for a row outside the list.
  bool ChooseRow(std::size_t row);

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  void Search();
  void ApplySelection();
  void Remember();

  FindObjectSettings settings_;
  bool select_clicked_ = false;  // the check box was clicked in this run of the dialog
  std::vector<FoundNode> found_;
};

}  // namespace modeller
