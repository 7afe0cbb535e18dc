// The name-conflict dialog without a window: a name already in use, a proposal of a free one
// (numbered with the dialog's style), and OK that takes a typed name only when it is free; a
// typed name in use keeps the dialog open with a new proposal for it.
#pragma once

#include <functional>
#include <string>

namespace modeller {

namespace name_conflict_controls {
inline constexpr int kLabel = 10269, kNewName = 10268;
}

class CNameConflictForm {
 public:
  // `format`: how a variant is numbered ("-%d" or "%d").
  CNameConflictForm(std::function<bool(const std::string&)> is_free, std::string conflicting, std::string format = "-%d");

  // "'NAME' name is already used.\n&Rename to:" for the name last found in use.
  std::string Label() const;
  const std::string& NewName() const { return new_name_; }
  void SetNewName(std::string typed) { new_name_ = std::move(typed); }
  // True when the typed name is free (the dialog ends with it); else a new proposal.
  bool Ok();

 private:
  std::string Propose(const std::string& name) const;

  std::function<bool(const std::string&)> is_free_;
  std::string conflicting_;
  std::string format_;
  std::string new_name_;
};

}  // namespace modeller
