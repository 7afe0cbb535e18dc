#include "modeller/forms/frame/name_conflict_form.hpp"

#include "common/text/user_prompt.hpp"
#include "common/units/number_text.hpp"

namespace modeller {

namespace {
constexpr const char* kLabelTemplate = "'%s' name is already used.\n&Rename to:";
}  // namespace

CNameConflictForm::CNameConflictForm(std::function<bool(const std::string&)> is_free, std::string conflicting,
                                     std::string format)
    : is_free_(std::move(is_free)), conflicting_(std::move(conflicting)), format_(std::move(format)) {
  new_name_ = Propose(conflicting_);
}

std::string CNameConflictForm::Propose(const std::string& name) const {
  return common::MakeUniqueName(name, is_free_, format_, 0).first;
}

std::string CNameConflictForm::Label() const { return common::FormatMessage(kLabelTemplate, conflicting_); }

bool CNameConflictForm::Ok() {
  if (!new_name_.empty() && is_free_(new_name_)) return true;
  conflicting_ = new_name_;
  new_name_ = Propose(conflicting_);
  return false;
}

}  // namespace modeller
