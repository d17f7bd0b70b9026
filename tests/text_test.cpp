// text against a heap that records every block and fails on demand. The build of this test
// routes the library's heap calls here (NUMBERS_TEXT_REALLOC=TestRealloc,
// NUMBERS_TEXT_FREE=TestFree), so it sees each block's size and every free.
#include <cstddef>
#include <cstdlib>
#include <map>

void* TestRealloc(void* p, std::size_t n);
void TestFree(void* p);

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "numbers/dbl.h"
#include "numbers/decimal.h"
#include "numbers/text.h"

namespace {

struct TestHeap {
  std::map<void*, std::size_t> live;  // every block handed out and not yet freed, with its size
  int calls = 0;                      // reallocation calls so far
  int fail_at = 0;                    // the call with this number fails (0: none)
  bool bad_pointer = false;           // a block the heap never handed out came back
};
TestHeap heap;

}  // namespace

void* TestRealloc(void* p, std::size_t n) {
  if (p != nullptr && heap.live.count(p) == 0) {
    heap.bad_pointer = true;
    return nullptr;
  }
  if (++heap.calls == heap.fail_at) return nullptr;
  void* q = std::realloc(p, n);
  if (q != nullptr) {
    heap.live.erase(p);
    heap.live[q] = n;
  }
  return q;
}

void TestFree(void* p) {
  if (heap.live.erase(p) == 0) {
    heap.bad_pointer = true;
    return;
  }
  std::free(p);
}

namespace numbers {
namespace {

std::string_view View(const text& t) { return {t.Chars(), static_cast<std::size_t>(t.Length())}; }

// Every test starts with an empty heap and must leave it so, with EmptyText's count where it
// was and no foreign pointer given to the heap.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heap = TestHeap{};
    empty_count_ = EmptyText.head.count;
  }
  void TearDown() override {
    EXPECT_TRUE(heap.live.empty()) << heap.live.size() << " blocks leaked";
    EXPECT_FALSE(heap.bad_pointer);
    EXPECT_EQ(EmptyText.head.count, empty_count_);
  }
  // Makes the k-th heap call from now on fail.
  static void FailCall(int k) { heap.fail_at = heap.calls + k; }
  static std::size_t BlockSize(const text& t) {
    auto it = heap.live.find(const_cast<char*>(t.Chars()) - sizeof(TextBlock));
    return it != heap.live.end() ? it->second : 0;
  }

  std::int32_t empty_count_ = 0;
};

TEST_F(TextTest, CreateGivesAPrivateBlockOfLengthPlusNine) {
  for (const char* s : {static_cast<const char*>(nullptr), "", "7", "hello, world"}) {
    text t(s);
    std::string_view want = s != nullptr ? s : "";
    EXPECT_FALSE(t.IsEmptyText());
    EXPECT_EQ(t.Count(), 1);
    EXPECT_EQ(View(t), want);
    EXPECT_EQ(t.Chars()[t.Length()], '\0');
    EXPECT_EQ(BlockSize(t), want.size() + 9);
  }
}

TEST_F(TextTest, CopiesShareOneBlockUntilTheLastIsReleased) {
  auto* t = new text("shared");
  const char* chars = t->Chars();
  text u(*t);
  text v;
  v = u;
  EXPECT_EQ(u.Chars(), chars);
  EXPECT_EQ(v.Chars(), chars);
  EXPECT_EQ(t->Count(), 3);
  delete t;
  EXPECT_EQ(u.Count(), 2);
  v = text();
  EXPECT_EQ(u.Count(), 1);
  EXPECT_EQ(heap.live.size(), 1u);
  u = text();
  EXPECT_TRUE(heap.live.empty());  // the last release freed it
  EXPECT_EQ(heap.calls, 1);        // and copying never allocated
}

TEST_F(TextTest, AssigningAStringReleasesTheOldBlockOnly) {
  text t("old");
  text u(t);
  t = "newer";
  EXPECT_EQ(View(t), "newer");
  EXPECT_EQ(View(u), "old");
  EXPECT_EQ(u.Count(), 1);
  t = nullptr;
  EXPECT_EQ(View(t), "");
  EXPECT_EQ(heap.live.size(), 2u);
  // A string inside the text's own block, and the text itself.
  u = u.Chars() + 1;
  EXPECT_EQ(View(u), "ld");
  const text& same = u;
  u = same;
  EXPECT_EQ(View(u), "ld");
  EXPECT_EQ(u.Count(), 1);
}

TEST_F(TextTest, MovingLeavesTheSourceEmpty) {
  text t("moved");
  const char* chars = t.Chars();
  text u(std::move(t));
  EXPECT_EQ(u.Chars(), chars);
  EXPECT_TRUE(t.IsEmptyText());  // NOLINT(bugprone-use-after-move): the state is defined
  t = std::move(u);
  EXPECT_EQ(t.Chars(), chars);
  EXPECT_EQ(t.Count(), 1);
}

TEST_F(TextTest, MakeUniqueCopiesASharedBlockAndLeavesTheOtherIntact) {
  text t("abc");
  text u(t);
  const char* chars = t.Chars();
  EXPECT_EQ(MakeUnique(u), 1);
  EXPECT_NE(u.Chars(), chars);
  EXPECT_EQ(t.Chars(), chars);
  EXPECT_EQ(t.Count(), 1);
  EXPECT_EQ(u.Count(), 1);
  EXPECT_EQ(BlockSize(u), 12u);
  u.Data()[0] = 'x';
  EXPECT_EQ(View(u), "xbc");
  EXPECT_EQ(View(t), "abc");
  // The only owner already: nothing to do, no heap call.
  int calls = heap.calls;
  EXPECT_EQ(MakeUnique(t), 1);
  EXPECT_EQ(t.Chars(), chars);
  EXPECT_EQ(heap.calls, calls);
}

TEST_F(TextTest, MakeUniqueOfTheEmptyTextGivesAPrivateEmptyBlock) {
  text t;
  EXPECT_TRUE(t.IsEmptyText());
  EXPECT_EQ(EmptyText.head.count, empty_count_ + 1);
  EXPECT_EQ(MakeUnique(t), 1);
  EXPECT_FALSE(t.IsEmptyText());
  EXPECT_EQ(EmptyText.head.count, empty_count_);
  EXPECT_EQ(BlockSize(t), 9u);
  EXPECT_EQ(View(t), "");
}

TEST_F(TextTest, EmptyTextSurvivesManyReferencesAndIsNeverFreed) {
  EXPECT_GE(empty_count_, EmptyTextCount);
  {
    std::vector<text> texts(10000);
    for (int i = 0; i < 10000; ++i) texts.push_back(texts[static_cast<std::size_t>(i)]);
    EXPECT_EQ(EmptyText.head.count, empty_count_ + 20000);
    for (text& t : texts) t = text();
  }
  EXPECT_EQ(heap.calls, 0);
  // TearDown: the count is back where it was and nothing was given to free.
}

TEST_F(TextTest, FailedCreationGivesTheEmptyText) {
  FailCall(1);
  text t("lost");
  EXPECT_TRUE(t.IsEmptyText());
  EXPECT_EQ(t.Length(), 0);
  EXPECT_EQ(t.Chars()[0], '\0');
  EXPECT_EQ(EmptyText.head.count, empty_count_ + 1);
  text u("kept");
  FailCall(1);
  u = "lost";
  EXPECT_TRUE(u.IsEmptyText());
}

TEST_F(TextTest, FailedMakeUniqueFallsBackToTheEmptyText) {
  text t("abc");
  text u(t);
  FailCall(1);
  EXPECT_EQ(MakeUnique(u), 0);
  EXPECT_TRUE(u.IsEmptyText());
  EXPECT_EQ(View(t), "abc");
  EXPECT_EQ(t.Count(), 1);
  FailCall(1);
  EXPECT_EQ(MakeUnique(u), 0);  // of EmptyText itself: one reference given up, one taken
  EXPECT_EQ(EmptyText.head.count, empty_count_ + 1);
}

// ToText builds its text the way every conversion does (BuildText): a private block, grown to
// the capacity (23 characters for 64 bits), written, then shrunk to the characters written.
constexpr std::string_view kAllOnes = "18446744073709551615";
const dbluint<32> all_ones(~0u, ~0u);

TEST_F(TextTest, ToTextShrinksToTheWrittenLength) {
  text t = ToText(all_ones, false);
  EXPECT_EQ(View(t), kAllOnes);
  EXPECT_EQ(t.Chars()[20], '\0');
  EXPECT_EQ(BlockSize(t), 29u);
  EXPECT_EQ(heap.calls, 3);
}

TEST_F(TextTest, ToTextStopsWhereTheHeapFails) {
  FailCall(1);  // no private block: the shared empty text
  text t = ToText(all_ones, false);
  EXPECT_TRUE(t.IsEmptyText());
  FailCall(2);  // no growth: the private empty block
  t = ToText(all_ones, false);
  EXPECT_FALSE(t.IsEmptyText());
  EXPECT_EQ(View(t), "");
  EXPECT_EQ(BlockSize(t), 9u);
  FailCall(3);  // no shrink: the grown block, with the written length
  t = ToText(all_ones, false);
  EXPECT_EQ(View(t), kAllOnes);
  EXPECT_EQ(t.Chars()[20], '\0');
  EXPECT_EQ(BlockSize(t), 32u);
}

TEST_F(TextTest, ConvertsExplicitlyToAViewAndAString) {
  static_assert(std::is_constructible_v<std::string, text> && !std::is_convertible_v<text, std::string>);
  static_assert(std::is_constructible_v<std::string_view, text> &&
                !std::is_convertible_v<text, std::string_view>);
  for (const char* s : {"", "-12345678901234567890"}) {
    const text t(s);
    const auto view = static_cast<std::string_view>(t);
    EXPECT_EQ(view.data(), t.Chars());  // the text's own characters, not a copy
    EXPECT_EQ(view, s);
    const std::string copy(t);
    EXPECT_EQ(copy, s);
  }
  EXPECT_EQ(std::string(text()), "");
}

}  // namespace
}  // namespace numbers
