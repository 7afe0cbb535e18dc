// The notes form: the stored text shown, OK storing the typed text (line breaks kept), Cancel
// nothing, and an OK that empties the text dropping the owner's notes object.
#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/look/obj_notes_dlg_form.hpp"
#include "modeller/model/tree/node_notes.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {
namespace obj_notes_dlg_form_test {

namespace n = notes_controls;

struct Notes : ::testing::Test {
  FormHost Host() {
    FormHost host;
    host.units = &f.app.Units();
    return host;
  }
  doc_testing::DocFixture f;
};

TEST_F(Notes, OkStoresTheTypedTextAndCancelNothing) {
  CNodeNotes notes("first line");
  {
    CObjNotesDlgForm form(Host(), notes);
    form.Open();
    EXPECT_EQ(form.Caption(), "Notes");
    EXPECT_EQ(form.Control(n::kText)->text, "first line");
    EXPECT_TRUE(form.SetText(n::kText, "changed"));
    EXPECT_TRUE(form.Press(form_buttons::kCancel).closed);
    EXPECT_FALSE(form.Accepted());
  }
  EXPECT_EQ(notes.GetText(), "first line");
  CObjNotesDlgForm form(Host(), notes);
  form.Open();
  EXPECT_TRUE(form.SetText(n::kText, "first line\nsecond line"));
  EXPECT_TRUE(form.Press(form_buttons::kOk).closed);
  EXPECT_TRUE(form.Accepted());
  EXPECT_EQ(notes.GetText(), "first line\nsecond line");
}

TEST_F(Notes, AnOkThatEmptiesTheTextDropsTheOwnersNotes) {
  f.doc.InitNewDocument();
  CNodeObj* root = f.doc.GetRoot();
  root->SetNotes(new CNodeNotes("to go"));
  CObjNotesDlgForm form(Host(), *root->GetNotes(), root);
  form.Open();
  EXPECT_TRUE(form.SetText(n::kText, ""));
  EXPECT_TRUE(form.Press(form_buttons::kOk).closed);
  EXPECT_EQ(root->GetNotes(), nullptr);
}

}  // namespace obj_notes_dlg_form_test
}  // namespace modeller
