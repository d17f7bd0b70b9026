// The behaviour that every integer type shares, checked against GMP in each type's own reading:
// the same test bodies serve the two-word and the four-word types, unsigned and signed, the
// reference reading the words unsigned or in two's complement and the narrower operands (a word,
// and for the four-word types a two-word value) zero- or sign-extended. Each test program
// instantiates this suite over its families.
#pragma once

#include <cstring>
#include <system_error>
#include <type_traits>

#include "int_test_util.h"
#include "numbers/charconv.h"

namespace numbers::inttest {

// Checks each operation twice, once on the library's type and once in GMP's unbounded integers,
// and compares the two results. Operands come from ForPairs, EdgeValues and the edge words; Value
// or Mpz turns each into its mathematical value, and the GMP result goes to Same without being
// reduced first, so a wrapped sum or product is judged modulo the width of D. CheckForms runs one
// binary operator through its operand and assignment forms for the additive, bitwise and product
// tests, while the other tests spell their calls out. The bodies are templates over D: they are
// listed at the end of the header and run only for the types a test program instantiates.
template <class D>
class IntCommon : public ::testing::Test {};
// Declares the suite with its list of types left open, and has to stand before the first
// TYPED_TEST_P.
TYPED_TEST_SUITE_P(IntCommon);

// Test names show the type: dbluint16, quadsint64ull and so on.
struct TypeNames {
  template <class D>
  static std::string GetName(int) {
    std::string name = ShapeName<D>();
    name += kSigned<D> ? "sint" : "uint";
    name += std::to_string(D::W);
    // unsigned long and unsigned long long can both be 64 bits wide yet are distinct types;
    // without the suffix their instances would carry the same name.
    if (std::is_same_v<typename D::BASE, unsigned long long>) name += "ull";
    return name;
  }
};

// The form with the word on the right, on the left, and the compound forms, against the
// reference op. Op and Assign are generic lambdas.
template <class D, class Op, class Assign, class Ref>
void CheckForms(const D& a, const D& b, const char* name, Op op, Assign assign, Ref ref) {
  // The word has a value of its own, which need not be that of b: a 16-bit word of all ones counts
  // as 65535 in an unsigned type and as -1 in a signed one. The reference for the word forms is
  // therefore Mpz(w), not y.
  const word_of<D> w = LowWord(b);
  const mpz_class x = Value(a), y = Value(b), v = Mpz(w);
  EXPECT_TRUE(Same(op(a, b), ref(x, y))) << Show(a) << name << Show(b);
  EXPECT_TRUE(Same(op(a, w), ref(x, v))) << Show(a) << name << HexWord(w);
  // The reference takes its operands in the same order as op, which matters for subtraction: w - a
  // must give v - x.
  EXPECT_TRUE(Same(op(w, a), ref(v, x))) << HexWord(w) << name << Show(a);
  D c = a;
  assign(c, b);
  EXPECT_TRUE(Same(c, ref(x, y))) << Show(a) << name << "= " << Show(b);
  // c holds the result of the previous assignment, so it is set back to a before each further
  // compound form.
  c = a;
  assign(c, w);
  EXPECT_TRUE(Same(c, ref(x, v))) << Show(a) << name << "= " << HexWord(w);
  c = a;
  assign(c, c);  // the operand is the result
  EXPECT_TRUE(Same(c, ref(x, x))) << Show(a) << name << "= itself";
  // Types without a narrower companion never instantiate this branch, so NarrowOf and the mixed
  // operators need not exist for them.
  if constexpr (HasNarrow<D>) {
    const auto d = NarrowOf(b);
    const mpz_class u = Value(d);
    EXPECT_TRUE(Same(op(a, d), ref(x, u))) << Show(a) << name << Show(d);
    EXPECT_TRUE(Same(op(d, a), ref(u, x))) << Show(d) << name << Show(a);
    c = a;
    assign(c, d);
    EXPECT_TRUE(Same(c, ref(x, u))) << Show(a) << name << "= " << Show(d);
  }
}

// A sample of every group of operations evaluated by the compiler, which rejects any
// undefined behaviour on the way (an oversized shift, a signed overflow).
template <class D>
constexpr bool EvaluatesAtCompileTime() {
  using B = typename D::BASE;
  const D a = Of<D>(~B{0} - 5, 3), b = Of<D>(7, 1), c = ~D();
  D q, r, lo, hi;
  DivMod(a, b, q, &r);
  bool ok = q * b + r == a && RecipDiv(a, b) == q && RecipMod(a, b) == r;
  // All ones squared is 1 in either reading: (2^n - 1)^2 = 2^2n - 2^(n+1) + 1, which leaves 1
  // modulo 2^n, and for signed types it is (-1)^2.
  ok = ok && (a << 5 >> 5) + (c - a) != D() && Square(c) == D(1);
  ok = ok && D::MulWord(static_cast<word_of<D>>(~B{0}), 3) != D();
  D t = a;
  // The order of the operands of && matters, since Mul10 changes t before Div10 reads it. The
  // bound -5 is the lowest possible carry: ten times the lowest signed value, -2^(n-1), divided by
  // 2^n. Unsigned carries run from 0 to 9.
  ok = ok && Mul10(t) >= -5 && Div10(t, t) < 10 && t / static_cast<word_of<D>>(1000) != t;
  MulFull(a, c, lo, hi);
  t = c;
  t.FlipBit(3);
  // lo is a times all ones, that is -a modulo 2^n, and so not zero because a is not. With bit 3
  // flipped, t is all ones but for that bit: -9 in a signed type, whose magnitude 1001 in binary
  // is no power of two.
  ok = ok && !lo.IsZero() && t.TestBit(3) == 0 && t.BitLength() > 0 && !t.IsPow2();
  // A dividend of every word over a divisor of two, and the text of a value of every word
  // (negative for the signed types) read back in two bases.
  const auto third = ~typename D::unsigned_type() / 3u;  // 0x5555...
  // The top bit of 0x5555... is clear, so the conversion to a signed D keeps it positive and the
  // negation cannot overflow.
  const D e = c / b * b + c % b, f = kSigned<D> ? -D(third) : D(third);
  ok = ok && e == c;
  for (int base : {10, 36}) {
    // Even base two would need only BITS digits and a sign, so both bases fit. The initializer is
    // there because constant evaluation before C++20 does not allow an uninitialized array.
    char digits[D::BITS + 2] = {};
    const auto w = to_chars(digits, digits + sizeof digits, f, base);
    D g;
    // Reading stops at the end of the text written, and p.ptr == w.ptr then demands that every
    // character was consumed, not just a valid prefix.
    const auto p = from_chars(digits, w.ptr, g, base);
    ok = ok && w.ec == std::errc{} && p.ec == std::errc{} && p.ptr == w.ptr && g == f;
  }
  return ok;
}

TYPED_TEST_P(IntCommon, IsPlainWordsAndWorksAtCompileTime) {
  using D = TypeParam;
  using B = typename D::BASE;
  // No padding and no extra members: the object is exactly its words, which the byte comparison
  // below builds on.
  static_assert(sizeof(D) == D::kWords * sizeof(B));
  static_assert(std::is_trivially_copyable_v<D> && std::is_standard_layout_v<D>);
  static_assert(D::BITS == D::kWords * D::W && D::W == 8 * sizeof(B));
  static_assert(std::is_same_v<typename D::unsigned_type::signed_type, typename D::signed_type>);
  static_assert(EvaluatesAtCompileTime<D>());
  for (const D& x : EdgeValues<D>()) {
    unsigned char bytes[sizeof(D)];
    std::memcpy(bytes, &x, sizeof(D));
    const mpz_class v = UValue(x);
    // Byte i of the object must be bits 8i to 8i + 7 of the unsigned value, so 0x0102 starts with
    // the bytes 2 and 1. That holds only with the least significant word first and on a
    // little-endian machine.
    for (unsigned i = 0; i < sizeof(D); ++i)
      EXPECT_EQ(static_cast<unsigned long>(bytes[i]), mpz_class((v >> (8 * i)) & 0xFF).get_ui())
          << Show(x) << " byte " << i;
  }
  // Default construction must give zero, not indeterminate words; other tests write ~D() for all
  // ones and D() for zero on the strength of it.
  const D zero;
  EXPECT_TRUE(UValue(zero) == 0);
}

TYPED_TEST_P(IntCommon, ConstructionAndSwap) {
  using D = TypeParam;
  using B = typename D::BASE;
  for (B b : EdgeWords<D>()) {
    const word_of<D> w = static_cast<word_of<D>>(b);
    EXPECT_TRUE(Same(D(w), Mpz(w)));  // zero- or sign-extended
    // Starting from all ones makes an upper word that the assignment failed to overwrite show up
    // in the comparison.
    D x = ~D();
    x = w;
    EXPECT_TRUE(Same(x, Mpz(w)));
  }
  D a = Of<D>(1, 2), b = Of<D>(3, 4);
  Swap(a, b);
  EXPECT_TRUE(a == Of<D>(3, 4) && b == Of<D>(1, 2));
  // Swapping a number with itself must keep it; an exchange by exclusive or, for example, would
  // clear it.
  Swap(a, a);
  EXPECT_TRUE(a == Of<D>(3, 4));
}

TYPED_TEST_P(IntCommon, ComparisonsMatchReference) {
  using D = TypeParam;
  ForPairs<D>([](const D& a, const D& b) {
    const word_of<D> w = LowWord(b);
    const mpz_class x = Value(a), y = Value(b), v = Mpz(w);
    // A lambda, because the message operands of an EXPECT are evaluated only on failure, which
    // spares building the text for every pair that passes.
    const auto ctx = [&] { return Show(a) + " vs " + Show(b); };
    EXPECT_EQ(a == b, x == y) << ctx();
    EXPECT_EQ(a != b, x != y) << ctx();
    EXPECT_EQ(a < b, x < y) << ctx();
    EXPECT_EQ(a <= b, x <= y) << ctx();
    EXPECT_EQ(a > b, x > y) << ctx();
    EXPECT_EQ(a >= b, x >= y) << ctx();
    EXPECT_EQ(a == w, x == v) << ctx();
    EXPECT_EQ(a != w, x != v) << ctx();
    EXPECT_EQ(a < w, x < v) << ctx();
    EXPECT_EQ(a <= w, x <= v) << ctx();
    EXPECT_EQ(a > w, x > v) << ctx();
    EXPECT_EQ(a >= w, x >= v) << ctx();
    // The word on the left needs its own checks: w < a must agree with v < x, which is a > w and
    // not a < w.
    EXPECT_EQ(w == a, v == x) << ctx();
    EXPECT_EQ(w != a, v != x) << ctx();
    EXPECT_EQ(w < a, v < x) << ctx();
    EXPECT_EQ(w <= a, v <= x) << ctx();
    EXPECT_EQ(w > a, v > x) << ctx();
    EXPECT_EQ(w >= a, v >= x) << ctx();
    EXPECT_EQ(a.IsZero(), x == 0) << ctx();
    EXPECT_EQ(!a, x == 0) << ctx();
    EXPECT_EQ(a.IsOne(), x == 1) << ctx();
    if constexpr (HasNarrow<D>) {
      const auto d = NarrowOf(b);
      const mpz_class u = Value(d);
      // The narrower operand is compared by its extended value, so a negative two-word value stays
      // negative beside a four-word one.
      EXPECT_TRUE((a == d) == (x == u) && (a != d) == (x != u) && (d == a) == (u == x)) << ctx();
      EXPECT_TRUE((a < d) == (x < u) && (a <= d) == (x <= u) && (a > d) == (x > u) &&
                  (a >= d) == (x >= u))
          << ctx();
      EXPECT_TRUE((d < a) == (u < x) && (d <= a) == (u <= x) && (d > a) == (u > x) &&
                  (d >= a) == (u >= x))
          << ctx();
    }
  });
}

TYPED_TEST_P(IntCommon, AdditiveAndBitwiseOpsMatchReference) {
  using D = TypeParam;
  ForPairs<D>([](const D& a, const D& b) {
    // The lambdas for the reference name mpz_class as return type because GMP's operators yield
    // lazy expression objects; this turns them into a number on return.
    CheckForms(
        a, b, " + ", [](auto p, auto q) { return p + q; }, [](D& c, auto q) { c += q; },
        [](const mpz_class& p, const mpz_class& q) -> mpz_class { return p + q; });
    CheckForms(
        a, b, " - ", [](auto p, auto q) { return p - q; }, [](D& c, auto q) { c -= q; },
        [](const mpz_class& p, const mpz_class& q) -> mpz_class { return p - q; });
    // GMP treats a negative operand of &, | and ^ as two's complement with endless sign bits,
    // which matches the sign extension of a signed word: -1 & y is y.
    CheckForms(
        a, b, " & ", [](auto p, auto q) { return p & q; }, [](D& c, auto q) { c &= q; },
        [](const mpz_class& p, const mpz_class& q) -> mpz_class { return p & q; });
    CheckForms(
        a, b, " | ", [](auto p, auto q) { return p | q; }, [](D& c, auto q) { c |= q; },
        [](const mpz_class& p, const mpz_class& q) -> mpz_class { return p | q; });
    CheckForms(
        a, b, " ^ ", [](auto p, auto q) { return p ^ q; }, [](D& c, auto q) { c ^= q; },
        [](const mpz_class& p, const mpz_class& q) -> mpz_class { return p ^ q; });
  });
  for (const D& a : EdgeValues<D>()) {
    const mpz_class x = Value(a);
    // The lowest signed value is its own negation: -x is then 2^(n-1), whose pattern modulo 2^n is
    // the same one.
    EXPECT_TRUE(Same(-a, -x)) << Show(a);
    // In two's complement ~x is -x - 1; for an unsigned 0 the reference is -1, which is all ones
    // modulo 2^n.
    EXPECT_TRUE(Same(~a, -x - 1)) << Show(a);
    D c = a;
    EXPECT_TRUE(Same(++c, x + 1)) << Show(a);
    EXPECT_TRUE(Same(c, x + 1)) << Show(a);
    c = a;
    // The postfix forms return the old value and the prefix forms the new one, so both the result
    // and the variable are checked.
    EXPECT_TRUE(Same(c++, x)) << Show(a);
    EXPECT_TRUE(Same(c, x + 1)) << Show(a);
    c = a;
    EXPECT_TRUE(Same(--c, x - 1)) << Show(a);
    EXPECT_TRUE(Same(c, x - 1)) << Show(a);
    c = a;
    EXPECT_TRUE(Same(c--, x)) << Show(a);
    EXPECT_TRUE(Same(c, x - 1)) << Show(a);
  }
}

TYPED_TEST_P(IntCommon, ShiftsDecodeTheCountAndMatchReference) {
  using D = TypeParam;
  using B = typename D::BASE;
  const int bits = static_cast<int>(D::BITS);
  std::vector<int> counts = {INT_MIN, INT_MIN + 1, INT_MAX, -bits - 1, -bits, -1};
  for (int n = 0; n <= 3 * bits; ++n) counts.push_back(n);
  // The count is taken modulo the width, the remainder toward minus infinity: for a width of
  // a power of two, the count's low two's-complement bits.
  const auto decoded = [&](int n) { return static_cast<unsigned>((n % bits + bits) % bits); };
  for (const D& a : EdgeValues<D>(8)) {
    const mpz_class x = Value(a);
    for (int n : counts) {
      // For a width of 32, a count of 33 shifts by 1, -1 by 31, and 32, -32 and INT_MIN by 0. The
      // extra addition in decoded is needed because % in C++ keeps the sign of the dividend.
      const unsigned c = decoded(n);
      const mpz_class left = x << c, right = x >> c;  // >> floors: arithmetic for negatives
      EXPECT_TRUE(Same(a << n, left)) << Show(a) << " << " << n;
      EXPECT_TRUE(Same(a >> n, right)) << Show(a) << " >> " << n;
      D y = a;
      y <<= n;
      EXPECT_TRUE(Same(y, left)) << Show(a) << " <<= " << n;
      y = a;
      y >>= n;
      EXPECT_TRUE(Same(y, right)) << Show(a) << " >>= " << n;
    }
    EXPECT_TRUE(Same(Shl1(a), x << 1)) << Show(a);
    EXPECT_TRUE(Same(Shr1(a), x >> 1)) << Show(a);
    D y = a;
    // The member form changes the number in place and returns the result as well, unlike the free
    // function above, which is given a const value.
    EXPECT_TRUE(Same(y.Shl1(), x << 1)) << Show(a);
    EXPECT_TRUE(Same(y, x << 1)) << Show(a);
    y = a;
    EXPECT_TRUE(Same(y.Shr1(), x >> 1)) << Show(a);
    EXPECT_TRUE(Same(y, x >> 1)) << Show(a);
  }
  for (B b : EdgeWords<D>()) {
    const word_of<D> w = static_cast<word_of<D>>(b);
    for (int n : counts) {
      const unsigned c = decoded(n);
      // The count is decoded by the width of D, not of the word, and the result is a whole D: a
      // 16-bit word shifted left by 20 in a 32-bit type still keeps its low 12 bits.
      EXPECT_TRUE(Same(D::ShlWord(w, n), Mpz(w) << c)) << HexWord(w) << " << " << n;
      EXPECT_TRUE(Same(D::ShrWord(w, n), Mpz(w) >> c)) << HexWord(w) << " >> " << n;
    }
  }
}

TYPED_TEST_P(IntCommon, SingleBitsLengthAndPowersOfTwo) {
  using D = TypeParam;
  const int bits = static_cast<int>(D::BITS);
  for (const D& a : EdgeValues<D>()) {
    const mpz_class u = UValue(a);  // the bit operations work on the pattern
    for (int n : {INT_MIN, -1, 0, 1, bits - 1, bits, bits + 1, INT_MAX}) {
      D x = a;
      x.SetBit(n);
      D y = a;
      y.ClrBit(n);
      D z = a;
      z.FlipBit(n);
      // Bit positions do not wrap as shift counts do: outside 0 to bits - 1 the three changes do
      // nothing and the test reads 0. The positions inside the range are left to the loop below.
      if (n < 0 || n >= bits) {
        EXPECT_TRUE(Same(x, u) && Same(y, u) && Same(z, u)) << Show(a) << " bit " << n;
        EXPECT_EQ(a.TestBit(n), 0) << Show(a) << " bit " << n;
      }
    }
    for (int n = 0; n < bits; ++n) {
      const mpz_class bit = Pow2(static_cast<unsigned>(n));
      const int set = mpz_tstbit(u.get_mpz_t(), static_cast<mp_bitcnt_t>(n));
      D x = a;
      x.SetBit(n);
      EXPECT_TRUE(Same(x, u | bit)) << Show(a) << " set " << n;
      x = a;
      x.ClrBit(n);
      // The explicit mpz_class gives both branches of the conditional one type, since u - bit
      // alone is an expression object. Subtracting is right only when the bit is set.
      EXPECT_TRUE(Same(x, set ? mpz_class(u - bit) : u)) << Show(a) << " clear " << n;
      x = a;
      x.FlipBit(n);
      EXPECT_TRUE(Same(x, u ^ bit)) << Show(a) << " flip " << n;
      EXPECT_EQ(a.TestBit(n), set) << Show(a) << " test " << n;
    }
    // Length and powers of two are of the magnitude.
    const mpz_class m = abs(Value(a));
    // mpz_sizeinbase returns 1 for zero, hence the separate case. For -8 the magnitude is 1000 in
    // binary, so the length is 4 and IsPow2 holds; the lowest signed value has length BITS.
    const int length = m == 0 ? 0 : static_cast<int>(mpz_sizeinbase(m.get_mpz_t(), 2));
    EXPECT_EQ(a.BitLength(), length) << Show(a);
    EXPECT_EQ(a.IsPow2(), m != 0 && mpz_popcount(m.get_mpz_t()) == 1) << Show(a);
  }
}

TYPED_TEST_P(IntCommon, ProductsMatchReference) {
  using D = TypeParam;
  ForPairs<D>([](const D& a, const D& b) {
    CheckForms(
        a, b, " * ", [](auto p, auto q) { return p * q; }, [](D& c, auto q) { c *= q; },
        [](const mpz_class& p, const mpz_class& q) -> mpz_class { return p * q; });
    const word_of<D> u = LowWord(a), w = LowWord(b);
    // The product of two words always fits in two, so here nothing wraps and the upper half is
    // checked too.
    EXPECT_TRUE(Same(D::MulWord(u, w), Mpz(u) * Mpz(w))) << HexWord(u) << " * " << HexWord(w);
  });
  for (const D& a : EdgeValues<D>()) {
    const mpz_class x = Value(a);
    const word_of<D> w = LowWord(a);
    EXPECT_TRUE(Same(D::Square(w), Mpz(w) * Mpz(w))) << HexWord(w);
    EXPECT_TRUE(Same(Square(a), x * x)) << Show(a);
    // Times ten, and the digit carried out: floor(10x / 2^(2W)).
    mpz_class over;
    const mpz_class ten = 10 * x;
    // The division floors so that the carry and the remaining words together give 10x: for x = -1
    // the carry is -1 and the words hold 2^n - 10.
    mpz_fdiv_q_2exp(over.get_mpz_t(), ten.get_mpz_t(), D::BITS);
    // dst starts with other contents, so a word left unwritten or added to instead of set would be
    // noticed.
    D dst = Of<D>(5, 5);
    EXPECT_EQ(Mul10(a, dst), over.get_si()) << Show(a);
    EXPECT_TRUE(Same(dst, ten)) << Show(a);
    D y = a;
    EXPECT_EQ(Mul10(y), over.get_si()) << Show(a);
    EXPECT_TRUE(Same(y, ten)) << Show(a);
  }
}

TYPED_TEST_P(IntCommon, FullProductMatchesReference) {
  using D = TypeParam;
  ForPairs<D>([](const D& a, const D& b) {
    const mpz_class p = Value(a) * Value(b);
    mpz_class high;
    // The high half is the floor of p / 2^n, so that hi * 2^n + lo = p also for negative products:
    // -1 times 1 gives all ones in both halves.
    mpz_fdiv_q_2exp(high.get_mpz_t(), p.get_mpz_t(), D::BITS);
    D lo, hi;
    MulFull(a, b, lo, hi);
    EXPECT_TRUE(Same(lo, p)) << Show(a) << " * " << Show(b);
    EXPECT_TRUE(Same(hi, high)) << Show(a) << " * " << Show(b);
    // With operands and results in the same objects, writing lo before the operands have been
    // fully used would spoil hi.
    lo = a;
    hi = b;
    MulFull(lo, hi, lo, hi);  // results over the operands
    EXPECT_TRUE(Same(lo, p) && Same(hi, high)) << Show(a) << " * " << Show(b) << " in place";
  });
}

TYPED_TEST_P(IntCommon, DivisionByTwoWordsMatchesReference) {
  using D = TypeParam;
  ForPairs<D>([](const D& a, const D& b) {
    // Quotients truncate toward zero and remainders take the sign of the dividend. The lowest
    // signed value over -1 has the quotient 2^(n-1), which wraps back to the lowest value, with
    // remainder 0.
    const mpz_class n = Value(a), d = Value(b), q = Quotient(n, d), r = Remainder(n, d);
    const auto ctx = [&] { return Show(a) + " / " + Show(b); };
    EXPECT_TRUE(Same(a / b, q)) << ctx();
    EXPECT_TRUE(Same(a % b, r)) << ctx();
    D x = a;
    x /= b;
    EXPECT_TRUE(Same(x, q)) << ctx();
    x = a;
    x %= b;
    EXPECT_TRUE(Same(x, r)) << ctx();
    D qq, rr;
    // The remainder pointer may be left out when only the quotient is wanted.
    DivMod(a, b, qq);
    EXPECT_TRUE(Same(qq, q)) << ctx();
    // The quotient over the dividend, the remainder over the divisor.
    qq = a;
    rr = b;
    DivMod(qq, rr, qq, &rr);
    EXPECT_TRUE(Same(qq, q) && Same(rr, r)) << ctx() << " in place";
    if constexpr (HasNarrow<D>) {
      const auto d2 = NarrowOf(b);
      const mpz_class u = Value(d2);
      EXPECT_TRUE(Same(a / d2, Quotient(n, u)) && Same(a % d2, Remainder(n, u))) << ctx();
      // The narrow value as dividend is extended to the wide type first, so its quotient by a
      // larger divisor is 0 and the remainder is the value itself.
      EXPECT_TRUE(Same(d2 / a, Quotient(u, n)) && Same(d2 % a, Remainder(u, n))) << ctx();
      x = a;
      x /= d2;
      EXPECT_TRUE(Same(x, Quotient(n, u))) << ctx();
    }
    // A word on the left.
    const word_of<D> w = LowWord(a);
    EXPECT_TRUE(Same(w / b, Quotient(Mpz(w), d))) << ctx();
    EXPECT_TRUE(Same(w % b, Remainder(Mpz(w), d))) << ctx();
  });
}

TYPED_TEST_P(IntCommon, DivisionByWordsAndHalfWordsMatchesReference) {
  using D = TypeParam;
  using B = typename D::BASE;
  using HB = typename D::HBASE;
  std::vector<D> dividends = EdgeValues<D>(200);
  for (const D& a : dividends) {
    const mpz_class n = Value(a);
    for (B b : EdgeWords<D>()) {
      const word_of<D> w = static_cast<word_of<D>>(b);
      const mpz_class q = Quotient(n, Mpz(w)), r = Remainder(n, Mpz(w));
      EXPECT_TRUE(Same(a / w, q)) << Show(a) << " / " << HexWord(w);
      EXPECT_TRUE(Same(a % w, r)) << Show(a) << " % " << HexWord(w);
      D x = a;
      // x is both dividend and quotient, and && makes sure the call is finished before x is
      // compared. The remainder is smaller in magnitude than the divisor, so one word holds it,
      // negative where the dividend is: -7 by 2 gives -3 and -1.
      EXPECT_TRUE(Mpz(DivModWord(x, w, x)) == r && Same(x, q)) << Show(a) << " / " << HexWord(w);
      x = a;
      x /= w;
      EXPECT_TRUE(Same(x, q)) << Show(a) << " /= " << HexWord(w);
      x = a;
      x %= w;
      EXPECT_TRUE(Same(x, r)) << Show(a) << " %= " << HexWord(w);
    }
    // A half word is likewise extended by its own signedness, so all ones in a signed half means
    // -1.
    for (HB hb : EdgeHalves<D>()) {
      const half_of<D> h = static_cast<half_of<D>>(hb);
      const mpz_class q = Quotient(n, Mpz(h)), r = Remainder(n, Mpz(h));
      EXPECT_TRUE(Same(a / h, q)) << Show(a) << " / " << HexWord(h);
      EXPECT_TRUE(Same(a % h, r)) << Show(a) << " % " << HexWord(h);
      D x = a;
      EXPECT_TRUE(Mpz(DivModHalf(x, h, x)) == r && Same(x, q)) << Show(a) << " / " << HexWord(h);
      x = a;
      x /= h;
      EXPECT_TRUE(Same(x, q)) << Show(a) << " /= " << HexWord(h);
      x = a;
      x %= h;
      EXPECT_TRUE(Same(x, r)) << Show(a) << " %= " << HexWord(h);
    }
    D x = a;
    // The digit returned carries the sign of the dividend: -23 leaves -2 in x and returns -3.
    EXPECT_EQ(Div10(x, x), Remainder(n, 10).get_si()) << Show(a);
    EXPECT_TRUE(Same(x, Quotient(n, 10))) << Show(a);
  }
}

TYPED_TEST_P(IntCommon, ReciprocalDivisionMatchesReference) {
  using D = TypeParam;
  ForPairs<D>([](const D& a, const D& b) {
    // Division through a reciprocal agrees with / even for a zero divisor, but the remainder does
    // not agree with %: there % gives 0, while RecipMod gives back the dividend.
    const mpz_class n = Value(a), d = Value(b);
    EXPECT_TRUE(Same(RecipDiv(a, b), Quotient(n, d))) << Show(a) << " / " << Show(b);
    // n - q·d: the dividend itself for a zero divisor.
    EXPECT_TRUE(Same(RecipMod(a, b), d == 0 ? n : mpz_class(n % d))) << Show(a) << " % " << Show(b);
    // One prepared divisor serves many dividends; the quotient may overwrite the dividend.
    D m, q = a;
    // RecipDivide is not given the divisor again, so m and the code must together carry all it
    // needs, including the sign and the zero case; they have to be kept as a pair.
    const int code = RecipPrepare(b, m);
    RecipDivide(q, q, m, code);
    EXPECT_TRUE(Same(q, Quotient(n, d))) << Show(a) << " / " << Show(b) << " code " << code;
  });
}

// A new TYPED_TEST_P must be added to this list too, since GoogleTest takes the tests to
// instantiate from it.
REGISTER_TYPED_TEST_SUITE_P(IntCommon, IsPlainWordsAndWorksAtCompileTime, ConstructionAndSwap,
                            ComparisonsMatchReference, AdditiveAndBitwiseOpsMatchReference,
                            ShiftsDecodeTheCountAndMatchReference, SingleBitsLengthAndPowersOfTwo,
                            ProductsMatchReference, FullProductMatchesReference,
                            DivisionByTwoWordsMatchesReference,
                            DivisionByWordsAndHalfWordsMatchesReference,
                            ReciprocalDivisionMatchesReference);

}  // namespace numbers::inttest
