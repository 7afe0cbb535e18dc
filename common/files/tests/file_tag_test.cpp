#include <gtest/gtest.h>

#include "common/archive/archive.hpp"
#include "common/files/external_file_settings.hpp"
#include "common/files/file_tag.hpp"
#include "common/testing/bytes.hpp"

using namespace common;
using namespace common::testing;

namespace {
Bytes Tag(std::string_view banner, std::uint32_t version, const SiblingVersions& siblings) {
  MemorySink sink;
  Archive ar(sink);
  WriteFileTag(ar, banner, FormatVersionText(version), siblings);
  return sink.take();
}

struct ReadResult {
  bool ok;
  std::uint32_t word;
  std::size_t consumed;
};
ReadResult Read(const Bytes& bytes, std::string_view banner) {
  MemorySource source(bytes);
  Archive ar(source);
  std::uint32_t word = 0;
  const bool ok = ReadFileTag(ar, banner, &word);
  return {ok, word, source.position()};
}
}  // namespace

TEST(FileTag, WrittenBytes) {
  SiblingVersions s;
  s.viewer_version = s.solver_version = SiblingVersionText(VersionWord(7, 0, 42));
  const Bytes tag = Tag(kProjectFileBanner, VersionWord(7, 0, 42), s);
  EXPECT_EQ(tag, Text("Kelvia Project File  7.00.0042") + Hex("00 00") + Text("(Vistrane 7.00.0042, Solver 7.00.0042)"));
  const Bytes old = Tag(kLibraryFileBanner, VersionWord(7, 0, 35), s);
  EXPECT_EQ(old, Text("Kelvia Library File  7.00.0035") + Hex("00 00")) << "no trailer before 7.00.0036";
  EXPECT_EQ(FormatVersionText(VersionWord(12, 3, 4)), "12.03.0004");
}

TEST(FileTag, ReadVersionsAndTrailer) {
  SiblingVersions s;  // siblings not found: empty versions
  const Bytes rest = Hex("AB CD");
  struct Case {
    Bytes bytes;
    std::string_view banner;
    bool ok;
    std::uint32_t word;
    std::size_t consumed;
  };
  const Bytes v36 = Tag(kProjectFileBanner, VersionWord(7, 0, 36), s);
  const Bytes v35 = Tag(kProjectFileBanner, VersionWord(7, 0, 35), s);
  for (const Case& c : {Case{v36 + rest, kProjectFileBanner, true, 0x07000024, v36.size()},
                        Case{v35 + rest, kProjectFileBanner, true, 0x07000023, 32},
                        Case{v36 + rest, kLibraryFileBanner, false, 0, 20},
                        Case{Text("Kelvia Project File  7.xx.0042") + Hex("00 00") + rest, kProjectFileBanner, false, 0, 32}}) {
    const ReadResult r = Read(c.bytes, c.banner);
    EXPECT_EQ(r.ok, c.ok);
    if (c.ok) {
      EXPECT_EQ(r.word, c.word);
    }
    EXPECT_EQ(r.consumed, c.consumed);
  }
  // A trailer cut short never reads past the data.
  const Bytes cut(v36.begin(), v36.end() - 1);
  try {
    Read(cut, kProjectFileBanner);
    FAIL() << "a cut trailer must fail";
  } catch (const ArchiveError& e) {
    EXPECT_EQ(e.cause(), ArchiveCause::EndOfFile);
  }
}

TEST(ExternalFileSettings, FullPathAndStoredForm) {
  struct Doc : IDocumentPath {
    std::string GetPathName() const override { return "C:\\proj\\run\\p.kel"; }
  } doc;
  struct Report : CExternalFileSettings {
    using CExternalFileSettings::CExternalFileSettings;
    std::string GetDefaultExtension() const override { return "htm"; }
  } report(&doc);
  EXPECT_EQ(report.GetFullPath(), "C:\\proj\\run\\p.htm");
  report.setStoredPath("..\\out\\r.htm");
  EXPECT_EQ(report.GetFullPath(), "C:\\proj\\out\\r.htm");

  MemorySink sink;
  Archive out(sink);
  report.serialize(out);
  EXPECT_EQ(sink.bytes(), Hex("0C") + Text("..\\out\\r.htm"));
  MemorySource source(sink.bytes());
  Archive in(source);
  Report back(&doc);
  back.serialize(in);
  EXPECT_EQ(back.storedPath(), "..\\out\\r.htm");
  back.ClearPath();
  EXPECT_EQ(back.GetFullPath(), "C:\\proj\\run\\p.htm");
}
