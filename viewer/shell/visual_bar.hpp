// "Visualization Bar": the streamlines' type, opacity, number and animation speed (10 at its
// left end, 1 in the middle, 0.1 at its right end), the domain's continuous rotation about the
// axes chosen (timer steps of xyplots/bar_rules.hpp) and the fog's opacity. The main frame
// makes it, shows it with the 3D frame, tells it every hint and keeps where it stood.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>

namespace viewer {
class CPlot3DDoc;
class CPlot3DViewScene;
class CStreamtraceSettings;
}  // namespace viewer

namespace viewer::shell {

class CWndPlacement;

inline constexpr int kVisualLine = 1351, kVisualRibbon = 1352, kVisualRod = 1353, kVisualOpacity = 1184;
inline constexpr int kVisualAxisX = 1429, kVisualAxisY = 1430, kVisualAxisZ = 1431, kVisualRotate = 1424;
inline constexpr int kVisualRotationSpeed = 1425, kVisualReverse = 1428, kVisualFog = 1451;
inline constexpr int kVisualAnimationSpeed = 1422, kVisualStreamlineCount = 1432, kVisualAnimate = 1420;
// The AVI button carries the command's toolkit id (Wx(command::kStreamlineMovie)).
int VisualMovieButtonId();

struct VisualBarContext {
  CPlot3DDoc* doc = nullptr;
  CWndPlacement* placement = nullptr;
  std::int32_t* fog_opacity = nullptr;  // of the 3D view's settings, 0 .. 20
  // The 3D view, when there is one.
  std::function<CPlot3DViewScene*()> scene;
  // Whether the 3D view's streamline animation runs.
  std::function<bool()> animation_running;
  // Posts a command to the main frame (the streamlines made again with a new count, the
  // animation started or stopped, its movie).
  std::function<void(int command)> post_command;
};

class CVisualBar : public wxDialog {
 public:
  // The streamline settings' fields the bar edits (named here once: the record's names may change).
  static std::int32_t& StreamlineType(CStreamtraceSettings& s);
  static std::int32_t& StreamlineOpacity(CStreamtraceSettings& s);
  static std::int32_t& StreamlineCount(CStreamtraceSettings& s);
  static double& AnimationSpeed(CStreamtraceSettings& s);

  CVisualBar(wxWindow* parent, VisualBarContext context);
  ~CVisualBar() override;
  void OnDocUpdate(std::uint64_t hints);
  void UpdateControls();
  void ToggleRotation();
  void OnRotationTimer();

  bool rotating() const { return rotating_; }
  wxTimer& rotation_timer() { return timer_; }
  template <class T>
  T* Control(int id) const {
    return dynamic_cast<T*>(FindWindow(id));
  }

 private:
  void SetType(int type);
  void ReadRotationFlags();
  void OnStreamlineCount(int count);
  void OnShown(bool shown);

  VisualBarContext context_;
  bool rotating_ = false, in_timer_ = false;
  int speed_ = 50;
  bool reverse_ = false, about_x_ = true, about_y_ = false, about_z_ = false;
  wxTimer timer_;
};

}  // namespace viewer::shell
