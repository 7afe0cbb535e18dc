#pragma once
// An OpenGL canvas with its own context and the GL entry points loaded (GLEW) once a context
// is current; the views draw into it and tests read its pixels back. The context of a canvas
// gone goes to the next canvas made, in the state a new context has (see gl_canvas.cpp).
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
  // document), or null. Only a context that shares none is handed on to a later canvas.
  explicit GlCanvas(wxWindow* parent, wxWindowID id = wxID_ANY, const wxSize& size = wxDefaultSize,
                    wxGLContext* share = nullptr);
  ~GlCanvas() override;

  // Makes the canvas's context current (and loads the GL entry points the first time); false
  // when the window cannot take a context yet (not shown) or GL is unusable.
  bool MakeCurrent();
  wxGLContext* Context();
  // The back buffer's pixels as rows of red, green, blue, bottom row first (GL's order);
  // empty when no context can be made current.
  std::vector<std::uint8_t> ReadPixels(int& width, int& height);
  // The back buffer as a 24-bit DIB (for saving the view as a picture); false when no context
  // can be made current.
  bool ReadImage(TDIBMem& dib);

  struct SpareContext;

 private:
  // Puts back the state of a new context: another canvas drew with this one.
  static void ResetState();

  std::unique_ptr<SpareContext> context_;
  bool shares_ = false;
  bool drawn_ = false;  // this canvas made the context current since it got it
};

// The attributes every canvas asks for: RGBA, double buffer, 24-bit depth.
const wxGLAttributes& CanvasAttributes();

}  // namespace gui
