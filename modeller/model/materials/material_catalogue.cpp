// The built-in materials catalogue. Values are in SI and come from public handbook data:
//  - metals, alloys, solders, semiconductors and ceramics: CRC Handbook of Chemistry and Physics
//    (thermal conductivity, density and heat capacity near 300 K); ASM Handbook vols. 1 and 2
//    for commercial alloys and tempers; Incropera & DeWitt, Fundamentals of Heat and Mass
//    Transfer, appendix A, tables A.1-A.3;
//  - laminates and resins: IPC-4101 laminate data and typical values of the resin families
//    (through-plane conductivity in z); adhesives listed with conductivity only where the
//    suppliers state no density or heat capacity;
//  - liquids: Incropera & DeWitt table A.5 and suppliers' fluid data (Galden, Fluorinert);
//  - gases: molecular mass and heat capacity from the CRC Handbook, Lennard-Jones collision
//    diameter (Å) and energy / Boltzmann constant (K) from Bird, Stewart & Lightfoot,
//    Transport Phenomena, table E.1;
//  - surfaces: total hemispherical emissivity and solar absorptivity from Incropera & DeWitt
//    tables A.11-A.12 and Siegel & Howell, Thermal Radiation Heat Transfer;
//  - phase-change materials: Zalba et al., Appl. Therm. Eng. 23 (2003) 251, and Sharma et al.,
//    Renew. Sust. Energy Rev. 13 (2009) 318, for the pure substances and eutectics; the
//    commercial PlusICE grades carry their melting point in their designation, their other
//    values are the series' typical data-sheet values. Every PCM has a melting range of 0.1 K.
#include <array>

#include "modeller/model/materials/materials_container.hpp"

namespace modeller {

namespace {

constexpr double U = kMaterialUndefined;

struct SolidRow {
  const char* name;
  double kx, ky, kz, density, heat_capacity;
};
// Isotropic solids: one conductivity.
constexpr SolidRow I(const char* n, double k, double rho, double cp) { return {n, k, k, k, rho, cp}; }
// Boards and layered solids: in-plane and through-plane conductivity.
constexpr SolidRow A(const char* n, double kx, double ky, double kz, double rho, double cp) {
  return {n, kx, ky, kz, rho, cp};
}
constexpr SolidRow L(const char* n, double kxy, double kz, double rho, double cp) { return {n, kxy, kxy, kz, rho, cp}; }

constexpr std::array kResins{
    I("Epoxy, unfilled", 0.2, 1200, 1100),
    I("Epoxy, mineral filled", 0.6, 1900, 900),
    I("Epoxy, silver filled", 1.6, 3000, 600),
    I("Epoxy, alumina filled", 0.9, 2100, 850),
    I("Epoxy moulding compound, standard", 0.7, 1850, 880),
    I("Epoxy moulding compound, high conductivity", 2.5, 2200, 850),
    I("Silicone rubber", 0.2, 1150, 1300),
    I("Silicone gel", 0.16, 980, 1500),
    I("Polyimide (Kapton)", 0.12, 1420, 1090),
    I("Polyurethane potting", 0.21, 1100, 1700),
    I("Phenolic resin", 0.25, 1300, 1500),
    I("Polyester resin", 0.2, 1200, 1200),
    I("Acrylic (PMMA)", 0.19, 1190, 1420),
    I("Heat activated epoxy, SE 4450", 1.88, U, U),
    I("Thermal adhesive, silver epoxy", 2.0, U, U),
    I("Thermal adhesive, boron nitride filled", 1.2, U, U),
    I("Thermal adhesive, alumina filled", 0.8, U, U),
    I("Conductive adhesive, isotropic", 3.0, U, U),
    I("Die attach adhesive, standard", 1.5, U, 800),
    I("Die attach adhesive, high conductivity", 6.0, U, 700),
    I("Underfill, capillary", 0.5, U, U),
    I("Glob top encapsulant", 0.6, 1800, U),
};
static_assert(kResins.size() == 22);

constexpr std::array kAlloys{
    I("Aluminum 1100-H18", 218, 2710, 904),
    I("Aluminum 2014-T6", 154, 2800, 880),
    I("Aluminum 2017-T4", 134, 2790, 880),
    I("Aluminum 2024-T3", 121, 2780, 875),
    I("Aluminum 2024-T4", 121, 2780, 875),
    I("Aluminum 2024-T6", 151, 2780, 875),
    I("Aluminum 2219-T87", 121, 2840, 864),
    I("Aluminum 3003-H14", 159, 2730, 893),
    I("Aluminum 3004-H38", 163, 2720, 893),
    I("Aluminum 5005-H34", 200, 2700, 900),
    I("Aluminum 5052-H32", 138, 2680, 880),
    I("Aluminum 5083-H321", 117, 2660, 900),
    I("Aluminum 5086-H32", 127, 2660, 900),
    I("Aluminum 5454-H34", 134, 2690, 900),
    I("Aluminum 6005-T5", 193, 2700, 897),
    I("Aluminum 6061-O", 180, 2700, 896),
    I("Aluminum 6061-T4", 154, 2700, 896),
    I("Aluminum 6061-T6", 167, 2700, 896),
    I("Aluminum 6061-T4", 167.5, 2702, 884),
    I("Aluminum 6061-T6", 172, 2713, 963),
    I("Aluminum 6063-T5", 209, 2700, 900),
    I("Aluminum 6063-T6", 201, 2700, 900),
    I("Aluminum 6082-T6", 180, 2710, 896),
    I("Aluminum 6101-T6", 218, 2700, 895),
    I("Aluminum 7050-T7451", 157, 2830, 860),
    I("Aluminum 7075-T6", 130, 2810, 960),
    I("Aluminum 7075-T73", 155, 2810, 960),
    I("Aluminum A356-T6", 151, 2670, 963),
    I("Aluminum A380 (die cast)", 96, 2710, 963),
    I("Aluminum A383 (die cast)", 96, 2740, 963),
    I("Aluminum A413 (die cast)", 121, 2660, 963),
    I("Aluminum 319 (sand cast)", 109, 2790, 963),
    I("Aluminum 356-T6 (sand cast)", 151, 2680, 963),
    I("Aluminum-silicon carbide (AlSiC-9)", 200, 2960, 741),
    I("Aluminum-silicon (CE7)", 160, 2400, 800),
    I("Brass, cartridge (70/30)", 121, 8530, 375),
    I("Brass, yellow (65/35)", 116, 8470, 375),
    I("Brass, red (85/15)", 159, 8750, 380),
    I("Brass, naval", 116, 8410, 380),
    I("Brass, free cutting", 115, 8500, 380),
    I("Bronze, phosphor (5% Sn)", 69, 8860, 380),
    I("Bronze, phosphor (8% Sn)", 62, 8800, 380),
    I("Bronze, aluminum (10% Al)", 59, 7580, 420),
    I("Bronze, commercial (90/10)", 189, 8800, 376),
    I("Bronze, silicon", 36, 8530, 380),
    I("Beryllium copper C17200", 105, 8250, 420),
    I("Beryllium copper C17500", 208, 8750, 420),
    I("Copper C10100 (OFE)", 391, 8940, 385),
    I("Copper C11000 (ETP)", 388, 8890, 385),
    I("Copper C12200 (DHP)", 339, 8940, 385),
    I("Copper C14500 (tellurium)", 355, 8940, 385),
    I("Copper C15100 (zirconium)", 360, 8940, 385),
    I("Copper C18150 (chromium zirconium)", 320, 8890, 385),
    I("Copper-nickel (90/10)", 40, 8940, 377),
    I("Copper-nickel (70/30)", 29, 8950, 377),
    I("Constantan (55Cu-45Ni)", 23, 8920, 384),
    I("Manganin", 22, 8400, 406),
    I("Nickel silver (65Cu-18Ni-17Zn)", 33, 8730, 380),
    I("Copper-tungsten (10/90)", 180, 17000, 150),
    I("Copper-tungsten (15/85)", 190, 16400, 160),
    I("Copper-tungsten (20/80)", 200, 15600, 170),
    I("Copper-molybdenum (15/85)", 160, 10000, 270),
    I("Copper-molybdenum-copper (1:4:1)", 220, 9800, 290),
    I("Copper-invar-copper (1:3:1)", 160, 8400, 460),
    I("Carbon steel AISI 1010", 63.9, 7832, 434),
    I("Carbon steel AISI 1020", 51.9, 7870, 486),
    I("Carbon steel AISI 1042", 50.7, 7840, 460),
    I("Carbon steel AISI 1080", 47.8, 7850, 470),
    I("Carbon-silicon steel", 51.9, 7817, 446),
    I("Carbon-manganese-silicon steel", 41, 8131, 434),
    I("Chromium steel AISI 4130", 42.7, 7850, 477),
    I("Chromium steel AISI 4140", 42.6, 7850, 473),
    I("Nickel-chromium steel AISI 4340", 44.5, 7850, 475),
    I("Stainless steel AISI 302", 15.1, 8055, 480),
    I("Stainless steel AISI 303", 16.2, 8000, 500),
    I("Stainless steel AISI 304", 14.9, 7900, 477),
    I("Stainless steel AISI 316", 13.4, 8238, 468),
    I("Stainless steel AISI 347", 14.2, 7978, 480),
    I("Stainless steel AISI 410", 24.9, 7740, 460),
    I("Stainless steel AISI 430", 26.1, 7740, 460),
    I("Stainless steel 17-4 PH", 18.3, 7750, 460),
    I("Cast iron, gray", 46, 7200, 490),
    I("Cast iron, ductile", 36, 7100, 506),
    I("Invar (Fe-36Ni)", 10.4, 8050, 515),
    I("Kovar (Fe-29Ni-17Co)", 17.3, 8360, 439),
    I("Alloy 42 (Fe-42Ni)", 10.5, 8120, 502),
    I("Mu-metal", 34.6, 8700, 500),
    I("Inconel 600", 14.9, 8415, 444),
    I("Inconel 625", 9.8, 8440, 410),
    I("Hastelloy C-276", 10.2, 8890, 427),
    I("Monel 400", 21.8, 8800, 427),
    I("Nichrome (80Ni-20Cr)", 12, 8400, 420),
    I("Titanium alloy Ti-6Al-4V", 7.1, 4430, 526),
    I("Magnesium alloy AZ31B", 96, 1770, 1000),
    I("Magnesium alloy AZ91D", 72, 1810, 1050),
    I("Zinc alloy Zamak 3", 113, 6600, 419),
};
static_assert(kAlloys.size() == 96);

constexpr std::array kOthers{
    A("Quartz (Silicon dioxide)", 10.4, 10.4, 6.21, 2650, 745),
    I("Fused silica", 1.38, 2220, 745),
    I("Glass, borosilicate", 1.14, 2230, 830),
    I("Glass, soda lime", 1.0, 2500, 840),
    I("Glass, plate", 1.4, 2500, 750),
    I("Glass fibre insulation", 0.038, 32, 835),
    I("Mica", 0.52, 2880, 880),
    I("Diamond, type IIa", 2300, 3500, 509),
    I("Diamond, CVD", 1800, 3520, 509),
    A("Graphite, pyrolytic", 1950, 1950, 5.7, 2200, 709),
    I("Graphite, isotropic", 120, 1800, 710),
    A("Graphite sheet, natural", 400, 400, 5, 1000, 850),
    A("Carbon fibre composite, quasi-isotropic", 5, 5, 0.8, 1600, 900),
    I("Carbon foam", 50, 500, 700),
    I("ABS", 0.17, 1050, 1400),
    I("Polycarbonate", 0.2, 1200, 1200),
    I("Polycarbonate, 10% glass filled", 0.22, 1270, 1150),
    I("Polyamide 6 (Nylon)", 0.25, 1140, 1700),
    I("Polyamide 66, 30% glass filled", 0.3, 1370, 1500),
    I("Polyethylene, high density", 0.48, 950, 1900),
    I("Polyethylene, low density", 0.33, 920, 2300),
    I("Polypropylene", 0.12, 905, 1920),
    I("Polystyrene", 0.14, 1050, 1300),
    I("Polystyrene foam", 0.033, 25, 1300),
    I("Polyurethane foam", 0.026, 70, 1045),
    I("PTFE (Teflon)", 0.25, 2200, 1050),
    I("PVC, rigid", 0.16, 1400, 1000),
    I("PEEK", 0.25, 1300, 1340),
    I("PBT, 30% glass filled", 0.29, 1530, 1200),
    I("PPS, 40% glass filled", 0.3, 1650, 1000),
    I("Liquid crystal polymer, glass filled", 0.5, 1700, 1100),
    I("Polyoxymethylene (Acetal)", 0.31, 1410, 1470),
    I("Rubber, natural", 0.13, 1100, 2010),
    I("Rubber, neoprene", 0.19, 1240, 2170),
    I("Rubber, EPDM", 0.25, 1150, 2000),
    I("Wood, oak", 0.17, 545, 2385),
    I("Wood, pine", 0.12, 510, 1380),
    I("Plywood", 0.12, 545, 1215),
    I("Cardboard", 0.064, 690, 1400),
    I("Paper", 0.18, 930, 1340),
    I("Cork", 0.039, 120, 1800),
    I("Leather", 0.16, 998, 1500),
    I("Cotton", 0.06, 80, 1300),
    I("Concrete", 1.4, 2300, 880),
    I("Brick, common", 0.72, 1920, 835),
    I("Gypsum board", 0.17, 800, 1090),
    I("Granite", 2.79, 2630, 775),
    I("Marble", 2.8, 2680, 830),
    I("Limestone", 2.15, 2320, 810),
    I("Sandstone", 2.9, 2150, 745),
    I("Ice (273 K)", 1.88, 920, 2040),
    I("Asphalt", 0.062, 2115, 920),
    I("Mineral wool", 0.04, 100, 840),
    I("Calcium silicate insulation", 0.06, 190, 1000),
    I("Aerogel blanket", 0.015, 150, 1000),
    I("Thermal grease, silicone", 0.9, 2300, 800),
    I("Thermal grease, silver", 3.5, 2600, 600),
    I("Thermal grease, ceramic", 1.5, U, U),
    I("Thermal pad, silicone 1 W/mK", 1.0, 2200, 1000),
    I("Thermal pad, silicone 3 W/mK", 3.0, U, U),
    I("Thermal pad, silicone 6 W/mK", 6.0, U, U),
    I("Thermal gap filler, two part", 3.5, 3100, U),
    I("Phase change interface pad", 0.7, 1500, U),
    A("Graphite interface pad", 400, 400, 10, U, U),
    I("Indium foil interface", 86, U, U),
    I("Thermal tape, acrylic", 0.6, U, U),
    I("Gap pad, fibreglass reinforced", 1.5, U, U),
    I("Liquid metal interface (Ga-In-Sn)", 16.5, 6440, U),
    I("Solder mask", 0.2, 1200, 1100),
    I("Conformal coating, acrylic", 0.2, 1100, 1500),
    I("Conformal coating, parylene C", 0.084, 1289, 712),
    A("Heat pipe, copper-water (effective)", 5000, 5000, 5000, 8900, 385),
    A("Vapour chamber, copper (effective)", 3000, 3000, 30, 8900, 385),
    I("Ferrite, MnZn", 4, 4800, 750),
    I("Ferrite, NiZn", 3.5, 5000, 750),
    I("Sintered NdFeB magnet", 9, 7500, 440),
    A("Battery cell, lithium-ion (effective)", 30, 30, 1, 2500, 1000),
};
static_assert(kOthers.size() == 77);

constexpr std::array kLeadframes{
    I("Copper leadframe (C194)", 260, 8800, 385),
    I("Copper leadframe (C7025)", 172, 8820, 385),
    I("Alloy 42 leadframe", 15, 8110, 502),
};

constexpr std::array kCeramics{
    I("Alumina (96%)", 24, 3720, 880),
    I("Alumina (99.5%)", 30, 3890, 880),
    I("Alumina (92%)", 18, 3600, 880),
    I("Aluminum nitride", 170, 3260, 740),
    I("Aluminum nitride, high purity", 230, 3300, 740),
    I("Beryllium oxide (99.5%)", 260, 2850, 1020),
    A("Boron nitride, hexagonal", 60, 60, 30, 1900, 800),
    I("Boron nitride, cubic", 740, 3450, 610),
    I("Silicon carbide, sintered", 120, 3100, 750),
    I("Silicon nitride", 30, 3200, 710),
    I("Silicon nitride, high conductivity", 90, 3220, 680),
    I("Zirconia (yttria stabilised)", 2.2, 6000, 460),
    I("Magnesium oxide", 48, 3580, 930),
    I("Cordierite", 3, 2600, 1460),
    I("Steatite", 2.5, 2700, 920),
    I("Forsterite", 3.3, 2900, 900),
    I("Mullite", 6, 3160, 960),
    I("Porcelain", 1.5, 2400, 1085),
    I("Glass ceramic (LTCC)", 3, 3100, 800),
    I("Titanium dioxide", 8.4, 4170, 690),
    I("Sapphire", 46, 3980, 765),
    I("Macor machinable glass ceramic", 1.46, 2520, 790),
    I("Fireclay brick", 1.0, 2050, 960),
};
static_assert(kCeramics.size() == 23);

constexpr std::array kMetals{
    I("Aluminum", 225.94, 2698, 920.5),
    I("Beryllium", 200, 1850, 1825),
    I("Bismuth", 7.86, 9780, 122),
    I("Cadmium", 96.8, 8650, 231),
    I("Chromium", 93.7, 7160, 449),
    I("Cobalt", 99.2, 8862, 421),
    I("Copper", 401, 8933, 385),
    I("Gold", 317, 19300, 129),
    I("Indium", 81.8, 7310, 233),
    I("Iron", 80.2, 7870, 447),
    I("Lead", 35.3, 11340, 129),
    I("Magnesium", 156, 1740, 1024),
    I("Molybdenum", 138, 10240, 251),
    I("Nickel", 90.7, 8900, 444),
    I("Palladium", 71.8, 12020, 244),
    I("Platinum", 71.6, 21450, 133),
    I("Silver", 429, 10500, 235),
    I("Tantalum", 57.5, 16600, 140),
    I("Tin", 66.6, 7310, 227),
    I("Titanium", 21.9, 4500, 522),
    I("Tungsten", 174, 19300, 132),
    I("Zinc", 116, 7140, 389),
    I("Zirconium", 22.7, 6570, 278),
    I("Niobium", 53.7, 8570, 265),
};
static_assert(kMetals.size() == 24);

constexpr std::array kSolders{
    I("Sn-Pb (63/37)", 50.9, 8400, 176),
    I("Sn-Pb (60/40)", 49.8, 8500, 180),
    I("Pb-Sn (95/5)", 35.5, 11000, 134),
    I("Pb-Sn (90/10)", 36, 10800, 140),
    I("Sn-Pb-Ag (62/36/2)", 50, 8410, 176),
    I("Sn-Ag-Cu (SAC305)", 58, 7380, 232),
    I("Sn-Ag-Cu (SAC405)", 62, 7440, 232),
    I("Sn-Ag (96.5/3.5)", 33, 7400, 221),
    I("Sn-Cu (99.3/0.7)", 53, 7310, 227),
    I("Sn-Bi (42/58)", 19, 8560, 167),
    I("Sn-Sb (95/5)", 28, 7250, 220),
    I("Sn-In (48/52)", 34, 7300, 230),
    A("Au-Ge (88/12)", 44, 44, 4, 14600, 150),
    I("Au-Sn (80/20)", 57, 14510, 150),
    I("Au-Si (97/3)", 27, 15700, 130),
    I("Indium solder (pure)", 86, 7310, 233),
    I("Pb-In (50/50)", 22, 8860, 180),
    I("Sintered silver die attach", 200, 8500, 235),
};
static_assert(kSolders.size() == 18);

constexpr std::array kLaminates{
    L("FR-4", 0.81, 0.29, 1850, 1100),
    L("FR-4, high Tg", 0.8, 0.3, 1900, 1100),
    L("FR-2 (phenolic paper)", 0.3, 0.2, 1400, 1300),
    L("CEM-1", 0.35, 0.25, 1600, 1200),
    L("CEM-3", 0.6, 0.3, 1800, 1150),
    L("Polyimide laminate", 0.5, 0.35, 1700, 1100),
    L("BT epoxy laminate", 0.6, 0.35, 1850, 1000),
    L("PTFE laminate, woven glass", 0.3, 0.25, 2200, 1000),
    L("PTFE laminate, ceramic filled", 0.6, 0.5, 2900, 900),
    L("Hydrocarbon ceramic laminate", 0.64, 0.62, 1790, 900),
    L("Cyanate ester laminate", 0.35, 0.25, 1800, 1100),
    L("Insulated metal substrate dielectric", 2.2, 2.2, 2300, 950),
    L("Flexible polyimide, adhesiveless", 0.2, 0.2, 1420, 1090),
    L("Prepreg 1080", 0.35, 0.25, 1750, 1150),
    L("Prepreg 7628", 0.45, 0.3, 1900, 1100),
};
static_assert(kLaminates.size() == 15);

constexpr std::array kSemiconductors{
    I("Silicon", 148, 2330, 712),
    I("Silicon, doped (1e19 cm-3)", 110, 2330, 712),
    I("Silicon, polycrystalline", 40, 2330, 712),
    I("Germanium", 60, 5323, 320),
    I("Gallium arsenide", 46, 5317, 330),
    I("Gallium nitride", 130, 6150, 490),
    I("Gallium phosphide", 110, 4140, 430),
    I("Indium phosphide", 68, 4810, 310),
    I("Indium arsenide", 27, 5670, 250),
    I("Indium antimonide", 18, 5780, 200),
    I("Silicon carbide 4H", 370, 3210, 690),
    I("Silicon carbide 6H", 490, 3210, 690),
    I("Silicon-germanium (Si0.7Ge0.3)", 8, 3500, 600),
    I("Bismuth telluride", 1.5, 7700, 154),
};
static_assert(kSemiconductors.size() == 14);

struct LiquidRow {
  const char* name;
  double k, density, heat_capacity, viscosity, expansion;
};
constexpr LiquidRow kLiquids[] = {
    {"Water", 0.613, 997, 4179, 0.000855, 0.000276},
    {"Ethylene glycol", 0.252, 1114, 2415, 0.0157, 0.00065},
    {"Water-ethylene glycol (50/50)", 0.37, 1070, 3300, 0.0038, 0.00058},
    {"Water-propylene glycol (50/50)", 0.36, 1040, 3560, 0.0055, 0.00065},
    {"Engine oil (unused)", 0.145, 884, 1909, 0.486, 0.0007},
    {"Transformer oil", 0.126, 880, 1860, 0.012, 0.00075},
    {"Galden(tm), HT 90", 0.07, 1690, 962.964, 0.001268, 0.0011},
    {"Galden(tm), HT 135", 0.065, 1730, 966, 0.0017, 0.0011},
    {"Fluorinert(tm), FC-72", 0.057, 1680, 1100, 0.00064, 0.00156},
    {"Fluorinert(tm), FC-77", 0.063, 1780, 1100, 0.0013, 0.00138},
};

struct GasRow {
  const char* name;
  double molecular_mass, heat_capacity;
  std::int32_t monatomic;
  double sigma, epsilon;
};
constexpr GasRow kGases[] = {
    {"Air", 28.96, 1007, 0, 3.711, 78.6},   {"N2", 28.01, 1041, 0, 3.798, 71.4},
    {"O2", 32.0, 918, 0, 3.467, 106.7},     {"H2", 2.016, 14310, 0, 2.827, 59.7},
    {"CO2", 44.01, 844, 0, 3.941, 195.2},   {"He", 4.0, 5194, 1, 2.551, 10.22},
    {"Ne", 20.18, 1030, 1, 2.82, 32.8},     {"Ar", 39.95, 520, 1, 3.542, 93.3},
    {"Kr", 83.8, 248, 1, 3.655, 178.9},     {"Xe", 131.29, 158, 1, 4.047, 231.0},
};

struct SurfaceRow {
  const char* name;
  double emissivity, absorptivity;
};
constexpr SurfaceRow kSurfaces[] = {
    {"Aluminum foil", 0.05, 0.15},
    {"Aluminum, polished", 0.04, 0.09},
    {"Aluminum, commercial sheet", 0.09, 0.2},
    {"Aluminum, heavily oxidised", 0.25, 0.3},
    {"Aluminum, anodised, clear", 0.84, 0.14},
    {"Aluminum, anodised, black", 0.88, 0.65},
    {"Aluminum, anodised, blue", 0.87, 0.53},
    {"Aluminum, anodised, red", 0.86, 0.57},
    {"Aluminum, chromate conversion", 0.13, 0.35},
    {"Aluminum, sandblasted", 0.41, 0.6},
    {"Black chrome", 0.09, 0.87},
    {"Black nickel", 0.1, 0.9},
    {"Chromium, polished", 0.08, 0.4},
    {"Copper, polished", 0.03, 0.35},
    {"Copper, oxidised", 0.5, 0.7},
    {"Gold, polished", 0.02, 0.2},
    {"Gold plating", 0.03, 0.25},
    {"Nickel plating, bright", 0.05, 0.4},
    {"Nickel, oxidised", 0.4, 0.6},
    {"Silver, polished", 0.02, 0.08},
    {"Stainless steel, polished", 0.11, 0.37},
    {"Stainless steel, brushed", 0.23, 0.45},
    {"Stainless steel, oxidised", 0.85, 0.89},
    {"Steel, mild, oxidised", 0.79, 0.8},
    {"Steel, galvanised, new", 0.13, 0.65},
    {"Steel, galvanised, weathered", 0.28, 0.8},
    {"Tin plating", 0.06, 0.35},
    {"Titanium, polished", 0.19, 0.6},
    {"Zinc, polished", 0.05, 0.46},
    {"Paint, black (acrylic)", 0.9, 0.96},
    {"Paint, black (epoxy)", 0.89, 0.95},
    {"Paint, white (acrylic)", 0.9, 0.26},
    {"Paint, white (zinc oxide)", 0.92, 0.16},
    {"Paint, grey", 0.87, 0.75},
    {"Paint, green", 0.9, 0.73},
    {"Paint, red", 0.88, 0.74},
    {"Paint, aluminum", 0.4, 0.55},
    {"Powder coat, black", 0.9, 0.93},
    {"Powder coat, white", 0.88, 0.3},
    {"Lacquer, clear", 0.85, 0.3},
    {"Solder mask, green", 0.9, 0.8},
    {"Kapton film", 0.8, 0.4},
    {"Glass", 0.9, 0.06},
    {"Ceramic, white", 0.9, 0.25},
    {"Plastic, black", 0.9, 0.95},
    {"Plastic, white", 0.85, 0.3},
    {"Silicon wafer", 0.6, 0.7},
    {"Ideal black body", 1.0, 1.0},
};

struct PcmRow {
  const char* name;
  double k, density, heat_capacity, latent_kj, melting_c;
};
constexpr PcmRow kPcms[] = {
    // n-alkanes and paraffins
    {"Paraffin", 0.2, 790, 2890, 173.4, 55},
    {"n-Dodecane", 0.21, 750, 2210, 216, -9.6},
    {"n-Tridecane", 0.21, 756, 2210, 196, -5.4},
    {"n-Tetradecane", 0.21, 771, 2070, 227, 5.9},
    {"n-Pentadecane", 0.2, 768, 2080, 207, 10},
    {"n-Hexadecane", 0.2, 773, 2110, 236, 18.2},
    {"n-Heptadecane", 0.2, 778, 2140, 214, 22},
    {"n-Octadecane", 0.19, 777, 2140, 244, 28.2},
    {"n-Nonadecane", 0.2, 785, 2150, 222, 32},
    {"n-Eicosane", 0.2, 788, 2200, 247, 36.8},
    {"n-Heneicosane", 0.2, 791, 2200, 215, 40.5},
    {"n-Docosane", 0.2, 794, 2200, 249, 44.4},
    {"n-Tricosane", 0.2, 797, 2200, 234, 47.6},
    {"n-Tetracosane", 0.2, 799, 2200, 255, 50.9},
    {"n-Pentacosane", 0.2, 801, 2200, 238, 53.7},
    {"n-Hexacosane", 0.2, 803, 2200, 257, 56.4},
    {"n-Heptacosane", 0.2, 805, 2200, 236, 59.0},
    {"n-Octacosane", 0.2, 806, 2200, 255, 61.4},
    {"n-Nonacosane", 0.2, 808, 2200, 240, 63.4},
    {"n-Triacontane", 0.2, 810, 2200, 252, 65.4},
    {"n-Hentriacontane", 0.2, 811, 2200, 242, 67.9},
    {"n-Dotriacontane", 0.2, 812, 2200, 170, 69.5},
    {"n-Tritriacontane", 0.2, 813, 2200, 268, 71.1},
    {"n-Tetratriacontane", 0.2, 814, 2200, 269, 72.9},
    {"Paraffin wax 40-44", 0.2, 790, 2100, 190, 42},
    {"Paraffin wax 46-48", 0.2, 795, 2100, 200, 47},
    {"Paraffin wax 50-52", 0.2, 800, 2100, 205, 51},
    {"Paraffin wax 53-57", 0.2, 805, 2100, 210, 55},
    {"Paraffin wax 58-60", 0.2, 810, 2100, 215, 59},
    {"Paraffin wax 60-62", 0.2, 812, 2100, 218, 61},
    {"Paraffin wax 64-66", 0.2, 815, 2100, 220, 65},
    {"Paraffin wax 68-70", 0.2, 820, 2100, 222, 69},
    // fatty acids and esters
    {"Caprylic acid", 0.15, 901, 1950, 149, 16},
    {"Capric acid", 0.15, 886, 1950, 153, 32},
    {"Lauric acid", 0.15, 870, 1970, 178, 44},
    {"Myristic acid", 0.17, 862, 1700, 199, 54},
    {"Palmitic acid", 0.16, 850, 1900, 185, 63},
    {"Stearic acid", 0.17, 848, 1760, 203, 69},
    {"Oleic acid", 0.16, 895, 2040, 140, 13.5},
    {"Capric-lauric acid eutectic", 0.14, 880, 2000, 143, 19},
    {"Capric-myristic acid eutectic", 0.15, 880, 2000, 155, 22},
    {"Lauric-myristic acid eutectic", 0.15, 866, 1900, 166, 34},
    {"Lauric-palmitic acid eutectic", 0.15, 860, 1900, 150, 32.8},
    {"Myristic-palmitic acid eutectic", 0.16, 856, 1800, 172, 44},
    {"Palmitic-stearic acid eutectic", 0.16, 848, 1800, 181, 52.3},
    {"Butyl stearate", 0.15, 860, 2000, 140, 19},
    {"Methyl palmitate", 0.15, 860, 1900, 205, 29},
    {"Methyl stearate", 0.15, 855, 1900, 160, 38},
    {"Glycerol tristearate", 0.16, 862, 2000, 191, 56},
    // alcohols, sugar alcohols and other organics
    {"1-Dodecanol", 0.17, 830, 2200, 184, 26},
    {"1-Tetradecanol", 0.17, 824, 2200, 205, 38},
    {"Polyethylene glycol 600", 0.19, 1126, 2260, 146, 22},
    {"Polyethylene glycol 1000", 0.2, 1100, 2200, 150, 37},
    {"Polyethylene glycol 6000", 0.21, 1085, 2100, 190, 60},
    {"Polyethylene glycol 10000", 0.21, 1085, 2100, 190, 63},
    {"Acetamide", 0.25, 1159, 2000, 241, 81},
    {"Naphthalene", 0.34, 1145, 1720, 147.7, 80},
    {"Biphenyl", 0.18, 991, 1800, 119.2, 71},
    {"Erythritol", 0.73, 1480, 1380, 340, 118},
    {"Xylitol", 0.4, 1520, 1330, 263, 94},
    {"D-Sorbitol", 0.35, 1490, 1400, 185, 97},
    {"D-Mannitol", 0.6, 1490, 1320, 294, 167},
    {"Pentaerythritol", 0.8, 1390, 1800, 269, 187},
    {"Neopentyl glycol", 0.2, 1060, 1900, 130, 43},
    {"Trimethylolethane", 0.25, 1190, 2000, 180, 81},
    {"Formic acid", 0.26, 1220, 2100, 247, 7.8},
    {"Acetic acid", 0.18, 1050, 2000, 192, 16.7},
    {"Glycerin", 0.29, 1260, 2400, 198.7, 17.9},
    {"Benzoic acid", 0.16, 1266, 1300, 142.8, 121.7},
    {"Urea", 0.6, 1320, 1550, 250, 133},
    // water, salt solutions and salt hydrates
    {"Water (ice)", 2.2, 917, 2050, 333.6, 0},
    {"NaCl solution (22.4%)", 0.6, 1165, 3300, 235, -21.2},
    {"KCl solution (19.5%)", 0.6, 1126, 3400, 253, -10.7},
    {"CaCl2 solution (30%)", 0.55, 1280, 2900, 180, -30},
    {"LiClO3.3H2O", 0.6, 1720, 2500, 253, 8},
    {"K2HPO4.6H2O", 0.5, 1500, 2500, 108, 13},
    {"KF.4H2O", 0.5, 1447, 1840, 231, 18.5},
    {"CaCl2.6H2O", 1.09, 1710, 1400, 190.8, 29},
    {"Na2SO4.10H2O (Glauber's salt)", 0.54, 1485, 1930, 254, 32},
    {"Na2CO3.10H2O", 0.5, 1442, 1790, 247, 33},
    {"CaBr2.6H2O", 0.5, 1956, 1700, 115.5, 34},
    {"Na2HPO4.12H2O", 0.51, 1522, 1700, 265, 35},
    {"Zn(NO3)2.6H2O", 0.46, 1937, 1340, 147, 36},
    {"KF.2H2O", 0.5, 2000, 1500, 162, 42},
    {"Ca(NO3)2.4H2O", 0.5, 1896, 1500, 142, 47},
    {"Na2S2O3.5H2O", 0.55, 1750, 1460, 210, 48},
    {"Na(CH3COO).3H2O", 0.63, 1450, 2790, 264, 58},
    {"Ba(OH)2.8H2O", 0.65, 2070, 1170, 265.7, 78},
    {"Mg(NO3)2.6H2O", 0.49, 1550, 1800, 162.8, 89},
    {"NH4Al(SO4)2.12H2O", 0.55, 1650, 1700, 269, 95},
    {"MgCl2.6H2O", 0.69, 1570, 2250, 168.6, 117},
    {"Mg(NO3)2.6H2O-MgCl2.6H2O eutectic", 0.51, 1630, 1800, 132.2, 58},
    {"CaCl2.6H2O-MgCl2.6H2O eutectic", 0.6, 1670, 1800, 127, 25},
    {"Mg(NO3)2.6H2O-NH4NO3 eutectic", 0.5, 1600, 1800, 125.5, 52},
    {"Urea-NH4NO3 eutectic", 0.5, 1400, 1700, 172, 46},
    // salts and metals for high temperature
    {"LiNO3", 1.35, 2380, 2000, 530, 254},
    {"NaNO3", 0.5, 2260, 1650, 172, 307},
    {"KNO3", 0.5, 2110, 1430, 266, 333},
    {"NaNO3-KNO3 (Solar salt)", 0.5, 1900, 1500, 110, 222},
    {"NaOH", 0.92, 2100, 2080, 165, 318},
    {"Gallium", 33.7, 5904, 371, 80.2, 29.8},
    {"Field's metal", 19, 7880, 285, 25, 62},
    {"Wood's metal", 19, 9670, 150, 40, 70},
    {"Rose's metal", 16, 9700, 170, 29, 94},
    {"Indium-bismuth-tin eutectic", 19, 7990, 270, 28, 60},
    {"Bismuth-tin eutectic", 19, 8560, 200, 45, 138},
    {"Tin", 66.6, 7310, 227, 60.5, 231.9},
    // commercial grades (melting point in the designation)
    {"PlusICE E-21", 0.58, 1240, 3330, 285, -21},
    {"PlusICE E-15", 0.58, 1180, 3320, 303, -15},
    {"PlusICE E-10", 0.56, 1140, 3330, 286, -10},
    {"PlusICE E-6", 0.56, 1110, 3830, 246, -6},
    {"PlusICE E-2", 0.58, 1070, 3800, 306, -2},
    {"PlusICE A2", 0.21, 765, 2200, 200, 2},
    {"PlusICE A4", 0.21, 766, 2180, 200, 4},
    {"PlusICE A8", 0.21, 773, 2160, 150, 8},
    {"PlusICE S10", 0.43, 1470, 1900, 155, 10},
    {"PlusICE A15", 0.18, 790, 2260, 130, 15},
    {"PlusICE S19", 0.43, 1520, 1900, 160, 19},
    {"PlusICE A22", 0.18, 785, 2220, 145, 22},
    {"PlusICE S25", 0.54, 1530, 2200, 180, 25},
    {"PlusICE A25", 0.18, 785, 2260, 150, 25},
    {"PlusICE S27", 0.54, 1530, 2200, 183, 27},
    {"PlusICE A28", 0.21, 789, 2220, 155, 28},
    {"PlusICE S32", 0.51, 1460, 1910, 200, 32},
    {"PlusICE A36", 0.18, 790, 2370, 217, 36},
    {"PlusICE S44", 0.43, 1584, 1610, 100, 44},
    {"PlusICE A46", 0.22, 910, 2220, 155, 46},
    {"PlusICE S46", 0.45, 1587, 2410, 210, 46},
    {"PlusICE A53", 0.22, 910, 2220, 166, 53},
    {"PlusICE A58", 0.22, 910, 2220, 132, 58},
    {"PlusICE A62", 0.22, 910, 2200, 145, 62},
    {"PlusICE S70", 0.57, 1680, 2100, 110, 70},
    {"PlusICE A70", 0.23, 890, 2200, 173, 70},
    {"PlusICE S83", 0.62, 1600, 2270, 141, 83},
    {"PlusICE S89", 0.67, 1550, 2480, 151, 89},
    {"PlusICE A95", 0.22, 900, 2200, 205, 95},
    {"PlusICE A118", 0.5, 1450, 2700, 340, 118},
    {"PlusICE S117", 0.7, 1450, 2610, 160, 117},
    {"PlusICE A164", 0.25, 1500, 2400, 306, 164},
    {"PlusICE H190", 0.51, 2800, 1500, 170, 190},
    {"PlusICE H220", 0.51, 2000, 1510, 100, 220},
    {"PlusICE H250", 0.57, 2300, 1500, 170, 250},
    {"PlusICE H300", 0.57, 2250, 1500, 175, 300},
};

constexpr std::size_t kSolidCount = kResins.size() + kAlloys.size() + kOthers.size() + kLeadframes.size() +
                                    kCeramics.size() + kMetals.size() + kSolders.size() + kLaminates.size() +
                                    kSemiconductors.size();
static_assert(kSolidCount == 292);
static_assert(std::size(kLiquids) == 10 && std::size(kGases) == 10 && std::size(kSurfaces) == 48);
static_assert(std::size(kPcms) == 143);

template <class Rows>
void AddSolids(CMaterialsContainer& list, const Rows& rows, std::int32_t category) {
  for (const SolidRow& r : rows) {
    auto* m = new CMaterialSolid;
    m->Init(r.name, r.kx, r.ky, r.kz, r.density, r.heat_capacity, category);
    list.Add(m);
  }
}

}  // namespace

void CMaterialsContainer::FillDefaults() {
  DeleteAll();
  AddSolids(*this, kResins, kSolidResins);
  AddSolids(*this, kAlloys, kSolidAlloys);
  AddSolids(*this, kOthers, kSolidOthers);
  AddSolids(*this, kLeadframes, kSolidLeadframes);
  AddSolids(*this, kCeramics, kSolidCeramics);
  AddSolids(*this, kMetals, kSolidMetals);
  AddSolids(*this, kSolders, kSolidSolders);
  AddSolids(*this, kLaminates, kSolidLaminates);
  AddSolids(*this, kSemiconductors, kSolidSemiconductors);
  for (const LiquidRow& r : kLiquids) {
    auto* m = new CMaterialLiquid;
    m->Init(r.name, r.k, r.density, r.heat_capacity, r.viscosity, r.expansion);
    Add(m);
  }
  for (const GasRow& r : kGases) {
    auto* m = new CMaterialGas;
    m->Init(r.name, r.molecular_mass, r.heat_capacity, r.monatomic, r.sigma, r.epsilon);
    Add(m);
  }
  for (const SurfaceRow& r : kSurfaces) {
    auto* m = new CMaterialSurface;
    m->Init(r.name, r.emissivity, r.absorptivity);
    Add(m);
  }
  for (const PcmRow& r : kPcms) {
    auto* m = new CMaterialPCM;
    m->Init(r.name, r.k, r.density, r.heat_capacity, r.latent_kj * 1000.0, r.melting_c + 273.15, 0.1);
    Add(m);
  }
}

}  // namespace modeller
