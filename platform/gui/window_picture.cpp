#include "platform/gui/window_picture.hpp"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <cstring>
#include <vector>

#include "platform/gui/screen_pixels.hpp"
#include "platform/gui/wx_text.hpp"

namespace gui {

wxImage ClientAreaPicture(wxWindow& window) {
  if (!window.IsShownOnScreen()) return {};
  window.Update();
  const wxSize size = window.GetClientSize();
  if (size.x <= 0 || size.y <= 0) return {};
  const wxPoint origin = window.ClientToScreen(wxPoint(0, 0));
#if defined(__WXGTK__) || defined(__WXX11__)
  // Straight from the X server: the toolkit's screen device context answers a second read in
  // a process with what the root window held at its first.
  std::vector<std::uint8_t> rgb;
  if (ReadScreenArea(wxGetX11Display(), origin.x, origin.y, size.x, size.y, rgb)) {
    wxImage picture(size.x, size.y, false);
    std::memcpy(picture.GetData(), rgb.data(), rgb.size());
    return picture;
  }
#endif
  wxBitmap bitmap(size.x, size.y, 24);
  {
    // Read from the screen, not the window's own device context: the children draw into their
    // own windows, which only the screen holds together.
    wxScreenDC screen;
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
  }
  return bitmap.ConvertToImage();
}

bool WritePng(const wxImage& picture, const std::filesystem::path& path) {
  if (!picture.IsOk()) return false;
  wxLogNull quiet;  // failures are the caller's to report
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  wxFileOutputStream out(ToWx(path.string()));
  if (!out.IsOk()) return false;
  return picture.SaveFile(out, wxBITMAP_TYPE_PNG) && out.Close();
}

}  // namespace gui
