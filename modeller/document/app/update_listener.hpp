// Change notification: listeners of update hint words and of idle passes, and the ordered list
// that delivers to them. The document and the application each keep one list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "modeller/document/app/update_hints.hpp"

namespace modeller {

class CNodeObj;

class IUpdateListener {
 public:
  virtual ~IUpdateListener() = default;
  virtual void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) = 0;
};

class IIdleListener {
 public:
  virtual ~IIdleListener() = default;
  virtual void OnIdle() = 0;
};

// Listeners in the order they were added; no pointer twice.
template <class Listener>
class CListenerListOf {
 public:
  bool Add(Listener* listener) {
    for (Listener* l : items_)
      if (l == listener) return false;
    items_.push_back(listener);
    return true;
  }
  bool Remove(Listener* listener) {
    for (auto it = items_.begin(); it != items_.end(); ++it)
      if (*it == listener) {
        items_.erase(it);
        return true;
      }
    return false;
  }
  std::size_t size() const { return items_.size(); }
  bool Has(const Listener* listener) const { return std::find(items_.begin(), items_.end(), listener) != items_.end(); }
  Listener* at(std::size_t i) const { return items_[i]; }

 protected:
  std::vector<Listener*> items_;
};

class CListenerList : public CListenerListOf<IUpdateListener> {
 public:
  // Each listener registered at the start of the call and still registered at its turn, in
  // order: one removed during the pass (a window going) moves no other out of its turn.
  void NotifyUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) const {
    for (IUpdateListener* listener : std::vector<IUpdateListener*>(items_))
      if (Has(listener)) listener->OnUpdate(sender, hint, object);
  }
};

class CIdleListenerList : public CListenerListOf<IIdleListener> {
 public:
  // As NotifyUpdate: the listeners of the start still registered at their turn.
  void RunIdle() const {
    for (IIdleListener* listener : std::vector<IIdleListener*>(items_))
      if (Has(listener)) listener->OnIdle();
  }
};

}  // namespace modeller
