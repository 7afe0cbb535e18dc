// A table of (argument, value) points that a dependent value follows: time or temperature
// against power, temperature, pressure, ...; stored, scaled, sorted by its editors and written
// for the solver, which alone interpolates it.
#pragma once

#include <cstdint>
#include <vector>

#include "common/archive/record_of.hpp"
#include "common/model-base/json_serializer.hpp"
#include "common/model-base/obj_base.hpp"

namespace modeller {

struct TPlfPoint {
  double argument = 0.0;
  double value = 0.0;
  bool operator==(const TPlfPoint&) const = default;
};

class ITableWriter {
 public:
  virtual void BeginTable(std::int32_t count) = 0;
  virtual void Point(std::int32_t index, double argument, double value) = 0;

 protected:
  ~ITableWriter() = default;
};

class CPieceLinearFunc : public common::RecordOf<CPieceLinearFunc, 0, common::CObjBase>,
                         public common::IJsonSerializer {
 public:
  static const common::ClassInfo kClass;

  CPieceLinearFunc() = default;
  CPieceLinearFunc(const CPieceLinearFunc& other, double value_factor, double argument_factor);
  void serialize(common::Archive& ar) override;
  void FromJson(const common::Json& object) override;
  void ToJson(common::Json& object) const override;
  CPieceLinearFunc* Clone() const { return new CPieceLinearFunc(*this, 1.0, 1.0); }

  std::int32_t GetCount() const { return static_cast<std::int32_t>(points_.size()); }
  const TPlfPoint& At(std::int32_t i) const { return points_[i]; }
  TPlfPoint& At(std::int32_t i) { return points_[i]; }
  void Add(double argument, double value);
  void InsertAt(std::int32_t index, const TPlfPoint& p);
  void RemoveAt(std::int32_t index) { points_.erase(points_.begin() + index); }
  const std::vector<TPlfPoint>& Points() const { return points_; }
  std::vector<TPlfPoint>& Points() { return points_; }
  bool SamePoints(const CPieceLinearFunc& other) const { return points_ == other.points_; }

  double MaxValue() const;
  double MinValue() const;
  double MinArgument() const;
  void WriteTable(ITableWriter& writer) const;

 private:
  void Reserve(std::size_t count);
  std::vector<TPlfPoint> points_;
};

// Edits a table and keeps it sorted by argument (or by value).
class CPlfEditor {
 public:
  explicit CPlfEditor(bool by_value) : by_value_(by_value) {}
  void SetFunction(CPieceLinearFunc* table);
  std::int32_t GetCount() const { return table_ ? table_->GetCount() : 0; }
  const TPlfPoint* GetItem(std::int32_t i) const { return &table_->At(i); }
  std::int32_t Insert(const TPlfPoint& p);
  std::int32_t ReplacePoint(std::int32_t index, const TPlfPoint& p);
  std::int32_t RemoveRows(std::int32_t first, std::int32_t count);
  void SetArgument(std::int32_t index, double argument) { table_->At(index).argument = argument; }
  void Sort();

 private:
  double Key(const TPlfPoint& p) const { return by_value_ ? p.value : p.argument; }
  bool by_value_;
  common::Ref<CPieceLinearFunc> table_;
};

}  // namespace modeller
