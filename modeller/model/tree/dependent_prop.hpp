// A property value that is a constant or follows a piecewise-linear table of another quantity,
// with a switch saying which is in force; the object form also names the objects whose
// temperatures drive the table.
#pragma once

#include <cstdint>
#include <string>

#include "common/archive/archive.hpp"
#include "common/model-base/json_serializer.hpp"
#include "modeller/model/tree/node_obj.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {

class CDependentPropImpl : public common::IJsonSerializer {
 public:
  CDependentPropImpl() = default;
  explicit CDependentPropImpl(double value) : value_(value) {}
  CDependentPropImpl(const CDependentPropImpl& other) { Assign(other); }
  CDependentPropImpl& operator=(const CDependentPropImpl& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  virtual ~CDependentPropImpl() = default;

  bool IsDependent() const { return dependent_; }
  double GetIndependentValue() const { return value_; }
  CPieceLinearFunc* GetFunction() const { return function_.get(); }
  bool GetDependenceFunc(Ref<CPieceLinearFunc>& out) const {
    out = function_;
    return static_cast<bool>(function_);
  }
  virtual bool IsEqual(const CDependentPropImpl& other) const;
  void AssignScaled(const CDependentPropImpl& source, double value_factor, double argument_factor);
  bool IsZero() const { return !dependent_ && value_ == 0.0; }
  std::int32_t GetSign() const;
  void SetValue(double value) {
    value_ = value;
    dependent_ = false;
  }
  void SetIndependentValue(double value) { value_ = value; }
  void SetDependenceFunc(CPieceLinearFunc* table) {
    function_.reset(table);
    dependent_ = table != nullptr;
  }
  void SetFunction(CPieceLinearFunc* table) {
    function_.reset(table);
    if (table == nullptr) dependent_ = false;
  }
  bool SetDependent(bool on);

  void Assign(const CDependentPropImpl& other);
  void Scale(double factor);
  void AddOffset(double offset);

  void WriteArchive(Archive& ar) const;
  void ReadArchive(Archive& ar);
  void FromJson(const Json& object) override;
  void ToJson(Json& object) const override;

 protected:
  void ReadValueAndFunction(Archive& ar, bool dependent);

  double value_ = 0.0;
  Ref<CPieceLinearFunc> function_;
  bool dependent_ = false;
};

class CDependentPropObjImpl : public CDependentPropImpl {
 public:
  static constexpr std::uint8_t kFormat = 2;

  CDependentPropObjImpl() = default;
  CDependentPropObjImpl(const CDependentPropObjImpl& other) : CDependentPropImpl() { Assign(other); }
  CDependentPropObjImpl& operator=(const CDependentPropObjImpl& other) {
    if (this != &other) Assign(other);
    return *this;
  }

  bool IsEqual(const CDependentPropImpl& other) const override;
  void Assign(const CDependentPropObjImpl& other);
  void SetObject(std::int32_t index, CNodeObj* node);
  CNodeObj* GetObject(std::int32_t index) const { return index == 0 || index == 1 ? objects_[index].get() : nullptr; }
  void SetConstantT2(double t2) { constant_t2_ = t2; }
  double GetConstantT2() const { return constant_t2_; }
  void SetMode(std::int32_t mode) { mode_ = mode; }
  std::int32_t GetMode() const { return mode_; }
  bool ArePathsPending() const { return paths_pending_; }
  const std::string& GetStoredPath(int i) const { return paths_[i]; }

  bool CheckObjects() const;
  // The object's path name below the document's model root (internal nodes left out), so that
  // what the solver is given does not depend on the group open in the views; empty when the
  // object is missing or not in the model.
  std::string GetObjectPath(std::int32_t index) const;
  void ResolveObjects(CNodeObj* root);

  void WriteArchive(Archive& ar) const;
  void ReadArchive(Archive& ar);

 private:
  std::string paths_[2];
  bool paths_pending_ = false;
  Ref<CNodeObj> objects_[2];
  double constant_t2_ = 0.0;
  std::int32_t mode_ = 0;
};

double GetDependentPropMax(const CDependentPropImpl& value, bool constant_only);
double GetDependentPropMin(const CDependentPropImpl& value, bool constant_only);
double GetDependentPropMinArgument(const CDependentPropImpl& value);
// Fails the read when a table in use has an argument below the one before it: the solver looks a
// table up by its argument (equal arguments make a step). "NAME argument 5 is below the argument
// 10 before it". Not for a table kept in the order of its values.
void RequireArgumentsInOrder(const common::Archive& ar, const std::string& table_name, const CDependentPropImpl& value);
// Older property-set forms: a bare double, or a counted table of pairs.
void ReadDependentPropFromDouble(Archive& ar, CDependentPropImpl& value);
void ReadDependentPropFromTable(Archive& ar, CDependentPropImpl& value);

}  // namespace modeller
