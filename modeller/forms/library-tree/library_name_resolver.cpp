#include "modeller/forms/library-tree/library_name_resolver.hpp"

#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/ui_hooks.hpp"

namespace modeller {

namespace library_name_resolver {
// The folder's names as the name-conflict dialog checks a name it is given.
class CFolderNameChecker : public CNodeNameChecker {
 public:
  CFolderNameChecker(const ILibraryNode& folder, LibraryNameRule rule)
      : CNodeNameChecker(nullptr, nullptr), folder_(folder), rule_(rule) {}
  bool IsValidName(const std::string& name) const override {
    return rule_ == LibraryNameRule::kNotEmpty ? !name.empty() : CNodeNameChecker::IsValidName(name);
  }
  bool IsUnique(const std::string& name) const override { return folder_.NameIsFree(name); }

 private:
  const ILibraryNode& folder_;
  LibraryNameRule rule_;
};
}  // namespace library_name_resolver

NameResolver AskingNameResolver(LibraryNameRule rule) {
  return [rule](const ILibraryNode& folder, const std::string& name) -> std::optional<std::string> {
    if (folder.NameIsFree(name)) return name;
    const NameConflictHook& hook = GetNameConflictHook();
    std::string given;
    if (!hook || !hook(library_name_resolver::CFolderNameChecker(folder, rule), name, given, nullptr)) return std::nullopt;
    return given;
  };
}

}  // namespace modeller
