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

namespace modeller {

class CChipsBrowserNode : public common::Persistent {
 public:
  static const ClassInfo kClass;
  enum NodeType : std::int32_t { kFolder = 0, kLibrary = 1, kPackage = 2 };
  const ClassInfo& runtimeClass() const override { return kClass; }
  virtual std::unique_ptr<CChipsBrowserNode> Clone() const = 0;
  virtual std::int32_t GetNodeType() const = 0;
  virtual std::string GetName() const = 0;
  virtual void SetName(const std::string& name) = 0;
  bool readOnly = false;  // the built-in library's; never stored

 protected:
  // Every node's part begins with this class's tag.
  void SerializeNodeTag(Archive& ar);
};

class CChipsBrowserNode_Chip : public CChipsBrowserNode {
 public:
  static const ClassInfo kClass;
  CChipsBrowserNode_Chip() = default;
  explicit CChipsBrowserNode_Chip(CChipObjLayout* layout) : layout_(layout) {}
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  std::unique_ptr<CChipsBrowserNode> Clone() const override;
  std::int32_t GetNodeType() const override { return kPackage; }
  std::string GetName() const override { return layout_ ? layout_->name : std::string(); }
  void SetName(const std::string& name) override {
    if (layout_) layout_->name = name;
  }
  CChipObjLayout* GetLayout() const { return layout_.get(); }
  void SetLayout(CChipObjLayout* layout) { layout_.reset(layout); }
  std::int32_t GetPackageKind() const { return layout_ ? layout_->GetPackageKind() : -1; }

 private:
  Ref<CChipObjLayout> layout_;
};

class CChipsBrowserNode_Dir : public CChipsBrowserNode {
 public:
  static const ClassInfo kClass;
  CChipsBrowserNode_Dir() = default;
  explicit CChipsBrowserNode_Dir(std::string name) : name_(std::move(name)) {}
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  std::unique_ptr<CChipsBrowserNode> Clone() const override;
  std::int32_t GetNodeType() const override { return kFolder; }
  std::string GetName() const override { return name_; }
  void SetName(const std::string& name) override { name_ = name; }

  // Null when this folder is read-only; `capacity` -1: a plain folder, else pre-sized and
  // read-only as told.
  CChipsBrowserNode_Dir* AddFolder(const std::string& name, std::int32_t capacity, bool read_only);
  CChipsBrowserNode_Chip* AddItem(CChipObjLayout* layout);
  // The built-in library's own way in past its read-only folders.
  CChipsBrowserNode_Chip* AddBuiltInItem(CChipObjLayout* layout);
  std::int32_t GetFolderCount() const { return folders_; }
  std::int32_t GetItemCount() const { return static_cast<std::int32_t>(children_.size()) - folders_; }
  CChipsBrowserNode_Dir* GetFolder(std::int32_t i) const;
  CChipsBrowserNode_Chip* GetItem(std::int32_t i) const;
  // Takes `node` out (deleted unless `keep`: then the caller owns the returned node).
  std::unique_ptr<CChipsBrowserNode> RemoveChild(CChipsBrowserNode* node, bool& removed);
  // Inserts a node taken from its old folder relative to `target` (this folder or a child).
  bool MoveNode(std::unique_ptr<CChipsBrowserNode>& node, CChipsBrowserNode* target);
  void DeleteChildren();

 protected:
  std::vector<std::unique_ptr<CChipsBrowserNode>> children_;
  std::int32_t folders_ = 0;
  std::string name_;
};

class CChipsLib : public CChipsBrowserNode_Dir, public ILibrary {
 public:
  CChipsLib() = default;
  std::int32_t GetNodeType() const override { return kLibrary; }
  std::string GetName() const override { return ILibrary::path; }
  void SetName(const std::string& name) override {
    name_ = name;
    ILibrary::path = name;
  }
  common::Persistent& Root() override { return *this; }
  void Name(const std::string& text) override { SetName(text); }
  std::string GetTitle() const { return LibraryTitle(ILibrary::path); }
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
