// Change notification: listeners of update hint words and of idle passes, and the ordered list
// that delivers to them. The document and the application each keep one list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace modeller {

class CNodeObj;

// The bits of an update hint word (several may be combined).
namespace doc_hints {
inline constexpr std::uint64_t kDisplayOptions = 0x1;
inline constexpr std::uint64_t kUnits = 0x2;
inline constexpr std::uint64_t kDisplayMode = 0x4;
inline constexpr std::uint64_t kResetViews = 0x8;
inline constexpr std::uint64_t kMates = 0x20;
inline constexpr std::uint64_t kDocumentReset = 0x40;
inline constexpr std::uint64_t kEditMode = 0x80;
inline constexpr std::uint64_t kSettings = 0x100;
inline constexpr std::uint64_t kRefPoints = 0x200;
inline constexpr std::uint64_t kTree = 0x400;
inline constexpr std::uint64_t kObjects = 0x800;
inline constexpr std::uint64_t kObjectProps = 0x1000;
inline constexpr std::uint64_t kGeometry = 0x2000;
inline constexpr std::uint64_t kCurrentData = 0x4000;
inline constexpr std::uint64_t kCurrentObject = 0x8000;
inline constexpr std::uint64_t kActiveContainer = 0x10000;
inline constexpr std::uint64_t kModel = 0x20000;
inline constexpr std::uint64_t kGrid = 0x40000;
inline constexpr std::uint64_t kGridSelection = 0x100000;
inline constexpr std::uint64_t kObjectsLibrary = 0x200000;
inline constexpr std::uint64_t kObjectsLibraryClosing = 0x400000;
inline constexpr std::uint64_t kNodeDestroyed = 0x800000000ull;
inline constexpr std::uint64_t kElementSettings = 0x1000000000ull;
// Combined words.
inline constexpr std::uint64_t kPropertiesDone = 0x1C00;  // property dialogs, new projects
inline constexpr std::uint64_t kMoved = 0x22000;
inline constexpr std::uint64_t kUndoRestore = 0x40580;
}  // namespace doc_hints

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
