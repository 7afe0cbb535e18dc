#include "modeller/objects/packages/package_materials.hpp"

namespace modeller {

namespace {
constexpr PackageMaterial kTable[kPackageMaterialCount] = {
    {0.7, 1780.0, 870.0},    {15.0, 3970.0, 910.0},     {0.3, 1200.0, 880.0},          {0.5, 1200.0, 880.0},
    {0.55, 1200.0, 880.0},   {49.82, 8410.0, 149.89},   {78.29, 7400.0, 305.64},       {148.21, 2330.0, 707.57},
    {59.87, 5320.0, 318.62}, {0.99, 1900.0, 795.0},     {58.6224, 14520.74, 150.7311}, {398.085, 9000.784, 385.0217},
    {83.0, 8000.0, 400.0},   {292.679, 19300.0, 129.0}, {0.026, 1.2, 1007.0},
};
}  // namespace

const PackageMaterial& GetPackageMaterial(std::int32_t row) {
  return kTable[row >= 0 && row < kPackageMaterialCount ? row : 0];
}

}  // namespace modeller
