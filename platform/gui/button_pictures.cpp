#include "platform/gui/button_pictures.hpp"

#include <wx/artprov.h>

#include <string>

namespace gui {

wxBitmapBundle StandardButtonPicture(StandardPicture picture, int size) {
  static const wxArtID kArt[] = {wxART_NEW,  wxART_FILE_OPEN, wxART_FILE_SAVE, wxART_CUT,  wxART_COPY,      wxART_PASTE,
                                 wxART_DELETE, wxART_UNDO,    wxART_REDO,      wxART_PRINT, wxART_HELP_BOOK};
  return wxArtProvider::GetBitmapBundle(kArt[static_cast<int>(picture)], wxART_TOOLBAR, wxSize(size, size));
}

wxBitmapBundle SvgButtonPicture(std::string_view svg, int size) {
  // The renderer reads a terminated copy and may write into it.
  std::string text(svg);
  return wxBitmapBundle::FromSVG(text.data(), wxSize(size, size));
}

wxBitmap PictureAt(const wxBitmapBundle& bundle, int size) {
  return bundle.IsOk() ? bundle.GetBitmap(wxSize(size, size)) : wxBitmap();
}

}  // namespace gui
