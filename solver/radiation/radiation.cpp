// PLACEHOLDER: surface radiation is not built.
#include "radiation/radiation.hpp"

#include "core/placeholder_notice.hpp"

namespace solver {

void Rad_Exch_Lines() { Placeholder_Notice("Rad_Exch_Lines", "radiation model 1 not built"); }
void Rad_Radiosity() { Placeholder_Notice("Rad_Radiosity", "radiation model 2 not built"); }
void Rad_ViewFactors() { Placeholder_Notice("Rad_ViewFactors", "view factors not built"); }

}  // namespace solver
