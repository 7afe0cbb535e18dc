// PLACEHOLDER (result-file output not built yet): loads the bitmap, information-block and
// report files for the result-file header. Delete when the result output delivers it.
#pragma once

namespace solver {
void Load_EmbedFiles();
}
