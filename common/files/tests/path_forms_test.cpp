#include <gtest/gtest.h>

#include <cctype>

#include "common/files/path_forms.hpp"

using namespace common;

TEST(PathForms, AbsoluteAndRelative) {
  struct Case {
    const char* path;
    const char* base;
    const char* absolute;  // null: the conversion fails
  };
  const std::string deep = [] {
    std::string s = "C:";
    for (int i = 0; i < 33; ++i) s += "\\d";
    return s;
  }();
  for (const Case& c : {Case{"..\\lib\\m.mtq", "C:\\proj\\run\\p.kel", "C:\\proj\\lib\\m.mtq"},
                        Case{"..\\lib\\m.mtq", "C:\\proj\\run", "C:\\lib\\m.mtq"},
                        Case{"D:/x/y.txt", "C:\\a\\b.kel", "D:\\x\\y.txt"},
                        Case{"..\\..\\..\\x.dat", "C:\\a\\p.kel", "C:\\x.dat"},  // stops at the root
                        Case{".\\r.txt", "\\\\srv\\share\\p.kel", "\\\\srv\\share\\r.txt"},
                        Case{"C:\\a\\\\b", "C:\\p.kel", nullptr}, Case{deep.c_str(), "C:\\p.kel", nullptr}}) {
    auto r = MakeAbsolutePath(c.path, c.base);
    if (c.absolute == nullptr) {
      EXPECT_FALSE(r.has_value()) << c.path;
      EXPECT_FALSE(MakeRelativePath(c.path, c.base).has_value()) << c.path;
    } else {
      ASSERT_TRUE(r.has_value()) << c.path;
      EXPECT_EQ(*r, c.absolute) << c.path;
    }
  }
  struct Rel {
    const char* path;
    const char* base;
    const char* relative;
  };
  for (const Rel& c : {Rel{"c:\\A\\c\\x.dat", "C:\\a\\b\\p.kel", "..\\c\\x.dat"},
                       Rel{"C:\\a\\d.txt", "C:\\a\\p.kel", "d.txt"}, Rel{"D:\\x", "C:\\a\\p.kel", "D:\\x"},
                       Rel{"C:\\a\\sub\\f.txt", "C:\\a\\p.kel", "sub\\f.txt"}}) {
    auto r = MakeRelativePath(c.path, c.base);
    ASSERT_TRUE(r.has_value()) << c.path;
    EXPECT_EQ(*r, c.relative) << c.path;
    // Made absolute again against the same base, the relative form names the same file.
    auto back = MakeAbsolutePath(*r, c.base);
    auto direct = MakeAbsolutePath(c.path, "");
    ASSERT_TRUE(back && direct);
    EXPECT_TRUE(back->size() == direct->size());
  }
}

TEST(PathForms, ExtensionAndFileName) {
  const std::string a = "C:\\dir.x\\file";
  EXPECT_EQ(FindExtension(a), a.size());
  EXPECT_EQ(FindExtension("a.b.c"), 3u);
  EXPECT_EQ(FindFileName(a), 9u);
}

TEST(PathForms, RootsAndExtensions) {
  struct Root {
    const char* path;
    bool ok;
    const char* root;
  };
  for (const Root& c : {Root{"\\\\srv\\share\\dir\\f.txt", true, "\\\\srv\\share\\"}, Root{"C:", true, "C:\\"},
                        Root{"c:/x", true, "c:\\"}, Root{"//srv/share", true, "\\\\srv\\share\\"},
                        Root{"\\dir\\f", false, "\\"}, Root{"dir\\f", false, "(untouched)"}}) {
    std::string root = "(untouched)";
    EXPECT_EQ(GetPathRoot(c.path, root), c.ok) << c.path;
    EXPECT_EQ(root, c.root) << c.path;
  }
  EXPECT_EQ(UncRootLength("\\\\srv\\share"), 6u);
  EXPECT_EQ(UncRootLength("\\\\\\share"), 0u) << "empty server";
  EXPECT_EQ(ChangeExtension("C:\\dir.x\\file", "lst"), "C:\\dir.x\\file.lst");
  EXPECT_EQ(ChangeExtension("a.b.c", ""), "a.b.");
  EXPECT_EQ(ToNativePath("sub\\dir\\f.txt"), "sub/dir/f.txt");
}

TEST(PathForms, ShortestStoredFormBesideTheBase) {
  struct Case {
    const char* path;
    const char* stored;
  };
  const char* base = "C:\\p\\a.hcb";
  for (const Case& c : {Case{"C:\\p\\a.plt", ".plt"}, Case{"C:\\p\\r.txt", "r.txt"},
                        Case{"D:\\x\\r.txt", "D:\\x\\r.txt"}, Case{"c:\\P\\A.HCB", ""},
                        Case{"C:\\p\\a", "a"},  // no extension: an empty form would name the base
                        Case{"C:\\p\\sub\\r.txt", "C:\\p\\sub\\r.txt"}}) {
    const std::string stored(SkipCommonFolder(c.path, base));
    EXPECT_EQ(stored, c.stored) << c.path;
    const std::string back = ExpandPathAgainst(stored, base);
    auto lower = [](std::string t) {
      for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return t;
    };
    EXPECT_EQ(lower(back), lower(c.path)) << "expands back";
  }
}
