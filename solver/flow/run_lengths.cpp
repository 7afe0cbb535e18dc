#include "flow/run_lengths.hpp"

#include <memory>
#include <mutex>
#include <vector>

#include "state/array_pools.hpp"

namespace solver::flow {
namespace {

struct Lengths {
  std::int32_t ib;
  RunKernel kernel;
  int a, d;
  std::uint64_t pools, forgets;
  std::vector<std::int32_t> len;
};

struct Store {
  std::mutex lock;
  std::uint64_t forgets = 0;
  std::vector<std::unique_ptr<Lengths>> lists;
};

Store& store() {
  static Store s;
  return s;
}

void form(const BlockArrays& A, NodeCodeTest test, Lengths& L) {
  const int d = L.d, e1 = (d + 1) % 3, e2 = (d + 2) % 3;
  const std::int64_t sd = A.S[d], s1 = A.S[e1], s2 = A.S[e2];
  const int nd = A.N[d], n1 = A.N[e1], n2 = A.N[e2];
  const std::int64_t size = (nd + 1) * sd + (n1 + 1) * s1 + (n2 + 1) * s2 + 1;
  L.len.assign(static_cast<std::size_t>(size), 0);
  for (int q = 1; q <= n2; ++q)
    for (int p = 1; p <= n1; ++p) {
      std::int32_t next = 0;
      for (int m = nd; m >= 1; --m) {
        const std::int64_t node = m * sd + p * s1 + q * s2;
        next = test(A, L.a, d, node) ? next + 1 : 0;
        L.len[static_cast<std::size_t>(node)] = next;
      }
    }
}

// Flow_CellRuns' table: every cell of the padded block, from the far ghost plane down.
void form_flow_cells(const BlockArrays& A, NodeCodeTest, Lengths& L) {
  const int d = L.d, e1 = (d + 1) % 3, e2 = (d + 2) % 3;
  const std::int64_t sd = A.S[d], s1 = A.S[e1], s2 = A.S[e2];
  const int nd = A.N[d], n1 = A.N[e1], n2 = A.N[e2];
  const std::int64_t size = (nd + 1) * sd + (n1 + 1) * s1 + (n2 + 1) * s2 + 1;
  L.len.assign(static_cast<std::size_t>(size), 0);
  for (int q = 0; q <= n2 + 1; ++q)
    for (int p = 0; p <= n1 + 1; ++p) {
      std::int32_t next = 0;
      for (int m = nd + 1; m >= 0; --m) {
        const std::int64_t node = m * sd + p * s1 + q * s2;
        next = flow_kind(kind_at(A.idCell, node)) ? next + 1 : 0;
        L.len[static_cast<std::size_t>(node)] = next;
      }
    }
}

using Former = void (*)(const BlockArrays& A, NodeCodeTest test, Lengths& L);

// The kernel's list for (block, a, d), formed by `former` where the pools or the codes changed.
const std::int32_t* kept(const BlockArrays& A, RunKernel kernel, int a, int d, NodeCodeTest test, Former former) {
  Store& s = store();
  const std::lock_guard<std::mutex> hold(s.lock);
  const std::uint64_t pools = Pools_Generation();
  Lengths* found = nullptr;
  for (const auto& L : s.lists)
    if (L->ib == A.ib && L->kernel == kernel && L->a == a && L->d == d) found = L.get();
  if (found == nullptr) {
    s.lists.push_back(std::make_unique<Lengths>(Lengths{A.ib, kernel, a, d, 0, 0, {}}));
    found = s.lists.back().get();
    found->pools = pools - 1;
  }
  if (found->pools != pools || found->forgets != s.forgets) {
    former(A, test, *found);
    found->pools = pools;
    found->forgets = s.forgets;
  }
  return found->len.data();
}

bool plain_face(const BlockArrays& A, int a, int, std::int64_t node) {
  return code(A.idFace[a], node) == 0 && code(A.idTri, node) == 0 && code(A.idTri, node + A.S[a]) == 0;
}

}  // namespace

const std::int32_t* Run_Lengths(const BlockArrays& A, RunKernel kernel, int a, int d, NodeCodeTest test) {
  return kept(A, kernel, a, d, test, form);
}

const std::int32_t* Plain_FaceRuns(const BlockArrays& A, int a) {
  return Run_Lengths(A, RunKernel::plain_faces, a, a, plain_face);
}

const std::int32_t* Flow_CellRuns(const BlockArrays& A, int d) {
  return kept(A, RunKernel::flow_cells, d, d, nullptr, form_flow_cells);
}

void Forget_RunLengths() {
  Store& s = store();
  const std::lock_guard<std::mutex> hold(s.lock);
  ++s.forgets;
}

}  // namespace solver::flow
