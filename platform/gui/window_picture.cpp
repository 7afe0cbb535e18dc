#include "platform/gui/window_picture.hpp"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include "platform/gui/wx_text.hpp"

namespace gui {

wxImage ClientAreaPicture(wxWindow& window) {
  if (!window.IsShownOnScreen()) return {};
  window.Update();
  const wxSize size = window.GetClientSize();
  if (size.x <= 0 || size.y <= 0) return {};
  const wxPoint origin = window.ClientToScreen(wxPoint(0, 0));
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
