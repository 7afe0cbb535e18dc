// What the dialogs remember from one opening to the next in a run of the program: the page each
// showed last, by the dialog's name. The application's context owns it and hands it down to the
// forms; nothing of it is saved.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>

namespace modeller {

class DialogMemory {
 public:
  // The page `dialog` showed last, within 0 .. pages - 1 (0 until one is kept).
  int Page(std::string_view dialog, int pages = std::numeric_limits<int>::max()) const;
  void KeepPage(std::string_view dialog, int page);

 private:
  std::map<std::string, int, std::less<>> pages_;
};

}  // namespace modeller
