#include "stores/output_sections.hpp"

#include "core/run_module.hpp"

namespace solver {
namespace {
RunModule<OutputSections> sections;
}

OutputSections& output_sections() { return sections; }

void reset_output_sections() { sections = OutputSections{}; }

}  // namespace solver
