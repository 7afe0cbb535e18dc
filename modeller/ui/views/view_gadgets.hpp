// The 3D view's small figures, each compiled into display lists of the current GL context: the
// orientation triad (three arrows, x red, y green, z blue) and the direction arrow on its cube
// that shows the gravity vector. Lists are made on the first draw in a context and deleted by
// ReleaseResources, which needs that context current.
#pragma once

#include <GL/glew.h>

#include <wx/font.h>

#include <array>
#include <cstdint>

#include "modeller/views/arrow_turn.hpp"
#include "platform/gui/gl_text.hpp"

namespace modeller::ui {

// A colour table's COLORREF word (0x00BBGGRR) as the current GL colour.
inline void GlColour(std::uint32_t c) {
  glColor3ub(static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF),
             static_cast<GLubyte>((c >> 16) & 0xFF));
}

// A letter that always faces the viewer and keeps its size: its picture (made once per font)
// centred on an eye-space point, half a unit high.
class GadgetLetter {
 public:
  explicit GadgetLetter(const char* text) : text_(text) {}
  void Draw(const wxFont& font, std::uint32_t colour, const double eye[3]);

 private:
  wxString text_;
  wxFont font_;
  std::uint32_t colour_ = 0;
  gui::TextPicture picture_;
};

// Consecutive display lists of one context; empty when `first` is 0.
struct GlListBlock {
  GLuint first = 0;
  GLsizei count = 0;
  bool Allocate(GLsizei n);
  void Release();
};

// A solid cylinder (kind 0) or cone (kind 1, its point at the box maximum) inscribed in the box
// along the axis, 20 sides.
void GLDrawAxisCylinder(const double lo[3], const double hi[3], int axis, int kind);

class TGLAxesTriadSW {
 public:
  void Draw();
  void ReleaseResources() { lists_.Release(); }
  std::uint32_t colours[3] = {0x19'19'80, 0x19'80'19, 0x80'19'19};  // 0x00BBGGRR: x, y, z
  wxFont label_font;                                                // none: no letters

 private:
  void CreateResources();
  GlListBlock lists_;
  std::array<GadgetLetter, 3> letters_{GadgetLetter("X"), GadgetLetter("Y"), GadgetLetter("Z")};
};

class TGLDirVector {
 public:
  void SetDirection(double x, double y, double z) { turn_ = TurnArrowTo(x, y, z); }
  void Draw();
  void ReleaseResources() { lists_.Release(); }
  std::uint32_t arrow_colour = 0, cube_colour = 0x00'80'FF, letter_colour = 0;  // 0x00BBGGRR
  wxFont label_font;                                                            // none: no letter

 private:
  void CreateResources();
  GlListBlock lists_;
  ArrowTurn turn_;
  GadgetLetter letter_{"g"};
};

}  // namespace modeller::ui
