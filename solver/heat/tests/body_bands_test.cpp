// The bands of the bodies' hottest temperatures: what the listing shows of each body, and that
// finding a body's track costs the same however many bodies the model has.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/run_module.hpp"
#include "heat/body_bands.hpp"

namespace solver::heat {
namespace {

struct Band {
  double lowest = 0, highest = 0, half = 0;
};

// The listing's band lines by (kind, body, block), and the order they came in.
struct Listed {
  std::map<std::tuple<std::string, int, int>, Band> bands;
  std::vector<std::tuple<std::string, int, int>> order;
};

Listed Read_Bands(const std::string& text) {
  Listed out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // " SOLID #   3 block  1  lowest ... highest ... band +- ...": the number may fill its
    // four places and join the '#'.
    const std::size_t hash = line.find('#');
    std::istringstream head(line.substr(0, hash == std::string::npos ? 0 : hash));
    std::string kind;
    if (hash == std::string::npos || !(head >> kind) || (kind != "SOLID" && kind != "POROUS")) continue;
    std::istringstream words(line.substr(hash + 1));
    std::string block_word, lowest_word, highest_word, band_word, pm;
    int number = 0, block = 0;
    Band b;
    words >> number >> block_word >> block >> lowest_word >> b.lowest >> highest_word >> b.highest >> band_word >> pm >>
        b.half;
    EXPECT_TRUE(words && block_word == "block" && pm == "+-") << line;
    const auto key = std::make_tuple(kind, number, block);
    out.bands[key] = b;
    out.order.push_back(key);
  }
  return out;
}

class BodyBands : public ::testing::Test {
 protected:
  void SetUp() override { Renew_RunModules(); }
  void TearDown() override { Renew_RunModules(); }
};

TEST_F(BodyBands, ListsEachBodyByKindBlockAndNumberWithTheBandOfItsPasses) {
  // Solid 3 of block 1 swings 2 K either side of 40; porous 3 of block 1 and solid 3 of block
  // 2 share its number, not its track. Solid 5 spans two entries: each pass keeps the hotter.
  for (std::int64_t pass = 1; pass <= kBandPasses + 20; ++pass) {
    const double swing = pass % 2 == 0 ? 2.0 : -2.0;
    Record_BodyTemperature(1, 3, true, pass, 40.0 + swing);
    Record_BodyTemperature(1, 3, false, pass, 25.0);
    Record_BodyTemperature(2, 3, true, pass, 60.0 + 0.001 * static_cast<double>(pass));
    Record_BodyTemperature(1, 5, true, pass, 30.0);
    Record_BodyTemperature(1, 5, true, pass, 33.0);
  }
  // Seen for fewer passes than the band spans: not listed.
  Record_BodyTemperature(1, 7, true, kBandPasses + 20, 99.0);
  std::ostringstream out;
  Write_BodyBands(out, 20.0);
  const Listed listed = Read_Bands(out.str());
  using Key = std::tuple<std::string, int, int>;
  const std::vector<Key> order = {{"SOLID", 3, 1}, {"POROUS", 3, 1}, {"SOLID", 3, 2}, {"SOLID", 5, 1}};
  EXPECT_EQ(listed.order, order);
  const auto band = [&](const Key& k) { return listed.bands.at(k); };
  EXPECT_NEAR(band({"SOLID", 3, 1}).lowest, 58.0, 1e-4);
  EXPECT_NEAR(band({"SOLID", 3, 1}).highest, 62.0, 1e-4);
  EXPECT_NEAR(band({"SOLID", 3, 1}).half, 2.0, 1e-3);
  EXPECT_NEAR(band({"POROUS", 3, 1}).half, 0.0, 1e-3);
  // The last kBandPasses passes only: 21 .. 520.
  EXPECT_NEAR(band({"SOLID", 3, 2}).lowest, 80.0 + 0.001 * 21, 1e-4);
  EXPECT_NEAR(band({"SOLID", 3, 2}).highest, 80.0 + 0.001 * (kBandPasses + 20), 1e-4);
  EXPECT_NEAR(band({"SOLID", 5, 1}).lowest, 53.0, 1e-4);
  EXPECT_NEAR(band({"SOLID", 5, 1}).highest, 53.0, 1e-4);
}

TEST_F(BodyBands, FindsABodysTrackByLookingAtItAloneHoweverManyBodiesThereAre) {
  // Two blocks of solids and porous bodies, in the order a pass records them.
  const struct {
    int bodies;
  } cases[] = {{10}, {3000}};
  for (const auto& c : cases) {
    Renew_RunModules();
    constexpr int kPasses = 3;
    for (std::int64_t pass = 1; pass <= kPasses; ++pass)
      for (std::int32_t ib = 1; ib <= 2; ++ib)
        for (std::int32_t e = 1; e <= c.bodies; ++e) Record_BodyTemperature(ib, e, e % 3 != 0, pass, 1.0);
    const BodyTrackCounts n = Last_BodyTrackCounts();
    const std::int64_t per_pass = 2LL * c.bodies;
    EXPECT_EQ(n.records, kPasses * per_pass) << c.bodies;
    // Every record after the first pass finds its body (a search through the list looks at
    // half the bodies on average: 1,500 a record here).
    EXPECT_EQ(n.examined, (kPasses - 1) * per_pass) << c.bodies;
  }
}

}  // namespace
}  // namespace solver::heat
