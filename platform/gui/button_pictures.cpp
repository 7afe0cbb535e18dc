#include "platform/gui/button_pictures.hpp"

#include <wx/artprov.h>

#include <string>

namespace gui {

wxBitmapBundle StandardButtonPicture(StandardPicture picture, const wxSize& size) {
  static const wxArtID kArt[] = {wxART_NEW,  wxART_FILE_OPEN, wxART_FILE_SAVE, wxART_CUT,  wxART_COPY,      wxART_PASTE,
                                 wxART_DELETE, wxART_UNDO,    wxART_REDO,      wxART_PRINT, wxART_HELP_BOOK};
  return wxArtProvider::GetBitmapBundle(kArt[static_cast<int>(picture)], wxART_TOOLBAR, size);
}

wxBitmapBundle SvgButtonPicture(std::string_view svg, const wxSize& size) {
  // The renderer reads a terminated copy and may write into it.
  std::string text(svg);
  return wxBitmapBundle::FromSVG(text.data(), size);
}

wxBitmap PictureAt(const wxBitmapBundle& bundle, const wxSize& size) {
  return bundle.IsOk() ? bundle.GetBitmap(size) : wxBitmap();
}

}  // namespace gui
