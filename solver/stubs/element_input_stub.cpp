// PLACEHOLDER: see element_input_stub.hpp.
#include "stubs/element_input_stub.hpp"

#include "stubs/placeholder_notice.hpp"

namespace solver {

void get_Elms() { Placeholder_Notice("get_Elms", "element input not built; the elements file is not read"); }
bool Has_TcElements() { return false; }

}  // namespace solver
