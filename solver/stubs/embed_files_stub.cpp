// PLACEHOLDER: the result-file output will load the three header files here.
#include "stubs/embed_files_stub.hpp"

namespace solver {
void Load_EmbedFiles() {}
}
