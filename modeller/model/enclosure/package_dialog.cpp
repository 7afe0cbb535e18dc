#include "modeller/model/enclosure/package_dialog.hpp"

#include "modeller/document/app/model_services.hpp"
#include "modeller/model/enclosure/package.hpp"

namespace modeller {

bool CPackageObj::HasPropertyDialog() const {
  const ModelServices* services = ServicesOf(GetDocument());
  return services != nullptr && static_cast<bool>(services->packageDialog);
}

bool CPackageObj::EditProperties(IModelDocument* document, CParentWindow* parent) {
  const ModelServices* services = ServicesOf(document);
  return services != nullptr && services->packageDialog && services->packageDialog(*this, document, parent);
}

}  // namespace modeller
