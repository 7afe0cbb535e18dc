#include "modeller/ui/views/model_views.hpp"

#include <memory>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/project_session.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/ui/views/label_wnd.hpp"
#include "modeller/ui/views/view_cursors.hpp"
#include "modeller/ui/views/view_2d.hpp"
#include "modeller/ui/views/view_3d.hpp"
#include "modeller/views/view_cursor_ids.hpp"

namespace modeller::ui {

namespace {
// The perspective view's cursor follows the mouse tool: the pan hand closed while a button is
// held (the middle button pans whatever the tool), the measuring cross in select mode.
void FollowToolCursor(wxWindow& view, CAppObj& app) {
  auto cursors = std::make_shared<CViewCursors>();
  auto middle = std::make_shared<bool>(false);
  const auto follow = [&view, &app, cursors, middle](wxMouseEvent& e) {
    const wxEventType type = e.GetEventType();
    if (type == wxEVT_MIDDLE_DOWN || type == wxEVT_MIDDLE_UP) *middle = type == wxEVT_MIDDLE_DOWN;
    const CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
    const std::int32_t tool = *middle ? 2 : app.Context().viewMouseTool ? app.Context().viewMouseTool() : 0;
    const int id = ToolCursor(tool, e.LeftIsDown() || *middle, doc != nullptr && doc->IsMeasuring());
    view.SetCursor(id != view_cursor::kNone ? cursors->Get(id) : wxNullCursor);
    e.Skip();
  };
  for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MOTION})
    view.Bind(type, follow);
}
}  // namespace

wxWindow* CreateModelView(wxWindow* parent, wxWindowID id, int type, CAppObj& app, GridEditorSource grid_editor,
                          CommandPoster post_command, std::function<bool()> maximised) {
  wxWindow* view = nullptr;
  ProjectionAxes axes;
  if (type == 6) {
    view = new C3DView(parent, id, app, grid_editor);
    FollowToolCursor(*view, app);
  } else {
    auto* view_2d = new C2DView(parent, id, type, app, std::move(grid_editor), post_command);
    axes = AxesOf(view_2d->ViewTransform());
    view = view_2d;
  }
  new CLabelWnd(view, type, axes, app, std::move(post_command), std::move(maximised));
  return view;
}

}  // namespace modeller::ui
