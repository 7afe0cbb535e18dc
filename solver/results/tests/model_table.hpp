// Test support: the table of models whose result files the result tests write and the viewer's
// tests read back (nested blocks, every element kind, surfaces, probes, residuals, the tri-cell
// codes, a cylinder grid, sub-domain data, cut cells), and the small model of the file tests.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace solver::testing {

// Every plot flag the writer knows.
extern const std::initializer_list<int> kAllFlags;

struct ModelCase {
  const char* name;
  std::function<void()> build;
  std::size_t components;
};

// The models in a fixed order; each builder starts from a fresh run (start_run and plot_flags
// are the caller's).
const std::vector<ModelCase>& ResultModelTable();

void one_block();
void nested_blocks();
void every_kind();
void tri_cells_and_cylinders();
void subdomain_fed();
void hybrid_cells_model();

// A 2 x 3 x 2 block with one solid, flags 1 to 5, writing to `file`.
void small_model(const std::filesystem::path& file);

}  // namespace solver::testing
