#include "modeller/model/props/submodel.hpp"

#include <algorithm>
#include <charconv>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {

namespace {

void CollectSubmodelNames(CNodeObj* node, std::vector<std::string>& names) {
  if (node == nullptr) return;
  if (const auto* set = dynamic_cast<const CProps_SMO*>(PropsOfNode(node))) names.push_back(set->fileName);
  if (CGroupObj* group = node->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) CollectSubmodelNames(group->GetChildAt(i), names);
}

std::string DefaultName(const std::string& title) {
  return (title.empty() ? std::string() : title + "-") + "submodel" + kProjectFileExtension;
}
}  // namespace

const ClassInfo CProps_SMO::kClass =
    common::ClassOf<CProps_SMO>("CProps_SMO", &CModelProps::kClass, CProps_SMO::kSchema);
namespace {
const common::ClassRegistration reg_smo(CProps_SMO::kClass);
}

bool IsSafeSubmodelFileName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = name.find_first_of("/\\", start);
    const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part == "..") return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

std::string SafeSubmodelFileName(const std::string& name) {
  if (IsSafeSubmodelFileName(name)) return name;
  const std::size_t slash = name.find_last_of("/\\:");
  std::string part = slash == std::string::npos ? name : name.substr(slash + 1);
  if (part.empty() || part == "." || part == "..") part = DefaultName({});
  return part;
}

CSubmodelFileNameChecker::CSubmodelFileNameChecker(CNodeObj* root) : CNodeNameChecker(nullptr, nullptr) {
  CollectSubmodelNames(root, names_);
}

bool CSubmodelFileNameChecker::IsValidName(const std::string& name) const { return IsSafeSubmodelFileName(name); }

bool CSubmodelFileNameChecker::IsUnique(const std::string& name) const {
  return std::find(names_.begin(), names_.end(), name) == names_.end();
}

bool CSubmodelFileNameChecker::MakeUniqueFileName(const std::string& name, std::string& out) const {
  if (IsUnique(name)) {
    out = name;
    return true;
  }
  const std::size_t dot = name.rfind('.');
  const std::size_t slash = name.find_last_of("/\\");
  const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string stem = has_extension ? name.substr(0, dot) : name;
  const std::string tail = has_extension ? name.substr(dot) : std::string();
  long long number = 0;
  const std::size_t dash = stem.rfind('-');
  if (dash != std::string::npos && dash + 1 < stem.size() &&
      stem.find_first_not_of("0123456789", dash + 1) == std::string::npos) {
    long long n = 0;
    const auto r = std::from_chars(stem.data() + dash + 1, stem.data() + stem.size(), n);
    if (r.ec == std::errc()) {
      stem.resize(dash);
      number = n;
    }
  }
  do {
    ++number;
    out = stem + "-" + std::to_string(number) + tail;
  } while (!IsUnique(out));
  return false;
}

void CProps_SMO::SetDefaults() {
  IModelDocument* doc = GetDocument();
  fileName = DefaultName(doc != nullptr ? doc->GetProjectTitle() : std::string());
}

void CProps_SMO::InitForDocument(IModelDocument& doc) {
  fileName = DefaultName(doc.GetProjectTitle());
  CSubmodelFileNameChecker checker(doc.GetModelRoot());
  std::string unique;
  checker.MakeUniqueFileName(fileName, unique);
  fileName = unique;
}

PropFields CProps_SMO::Fields() {
  static constexpr PropField kFields[] = {
      // Any two submodels compare equal, whatever their files.
      {.name = "File name", PROP_MEMBER(CProps_SMO, fileName), .type = FieldType::kText,
       .flags = field_flags::kComparedByKind},
  };
  return kFields;
}

void CProps_SMO::serialize(Archive& ar) {
  SerializeFields(ar, kSchema);
  // The solver joins the name to its run folder: a name reaching outside it keeps only its
  // file-name part.
  if (ar.isLoading()) fileName = SafeSubmodelFileName(fileName);
}

}  // namespace modeller
