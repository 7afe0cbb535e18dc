#pragma once
// Text in a GL picture: drawn white on black by a memory device context in the toolkit's font,
// each pixel's brightness becoming the alpha of the text's colour, and that picture laid on a
// quad as a blended texture. The viewer's labels and the modeller's gadget letters use it.
#include <GL/glew.h>
#include <wx/font.h>
#include <wx/string.h>

#include <vector>

namespace gui {

struct TextPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // rows bottom first (GL's order)
};

// The text's extent in the font, in pixels.
wxSize TextExtent(const wxString& text, const wxFont& font);
// Empty for sides outside 1..4096.
TextPicture RenderTextPicture(const wxString& text, const wxFont& font, int width, int height,
                              const unsigned char rgb[3]);
// The picture on the quad (x0, y0)-(x1, y1) at depth z of the current matrices, blended; the
// texture made for the draw and deleted after it, the texture mode as it was.
void DrawTextPicture(const TextPicture& picture, double x0, double y0, double x1, double y1, double z = 0);
// The same in two steps, for text drawn again and again: the picture as a texture of the
// current context (0 for an empty picture; the caller deletes it with that context current),
// and that texture on the quad.
GLuint UploadTextPicture(const TextPicture& picture);
void DrawTextTexture(GLuint texture, double x0, double y0, double x1, double y1, double z = 0);

}  // namespace gui
