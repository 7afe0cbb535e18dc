// The packages built into the program: one resistor model, 185 BGA (records 2 to 139 by their
// series' rule), 12 DIP, 36 QFP, 5 TO and 5 DELPHI models, handed to each kind's catalogue setter.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/chips_library.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "modeller/objects/packages/dip_layout.hpp"
#include "modeller/objects/packages/qfp_layout.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"
#include "modeller/objects/packages/to_layout.hpp"

namespace modeller {

namespace {

struct BgaRecord {  // lengths in mm
  const char* name;
  double width, length, mold;
  std::int32_t balls, columns, rows;
  double die, pitch, ball;
};

// Records 140 to 185 (substrate 0.32 mm).
constexpr BgaRecord kBgaTable[] = {
    {"144 PBGA, 13x13F-1.00", 13, 13, 0.8, 144, 12, 12, 4.0, 1.0, 0.51},
    {"119 PBGA, 14x22F-1.27", 14, 22, 0.9, 119, 7, 17, 4.0, 1.27, 0.76},
    {"153 PBGA, 14x22F-1.27", 14, 22, 0.9, 153, 9, 17, 4.0, 1.27, 0.76},
    {"121 PBGA, 15x15F-1.27", 15, 15, 1.17, 121, 11, 11, 4.6, 1.27, 0.76},
    {"156 PBGA, 15x15P-1.00", 15, 15, 0.8, 156, 14, 14, 4.6, 1.0, 0.51},
    {"160 PBGA, 15x15P-1.00", 15, 15, 0.8, 160, 14, 14, 4.6, 1.0, 0.51},
    {"196 PBGA, 15x15F-1.00", 15, 15, 0.8, 196, 14, 14, 4.6, 1.0, 0.51},
    {"192 PBGA, 17x17P-1.00", 17, 17, 0.8, 192, 16, 16, 6.0, 1.0, 0.51},
    {"208 PBGA, 17x17P-1.00", 17, 17, 0.8, 208, 16, 16, 6.0, 1.0, 0.51},
    {"256 PBGA, 17x17F-1.00", 17, 17, 0.8, 256, 16, 16, 6.0, 1.0, 0.51},
    {"169 PBGA, 23x23F-1.50", 23, 23, 1.17, 169, 13, 13, 7.2, 1.5, 0.76},
    {"208 PBGA, 23x23P-1.27", 23, 23, 1.17, 208, 17, 17, 7.2, 1.27, 0.76},
    {"217 PBGA, 23x23P-1.27", 23, 23, 1.17, 217, 17, 17, 7.2, 1.27, 0.76},
    {"240 PBGA, 23x23P-1.27", 23, 23, 1.17, 240, 17, 17, 7.2, 1.27, 0.76},
    {"289 PBGA, 23x23F-1.27", 23, 23, 1.17, 289, 17, 17, 7.2, 1.27, 0.76},
    {"324 PBGA, 23x23P-1.00", 23, 23, 1.17, 324, 22, 22, 7.2, 1.0, 0.63},
    {"484 PBGA, 23x23F-1.00", 23, 23, 1.17, 484, 22, 22, 7.2, 1.0, 0.63},
    {"225 PBGA, 27x27F-1.50", 27, 27, 1.17, 225, 15, 15, 8.4, 1.5, 0.76},
    {"256 PBGA, 27x27P-1.27", 27, 27, 1.17, 256, 20, 20, 8.4, 1.27, 0.76},
    {"272 PBGA, 27x27P-1.27", 27, 27, 1.17, 272, 20, 20, 8.4, 1.27, 0.76},
    {"300 PBGA, 27x27P-1.27", 27, 27, 1.17, 300, 20, 20, 8.4, 1.27, 0.76},
    {"316 PBGA, 27x27P-1.27", 27, 27, 1.17, 316, 20, 20, 8.4, 1.27, 0.76},
    {"356 PBGA, 27x27P-1.27", 27, 27, 1.17, 356, 20, 20, 8.4, 1.27, 0.76},
    {"400 PBGA, 27x27F-1.27", 27, 27, 1.17, 400, 20, 20, 8.4, 1.27, 0.76},
    {"416 PBGA, 27x27P-1.00", 27, 27, 1.17, 416, 26, 26, 8.4, 1.0, 0.63},
    {"676 PBGA, 27x27F-1.00", 27, 27, 1.17, 676, 26, 26, 8.4, 1.0, 0.63},
    {"304 PBGA, 31x31P-1.27", 31, 31, 1.17, 304, 23, 23, 9.6, 1.27, 0.76},
    {"329 PBGA, 31x31P-1.27", 31, 31, 1.17, 329, 23, 23, 9.6, 1.27, 0.76},
    {"360 PBGA, 31x31P-1.27", 31, 31, 1.17, 360, 23, 23, 9.6, 1.27, 0.76},
    {"385 PBGA, 31x31P-1.27", 31, 31, 1.17, 385, 23, 23, 9.6, 1.27, 0.76},
    {"529 PBGA, 31x31F-1.27", 31, 31, 1.17, 529, 23, 23, 9.6, 1.27, 0.76},
    {"516 PBGA, 31x31P-1.00", 31, 31, 1.17, 516, 30, 30, 9.6, 1.0, 0.63},
    {"900 PBGA, 31x31F-1.00", 31, 31, 1.17, 900, 30, 30, 9.6, 1.0, 0.63},
    {"313 PBGA, 35x35P-1.27", 35, 35, 1.17, 313, 25, 25, 10.8, 1.27, 0.76},
    {"352 PBGA, 35x35P-1.27", 35, 35, 1.17, 352, 26, 26, 10.8, 1.27, 0.76},
    {"388 PBGA, 35x35P-1.27", 35, 35, 1.17, 388, 26, 26, 10.8, 1.27, 0.76},
    {"420 PBGA, 35x35P-1.27", 35, 35, 1.17, 420, 26, 26, 10.8, 1.27, 0.76},
    {"456 PBGA, 35x35P-1.27", 35, 35, 1.17, 456, 26, 26, 10.8, 1.27, 0.76},
    {"809 PBGA, 35x35F-1.27", 35, 35, 1.17, 809, 26, 26, 10.8, 1.27, 0.76},
    {"580 PBGA, 35x35P-1.00", 35, 35, 1.17, 580, 34, 34, 10.8, 1.0, 0.63},
    {"680 PBGA, 35x35P-1.00", 35, 35, 1.17, 680, 34, 34, 10.8, 1.0, 0.63},
    {"1156 PBGA, 35x35F-1.00", 35, 35, 1.17, 1156, 34, 34, 10.8, 1.0, 0.63},
    {"524 PBGA, 37.5x37.5P-1.27", 37.5, 37.5, 1.17, 524, 28, 28, 11.4, 1.27, 0.76},
    {"784 PBGA, 37.5x37.5F-1.27", 37.5, 37.5, 1.17, 784, 28, 28, 11.4, 1.27, 0.76},
    {"564 PBGA, 40x40P-1.27", 40, 40, 1.17, 564, 30, 30, 12.0, 1.27, 0.76},
    {"900 PBGA, 40x40F-1.27", 40, 40, 1.17, 900, 30, 30, 12.0, 1.27, 0.76},
};

// The perimeter series: r rings on an n x n matrix, for n from `first` to `last`.
struct BgaSeries {
  std::int32_t rings, first, last;
};
constexpr BgaSeries kSeries100[] = {{4, 18, 40}, {5, 20, 40}, {6, 20, 40}};
constexpr BgaSeries kSeries127[] = {{4, 12, 41}, {5, 20, 41}, {6, 20, 40}};
// The 1.27 mm series' body side (mm) by its matrix n = 12..41.
constexpr std::int32_t kBody127[] = {16, 17, 18, 20, 21, 22, 23, 25, 26, 27, 29, 30, 31, 32, 34,
                                     35, 36, 37, 39, 40, 41, 43, 44, 45, 46, 48, 49, 50, 51, 53};

struct DipRecord {  // mils
  const char* name;
  double width, bodyWidth, bodyLength, bodyThickness;
  std::int32_t leads;
  double pitch;
};
constexpr DipRecord kDipTable[] = {
    {"PDIP8-300", 310, 250, 365, 130, 8, 100},    {"PDIP14-300", 310, 250, 750, 130, 14, 100},
    {"PDIP16-300", 310, 250, 750, 130, 16, 100},  {"PDIP18-300", 310, 250, 900, 130, 18, 100},
    {"PDIP20-300", 310, 250, 1030, 130, 20, 100}, {"PDIP24-300", 310, 250, 1250, 130, 24, 100},
    {"PDIP22-400", 410, 350, 1095, 150, 22, 100}, {"PDIP24-600", 610, 550, 1250, 150, 24, 100},
    {"PDIP28-600", 610, 550, 1450, 150, 28, 100}, {"PDIP32-600", 610, 550, 1650, 150, 32, 100},
    {"PDIP40-600", 610, 550, 2060, 150, 40, 100}, {"PDIP48-600", 610, 550, 2430, 150, 48, 100},
};

struct QfpRecord {  // mm
  const char* name;
  std::int32_t leads;
  double bodyWidth, bodyLength, mold, pitch, span, leadWidth;
};
constexpr QfpRecord kQfpTable[] = {
    {"QFP256-28mm-.4mm-2.6", 256, 28, 28, 3.37, 0.4, 2.6, 0.16},
    {"QFP64-10mm-.50mm-3.2", 64, 10, 10, 2, 0.5, 3.2, 0.2},
    {"QFP64-10mm-.50mm-3.9", 64, 10, 10, 2, 0.5, 3.9, 0.2},
    {"QFP100-14mm-.5mm-3.2", 100, 14, 14, 2, 0.5, 3.2, 0.2},
    {"QFP100-14mm-.5mm-3.9", 100, 14, 14, 2, 0.5, 3.9, 0.2},
    {"QFP128-14x20mm-.5mm-3.2", 128, 14, 20, 2.71, 0.5, 3.2, 0.2},
    {"QFP128-14x20mm-.5mm-3.9", 128, 14, 20, 2.71, 0.5, 3.9, 0.2},
    {"QFP208-28mm-.5mm-2.6", 208, 28, 28, 3.37, 0.5, 2.6, 0.2},
    {"QFP208-28mm-.5mm-3.2", 208, 28, 28, 3.37, 0.5, 3.2, 0.2},
    {"QFP240-32mm-.5mm-2.6", 240, 32, 32, 3.4, 0.5, 2.6, 0.2},
    {"QFP304-40mm-.5mm-2.6", 304, 40, 40, 3.8, 0.5, 2.6, 0.2},
    {"QFP52-10mm-.65mm-3.2", 52, 10, 10, 2, 0.65, 3.2, 0.26},
    {"QFP52-10mm-.65mm-3.9", 52, 10, 10, 2, 0.65, 3.9, 0.26},
    {"QFP80-14mm-.65mm-3.2", 80, 14, 14, 2, 0.65, 3.2, 0.26},
    {"QFP80-14mm-.65mm-3.9", 80, 14, 14, 2.67, 0.65, 3.9, 0.26},
    {"QFP100-14x20mm-.65mm-3.2", 100, 14, 20, 2.71, 0.65, 3.2, 0.26},
    {"QFP100-14x20mm-.65mm-3.9", 100, 14, 20, 2.71, 0.65, 3.9, 0.26},
    {"QFP144-28mm-.65mm-2.6", 144, 28, 28, 3.37, 0.65, 2.6, 0.26},
    {"QFP144-28mm-.65mm-3.2", 144, 28, 28, 3.37, 0.65, 3.2, 0.26},
    {"QFP160-28mm-.65mm-2.6", 160, 28, 28, 3.37, 0.65, 2.6, 0.26},
    {"QFP160-28mm-.65mm-3.2", 160, 28, 28, 3.37, 0.65, 3.2, 0.26},
    {"QFP160-28mm-.65mm-3.9", 160, 28, 28, 3.37, 0.65, 3.9, 0.26},
    {"QFP44-10mm-.8mm-3.2", 44, 10, 10, 2, 0.8, 3.2, 0.32},
    {"QFP44-10mm-.8mm-3.9", 44, 10, 10, 2, 0.8, 3.9, 0.32},
    {"QFP64-14mm-.8mm-3.2", 64, 14, 14, 2, 0.8, 3.2, 0.32},
    {"QFP64-14mm-.8mm-3.9", 64, 14, 14, 2.67, 0.8, 3.9, 0.32},
    {"QFP80-14x20mm-.8mm-3.2", 80, 14, 20, 2.71, 0.8, 3.2, 0.32},
    {"QFP80-14x20mm-.8mm-3.9", 80, 14, 20, 2.71, 0.8, 3.9, 0.32},
    {"QFP120-28mm-.8mm-2.6", 120, 28, 28, 3.37, 0.8, 2.6, 0.32},
    {"QFP120-28mm-.8mm-3.2", 120, 28, 28, 3.37, 0.8, 3.2, 0.32},
    {"QFP128-28mm-.8mm-2.6", 128, 28, 28, 3.37, 0.8, 2.6, 0.32},
    {"QFP128-28mm-.8mm-3.2", 128, 28, 28, 3.37, 0.8, 3.2, 0.32},
    {"QFP52-14mm-1.0mm-3.2", 52, 14, 14, 2, 1, 3.2, 0.4},
    {"QFP52-14mm-1.0mm-3.9", 52, 14, 14, 2.67, 1, 3.9, 0.4},
    {"QFP64-14x20mm-1.0mm-3.2", 64, 14, 20, 2.71, 1, 3.2, 0.4},
    {"QFP64-14x20mm-1.0mm-3.9", 64, 14, 20, 2.71, 1, 3.9, 0.4},
};

struct TORecord {  // mm
  const char* name;
  double length, width, moldLength, moldThickness, seatWidth, seatLength, seatThickness, moldGap;
  std::int32_t leads;
  double leadWidth, leadThickness, pitch;
};
constexpr TORecord kTOTable[] = {
    {"TO-220 3 pins", 21.5, 10, 10, 4.5, 10, 14, 1.3, 2, 3, 1.5, 0.5, 2.54},
    {"TO-252", 10, 6.5, 6, 2.3, 4, 5, 0.5, 2.5, 2, 0.8, 0.5, 4.6},
    {"TO-263 2 pins", 17.8, 10.2, 9.3, 4.5, 10.2, 8, 1.3, 2.5, 2, 1.2, 0.5, 5},
    {"TO-263 3 pins", 17.8, 10.2, 9.3, 4.5, 10.2, 8, 1.3, 2.5, 3, 1.2, 0.5, 2.54},
    {"TO-263 5 pins", 17.8, 10.2, 9.3, 4.5, 10.2, 8, 1.3, 2.5, 5, 1.2, 0.5, 1.7},
};

struct DelphiRecord {  // mm, K/W of the pairs (1,2), (1,3) ... (5,6)
  const char* name;
  double width, length, height;
  double r[15];
};
constexpr DelphiRecord kDelphiTable[] = {
    {"ff323_xc5vlx20t", 19, 19, 1.965, {13.2, 11.1, 29.3, 12.1, 220, 0, 2.03, 0, 0, 270, 3.35, 5160, 1.61, 1.31, 2.25}},
    {"ff323_xc5vlx30t", 19, 19, 1.965, {11, 11.8, 26.8, 13.6, 0, 0, 1.07, 0, 0, 741, 2.9, 141, 1.54, 0.568, 1.09}},
    {"ff324_xc5vlx30",
     19,
     19,
     1.995,
     {13.5, 8.44, 31.7, 9980, 0, 198, 1.87, 0, 524, 15.4, 2.55, 44.4, 0.878, 0.298, 1.3}},
    {"ff324_xc5vlx30", 19, 19, 1.995, {16.9, 8.3, 30.7, 0, 0, 0, 1.84, 0, 524, 19.4, 2, 30.2, 0.927, 0.291, 0.979}},
    {"ff665_xc5vfx30t",
     27,
     27,
     2.175,
     {82.2, 2.13, 16.1, 17.7, 0, 5.75, 1.02, 40.8, 0, 1520, 3.96, 0, 0.97, 0.137, 1.62}},
};

std::string BgaName(std::int32_t balls, const std::string& size, bool full, const char* pitch) {
  return std::to_string(balls) + " PBGA, " + size + (full ? "F-" : "P-") + pitch;
}

CChipObjLayout* Bga(const std::string& name, double width, double length, double mold, double substrate,
                    std::int32_t balls, std::int32_t columns, std::int32_t rows, double die, double pitch,
                    double ball) {
  auto* layout = new CChipObjLayout_Bga;
  layout->SetFromLibraryData(name, width, length, mold, substrate, 2, die, die, balls, columns, rows, pitch, ball);
  return layout;
}

}  // namespace

void MakeBuiltInPackages(const std::function<void(CChipObjLayout*)>& add) {
  auto* resistor = new CChipObjLayout_RES;
  resistor->SetFromLibraryData("Default Kelvia Resistor", 0.04, 0.04, 0.003, 1.0, 5.0, 5.0, 0.0, 1.0);
  add(resistor);

  add(Bga("256 PBGA, 20x20P-1.27", 0.027, 0.027, 0.0018, 0.0004, 256, 20, 20, 0.009, 0.00127, 0.0009));
  for (const BgaSeries& s : kSeries100)
    for (std::int32_t n = s.first; n <= s.last; ++n) {
      const std::int32_t balls = n * n - (n - 2 * s.rings) * (n - 2 * s.rings);
      const double body = (n + 1) * 0.001, die = std::min(0.3 * body, 0.012);
      const std::string size = std::to_string(n) + "x" + std::to_string(n);
      add(Bga(BgaName(balls, size, false, "1.00"), body, body, 0.00125, 0.0004, balls, n, n, die, 0.001, 0.0006));
    }
  for (const BgaSeries& s : kSeries127)
    for (std::int32_t n = s.first; n <= s.last; ++n) {
      const std::int32_t balls = n * n - (n - 2 * s.rings) * (n - 2 * s.rings);
      const double body = kBody127[n - 12] * 0.001;
      const std::string size = std::to_string(n) + "x" + std::to_string(n);
      add(Bga(BgaName(balls, size, false, "1.27"), body, body, 0.00125, 0.0004, balls, n, n, 0.3 * body, 0.00127,
              0.00076));
    }
  for (const BgaRecord& r : kBgaTable)
    add(Bga(r.name, r.width * 0.001, r.length * 0.001, r.mold * 0.001, 0.00032, r.balls, r.columns, r.rows,
            r.die * 0.001, r.pitch * 0.001, r.ball * 0.001));

  for (const DipRecord& r : kDipTable) {
    auto* layout = new CChipObjLayout_Dip;
    layout->InitFromCatalogue(r.name, r.width, r.bodyWidth, r.bodyLength, r.bodyThickness, r.leads, r.pitch);
    add(layout);
  }
  for (const QfpRecord& r : kQfpTable) {
    auto* layout = new CChipObjLayout_Qfp;
    layout->InitFromCatalogue(r.name, r.bodyWidth, r.bodyLength, r.mold, r.leads, r.leadWidth, r.pitch, r.span);
    add(layout);
  }
  for (const TORecord& r : kTOTable) {
    auto* layout = new CChipObjLayout_TO2;
    layout->InitFromCatalogue(r.name, r.length, r.width, r.moldLength, r.moldThickness, r.seatWidth, r.seatLength,
                              r.seatThickness, r.moldGap, r.leads, r.leadWidth, r.leadThickness, r.pitch);
    add(layout);
  }
  for (const DelphiRecord& r : kDelphiTable) {
    std::vector<TNetworkResistor> network;
    std::int32_t k = 0;
    for (std::int32_t i = 1; i <= 5; ++i)
      for (std::int32_t j = i + 1; j <= 6; ++j, ++k)
        if (r.r[k] > 0) network.push_back({i, j, r.r[k]});
    auto* layout = new CChipObjLayout_DEL;
    layout->SetFromLibraryData(r.name, r.width, r.length, r.height, std::move(network));
    add(layout);
  }
}

void CChipsManager::BuildBuiltInPackages() {
  // The same packages for every manager (a program's, each window test's): made from the tables
  // once a process, and each manager holds copies of its own. Their sets take the default
  // document settings in force: other settings than the copies' make the packages anew. Never
  // destroyed: reachable to the end, and no package outlives what its destructor needs.
  struct Made {
    DefaultDocSettings settings;
    std::vector<Ref<CChipObjLayout>> layouts;
  };
  static const Made* const made = [] {
    auto* m = new Made{GetDefaultDocSettings(), {}};
    MakeBuiltInPackages([m](CChipObjLayout* layout) { m->layouts.emplace_back(layout); });
    return m;
  }();
  if (GetDefaultDocSettings() != made->settings) {
    MakeBuiltInPackages([this](CChipObjLayout* layout) { AddBuiltInPackage(layout); });
    return;
  }
  for (const Ref<CChipObjLayout>& layout : made->layouts)
    AddBuiltInPackage(static_cast<CChipObjLayout*>(layout->Clone()));
}

}  // namespace modeller
