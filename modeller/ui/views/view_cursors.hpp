// The model views' cursors, drawn here (32 x 32, black on white with a transparent ground) by
// the program's cursor numbers, each made once per view.
#pragma once

#include <wx/cursor.h>
#include <wx/image.h>

#include <map>

namespace modeller::ui {

// The picture of a cursor number with its hot spot set; an empty image for a number not known.
wxImage ViewCursorImage(int id);

class CViewCursors {
 public:
  // The cursor of a number; the arrow for 0 and for a number not known.
  const wxCursor& Get(int id);

 private:
  std::map<int, wxCursor> made_;
};

}  // namespace modeller::ui
