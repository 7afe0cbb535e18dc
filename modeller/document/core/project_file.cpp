// The project file: the preview header (file tag, picture, four property texts) and the body of
// the document with its version word, its settings, the marker and the mates.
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
#include "modeller/document/core/project_component_types.hpp"
#include "modeller/document/settings/old_grid_data.hpp"
#include "modeller/model/tree/boundary_data.hpp"

namespace modeller {

namespace {

using namespace archive_parts;
using common::Archive;
using common::ArchiveCause;

// The archive failure without a cause of its own (a file this reader cannot take).
constexpr ArchiveCause kCauseNone = static_cast<ArchiveCause>(0);

constexpr std::uint32_t kFirstWithWord = 0x04000063;        // 4.00.0099: the version word follows
constexpr std::uint32_t kFirstWithPreview = 0x05460003;     // 5.70.0003
constexpr std::uint32_t kFirstWithPcbComps = 0x0314002B;    // 3.20.0043
constexpr std::uint32_t kFirstNewGridData = 0x03330046;     // 3.51.0070
constexpr std::uint32_t kLastOldGridUiData = 0x043200B3;    // 4.50.0179
constexpr std::uint32_t kFirstWithRefPoints = 0x03010028;   // 3.01.0040
constexpr std::uint32_t kFirstWithRoom = 0x09050000;        // 9.05.0000
constexpr std::uint32_t kFirstWithModelErrors = 0x05000190; // 5.00.0400
constexpr std::uint32_t kLastWithoutStudies = 0x050A01C1;   // 5.10.0449
constexpr std::uint32_t kLastWithoutParametrization = 0x07000010;  // 7.00.0016
constexpr std::uint32_t kFirstLoadable = 0x054C00C8;        // 5.76.0200
constexpr std::uint32_t kFirstWithMates = 0x10030000;       // 16.03.0000
constexpr std::uint8_t kMarker1 = 0xE1;
constexpr std::uint8_t kMarker2 = 0x7A;

std::string VersionOf(std::uint32_t v) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%02d.%04d", static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF),
                static_cast<int>(v & 0xFFFF));
  return text;
}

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

void CKelviaDoc::SerializeFileHeader(Archive& ar) {
  if (ar.isStoring()) {
    common::SiblingVersions siblings;
    siblings.viewer_version = common::SiblingVersionText(kProgramVersion);
    siblings.solver_version = common::SiblingVersionText(kProgramVersion);
    common::WriteFileTag(ar, common::kProjectFileBanner, common::FormatVersionText(kProgramVersion), siblings);
    std::vector<std::uint8_t> picture;
    const std::string path = app_.TempFolder() + "~temp-bitmap.dat";
    if (app_.saveViewImage && app_.saveViewImage(path)) {
      if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        const auto size = common::StreamSize(f);
        if (size && *size < 0x7FFFFFFF) {
          picture.resize(*size);
          if (std::fread(picture.data(), 1, picture.size(), f) != picture.size()) picture.clear();
        }
        std::fclose(f);
      }
      std::remove(path.c_str());
    }
    ar.writeI32(static_cast<std::int32_t>(picture.size()));
    if (!picture.empty()) ar.writeBytes(picture.data(), picture.size());
    static const CDocProperties kNone;
    const CDocProperties& p = properties_ ? *properties_ : kNone;
    for (const std::string* s : {&p.author, &p.company, &p.subject, &p.title}) ar.writeString(*s);
    return;
  }
  std::uint32_t version = 0;
  // Projects of the first program versions have a banner of their own, read elsewhere.
  if (!common::ReadFileTag(ar, common::kProjectFileBanner, &version))
    ar.fail(ArchiveCause::Generic, "not a project file of this program");
  file_version_ = update_version_ = version;
  if (file_version_ < kFirstWithPreview) return;
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, 1);
  std::vector<std::uint8_t> skipped(std::min<std::uint32_t>(n, 1u << 16));
  for (std::uint32_t left = n; left > 0;) {
    const std::uint32_t step = std::min<std::uint32_t>(left, static_cast<std::uint32_t>(skipped.size()));
    ar.readBytes(skipped.data(), step);
    left -= step;
  }
  for (int i = 0; i < 4; ++i) ar.readString();
}

void CKelviaDoc::StoreArchive(Archive& ar) {
  ar.writeU32(kDocumentVersion);
  ar.writeObject(component_types_.get());
  ar.writeObject(project_objects_.get());
  ar.writeObject(root_.get());
  ar.writeObject(global_.get());
  ar.writeObject(project_.get());
  ar.writeObject(solver_.get());
  // A library object in edit is the library's, not the project's: the file keeps no copy of
  // it, and opens in build mode on the model.
  CContainerObj* library = GetLibraryEditObject();
  const auto own = [library](CNodeObj* node) { return InSubtree(node, library) ? nullptr : node; };
  const bool in_library = InSubtree(active_, library);
  ar.writeI32(in_library ? 0 : edit_mode_);
  ar.writeObject(in_library ? root_.get() : active_);
  ar.writeObject(own(components_));
  ar.writeObject(own(current_));
  ar.writeObject(ref_points_.get());
  ar.writeObject(history_.get());
  app_.Units().SerializeCurrentUnits(ar);
  ar.writeObject(monitor_.get());
  ar.writeObject(properties_.get());
  ar.writeObject(room_.get());
  ar.writeObject(errors_.get());
  // The model parameters, the optimisation centre and the parametric-study centre.
  for (const auto& study : studies_) ar.writeObject(study.get());
  ar.writeU8(kMarker1);
  ar.writeU8(kMarker2);
  ar.writeI32(static_cast<std::int32_t>(mates_.size()));
  for (const auto& mate : mates_) ar.writeObject(mate.get());
}

void CKelviaDoc::LoadArchive(Archive& ar) {
  if ((file_version_ >> 24) <= 2) ar.fail(ArchiveCause::Generic, "project of the first program versions");
  if (file_version_ > kFirstWithWord) update_version_ = ar.readU32();
  if (update_version_ > kDocumentVersion) {
    if (!app_.quietMessages)
      common::ShowErrorMessage(
          app_.Prompt(), "The project file was created with newer Pre-processor version " + VersionOf(file_version_) +
                             ".\nPlease upgrade your product installation and retry.");
    throw ProjectLoadCancelled();
  }
  ReadBody(ar);
}

void CKelviaDoc::ReadBody(Archive& ar) {
  const std::uint32_t v = update_version_;
  const CAppPreferences& prefs = app_.Preferences();
  component_types_.reset();
  if (v >= kFirstWithPcbComps) {
    // Read before the model: the placed components refer to its entries.
    if (const common::ClassInfo* types = ProjectComponentTypesClass()) {
      bool is_new = false;
      common::Persistent* read = ar.readObject(types, &is_new);
      if (read != nullptr && !is_new) ar.fail(ArchiveCause::Generic, "component types stored twice");
      component_types_.reset(read);
    } else {
      ReadAbsentObject(ar);
    }
  }
  if (!component_types_) component_types_ = NewProjectComponentTypes();
  ReadCounted(ar, project_objects_);
  if (!project_objects_) ar.fail(ArchiveCause::Generic, "project objects missing");
  ReadCounted(ar, root_);
  if (!root_) ar.fail(ArchiveCause::Generic, "model missing");
  AdoptTrees();
  auto read_old_grid = [&] {
    Ref<CGridPersistentData> old;
    common::ReadAsObject("Grid settings", [&] { ReadCounted(ar, old); });
    if (old && root_->GetObjectGrid() != nullptr) old->ApplyTo(*root_->GetObjectGrid());
  };
  if (v < kFirstNewGridData) read_old_grid();
  // A failure inside the settings (a real that is not finite, say) is told as theirs.
  global_ = common::ReadAsObject("Global settings", [&] {
    return ReadOwned<CGlobalSettings>(ar, [&] { return std::make_unique<CGlobalSettings>(&prefs, this); });
  });
  project_ = common::ReadAsObject("Project settings", [&] {
    return ReadOwned<CProjectSettings>(ar, [&] { return std::make_unique<CProjectSettings>(this); });
  });
  solver_ = common::ReadAsObject("Solver settings", [&] {
    return ReadOwned<CSolverSettings>(ar, [&] { return std::make_unique<CSolverSettings>(&prefs); });
  });
  if (v >= kFirstNewGridData && v <= kLastOldGridUiData) {
    read_old_grid();
    // The grid editor's selection and insertion settings of those files: nothing keeps them.
    Ref<CGridUiPersistentData> old_ui;
    ReadCounted(ar, old_ui);
  }
  const std::int32_t mode = ar.readI32();
  if (mode < 0 || mode > 2) ar.fail(ArchiveCause::Generic, "edit mode out of range");
  // The edit state refers to nodes of the trees above. A node read only here belongs to no tree:
  // it is dropped, and with it whatever referred to it.
  std::vector<Ref<CNodeObj>> strays;
  auto read_node = [&]() -> CNodeObj* {
    bool is_new = false;
    CNodeObj* node = ar.readObjectOf<CNodeObj>(&is_new);
    if (node != nullptr && is_new) strays.emplace_back(node);
    return node;
  };
  CNodeObj* active = read_node();
  CNodeObj* components = read_node();
  CNodeObj* current = read_node();
  auto in_trees = [&](CNodeObj* node) {
    if (node == nullptr) return true;
    CNodeObj* top = node->GetRoot();
    return top == root_.get() || top == project_objects_.get();
  };
  if (!in_trees(components)) {
    if (components == active) active = current = nullptr;
    components = nullptr;
  }
  if (!in_trees(active)) active = nullptr;
  if (!in_trees(current)) current = nullptr;
  edit_mode_ = mode;
  active_ = active ? active->AsGroupObj() : nullptr;
  components_ = components ? components->AsGroupObj() : nullptr;
  current_ = current;
  if (v >= kFirstWithRefPoints)
    ref_points_ = ReadOwned<CRefPoints>(ar, [&] { return std::make_unique<CRefPoints>(this); });
  else
    ref_points_ = std::make_unique<CRefPoints>(this);
  ref_points_->SetHost(this);
  history_ = ReadOwned<CDocHistory>(ar, [&] {
    auto h = std::make_unique<CDocHistory>();
    h->Reset(prefs.defaultModelSize);
    return h;
  });
  app_.Units().SerializeCurrentUnits(ar);
  monitor_ = ReadOwned<CMonitorData>(ar, [] { return std::make_unique<CMonitorData>(); });
  properties_ = ReadOwned<CDocProperties>(ar, [] { return std::make_unique<CDocProperties>(); });
  if (v >= kFirstWithRoom)
    room_ = ReadOwned<CRoomSettings>(ar, [] { return std::make_unique<CRoomSettings>(); });
  else
    room_ = std::make_unique<CRoomSettings>();
  // The room's floor and ceiling switches are the user's and stay as stored: cleared, a reopened
  // room lost its raised floor and ceiling, and its units placed themselves as in an empty box.
  if (v >= kFirstWithModelErrors)
    errors_ = ReadOwned<CModelErrorSettings>(ar, [] { return std::make_unique<CModelErrorSettings>(); });
  else
    errors_ = std::make_unique<CModelErrorSettings>();
  for (auto& study : studies_) study.reset();
  if (v > kLastWithoutStudies) {
    ReadStudy(ar, StudySlot::kParameters);
    ReadStudy(ar, StudySlot::kOptimisation);
  }
  if (v > kLastWithoutParametrization) ReadStudy(ar, StudySlot::kParametrization);
  if (v < kFirstLoadable) ar.fail(kCauseNone, "project version " + VersionOf(v) + " cannot be read here");
  if (ar.readU8() != kMarker1 || ar.readU8() != kMarker2) ar.fail(kCauseNone, "project end marker missing");
  if (v >= kFirstWithMates) ReadMates(ar);
  // A sub-model boundary may follow; a normal project ends here.
  if (ar.remaining() == 0) return;
  try {
    Ref<CSmBoundaryData> boundary;
    ReadCounted(ar, boundary);
    if (boundary) {
      root_->ApplyBoundaryData(boundary.get());
      if (history_) history_->Reset(prefs.defaultModelSize);
      if (monitor_) monitor_->ResetAfterLoad();
    }
  } catch (const common::ArchiveError&) {
  }
}

void CKelviaDoc::ReadStudy(Archive& ar, StudySlot slot) {
  const common::ClassInfo* info = ProjectStudyClass(slot);
  if (info == nullptr) return ReadAbsentObject(ar);
  bool is_new = false;
  common::Persistent* read = ar.readObject(info, &is_new);
  if (read != nullptr && !is_new) ar.fail(ArchiveCause::Generic, "\"" + info->name + "\" stored twice");
  studies_[static_cast<std::size_t>(slot)].reset(read);
}

void CKelviaDoc::ReadMates(Archive& ar) {
  if (ar.isStoring()) ar.fail(ArchiveCause::WriteOnly);
  const std::uint32_t m = ar.readU32();
  ar.checkCount(m, 2);
  mates_.clear();
  mates_.reserve(m);
  for (std::uint32_t i = 0; i < m; ++i) {
    Ref<CMateAnchor> mate;
    ReadCounted(ar, mate);
    mates_.push_back(mate);
  }
}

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
