#include "modeller/forms/frame/linear_func_form.hpp"

#include "common/units/units_table.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

CLinearFuncDlgForm::CLinearFuncDlgForm(const common::CUnitsTable* units, const CPieceLinearFunc* table, bool by_value)
    : units_(units), editor_(by_value) {
  edited_.reset(table != nullptr ? table->Clone() : new CPieceLinearFunc);
  editor_.SetFunction(edited_.get());
}

void CLinearFuncDlgForm::SetColumns(std::string title, TableColumn argument, TableColumn value, bool swap) {
  title_ = std::move(title);
  columns_[0] = std::move(argument);
  columns_[1] = std::move(value);
  swap_ = swap;
}

std::string CLinearFuncDlgForm::ColumnCaption(int index) const {
  const TableColumn& column = Column(index);
  if (column.category < 0 || units_ == nullptr) return column.name;
  return column.name + " (" + units_->Category(column.category).CurrentUnit().name + ")";
}

double CLinearFuncDlgForm::Shown(int column, double si) const {
  const int category = columns_[column].category;
  if (category < 0 || units_ == nullptr) return si;
  return units_->FromSICurrent(category, si, column == 0 && argumentDifference_);
}

double CLinearFuncDlgForm::ToSI(int column, double shown) const {
  const int category = columns_[column].category;
  if (category < 0 || units_ == nullptr) return shown;
  return units_->ToSICurrent(category, shown, column == 0 && argumentDifference_);
}

void CLinearFuncDlgForm::SetAltitudeAdjust(bool available, double factor, bool on) {
  altitudeAvailable_ = available && factor != 0;
  altitudeFactor_ = factor;
  altitudeOn_ = altitudeAvailable_ && on;
}

void CLinearFuncDlgForm::GetPoint(std::int32_t index, double& x, double& y) const {
  const TPlfPoint& p = Point(index);
  const double argument = Shown(0, altitudeOn_ ? p.argument * altitudeFactor_ : p.argument), value = Shown(1, p.value);
  x = swap_ ? value : argument;
  y = swap_ ? argument : value;
}

TPlfPoint CLinearFuncDlgForm::FromAxes(double x, double y) const {
  return swap_ ? TPlfPoint{ToSI(0, y), ToSI(1, x)} : TPlfPoint{ToSI(0, x), ToSI(1, y)};
}

void CLinearFuncDlgForm::SelectPoint(std::int32_t index) { selected_ = index < 0 ? 0 : index; }

std::int32_t CLinearFuncDlgForm::MovePoint(std::int32_t index, double x, double y) {
  if (index < 0 || index >= GetPointCount() || !Editable()) return index;
  const std::int32_t at = editor_.ReplacePoint(index, FromAxes(x, y));
  if (at < 0) return index;  // onto another point's key: it stays where it was
  selected_ = at;
  return at;
}

std::int32_t CLinearFuncDlgForm::AddPoint(double x, double y) { return InsertPoint(FromAxes(x, y)); }

std::int32_t CLinearFuncDlgForm::InsertPoint(const TPlfPoint& point) {
  if (!Editable()) return -1;
  const std::int32_t at = editor_.Insert(point);
  if (at >= 0) selected_ = at;
  return at;
}

void CLinearFuncDlgForm::DeletePoint(std::int32_t index) {
  if (index < 0 || index >= GetPointCount() || !Editable()) return;
  editor_.RemoveRows(index, 1);
  if (selected_ >= GetPointCount()) selected_ = GetPointCount() > 0 ? GetPointCount() - 1 : 0;
}

void CLinearFuncDlgForm::RemoveAll() {
  if (!Editable()) return;
  editor_.RemoveRows(0, GetPointCount());
  selected_ = 0;
}

Check CLinearFuncDlgForm::Confirm() {
  if (!check_) return std::nullopt;
  for (std::int32_t i = 0; i < GetPointCount(); ++i) {
    const int message = check_(Point(i).argument, Point(i).value);
    if (message == 0) continue;
    selected_ = i;
    return Refusal{message, FormMessageText(message), linear_func_controls::kGrid};
  }
  return std::nullopt;
}

int CheckArgumentNotNegativeValuePositive(double argument, double value) {
  if (argument < 0) return form_messages::kTableArgumentNegative;
  return value > 0 ? 0 : form_messages::kTableValueNotPositive;
}

void ApplyEditedTable(CDependentPropImpl& value, const CPieceLinearFunc& edited) {
  if (edited.GetCount() == 0) {
    // A table without points is no dependence: the value is the constant again.
    value.SetFunction(nullptr);
    return;
  }
  value.SetDependenceFunc(edited.Clone());
}

}  // namespace modeller
