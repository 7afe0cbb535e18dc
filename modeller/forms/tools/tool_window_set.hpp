// The modeless tool windows of the open documents (measure, distance toolkit, reference point):
// at most one of each kind per document. A second command raises the open one; the window's own
// close forgets it; a document's close dismisses its windows before the document goes, so that
// nothing is left pointing into it.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace modeller {

class CKelviaDoc;

class IToolWindow {
 public:
  virtual ~IToolWindow() = default;
  virtual void Raise() = 0;
  // Lets go of the document now and goes (possibly later); the set has already forgotten it.
  virtual void Dismiss() = 0;
};

class CToolWindowSet {
 public:
  CToolWindowSet() = default;
  CToolWindowSet(const CToolWindowSet&) = delete;
  CToolWindowSet& operator=(const CToolWindowSet&) = delete;

  // The document's open window of the kind, raised; else the one `make` makes (null: none made).
  IToolWindow* Open(const CKelviaDoc& doc, int kind, const std::function<IToolWindow*()>& make);
  IToolWindow* Find(const CKelviaDoc& doc, int kind) const;
  // The window went by itself (its close); nothing when it is not kept.
  void Forget(const IToolWindow* window);
  void DocumentClosing(const CKelviaDoc& doc);
  void DismissAll();
  std::size_t size() const { return open_.size(); }

 private:
  struct Entry {
    const CKelviaDoc* doc;
    int kind;
    IToolWindow* window;
  };
  void DismissWhere(const std::function<bool(const Entry&)>& which);
  std::vector<Entry> open_;
};

}  // namespace modeller
