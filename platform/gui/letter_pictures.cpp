#include "platform/gui/letter_pictures.hpp"

#include <wx/dcmemory.h>
#include <wx/module.h>

#include <cstdint>
#include <map>
#include <utility>

namespace gui {
namespace {

using PictureKey = std::pair<std::string, std::uint32_t>;

// Made with the first picture; it goes with the toolkit's end, which may come after the
// program's static objects went (a test program ends the toolkit at its exit).
std::map<PictureKey, wxBitmap>* pictures = nullptr;

class LetterPicturesModule : public wxModule {
 public:
  bool OnInit() override { return true; }
  void OnExit() override {
    delete pictures;
    pictures = nullptr;
  }

 private:
  wxDECLARE_DYNAMIC_CLASS(LetterPicturesModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(LetterPicturesModule, wxModule);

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
  if (pictures == nullptr) pictures = new std::map<PictureKey, wxBitmap>;
  const PictureKey key{mark, ground.GetRGB()};
  auto found = pictures->find(key);
  if (found == pictures->end()) found = pictures->emplace(key, DrawLetters(mark, ground)).first;
  return found->second;
}

}  // namespace gui
