#include "platform/gui/letter_pictures.hpp"

#include "platform/gui/toolkit_end.hpp"

#include <wx/dcmemory.h>

#include <cstdint>
#include <map>
#include <utility>

namespace gui {
namespace {

using PictureKey = std::pair<std::string, std::uint32_t>;

// Made with the first picture; it goes with the toolkit's end.
std::map<PictureKey, wxBitmap>* pictures = nullptr;

wxBitmap DrawLetters(const std::string& mark, const wxColour& ground) {
  wxBitmap b(16, 15, 24);
  wxMemoryDC dc(b);
  dc.SetBackground(wxBrush(ground));
  dc.Clear();
  dc.SetFont(wxFont(wxFontInfo(7).Family(wxFONTFAMILY_SWISS)));
  dc.SetTextForeground(*wxBLACK);
  const wxString text = wxString::FromUTF8(mark.c_str());
  const wxSize extent = dc.GetTextExtent(text);
  dc.DrawText(text, (16 - extent.x) / 2, (15 - extent.y) / 2);
  dc.SelectObject(wxNullBitmap);
  return b;
}

}  // namespace

wxBitmap LetterPicture(const std::string& mark, const wxColour& ground) {
  if (pictures == nullptr) {
    pictures = new std::map<PictureKey, wxBitmap>;
    AtToolkitEnd([] {
      delete pictures;
      pictures = nullptr;
    });
  }
  const PictureKey key{mark, ground.GetRGB()};
  auto found = pictures->find(key);
  if (found == pictures->end()) found = pictures->emplace(key, DrawLetters(mark, ground)).first;
  return found->second;
}

}  // namespace gui
