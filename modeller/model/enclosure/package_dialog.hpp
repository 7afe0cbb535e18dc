// The package's property dialog (the enclosure dialog), set by the layers above that know it:
// modal, true when closed with OK. The package is no component, so it has no property set whose
// kind could carry the dialog; without the hook it has none.
#pragma once

#include <functional>

namespace modeller {

class CPackageObj;
class IModelDocument;
class CParentWindow;

using PackageDialogHook = std::function<bool(CPackageObj& package, IModelDocument* document, CParentWindow* parent)>;

void SetPackageDialogHook(PackageDialogHook hook);
const PackageDialogHook& GetPackageDialogHook();

}  // namespace modeller
