// The data-centre library tree: folders (sub-folders first, then items), items owning one
// data-centre unit each, and the library, a folder that is one ".dcl" file; the name checker of
// a folder and the manager of the open libraries, the built-in catalogue first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/datacentre/cool_mdl.hpp"
#include "modeller/objects/packages/library_files.hpp"
#include "modeller/objects/packages/library_folder_tree.hpp"

namespace modeller {

class CDCLibNode : public CLibraryNodeOf<CDCLibNode> {
 public:
  static const ClassInfo kClass;
  enum NodeType : std::int32_t { kFolder = 0, kLibrary = 1, kItem = 2 };
  const ClassInfo& runtimeClass() const override { return kClass; }
};

class CDCLibItem : public CLibraryItemOf<CDCLibItem, CDCLibNode, CCoolMdl, CDCLibNode::kItem> {
 public:
  static const ClassInfo kClass;
  using CLibraryItemOf::CLibraryItemOf;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  // The unit's node name.
  std::string GetName() const override { return payload_ ? payload_->GetName() : std::string(); }
  void SetName(const std::string& name) override {
    if (payload_) payload_->SetName(name);
  }
  CCoolMdl* GetUnit() const { return payload_.get(); }
  // 0 CRAC, 1 cooling device, 2 rack, 3 tile; -1 without a unit.
  std::int32_t GetObjectKind() const;
};

class CDCLibDir : public CLibraryFolderOf<CDCLibDir, CDCLibNode, CDCLibItem, CCoolMdl> {
 public:
  static const ClassInfo kClass;
  using CLibraryFolderOf::CLibraryFolderOf;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;

  // A writable folder only into a writable one; a read-only folder (`capacity` >= 0 and
  // `read_only`) also into a read-only one. Null when refused.
  CDCLibDir* AddFolder(const std::string& name, std::int32_t capacity, bool read_only);
  // Null on a read-only folder (a unit no one else holds is then deleted); takes one reference
  // to `unit`.
  CDCLibItem* AddItem(CCoolMdl* unit);
  // Items of the kind here and in every sub-folder.
  std::int32_t CountItemsOfKind(std::int32_t kind) const;
  // A node taken from elsewhere (a drop): a folder after the other folders, an item after the
  // items. False on a read-only folder, which leaves `node` with the caller.
  bool InsertNode(std::unique_ptr<CDCLibNode>& node);
  // A drop at `target` (this folder or one of its children): a folder goes first among the
  // folders when dropped on this folder, right after a folder it was dropped on, after the last
  // folder when dropped on an item; an item first among the items when dropped on a folder (or
  // this one), right after an item it was dropped on. False as InsertNode, and for a target that
  // is not here.
  bool InsertNodeAt(std::unique_ptr<CDCLibNode>& node, const CDCLibNode* target);
};

class CDCLib : public CLibraryOf<CDCLibDir> {};

// Names in one folder: valid node names, free among its folders and items (exact comparison).
class CDCNameChecker : public CNodeNameChecker {
 public:
  explicit CDCNameChecker(const CDCLibDir& folder) : CNodeNameChecker(nullptr, nullptr), folder_(folder) {}
  bool IsUnique(const std::string& name) const override;

 private:
  const CDCLibDir& folder_;
};

inline constexpr const char* kBuiltInDCLibraryTitle = "Standard Library";
inline constexpr const char* kDCLibrariesSection = "-DCLibraries";

class CDCManager : public CLibraryManagerBase {
 public:
  // With the built-in library, its four kind folders and the catalogue, all read-only.
  explicit CDCManager(PromptSource prompt);
  CDCLib* GetDCLibrary(std::int32_t i) const { return dynamic_cast<CDCLib*>(GetLibrary(i)); }
  CDCLib* BuiltIn() const { return GetDCLibrary(0); }

 protected:
  std::unique_ptr<ILibrary> MakeLibrary() override { return std::make_unique<CDCLib>(); }
};

// Fills the built-in library's kind folders (called by the manager's constructor).
void BuildBuiltInDCCatalogue(CDCManager& manager);

}  // namespace modeller
