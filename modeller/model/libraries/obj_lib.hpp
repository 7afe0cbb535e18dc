// The objects library (".hdp"): a root container of ready-made objects, with an undo history
// of its own while the document edits its objects. Every change snapshots the whole library,
// the document's working context and the modified flag into two step files.
#pragma once

#include <memory>
#include <string>

#include "common/archive/mem_file.hpp"
#include "common/archive/undo_snapshot_store.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/model/libraries/kelvia_lib.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {

// What the library's history needs of the document: its three working references (active
// container, current object, the components-mode object), the kind of tree each lies in, and
// the notice that an undo step replaced the library.
class IObjLibDocument {
 public:
  virtual ~IObjLibDocument() = default;
  virtual void GetWorkingContext(CNodeObj* refs[3]) = 0;
  virtual ContainerKind GetObjectKind(const CNodeObj* object) = 0;
  // Clears the three references and sets them again (entries may be null).
  virtual void SetWorkingContext(CNodeObj* const refs[3], const ContainerKind kinds[3]) = 0;
  virtual void NotifyLibraryUndoStep() = 0;  // the document tells its views
};

class CObjLib : public CKelviaLib {
 public:
  static constexpr const char* kSnapshotFiles[2] = {"~undolib-0.dat", "~undolib-1.dat"};

  // The step files are made anew in the program's private temporary folder.
  CObjLib(const std::string& temp_folder, std::int32_t undo_depth, IObjLibDocument* document = nullptr);

  void DeleteContent() override { root_.reset(); }
  void CreateContent() override;
  bool HasContent() const override { return static_cast<bool>(root_); }
  bool Load(const std::string& path) override;
  bool Save(const std::string& path) override;
  CContainerObj* GetRoot() const { return root_.get(); }

  // Bracket every change of the library's objects; only the outermost committed pair records.
  void BeginChange();
  void EndChange(bool commit);
  bool Undo(bool query);
  bool Redo(bool query);
  void SetUndoDepth(std::int32_t depth) { history_.SetDepth(depth); }
  // The document whose working context the snapshots carry (null: none).
  void SetDocument(IObjLibDocument* document) { document_ = document; }
  IObjLibDocument* GetDocument() const { return document_; }
  const common::UndoSnapshotStore& History() const { return history_; }
  // The size of the last snapshot written (for measurements).
  std::size_t LastSnapshotSize() const { return last_snapshot_size_; }

  static std::string RootName(const std::string& path);
  // The library's objects and the document's working context as one step, and back (a commit
  // that is taken back restores its opening).
  std::vector<std::uint8_t> Snapshot();
  void Restore(const std::vector<std::uint8_t>& bytes);

 protected:
  void SerializeContent(Archive& ar) override;

 private:
  void WriteSnapshot(common::CMemFileEx& into);

  Ref<CContainerObj> root_;
  std::string name_copy_;
  IObjLibDocument* document_;
  common::UndoSnapshotStore history_;
  common::CMemFileEx open_change_{1024};
  std::int32_t nesting_ = 0;
  std::size_t last_snapshot_size_ = 0;
};

}  // namespace modeller
