#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "modeller/imports/stl/facet_tree.hpp"
#include "modeller/imports/stl/mesh.hpp"

namespace modeller::stl_facet_tree_tests {

// A face set of triangles given by their corners (each triangle its own vertices).
struct Faces {
  CMeshFaceSet set;
  void Add(std::initializer_list<double> xyz9) {
    const double* v = xyz9.begin();
    set.AddTriangle(set.NewVertex(v[0], v[1], v[2]), set.NewVertex(v[3], v[4], v[5]), set.NewVertex(v[6], v[7], v[8]));
  }
};

std::string Dump(const CFacetTreeNode* node) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  DumpFacetTree(out, node);
  std::fclose(out);
  std::string s(text, size);
  std::free(text);
  return s;
}

int Leaves(const CFacetTreeNode* n) {
  if (!n->firstChild) return 1;
  int count = 0, children = 0;
  for (const CFacetTreeNode* c = n->firstChild; c; c = c->next, ++children) count += Leaves(c);
  EXPECT_EQ(children, 2);
  return count;
}

TEST(StlFacetTree, ShapesOfSmallTrees) {
  Faces one;
  one.Add({0, 0, 0, 1, 0, 0, 0, 1, 0});
  CFacetTree single(one.set);
  ASSERT_NE(single.root(), nullptr);
  EXPECT_EQ(single.root()->firstChild, nullptr);
  EXPECT_EQ(single.root()->box->face, one.set.faces()[0]);

  CMeshFaceSet none;
  EXPECT_EQ(CFacetTree(none).root(), nullptr);

  // Three identical boxes: all fall low; the upper side takes the last two.
  Faces same;
  for (int i = 0; i < 3; ++i) same.Add({0, 0, 0, 1, 0, 0, 0, 1, 0});
  CFacetTree three(same.set);
  const CFacetTreeNode* lower = three.root()->firstChild;
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(lower->firstChild, nullptr);
  ASSERT_NE(lower->next, nullptr);
  EXPECT_EQ(Leaves(lower->next), 2);
  EXPECT_EQ(Leaves(three.root()), 3);
}

TEST(StlFacetTree, SplitAxisAndDump) {
  // Extents (dx, dy, dz) of the two faces' union and which side each face lands on: the face
  // with the larger centre on the split axis is the upper (second) child.
  const struct {
    const char* name;
    double second[9];
    int axis;
  } cases[] = {
      // Each second face lies lower than the first on the other axes, so only the right axis
      // puts it on the upper side.
      {"x and y equal, larger than z: y", {-1, 1, 0, 0, 1, 0, -1, 2, 0}, 1},
      {"all equal: y", {-1, 1, -1, 0, 1, 1, -1, 2, 0}, 1},
      {"x and z equal, larger than y: x", {1, -0.5, 0, 2, 0, 0, 1, 0, 2}, 0},
      {"z largest", {-1, 0, 3, 0, 0, 3, -1, 1, 3}, 2},
  };
  for (const auto& c : cases) {
    Faces f;
    f.Add({0, 0, 0, 1, 0, 0, 0, 1, 0});
    const double* s = c.second;
    f.Add({s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]});
    CFacetTree tree(f.set);
    const CFacetTreeNode* lowerChild = tree.root()->firstChild;
    ASSERT_NE(lowerChild, nullptr) << c.name;
    const CFacetTreeNode* upperChild = lowerChild->next;
    ASSERT_NE(upperChild, nullptr) << c.name;
    EXPECT_LT(lowerChild->box->min[c.axis] + lowerChild->box->max[c.axis],
              upperChild->box->min[c.axis] + upperChild->box->max[c.axis])
        << c.name;
  }
  Faces f;
  f.Add({0, 0, 0, 1, 0, 0, 0, 1, 0});
  f.Add({3, 0, 0, 4, 0, 0, 3, 1, 0.5});
  CFacetTree tree(f.set);
  EXPECT_EQ(Dump(tree.root()),
            "1 -        0.000        4.000        0.000        1.000        0.000        0.500\n"
            "  2 -        0.000        1.000        0.000        1.000        0.000        0.000\n"
            "  2 -        3.000        4.000        0.000        1.000        0.000        0.500\n");
}

TEST(StlFacetTree, RayCandidates) {
  Faces f;
  f.Add({0, 0, 0, 1, 0, 0, 0, 1, 1});
  f.Add({2, 0.5, 0, 3, 0.5, 0, 2, 0.5, 1});  // flat in y = 0.5
  CFacetTree tree(f.set);
  std::vector<const CFacetBox*> out;
  auto count = [&](double x, double y, double z) {
    out.clear();
    const CMeshVertex p(x, y, z);
    FindRayCandidates(tree.root(), &p, out);
    return out.size();
  };
  EXPECT_EQ(count(-1, 0.5, 0.5), 2u);
  EXPECT_EQ(count(3, 0.5, 0.5), 1u);   // on the max x face
  EXPECT_EQ(count(3.01, 0.5, 0.5), 0u);
  EXPECT_EQ(count(-1, 1, 1), 1u);      // on the first box's max y and max z
  EXPECT_EQ(count(-1, 0.6, 0.5), 1u);
  EXPECT_EQ(count(-1, 0.5, 1.01), 0u);
  out.clear();
  FindRayCandidates(nullptr, nullptr, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace modeller::stl_facet_tree_tests
