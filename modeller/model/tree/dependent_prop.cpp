#include "modeller/model/tree/dependent_prop.hpp"

#include <cmath>

#include "common/archive/value_range.hpp"
#include "common/model-base/json_access.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

using common::ArchiveCause;

bool CDependentPropImpl::IsEqual(const CDependentPropImpl& o) const {
  if (!(value_ == o.value_) || dependent_ != o.dependent_) return false;
  if (!function_ != !o.function_) return false;
  return !function_ || function_->SamePoints(*o.function_);
}

void CDependentPropImpl::AssignScaled(const CDependentPropImpl& source, double value_factor, double argument_factor) {
  dependent_ = source.dependent_;
  value_ = source.value_ * value_factor;
  if (!source.function_) {
    function_.reset();
    dependent_ = false;
  } else if (value_factor == 0.0) {
    function_.reset();
    dependent_ = false;
  } else {
    function_.reset(new CPieceLinearFunc(*source.function_, value_factor, argument_factor));
  }
}

std::int32_t CDependentPropImpl::GetSign() const {
  if (!dependent_ || !function_ || function_->GetCount() == 0) return value_ > 0 ? 1 : value_ < 0 ? -1 : 0;
  const double lo = function_->MinValue(), hi = function_->MaxValue();
  if (lo < 0 && hi <= 0) return -1;
  if (lo >= 0 && hi > 0) return 1;
  return 0;
}

bool CDependentPropImpl::SetDependent(bool on) {
  if (on && function_) {
    dependent_ = true;
    return true;
  }
  dependent_ = false;
  return !on;
}

void CDependentPropImpl::Assign(const CDependentPropImpl& other) {
  dependent_ = other.dependent_;
  value_ = other.value_;
  function_.reset(other.function_ ? other.function_->Clone() : nullptr);
}

void CDependentPropImpl::Scale(double factor) {
  value_ *= factor;
  if (function_)
    for (auto& p : function_->Points()) p.value *= factor;
}

void CDependentPropImpl::AddOffset(double offset) {
  value_ += offset;
  if (function_)
    for (auto& p : function_->Points()) p.value += offset;
}

void CDependentPropImpl::WriteArchive(Archive& ar) const {
  ar.writeU8(dependent_ ? 1 : 0);
  ar.writeF64(value_);
  ar.writeObject(function_.get());
}

void CDependentPropImpl::ReadValueAndFunction(Archive& ar, bool dependent) {
  value_ = ar.readF64();
  function_.reset();
  ReadCounted(ar, function_);
  // A switch stored without a table would point at nothing: the value loads as a constant.
  dependent_ = dependent && function_;
}

void CDependentPropImpl::ReadArchive(Archive& ar) { ReadValueAndFunction(ar, ar.readU8() != 0); }

void CDependentPropImpl::ToJson(Json& o) const {
  o["IsDependent"] = dependent_;
  o["IndependentValue"] = value_;
  if (function_) {
    Json& f = o["DependenceFunc"];
    f["Type"] = CPieceLinearFunc::kClass.name;
    function_->ToJson(f);
  }
}

void CDependentPropImpl::FromJson(const Json& o) {
  common::JsonGetBool(o, "IsDependent", dependent_);
  common::JsonGetDouble(o, "IndependentValue", value_);
  const Json f = common::JsonGetValue(o, "DependenceFunc");
  std::string type;
  if (f.is_object() && common::JsonGetString(f, "Type", type) && type == CPieceLinearFunc::kClass.name) {
    Ref<CPieceLinearFunc> table(new CPieceLinearFunc);
    table->FromJson(f);
    function_ = table;
  }
  if (!function_) dependent_ = false;
}

bool CDependentPropObjImpl::IsEqual(const CDependentPropImpl& other) const {
  if (!CDependentPropImpl::IsEqual(other)) return false;
  const auto* o = dynamic_cast<const CDependentPropObjImpl*>(&other);
  return o != nullptr && objects_[0].get() == o->objects_[0].get() && objects_[1].get() == o->objects_[1].get() &&
         constant_t2_ == o->constant_t2_ && mode_ == o->mode_;
}

void CDependentPropObjImpl::Assign(const CDependentPropObjImpl& other) {
  CDependentPropImpl::Assign(other);
  objects_[0] = other.objects_[0];
  objects_[1] = other.objects_[1];
  constant_t2_ = other.constant_t2_;
  mode_ = other.mode_;
}

void CDependentPropObjImpl::SetObject(std::int32_t index, CNodeObj* node) {
  if (index == 0 || index == 1) objects_[index].reset(node);
}

bool CDependentPropObjImpl::CheckObjects() const {
  if (!dependent_) return true;
  if (!objects_[0] && !objects_[1]) return true;  // nothing named outside the model
  const CNodeObj* named = objects_[0] ? objects_[0].get() : objects_[1].get();
  IModelDocument* doc = named->GetDocument();
  CNodeObj* root = doc ? doc->GetModelRoot() : nullptr;
  if (root == nullptr) return false;
  auto in_model = [&](const Ref<CNodeObj>& n) { return !n || n->IsDescendantOf(root); };
  return in_model(objects_[0]) && (mode_ == 1 || in_model(objects_[1]));
}

std::string CDependentPropObjImpl::GetObjectPath(std::int32_t index) const {
  if ((index != 0 && index != 1) || !objects_[index]) return {};
  IModelDocument* doc = objects_[index]->GetDocument();
  CNodeObj* root = doc ? doc->GetModelRoot() : nullptr;
  if (root == nullptr || !objects_[index]->IsDescendantOf(root)) return {};
  return GetNodePath(objects_[index].get(), root, true);
}

void CDependentPropObjImpl::ResolveObjects(CNodeObj* root) {
  if (!paths_pending_) return;
  for (int i = 0; i < 2; ++i)
    if (!paths_[i].empty()) objects_[i].reset(FindNodeByPath(root, paths_[i]));
}

void CDependentPropObjImpl::WriteArchive(Archive& ar) const {
  ar.writeU8(kFormat);
  CDependentPropImpl::WriteArchive(ar);
  ar.writeObject(objects_[0].get());
  ar.writeObject(objects_[1].get());
  ar.writeF64(constant_t2_);
  ar.writeI32(mode_);
}

void CDependentPropObjImpl::ReadArchive(Archive& ar) {
  const std::uint8_t format = ar.readU8();
  const bool first_format = format < 2;
  const bool dependent = first_format ? format == 1 : ar.readU8() != 0;
  ReadValueAndFunction(ar, dependent);
  if (first_format) {
    paths_[0] = ar.readString();
    paths_[1] = ar.readString();
    paths_pending_ = true;
    objects_[0].reset();
    objects_[1].reset();
  } else {
    ReadCounted(ar, objects_[0]);
    ReadCounted(ar, objects_[1]);
  }
  constant_t2_ = ar.readF64();
  mode_ = ar.readI32();
}

double GetDependentPropMax(const CDependentPropImpl& v, bool constant_only) {
  if (!constant_only && v.IsDependent() && v.GetFunction() && v.GetFunction()->GetCount() > 0)
    return v.GetFunction()->MaxValue();
  return v.GetIndependentValue();
}

double GetDependentPropMin(const CDependentPropImpl& v, bool constant_only) {
  if (!constant_only && v.IsDependent() && v.GetFunction() && v.GetFunction()->GetCount() > 0)
    return v.GetFunction()->MinValue();
  return v.GetIndependentValue();
}

double GetDependentPropMinArgument(const CDependentPropImpl& v) {
  if (v.IsDependent() && v.GetFunction() && v.GetFunction()->GetCount() > 0) return v.GetFunction()->MinArgument();
  return v.GetIndependentValue();
}

void RequireArgumentsInOrder(const Archive& ar, const std::string& table_name, const CDependentPropImpl& value) {
  const CPieceLinearFunc* table = value.GetFunction();
  if (!value.IsDependent() || table == nullptr) return;
  const TPlfPoint* before = nullptr;
  for (const TPlfPoint& p : table->Points()) {
    if (before != nullptr && p.argument < before->argument)
      ar.fail(common::ArchiveCause::Generic, table_name + " argument " + common::NumberText(p.argument) +
                                                 " is below the argument " + common::NumberText(before->argument) +
                                                 " before it");
    before = &p;
  }
}

void ReadDependentPropFromDouble(Archive& ar, CDependentPropImpl& value) {
  const double v = ar.readF64();
  value.SetFunction(nullptr);
  value.SetValue(v);
}

void ReadDependentPropFromTable(Archive& ar, CDependentPropImpl& value) {
  const std::int32_t n = ar.readI32();
  if (n > 1) {
    ar.checkCount(static_cast<std::uint32_t>(n), 16);
    Ref<CPieceLinearFunc> table(new CPieceLinearFunc);
    for (std::int32_t i = 0; i < n; ++i) {
      const double a = ar.readF64();
      table->Add(a, ar.readF64());
    }
    value.SetDependenceFunc(table.get());
  } else if (n == 1) {
    ar.readF64();
    value.SetValue(ar.readF64());
  } else {
    value.SetValue(0.0);
  }
}

}  // namespace modeller
