#include "platform/gui/gl_text.hpp"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace gui {

wxSize TextExtent(const wxString& text, const wxFont& font) {
  wxBitmap scratch(1, 1, 24);
  wxMemoryDC dc(scratch);
  dc.SetFont(font);
  return dc.GetTextExtent(text);
}

TextPicture RenderTextPicture(const wxString& text, const wxFont& font, int width, int height,
                              const unsigned char rgb[3]) {
  TextPicture out;
  if (width < 1 || height < 1 || width > 4096 || height > 4096) return out;
  wxBitmap bitmap(width, height, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetFont(font);
    dc.SetTextForeground(*wxWHITE);
    dc.DrawText(text, 0, 0);
  }
  const wxImage image = bitmap.ConvertToImage();
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      const std::size_t to = 4 * (static_cast<std::size_t>(height - 1 - row) * width + col);
      out.rgba[to] = rgb[0], out.rgba[to + 1] = rgb[1], out.rgba[to + 2] = rgb[2];
      out.rgba[to + 3] = image.GetRed(col, row);
    }
  return out;
}

GLuint UploadTextPicture(const TextPicture& picture) {
  if (picture.rgba.empty()) return 0;
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture.rgba.data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  return texture;
}

void DrawTextTexture(GLuint texture, double x0, double y0, double x1, double y1, double z) {
  if (texture == 0) return;
  GLint mode = GL_MODULATE;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBegin(GL_QUADS);
  glTexCoord2d(0, 0), glVertex3d(x0, y0, z);
  glTexCoord2d(1, 0), glVertex3d(x1, y0, z);
  glTexCoord2d(1, 1), glVertex3d(x1, y1, z);
  glTexCoord2d(0, 1), glVertex3d(x0, y1, z);
  glEnd();
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void DrawTextPicture(const TextPicture& picture, double x0, double y0, double x1, double y1, double z) {
  GLuint texture = UploadTextPicture(picture);
  if (texture == 0) return;
  DrawTextTexture(texture, x0, y0, x1, y1, z);
  glDeleteTextures(1, &texture);
}

}  // namespace gui
