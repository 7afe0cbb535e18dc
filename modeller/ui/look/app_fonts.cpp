#include "modeller/ui/look/app_fonts.hpp"

#include <wx/settings.h>

#include <array>

namespace modeller {

namespace {

struct FontRow {
  int kind;
  int height, width;  // pixels; width 0: the face's own for the height
  bool bold;
  const char* face;
};

constexpr std::array<FontRow, 5> kFonts{{
    {1, 10, 5, false, "Arial"},
    {2, 9, 5, false, "Arial"},
    {4, 15, 0, true, "Arial"},
    {5, 15, 0, true, "Arial"},
    {6, 8, 0, false, "MS Sans Serif"},
}};

wxFont Make(const FontRow& row) {
  // A face the machine lacks falls back to its sans-serif family, as fontconfig substitutes.
  return wxFont(wxFontInfo(wxSize(row.width, row.height)).Family(wxFONTFAMILY_SWISS).FaceName(row.face).Bold(row.bold));
}

}  // namespace

wxFont AppFont(int kind) {
  if (kind == 3) return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  for (const FontRow& row : kFonts)
    if (row.kind == kind) return Make(row);
  return wxFont();
}

}  // namespace modeller
