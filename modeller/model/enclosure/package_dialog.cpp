#include "modeller/model/enclosure/package_dialog.hpp"

#include "modeller/model/enclosure/package.hpp"

namespace modeller {

namespace package_dialog {
PackageDialogHook& Hook() {
  static PackageDialogHook hook;
  return hook;
}
}  // namespace package_dialog

void SetPackageDialogHook(PackageDialogHook hook) { package_dialog::Hook() = std::move(hook); }
const PackageDialogHook& GetPackageDialogHook() { return package_dialog::Hook(); }

bool CPackageObj::HasPropertyDialog() const { return static_cast<bool>(package_dialog::Hook()); }

bool CPackageObj::EditProperties(IModelDocument* document, CParentWindow* parent) {
  const PackageDialogHook& dialog = package_dialog::Hook();
  return dialog && dialog(*this, document, parent);
}

}  // namespace modeller
