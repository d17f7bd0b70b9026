// Texts in several threads at once: conversions, copies of one shared block, MakeUnique and
// releases. Every conversion starts from the shared empty text, and the copies of one text all
// change its block's count, so the threads touch the same counts although no thread writes
// another's object. Under ThreadSanitizer (the tsan preset) a count that is not updated
// atomically is a reported race; everywhere, the counts must come out where they started and
// every thread must see the characters it expects.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "numbers/dbl.h"
#include "numbers/decimal.h"
#include "numbers/fix.h"
#include "numbers/quad.h"
#include "numbers/text.h"

namespace numbers {
namespace {

std::int32_t EmptyCount() { return EmptyText.head.Count(); }

std::string Chars(const text& t) { return std::string(t.Chars(), static_cast<std::size_t>(t.Length())); }

TEST(TextThreads, ConvertCopyMakeUniqueAndReleaseConcurrently) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 3000;
  const text shared = ToText(dbluint<32>(4000000000u), false);
  const std::string shared_chars = Chars(shared);
  const std::int32_t empty_before = EmptyCount();
  std::atomic<int> failures{0};
  std::vector<std::thread> pool;
  for (int id = 0; id < kThreads; ++id) {
    pool.emplace_back([&, id] {
      const auto fail = [&] { failures.fetch_add(1, std::memory_order_relaxed); };
      std::vector<text> kept;  // copies of the shared block held across rounds, then released
      for (int i = 0; i < kRounds; ++i) {
        const std::int64_t v = (static_cast<std::int64_t>(id) << 40) - 977 * i;
        const text a = ToText(dbluint<32>(static_cast<std::uint32_t>(v)), false);
        const text b = ToText(quadsint<64>(v));
        const text c = ToText(dblfix<32>(static_cast<std::int32_t>(i - 1500)));
        if (Chars(a) != std::to_string(static_cast<std::uint32_t>(v)) || Chars(b) != std::to_string(v) ||
            Chars(c) != std::to_string(i - 1500))
          fail();

        text copy = a;  // a private block shared by two handles of this thread
        text other = shared;
        if (MakeUnique(copy) != 1 || MakeUnique(other) != 1 || copy.Count() != 1 || other.Count() != 1) fail();
        other.Data()[0] = 'x';  // the private copy changes, the shared block does not
        if (Chars(shared) != shared_chars || Chars(copy) != Chars(a)) fail();

        text empty, empty_copy = empty;
        empty_copy = std::move(copy);
        if (i % 4 == 0) kept.push_back(shared);
        if (kept.size() > 16) kept.clear();
      }
    });
  }
  for (std::thread& t : pool) t.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(shared.Count(), 1);
  EXPECT_EQ(Chars(shared), shared_chars);
  EXPECT_EQ(EmptyCount(), empty_before);
}

}  // namespace
}  // namespace numbers
