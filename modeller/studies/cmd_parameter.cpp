#include "modeller/studies/cmd_parameter.hpp"

#include "common/archive/class_of.hpp"

#include <algorithm>
#include <cctype>
#include <memory>

namespace modeller {

namespace {

using common::Archive;
using common::ArchiveCause;

// Parameters a library's load read for the first time inside another's links: the library
// holds them until its own list has named them, and drops any it never names.
struct CmdParameterPool {
  std::vector<common::Ref<CCmdParameter>> read;
};

void EraseFirst(std::vector<CCmdParameter*>& list, const CCmdParameter* p) {
  const auto it = std::find(list.begin(), list.end(), p);
  if (it != list.end()) list.erase(it);
}

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' || c == '#' || c == '@';
}

bool SameIgnoringCase(const std::string& text, std::size_t at, const std::string& name) {
  if (at + name.size() > text.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(name[i])))
      return false;
  return true;
}

}  // namespace

const common::ClassInfo CCmdParameter::kClass =
    common::ClassOf<CCmdParameter>("CCmdParameter", &common::CObjBase::kClass, CCmdParameter::kSchema);
const common::ClassInfo CCmdParametersLib::kClass =
    common::ClassOf<CCmdParametersLib>("CCmdParametersLib", nullptr, CCmdParametersLib::kSchema);

int CCmdParameter::AddValue(double value) {
  values_.push_back(value);
  return 1;
}

int CCmdParameter::GetValue(int index, double& out) const {
  if (index < 0 || index >= GetValueCount()) return 0;
  out = values_[static_cast<std::size_t>(index)];
  return 1;
}

int CCmdParameter::SetValue(int index, const double& value) {
  if (index < 0 || index >= GetValueCount()) return 0;
  values_[static_cast<std::size_t>(index)] = value;
  return 1;
}

int CCmdParameter::RemoveValue(int index) {
  if (values_.empty() || index >= GetValueCount()) return 0;
  if (index < 0) return 1;
  values_.erase(values_.begin() + index);
  return 1;
}

int CCmdParameter::ClearValues() {
  values_.clear();
  return 1;
}

int CCmdParameter::GetMinValue(double& out) const {
  if (values_.empty() || kind_ == kParamFunction) return 0;
  out = *std::min_element(values_.begin(), values_.end());
  return 1;
}

int CCmdParameter::GetMaxValue(double& out) const {
  if (values_.empty() || kind_ == kParamFunction) return 0;
  out = *std::max_element(values_.begin(), values_.end());
  return 1;
}

bool CCmdParameter::HasArgument(const CCmdParameter* p) const {
  return std::find(arguments_.begin(), arguments_.end(), p) != arguments_.end();
}

void CCmdParameter::Unlink() {
  for (CCmdParameter* d : dependents_) EraseFirst(d->arguments_, this);
  for (CCmdParameter* a : arguments_) EraseFirst(a->dependents_, this);
  dependents_.clear();
  arguments_.clear();
}

std::string RenameInFormula(const std::string& formula, const std::string& old_name, const std::string& new_name) {
  if (old_name.empty()) return formula;
  std::string out = formula;
  std::size_t at = 0;
  while (at + old_name.size() <= out.size()) {
    if (!SameIgnoringCase(out, at, old_name)) {
      ++at;
      continue;
    }
    // Whole names only: a name character on either side makes it part of a longer name (or
    // of a number such as 2e5).
    const std::size_t end = at + old_name.size();
    const bool whole = (at == 0 || !IsNameChar(out[at - 1])) && (end == out.size() || !IsNameChar(out[end]));
    if (!whole) {
      ++at;
      continue;
    }
    out.replace(at, old_name.size(), new_name);
    at += new_name.size();
  }
  return out;
}

void CCmdParameter::RenameInFormulas(const std::string& new_name) {
  if (new_name == name_) return;
  for (CCmdParameter* d : dependents_)
    if (d->kind_ == kParamFunction) d->formula_ = RenameInFormula(d->formula_, name_, new_name);
}

void ReadCmdParameterArray(Archive& ar, std::vector<CCmdParameter*>& list) {
  if (ar.isStoring()) ar.fail(ArchiveCause::WriteOnly);
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, 2);  // each element at least a two-byte tag
  auto* pool = ar.context<CmdParameterPool>();
  for (std::uint32_t i = 0; i < n; ++i) {
    bool is_new = false;
    CCmdParameter* p = ar.readObjectOf<CCmdParameter>(&is_new);
    if (p == nullptr) ar.fail(ArchiveCause::Generic, "a parameter link is empty");
    if (is_new) {
      // Only a library's load can own a parameter first met as a link.
      if (pool == nullptr) {
        delete p;
        ar.fail(ArchiveCause::Generic, "a parameter link outside its library");
      }
      pool->read.emplace_back(p);
    }
    list.push_back(p);
  }
}

void WriteCmdParameterArray(Archive& ar, const std::vector<CCmdParameter*>& list) {
  if (ar.isLoading()) ar.fail(ArchiveCause::ReadOnly);
  ar.writeI32(static_cast<std::int32_t>(list.size()));
  for (CCmdParameter* p : list) ar.writeObject(p);
}

void CCmdParameter::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeString(name_);
    ar.writeI32(type_);
    ar.writeI32(static_cast<std::int32_t>(values_.size()));
    for (double v : values_) ar.writeF64(v);
    WriteCmdParameterArray(ar, arguments_);
    WriteCmdParameterArray(ar, dependents_);
    ar.writeString(formula_);
    ar.writeI32(kind_);
    return;
  }
  ar.objectSchema();  // every schema reads alike
  name_ = ar.readString();
  type_ = ar.readI32();
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, 8);
  values_.clear();
  values_.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) values_.push_back(ar.readF64());
  arguments_.clear();
  dependents_.clear();
  ReadCmdParameterArray(ar, arguments_);
  ReadCmdParameterArray(ar, dependents_);
  formula_ = ar.readString();
  kind_ = ar.readI32();
  if (kind_ < kParamIndependent || kind_ > kParamFunction) ar.fail(ArchiveCause::Generic, "parameter kind out of range");
}

void CCmdParametersLib::Add(CCmdParameter* p) {
  p->AddRef();
  params_.push_back(p);
}

void CCmdParametersLib::Remove(CCmdParameter* p) {
  const auto it = std::find(params_.begin(), params_.end(), p);
  if (it == params_.end()) return;
  params_.erase(it);
  p->Unlink();
  p->Release();
}

bool CCmdParametersLib::Holds(const CCmdParameter* p) const {
  return std::find(params_.begin(), params_.end(), p) != params_.end();
}

CCmdParameter* CCmdParametersLib::FindByName(const std::string& name) const {
  for (CCmdParameter* p : params_)
    if (p->GetName() == name) return p;
  return nullptr;
}

void CCmdParametersLib::Clear() {
  // No unlinking: every linked parameter goes with the library.
  for (CCmdParameter* p : params_) p->Release();
  params_.clear();
}

void CCmdParametersLib::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(Count());
    for (CCmdParameter* p : params_) ar.writeObject(p);
    return;
  }
  if (ar.objectSchema() > kSchema) ar.fail(ArchiveCause::BadSchema, "CCmdParametersLib");
  Clear();
  CmdParameterPool pool;
  CmdParameterPool* outer = ar.context<CmdParameterPool>();
  ar.setContext(&pool);
  struct RestorePool {
    Archive& ar;
    CmdParameterPool* outer;
    ~RestorePool() { ar.setContext(outer); }
  } restore{ar, outer};
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, 2);
  for (std::uint32_t i = 0; i < n; ++i) {
    bool is_new = false;
    CCmdParameter* p = ar.readObjectOf<CCmdParameter>(&is_new);
    if (p == nullptr) ar.fail(ArchiveCause::Generic, "an empty parameter in the library");
    if (std::find(params_.begin(), params_.end(), p) != params_.end())
      ar.fail(ArchiveCause::Generic, "a parameter listed twice in the library");
    if (is_new) {
      // Held by the pool until the library's reference is taken.
      pool.read.emplace_back(p);
    } else if (std::none_of(pool.read.begin(), pool.read.end(), [p](const auto& r) { return r.get() == p; })) {
      ar.fail(ArchiveCause::Generic, "a library parameter stored elsewhere");
    }
    Add(p);
  }
  // Every link must name a parameter of this library (the pool drops the others at once).
  for (CCmdParameter* p : params_) {
    for (int i = 0; i < p->GetArgumentCount(); ++i)
      if (!Holds(p->GetArgument(i))) ar.fail(ArchiveCause::Generic, "a parameter linked outside the library");
    for (int i = 0; i < p->GetDependentCount(); ++i)
      if (!Holds(p->GetDependent(i))) ar.fail(ArchiveCause::Generic, "a parameter linked outside the library");
  }
}

}  // namespace modeller
