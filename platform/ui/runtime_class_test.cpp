/*
 * Checks class records through a small chain, CCreatablePane over CPaneBase over CObject, and
 * through a hand-made record whose registration ends inside the test.
 */
#include "platform/ui/runtime_class.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CPaneBase : public CObject {
  DECLARE_DYNAMIC(CPaneBase)
};
class CCreatablePane : public CPaneBase {
  DECLARE_DYNCREATE(CCreatablePane)
 public:
  int m_Value = 42;
};

// These macros also define static registrations, which is how FromName can find the classes
// without any setup in the tests.
IMPLEMENT_DYNAMIC(CPaneBase, CObject)
IMPLEMENT_DYNCREATE(CCreatablePane, CPaneBase)

TEST(RuntimeClass, CreatesByRecordAndByNameAndWalksBases) {
  const CRuntimeClass* byName = CRuntimeClass::FromName("CCreatablePane");
  ASSERT_EQ(byName, RUNTIME_CLASS(CCreatablePane));
  std::unique_ptr<CObject> obj(byName->CreateObject());
  ASSERT_NE(obj, nullptr);
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CPaneBase)));
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CObject)));
  // The value shows that the factory ran the real constructor.
  EXPECT_EQ(static_cast<CCreatablePane*>(obj.get())->m_Value, 42);

  EXPECT_EQ(RUNTIME_CLASS(CPaneBase)->CreateObject(), nullptr);  // not creatable
  CPaneBase base;
  // The base walk goes upwards, so a base object is not of its derived kind.
  EXPECT_FALSE(base.IsKindOf(RUNTIME_CLASS(CCreatablePane)));
  EXPECT_FALSE(base.IsKindOf(nullptr));
  EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
}

TEST(RuntimeClass, RegistrationEndsWithItsOwner) {
  // The record itself outlives the inner block, so the final null comes from the registration
  // ending, not from the record going away.
  static const CRuntimeClass temp = {"CTemporaryPane", 8, nullptr, RUNTIME_CLASS(CPaneBase)};
  {
    platform::ui::RuntimeClassRegistration reg(&temp);
    EXPECT_EQ(CRuntimeClass::FromName("CTemporaryPane"), &temp);
  }
  EXPECT_EQ(CRuntimeClass::FromName("CTemporaryPane"), nullptr);
}

}  // namespace
