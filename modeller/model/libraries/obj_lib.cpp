#include "modeller/model/libraries/obj_lib.hpp"

#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace {
// Every class a library's tree may hold must be registered: pull in the areas that define them.
[[maybe_unused]] const void* const kLinkedClasses[] = {&CPackageObj::kClass, &CCompObj::kClass};
constexpr std::uint32_t kFirstVersionWithIds = common::VersionWord(7, 0, 0);
}  // namespace

std::string CObjLib::RootName(const std::string& path) { return "Library Objects - [" + path + "]"; }

CObjLib::CObjLib(const std::string& temp_folder, std::int32_t undo_depth, IObjLibDocument* document)
    : document_(document), history_(temp_folder, kSnapshotFiles[0], kSnapshotFiles[1], undo_depth) {}

void CObjLib::CreateContent() {
  root_.reset(new CContainerObj);
  root_->SetName(RootName(""));
  name_copy_ = root_->GetName();
}

void CObjLib::SerializeContent(Archive& ar) {
  if (ar.isStoring()) {
    root_->SetName(RootName(""));
    ar.writeObject(root_.get());
    for (int i = 0; i < 8; ++i) ar.writeU8(0);
  } else {
    ReadCounted(ar, root_);
    if (!root_) ar.fail(common::ArchiveCause::Generic, "a library without its objects");
    ar.checkCount(8, 1);
    for (int i = 0; i < 8; ++i) ar.readU8();
  }
  root_->SetName(RootName(ar.fileName()));
}

bool CObjLib::Load(const std::string& path) {
  if (!CKelviaLib::Load(path)) return false;
  if (version < kFirstVersionWithIds) {
    // Files of the first versions share ids between copies: every object gets its own.
    AssignNewIds(root_.get());
    modified = 1;
  }
  name_copy_ = root_->GetName();
  return true;
}

bool CObjLib::Save(const std::string& path) {
  const bool ok = CKelviaLib::Save(path);
  if (root_) {
    if (!ok) root_->SetName(name_copy_);
    name_copy_ = root_->GetName();
  }
  return ok;
}

void CObjLib::WriteSnapshot(common::CMemFileEx& into) {
  into.ResetBuffer();
  {
    Archive ar(static_cast<common::ByteSink&>(into), "");
    Serialize(ar);
    root_->SetName(name_copy_);
    CNodeObj* refs[3] = {nullptr, nullptr, nullptr};
    if (document_ != nullptr) document_->GetWorkingContext(refs);
    for (CNodeObj* ref : refs) {
      const ContainerKind kind = document_ != nullptr && ref != nullptr ? document_->GetObjectKind(ref) : ContainerKind::None;
      const bool in_library = kind == ContainerKind::LibraryObject && ref != nullptr;
      ar.writeString(in_library ? GetNodePath(ref, root_.get(), false) : std::string());
      ar.writeI32(static_cast<std::int32_t>(kind));
    }
    ar.writeI32(modified);
  }
  last_snapshot_size_ = into.GetLength();
}

std::vector<std::uint8_t> CObjLib::Snapshot() {
  common::CMemFileEx file(1024);
  WriteSnapshot(file);
  return std::vector<std::uint8_t>(file.Buffer(), file.Buffer() + file.GetLength());
}

void CObjLib::BeginChange() {
  if (history_.Depth() == 0 || !root_) return;
  if (nesting_++ == 0) WriteSnapshot(open_change_);
}

void CObjLib::EndChange(bool commit) {
  // The depth may change between the two (a preference): an open change still closes.
  if (nesting_ == 0) return;
  if (--nesting_ > 0) return;
  if (commit && history_.Depth() > 0) history_.Store(std::span<const std::uint8_t>(open_change_.Buffer(), open_change_.GetLength()));
  open_change_.ResetBuffer();
}

bool CObjLib::Undo(bool query) {
  if (!history_.CanUndo()) return false;
  if (query) return true;
  Restore(history_.Undo([this] { return Snapshot(); }));
  return true;
}

bool CObjLib::Redo(bool query) {
  if (!history_.CanRedo()) return false;
  if (query) return true;
  Restore(history_.Redo());
  return true;
}

void CObjLib::Restore(const std::vector<std::uint8_t>& bytes) {
  common::MemorySource source(bytes);
  Archive ar(source, "");
  PrepareArchive(ar);
  Ref<CContainerObj> previous = root_;
  root_.reset();
  try {
    Serialize(ar);
    CNodeObj* refs[3] = {nullptr, nullptr, nullptr};
    ContainerKind kinds[3];
    for (int i = 0; i < 3; ++i) {
      const std::string path = ar.readString();
      kinds[i] = static_cast<ContainerKind>(ar.readI32());
      if (kinds[i] == ContainerKind::LibraryObject && !path.empty()) refs[i] = FindNodeByPath(root_.get(), path);
    }
    modified = ar.readI32();
    root_->SetName(name_copy_);
    if (document_ != nullptr) {
      document_->SetWorkingContext(refs, kinds);
      document_->NotifyLibraryUndoStep();
    }
  } catch (...) {
    root_ = previous;
    throw;
  }
}

}  // namespace modeller
