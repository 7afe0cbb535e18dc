// The viewer's main window: a narrow frame of menu and bars only. The result shows in the
// floating frames it creates, lists, retitles, minimises and restores together.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/bars.hpp"
#include "platform/gui/frame_list.hpp"
#include "platform/gui/frames.hpp"
#include "shell/floating_frames.hpp"

namespace viewer::shell {

class CAppObj;

class CMainFrame : public gui::RoutingFrame, public gui::FrameListener {
 public:
  explicit CMainFrame(CAppObj& app);
  ~CMainFrame() override;

  // The 3D, section and palette frames, each made when it is missing; false when one could
  // not be made.
  bool CreateResultFrames();
  CFloatingFrame* FindFrame(FrameKind kind) const;
  // Every floating frame but the palette takes the document's title; so does the main frame.
  void UpdateFrameTitles(const std::string& doc_title);
  void CloseFloatingFrames();
  const gui::FrameList<CFloatingFrame>& Frames() const { return frames_; }
  wxFrame* TransientBar() const { return transient_bar_; }

  void OnFrameActivated(gui::FloatingFrame& frame) override;
  void OnFrameDestroyed(gui::FloatingFrame& frame) override;

 private:
  bool AddFloatingFrame(CFloatingFrame* frame);
  void BuildMenus();
  void OnClose(wxCloseEvent& event);

  CAppObj& app_;
  std::unique_ptr<gui::BarManager> bars_;
  wxFrame* transient_bar_ = nullptr;
  gui::FrameList<CFloatingFrame> frames_;
};

}  // namespace viewer::shell
