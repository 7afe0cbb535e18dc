#include "modeller/ui/views/model_views.hpp"

#include "modeller/ui/views/view_2d.hpp"
#include "modeller/ui/views/view_3d.hpp"

namespace modeller::ui {

wxWindow* CreateModelView(wxWindow* parent, wxWindowID id, int type, CAppObj& app) {
  if (type == 6) return new C3DView(parent, id, app);
  return new C2DView(parent, id, type, app);
}

}  // namespace modeller::ui
