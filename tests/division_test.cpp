// The long division against the restoring division it replaces and against GMP: every divisor
// form of the two-word types over edge and random operands, a dense sample of the 16-bit
// family, and the word-level long division on its own with operands built to drive each of its
// correction steps, the add-back included. The correction steps are counted as they happen.
#include <array>
#include <atomic>
#include <cstdio>

// Counts of the correction steps, by numbers::detail::DivisionStep.
std::atomic<long> division_steps[2];
#define NUMBERS_LONG_DIVISION_TRACE(step) \
  division_steps[static_cast<int>(step)].fetch_add(1, std::memory_order_relaxed)

#include "int_test_util.h"
#include "restoring_division.h"

namespace numbers::inttest {
namespace {

using detail::DivisionStep;

long Steps(DivisionStep step) { return division_steps[static_cast<int>(step)].load(); }

// Reports how often each correction step ran in the whole program.
class StepReport : public ::testing::Environment {
 public:
  void TearDown() override {
    std::printf("long division correction steps: estimate too large %ld, add back %ld\n",
                Steps(DivisionStep::kEstimateTooLarge), Steps(DivisionStep::kAddBack));
  }
};
const auto* const kReport = ::testing::AddGlobalTestEnvironment(new StepReport);

using UnsignedTypes =
    ::testing::Types<NUMBERS_TEST_FAMILIES(dbluint)>;

template <class D>
class LongDivision : public ::testing::Test {};
TYPED_TEST_SUITE(LongDivision, UnsignedTypes);

TYPED_TEST(LongDivision, EveryDivisorFormMatchesTheRestoringDivisionAndGmp) {
  using D = TypeParam;
  ForPairs<D>([](const D& a, const D& b) {
    D q, r, oq, orem;
    DivMod(a, b, q, &r);
    RestoringDivMod(a, b, oq, orem);
    EXPECT_TRUE(q == oq && r == orem) << Show(a) << " / " << Show(b);
    if (!b.IsZero()) {
      EXPECT_TRUE(Same(q, UValue(a) / UValue(b)) && Same(r, UValue(a) % UValue(b)))
          << Show(a) << " / " << Show(b);
    }
    // The word form, which takes its own path for divisors of one word.
    const typename D::BASE w = b.N0;
    RestoringDivMod(a, D(w), oq, orem);
    EXPECT_TRUE(DivModWord(a, w, q) == orem.N0 && q == oq) << Show(a) << " / " << HexWord(w);
  });
}

TYPED_TEST(LongDivision, WideDivisionMatchesTheRestoringDivision) {
  using D = TypeParam;
  ForPairs<D>([](const D& d, const D& low) {
    for (const D& high : {D(), d - typename D::BASE{1}, d >> 1, d, ~D()}) {
      D q, r, oq, orem;
      DivWide(high, d, low, q, &r);
      RestoringDivWide(high, d, low, oq, orem);
      EXPECT_TRUE(q == oq && r == orem) << Show(high) << ":" << Show(low) << " / " << Show(d);
    }
  });
}

// Two-word divisors of the 16-bit family, a dense sample: every 16th divisor from 2^16 up, each
// against dividends of every length.
TEST(LongDivision16, TwoWordDivisorsAgainstNativeDivision) {
  using D = dbluint<16>;
  ParallelFor((std::uint64_t{1} << 32) >> 20, [](std::uint64_t chunk) -> std::string {
    std::mt19937 rng(static_cast<unsigned>(chunk));
    for (std::uint64_t k = 0; k < (1u << 16); ++k) {
      const auto d = static_cast<std::uint32_t>(((chunk << 20) | (k << 4) | (rng() & 15)));
      if (d < (1u << 16)) continue;
      const auto length = rng() % 33;
      const std::uint32_t n = length == 0 ? 0 : static_cast<std::uint32_t>(rng() >> (32 - length));
      D q, r;
      DivMod(D(static_cast<std::uint16_t>(n), static_cast<std::uint16_t>(n >> 16)),
             D(static_cast<std::uint16_t>(d), static_cast<std::uint16_t>(d >> 16)), q, &r);
      const std::uint32_t got_q = std::uint32_t{q.N1} << 16 | q.N0;
      const std::uint32_t got_r = std::uint32_t{r.N1} << 16 | r.N0;
      if (got_q != n / d || got_r != n % d) {
        return "DivMod(" + std::to_string(n) + ", " + std::to_string(d) + ")";
      }
    }
    return {};
  });
}

// --- The word-level long division on its own -------------------------------------------------

template <class B, std::size_t N>
mpz_class ValueOf(const detail::Words<B, N>& w) {
  mpz_class v;
  for (std::size_t i = N; i-- > 0;) v = (v << WordBits<B>) + Mpz(w[i]);
  return v;
}
template <class B, std::size_t N>
detail::Words<B, N> WordsFrom(mpz_class v) {
  detail::Words<B, N> w{};
  for (auto& word : w) {
    word = static_cast<B>(mpz_class(v & mpz_class(Mpz(static_cast<B>(~B{0})))).get_ui());
    v >>= WordBits<B>;
  }
  return w;
}

// Divides u by a divisor v of two words or more with the long division in words of B (not
// paired into double words), once with the divisor's length a compile-time constant, whose
// loops are unrolled, and once a run-time count, as above four words, and checks quotient and
// remainder against GMP.
template <class B, std::size_t NU, std::size_t NV>
::testing::AssertionResult DividesExactly(const mpz_class& u, const mpz_class& v) {
  const auto uw = WordsFrom<B, NU>(u);
  const auto vw = WordsFrom<B, NV>(v);
  const std::size_t k = detail::Significant(vw);
  for (const bool unrolled : {true, false}) {
    detail::Words<B, NU> q{};
    detail::Words<B, NV> r{};
    if (unrolled) {
      detail::WithIndex<NV + 1>(k, [&](auto kk) {
        if constexpr (kk >= 2) detail::DivideByWords<false>(uw, vw, kk, q, r);
      });
    } else {
      detail::DivideByWords<false>(uw, vw, k, q, r);
    }
    if (ValueOf(q) != u / v || ValueOf(r) != u % v) {
      return ::testing::AssertionFailure() << std::hex << u << " / " << v << " gave " << ValueOf(q)
                                           << " rest " << ValueOf(r)
                                           << (unrolled ? " (unrolled)" : " (loops)");
    }
  }
  return ::testing::AssertionSuccess();
}

template <class B>
class WordLongDivision : public ::testing::Test {};
using WordTypes = ::testing::Types<std::uint16_t, std::uint32_t, std::uint64_t>;
TYPED_TEST_SUITE(WordLongDivision, WordTypes);

// u = q·v - 1 for a divisor v of k >= 3 words whose low word is all ones: the quotient word is
// q - 1, but the estimate from the top two words of u and v, corrected against v's second word,
// still says q, so the subtraction goes negative and v is added back. The search keeps the
// candidates that took the step (the counter says so) and checks every candidate.
template <class B, std::size_t NU, std::size_t NV>
void AddBackCases(int k, int wanted) {
  const unsigned w = WordBits<B>;
  const long before = Steps(DivisionStep::kAddBack);
  int found = 0;
  for (int attempt = 0; attempt < 200 * wanted && found < wanted; ++attempt) {
    mpz_class v = UValue(RandomValue<dbluint<64>>()) + (Pow2(127));
    v = Mod2(v, w * static_cast<unsigned>(k)) | Pow2(w * static_cast<unsigned>(k) - 1);
    if (attempt % 2 == 1) v >>= static_cast<unsigned>(Rng()() % (w - 1));  // not normalised
    v |= Pow2(w) - 1;
    const mpz_class q = 2 + mpz_class(static_cast<unsigned long>(Rng()() >> 2)) % (Pow2(w) - 2);
    mpz_class u = q * v - 1;
    if (attempt % 3 == 2) u = u * Pow2(w) + (Pow2(w) - 1);  // one more quotient word below
    if (u >= Pow2(w * NU) || v >= Pow2(w * NV)) continue;
    const long steps = Steps(DivisionStep::kAddBack);
    EXPECT_TRUE((DividesExactly<B, NU, NV>(u, v)));
    if (Steps(DivisionStep::kAddBack) > steps) ++found;
  }
  EXPECT_GE(found, wanted) << "divisors of " << k << " words";
  EXPECT_GT(Steps(DivisionStep::kAddBack), before);
}

TYPED_TEST(WordLongDivision, AddBackStepOfEveryDivisorLength) {
  using B = TypeParam;
  AddBackCases<B, 4, 4>(3, 20);
  AddBackCases<B, 4, 4>(4, 20);
  AddBackCases<B, 8, 4>(3, 20);  // the double-length dividend of the wide division
  AddBackCases<B, 8, 4>(4, 20);
}

// The same kind of dividend with a divisor whose second word is large: the estimate needs one
// or two corrections against it.
TYPED_TEST(WordLongDivision, EstimateCorrectionsAndRandomOperands) {
  using B = TypeParam;
  const unsigned w = WordBits<B>;
  const long before = Steps(DivisionStep::kEstimateTooLarge);
  for (int i = 0; i < 3000; ++i) {
    const int k = 2 + i % 3;
    mpz_class v = Mod2(UValue(RandomValue<dbluint<64>>()) * (i + 1), w * static_cast<unsigned>(k));
    v |= Pow2(w * static_cast<unsigned>(k) - 1) >> static_cast<unsigned>(i) % w;
    v |= (Pow2(w) - 1) << (w * static_cast<unsigned>(k - 2));
    const mpz_class q = 1 + mpz_class(static_cast<unsigned long>(Rng()() >> 1)) % Pow2(w);
    const mpz_class u = Mod2(q * v - 1 - i % 5, 4 * w);
    EXPECT_TRUE((DividesExactly<B, 4, 4>(u, v)));
    EXPECT_TRUE((DividesExactly<B, 4, 4>(UValue(RandomValue<dbluint<64>>()) >> (128 - 4 * w), v)));
  }
  EXPECT_GT(Steps(DivisionStep::kEstimateTooLarge), before);
}

// Quotient words of all ones: the remainder's top word then reaches the divisor's, where the
// estimate is all ones by rule and its remainder can exceed a word.
TYPED_TEST(WordLongDivision, QuotientWordsOfAllOnes) {
  using B = TypeParam;
  const unsigned w = WordBits<B>;
  for (int i = 0; i < 2000; ++i) {
    const unsigned k = 2 + static_cast<unsigned>(i) % 2;
    mpz_class v = Mod2(UValue(RandomValue<dbluint<64>>()), w * k) | Pow2(w * k - 1);
    if (i % 4 == 1) v |= Pow2(w * (k - 1)) - 1;  // the words below the top all ones
    if (i % 4 == 2) v = Pow2(w * k) - 1 - mpz_class(static_cast<unsigned long>(i));
    const unsigned words = 4 - k;  // quotient words, all ones
    const mpz_class q = Pow2(w * words) - 1 - (i % 3 == 0 ? 0 : mpz_class(i % 7));
    const mpz_class r = Mod2(UValue(RandomValue<dbluint<64>>()), w * k) % v;
    const mpz_class u = q * v + r;
    ASSERT_LT(u, Pow2(4 * w));
    EXPECT_TRUE((DividesExactly<B, 4, 4>(u, v)));
    EXPECT_TRUE((DividesExactly<B, 8, 4>(u * Pow2(w) + (Pow2(w) - 1), v)));
  }
}

// Cases that the search found at 64-bit words, kept so that they do not depend on the search:
// (dividend, divisor) as words, most significant first.
TEST(WordLongDivision64, KnownAddBackCases) {
  struct Case {
    std::array<std::uint64_t, 4> u, v;
  };
  const Case cases[] = {
      {{2, 0, 1, 0xFFFFFFFFFFFFFFFD}, {0, 0x8000000000000000, 0, 0xFFFFFFFFFFFFFFFF}},
      {{0x0000000000000171, 0xE4E53720629736A5, 0x943D51EBEC8AAA9F, 0xFFFFFFFFFFFFFDD7},
       {0x0000000000000000, 0xAB8B8BB1AE8E2FDD, 0xFB2AC71ADCB7E743, 0xFFFFFFFFFFFFFFFF}},
      {{0x0000000000000000, 0x0000015A50DB848A, 0x034E4D1E8A1A1941, 0xFFFFFFFFFFFFFC79},
       {0x0000000000000000, 0x00000000624A08F1, 0xF65A9F96BD2C4DCA, 0xFFFFFFFFFFFFFFFF}},
      {{0x00000003388FDFF2, 0x8FC72C8901D5E168, 0x32D5B72949CD24FF, 0xFFFFFFFFFFFFFE7F},
       {0x000000000225B53F, 0xF70A84C85B568E96, 0x45773924C631336D, 0xFFFFFFFFFFFFFFFF}},
      {{0x000000000001044D, 0x760C768BBF024F62, 0xDF2026CC92DC74C1, 0xFFFFFFFFFFFFFFAC},
       {0x0000000000000322, 0xDC69048339D1C345, 0x0BF0F736E602A7F5, 0xFFFFFFFFFFFFFFFF}},
  };
  for (const Case& c : cases) {
    mpz_class u, v;
    for (std::uint64_t word : c.u) u = (u << 64) + Mpz(word);
    for (std::uint64_t word : c.v) v = (v << 64) + Mpz(word);
    const long steps = Steps(DivisionStep::kAddBack);
    EXPECT_TRUE((DividesExactly<std::uint64_t, 4, 4>(u, v)));
    // Once in each form of the division, the unrolled and the looping one.
    EXPECT_EQ(Steps(DivisionStep::kAddBack), steps + 2) << std::hex << u << " / " << v;
  }
}

}  // namespace
}  // namespace numbers::inttest
