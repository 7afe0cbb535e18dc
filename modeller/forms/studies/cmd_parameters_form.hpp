// "Optimization Parameters" without a window: the project's model parameters listed, one shown
// in the form (name, type, dependency, link, formula, values in the type's current unit), and
// the buttons that add, update and remove them. The library changes at once (no undo step);
// every change marks the project modified. Manage mode hides OK; selection mode returns the
// parameter chosen on OK (of the filter's type).
//
// The values grid is the edit 10848: its rows joined by ";" (the grid's empty last row left
// out); a row that is no number is dropped, as the grid's cell editor refuses it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CCmdParameter;
class CCmdParametersLib;

namespace cmd_parameters_controls {
inline constexpr int kList = 10830, kName = 10831, kType = 10832, kDependency = 10833, kLinked = 10836,
                     kFormula = 10837, kAdd = 10838, kUpdate = 10839, kRemove = 10840, kSteps = 10841,
                     kRemoveAll = 10843, kMin = 10844, kMax = 10845, kAddDistribution = 10846, kValues = 10848,
                     kRemoveAllValues = 10859, kStepSize = 10922, kDistributionKind = 10924;
}

namespace cmd_parameters_messages {
inline constexpr int kInvalidName = 1116, kInfluences = 1120, kUsedInCases = 1119, kChooseLink = 1121,
                     kFunctionNames = 1123, kCannotEvaluate = 1124, kTypeInUse = 1125, kSelectParameter = 1126,
                     kDependencyInUse = 1127, kLinkSelf = 1128, kLinkCounts = 1219, kWrongType = 1227, kMinMax = 1229,
                     kStepSize = 1230, kSteps = 1231, kUpdateIt = 1233, kRemoveAllAsk = 1118, kSomeKept = 1228;
}

// The dialog's fixed text of a message number; empty for another number.
std::string CmdParametersMessage(int id);

enum class ParametersMode { kManage = 0, kSelect = 1 };

struct ParametersDlgContext {
  CKelviaDoc* doc = nullptr;         // marked modified (may be null)
  CCmdParametersLib* lib = nullptr;  // required
  ParametersMode mode = ParametersMode::kManage;
  std::int32_t typeFilter = -1;  // selection mode: the unit category asked for
  CCmdParameter* preselected = nullptr;
  // The "Name Conflict" dialog: true with the free name typed (none: cancelled).
  std::function<bool(const std::function<bool(const std::string&)>& is_free, const std::string& name,
                     std::string& new_name)>
      resolveConflict;
};

class CCmdParametersDlgForm : public CPropDlgBaseForm {
 public:
  // host.units and host.prompt are required; host.doc stays null (the dialog stores nothing at OK).
  CCmdParametersDlgForm(FormHost host, ParametersDlgContext context);

  // The chosen parameter once the dialog ended with OK; null otherwise.
  CCmdParameter* Result() const { return Accepted() ? chosen_ : nullptr; }
  // The list's rows' parameters, in library order.
  const std::vector<CCmdParameter*>& Rows() const { return rows_; }
  const std::vector<std::int32_t>& TypeCategories() const { return type_categories_; }
  // "Values (UNIT)" for the selected type; "Values " with none selected.
  const std::string& ValuesCaption() const { return values_caption_; }
  // The grid's rows, the empty last one included.
  const std::vector<std::string>& ValueRows() const { return value_rows_; }
  bool UpdatePending() const;

 protected:
  void OnOpen() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  bool RevertChanges() override;

 private:
  // The values typed as rows (each one number), or a name or formula typed: the row waits for
  // Update.
  void FollowTyped(int id);
  FormControl& C(int id) { return *Control(id); }
  void FillList();
  void FillLinked();
  void SelectType(std::int32_t category);
  std::int32_t SelectedType();
  void OnTypeChange();
  void ApplyDependencyRule();
  void ApplyDistributionKind();
  void ShowParameter(const CCmdParameter& p);
  void ShowEmpty();
  void SetUpdate(bool enabled) { Enable(cmd_parameters_controls::kUpdate, enabled); }
  void SetValueRows(std::vector<std::string> rows, bool show = true);
  void ReadDistributionField(int id, double& member);
  Check ApplyForm(CCmdParameter& p, bool updating);
  int CheckFormula(CCmdParameter& p);
  Check Add();
  Check UpdateRow(int row);
  Check Remove();
  void RemoveAll();
  Check AddDistribution();
  void SelectRow(int row);
  void AskToUpdate(int row);
  void MarkModified();
  void EnableOk(bool enabled);
  bool Ask(int message, const std::string& text, int buttons_ok_cancel);

  ParametersDlgContext context_;
  std::vector<CCmdParameter*> rows_;
  std::vector<CCmdParameter*> linked_;  // the "Linked with" items
  std::vector<std::int32_t> type_categories_;
  std::vector<std::string> value_rows_{""};
  std::string values_caption_;
  CCmdParameter* chosen_ = nullptr;
  int selected_row_ = -1;  // the row the list showed before a selection change
  double steps_ = 2.0, min_ = 0.0, max_ = 1.0, step_size_ = 0.25;
};

}  // namespace modeller
