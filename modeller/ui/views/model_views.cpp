#include "modeller/ui/views/model_views.hpp"

#include "modeller/ui/views/label_wnd.hpp"
#include "modeller/ui/views/view_2d.hpp"
#include "modeller/ui/views/view_3d.hpp"

namespace modeller::ui {

wxWindow* CreateModelView(wxWindow* parent, wxWindowID id, int type, CAppObj& app, GridEditorSource grid_editor,
                          CommandPoster post_command, std::function<bool()> maximised) {
  wxWindow* view = nullptr;
  ProjectionAxes axes;
  if (type == 6) {
    view = new C3DView(parent, id, app, grid_editor);
  } else {
    auto* view_2d = new C2DView(parent, id, type, app, std::move(grid_editor), post_command);
    axes = AxesOf(view_2d->ViewTransform());
    view = view_2d;
  }
  new CLabelWnd(view, type, axes, app, std::move(post_command), std::move(maximised));
  return view;
}

}  // namespace modeller::ui
