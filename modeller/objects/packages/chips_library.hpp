// The IC package library tree: folders (sub-folders first, then package items), package items
// owning one layout each, and the library, a folder that is one file; and the manager of the
// open libraries, the built-in one first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modeller/objects/packages/chip_layout.hpp"
#include "modeller/objects/packages/library_files.hpp"
#include "modeller/objects/packages/library_folder_tree.hpp"

namespace modeller {

class CChipsBrowserNode : public CLibraryNodeOf<CChipsBrowserNode> {
 public:
  static const ClassInfo kClass;
  enum NodeType : std::int32_t { kFolder = 0, kLibrary = 1, kPackage = 2 };
  const ClassInfo& runtimeClass() const override { return kClass; }
};

class CChipsBrowserNode_Chip
    : public CLibraryItemOf<CChipsBrowserNode_Chip, CChipsBrowserNode, CChipObjLayout, CChipsBrowserNode::kPackage> {
 public:
  static const ClassInfo kClass;
  using CLibraryItemOf::CLibraryItemOf;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  std::string GetName() const override { return payload_ ? payload_->name : std::string(); }
  void SetName(const std::string& name) override {
    if (payload_) payload_->name = name;
  }
  CChipObjLayout* GetLayout() const { return payload_.get(); }
  void SetLayout(CChipObjLayout* layout) { payload_.reset(layout); }
  std::int32_t GetPackageKind() const { return payload_ ? payload_->GetPackageKind() : -1; }
};

class CChipsBrowserNode_Dir
    : public CLibraryFolderOf<CChipsBrowserNode_Dir, CChipsBrowserNode, CChipsBrowserNode_Chip, CChipObjLayout> {
 public:
  static const ClassInfo kClass;
  using CLibraryFolderOf::CLibraryFolderOf;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;

  // Null when this folder is read-only; `capacity` -1: a plain folder, else pre-sized and
  // read-only as told.
  CChipsBrowserNode_Dir* AddFolder(const std::string& name, std::int32_t capacity, bool read_only);
  CChipsBrowserNode_Chip* AddItem(CChipObjLayout* layout);
  // Inserts a node taken from its old folder relative to `target` (this folder or a child).
  bool MoveNode(std::unique_ptr<CChipsBrowserNode>& node, CChipsBrowserNode* target);
  void DeleteChildren();
};

class CChipsLib : public CLibraryOf<CChipsBrowserNode_Dir> {
 public:
  std::string FolderName() const { return name_; }
};

inline constexpr const char* kBuiltInLibraryTitle = "Standard IC Packages Library";

class CChipsManager : public CLibraryManagerBase {
 public:
  // With the built-in library and its six empty kind folders (read-only).
  explicit CChipsManager(PromptSource prompt);
  CChipsLib* GetChipsLibrary(std::int32_t i) const { return dynamic_cast<CChipsLib*>(GetLibrary(i)); }
  CChipsLib* BuiltIn() const { return GetChipsLibrary(0); }
  // Into the built-in folder of the layout's kind.
  void AddBuiltInPackage(CChipObjLayout* layout);
  void BuildBuiltInPackages();

 protected:
  std::unique_ptr<ILibrary> MakeLibrary() override { return std::make_unique<CChipsLib>(); }
};

// Each built-in package newly made from the tables, in the tables' order (the built-in library
// puts each into its kind's folder); `add` takes it over.
void MakeBuiltInPackages(const std::function<void(CChipObjLayout*)>& add);
// The manager with the built-in packages, as the program makes it at start-up.
std::unique_ptr<CChipsManager> CreateChipsManager(CLibraryManagerBase::PromptSource prompt);
// The same over one prompt (tests, tools).
std::unique_ptr<CChipsManager> CreateChipsManager(common::IUserPrompt& prompt);
// The profile section listing the open user libraries.
inline constexpr const char* kChipsLibrariesSection = "-ICPackagesLibraries";

}  // namespace modeller
