// The project file's archive context and its JSON form, the file read and written whole (its
// header and body are ProjectFileBody's).
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <utility>
#include <vector>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/byte_stream.hpp"
#include "common/files/file_ops.hpp"
#include "common/files/file_tag.hpp"
#include "common/model-base/json_access.hpp"
#include "modeller/document/app/model_services.hpp"
#include "modeller/document/core/archive_parts.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/project_file_body.hpp"
#include "modeller/document/core/project_json_form.hpp"
#include "modeller/document/core/project_component_types.hpp"
#include "modeller/document/settings/old_grid_data.hpp"
#include "modeller/model/tree/boundary_data.hpp"

namespace modeller {

namespace {

using namespace archive_parts;
using common::Archive;
using common::ArchiveCause;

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

void CKelviaDoc::ToJson(common::Json& object) const { ProjectJsonForm(const_cast<CKelviaDoc&>(*this)).Write(object); }
void CKelviaDoc::FromJson(const common::Json& object) { ProjectJsonForm(*this).Read(object); }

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
    // The program's reader of the first versions' raw format, when it has one.
    if (const ModelServices::OldProjectReader& read_old = doc.App().Services().oldProjectReader) {
      if (read_old(doc, file.get(), path)) {
        // Taken once through the current form, so that the current reader's rules (models and
        // switches no longer offered) hold from the start and the project's first save opens
        // to itself. The versions stay the first format's, for the updaters that follow.
        const std::uint32_t file_version = doc.FileVersion(), update_version = doc.UpdateVersion();
        common::MemorySink sink;
        {
          Archive out(static_cast<common::ByteSink&>(sink), path);
          doc.Serialize(out);
        }
        const std::vector<std::uint8_t> current = sink.take();
        doc.DeleteContents();
        common::MemorySource source(current);
        Archive in(source, path);
        doc.Serialize(in);
        doc.SetVersions(file_version, update_version);
        return true;
      }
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
