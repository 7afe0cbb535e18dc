#include "modeller/model/tree/piece_linear_func.hpp"

#include <algorithm>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "common/model-base/json_access.hpp"

namespace modeller {

const common::ClassInfo CPieceLinearFunc::kClass =
    common::ClassOf<CPieceLinearFunc>("CPieceLinearFunc", &common::CObjBase::kClass, CPieceLinearFunc::kSchema);
namespace {
const common::ClassRegistration reg_table(CPieceLinearFunc::kClass);
}

CPieceLinearFunc::CPieceLinearFunc(const CPieceLinearFunc& other, double value_factor, double argument_factor) {
  Reserve(other.points_.size());
  for (TPlfPoint p : other.points_) {
    if (value_factor != 1.0) p.value *= value_factor;
    if (argument_factor != 1.0) p.argument *= argument_factor;
    points_.push_back(p);
  }
}

void CPieceLinearFunc::Reserve(std::size_t count) {
  if (count > points_.capacity()) points_.reserve(std::max<std::size_t>({16, 2 * points_.capacity(), count}));
}

void CPieceLinearFunc::Add(double argument, double value) {
  Reserve(points_.size() + 1);
  points_.push_back({argument, value});
}

void CPieceLinearFunc::InsertAt(std::int32_t index, const TPlfPoint& p) {
  Reserve(points_.size() + 1);
  index = std::clamp(index, 0, GetCount());
  points_.insert(points_.begin() + index, p);
}

double CPieceLinearFunc::MaxValue() const {
  double m = points_.front().value;
  for (const auto& p : points_) m = p.value > m ? p.value : m;
  return m;
}

double CPieceLinearFunc::MinValue() const {
  double m = points_.front().value;
  for (const auto& p : points_) m = p.value < m ? p.value : m;
  return m;
}

double CPieceLinearFunc::MinArgument() const {
  double m = points_.front().argument;
  for (const auto& p : points_) m = p.argument < m ? p.argument : m;
  return m;
}

void CPieceLinearFunc::WriteTable(ITableWriter& writer) const {
  writer.BeginTable(GetCount());
  for (std::int32_t i = 0; i < GetCount(); ++i) writer.Point(i, points_[i].argument, points_[i].value);
}

void CPieceLinearFunc::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(GetCount());
    for (const auto& p : points_) {
      ar.writeF64(p.argument);
      ar.writeF64(p.value);
    }
    return;
  }
  common::CheckObjectSchema(ar, kSchema);
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, 16);
  Reserve(points_.size() + n);
  for (std::uint32_t i = 0; i < n; ++i) {
    const double a = ar.readF64();
    points_.push_back({a, ar.readF64()});
  }
}

void CPieceLinearFunc::ToJson(common::Json& o) const {
  o["Size"] = GetCount();
  common::Json args = common::Json::array(), values = common::Json::array();
  for (const auto& p : points_) {
    args.push_back(p.argument);
    values.push_back(p.value);
  }
  o["Argument"] = std::move(args);
  o["Value"] = std::move(values);
}

void CPieceLinearFunc::FromJson(const common::Json& o) {
  if (!o.is_object()) return;
  const auto args = o.find("Argument");
  const auto values = o.find("Value");
  if (args == o.end() || values == o.end() || !args->is_array() || !values->is_array()) return;
  // The stated "Size" is only a hint: room is taken for the points that are actually there.
  const std::size_t n = std::min(args->size(), values->size());
  Reserve(points_.size() + n);
  for (std::size_t i = 0; i < n; ++i) {
    double x = 0, y = 0;
    if (common::JsonFiniteDouble((*args)[i], x) && common::JsonFiniteDouble((*values)[i], y)) points_.push_back({x, y});
  }
}

void CPlfEditor::SetFunction(CPieceLinearFunc* table) {
  table_.reset(table);
  Sort();
}

void CPlfEditor::Sort() {
  if (!table_) return;
  auto& pts = table_->Points();
  std::stable_sort(pts.begin(), pts.end(), [&](const TPlfPoint& a, const TPlfPoint& b) { return Key(a) < Key(b); });
}

std::int32_t CPlfEditor::Insert(const TPlfPoint& p) {
  if (!table_) return -1;
  auto& pts = table_->Points();
  const auto it =
      std::upper_bound(pts.begin(), pts.end(), p, [&](const TPlfPoint& a, const TPlfPoint& b) { return Key(a) < Key(b); });
  if (it != pts.begin() && Key(*(it - 1)) == Key(p)) return -1;
  const auto index = static_cast<std::int32_t>(it - pts.begin());
  table_->InsertAt(index, p);
  return index;
}

std::int32_t CPlfEditor::ReplacePoint(std::int32_t index, const TPlfPoint& p) {
  if (!table_) return -1;
  const bool inside = index >= 0 && index < table_->GetCount();
  TPlfPoint saved{};
  if (inside) {
    saved = table_->At(index);
    table_->RemoveAt(index);
  }
  const std::int32_t at = Insert(p);
  if (at < 0 && inside) table_->InsertAt(index, saved);
  return at;
}

std::int32_t CPlfEditor::RemoveRows(std::int32_t first, std::int32_t count) {
  if (!table_) return first < 0 ? 0 : first;
  std::int64_t from = first, n = count;
  if (from < 0) {
    n += from;
    from = 0;
  }
  const std::int64_t size = table_->GetCount();
  if (n <= 0 || from >= size) return first < 0 ? 0 : first;
  n = std::min(n, size - from);
  auto& pts = table_->Points();
  pts.erase(pts.begin() + from, pts.begin() + from + n);
  return table_->GetCount();
}

}  // namespace modeller
