// Parked from draw_element_test.cpp while the instance tree is rebuilt; port it back.
TEST_F(DrawElementTest, InstancesFollowTheirDefinitions) {
  auto* text = Make<CQVSDrawElementText>();
  text->SetNameText(L"label");
  CQVSCtrlInst* root = new CQVSCtrlInst(this, nullptr, 0);
  set.RegisterCtrlInstance(root);
  CQVSDrawElement section(QVS_OBJ_ELEMENTS, 0x20011, &set);
  EXPECT_EQ(set.CreateDrawElementInstance(&section, root, nullptr, nullptr, 0), nullptr);  // no class for 16
  // A local definition, so the tree made from it has to be destroyed before this function ends, as
  // happens below.
  CQVSDrawElement groupDef(QVS_OBJ_GROUP, 0x20010, &set);
  CQVSDrawElementInst* g = set.CreateDrawElementInstance(
      &groupDef, root, nullptr, reinterpret_cast<CQVSDrawElementInst*>(QVS_POS_LAST), 0);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->IsGroup(), 1);
  CQVSDrawElementInst* child = set.CreateDrawElementInstance(text, root, g, nullptr, 0);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(text->GetListenerCount(), 1u);
  auto* groupInst = static_cast<CQVSDrawElementGroupInst*>(g);
  // The group finds its child by the name text given to the definition above; an empty name finds
  // nothing.
  EXPECT_EQ(groupInst->LookupInfoEntry(L"label"), child);
  EXPECT_EQ(groupInst->LookupInfoEntry(L""), nullptr);

  CQVList2 overrides;
  // The entry with the empty name reaches no child, so "skipped" must not show up in the text.
  CQVSGroupElement skipped(L"", L"content", L"skipped"), over(L"label", L"content", L"over");
  overrides.AddTail(&skipped);
  overrides.AddTail(&over);
  groupInst->ApplyOverrides(overrides);
  // The entries are locals declared after the list and are destroyed before it, so the list lets
  // go of them while they still exist.
  overrides.RemoveAll();
  EXPECT_STREQ(text->m_strContent.GetString(), L"over");
  EXPECT_TRUE(child->NeedsLayout());
  // Clears what the content change left pending, so the next two checks see the colour change
  // alone: it asks for painting but not for layout.
  child->ClearPending();
  ASSERT_EQ(text->SetProp(L"textcolor", L"RGB(1,1,1)", L"API", nullptr), QVS_OK);
  EXPECT_FALSE(child->NeedsLayout());
  EXPECT_TRUE(child->NeedsPaint());

  set.DestroyCtrlInstance(root);
  EXPECT_EQ(text->GetListenerCount(), 0u);

  auto* stray = new CQVSCtrlInst(&set, nullptr, 0);  // never registered: deleted all the same
  ASSERT_NE(set.CreateDrawElementInstance(text, stray, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(text->GetListenerCount(), 1u);
  set.DestroyCtrlInstance(stray);
  EXPECT_EQ(text->GetListenerCount(), 0u);
}
