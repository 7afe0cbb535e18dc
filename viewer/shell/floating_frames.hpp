// The frames that show the result beside the main frame: the 3D scene, the section and the
// palette. Each holds its view; the views themselves come later, meanwhile a plain panel (the
// palette's paints the current palette) stands in for them.
#pragma once

#include <wx/panel.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/gui/dib_image.hpp"
#include "platform/gui/frames.hpp"

namespace viewer::shell {

// The frame's own part of its title ("TITLE - 3D"); the palette frame keeps its title.
enum class FrameKind { model, section, palette };
const char* FrameName(FrameKind kind);

class CFloatingFrame : public gui::FloatingFrame {
 public:
  CFloatingFrame(gui::FrameListener* listener, wxFrame* main_frame, FrameKind kind, const std::string& doc_title);
  // Tells the listener while this frame is still whole (the base would tell it too late).
  ~CFloatingFrame() override;
  FrameKind Kind() const { return kind_; }
  // Retitles the frame for the document's title (empty: "Untitled"); the palette keeps its own.
  void Retitle(const std::string& doc_title);
  wxWindow* View() const { return view_; }
  // The view's image at the DIB's size (24 bits a pixel); the stand-in views show their
  // background only.
  void RenderImage(gui::TDIBMem& dib) const;
  // The scene views (3D, section) export images; the palette does not.
  bool HasSceneView() const { return kind_ != FrameKind::palette; }

  // Default size of a frame without a stored placement.
  static wxSize DefaultSize();

 private:
  gui::FrameListener* listener_;
  FrameKind kind_;
  wxWindow* view_ = nullptr;
};

// The palette's stand-in view: the 256 colours (0x00BBGGRR) from bottom to top.
class PalettePanel : public wxPanel {
 public:
  PalettePanel(wxWindow* parent, const std::array<std::uint32_t, 256>* colours);

 private:
  const std::array<std::uint32_t, 256>* colours_;
};

}  // namespace viewer::shell
