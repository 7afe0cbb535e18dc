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

namespace modeller {

class CDCLibNode : public common::Persistent {
 public:
  static const ClassInfo kClass;
  enum NodeType : std::int32_t { kFolder = 0, kLibrary = 1, kItem = 2 };
  const ClassInfo& runtimeClass() const override { return kClass; }
  virtual std::unique_ptr<CDCLibNode> Clone() const = 0;
  virtual std::int32_t GetNodeType() const = 0;
  virtual std::string GetName() const = 0;
  virtual void SetName(const std::string& name) = 0;
  bool readOnly = false;  // the built-in library's; never stored

 protected:
  // Every node's part begins with this class's tag.
  void SerializeNodeTag(Archive& ar);
};

class CDCLibItem : public CDCLibNode {
 public:
  static const ClassInfo kClass;
  CDCLibItem() = default;
  // Takes one reference to `unit`.
  explicit CDCLibItem(CCoolMdl* unit) : unit_(unit) {}
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  std::unique_ptr<CDCLibNode> Clone() const override;
  std::int32_t GetNodeType() const override { return kItem; }
  // The unit's node name.
  std::string GetName() const override { return unit_ ? unit_->GetName() : std::string(); }
  void SetName(const std::string& name) override {
    if (unit_) unit_->SetName(name);
  }
  CCoolMdl* GetUnit() const { return unit_.get(); }
  // 0 CRAC, 1 cooling device, 2 rack, 3 tile; -1 without a unit.
  std::int32_t GetObjectKind() const;

 private:
  Ref<CCoolMdl> unit_;
};

class CDCLibDir : public CDCLibNode {
 public:
  static const ClassInfo kClass;
  CDCLibDir() = default;
  explicit CDCLibDir(std::string name) : name_(std::move(name)) {}
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  std::unique_ptr<CDCLibNode> Clone() const override;
  std::int32_t GetNodeType() const override { return kFolder; }
  std::string GetName() const override { return name_; }
  void SetName(const std::string& name) override { name_ = name; }

  // A writable folder only into a writable one; a read-only folder (`capacity` >= 0 and
  // `read_only`) also into a read-only one. Null when refused.
  CDCLibDir* AddFolder(const std::string& name, std::int32_t capacity, bool read_only);
  // Null on a read-only folder (a unit no one else holds is then deleted); takes one reference
  // to `unit`.
  CDCLibItem* AddItem(CCoolMdl* unit);
  // The built-in library's own way in past its read-only folders.
  CDCLibItem* AddBuiltInItem(CCoolMdl* unit);
  std::int32_t GetFolderCount() const { return folders_; }
  std::int32_t GetItemCount() const { return static_cast<std::int32_t>(children_.size()) - folders_; }
  CDCLibDir* GetFolder(std::int32_t i) const;
  CDCLibItem* GetItem(std::int32_t i) const;
  // Items of the kind here and in every sub-folder.
  std::int32_t CountItemsOfKind(std::int32_t kind) const;
  std::unique_ptr<CDCLibNode> RemoveChild(CDCLibNode* node, bool& removed);
  // A node taken from elsewhere (a drop): a folder after the other folders, an item after the
  // items. False on a read-only folder, which leaves `node` with the caller.
  bool InsertNode(std::unique_ptr<CDCLibNode>& node);
  // A drop at `target` (this folder or one of its children): a folder goes first among the
  // folders when dropped on this folder, right after a folder it was dropped on, after the last
  // folder when dropped on an item; an item first among the items when dropped on a folder (or
  // this one), right after an item it was dropped on. False as InsertNode, and for a target that
  // is not here.
  bool InsertNodeAt(std::unique_ptr<CDCLibNode>& node, const CDCLibNode* target);

 protected:
  std::vector<std::unique_ptr<CDCLibNode>> children_;
  std::int32_t folders_ = 0;
  std::string name_;
};

class CDCLib : public CDCLibDir, public ILibrary {
 public:
  CDCLib() = default;
  std::int32_t GetNodeType() const override { return kLibrary; }
  std::string GetName() const override { return ILibrary::path; }
  void SetName(const std::string& name) override {
    name_ = name;
    ILibrary::path = name;
  }
  common::Persistent& Root() override { return *this; }
  void Name(const std::string& text) override { SetName(text); }
  std::string GetTitle() const { return LibraryTitle(ILibrary::path); }
};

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
