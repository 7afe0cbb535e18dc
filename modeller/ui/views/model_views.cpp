#include "modeller/ui/views/model_views.hpp"

#include "modeller/ui/views/view_2d.hpp"
#include "modeller/ui/views/view_3d.hpp"

namespace modeller::ui {

wxWindow* CreateModelView(wxWindow* parent, wxWindowID id, int type, CAppObj& app, GridEditorSource grid_editor,
                          CommandPoster post_command) {
  if (type == 6) return new C3DView(parent, id, app, grid_editor, post_command);
  return new C2DView(parent, id, type, app, std::move(grid_editor), std::move(post_command));
}

}  // namespace modeller::ui
