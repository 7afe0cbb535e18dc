#include <wx/image.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <cstdio>

#include "platform/gui/dib_image.hpp"
#include "platform/gui/wx_text.hpp"

namespace gui {

namespace {
bool EndsWith(const std::string& s, const char* tail) {
  std::size_t n = std::char_traits<char>::length(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}
}  // namespace

bool SaveImageFile(const std::filesystem::path& path, const TDIBMem& dib) {
  if (dib.Empty()) return false;
  const std::string name = path.string();
  if (EndsWith(name, ".bmp")) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = WriteBmp(file, dib);
    ok = std::fclose(file) == 0 && ok;
    return ok;
  }
  wxLogNull quiet;  // failures are the caller's to report
  // PNG and JPEG straight from memory: no file in the shared temporary folder on the way.
  wxImage image(dib.Width(), dib.Height(), false);
  if (!image.IsOk()) return false;
  unsigned char* rgb = image.GetData();
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      RgbQuad c = dib.Pixel(x, y);
      *rgb++ = c.red;
      *rgb++ = c.green;
      *rgb++ = c.blue;
    }
  }
  const bool png = EndsWith(name, ".png");
  wxBitmapType type = png ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_JPEG;
  if (wxImage::FindHandler(type) == nullptr) {
    if (png) {
      wxImage::AddHandler(new wxPNGHandler);
    } else {
      wxImage::AddHandler(new wxJPEGHandler);
    }
  }
  if (!png) image.SetOption(wxIMAGE_OPTION_QUALITY, 90);
  wxFileOutputStream out(ToWx(name));
  if (!out.IsOk()) return false;
  return image.SaveFile(out, type) && out.Close();
}

}  // namespace gui
