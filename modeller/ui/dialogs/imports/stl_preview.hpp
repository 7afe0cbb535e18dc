// The import window's 3D preview: the visible parts in their colours (solid or as wire frames),
// the selected ones outlined, on a camera of its own. Three mouse modes share one table of
// handlers: select (a click picks, Ctrl toggles, a drag draws a band, Ctrl+double-click hides),
// zoom (a drag zooms to its rectangle) and rotate (a drag turns). R, S and Z choose the mode,
// Space held and the middle button turn for a while, F5 shows every part, F7 and F8 wire frame
// and solid, Delete deletes the selection.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <wx/event.h>

#include "modeller/forms/imports/stl_import_session.hpp"
#include "modeller/views/camera_3d.hpp"
#include "platform/gui/gl_canvas.hpp"

namespace modeller::ui {

enum class StlMouseMode { kSelect, kZoom, kRotate };

class C3DViewStl : public gui::GlCanvas {
 public:
  C3DViewStl(wxWindow* parent, wxWindowID id, const CStlImportSession& session);

  // The mode acting now: the chosen one, or the one held for a while (the middle button turns;
  // Space turns, or zooms when turning is the chosen mode).
  StlMouseMode Mode() const { return held_ ? *held_ : mode_; }
  void SetMode(StlMouseMode mode);
  bool Wireframe() const { return wireframe_; }
  void SetWireframe(bool on);
  // The camera on every part again (F5; after the parts changed).
  void ShowAll();
  const C3DCamera& Camera() const { return camera_; }
  // The camera laid out on the client size (done before each paint; tests call it directly).
  void LayOut();
  // Draws into the back buffer (the paint shows it); false when GL cannot draw here.
  bool Render();
  // The outline and selection colours again from the colour table (made with them; the window
  // calls this when the view options change).
  void LoadColors();

  std::function<void(const CStlObject* part, bool toggle)> selectPart;
  std::function<void(const std::vector<const CStlObject*>& parts)> selectBand;
  std::function<void(const CStlObject& part)> hidePart;
  std::function<void()> deleteSelection;
  std::function<void()> modeChanged;  // the toolbar's checks follow

 private:
  struct Handlers;
  static const Handlers& HandlersOf(StlMouseMode mode);
  void DrawParts();
  void DrawBand();
  void OnMouse(wxMouseEvent& e);
  void OnKey(wxKeyEvent& e);
  void OnKeyUp(wxKeyEvent& e);
  PixelRect Client() const;

  const CStlImportSession& session_;
  C3DCamera camera_;
  StlMouseMode mode_ = StlMouseMode::kSelect;
  std::optional<StlMouseMode> held_;  // Space or the middle button down
  bool wireframe_ = false;
  bool fit_pending_ = true;
  bool dragging_ = false;
  wxPoint start_, now_;
  std::uint32_t outline_ = 0, selected_ = 0;
};

}  // namespace modeller::ui
