#include <gtest/gtest.h>

#include "core/parser_exception.hpp"
#include "parser/idf_reader.hpp"
#include "platform/com/testing/temp_registry.hpp"

namespace crestle {
namespace {

TEST(IdfReader, LinesAsTextModeGivesThem) {
  com::testing::TempFolder folder;
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"no final line feed", "a\nb", {"a", "b", "."}},
      {"final line feed", "a\nb\n", {"a", "b", "", "."}},
      {"CR LF pairs", "a\r\nb\r\n", {"a", "b", "", "."}},
      {"lone CR kept", "a\rb\n", {"a\rb", "", "."}},
      {"Ctrl-Z ends the data", "a\nb\x1A\nc\n", {"a", "b", "."}},
      {"empty file", "", {"", "."}},
  };
  for (const auto& c : cases) {
    CIdfReader reader;
    ASSERT_GE(reader.ReadLines(folder.write("f.txt", c.bytes)), 0) << c.name;
    EXPECT_EQ(reader.Lines(), c.lines) << c.name;
  }
  CIdfReader reader;
  EXPECT_EQ(reader.ReadLines(folder.file("absent.txt")), -1);
  EXPECT_EQ(reader.ReadLines(folder.path().string()), -1);  // a folder
}

struct TwoRecordSection {
  CSection* section;
  CStringValue* head;
  CIntValue* item;
  CStringValue* prop;
};

TwoRecordSection Register(CIdfReader& reader, SectionMode mode) {
  TwoRecordSection s{};
  s.section = reader.RegisterSection(".SEC", ".END_SEC", mode);
  s.head = s.section->AddRecordType(mode == SectionMode::Cyclic)->Add<CStringValue>();
  s.item = s.section->AddRecordType(true)->Add<CIntValue>();
  if (mode == SectionMode::WithProperties) s.prop = s.section->AddRecordType(true)->Add<CStringValue>();
  return s;
}

TEST(IdfReader, SectionModes) {
  com::testing::TempFolder folder;
  const std::string text =
      "ignored before\n.sec owner\nH\n1\n2\nprop x\nPROP y\n.END_SEC\n.OTHER\n9\n.SEC\n.END_SEC\n";
  const struct {
    SectionMode mode;
    std::vector<std::string> heads;  // first occurrence
    std::vector<std::int32_t> items;
    std::size_t props;
  } cases[] = {
      // Cyclic: H, 1 | 2, "prop" (not a number: missing) | "PROP y", missing filled.
      {SectionMode::Cyclic, {"H", "2", "PROP"}, {1, MissingInt, MissingInt}, 0},
      // Sequential: H, then every line as items (words are missing numbers).
      {SectionMode::Sequential, {"H"}, {1, 2, MissingInt, MissingInt}, 0},
      // With properties: the items stop at the first line holding PROP in any case.
      {SectionMode::WithProperties, {"H"}, {1, 2}, 2},
  };
  for (const auto& c : cases) {
    CIdfReader reader;
    const TwoRecordSection s = Register(reader, c.mode);
    ASSERT_GE(reader.ReadLines(folder.write("f.idf", text)), 0);
    reader.ReadAllSections();
    EXPECT_EQ(s.head->GetGroupCount(), 2u);  // the keyword is found in lower case too
    ASSERT_EQ(s.head->GetCount(), c.heads.size());
    for (std::size_t i = 0; i < c.heads.size(); ++i) EXPECT_EQ(s.head->GetValue(i), c.heads[i]);
    ASSERT_EQ(s.item->GetCount(), c.items.size());
    for (std::size_t i = 0; i < c.items.size(); ++i) EXPECT_EQ(s.item->GetValue(i), c.items[i]) << i;
    if (s.prop) {
      EXPECT_EQ(s.prop->GetCount(), c.props);
      EXPECT_EQ(s.prop->GetValue(1), "PROP");
    }
    // The second occurrence is its end line at once: one missing value in every field.
    s.section->NextGroup();
    EXPECT_EQ(s.head->GetCount(), 1u);
    EXPECT_EQ(s.head->GetValue(0), "");
    EXPECT_EQ(s.item->GetValue(0), MissingInt);
  }
}

// A listener that stops after a number of progress reports.
class CountingListener final : public IProgressListener {
 public:
  explicit CountingListener(int stopAfter) : stopAfter_(stopAfter) {}
  HRESULT QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  HRESULT SetProgress(float completed) override {
    reports.push_back(completed);
    return S_OK;
  }
  HRESULT IsTerminated() override {
    return static_cast<int>(reports.size()) >= stopAfter_ ? S_OK : S_FALSE;
  }
  std::vector<float> reports;

 private:
  int stopAfter_;
};

TEST(IdfReader, ProgressAtEveryDottedLineAndCancel) {
  com::testing::TempFolder folder;
  const std::string path = folder.write("f.idf", ".A\nx\n.END_A\n.B\ny\n.END_B\n");  // 7 lines with "."
  CountingListener goOn(100);
  CIdfReader reader;
  reader.SetListener(&goOn);
  ASSERT_GE(reader.ReadLines(path), 0);
  reader.ReadAllSections();
  EXPECT_EQ(goOn.reports, (std::vector<float>{1 / 8.f, 3 / 8.f, 4 / 8.f, 6 / 8.f, 1.0f}));

  CountingListener stop(2);
  reader.SetListener(&stop);
  ASSERT_GE(reader.ReadLines(path), 0);
  try {
    reader.ReadAllSections();
    ADD_FAILURE() << "no cancel";
  } catch (const CParserException& e) {
    EXPECT_EQ(e.message, "import terminated");
  }
  EXPECT_EQ(stop.reports.size(), 2u);
}

}  // namespace
}  // namespace crestle
