// The application's IC package libraries: made at start-up with the built-in packages, the
// libraries the profile lists reopened in their order (one that does not open is told and
// dropped), and the list kept for the next start when the program ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/profile_store.hpp"

namespace modeller {
namespace {

namespace fs = std::filesystem;

TEST(PackageLibraries, TheProfileListReopensAtStartAndIsKeptAtTheEnd) {
  char pattern[] = "/tmp/app-libs-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  const std::string first = (folder / "first.ipk").string(), second = (folder / "second.ipk").string(),
                    missing = (folder / "missing.ipk").string();
  MemoryProfileStore store;
  {
    CAppObj app(ProgramPaths::Find("/nonexistent/boardwise"), &store);
    EXPECT_EQ(app.ChipsLibraries().GetCount(), 1);
    EXPECT_EQ(app.ChipsLibraries().BuiltIn()->GetFolder(2)->GetItemCount(), 185);
    for (const std::string& path : {first, second}) {
      app.ChipsLibraries().NewLibrary(path);
      app.Prompt().QueueFile(path);
      ASSERT_TRUE(app.ChipsLibraries().SaveLibraryAs(path));
      app.Prompt().ClearQueued();
    }
    ASSERT_TRUE(app.SaveModifiedLibraries());
    EXPECT_EQ(app.Profile().icPackageLibraries, (std::vector<std::string>{second, first}));
    app.Profile().icPackageLibraries.insert(app.Profile().icPackageLibraries.begin() + 1, missing);
    app.SaveProfile();
  }
  CAppObj again(ProgramPaths::Find("/nonexistent/boardwise"), &store);
  ASSERT_EQ(again.ChipsLibraries().GetCount(), 3);
  EXPECT_EQ(again.ChipsLibraries().GetLibrary(1)->path, first);
  EXPECT_EQ(again.ChipsLibraries().GetLibrary(2)->path, second);
  EXPECT_NE(again.Context().Log().find("Unable to open IC Packages library " + missing), std::string::npos)
      << again.Context().Log();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace modeller
