// Field types of the record parser. Each stores the values it parsed, one group per section
// occurrence, and is read back through a cursor over the groups. A value that is absent, does
// not parse or breaks the field's validity rule is stored as the kind's missing marker.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/missing.hpp"
#include "parser/line_stream.hpp"

namespace crestle {

enum class ValueKind : std::uint32_t { Range = 0, List = 1, Any = 2 };

class CValueType {
 public:
  explicit CValueType(ValueKind kind) : kind_(kind) {}
  virtual ~CValueType() = default;
  CValueType(const CValueType&) = delete;
  CValueType& operator=(const CValueType&) = delete;

  // Parses one field and appends it to the open group; false when the line held nothing more.
  virtual bool Read(LineStream& stream) = 0;
  virtual std::size_t GetCount() const = 0;  // values in the group under the cursor
  virtual std::size_t GetGroupCount() const = 0;
  virtual std::size_t GetOpenCount() const = 0;
  virtual void AddMissing() = 0;
  virtual void BeginGroup() = 0;
  virtual void EndGroup() = 0;
  virtual void Rewind() = 0;
  virtual void NextGroup() = 0;

  ValueKind Kind() const { return kind_; }

 private:
  ValueKind kind_;
};

// The group storage shared by the three field kinds.
template <class T>
class CTypedValue : public CValueType {
 public:
  using CValueType::CValueType;

  std::size_t GetCount() const override { return cursor_ < groups_.size() ? groups_[cursor_].size() : 0; }
  std::size_t GetGroupCount() const override { return groups_.size(); }
  std::size_t GetOpenCount() const override { return open_.size(); }
  void AddMissing() override { open_.push_back(Missing()); }
  void BeginGroup() override { open_.clear(); }
  void EndGroup() override {
    groups_.push_back(std::move(open_));
    open_.clear();
  }
  void Rewind() override { cursor_ = 0; }
  void NextGroup() override {
    if (cursor_ < groups_.size()) ++cursor_;
  }
  const T& GetValue(std::size_t index) const { return groups_.at(cursor_).at(index); }

 protected:
  virtual T Missing() const = 0;
  void Append(T value) { open_.push_back(std::move(value)); }

 private:
  std::vector<std::vector<T>> groups_;
  std::vector<T> open_;
  std::size_t cursor_ = 0;  // == groups_.size(): no group under the cursor
};

class CIntValue final : public CTypedValue<std::int32_t> {
 public:
  CIntValue() : CTypedValue(ValueKind::Any) {}
  CIntValue(std::int32_t lower, std::int32_t upper)
      : CTypedValue(ValueKind::Range), lower_(lower), upper_(upper) {}
  explicit CIntValue(std::vector<std::int32_t> allowed)
      : CTypedValue(ValueKind::List), allowed_(std::move(allowed)) {}
  bool Read(LineStream& stream) override;

 private:
  std::int32_t Missing() const override { return MissingInt; }
  std::int32_t lower_ = 0, upper_ = 0;
  std::vector<std::int32_t> allowed_;
};

class CFloatValue final : public CTypedValue<double> {
 public:
  CFloatValue() : CTypedValue(ValueKind::Any) {}
  CFloatValue(double lower, double upper) : CTypedValue(ValueKind::Range), lower_(lower), upper_(upper) {}
  explicit CFloatValue(std::vector<double> allowed)
      : CTypedValue(ValueKind::List), allowed_(std::move(allowed)) {}
  bool Read(LineStream& stream) override;
  // The value times factor: a length in metres; a missing value stays missing.
  double GetScaled(std::size_t index, double factor) const {
    const double v = GetValue(index);
    return IsMissing(v) || IsMissing(factor) ? MissingReal : v * factor;
  }

 private:
  double Missing() const override { return MissingReal; }
  double lower_ = 0, upper_ = 0;
  std::vector<double> allowed_;
};

class CStringValue final : public CTypedValue<std::string> {
 public:
  CStringValue() : CTypedValue(ValueKind::Any) {}
  explicit CStringValue(std::vector<std::string> allowed)
      : CTypedValue(ValueKind::List), allowed_(std::move(allowed)) {}
  bool Read(LineStream& stream) override;

 private:
  std::string Missing() const override { return {}; }
  std::vector<std::string> allowed_;
};

// Standard formatted extraction of a number, as a text stream reads one: optional sign, digits,
// decimal point, exponent; stops at the first character that cannot continue it. False when no
// number could be made (the characters looked at are consumed) or it overflows the type.
bool ExtractDouble(LineStream& stream, double& value);
bool ExtractFloat(LineStream& stream, float& value);

}  // namespace crestle
