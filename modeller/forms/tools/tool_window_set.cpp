#include "modeller/forms/tools/tool_window_set.hpp"

#include <algorithm>

namespace modeller {

IToolWindow* CToolWindowSet::Find(const CKelviaDoc& doc, int kind) const {
  for (const Entry& e : open_)
    if (e.doc == &doc && e.kind == kind) return e.window;
  return nullptr;
}

IToolWindow* CToolWindowSet::Open(const CKelviaDoc& doc, int kind, const std::function<IToolWindow*()>& make) {
  if (IToolWindow* open = Find(doc, kind)) {
    open->Raise();
    return open;
  }
  IToolWindow* made = make ? make() : nullptr;
  if (made != nullptr) open_.push_back({&doc, kind, made});
  return made;
}

void CToolWindowSet::Forget(const IToolWindow* window) {
  open_.erase(std::remove_if(open_.begin(), open_.end(), [window](const Entry& e) { return e.window == window; }),
              open_.end());
}

void CToolWindowSet::DismissWhere(const std::function<bool(const Entry&)>& which) {
  // Forgotten first: a window that goes at once calls Forget on an entry no longer there.
  std::vector<IToolWindow*> going;
  for (const Entry& e : open_)
    if (which(e)) going.push_back(e.window);
  open_.erase(std::remove_if(open_.begin(), open_.end(), which), open_.end());
  for (IToolWindow* window : going) window->Dismiss();
}

void CToolWindowSet::DocumentClosing(const CKelviaDoc& doc) {
  DismissWhere([&doc](const Entry& e) { return e.doc == &doc; });
}

void CToolWindowSet::DismissAll() {
  DismissWhere([](const Entry&) { return true; });
}

}  // namespace modeller
