// The elementary functions of fixmath.h against MPFR at every fixed-point width: each result
// must be one of the two fixed values next to the exact value (the exact value itself where it
// is representable), or the end of the range on its side where the exact value lies beyond it,
// over edge arguments (zero, one unit, one, the ends of the range, powers of two, multiples of
// pi/2 and their neighbours, arguments with representable results) and random arguments of
// every magnitude. MPFR works at 4F + 64 bits, where every fixed value is exact and its result
// is correctly rounded: its ternary value tells on which side of a rounded result that falls
// on a fixed value the exact one lies. Besides: what each function gives outside its domain,
// the tables of fixmath_tables.h against MPFR, constant evaluation, and a digest of the
// results that the half-word build must reproduce bit for bit.
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "int_test_util.h"
#include "numbers/fixmath.h"

namespace numbers::inttest {
namespace {

// --- MPFR ----------------------------------------------------------------------------------------

struct Real {
  mpfr_t v;
  explicit Real(mpfr_prec_t prec) { mpfr_init2(v, prec); }
  ~Real() { mpfr_clear(v); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
};

template <class X>
constexpr mpfr_prec_t kPrec = 4 * static_cast<mpfr_prec_t>(X::F) + 64;

template <class X>
mpz_class RawOf(const X& x) {
  return SValue(x.Raw());
}
template <class X>
X FromRawValue(const mpz_class& r) {
  return X::FromRaw(FromMpz<typename X::raw_type>(r));
}
template <class X>
void SetExact(mpfr_t r, const X& x) {
  mpfr_set_z(r, RawOf(x).get_mpz_t(), MPFR_RNDN);
  mpfr_div_2ui(r, r, X::F, MPFR_RNDN);
}
template <class X>
std::string Text(const X& x) {
  char buf[X::kTextLen];
  ToChars(buf, x);
  return std::string(buf) + " (raw " + RawOf(x).get_str(16) + ")";
}

// --- Checking a result ---------------------------------------------------------------------------

// FNV-1a over the bytes of the raw words.
template <class X>
void Fnv(std::uint64_t& h, const X& x) {
  for (const auto w : detail::WordsOf(x.Raw())) {
    for (unsigned b = 0; b < sizeof(w); ++b) {
      h = (h ^ ((static_cast<std::uint64_t>(w) >> (8 * b)) & 0xFF)) * 1099511628211u;
    }
  }
}

// The results of one function at one type: every failure is reported, the worst distance from
// the exact value (in units of the last place, saturated results left out) is printed at the
// end, and every result goes into a digest (FNV-1a over the raw words).
template <class X>
struct Tally {
  std::string name;
  double worst = 0;
  int count = 0;
  std::uint64_t digest = 1469598103934665603u;

  explicit Tally(std::string n) : name(std::move(n)) {}
  Tally(const Tally&) = delete;
  Tally& operator=(const Tally&) = delete;
  ~Tally() {
    std::printf("  %-8s worst %.3f ulp over %d arguments\n", name.c_str(), worst, count);
  }

  void Digest(const X& got) { Fnv(digest, got); }

  // got against the exact value, given as MPFR's rounding `exact` with its ternary value.
  void Check(const X& got, const mpfr_t exact, int ternary, const std::string& args) {
    ++count;
    Digest(got);
    const mpz_class most = Pow2(X::BITS - 1) - 1, least = -Pow2(X::BITS - 1);
    Real scaled(mpfr_get_prec(exact) + 8);
    mpfr_mul_2ui(scaled.v, exact, X::F, MPFR_RNDN);  // exact
    mpz_class lo, hi;
    const bool far =
        mpfr_inf_p(exact) || (mpfr_regular_p(exact) && mpfr_get_exp(exact) > X::I + 1);
    if (far) {
      // far beyond the range (or beyond MPFR's exponents)
      lo = hi = mpfr_sgn(exact) > 0 ? most : least;
    } else {
      mpfr_get_z(lo.get_mpz_t(), scaled.v, MPFR_RNDD);
      mpfr_get_z(hi.get_mpz_t(), scaled.v, MPFR_RNDU);
    }
    if (lo == hi && ternary != 0) {  // MPFR's value is a fixed value; the exact one is beside it
      if (ternary > 0) lo -= 1;
      else hi += 1;
    }
    const bool beyond = far || hi > most || lo < least;
    lo = std::clamp(lo, least, most);
    hi = std::clamp(hi, least, most);
    const mpz_class raw = RawOf(got);
    if (raw != lo && raw != hi) {
      ADD_FAILURE() << name << "(" << args << ") = " << Text(got) << ", want raw "
                    << lo.get_str(16) << " or " << hi.get_str(16);
    }
    if (!beyond && mpfr_number_p(exact)) {
      Real diff(mpfr_get_prec(exact) + 8);
      mpfr_set_z(diff.v, raw.get_mpz_t(), MPFR_RNDN);
      mpfr_sub(diff.v, diff.v, scaled.v, MPFR_RNDN);
      worst = std::max(worst, std::fabs(mpfr_get_d(diff.v, MPFR_RNDN)));
    }
  }
  // got against a result fixed by the domain rules.
  void Expect(const X& got, const X& want, const std::string& args) {
    ++count;
    Digest(got);
    if (!(got == want)) {
      ADD_FAILURE() << name << "(" << args << ") = " << Text(got) << ", want " << Text(want);
    }
  }
};

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// The function under test through a pointer: one instantiation of each check per type.
template <class X>
void CheckUnary(Tally<X>& t, X (*f)(const X&), Unary ref, const X& x) {
  Real a(kPrec<X>), r(kPrec<X>);
  SetExact(a.v, x);
  const int ternary = ref(r.v, a.v, MPFR_RNDN);
  t.Check(f(x), r.v, ternary, Text(x));
}
template <class X>
void CheckBinary(Tally<X>& t, X (*f)(const X&, const X&), Binary ref, const X& x, const X& y) {
  Real a(kPrec<X>), b(kPrec<X>), r(kPrec<X>);
  SetExact(a.v, x);
  SetExact(b.v, y);
  const int ternary = ref(r.v, a.v, b.v, MPFR_RNDN);
  t.Check(f(x, y), r.v, ternary, Text(x) + ", " + Text(y));
}

// --- Arguments -----------------------------------------------------------------------------------

// A raw value of `length` random bits (the top one set) and random sign.
template <class X>
X RandomOfLength(unsigned length, bool allow_negative = true) {
  mpz_class v = UValue(RandomValue<typename X::raw_type::unsigned_type>());
  v = Mod2(v, length - 1) + Pow2(length - 1);
  if (allow_negative && (Rng()() & 1) != 0) v = -v;
  return FromRawValue<X>(v);
}
// `count` values of every magnitude: a random length from 1 to BITS - 1, random sign.
template <class X>
std::vector<X> RandomMagnitudes(int count, bool allow_negative = true) {
  std::vector<X> v;
  for (int i = 0; i < count; ++i) {
    v.push_back(RandomOfLength<X>(1 + static_cast<unsigned>(Rng()() % (X::BITS - 1)),
                                  allow_negative));
  }
  return v;
}
// `count` values of lengths lo..hi.
template <class X>
std::vector<X> RandomLengths(int count, unsigned lo, unsigned hi, bool allow_negative = true) {
  std::vector<X> v;
  for (int i = 0; i < count; ++i) {
    v.push_back(RandomOfLength<X>(lo + static_cast<unsigned>(Rng()() % (hi - lo + 1)),
                                  allow_negative));
  }
  return v;
}

// Zero, one unit, one, two, a half, the ends of the range and their neighbours, and powers of
// two across the range, of both signs.
template <class X>
std::vector<X> EdgeArguments() {
  const X unit = X::FromRaw(typename X::raw_type(1));
  std::vector<X> v = {X(), unit, -unit, X(1), X(-1), X(2), X(-2), X(1) / 2, X(-1) / 2,
                      X(1) + unit, X(1) - unit, X::Largest(), X::MostNegative(),
                      X::Largest() - unit, X::MostNegative() + unit};
  for (unsigned k = 1; k < X::BITS - 1; k += 7) {
    const X p = FromRawValue<X>(Pow2(k));
    v.insert(v.end(), {p, -p, p + unit, p - unit});
  }
  return v;
}

// n · pi/2 rounded to the fixed value, and its neighbours, for small and huge n.
template <class X>
std::vector<X> NearHalfPiMultiples() {
  std::vector<mpz_class> ns = {1, 2, 3, 4, 5, 7, 10, 100, 355, 1000};
  for (unsigned k = 8; k + 2 < X::BITS / 2; k += 9) ns.push_back(Pow2(k) + 1);
  for (int i = 0; i < 8; ++i) {
    ns.push_back(Floor2(UValue(RandomValue<typename X::raw_type>()), X::F + 2));
  }
  const X unit = X::FromRaw(typename X::raw_type(1));
  std::vector<X> v;
  Real pi(kPrec<X> + X::BITS);
  for (const mpz_class& n : ns) {
    mpfr_const_pi(pi.v, MPFR_RNDN);
    mpfr_mul_z(pi.v, pi.v, n.get_mpz_t(), MPFR_RNDN);
    mpfr_mul_2ui(pi.v, pi.v, X::F - 1, MPFR_RNDN);
    mpz_class raw;
    mpfr_get_z(raw.get_mpz_t(), pi.v, MPFR_RNDN);
    if (raw >= Pow2(X::BITS - 1) - 1) continue;
    const X c = FromRawValue<X>(raw);
    v.insert(v.end(), {c, c + unit, c - unit, -c, -c - unit});
  }
  return v;
}

template <class X>
class Elementary : public ::testing::Test {};
#if NUMBERS_HALF_WORD_ARITHMETIC
// The half-word build changes the working words' products and quotients alone, which depend on
// the fraction bits F and not on the type's word: one type of each F.
using FixTypes = ::testing::Types<dblfix<16>, dblfix<32>, dblfix<64>, quadfix<64>>;
#else
using FixTypes = ::testing::Types<NUMBERS_TEST_FAMILIES(dblfix), NUMBERS_TEST_FAMILIES(quadfix)>;
#endif
TYPED_TEST_SUITE(Elementary, FixTypes);

template <class X>
void Banner(const char* family) {
  std::printf("%s at F = %u, words of %u bits:\n", family, X::F, X::W);
}

// --- exp, exp2, pow ------------------------------------------------------------------------------

TYPED_TEST(Elementary, ExpExp2Pow) {
  using X = TypeParam;
  constexpr unsigned F = X::F;
  Banner<X>("exp, exp2, pow");
  std::vector<X> args = EdgeArguments<X>();
  for (const X& x : RandomMagnitudes<X>(600)) args.push_back(x);
  // Where the results are in range and need every bit: |x| up to about F ln 2.
  for (const X& x : RandomLengths<X>(1000, F - 6, F + 7)) args.push_back(x);
  for (int k = -static_cast<int>(F) - 2; k < static_cast<int>(F); k += 5) args.push_back(X(k));
  {
    Tally<X> t("exp");
    for (const X& x : args) CheckUnary<X>(t, [](const X& a) { return exp(a); }, mpfr_exp, x);
    t.Expect(exp(X()), X(1), "0");
  }
  {
    Tally<X> t("exp2");
    for (const X& x : args) CheckUnary<X>(t, [](const X& a) { return exp2(a); }, mpfr_exp2, x);
    for (int k = -static_cast<int>(F); k < static_cast<int>(F) - 1; k += 3) {
      t.Expect(exp2(X(k)), FromRawValue<X>(Pow2(static_cast<unsigned>(static_cast<int>(F) + k))),
               std::to_string(k));
    }
  }
  Tally<X> t("pow");
  X (*pow_of)(const X&, const X&) = [](const X& a, const X& b) { return pow(a, b); };
  // Positive bases of every magnitude, with exponents that put y log2 x anywhere in range.
  for (const X& x : RandomMagnitudes<X>(800, false)) {
    const double l = std::log2(static_cast<double>(x));
    const double e = (static_cast<double>(Rng()() % 2000) / 1000.0 - 1.0) * F;
    const X y = l == 0 ? X(3) : X::FromDouble(e / l);
    CheckBinary(t, pow_of, mpfr_pow, x, y);
  }
  // Bases next to 1, with large exponents; exponents of every magnitude.
  const X unit = X::FromRaw(typename X::raw_type(1));
  for (const X& d : RandomLengths<X>(400, 1, F - 7)) {
    const double e = static_cast<double>(d);
    const X y = X::FromDouble((static_cast<double>(Rng()() % 2000) / 1000.0 - 1.0) * F / e);
    CheckBinary(t, pow_of, mpfr_pow, X(1) + d, y);
  }
  const std::vector<X> ys = RandomMagnitudes<X>(40);
  for (std::size_t i = 0; i < ys.size(); ++i) {
    CheckBinary(t, pow_of, mpfr_pow, RandomMagnitudes<X>(1, false)[0], ys[i]);
    CheckBinary(t, pow_of, mpfr_pow, X(1) + unit * static_cast<int>(i + 1), ys[i]);
  }
  // Integer exponents of negative bases; results that are exactly representable.
  for (int n = -5; n <= 12; ++n) {
    CheckBinary(t, pow_of, mpfr_pow, X(-3) / 2, X(n));
    CheckBinary(t, pow_of, mpfr_pow, -RandomMagnitudes<X>(1, false)[0], X(n));
  }
  t.Expect(pow(X(2), X(10)), X(1024), "2, 10");
  t.Expect(pow(X(4), X(1) / 2), X(2), "4, 1/2");
  t.Expect(pow(X(-2), X(3)), X(-8), "-2, 3");
  t.Expect(pow(X(-2), X(static_cast<int>(F) - 1)), X::MostNegative(), "-2, F - 1");
  t.Expect(pow(X(9), X(1) / 2), X(3), "9, 1/2");
  t.Expect(pow(X(1) / 4, X(-2)), X(16), "1/4, -2");
  t.Expect(pow(X(7) / 3, X(1)), X(7) / 3, "7/3, 1");
  t.Expect(pow(X(1), X::Largest()), X(1), "1, largest");
  // The domain rules: x^0 = 1, 0^y, negative bases with fractional exponents.
  t.Expect(pow(X(), X()), X(1), "0, 0");
  t.Expect(pow(X(-5), X()), X(1), "-5, 0");
  t.Expect(pow(X(), X(3)), X(), "0, 3");
  t.Expect(pow(X(), X(-3)), X::Largest(), "0, -3");
  t.Expect(pow(X(-2), X(1) / 2), X(), "-2, 1/2");
  t.Expect(pow(X(-2), X(3) + unit), X(), "-2, 3 + unit");
  // Overflow and underflow.
  t.Expect(exp(X::Largest()), X::Largest(), "exp largest");
  t.Expect(exp(X::MostNegative()), X(), "exp most negative");
  t.Expect(exp2(X(static_cast<int>(F) - 1)), X::Largest(), "exp2 F - 1");
  t.Expect(pow(X(3), X::Largest()), X::Largest(), "3, largest");
  t.Expect(pow(X(-3), X(static_cast<int>(F) + 1)), X::MostNegative(), "-3, F + 1");
  t.Expect(pow(X(3), X::MostNegative()), X(), "3, most negative");
}

// --- log, log2, log10 ----------------------------------------------------------------------------

int Log10Of(mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t rnd) { return mpfr_log10(r, a, rnd); }

TYPED_TEST(Elementary, Logarithms) {
  using X = TypeParam;
  constexpr unsigned F = X::F;
  Banner<X>("log, log2, log10");
  std::vector<X> args;
  for (const X& x : EdgeArguments<X>()) {
    if (x > X()) args.push_back(x);
  }
  for (const X& x : RandomMagnitudes<X>(1600, false)) args.push_back(x);
  const X unit = X::FromRaw(typename X::raw_type(1));
  for (const X& d : RandomLengths<X>(240, 1, F - 4)) args.push_back(X(1) + d);  // near 1
  for (X p = X(1); p < X::Largest() / 10; p = p * 10) args.push_back(p);
  const struct {
    const char* name;
    X (*f)(const X&);
    Unary ref;
  } cases[] = {{"log", [](const X& a) { return log(a); }, mpfr_log},
               {"log2", [](const X& a) { return log2(a); }, mpfr_log2},
               {"log10", [](const X& a) { return log10(a); }, Log10Of}};
  for (const auto& c : cases) {
    Tally<X> t(c.name);
    for (const X& x : args) CheckUnary(t, c.f, c.ref, x);
    // Outside the domain: the limit at 0.
    for (const X& x : {X(), -unit, X(-1), X::MostNegative()}) {
      t.Expect(c.f(x), X::MostNegative(), Text(x));
    }
  }
  // Exact results.
  for (int k = -static_cast<int>(F); k < static_cast<int>(F) - 1; ++k) {
    EXPECT_TRUE(log2(FromRawValue<X>(Pow2(static_cast<unsigned>(static_cast<int>(F) + k)))) == X(k))
        << k;
  }
  EXPECT_TRUE(log(X(1)) == X() && log10(X(1)) == X() && log10(X(100)) == X(2));
}

// --- sin, cos, tan -------------------------------------------------------------------------------

TYPED_TEST(Elementary, SinCosTan) {
  using X = TypeParam;
  Banner<X>("sin, cos, tan");
  std::vector<X> args = EdgeArguments<X>();
  for (const X& x : RandomMagnitudes<X>(1200)) args.push_back(x);
  for (const X& x : RandomLengths<X>(400, 1, X::F + 3)) args.push_back(x);
  for (const X& x : NearHalfPiMultiples<X>()) args.push_back(x);
  const struct {
    const char* name;
    X (*f)(const X&);
    Unary ref;
  } cases[] = {{"sin", [](const X& a) { return sin(a); }, mpfr_sin},
               {"cos", [](const X& a) { return cos(a); }, mpfr_cos},
               {"tan", [](const X& a) { return tan(a); }, mpfr_tan}};
  for (const auto& c : cases) {
    Tally<X> t(c.name);
    for (const X& x : args) CheckUnary(t, c.f, c.ref, x);
  }
  EXPECT_TRUE(sin(X()) == X() && cos(X()) == X(1) && tan(X()) == X());
}

// --- asin, acos, atan, atan2 ---------------------------------------------------------------------

TYPED_TEST(Elementary, InverseTrigonometric) {
  using X = TypeParam;
  constexpr unsigned F = X::F;
  Banner<X>("asin, acos, atan, atan2");
  const X unit = X::FromRaw(typename X::raw_type(1));
  std::vector<X> unit_args = {X(), unit, -unit, X(1), X(-1), X(1) - unit, X(-1) + unit,
                              X(1) / 2, X(-1) / 2};
  for (const X& x : RandomLengths<X>(600, 1, F)) unit_args.push_back(x);
  for (const X& d : RandomLengths<X>(200, 1, F - 2, false)) {  // next to ±1
    unit_args.push_back(X(1) - d);
    unit_args.push_back(d - X(1));
  }
  const struct {
    const char* name;
    X (*f)(const X&);
    Unary ref;
    X at_one, at_minus_one;
  } cases[] = {{"asin", [](const X& a) { return asin(a); }, mpfr_asin, asin(X(1)), -asin(X(1))},
               {"acos", [](const X& a) { return acos(a); }, mpfr_acos, X(), acos(X(-1))}};
  for (const auto& c : cases) {
    Tally<X> t(c.name);
    for (const X& x : unit_args) CheckUnary(t, c.f, c.ref, x);
    // Beyond ±1 the argument is clamped.
    for (const X& x : {X(1) + unit, X(2), X::Largest()}) t.Expect(c.f(x), c.at_one, Text(x));
    for (const X& x : {X(-1) - unit, X(-2), X::MostNegative()}) {
      t.Expect(c.f(x), c.at_minus_one, Text(x));
    }
  }
  std::vector<X> args = EdgeArguments<X>();
  for (const X& x : RandomMagnitudes<X>(1200)) args.push_back(x);
  {
    Tally<X> t("atan");
    for (const X& x : args) CheckUnary<X>(t, [](const X& a) { return atan(a); }, mpfr_atan, x);
  }
  Tally<X> t("atan2");
  X (*atan2_of)(const X&, const X&) = [](const X& y, const X& x) { return atan2(y, x); };
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    CheckBinary(t, atan2_of, mpfr_atan2, args[i], args[i + 1]);
    CheckBinary(t, atan2_of, mpfr_atan2, args[i + 1], args[i]);
  }
  for (const X& a : {X(), unit, X(1), X::Largest(), X::MostNegative()}) {
    for (const X& b : {X(), -unit, X(-1), X::Largest(), X::MostNegative()}) {
      if (!a.IsZero() || !b.IsZero()) CheckBinary(t, atan2_of, mpfr_atan2, a, b);
    }
  }
  t.Expect(atan2(X(), X()), X(), "0, 0");
  t.Expect(atan2(X(), X(-1)), acos(X(-1)), "0, -1");
}

// --- cbrt, sqrt ----------------------------------------------------------------------------------

TYPED_TEST(Elementary, Roots) {
  using X = TypeParam;
  Banner<X>("cbrt, sqrt");
  std::vector<X> args = EdgeArguments<X>();
  for (const X& x : RandomMagnitudes<X>(1200)) args.push_back(x);
  {
    Tally<X> t("cbrt");
    for (const X& x : args) CheckUnary<X>(t, [](const X& a) { return cbrt(a); }, mpfr_cbrt, x);
    for (int k = -20; k <= 20; ++k) t.Expect(cbrt(X(k * k * k)), X(k), std::to_string(k) + "^3");
    t.Expect(cbrt(X(27) / 8), X(3) / 2, "27/8");
  }
  Tally<X> t("sqrt");
  for (const X& x : args) {
    if (x >= X()) {
      CheckUnary<X>(t, [](const X& a) { return sqrt(a); }, mpfr_sqrt, x);
    } else {
      t.Expect(sqrt(x), X(), Text(x));
    }
  }
}

// --- The same bits in every build ----------------------------------------------------------------

// A digest of every function's results over a fixed set of arguments, the same in the default
// and the half-word build: the digests below are the default build's, one type of each F (the
// types of one F have the same digest: quadfix<16> that of dblfix<32>, quadfix<32> that of
// dblfix<64>).
template <class X>
std::uint64_t DigestOfResults() {
  std::mt19937_64 rng(77);
  std::uint64_t digest = 1469598103934665603u;
  for (int i = 0; i < 60; ++i) {
    const auto length = 1 + static_cast<unsigned>(rng() % (X::BITS - 1));
    mpz_class v = 0;
    for (int k = 0; k < 4; ++k) v = v * Pow2(64) + static_cast<unsigned long>(rng());
    v = Mod2(v, length - 1) + Pow2(length - 1);
    const X x = FromRawValue<X>((rng() & 1) != 0 ? -v : v);
    const X y = FromRawValue<X>(Mod2(v, X::F + 3) - Pow2(X::F + 2));  // |y| < 4
    for (const X& r : {exp(y), exp2(y), log(x), log2(x), log10(x), pow(x, y), sin(x), cos(x),
                       tan(x), asin(y / 4), acos(y / 4), atan(x), atan2(x, y), cbrt(x), sqrt(x)}) {
      Fnv(digest, r);
    }
  }
  return digest;
}

TEST(Elementary, SameBitsInEveryBuild) {
  const std::uint64_t want[] = {0xbfabedf5eff0c71b, 0xd582c09982e8b5f3, 0xd0f4a07dd876643e,
                                0x7a213283d75674b0};
  const std::uint64_t got[] = {DigestOfResults<dblfix<16>>(), DigestOfResults<dblfix<32>>(),
                               DigestOfResults<dblfix<64>>(), DigestOfResults<quadfix<64>>()};
  for (std::size_t i = 0; i < std::size(got); ++i) {
    EXPECT_EQ(got[i], want[i]) << i << ": 0x" << std::hex << got[i];
  }
}

// --- Constant evaluation -------------------------------------------------------------------------

template <class X>
void CheckConstantEvaluation() {
  constexpr X kHalf = X(1) / 2, kThree = X(3);
  constexpr X kResults[] = {exp(kHalf), log(kThree), sin(kThree), atan(kThree), pow(kThree, kHalf),
                            tan(X(11)), asin(kHalf), cbrt(kThree)};
  static_assert(exp(X()) == X(1) && log2(X(8)) == X(3) && sin(X()) == X() && cbrt(X(-8)) == X(-2));
  static_assert(kResults[0] > X(1) && kResults[1] > X(1) && kResults[4] > X(1));
  // Every constant result is the run-time one.
  X half = kHalf, three = kThree;
  const X results[] = {exp(half),  log(three),  sin(three), atan(three), pow(three, half),
                       tan(X(11)), asin(half), cbrt(three)};
  for (std::size_t i = 0; i < std::size(results); ++i) EXPECT_TRUE(results[i] == kResults[i]) << i;
}

TEST(Elementary, ConstantEvaluation) {
  CheckConstantEvaluation<dblfix<32>>();
  CheckConstantEvaluation<quadfix<64>>();
}

// --- The tables ----------------------------------------------------------------------------------

// The first words of floor(v · 2^(64K - int_bits)), most significant first.
void ExpectWords(const std::uint64_t* words, std::size_t count, const mpfr_t v, unsigned int_bits,
                 const std::string& what) {
  Real s(2000);
  mpfr_mul_2ui(s.v, v, static_cast<unsigned long>(64 * count - int_bits), MPFR_RNDN);
  mpz_class z;
  mpfr_get_z(z.get_mpz_t(), s.v, MPFR_RNDD);
  for (std::size_t i = 0; i < count; ++i) {
    const mpz_class w = Mod2(Floor2(z, static_cast<unsigned>(64 * (count - 1 - i))), 64);
    EXPECT_EQ(w, mpz_class(static_cast<unsigned long>(words[i]))) << what << " word " << i;
  }
}

TEST(Elementary, TablesAgainstMpfr) {
  namespace E = detail::elementary;
  Real v(2000), a(2000);
  mpfr_const_log2(v.v, MPFR_RNDN);
  ExpectWords(E::kLn2, 8, v.v, 1, "ln 2");
  mpfr_ui_div(a.v, 1, v.v, MPFR_RNDN);
  ExpectWords(E::kLog2E, 8, a.v, 1, "log2 e");
  mpfr_set_ui(a.v, 10, MPFR_RNDN);
  mpfr_log(a.v, a.v, MPFR_RNDN);
  mpfr_div(v.v, v.v, a.v, MPFR_RNDN);
  ExpectWords(E::kLog10Of2, 8, v.v, 1, "log10 2");
  mpfr_ui_div(v.v, 1, a.v, MPFR_RNDN);
  ExpectWords(E::kLog10OfE, 8, v.v, 1, "log10 e");
  mpfr_const_pi(v.v, MPFR_RNDN);
  mpfr_div_2ui(a.v, v.v, 1, MPFR_RNDN);
  ExpectWords(E::kHalfPi, 8, a.v, 1, "pi/2");
  mpfr_ui_div(a.v, 2, v.v, MPFR_RNDN);
  ExpectWords(E::kTwoOverPi, 12, a.v, 0, "2/pi");
  for (int j = 0; j < 64; ++j) {
    mpfr_set_si(a.v, j, MPFR_RNDN);
    mpfr_div_2ui(a.v, a.v, 6, MPFR_RNDN);
    mpfr_exp2(v.v, a.v, MPFR_RNDN);
    ExpectWords(E::kExp2Table[j], 5, v.v, 1, "2^(j/64), j = " + std::to_string(j));
  }
  for (int j = 0; j < 64; ++j) {
    mpfr_set_si(a.v, j, MPFR_RNDN);
    mpfr_div_2ui(a.v, a.v, 12, MPFR_RNDN);
    mpfr_exp2(v.v, a.v, MPFR_RNDN);
    ExpectWords(E::kExp2FineTable[j], 5, v.v, 1, "2^(j/4096), j = " + std::to_string(j));
  }
  for (int j = 0; j < 128; ++j) {
    // c_j · (1 + j/128) >= 1 with the least c_j of nine bits, and -ln c_j.
    const unsigned c = E::kLogScale[static_cast<std::size_t>(j)];
    EXPECT_TRUE(c * (128u + static_cast<unsigned>(j)) >= 65536u &&
                (c - 1) * (128u + static_cast<unsigned>(j)) < 65536u) << j;
    mpfr_set_ui(a.v, 512, MPFR_RNDN);
    mpfr_div_ui(a.v, a.v, c, MPFR_RNDN);
    mpfr_log(v.v, a.v, MPFR_RNDN);
    ExpectWords(E::kLogTable[j], 5, v.v, 1, "-ln c_j, j = " + std::to_string(j));
  }
  for (int i = 0; i < 49; ++i) {
    // The same for d_i and the fine steps of 1/4096.
    const unsigned d = E::kLogFineScale[static_cast<std::size_t>(i)];
    EXPECT_TRUE(d * (4096u + static_cast<unsigned>(i)) >= 16777216u &&
                (d - 1) * (4096u + static_cast<unsigned>(i)) < 16777216u) << i;
    mpfr_set_ui(a.v, 4096, MPFR_RNDN);
    mpfr_div_ui(a.v, a.v, d, MPFR_RNDN);
    mpfr_log(v.v, a.v, MPFR_RNDN);
    ExpectWords(E::kLogFineTable[i], 5, v.v, 1, "-ln d_i, i = " + std::to_string(i));
  }
  for (int j = 0; j <= 64; ++j) {
    mpfr_set_si(a.v, j, MPFR_RNDN);
    mpfr_div_2ui(a.v, a.v, 6, MPFR_RNDN);
    mpfr_atan(v.v, a.v, MPFR_RNDN);
    ExpectWords(E::kAtanTable[j], 3, v.v, 1, "atan(j/64), j = " + std::to_string(j));
  }
}

}  // namespace
}  // namespace numbers::inttest
