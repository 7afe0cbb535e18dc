#include "modeller/objects/packages/package_texts.hpp"

#include <iterator>
#include <utility>

#include "modeller/model/context/model_strings.hpp"

namespace modeller {

namespace {
constexpr std::pair<std::int32_t, const char*> kTexts[] = {
    {4962, "Mold"},
    {4963, "Die"},
    {4965, "Substrate"},
    {4967, "Via"},
    {4968, "Paddle"},
    {4969, "Balls"},
    {4970, "Balls Mask"},
    {4971, "Ball %d"},
    {5011, "Air gap"},
    {5012, "Lead up %d"},
    {5013, "Lead down %d"},
    {5018, "Lead %d (%d)"},
    {5024, "Leadframe"},
    {5032, "Attach"},
    {5049, "Seating Plane"},
    {1582, "Resistors Network"},
    {1606, "IC Package"},
    {4922, "Resistor Model"},
    {4907, "DELPHI Model"},
    {4914, "BGA (Ball Grid Array)"},
    {4915, "DIP (Dual In-line Package)"},
    {4921, "QFP (Quad Flat Package)"},
    {5046, "TO-220, -252, -263 (Transistor Outline)"},
    {4931, "-"},
    {4918, "Bottom Outer"},
    {4920, "Bottom Inner"},
    {4923, "Package Side"},
    {4925, "Junction"},
    {4927, "Top Outer"},
    {4929, "Top Inner"},
};

const char* BuiltIn(std::int32_t id) {
  for (const auto& [key, text] : kTexts)
    if (key == id) return text;
  return "";
}
}  // namespace

std::string PackageText(std::int32_t id, std::int32_t first, std::int32_t second) {
  std::string text = LoadModelString(id);
  if (text.empty()) text = BuiltIn(id);
  // Numbers are put in by hand: a table text is never used as a format.
  const std::int32_t numbers[2] = {first, second};
  std::size_t from = 0;
  for (std::int32_t n : numbers) {
    const std::size_t at = text.find("%d", from);
    if (at == std::string::npos) break;
    const std::string digits = std::to_string(n);
    text.replace(at, 2, digits);
    from = at + digits.size();
  }
  return text;
}

void RegisterPackageTexts() {
  for (const auto& [id, text] : kTexts)
    if (LoadModelString(id).empty()) RegisterModelStrings({{id, text}});
}

}  // namespace modeller
