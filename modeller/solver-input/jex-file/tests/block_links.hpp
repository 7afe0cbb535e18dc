// The link identifiers of a written component block, read back through the block library as the
// viewer reads it, for the tests that hold a result file's component links against them.
#pragma once

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "block-library/loader/tests/library_support.hpp"

namespace modeller::jex_testing {

inline void CollectLinkIds(JexReader::IJexNode* node, std::set<std::int32_t>& out) {
  using namespace blockbase::testing;
  if (auto component = Query<JexReader::IJexComponent>(node, JexReader::IID_IJexComponent)) {
    std::int32_t link = 0;
    if (component->GetLinkId(&link) == S_OK) out.insert(link);
  }
  auto group = Query<JexReader::IJexGroup>(node, JexReader::IID_IJexGroup);
  if (!group) return;
  std::int32_t count = 0;
  group->GetCount(&count);
  for (std::int32_t i = 0; i < count; ++i) CollectLinkIds(Child(node, i).Get(), out);
}

// Every component's link identifier in the block file at `path`; a failed load fails the test.
inline std::set<std::int32_t> BlockLinkIds(const blockbase::testing::Library& library, const std::string& path) {
  // The file in one block: through stream iterators the unoptimised test code read it byte by byte.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  const std::string text = std::move(read).str();
  const auto* first = reinterpret_cast<const std::uint8_t*>(text.data());
  com::ComPtr<JexReader::IJexData> data;
  std::set<std::int32_t> links;
  EXPECT_EQ(library.Load(blockbase::testing::Bytes(first, first + text.size()), &data), S_OK) << path;
  if (data) CollectLinkIds(blockbase::testing::Root(data.Get()).Get(), links);
  return links;
}

// A result file's component link as a number: the whole text a decimal integer, else none.
inline std::optional<std::int32_t> LinkNumber(const std::string& text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace modeller::jex_testing
