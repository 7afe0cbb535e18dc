#include "modeller/app/shared_model_data.hpp"

#include <gtest/gtest.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller {
namespace {

// The views of one program take one build of the model while any of them holds it, until a
// notification makes the next one build anew; another program's views (another application
// object) build their own, the same document or not.
TEST(SharedModelData, OneBuildForTheViewsOfOneProgramAndItsOwnForAnother) {
  CAppObj program{ProgramPaths::Find("/nonexistent/boardwise")};
  CAppObj other{ProgramPaths::Find("/nonexistent/boardwise")};
  CKelviaDoc doc(program.Context());

  std::weak_ptr<CPreprocModelData> first_build;
  std::shared_ptr<CPreprocModelData> others;
  {
    const std::shared_ptr<CPreprocModelData> first = program.ViewsModelData().For(doc);
    ASSERT_NE(first, nullptr);
    first_build = first;
    EXPECT_EQ(program.ViewsModelData().For(doc), first);
    others = other.ViewsModelData().For(doc);
    EXPECT_NE(others, first);
    EXPECT_EQ(program.ViewsModelData().For(doc), first);

    program.ViewsModelData().Forget();
    const std::shared_ptr<CPreprocModelData> after = program.ViewsModelData().For(doc);
    EXPECT_NE(after, first);
    EXPECT_EQ(other.ViewsModelData().For(doc), others);
  }
  // Held by no view, a build goes with the last one; the record keeps it from nothing.
  EXPECT_TRUE(first_build.expired());
  EXPECT_EQ(other.ViewsModelData().For(doc), others);
}

}  // namespace
}  // namespace modeller
