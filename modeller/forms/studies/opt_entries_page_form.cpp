#include "modeller/forms/studies/opt_entries_page_form.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/unstaged_marks.hpp"
#include "modeller/forms/studies/opt_center_ids.hpp"
#include "modeller/model/tree/node_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/studies/cmd_parameter.hpp"
#include "modeller/studies/opt_center.hpp"
#include "modeller/studies/param_property_table.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/studies/study_kinds.hpp"

namespace modeller {

namespace {

namespace oc = opt_center_controls;
constexpr int kStatusLine = 10926;
constexpr const char* kUndefined = "(undefined)";  // 1221
constexpr const char* kObjectiveKinds[] = {"Minimize", "Maximize"};
constexpr const char* kRelations[] = {"<=", "==", ">="};

struct KindRow {
  OptEntryKind kind;
  const char* title;
  COptCenterEntriesPageForm::Ids ids;
};
// The grids' and buttons' dialog ids; the three editors' ids are ours (docs/reference.md).
constexpr KindRow kKinds[] = {
    {OptEntryKind::kParameter, "Parameterization", {10867, 11272, 11273, 0, 10864, 10865, 10866}},
    {OptEntryKind::kObjective, "Objective Function", {10874, 11274, 11275, 11276, 10875, 10876, 10877}},
    {OptEntryKind::kConstraint, "Constraints", {10790, 11277, 11278, 11279, 10818, 10943, 10944}},
};

const KindRow& RowOf(OptEntryKind kind) {
  for (const KindRow& row : kKinds)
    if (row.kind == kind) return row;
  throw std::logic_error("entries page: no such kind");
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

COptCenterEntriesPageForm::COptCenterEntriesPageForm(OptEntryKind kind, CKelviaDoc& doc, COptCenter& center,
                                                     OptObjectChooser choose)
    : CSettingsPageForm(RowOf(kind).title), kind_(kind), doc_(doc), center_(center), choose_(std::move(choose)) {}


const COptCenterEntriesPageForm::Ids& COptCenterEntriesPageForm::ControlIds() const { return RowOf(kind_).ids; }

FormControl& COptCenterEntriesPageForm::C(CSettingsSheetForm& sheet, int id) const {
  FormControl* c = sheet.Controls().FindIn(id, page_);
  if (c == nullptr) throw std::logic_error("entries page: no control " + std::to_string(id));
  return *c;
}

void COptCenterEntriesPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  page_ = page;
  const Ids& ids = ControlIds();
  sheet.AddChoiceBox(ids.grid, page, {});
  sheet.AddChoiceBox(ids.column1, page, {});
  sheet.AddChoiceBox(ids.column2, page, {});
  if (ids.value != 0) sheet.AddEdit(ids.value, page);
  for (int id : {ids.add, ids.remove, ids.removeAll}) sheet.AddButtonOn(id, page);
  if (kind_ == OptEntryKind::kParameter) sheet.AddButtonOn(kParametersButton, page);
  sheet.AddEdit(kStatusLine, page).enabled = false;
}

int COptCenterEntriesPageForm::Count() const {
  switch (kind_) {
    case OptEntryKind::kParameter: return center_.GetParamInstanceCount();
    case OptEntryKind::kObjective: return center_.GetObjFuncInstanceCount();
    case OptEntryKind::kConstraint: return center_.GetConstraintInstanceCount();
  }
  return 0;
}

CNodeObj* COptCenterEntriesPageForm::ObjectOf(int row) const {
  switch (kind_) {
    case OptEntryKind::kParameter: return center_.GetParamInstance(row).object.get();
    case OptEntryKind::kObjective: return center_.GetObjFuncInstance(row).object.get();
    case OptEntryKind::kConstraint: return center_.GetConstraintInstance(row).object.get();
  }
  return nullptr;
}

std::int32_t COptCenterEntriesPageForm::IdOf(int row) const {
  switch (kind_) {
    case OptEntryKind::kParameter: return center_.GetParamInstance(row).property;
    case OptEntryKind::kObjective: return center_.GetObjFuncInstance(row).function;
    case OptEntryKind::kConstraint: return center_.GetConstraintInstance(row).constraint;
  }
  return -1;
}

bool COptCenterEntriesPageForm::Supports(const CNodeObj* object, std::int32_t id) const {
  if (object == nullptr) return true;
  switch (kind_) {
    case OptEntryKind::kParameter: return object->IsParamSupported(id);
    case OptEntryKind::kObjective: return object->IsObjFuncSupported(id);
    case OptEntryKind::kConstraint: return object->IsConstraintSupported(id);
  }
  return false;
}

bool COptCenterEntriesPageForm::MapHas(const CNodeObj* object, std::int32_t id) const {
  switch (kind_) {
    case OptEntryKind::kParameter: return center_.HasCasePart(object, id);
    case OptEntryKind::kObjective: return center_.HasObjFuncPart(object, id);
    case OptEntryKind::kConstraint: return center_.HasConstraintPart(object, id);
  }
  return false;
}

void COptCenterEntriesPageForm::Changed() { MarkStudyChanged(doc_); }

void COptCenterEntriesPageForm::Load(CSettingsSheetForm& sheet) {
  // Constraints bound an optimisation only.
  const bool available = kind_ != OptEntryKind::kConstraint || center_.studyType == 1;
  const Ids& ids = ControlIds();
  for (int id : {ids.grid, ids.column1, ids.column2, ids.value, ids.add, ids.remove, ids.removeAll})
    if (id != 0) C(sheet, id).enabled = available;
  FillGrid(sheet);
}

void COptCenterEntriesPageForm::FillGrid(CSettingsSheetForm& sheet) {
  const common::CUnitsTable& units = *sheet.Sheet().units;
  rows_.clear();
  invalid_.clear();
  FormControl& grid = C(sheet, ControlIds().grid);
  grid.items.clear();
  for (int r = 0; r < Count(); ++r) {
    const CNodeObj* object = ObjectOf(r);
    std::vector<std::string> cells{object != nullptr ? object->GetName() : std::string()};
    std::string why;
    bool valid = false;
    switch (kind_) {
      case OptEntryKind::kParameter: {
        const COptCaseInstance& e = center_.GetParamInstance(r);
        cells.push_back(e.property >= 0 ? GetParamPropertyName(e.property) : std::string());
        cells.push_back(e.parameter ? e.parameter->GetName() : std::string(kUndefined));
        valid = ValidateParamInstance(e, why);
        break;
      }
      case OptEntryKind::kObjective: {
        const CObjFuncInstance& e = center_.GetObjFuncInstance(r);
        cells.push_back(e.function >= 0 ? GetObjFuncKindName(e.function) : std::string());
        cells.push_back(kObjectiveKinds[e.kind == 1 ? 1 : 0]);
        cells.push_back(Format("%.2f", e.weight));
        valid = e.Validate(why);
        break;
      }
      case OptEntryKind::kConstraint: {
        const CConstraintInstance& e = center_.GetConstraintInstance(r);
        const std::int32_t category = e.constraint >= 0 ? GetConstraintKindType(e.constraint) : -1;
        cells.push_back(e.constraint >= 0 ? GetConstraintKindName(e.constraint) : std::string());
        cells.push_back(kRelations[e.relation <= 2 ? e.relation : 0]);
        cells.push_back(Format("%.8f", category >= 0 ? units.FromSICurrent(category, e.bound, false) : e.bound));
        cells.push_back(category >= 0 ? units.Category(category).CurrentUnit().name : std::string());
        valid = e.Validate(why);
        break;
      }
    }
    grid.items.push_back(cells.front());
    rows_.push_back(std::move(cells));
    invalid_.push_back(!valid);
  }
  if (grid.value >= Count()) grid.value = Count() - 1;
  if (grid.value < 0 && Count() > 0) grid.value = 0;
  std::erase_if(selected_, [this](int row) { return row >= Count(); });
  LoadEditors(sheet);
  CheckCurrentRow(sheet);
}

void COptCenterEntriesPageForm::LoadEditors(CSettingsSheetForm& sheet) {
  const Ids& ids = ControlIds();
  const int row = C(sheet, ids.grid).value;
  FormControl& column1 = C(sheet, ids.column1);
  FormControl& column2 = C(sheet, ids.column2);
  column1.items.clear();
  column1Ids_.clear();
  column2.items.clear();
  column2Names_.clear();
  column1.value = column2.value = -1;
  if (row < 0 || row >= Count()) return;
  const CNodeObj* object = ObjectOf(row);
  const std::int32_t end = kind_ == OptEntryKind::kParameter   ? ParamPropertyEnd()
                           : kind_ == OptEntryKind::kObjective ? kObjFuncKindCount
                                                               : kConstraintKindCount;
  for (std::int32_t id = 0; id < end; ++id) {
    if (kind_ == OptEntryKind::kParameter && !IsParamPropertyId(id)) continue;
    if (!Supports(object, id)) continue;
    if (id == IdOf(row)) column1.value = static_cast<int>(column1Ids_.size());
    column1Ids_.push_back(id);
    column1.items.push_back(kind_ == OptEntryKind::kParameter   ? GetParamPropertyName(id)
                            : kind_ == OptEntryKind::kObjective ? GetObjFuncKindName(id)
                                                                : GetConstraintKindName(id));
  }
  switch (kind_) {
    case OptEntryKind::kParameter: {
      const COptCaseInstance& e = center_.GetParamInstance(row);
      if (e.property < 0) break;
      // A new parameter first, then the library's parameters of the property's unit category,
      // in library order.
      column2.items.push_back(kNewParameterItem);
      const CCmdParametersLib& lib = GetCmdParametersLib(doc_);
      for (int i = 0; i < lib.Count(); ++i) {
        if (lib.At(i)->GetType() != GetParamPropertyType(e.property)) continue;
        if (e.parameter.get() == lib.At(i)) column2.value = static_cast<int>(column2Names_.size()) + 1;
        column2Names_.push_back(lib.At(i)->GetName());
        column2.items.push_back(lib.At(i)->GetName());
      }
      break;
    }
    case OptEntryKind::kObjective:
      column2.items = {kObjectiveKinds[0], kObjectiveKinds[1]};
      column2.value = center_.GetObjFuncInstance(row).kind == 1 ? 1 : 0;
      C(sheet, ids.value).text = rows_[static_cast<std::size_t>(row)][3];
      break;
    case OptEntryKind::kConstraint:
      column2.items = {kRelations[0], kRelations[1], kRelations[2]};
      column2.value = static_cast<int>(center_.GetConstraintInstance(row).relation);
      C(sheet, ids.value).text = rows_[static_cast<std::size_t>(row)][3];
      break;
  }
}

void COptCenterEntriesPageForm::CheckCurrentRow(CSettingsSheetForm& sheet) {
  const int row = C(sheet, ControlIds().grid).value;
  std::string why;
  if (row >= 0 && row < Count()) {
    switch (kind_) {
      case OptEntryKind::kParameter: ValidateParamInstance(center_.GetParamInstance(row), why); break;
      case OptEntryKind::kObjective: center_.GetObjFuncInstance(row).Validate(why); break;
      case OptEntryKind::kConstraint: center_.GetConstraintInstance(row).Validate(why); break;
    }
  }
  C(sheet, kStatusLine).text = why;
}

Check COptCenterEntriesPageForm::ChooseInRow(CSettingsSheetForm& sheet, int id) {
  const Ids& ids = ControlIds();
  const int row = C(sheet, ids.grid).value;
  if (id == ids.grid) {
    selected_.clear();
    LoadEditors(sheet);
    CheckCurrentRow(sheet);
    return std::nullopt;
  }
  if (row < 0 || row >= Count()) return std::nullopt;
  const int item = C(sheet, id).value;
  const CNodeObj* object = ObjectOf(row);
  if (id == ids.column1 && item >= 0 && item < static_cast<int>(column1Ids_.size())) {
    const std::int32_t old = IdOf(row), chosen = column1Ids_[static_cast<std::size_t>(item)];
    if (chosen != old && MapHas(object, old)) center_.settingsChanged = 1;
    const std::int32_t shown = CategoryOf(row);
    switch (kind_) {
      case OptEntryKind::kParameter: center_.GetParamInstance(row).property = chosen; break;
      case OptEntryKind::kObjective: center_.GetObjFuncInstance(row).function = chosen; break;
      case OptEntryKind::kConstraint: center_.GetConstraintInstance(row).constraint = chosen; break;
    }
    ReadBoundBack(sheet, row, shown);
  } else if (id == ids.column2 && item >= 0) {
    if (kind_ == OptEntryKind::kParameter && item <= static_cast<int>(column2Names_.size())) {
      COptCaseInstance& e = center_.GetParamInstance(row);
      std::string name;
      if (item > 0) {
        name = column2Names_[static_cast<std::size_t>(item - 1)];
      } else if (parameterDialogs_.select && !parameterDialogOpen_ && e.property >= 0) {
        parameterDialogOpen_ = true;
        name = parameterDialogs_.select(GetParamPropertyType(e.property));
        parameterDialogOpen_ = false;
      }
      // The entry takes the library's parameter of that name; the map stays as it is.
      CCmdParameter* chosen = name.empty() ? nullptr : GetCmdParametersLib(doc_).FindByName(name);
      if (chosen == nullptr) {
        FillGrid(sheet);
        return std::nullopt;
      }
      e.parameter.reset(chosen);
    } else if (kind_ == OptEntryKind::kObjective) {
      CObjFuncInstance& e = center_.GetObjFuncInstance(row);
      const std::uint32_t chosen = item == 1 ? 1 : 0;
      if (chosen != e.kind && MapHas(object, e.function)) center_.UpdateObjFuncInCases(object, e.function, chosen, e.weight);
      e.kind = chosen;
    } else if (kind_ == OptEntryKind::kConstraint && item <= 2) {
      CConstraintInstance& e = center_.GetConstraintInstance(row);
      const auto chosen = static_cast<std::uint32_t>(item);
      if (chosen != e.relation && MapHas(object, e.constraint))
        center_.UpdateConstraintInCases(object, e.constraint, chosen, e.bound);
      e.relation = chosen;
    }
  } else {
    return std::nullopt;
  }
  Changed();
  FillGrid(sheet);
  return std::nullopt;
}

void COptCenterEntriesPageForm::TakeTypedValue(CSettingsSheetForm& sheet, int id) {
  const Ids& ids = ControlIds();
  const int row = C(sheet, ids.grid).value;
  if (id != ids.value || ids.value == 0 || row < 0 || row >= Count()) return;
  // A text that is no number is dropped without a word.
  double typed = 0;
  if (!common::ParseDouble(C(sheet, id).text.c_str(), typed)) return;
  const CNodeObj* object = ObjectOf(row);
  if (kind_ == OptEntryKind::kObjective) {
    CObjFuncInstance& e = center_.GetObjFuncInstance(row);
    if (typed != e.weight && MapHas(object, e.function)) center_.UpdateObjFuncInCases(object, e.function, e.kind, typed);
    e.weight = typed;
  } else {
    CConstraintInstance& e = center_.GetConstraintInstance(row);
    const std::int32_t category = e.constraint >= 0 ? GetConstraintKindType(e.constraint) : -1;
    const double si = category >= 0 ? sheet.Sheet().units->ToSICurrent(category, typed, false) : typed;
    if (si != e.bound && MapHas(object, e.constraint)) center_.UpdateConstraintInCases(object, e.constraint, e.relation, si);
    e.bound = si;
  }
  Changed();
  const std::string kept = C(sheet, id).text;
  FillGrid(sheet);
  C(sheet, id).text = kept;  // the field keeps what is being typed
}

PressOutcome COptCenterEntriesPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (event.Typed()) {
    TakeTypedValue(sheet, id);
    return std::nullopt;
  }
  if (event.Chosen()) return ChooseInRow(sheet, id);
  const Ids& ids = ControlIds();
  FormControl& grid = C(sheet, ids.grid);
  if (id == ids.add) {
    const std::vector<CNodeObj*> chosen = choose_ ? choose_() : std::vector<CNodeObj*>{};
    for (CNodeObj* object : chosen) {
      const int at = Count();
      switch (kind_) {
        case OptEntryKind::kParameter: center_.InsertParamInstance(at, nullptr).object.reset(object); break;
        case OptEntryKind::kObjective: center_.InsertObjFuncInstance(at, nullptr).object.reset(object); break;
        case OptEntryKind::kConstraint: center_.InsertConstraintInstance(at, nullptr).object.reset(object); break;
      }
    }
    if (!chosen.empty()) {
      Changed();
      grid.value = Count() - 1;
    }
    FillGrid(sheet);
    return PressOutcome::Done(false);
  }
  if (id == ids.remove) {
    if (RemoveSelected(sheet)) Changed();
    FillGrid(sheet);
    return PressOutcome::Done(false);
  }
  if (id == kParametersButton && kind_ == OptEntryKind::kParameter) {
    // The library may have changed; the entries keep their parameters, the project is not marked.
    if (parameterDialogs_.manage && !parameterDialogOpen_) {
      parameterDialogOpen_ = true;
      parameterDialogs_.manage();
      parameterDialogOpen_ = false;
    }
    FillGrid(sheet);
    return PressOutcome::Done(false);
  }
  if (id == ids.removeAll) {
    if (Count() == 0) return PressOutcome::Done(false);
    if (sheet.Ask(kMsgRemoveAllItems, common::PromptButtons::YesNo) != common::PromptAnswer::Yes)
      return PressOutcome::Done(false);
    switch (kind_) {
      case OptEntryKind::kParameter: center_.RemoveAllParamInstances(); break;
      case OptEntryKind::kObjective: center_.RemoveAllObjFuncInstances(); break;
      case OptEntryKind::kConstraint: center_.RemoveAllConstraintInstances(); break;
    }
    Changed();
    grid.value = -1;
    FillGrid(sheet);
    return PressOutcome::Done(false);
  }
  return PressOutcome::Unknown();
}

void COptCenterEntriesPageForm::SelectRows(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int row) { return row < 0 || row >= Count(); }), rows.end());
  selected_ = std::move(rows);
}

bool COptCenterEntriesPageForm::RemoveSelected(CSettingsSheetForm& sheet) {
  std::vector<int> rows = selected_;
  if (rows.empty()) rows.push_back(C(sheet, ControlIds().grid).value);
  selected_.clear();
  bool removed = false;
  // From the last up, so that the rows still to go keep their indexes.
  for (auto at = rows.rbegin(); at != rows.rend(); ++at) {
    const int row = *at;
    // A row without an object stays (the row Insert made for the next object).
    if (row < 0 || row >= Count() || ObjectOf(row) == nullptr) continue;
    switch (kind_) {
      case OptEntryKind::kParameter: center_.RemoveParamInstance(row); break;
      case OptEntryKind::kObjective: center_.RemoveObjFuncInstance(row); break;
      case OptEntryKind::kConstraint: center_.RemoveConstraintInstance(row); break;
    }
    removed = true;
  }
  return removed;
}

std::int32_t COptCenterEntriesPageForm::CategoryOf(int row) const {
  if (kind_ != OptEntryKind::kConstraint || row < 0 || row >= Count() || IdOf(row) < 0) return -1;
  return GetConstraintKindType(IdOf(row));
}

// The bound as the row shows it stays what the user reads: a constraint (or object) of another
// unit category takes the shown number in that category's current unit.
void COptCenterEntriesPageForm::ReadBoundBack(CSettingsSheetForm& sheet, int row, std::int32_t shownCategory) {
  const std::int32_t category = CategoryOf(row);
  if (kind_ != OptEntryKind::kConstraint || category == shownCategory) return;
  if (row < 0 || row >= static_cast<int>(rows_.size()) || rows_[static_cast<std::size_t>(row)].size() < 4) return;
  double shown = 0;
  if (!common::ParseDouble(rows_[static_cast<std::size_t>(row)][3].c_str(), shown)) return;
  CConstraintInstance& e = center_.GetConstraintInstance(row);
  const double si = category >= 0 ? sheet.Sheet().units->ToSICurrent(category, shown, false) : shown;
  if (si != e.bound && MapHas(e.object.get(), e.constraint))
    center_.UpdateConstraintInCases(e.object.get(), e.constraint, e.relation, si);
  e.bound = si;
}

std::vector<std::string> COptCenterEntriesPageForm::Headings() const {
  switch (kind_) {
    case OptEntryKind::kParameter: return {"Kelvia Object", "Property", "Parameter"};
    case OptEntryKind::kObjective: return {"Kelvia Object", "Objective Function", "Type", "Weight"};
    case OptEntryKind::kConstraint:
      return {"Kelvia Object", "Constraint Function", "Constraint Type", "Constraint Value", "Units"};
  }
  return {};
}

COptCenterEntriesPageForm::CellEditor COptCenterEntriesPageForm::EditorOf(int row, int column) const {
  if (row < 0 || row >= Count()) return CellEditor::kNone;
  switch (column) {
    case 0: return CellEditor::kObject;
    case 1: return CellEditor::kList1;
    // The parameter list follows the property's unit category: none without a property.
    case 2: return kind_ == OptEntryKind::kParameter && IdOf(row) < 0 ? CellEditor::kNone : CellEditor::kList2;
    case 3: return kind_ == OptEntryKind::kParameter ? CellEditor::kNone : CellEditor::kText;
    case 4: return kind_ == OptEntryKind::kConstraint && IdOf(row) >= 0 ? CellEditor::kUnits : CellEditor::kNone;
    default: return CellEditor::kNone;
  }
}

CNodeObj* COptCenterEntriesPageForm::ObjectAt(int row) const { return row >= 0 && row < Count() ? ObjectOf(row) : nullptr; }

std::string COptCenterEntriesPageForm::PathOf(int row) const {
  const CNodeObj* object = ObjectAt(row);
  if (object == nullptr) return {};
  const CNodeObj* from = doc_.GetActiveContainer() != nullptr ? doc_.GetActiveContainer() : doc_.GetRoot();
  return GetNodePath(object, from, true);
}

bool COptCenterEntriesPageForm::IsUsable(int row) const {
  std::string why;
  switch (kind_) {
    case OptEntryKind::kParameter: return ValidateParamInstance(center_.GetParamInstance(row), why);
    case OptEntryKind::kObjective: return center_.GetObjFuncInstance(row).Validate(why);
    case OptEntryKind::kConstraint: return center_.GetConstraintInstance(row).Validate(why);
  }
  return false;
}

void COptCenterEntriesPageForm::SetObjects(CSettingsSheetForm& sheet, const std::vector<CNodeObj*>& objects) {
  const int row = C(sheet, ControlIds().grid).value;
  if (objects.empty() || row < 0 || row >= Count()) return;
  CNodeObj* const old = ObjectOf(row);
  const std::int32_t id = IdOf(row);
  const std::int32_t shown = CategoryOf(row);
  if ((objects.size() > 1 || objects.front() != old) && MapHas(old, id)) center_.settingsChanged = 1;
  const auto give = [this](int at, CNodeObj* object) {
    switch (kind_) {
      case OptEntryKind::kParameter: center_.GetParamInstance(at).object.reset(object); break;
      case OptEntryKind::kObjective: center_.GetObjFuncInstance(at).object.reset(object); break;
      case OptEntryKind::kConstraint: center_.GetConstraintInstance(at).object.reset(object); break;
    }
  };
  give(row, objects.front());
  if (objects.size() == 1 && id >= 0 && !Supports(objects.front(), id)) {
    switch (kind_) {
      case OptEntryKind::kParameter: center_.GetParamInstance(row).property = -1; break;
      case OptEntryKind::kObjective: center_.GetObjFuncInstance(row).function = -1; break;
      case OptEntryKind::kConstraint: center_.GetConstraintInstance(row).constraint = -1; break;
    }
    ReadBoundBack(sheet, row, shown);
  }
  for (std::size_t i = 1; i < objects.size(); ++i) {
    const int at = row + static_cast<int>(i);
    switch (kind_) {
      case OptEntryKind::kParameter: center_.InsertParamInstance(at, &center_.GetParamInstance(row)); break;
      case OptEntryKind::kObjective: center_.InsertObjFuncInstance(at, &center_.GetObjFuncInstance(row)); break;
      case OptEntryKind::kConstraint: center_.InsertConstraintInstance(at, &center_.GetConstraintInstance(row)); break;
    }
    give(at, objects[i]);
  }
  Changed();
  FillGrid(sheet);
}

std::vector<std::string> COptCenterEntriesPageForm::UnitChoices(CSettingsSheetForm& sheet, int row, int& current) const {
  current = -1;
  if (kind_ != OptEntryKind::kConstraint || row < 0 || row >= Count() || IdOf(row) < 0) return {};
  const std::int32_t category = GetConstraintKindType(IdOf(row));
  const common::CUnitsTable& units = *sheet.Sheet().units;
  if (category < 0 || category >= units.CategoryCount()) return {};
  std::vector<std::string> names;
  for (const common::CUnitDef& unit : units.Category(category).units) names.push_back(unit.name);
  current = units.Category(category).current;
  return names;
}

void COptCenterEntriesPageForm::ChooseUnit(CSettingsSheetForm& sheet, int row, int unit) {
  int current = -1;
  const std::vector<std::string> names = UnitChoices(sheet, row, current);
  if (unit < 0 || unit >= static_cast<int>(names.size()) || unit == current) return;
  sheet.Sheet().units->Category(GetConstraintKindType(IdOf(row))).current = unit;
  // The whole program shows the category in the new unit.
  if (sheet.Sheet().unitsChanged) sheet.Sheet().unitsChanged();
  FillGrid(sheet);
}

void COptCenterEntriesPageForm::InsertKey(CSettingsSheetForm& sheet) {
  if (Count() > 0 && !IsUsable(Count() - 1)) return;
  switch (kind_) {
    case OptEntryKind::kParameter: center_.InsertParamInstance(-1, nullptr); break;
    case OptEntryKind::kObjective: center_.InsertObjFuncInstance(-1, nullptr); break;
    case OptEntryKind::kConstraint: center_.InsertConstraintInstance(-1, nullptr); break;
  }
  C(sheet, ControlIds().grid).value = Count() - 1;
  FillGrid(sheet);
}

void COptCenterEntriesPageForm::DeleteKey(CSettingsSheetForm& sheet) {
  (void)RemoveSelected(sheet);
  FillGrid(sheet);
}

}  // namespace modeller
