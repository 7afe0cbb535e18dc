// The findings list of a project's check settings: what the checks add and what the run start,
// the status line and the check window read. Every operation takes the settings' lock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "modeller/checks/model_error.hpp"
#include "modeller/document/settings/model_error_settings.hpp"

namespace modeller {

using FindingPtr = std::shared_ptr<const CModelError>;

// Appends the finding; false (the finding not kept) for a component conflict whose two paths,
// in either order, an earlier component conflict already names.
bool AddError(CModelErrorSettings& settings, FindingPtr finding);
void ClearErrors(CModelErrorSettings& settings);
// Removes the findings that meet the mask; the others keep their order.
void RemoveErrors(CModelErrorSettings& settings, std::int32_t mask);
std::int32_t CountErrors(CModelErrorSettings& settings, std::int32_t mask);
// The findings that meet the mask, in list order; they stay valid for as long as `out` keeps them.
void CollectErrors(CModelErrorSettings& settings, std::int32_t mask, std::vector<FindingPtr>& out);
// Findings of the categories that are switched on and ask before a run; a finding of two such
// categories counts twice.
std::int32_t CountBlockingErrors(CModelErrorSettings& settings);

}  // namespace modeller
