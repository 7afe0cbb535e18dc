// Run by hand on an optimised build; not a test. The layer import's readers on large drawings: a
// Gerber image of 50,000 flashes, 20,000 strokes and a 10 x 10 step-and-repeat, and a drawing of
// 100,000 polyline segments; each parsed, merged, stored and its layer areas computed.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "modeller/imports/board-drawing/drawing_store.hpp"
#include "modeller/imports/board-drawing/gerber_parser.hpp"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

long PeakKilobytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

std::vector<std::string> GerberImage() {
  std::vector<std::string> lines = {"%FSLAX35Y35*%", "%MOMM*%", "%ADD10C,0.5*%", "%ADD11R,0.6X0.4*%", "%ADD12C,0.15*%"};
  // 250 x 200 pads at 1 mm pitch, alternately round and square.
  for (int i = 0; i < 50000; ++i) {
    lines.push_back(i % 2 ? "D10*" : "D11*");
    lines.push_back("X" + std::to_string((i % 250) * 100000) + "Y" + std::to_string((i / 250) * 100000) + "D03*");
  }
  lines.push_back("D12*");
  for (int i = 0; i < 20000; ++i) {
    const int x = (i % 250) * 100000 + 50000, y = (i / 250) * 100000;
    lines.push_back("X" + std::to_string(x) + "Y" + std::to_string(y) + "D02*");
    lines.push_back("X" + std::to_string(x) + "Y" + std::to_string(y + 100000) + "D01*");
  }
  lines.push_back("%SRX10Y10I30.0J30.0*%");
  lines.push_back("D10*");
  lines.push_back("X-2000000Y-2000000D03*");
  lines.push_back("%SR*%");
  lines.push_back("M02*");
  return lines;
}

std::string Drawing() {
  std::ostringstream t;
  t << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nTOP\n62\n1\n0\nENDTAB\n0\nENDSEC\n"
       "0\nSECTION\n2\nENTITIES\n";
  for (int p = 0; p < 1000; ++p) {
    t << "0\nPOLYLINE\n8\nTOP\n40\n0.2\n41\n0.2\n";
    for (int v = 0; v <= 100; ++v)
      t << "0\nVERTEX\n8\nTOP\n10\n" << v * 0.5 << "\n20\n" << p * 0.5 + (v % 2) * 0.25 << "\n";
    t << "0\nSEQEND\n";
  }
  t << "0\nENDSEC\n0\nEOF\n";
  return t.str();
}

}  // namespace

int main() {
  std::streambuf* out = std::cout.rdbuf(nullptr);  // the parser's notes
  const std::vector<std::string> lines = GerberImage();
  auto start = std::chrono::steady_clock::now();
  Gerber::Parser parser;
  std::vector<Gerber::Polygon> polygons = parser.ParseLines(lines);
  const double parse = Seconds(start);
  std::cout.rdbuf(out);
  modeller::CDXFCreationClass store;
  const std::size_t count = polygons.size();
  start = std::chrono::steady_clock::now();
  store.AddGerberPolygons(polygons);
  double bounds = 0, copper = 0;
  modeller::ComputeLayerAreas(store.GetLayer(0), bounds, copper);
  std::printf("Gerber: %zu polygons, parse and merge %.2f s, store and areas %.3f s, copper %.1f mm2\n", count, parse,
              Seconds(start), copper);

  const std::string text = Drawing();
  start = std::chrono::steady_clock::now();
  std::istringstream in(text);
  modeller::CDXFCreationClass drawing;
  modeller::ReadDxfDrawing(in, drawing);
  const double read = Seconds(start);
  start = std::chrono::steady_clock::now();
  modeller::ComputeLayerAreas(drawing.FindLayer("TOP"), bounds, copper);
  std::printf("DXF: %zu segments, read %.2f s, layer areas %.2f s, copper %.1f\n",
              drawing.FindLayer("TOP")->segments.size(), read, Seconds(start), copper);
  std::printf("peak memory %ld MB\n", PeakKilobytes() / 1024);
  return 0;
}
