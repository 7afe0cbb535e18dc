#pragma once
// An OpenGL canvas with its own context and the GL entry points loaded (GLEW) once a context
// is current; the views draw into it and tests read its pixels back.
#include <GL/glew.h>
#include <wx/glcanvas.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gui/dib_image.hpp"

namespace gui {

class GlCanvas : public wxGLCanvas {
 public:
  // `share`: a context whose textures and lists this canvas's context shares (views of one
  // document), or null.
  explicit GlCanvas(wxWindow* parent, wxWindowID id = wxID_ANY, const wxSize& size = wxDefaultSize,
                    wxGLContext* share = nullptr);
  ~GlCanvas() override;

  // Makes the canvas's context current (and loads the GL entry points the first time); false
  // when the window cannot take a context yet (not shown) or GL is unusable.
  bool MakeCurrent();
  wxGLContext* Context() { return context_.get(); }
  // The back buffer's pixels as rows of red, green, blue, bottom row first (GL's order);
  // empty when no context can be made current.
  std::vector<std::uint8_t> ReadPixels(int& width, int& height);
  // The back buffer as a 24-bit DIB (for saving the view as a picture); false when no context
  // can be made current.
  bool ReadImage(TDIBMem& dib);

 private:
  std::unique_ptr<wxGLContext> context_;
};

// The attributes every canvas asks for: RGBA, double buffer, 24-bit depth.
const wxGLAttributes& CanvasAttributes();

}  // namespace gui
