// The window stack: ownership, numbering after every push and close, lookups, closing all
// windows top down, and the command map's dispatch.
#include "kv2/client/dialog_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kv2/client/command_map.h"

namespace {

// One log shared by all tests in this file, so SetUp clears it before each.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// Logs its release and its deletion by name, which lets a test check that both happened and in
// which order.
class Named : public CSkinWindow {
 public:
  explicit Named(std::string name) : CSkinWindow(std::move(name)) {}
  ~Named() override { Events().push_back("delete " + GetName()); }
  void Release() override { Events().push_back("release " + GetName()); }
};

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (CSkinWindow* w : GetDialogStack()) names.push_back(w->GetName());
  return names;
}

bool NumberedByPosition() {
  auto& stack = GetDialogStack();
  for (size_t i = 0; i < stack.size(); ++i) {
    if (stack[i]->GetStackIndex() != static_cast<int>(i)) return false;
  }
  return true;
}

class DialogStackTest : public ::testing::Test {
 protected:
  void SetUp() override { Events().clear(); }
  // The stack outlives a single test, so windows left by a failed assertion must be closed here or
  // the next test would start with them.
  void TearDown() override { CloseAllDialogs(); }
};

TEST_F(DialogStackTest, EveryPushAndCloseRenumbersTheStack) {
  struct Case {
    const char* what;
    int closeIndex;
    std::vector<std::string> left;
    std::vector<std::string> events;
  };
  // With three windows the valid indexes are 0 to 2, so -1 and 3 lie just outside and must change
  // nothing. Closing 1 removes "a", and "b" moves from index 2 to 1.
  const Case cases[] = {
      {"below the stack", -1, {"Background", "a", "b"}, {}},
      {"past the top", 3, {"Background", "a", "b"}, {}},
      {"the middle", 1, {"Background", "b"}, {"release a", "delete a"}},
      {"the top", 2, {"Background", "a"}, {"release b", "delete b"}},
      {"the bottom", 0, {"a", "b"}, {"release Background", "delete Background"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetTopDialogIndex(), -1);
    EXPECT_EQ(GetTopDialog(), nullptr);
    auto* scene = new Named("Background");
    EXPECT_EQ(scene->GetStackIndex(), -1);
    ASSERT_TRUE(PushDialog(scene));
    PushDialog(new Named("a"));
    PushDialog(new Named("b"));
    EXPECT_FALSE(PushDialog(scene)) << "a stacked window is not pushed twice";
    EXPECT_FALSE(PushDialog(nullptr));
    // Drops the entries that the previous case's CloseAllDialogs left in the log.
    Events().clear();
    CloseDialog(c.closeIndex);
    EXPECT_EQ(Names(), c.left) << c.what;
    EXPECT_EQ(Events(), c.events) << c.what;
    EXPECT_TRUE(NumberedByPosition()) << c.what;
    EXPECT_EQ(GetTopDialogIndex(), static_cast<int>(c.left.size()) - 1);
    // The next case expects an empty stack at its start.
    CloseAllDialogs();
  }
}

TEST_F(DialogStackTest, LookupsAndClosingEverythingTopDown) {
  PushDialog(new Named("Background"));
  PushDialog(new Named("dlgAskDraw"));
  // The same name twice on purpose: the lookup must return the lower one, at index 1.
  PushDialog(new Named("dlgAskDraw"));
  CSkinWindow* first = FindDialogByName("dlgAskDraw");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetStackIndex(), 1);  // the first from the bottom
  EXPECT_EQ(FindDialogByName("dlgResign"), nullptr);
  EXPECT_EQ(FindDialogByName(nullptr), nullptr);
  EXPECT_TRUE(IsDialogStacked(first, first->Serial()));
  // The right address with a wrong serial must not count as the same window.
  EXPECT_FALSE(IsDialogStacked(first, first->Serial() + 100));
  Events().clear();
  CloseAllDialogs();
  // Both dialogs go before the Background at the bottom, and each is released before it is
  // deleted.
  EXPECT_EQ(Events(), (std::vector<std::string>{"release dlgAskDraw", "delete dlgAskDraw",
                                                "release dlgAskDraw", "delete dlgAskDraw",
                                                "release Background", "delete Background"}));
  EXPECT_TRUE(GetDialogStack().empty());
}

class Recording : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override { seen.push_back(window); }
  std::vector<CSkinWindow*> seen;
};

TEST_F(DialogStackTest, CommandsGoToTheirRegisteredHandlerOnly) {
  Recording handler;
  SetCommandHandler(21, &handler);
  // A local object, so it must not be pushed: the stack would delete it.
  Named window("w");
  DispatchCommand(21, &window);
  // Neither 0 nor 999 has a handler here, so these calls must leave `seen` unchanged.
  DispatchCommand(0, &window);
  DispatchCommand(999, &window);
  EXPECT_EQ(handler.seen, (std::vector<CSkinWindow*>{&window}));
  // Registering null has to remove the entry altogether, as the empty map below confirms. It also
  // keeps the map from holding a pointer to the local handler after the test ends.
  SetCommandHandler(21, nullptr);
  DispatchCommand(21, &window);
  EXPECT_EQ(handler.seen.size(), 1u);
  EXPECT_TRUE(GetCommandMap().empty());
}

TEST_F(DialogStackTest, AnEmptyStackHoldsNoMemory) {
  for (const char* name : {"Background", "a", "b"}) PushDialog(new Named(name));
  // Shows that memory was held before closing; otherwise the zero capacity below would prove
  // nothing.
  EXPECT_GE(GetDialogStack().capacity(), 3u);
  CloseAllDialogs();
  EXPECT_EQ(GetDialogStack().capacity(), 0u) << "left behind when the plug-in is unloaded";
}

}  // namespace
