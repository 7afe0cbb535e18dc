// For each of many patterns, the first of many texts that contains it: one pass over the texts
// through an automaton of all the patterns (Aho-Corasick), where asking each text for each
// pattern took rows times objects (10,000 powers on a model of 20,000 took a second).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace modeller {

inline constexpr std::size_t kContainedNowhere = static_cast<std::size_t>(-1);

// Per pattern, the index of the first text holding it as a substring (an empty pattern is in
// every text), else kContainedNowhere: what asking `find` of every text in order gives.
std::vector<std::size_t> FirstContaining(const std::vector<std::string>& texts, const std::vector<std::string>& patterns);

}  // namespace modeller
