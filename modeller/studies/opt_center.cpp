#include "modeller/studies/opt_center.hpp"

#include "common/archive/class_of.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace modeller {

namespace {

using common::Archive;

template <class T>
T& InsertEntry(std::vector<std::unique_ptr<T>>& list, int index, std::unique_ptr<T> entry) {
  T& made = *entry;
  if (index == -1 || index >= static_cast<int>(list.size()))
    list.push_back(std::move(entry));
  else
    list.insert(list.begin() + std::max(index, 0), std::move(entry));
  return made;
}

template <class T>
void RemoveEntry(std::vector<std::unique_ptr<T>>& list, int index) {
  if (index >= 0 && index < static_cast<int>(list.size())) list.erase(list.begin() + index);
}

// Deletes the entries whose object is outside the tree, from the last to the first.
template <class T>
bool DropOutside(std::vector<std::unique_ptr<T>>& list, const CNodeObj* root) {
  const auto before = list.size();
  std::erase_if(list, [root](const std::unique_ptr<T>& e) { return e->object && e->object->GetRoot() != root; });
  return list.size() != before;
}

bool ValuesDiffer(double a, double b) {
  const double m = std::max(std::fabs(a), std::fabs(b));
  return m != 0.0 && std::fabs(a - b) / m > 1e-5;
}

// Two cases are the same run when their parameters agree within the values' tolerance and they
// ask the same of the solver: a case's constraints are copies of the study's, so they are
// compared by what they hold, not by which copy they are.
bool SameCaseRun(const COptCenterCase& a, const COptCenterCase& b) {
  if (a.params.size() != b.params.size() || a.objectives.size() != b.objectives.size() ||
      a.constraints.size() != b.constraints.size())
    return false;
  for (std::size_t p = 0; p < a.params.size(); ++p) {
    const COptCenterCasePart& x = *a.params[p];
    const COptCenterCasePart& y = *b.params[p];
    if (x.object.get() != y.object.get() || x.property != y.property || ValuesDiffer(x.value, y.value)) return false;
  }
  for (std::size_t f = 0; f < a.objectives.size(); ++f)
    if (a.objectives[f]->object.get() != b.objectives[f]->object.get() ||
        a.objectives[f]->function != b.objectives[f]->function)
      return false;
  for (std::size_t c = 0; c < a.constraints.size(); ++c) {
    const COptCenterConstraintPart& x = *a.constraints[c];
    const COptCenterConstraintPart& y = *b.constraints[c];
    if (x.object.get() != y.object.get() || x.constraint != y.constraint || x.relation != y.relation ||
        x.bound != y.bound)
      return false;
  }
  return true;
}

std::string ProjectWithoutExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

}  // namespace

const common::ClassInfo COptCenter::kClass = common::ClassOf<COptCenter>("COptCenter", nullptr, kSchema);

std::string DefaultCaseName(int index) { return "Case-" + std::to_string(index + 1); }

std::string OptResultFolderOf(const std::string& project_path) {
  // A project never saved has no folder: its cases would land in the working folder.
  if (project_path.empty()) return std::string();
  return ProjectWithoutExtension(project_path) + "-Optimization/";
}

bool IsStudyCaseFile(const std::string& name) {
  if (name.rfind("Case-", 0) != 0) return false;
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || dot <= 5) return false;
  for (std::size_t i = 5; i < dot; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  const std::string ext = name.substr(dot);
  return ext == ".hcb" || ext == ".fld" || ext == ".plt";
}

COptCaseInstance& COptCenter::InsertParamInstance(int index, const COptCaseInstance* templ) {
  auto entry = std::make_unique<COptCaseInstance>();
  if (templ != nullptr && index != -1) {
    entry->property = templ->property;
    entry->parameter = templ->parameter;
  }
  settingsChanged = 1;
  return InsertEntry(params_, index, std::move(entry));
}

CObjFuncInstance& COptCenter::InsertObjFuncInstance(int index, const CObjFuncInstance* templ) {
  auto entry = std::make_unique<CObjFuncInstance>();
  if (templ != nullptr && index != -1) entry->function = templ->function;
  settingsChanged = 1;
  return InsertEntry(objectives_, index, std::move(entry));
}

CConstraintInstance& COptCenter::InsertConstraintInstance(int index, const CConstraintInstance* templ) {
  auto entry = std::make_unique<CConstraintInstance>();
  if (templ != nullptr && index != -1) entry->constraint = templ->constraint;
  settingsChanged = 1;
  return InsertEntry(constraints_, index, std::move(entry));
}

void COptCenter::RemoveParamInstance(int index) {
  RemoveEntry(params_, index);
  settingsChanged = 1;
}

void COptCenter::RemoveObjFuncInstance(int index) {
  RemoveEntry(objectives_, index);
  settingsChanged = 1;
}

void COptCenter::RemoveConstraintInstance(int index) {
  RemoveEntry(constraints_, index);
  settingsChanged = 1;
}

void COptCenter::RemoveAllParamInstances() {
  params_.clear();
  settingsChanged = 1;
}

void COptCenter::RemoveAllObjFuncInstances() {
  objectives_.clear();
  settingsChanged = 1;
}

void COptCenter::RemoveAllConstraintInstances() {
  constraints_.clear();
  settingsChanged = 1;
}

COptCenterCase& COptCenter::AddCase(std::unique_ptr<COptCenterCase> c) {
  cases_.push_back(std::move(c));
  return *cases_.back();
}

void COptCenter::RemoveCase(int i) { RemoveEntry(cases_, i); }

COptCenterCase* COptCenter::GetCurrentCase() {
  return currentCase >= 0 && currentCase < CaseCount() ? cases_[static_cast<std::size_t>(currentCase)].get() : nullptr;
}

int COptCenter::CountRunningCases() const {
  return static_cast<int>(
      std::count_if(cases_.begin(), cases_.end(), [](const auto& c) { return c->state == kCaseRunning; }));
}

bool COptCenter::HasActiveRemoteCase() const {
  return std::any_of(cases_.begin(), cases_.end(),
                     [](const auto& c) { return c->state == kCaseRunning && !c->serverName.empty(); });
}

bool COptCenter::HasCasePart(const CNodeObj* object, std::int32_t property) const {
  if (cases_.empty()) return false;
  const auto& parts = cases_.front()->params;
  return std::any_of(parts.begin(), parts.end(),
                     [&](const auto& p) { return p->object.get() == object && p->property == property; });
}

bool COptCenter::HasObjFuncPart(const CNodeObj* object, std::int32_t function) const {
  if (cases_.empty()) return false;
  const auto& parts = cases_.front()->objectives;
  return std::any_of(parts.begin(), parts.end(),
                     [&](const auto& p) { return p->object.get() == object && p->function == function; });
}

bool COptCenter::HasConstraintPart(const CNodeObj* object, std::int32_t constraint) const {
  if (cases_.empty()) return false;
  const auto& parts = cases_.front()->constraints;
  return std::any_of(parts.begin(), parts.end(),
                     [&](const auto& p) { return p->object.get() == object && p->constraint == constraint; });
}

int COptCenter::FindIdenticalCase(int k) const {
  if (k < 0 || k >= CaseCount()) return -1;
  const COptCenterCase& c = *cases_[static_cast<std::size_t>(k)];
  for (int i = 0; i < k; ++i)
    if (SameCaseRun(*cases_[static_cast<std::size_t>(i)], c)) return i;
  return -1;
}

void COptCenter::DeleteAllCases() {
  cases_.clear();
  settingsChanged = 0;
}

void COptCenter::Clear() {
  params_.clear();
  objectives_.clear();
  constraints_.clear();
  DeleteAllCases();
  bestCase = -1;
  bestObjective = DBL_MAX;
  bestPenalty = DBL_MAX;
  currentCase = -1;
  mapSize = 0;
}

bool COptCenter::DropObjectsOutside(const CNodeObj* root) {
  // Each list is swept, whatever the one before found.
  const bool params = DropOutside(params_, root);
  const bool objectives = DropOutside(objectives_, root);
  const bool constraints = DropOutside(constraints_, root);
  const bool dropped = params || objectives || constraints;
  if (dropped) {
    const std::int32_t changed = settingsChanged;
    DeleteAllCases();
    bestCase = -1;
    mapSize = 0;
    settingsChanged = changed;
  }
  return dropped;
}

const std::string& COptCenter::GetResultFolder(const std::string& project_path) {
  UpdateResultFolder(project_path);
  return resultFolder_;
}

bool COptCenter::PrepareResultFolder(bool create, bool clear, std::vector<std::string>* kept) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder(resultFolder_);
  if (resultFolder_.empty()) return false;
  if (fs::is_directory(folder, ec)) {
    if (!clear) return true;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      // Only what a study wrote goes: a user's file in a folder of this name stays.
      if (it->is_regular_file(ec) && IsStudyCaseFile(name)) {
        if (!fs::remove(it->path(), ec)) return false;
      } else if (kept != nullptr) {
        kept->push_back(name);
      }
    }
    return !ec;
  }
  if (!create) return true;
  return fs::create_directories(folder, ec) && !ec;
}

void COptCenter::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteOwnedList(ar, params_);
    WriteOwnedList(ar, objectives_);
    ar.writeI32(settingsChanged);
    ar.writeI32(showDetails);
    WriteOwnedList(ar, cases_);
    WriteOwnedList(ar, constraints_);
    ar.writeI32(bestCase);
    ar.writeF64(bestObjective);
    ar.writeF64(bestPenalty);
    ar.writeI32(studyType);
    ar.writeI32(fixAutomatically);
    ar.writeF64(unconvergedPrecision);
    ar.writeI32(casesPerParameter);
    ar.writeF64(optimisationPrecision);
    return;
  }
  const std::uint32_t schema = ReadStudySchema(ar, kClass);
  Clear();
  studyType = 0;
  fixAutomatically = 1;
  unconvergedPrecision = 0.01;
  casesPerParameter = 5;
  optimisationPrecision = 0.01;
  ReadOwnedList(ar, params_);
  ReadOwnedList(ar, objectives_);
  settingsChanged = ar.readI32();
  showDetails = ar.readI32();
  if (schema >= 1) ReadOwnedList(ar, cases_);
  if (schema >= 2) {
    ReadOwnedList(ar, constraints_);
    bestCase = ar.readI32();
    bestObjective = ar.readF64();
    bestPenalty = ar.readF64();
    studyType = ar.readI32();
  }
  if (schema >= 3) {
    fixAutomatically = ar.readI32();
    unconvergedPrecision = ar.readF64();
  }
  if (schema == 4 || schema == 5) ar.readI32();  // a word those versions stored and never used
  if (schema >= 4) casesPerParameter = ar.readI32();
  if (schema >= 5) optimisationPrecision = ar.readF64();
  // The best case indexes the cases: one outside them names none.
  if (bestCase < -1 || bestCase >= CaseCount()) bestCase = -1;
}

}  // namespace modeller
