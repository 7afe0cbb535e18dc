// The project file's archive context and its JSON form, the file read and written whole (its
// header and body are ProjectFileBody's).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <utility>
#include <vector>

#include "common/archive/archive_helpers.hpp"
#include "common/files/file_ops.hpp"
#include "common/files/file_tag.hpp"
#include "common/model-base/json_access.hpp"
#include "modeller/document/core/archive_parts.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/project_file_body.hpp"
#include "modeller/document/core/project_component_types.hpp"
#include "modeller/document/settings/old_grid_data.hpp"
#include "modeller/model/tree/boundary_data.hpp"

namespace modeller {

namespace {

using namespace archive_parts;
using common::Archive;
using common::ArchiveCause;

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

void CKelviaDoc::SetArchiveContext(Archive& ar) {
  ar.setContext<common::IDocumentPath>(this);
  ar.setContext<IRefPointsHost>(this);
  ar.setContext<IGlobalSettingsHost>(this);
  ar.setContext(&app_.Textures());
}

void CKelviaDoc::Serialize(Archive& ar) {
  SetArchiveContext(ar);
  SerializeFileHeader(ar);
  if (ar.isLoading())
    LoadArchive(ar);
  else
    StoreArchive(ar);
  last_auto_save_ = app_.TickCount();
}

void CKelviaDoc::SerializeFileHeader(Archive& ar) { ProjectFileBody(*this).SerializeFileHeader(ar); }
void CKelviaDoc::StoreArchive(Archive& ar) { ProjectFileBody(*this).StoreArchive(ar); }
void CKelviaDoc::LoadArchive(Archive& ar) { ProjectFileBody(*this).LoadArchive(ar); }
void CKelviaDoc::ReadStudy(Archive& ar, StudySlot slot) { ProjectFileBody(*this).ReadStudy(ar, slot); }
void CKelviaDoc::ReadMates(Archive& ar) { ProjectFileBody(*this).ReadMates(ar); }

void CKelviaDoc::ToJson(common::Json& object) const {
  if (global_) {
    common::Json& g = object["GlobalSettings"];
    g["Type"] = CGlobalSettings::kClass.name;
    global_->ToJson(g);
  }
  if (root_) {
    common::Json& p = object["Package"];
    p["Type"] = root_->runtimeClass().name;
    root_->ToJson(p);
  }
}

void CKelviaDoc::FromJson(const common::Json& object) {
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
    auto settings = std::make_unique<CGlobalSettings>(&app_.Preferences(), this);
    settings->FromJson(object["GlobalSettings"]);
    global_ = std::move(settings);
  }
  // A model nested deeper than a project file may hold is left out, as a member of another kind is.
  const common::ClassInfo* package_class = named_class("Package", CPackageObj::kClass);
  if (package_class != nullptr && !NestsWithinLimit(object["Package"])) package_class = nullptr;
  if (const common::ClassInfo* info = package_class) {
    Ref<CPackageObj> package(static_cast<CPackageObj*>(info->factory()));
    package->FromJson(object["Package"]);
    if (!PackageSavesAndOpens(*package)) return;
    replacing_model_ = true;
    current_ = nullptr;
    insertion_group_ = nullptr;
    components_ = nullptr;
    active_ = nullptr;
    if (ref_points_) ref_points_->Reset();
    root_ = package;
    AdoptTrees();
    replacing_model_ = false;
    RecomputeActiveContainer();
  }
}

bool CKelviaDoc::PackageSavesAndOpens(CPackageObj& package) {
  // JSON may describe what no project file holds (a side that is no side, say): the model is
  // taken only when it is read back through the archive as a saved project's would be.
  try {
    common::MemorySink sink;
    {
      Archive out(sink);
      SetArchiveContext(out);
      out.writeObject(&package);
    }
    const std::vector<std::uint8_t> bytes = sink.take();
    common::MemorySource source(bytes);
    Archive in(source);
    SetArchiveContext(in);
    Ref<CPackageObj> back;
    ReadCounted(in, back);
    return back.get() != nullptr;
  } catch (const common::ArchiveError&) {
    return false;
  }
}

void CKelviaDoc::ReplaceModel(CPackageObj* package) {
  if (package == nullptr) return;
  replacing_model_ = true;
  current_ = nullptr;
  insertion_group_ = nullptr;
  components_ = nullptr;
  active_ = nullptr;
  if (ref_points_) ref_points_->Reset();
  // Mates name nodes of the old model.
  mates_.clear();
  pending_mate_->Clear();
  root_.reset(package);
  AdoptTrees();
  replacing_model_ = false;
  RecomputeActiveContainer();
  modified_ = true;
  NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
}

bool StoreDocumentToFile(CKelviaDoc& doc, const std::string& path) {
  try {
    return common::WriteFileReplacing(path, [&](std::FILE* file) {
      common::FileSink sink(file);
      Archive ar(sink, path);
      doc.Serialize(ar);
      return true;
    });
  } catch (const std::exception&) {
    return false;
  }
}

namespace {
OldProjectReader old_project_reader = nullptr;
}  // namespace

void SetOldProjectReader(OldProjectReader reader) { old_project_reader = reader; }

bool LoadDocumentFromFile(CKelviaDoc& doc, const std::string& path, std::string* refusal) {
  auto refuse = [&](std::string why) {
    if (refusal != nullptr) *refusal = std::move(why);
    return false;
  };
  common::FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) return refuse(std::strerror(errno));
  const auto size = common::StreamSize(file.get());
  if (!size) return refuse("the file's size cannot be read");
  doc.DeleteContents();
  if (*size == 0) return true;
  try {
    if (old_project_reader != nullptr) {
      if (old_project_reader(doc, file.get(), path)) return true;
      if (std::fseek(file.get(), 0, SEEK_SET) != 0) return refuse(std::strerror(errno));
    }
    common::FileSource source(file.get());
    Archive ar(source, path);
    doc.Serialize(ar);
    return true;
  } catch (const common::ArchiveError& e) {
    // Every refusal says why: the object whose record failed where one did, and what failed.
    return refuse(common::RefusalText(e));
  } catch (const std::bad_alloc&) {
    return refuse("the file asks for more memory than there is");
  } catch (const std::exception& e) {
    return refuse(e.what());
  }
}

}  // namespace modeller
