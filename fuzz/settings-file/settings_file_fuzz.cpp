// Settings files are written by this program but may be damaged on disk or come from elsewhere:
// any bytes are applied whole or refused with a message, and a refused file changes nothing.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>

#include "document/tests/doc_fixture.hpp"

namespace fuzz::settings_file {

namespace {
void Fail(const char* what) {
  std::fprintf(stderr, "settings file: %s\n", what);
  std::abort();
}
}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  viewer::CPlot3DDoc doc;
  viewer::testing::BuildResult(doc);
  const auto before = doc.SettingsBytes();
  std::string error;
  if (!doc.LoadSettingsBytes({data, size}, "fuzz.pcf", error)) {
    if (error.empty()) Fail("refused without a message");
    if (doc.SettingsBytes() != before) Fail("a refused file changed the document");
    return 0;
  }
  // What loaded is a whole state: it writes and reads back to the same bytes.
  const auto after = doc.SettingsBytes();
  viewer::CPlot3DDoc again;
  viewer::testing::BuildResult(again);
  if (!again.LoadSettingsBytes(after, "again.pcf", error) || again.SettingsBytes() != after)
    Fail("a loaded state does not rewrite the same");
  return 0;
}

}  // namespace fuzz::settings_file
