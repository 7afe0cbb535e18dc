// The project file's preview header (file tag, picture, four property texts) and the body of the
// document with its version word, its settings, the marker and the mates (ProjectFileBody).
#include "modeller/document/core/project_file_body.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "common/archive/archive_helpers.hpp"
#include "common/files/file_ops.hpp"
#include "common/files/file_tag.hpp"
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

}  // namespace

void ProjectFileBody::SerializeFileHeader(Archive& ar) {
  if (ar.isStoring()) {
    common::SiblingVersions siblings;
    siblings.viewer_version = common::SiblingVersionText(kProgramVersion);
    siblings.solver_version = common::SiblingVersionText(kProgramVersion);
    common::WriteFileTag(ar, common::kProjectFileBanner, common::FormatVersionText(kProgramVersion), siblings);
    std::vector<std::uint8_t> picture;
    const std::string path = d_.app_.TempFolder() + "~temp-bitmap.dat";
    if (d_.app_.saveViewImage && d_.app_.saveViewImage(path)) {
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
    const CDocProperties& p = d_.properties_ ? *d_.properties_ : kNone;
    for (const std::string* s : {&p.author, &p.company, &p.subject, &p.title}) ar.writeString(*s);
    return;
  }
  std::uint32_t version = 0;
  // Projects of the first program versions have a banner of their own, read elsewhere.
  if (!common::ReadFileTag(ar, common::kProjectFileBanner, &version))
    ar.fail(ArchiveCause::Generic, "not a project file of this program");
  d_.file_version_ = d_.update_version_ = version;
  if (d_.file_version_ < kFirstWithPreview) return;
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

void ProjectFileBody::StoreArchive(Archive& ar) {
  ar.writeU32(CKelviaDoc::kDocumentVersion);
  ar.writeObject(d_.component_types_.get());
  ar.writeObject(d_.project_objects_.get());
  ar.writeObject(d_.root_.get());
  ar.writeObject(d_.global_.get());
  ar.writeObject(d_.project_.get());
  ar.writeObject(d_.solver_.get());
  // A library object in edit is the library's, not the project's: the file keeps no copy of
  // it, and opens in build mode on the model.
  CContainerObj* library = d_.GetLibraryEditObject();
  const auto own = [library](CNodeObj* node) { return InSubtree(node, library) ? nullptr : node; };
  const bool in_library = InSubtree(d_.active_, library);
  ar.writeI32(in_library ? 0 : d_.edit_mode_);
  ar.writeObject(in_library ? d_.root_.get() : d_.active_);
  ar.writeObject(own(d_.components_));
  ar.writeObject(own(d_.current_));
  ar.writeObject(d_.ref_points_.get());
  ar.writeObject(d_.history_.get());
  d_.app_.Units().SerializeCurrentUnits(ar);
  ar.writeObject(d_.monitor_.get());
  ar.writeObject(d_.properties_.get());
  ar.writeObject(d_.room_.get());
  ar.writeObject(d_.errors_.get());
  // The model parameters, the optimisation centre and the parametric-study centre.
  for (const auto& study : d_.studies_) ar.writeObject(study.get());
  ar.writeU8(kMarker1);
  ar.writeU8(kMarker2);
  ar.writeI32(static_cast<std::int32_t>(d_.mates_.size()));
  for (const auto& mate : d_.mates_) ar.writeObject(mate.get());
}

void ProjectFileBody::LoadArchive(Archive& ar) {
  if ((d_.file_version_ >> 24) <= 2) ar.fail(ArchiveCause::Generic, "project of the first program versions");
  if (d_.file_version_ > kFirstWithWord) d_.update_version_ = ar.readU32();
  if (d_.update_version_ > CKelviaDoc::kDocumentVersion) {
    if (!d_.app_.quietMessages)
      common::ShowErrorMessage(
          d_.app_.Prompt(), "The project file was created with newer Pre-processor version " + VersionOf(d_.file_version_) +
                             ".\nPlease upgrade your product installation and retry.");
    throw ProjectLoadCancelled();
  }
  ReadBody(ar);
}

void ProjectFileBody::ReadBody(Archive& ar) {
  const std::uint32_t v = d_.update_version_;
  const CAppPreferences& prefs = d_.app_.Preferences();
  d_.component_types_.reset();
  if (v >= kFirstWithPcbComps) {
    // Read before the model: the placed components refer to its entries.
    if (const common::ClassInfo* types = ProjectComponentTypesClass()) {
      bool is_new = false;
      common::Persistent* read = ar.readObject(types, &is_new);
      if (read != nullptr && !is_new) ar.fail(ArchiveCause::Generic, "component types stored twice");
      d_.component_types_.reset(read);
    } else {
      ReadAbsentObject(ar);
    }
  }
  if (!d_.component_types_) d_.component_types_ = NewProjectComponentTypes();
  ReadCounted(ar, d_.project_objects_);
  if (!d_.project_objects_) ar.fail(ArchiveCause::Generic, "project objects missing");
  ReadCounted(ar, d_.root_);
  if (!d_.root_) ar.fail(ArchiveCause::Generic, "model missing");
  d_.AdoptTrees();
  auto read_old_grid = [&] {
    Ref<CGridPersistentData> old;
    common::ReadAsObject("Grid settings", [&] { ReadCounted(ar, old); });
    if (old && d_.root_->GetObjectGrid() != nullptr) old->ApplyTo(*d_.root_->GetObjectGrid());
  };
  if (v < kFirstNewGridData) read_old_grid();
  // A failure inside the settings (a real that is not finite, say) is told as theirs.
  d_.global_ = common::ReadAsObject("Global settings", [&] {
    return ReadOwned<CGlobalSettings>(ar, [&] { return std::make_unique<CGlobalSettings>(&prefs, &d_); });
  });
  d_.project_ = common::ReadAsObject("Project settings", [&] {
    return ReadOwned<CProjectSettings>(ar, [&] { return std::make_unique<CProjectSettings>(&d_); });
  });
  d_.solver_ = common::ReadAsObject("Solver settings", [&] {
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
    return top == d_.root_.get() || top == d_.project_objects_.get();
  };
  if (!in_trees(components)) {
    if (components == active) active = current = nullptr;
    components = nullptr;
  }
  if (!in_trees(active)) active = nullptr;
  if (!in_trees(current)) current = nullptr;
  d_.edit_mode_ = mode;
  d_.active_ = active ? active->AsGroupObj() : nullptr;
  d_.components_ = components ? components->AsGroupObj() : nullptr;
  d_.current_ = current;
  if (v >= kFirstWithRefPoints)
    d_.ref_points_ = ReadOwned<CRefPoints>(ar, [&] { return std::make_unique<CRefPoints>(&d_); });
  else
    d_.ref_points_ = std::make_unique<CRefPoints>(&d_);
  d_.ref_points_->SetHost(&d_);
  d_.history_ = ReadOwned<CDocHistory>(ar, [&] {
    auto h = std::make_unique<CDocHistory>();
    h->Reset(prefs.defaultModelSize);
    return h;
  });
  d_.app_.Units().SerializeCurrentUnits(ar);
  d_.monitor_ = ReadOwned<CMonitorData>(ar, [] { return std::make_unique<CMonitorData>(); });
  d_.properties_ = ReadOwned<CDocProperties>(ar, [] { return std::make_unique<CDocProperties>(); });
  if (v >= kFirstWithRoom)
    d_.room_ = ReadOwned<CRoomSettings>(ar, [] { return std::make_unique<CRoomSettings>(); });
  else
    d_.room_ = std::make_unique<CRoomSettings>();
  // The room's floor and ceiling switches are the user's and stay as stored: cleared, a reopened
  // room lost its raised floor and ceiling, and its units placed themselves as in an empty box.
  if (v >= kFirstWithModelErrors)
    d_.errors_ = ReadOwned<CModelErrorSettings>(ar, [] { return std::make_unique<CModelErrorSettings>(); });
  else
    d_.errors_ = std::make_unique<CModelErrorSettings>();
  for (auto& study : d_.studies_) study.reset();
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
      d_.root_->ApplyBoundaryData(boundary.get());
      if (d_.history_) d_.history_->Reset(prefs.defaultModelSize);
      if (d_.monitor_) d_.monitor_->ResetAfterLoad();
    }
  } catch (const common::ArchiveError&) {
  }
}

void ProjectFileBody::ReadStudy(Archive& ar, StudySlot slot) {
  const common::ClassInfo* info = ProjectStudyClass(slot);
  if (info == nullptr) return ReadAbsentObject(ar);
  bool is_new = false;
  common::Persistent* read = ar.readObject(info, &is_new);
  if (read != nullptr && !is_new) ar.fail(ArchiveCause::Generic, "\"" + info->name + "\" stored twice");
  d_.studies_[static_cast<std::size_t>(slot)].reset(read);
}

void ProjectFileBody::ReadMates(Archive& ar) {
  if (ar.isStoring()) ar.fail(ArchiveCause::WriteOnly);
  const std::uint32_t m = ar.readU32();
  ar.checkCount(m, 2);
  d_.mates_.clear();
  d_.mates_.reserve(m);
  for (std::uint32_t i = 0; i < m; ++i) {
    Ref<CMateAnchor> mate;
    ReadCounted(ar, mate);
    d_.mates_.push_back(mate);
  }
}

}  // namespace modeller
