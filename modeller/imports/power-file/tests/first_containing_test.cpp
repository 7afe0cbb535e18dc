#include "modeller/imports/power-file/first_containing.hpp"

#include <gtest/gtest.h>

#include <random>

namespace modeller {
namespace {

// What the automaton must give: each pattern asked of every text in order.
std::vector<std::size_t> AskingEveryText(const std::vector<std::string>& texts, const std::vector<std::string>& patterns) {
  std::vector<std::size_t> first(patterns.size(), kContainedNowhere);
  for (std::size_t p = 0; p < patterns.size(); ++p)
    for (std::size_t t = 0; t < texts.size() && first[p] == kContainedNowhere; ++t)
      if (texts[t].find(patterns[p]) != std::string::npos) first[p] = t;
  return first;
}

// The cases of a model's paths: a group before its parts, a longer sibling's name holding a
// shorter one, a name in the middle of a path, equal rows, an empty row, a name nowhere.
TEST(FirstContaining, TheFirstPathHoldingEachName) {
  const std::vector<std::string> paths{"/INTERIOR", "/INTERIOR/COMP-10", "/INTERIOR/COMP-1", "/INTERIOR/RACK",
                                       "/INTERIOR/RACK/BOARD", "/INTERIOR/RACK/BOARD/U1"};
  const std::vector<std::string> names{"/INTERIOR/COMP-1", "/INTERIOR/COMP-1", "RACK/BOARD", "/U1", "", "/NOWHERE",
                                       "/INTERIOR/RACK/BOARD/U1", "OMP-10"};
  const std::vector<std::size_t> expected{1, 1, 4, 5, 0, kContainedNowhere, 5, 1};
  EXPECT_EQ(FirstContaining(paths, names), expected);
  EXPECT_EQ(AskingEveryText(paths, names), expected);
  EXPECT_EQ(FirstContaining({}, {"", "A"}), (std::vector<std::size_t>{kContainedNowhere, kContainedNowhere}));
}

// Texts and patterns over a small alphabet, where patterns overlap, nest and repeat.
TEST(FirstContaining, AgreesWithAskingEveryTextOnManyOverlappingPatterns) {
  std::mt19937 random(7);
  const auto word = [&](std::size_t most) {
    std::string w(std::uniform_int_distribution<std::size_t>(0, most)(random), ' ');
    for (char& c : w) c = "ab/"[std::uniform_int_distribution<int>(0, 2)(random)];
    return w;
  };
  std::vector<std::string> texts(300), patterns(200);
  for (std::string& t : texts) t = word(24);
  for (std::string& p : patterns) p = word(6);
  EXPECT_EQ(FirstContaining(texts, patterns), AskingEveryText(texts, patterns));
}

}  // namespace
}  // namespace modeller
