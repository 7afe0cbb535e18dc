#pragma once
// The floating frames of a program's main frame, in two orders: the activation list (the frame
// activated last first) and the creation list; and the cycle index that Ctrl+Tab walks (-1 is
// the main frame). Pure bookkeeping, so that the rules can be tested without windows.
#include <cstddef>
#include <vector>

namespace gui {

template <class Frame>
class FrameList {
 public:
  // A new frame is activated first and created last.
  void Add(Frame* frame) {
    activation_.insert(activation_.begin(), frame);
    creation_.push_back(frame);
  }
  // Undoes the last Add (a frame whose window could not be made).
  void UndoAdd(Frame* frame) {
    if (!creation_.empty() && creation_.back() == frame) creation_.pop_back();
    if (!activation_.empty() && activation_.front() == frame) activation_.erase(activation_.begin());
  }
  // The frame became active: the cycle reaches it and it goes to the front of the activation list.
  void Activated(Frame* frame) {
    cycle_ = IndexOf(frame);
    auto it = Find(activation_, frame);
    if (it != activation_.end()) {
      activation_.erase(it);
      activation_.insert(activation_.begin(), frame);
    }
  }
  void MainActivated() { cycle_ = -1; }
  // The frame's window is gone; true when the cycle stood on it (the main frame then takes over).
  bool Destroyed(Frame* frame) {
    int index = IndexOf(frame);
    if (auto it = Find(activation_, frame); it != activation_.end()) activation_.erase(it);
    if (auto it = Find(creation_, frame); it != creation_.end()) creation_.erase(it);
    return index >= 0 && index == cycle_;
  }
  // Ctrl+Tab (forward) or Ctrl+Shift+Tab: the frame reached, or null for the main frame.
  Frame* Cycle(bool backward) {
    int n = static_cast<int>(creation_.size());
    int c = cycle_ >= n ? -1 : cycle_;  // an index beyond the list counts as the main frame
    if (!backward) {
      c = c + 1 >= n ? -1 : c + 1;
    } else {
      c = c == -1 ? n - 1 : c - 1;
    }
    cycle_ = c;
    return c < 0 ? nullptr : creation_[static_cast<std::size_t>(c)];
  }
  int CycleIndex() const { return cycle_; }
  const std::vector<Frame*>& ByActivation() const { return activation_; }
  const std::vector<Frame*>& ByCreation() const { return creation_; }
  int IndexOf(const Frame* frame) const {
    for (std::size_t i = 0; i < creation_.size(); ++i) {
      if (creation_[i] == frame) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  static typename std::vector<Frame*>::iterator Find(std::vector<Frame*>& v, Frame* f) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (*it == f) return it;
    }
    return v.end();
  }
  std::vector<Frame*> activation_;
  std::vector<Frame*> creation_;
  int cycle_ = -1;
};

}  // namespace gui
