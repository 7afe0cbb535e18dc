// The results of one frame that the volume-field pass computes and the sections write: the
// model statistics, and per element of every block its face, body or junction results.
#pragma once

#include <cstdint>
#include <vector>

#include "core/offset_vector.hpp"
#include "properties/thermoelectric_coolers.hpp"

namespace solver {

struct FaceResults {
  double MassFlow = 0, VolFlow = 0, HeatFlow = 0, ConvHeat = 0, CondHeat = 0, RadHeat = 0;
  double PresMin = 0, PresMax = 0, PresAvg = 0, PresDrop = 0;
  double TempMin = 0, TempMax = 0, TempAvg = 0, TempBulk = 0;
  double TempMinA = 0, TempMaxA = 0, TempAvgA = 0, TempMinB = 0, TempMaxB = 0, TempAvgB = 0;
};

struct BodyResults {
  double PresMin = 0, PresMax = 0, TempMin = 0, TempMax = 0, TempAvg = 0, SurfTempMin = 0, SurfTempMax = 0,
         SurfTempAvg = 0;
};

struct JunctionResults {
  double HeatResFace = 0, HeatOppFace = 0, TempOppFaceMax = 0, TempJunction = 0, TempResFace = 0;
};

struct ModelStatistics {
  double total = 0, conv = 0, cond = 0, rad = 0, mass = 0, volume = 0;
  double avgT = 0, minGas = 0, maxGas = 0, avgGas = 0, avgP = 0, gasFraction = 0, gasMass = 0;
  // Working sums of the cell pass, carried across blocks.
  double countedVolume = 0, fluidVolume = 0, sumT = 0, sumGasT = 0, sumP = 0;
  bool anyFluid = false;
};

struct FrameResults {
  ModelStatistics stats;
  double pressureOffset = 0;
  BlockTable<std::vector<FaceResults>> face;        // by face-list entry
  BlockTable<std::vector<BodyResults>> solid, porous, tricell;  // by element index
  BlockTable<std::vector<JunctionResults>> junction;  // by solid index
  BlockTable<std::vector<double>> hsrcTemperature;    // mean absolute temperature by heat source
  // Coolers as the frame's fields give them (by cooler index); the cooler records stay untouched.
  BlockTable<std::vector<CoolerEvaluation>> cooler;
};

FrameResults& frame_results();

}  // namespace solver
