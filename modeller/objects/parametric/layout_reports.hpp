// The report sections of the parametric kinds' layouts: their parameters under the report's
// vocabulary, with the sections of the property sets they hold. Registered by kind at start-up
// (beside whatever dialogs the kinds have).
#pragma once

namespace modeller {

void RegisterLayoutReports();

}  // namespace modeller
