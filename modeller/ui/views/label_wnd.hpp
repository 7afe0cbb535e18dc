// The caption square in the top-left corner of every model view: "3D" for the perspective view,
// else the projection's axes (an arrow pair and the axis letters, mirrored where an axis runs
// against the world's). White, cyan while its view is the active one with the keyboard focus,
// dark cyan once the focus went elsewhere. A double click maximises or restores the view's
// panel; a right click opens the view-caption menu.
#pragma once

#include <wx/bitmap.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <functional>
#include <memory>

#include "modeller/views/projections_2d.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {
class CAppObj;
}

namespace modeller::ui {

// The caption menu's command of a view kind (0-5 the projections, 6 the perspective view).
int ViewKindCommand(int kind);
const char* ViewKindCaption(int kind);
// The command of a caption menu item's toolkit id (0: none).
int CaptionMenuCommand(int menu_id);

class CLabelWnd : public wxWindow {
 public:
  static constexpr int kSize = 21;
  // `view`: the parent, `kind` its projection (its axes read from `axes`); `post_command` runs a
  // main-window command later; `maximised` says whether the view's panel is shown alone.
  CLabelWnd(wxWindow* view, int kind, const ProjectionAxes& axes, CAppObj& app,
            std::function<void(int command)> post_command, std::function<bool()> maximised = {});
  ~CLabelWnd() override;

  // The label as a paint shows it now.
  wxBitmap Render() const;
  // The view-caption menu as a right click opens it.
  std::unique_ptr<wxMenu> CaptionMenu() const;
  bool ViewHasFocus() const { return focused_; }
  bool ViewIsActive() const;

 private:
  void OnViewFocus(wxFocusEvent& event);
  void Draw(wxDC& dc) const;
  void DrawAxes(wxDC& dc) const;

  wxWindow* view_;
  int kind_;
  ProjectionAxes axes_;
  CAppObj& app_;
  std::function<void(int command)> post_command_;
  std::function<bool()> maximised_;
  bool focused_ = false;
};

// The label of a model view (its child window 1), or null.
CLabelWnd* LabelOf(wxWindow* view);

}  // namespace modeller::ui
