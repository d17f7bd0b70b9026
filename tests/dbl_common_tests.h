// The behaviour that dbluint and dblsint share, checked against GMP in each type's own reading:
// the same test bodies serve both, the reference reading the words unsigned or in two's
// complement and the word operands zero- or sign-extended. The unsigned and the signed test
// programs each instantiate this suite over their four families.
#pragma once

#include <cstring>
#include <type_traits>

#include "dbl_test_util.h"

namespace numbers::dbltest {

// The fixture holds no state; each test body takes its type from TypeParam, and the list of types
// is left to the program that instantiates the suite.
template <class D>
class DblCommon : public ::testing::Test {};
TYPED_TEST_SUITE_P(DblCommon);

// Test names show the type: dbluint16, dblsint64ull and so on.
struct TypeNames {
  template <class D>
  static std::string GetName(int) {
    std::string name = kSigned<D> ? "dblsint" : "dbluint";
    name += std::to_string(D::W);
    // The width alone does not tell the two 64-bit families apart, so the suffix keeps their test
    // names distinct.
    if (std::is_same_v<typename D::BASE, unsigned long long>) name += "ull";
    return name;
  }
};

// The form with the word on the right, on the left, and the compound forms, against the
// reference op. Op and Assign are generic lambdas.
template <class D, class Op, class Assign, class Ref>
void CheckForms(const D& a, const D& b, const char* name, Op op, Assign assign, Ref ref) {
  // The word operand is b's low word in the type's own reading, so b's high word plays no part in
  // the word forms. For dblsint<16> with b.N0 = 0xFFFF, w and v are -1; for dbluint<16> they are
  // 65535.
  const word_of<D> w = static_cast<word_of<D>>(b.N0);
  const mpz_class x = Value(a), y = Value(b), v = Mpz(w);
  EXPECT_TRUE(Same(op(a, b), ref(x, y))) << Show(a) << name << Show(b);
  EXPECT_TRUE(Same(op(a, w), ref(x, v))) << Show(a) << name << HexWord(w);
  // The reference's arguments change places along with the operands, which matters for
  // subtraction: w - a is not a - w.
  EXPECT_TRUE(Same(op(w, a), ref(v, x))) << HexWord(w) << name << Show(a);
  D c = a;
  assign(c, b);
  EXPECT_TRUE(Same(c, ref(x, y))) << Show(a) << name << "= " << Show(b);
  c = a;
  assign(c, w);
  EXPECT_TRUE(Same(c, ref(x, v))) << Show(a) << name << "= " << HexWord(w);
  c = a;
  assign(c, c);  // the operand is the result
  EXPECT_TRUE(Same(c, ref(x, x))) << Show(a) << name << "= itself";
}

TYPED_TEST_P(DblCommon, IsExactlyItsWordsInLittleEndianOrder) {
  using D = TypeParam;
  using B = typename D::BASE;
  // With two words and no padding, every byte copied below belongs to the value, and trivial
  // copyability is what makes the memcpy well defined.
  static_assert(sizeof(D) == 2 * sizeof(B));
  static_assert(std::is_trivially_copyable_v<D> && std::is_standard_layout_v<D>);
  static_assert(D::BITS == 2 * D::W && D::W == 8 * sizeof(B));
  static_assert(std::is_same_v<typename D::unsigned_type::signed_type, typename D::signed_type>);
  for (const D& x : EdgeValues<D>()) {
    unsigned char bytes[sizeof(D)];
    std::memcpy(bytes, &x, sizeof(D));
    // The expected bytes come from the unsigned reading, lowest first. For 16-bit words N0 =
    // 0x1234 and N1 = 0x5678 the value is 0x56781234 and the image must be 34 12 78 56.
    const mpz_class v = UValue(x);
    for (unsigned i = 0; i < sizeof(D); ++i)
      EXPECT_EQ(static_cast<unsigned long>(bytes[i]), mpz_class((v >> (8 * i)) & 0xFF).get_ui())
          << Show(x) << " byte " << i;
  }
  // A const object without an initializer compiles only if the type initializes itself, and both
  // words must then be zero.
  const D zero;
  EXPECT_TRUE(zero.N0 == 0 && zero.N1 == 0);
}

TYPED_TEST_P(DblCommon, ConstructionAndSwap) {
  using D = TypeParam;
  using B = typename D::BASE;
  for (B b : EdgeWords<D>()) {
    const word_of<D> w = static_cast<word_of<D>>(b);
    EXPECT_TRUE(Same(D(w), Mpz(w)));  // zero- or sign-extended
    // The old high word is nonzero, so an assignment that wrote only the low word would be caught:
    // after x = 5 the words must be 5 and 0.
    D x(1, 2);
    x = w;
    EXPECT_TRUE(Same(x, Mpz(w)));
  }
  D a(1, 2), b(3, 4);
  EXPECT_TRUE(a.N0 == 1 && a.N1 == 2);
  Swap(a, b);
  EXPECT_TRUE(a.N0 == 3 && a.N1 == 4 && b.N0 == 1 && b.N1 == 2);
  // Swapping an object with itself must keep both words; an exchange by XOR, for instance, would
  // clear them.
  Swap(a, a);
  EXPECT_TRUE(a.N0 == 3 && a.N1 == 4);
}

TYPED_TEST_P(DblCommon, ComparisonsMatchReference) {
  using D = TypeParam;
  ForPairs<D>([](const D& a, const D& b) {
    const word_of<D> w = static_cast<word_of<D>>(b.N0);
    const mpz_class x = Value(a), y = Value(b), v = Mpz(w);
    // Being a lambda, the context text is built only when an expectation fails, not for each of
    // the many comparisons that pass.
    const auto ctx = [&] { return Show(a) + " vs " + Show(b); };
    EXPECT_EQ(a == b, x == y) << ctx();
    EXPECT_EQ(a != b, x != y) << ctx();
    EXPECT_EQ(a < b, x < y) << ctx();
    EXPECT_EQ(a <= b, x <= y) << ctx();
    EXPECT_EQ(a > b, x > y) << ctx();
    EXPECT_EQ(a >= b, x >= y) << ctx();
    // The word must be extended before it is compared. With a = 0 and b.N0 = 0xFFFF at 16-bit
    // words, a > w holds for dblsint (w is -1) but not for dbluint (w is 65535).
    EXPECT_EQ(a == w, x == v) << ctx();
    EXPECT_EQ(a != w, x != v) << ctx();
    EXPECT_EQ(a < w, x < v) << ctx();
    EXPECT_EQ(a <= w, x <= v) << ctx();
    EXPECT_EQ(a > w, x > v) << ctx();
    EXPECT_EQ(a >= w, x >= v) << ctx();
    EXPECT_EQ(w == a, v == x) << ctx();
    EXPECT_EQ(w != a, v != x) << ctx();
    EXPECT_EQ(w < a, v < x) << ctx();
    EXPECT_EQ(w <= a, v <= x) << ctx();
    EXPECT_EQ(w > a, v > x) << ctx();
    EXPECT_EQ(w >= a, v >= x) << ctx();
    EXPECT_EQ(a.IsZero(), x == 0) << ctx();
    EXPECT_EQ(!a, x == 0) << ctx();
    EXPECT_EQ(a.IsOne(), x == 1) << ctx();
  });
}

TYPED_TEST_P(DblCommon, AdditiveAndBitwiseOpsMatchReference) {
  using D = TypeParam;
  ForPairs<D>([](const D& a, const D& b) {
    // The operation lambdas are generic because CheckForms calls them with two-word and word
    // operands in either position. The references are unbounded: 0 - 1 is -1 in GMP, which equals
    // an all-ones dbluint only modulo 2^BITS. Their mpz_class return type yields an evaluated
    // number instead of a lazy gmpxx expression.
    CheckForms(
        a, b, " + ", [](auto p, auto q) { return p + q; }, [](D& c, auto q) { c += q; },
        [](const mpz_class& p, const mpz_class& q) -> mpz_class { return p + q; });
    CheckForms(
        a, b, " - ", [](auto p, auto q) { return p - q; }, [](D& c, auto q) { c -= q; },
        [](const mpz_class& p, const mpz_class& q) -> mpz_class { return p - q; });
    // GMP treats negative numbers in bitwise operations as two's complement with endless sign
    // bits, so the signed reading needs no conversion: -1 & 5 is 5.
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
    EXPECT_TRUE(Same(-a, -x)) << Show(a);
    // The complement is -x - 1 in both readings; for a dbluint of zero that is -1, all ones modulo
    // 2^BITS.
    EXPECT_TRUE(Same(~a, -x - 1)) << Show(a);
    D c = a;
    // Each step operator is checked twice, for the value it returns and for the object it leaves:
    // the prefix forms return the new value, the postfix forms the old one.
    EXPECT_TRUE(Same(++c, x + 1)) << Show(a);
    EXPECT_TRUE(Same(c, x + 1)) << Show(a);
    c = a;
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

// A new TYPED_TEST_P must be added to this list as well, since GoogleTest reports a test that is
// defined but not registered as an error.
REGISTER_TYPED_TEST_SUITE_P(DblCommon, IsExactlyItsWordsInLittleEndianOrder, ConstructionAndSwap,
                            ComparisonsMatchReference, AdditiveAndBitwiseOpsMatchReference);

}  // namespace numbers::dbltest
