// The document's JSON form: "GlobalSettings" and "Package", each with its "Type" (ProjectJsonForm).
#include "modeller/document/core/project_json_form.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/archive/archive_helpers.hpp"
#include "common/model-base/json_access.hpp"
#include "modeller/document/core/archive_parts.hpp"
#include "modeller/document/core/kelvia_doc.hpp"

namespace modeller {

namespace {

using namespace archive_parts;
using common::Archive;

// Nodes nested in the JSON form, counted as the archive counts the objects of the saved model
// (the package, the interior, each group below), with room for what a node holds itself (its
// sets, notes and grid zone): a model read from JSON always saves as a project that opens.
constexpr std::size_t kMaxJsonNesting = Archive::kMaxObjectDepth - 10;

bool NestsWithinLimit(const common::Json& package) {
  std::vector<std::pair<const common::Json*, std::size_t>> open{{&package, 1}};
  while (!open.empty()) {
    const auto [node, depth] = open.back();
    open.pop_back();
    if (depth > kMaxJsonNesting) return false;
    const auto children = node->find("Objects");
    if (children == node->end() || !children->is_array()) continue;
    for (const common::Json& child : *children)
      if (child.is_object()) open.emplace_back(&child, depth + 1);
  }
  return true;
}

}  // namespace

void ProjectJsonForm::Write(common::Json& object) const {
  if (d_.global_) {
    common::Json& g = object["GlobalSettings"];
    g["Type"] = CGlobalSettings::kClass.name;
    d_.global_->ToJson(g);
  }
  if (d_.root_) {
    common::Json& p = object["Package"];
    p["Type"] = d_.root_->runtimeClass().name;
    d_.root_->ToJson(p);
  }
}

void ProjectJsonForm::Read(const common::Json& object) {
  // The class a member names, when it is registered and of the wanted kind.
  auto named_class = [&](const char* key, const common::ClassInfo& base) -> const common::ClassInfo* {
    auto it = object.find(key);
    if (it == object.end() || !it->is_object()) return nullptr;
    std::string type;
    if (!common::JsonGetString(*it, "Type", type)) return nullptr;
    const common::ClassInfo* info = common::ClassRegistry::find(type);
    if (info == nullptr || info->factory == nullptr || !info->isDerivedFrom(base)) return nullptr;
    return info;
  };
  if (named_class("GlobalSettings", CGlobalSettings::kClass) != nullptr) {
    auto settings = std::make_unique<CGlobalSettings>(&d_.app_.Preferences(), &d_);
    settings->FromJson(object["GlobalSettings"]);
    d_.global_ = std::move(settings);
  }
  // A model nested deeper than a project file may hold is left out, as a member of another kind is.
  const common::ClassInfo* package_class = named_class("Package", CPackageObj::kClass);
  if (package_class != nullptr && !NestsWithinLimit(object["Package"])) package_class = nullptr;
  if (const common::ClassInfo* info = package_class) {
    Ref<CPackageObj> package(static_cast<CPackageObj*>(info->factory()));
    package->FromJson(object["Package"]);
    if (!SavesAndOpens(*package)) return;
    d_.replacing_model_ = true;
    d_.current_ = nullptr;
    d_.insertion_group_ = nullptr;
    d_.components_ = nullptr;
    d_.active_ = nullptr;
    if (d_.ref_points_) d_.ref_points_->Reset();
    d_.root_ = package;
    d_.AdoptTrees();
    d_.replacing_model_ = false;
    d_.RecomputeActiveContainer();
  }
}

bool ProjectJsonForm::SavesAndOpens(CPackageObj& package) {
  // JSON may describe what no project file holds (a side that is no side, say): the model is
  // taken only when it is read back through the archive as a saved project's would be.
  try {
    common::MemorySink sink;
    {
      Archive out(sink);
      d_.SetArchiveContext(out);
      out.writeObject(&package);
    }
    const std::vector<std::uint8_t> bytes = sink.take();
    common::MemorySource source(bytes);
    Archive in(source);
    d_.SetArchiveContext(in);
    Ref<CPackageObj> back;
    ReadCounted(in, back);
    return back.get() != nullptr;
  } catch (const common::ArchiveError&) {
    return false;
  }
}

}  // namespace modeller
