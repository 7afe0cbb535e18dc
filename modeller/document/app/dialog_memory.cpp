#include "modeller/document/app/dialog_memory.hpp"

#include <algorithm>

namespace modeller {

int DialogMemory::Page(std::string_view dialog, int pages) const {
  const auto at = pages_.find(dialog);
  return at == pages_.end() || pages <= 0 ? 0 : std::clamp(at->second, 0, pages - 1);
}

void DialogMemory::KeepPage(std::string_view dialog, int page) { pages_.insert_or_assign(std::string(dialog), page); }

}  // namespace modeller
