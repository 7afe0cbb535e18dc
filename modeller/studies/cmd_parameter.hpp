// Model parameters of the studies: a named list of candidate values of one quantity (in SI), or
// a formula over other parameters, and the project's library of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/archive/archive.hpp"
#include "common/archive/record_of.hpp"
#include "common/model-base/obj_base.hpp"

namespace modeller {

enum CmdParameterKind : std::int32_t { kParamIndependent = 0, kParamLinked = 1, kParamFunction = 2 };

class CCmdParameter : public common::RecordOf<CCmdParameter, 0, common::CObjBase> {
 public:
  static const common::ClassInfo kClass;
  void serialize(common::Archive& ar) override;

  CCmdParameter() = default;
  // The copy points at the same arguments and dependents as the source.
  CCmdParameter(const CCmdParameter&) = default;
  CCmdParameter* Clone() const { return new CCmdParameter(*this); }

  int AddValue(double value);
  // 0 (out untouched) when the index is not below the count.
  int GetValue(int index, double& out) const;
  int SetValue(int index, const double& value);
  // 0 for an empty list or an index past the end; a negative index removes nothing and gives 1.
  int RemoveValue(int index);
  int ClearValues();
  int GetValueCount() const { return static_cast<int>(values_.size()); }
  const std::vector<double>& Values() const { return values_; }
  // 0 (out untouched) for an empty list or a function parameter, whose values are no range.
  int GetMinValue(double& out) const;
  int GetMaxValue(double& out) const;

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::int32_t GetType() const { return type_; }
  void SetType(std::int32_t type) { type_ = type; }
  std::int32_t GetKind() const { return kind_; }
  void SetKind(std::int32_t kind) { kind_ = kind; }
  const std::string& GetFormula() const { return formula_; }
  void SetFormula(std::string formula) { formula_ = std::move(formula); }

  // The caller keeps the two link arrays inverse by calling both.
  void AddArgument(CCmdParameter* p) { arguments_.push_back(p); }
  void AddDependent(CCmdParameter* p) { dependents_.push_back(p); }
  bool HasArgument(const CCmdParameter* p) const;
  int GetArgumentCount() const { return static_cast<int>(arguments_.size()); }
  CCmdParameter* GetArgument(int i) const { return arguments_.at(static_cast<std::size_t>(i)); }
  int GetDependentCount() const { return static_cast<int>(dependents_.size()); }
  CCmdParameter* GetDependent(int i) const { return dependents_.at(static_cast<std::size_t>(i)); }
  void Unlink();

  // Before SetName, while the parameter still has its old name: the formulas of its function
  // dependents take the new name wherever the old one stands as a whole name.
  void RenameInFormulas(const std::string& new_name);

 private:
  std::string name_;
  std::int32_t type_ = -1;
  std::vector<double> values_;
  // Plain pointers: the library keeps the parameters alive.
  std::vector<CCmdParameter*> arguments_;
  std::vector<CCmdParameter*> dependents_;
  std::string formula_;
  std::int32_t kind_ = kParamIndependent;
};

// A formula with every whole-name occurrence of `old_name` (letter case and blanks around it
// ignored) replaced by `new_name`.
std::string RenameInFormula(const std::string& formula, const std::string& old_name, const std::string& new_name);

// A counted list of archived parameters; a parameter written before is stored as a reference.
void ReadCmdParameterArray(common::Archive& ar, std::vector<CCmdParameter*>& list);
void WriteCmdParameterArray(common::Archive& ar, const std::vector<CCmdParameter*>& list);

class CCmdParametersLib : public common::RecordOf<CCmdParametersLib, 0> {
 public:
  static const common::ClassInfo kClass;
  void serialize(common::Archive& ar) override;

  CCmdParametersLib() = default;
  ~CCmdParametersLib() override { Clear(); }
  CCmdParametersLib(const CCmdParametersLib&) = delete;
  CCmdParametersLib& operator=(const CCmdParametersLib&) = delete;

  int Count() const { return static_cast<int>(params_.size()); }
  CCmdParameter* At(int i) const { return params_.at(static_cast<std::size_t>(i)); }
  // Takes a reference on the parameter.
  void Add(CCmdParameter* p);
  // Unlinks the parameter and releases the library's reference.
  void Remove(CCmdParameter* p);
  // Exact, case-sensitive match.
  CCmdParameter* FindByName(const std::string& name) const;
  bool Holds(const CCmdParameter* p) const;
  void Clear();

 private:
  std::vector<CCmdParameter*> params_;
};

}  // namespace modeller
