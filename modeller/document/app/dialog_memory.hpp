// What the dialogs remember from one opening to the next in a run of the program: the page each
// showed last, by the dialog's name, and a dialog's own remembered values (its last inputs, its
// window's place), one of each kind. The application's context owns it and hands it down to the
// forms; nothing of it is saved.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace modeller {

class DialogMemory {
 public:
  // The page `dialog` showed last, within 0 .. pages - 1 (0 until one is kept).
  int Page(std::string_view dialog, int pages = std::numeric_limits<int>::max()) const;
  void KeepPage(std::string_view dialog, int page);

  // The values of kind T a dialog keeps for its next opening, value-initialised at first use.
  // Each dialog names its own kind, so the memory needs to know none of them.
  template <class T>
  T& Kept() {
    std::shared_ptr<void>& slot = kept_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  std::map<std::string, int, std::less<>> pages_;
  std::map<std::type_index, std::shared_ptr<void>> kept_;
};

}  // namespace modeller
