// The byte images and the <bit> functions: the images of every integer type against GMP's
// mpz_export and mpz_import, and each <bit> function against the standard one on the native
// unsigned integer of the same width (32 and 64 bits) or against GMP (128 and 256 bits).
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "numbers/bit.h"
#include "std_types.h"

namespace numbers::inttest {
namespace {

template <class T>
class Bytes : public ::testing::Test {};
TYPED_TEST_SUITE(Bytes, AllIntegers, StdTypeNames);

template <class T>
class BitFunctions : public ::testing::Test {};
TYPED_TEST_SUITE(BitFunctions, AllUnsigned, StdTypeNames);

// GMP's big-endian image of the bits of x, zeros in front to sizeof(T) bytes.
template <class T>
std::array<unsigned char, sizeof(T)> GmpBigEndian(const T& x) {
  std::array<unsigned char, sizeof(T)> image{}, tmp{};
  std::size_t count = 0;
  mpz_export(tmp.data(), &count, 1, 1, 0, 0, UValue(x).get_mpz_t());
  std::copy_n(tmp.begin(), count, image.end() - static_cast<std::ptrdiff_t>(count));
  return image;
}
// The value of the bytes, read with the most significant first (order 1) or last (order -1).
template <class T>
T GmpImport(const std::array<unsigned char, sizeof(T)>& bytes, int order) {
  mpz_class v;
  mpz_import(v.get_mpz_t(), bytes.size(), order, 1, 0, 0, bytes.data());
  return FromMpz<T>(v);
}

TYPED_TEST(Bytes, ImagesAgainstGmp) {
  using T = TypeParam;
  using Image = std::array<unsigned char, sizeof(T)>;
  for (const T& x : EdgeValues<T>(200)) {
    const Image big = GmpBigEndian(x);
    Image little = big;
    std::reverse(little.begin(), little.end());
    Image got{};
    StoreBigEndian(x, got);
    EXPECT_EQ(got, big) << Show(x);
    StoreLittleEndian(x, got);
    EXPECT_EQ(got, little) << Show(x);
    EXPECT_EQ(LoadBigEndian<T>(big), x);
    EXPECT_EQ(LoadLittleEndian<T>(little), x);
    // Reversed bytes: the big-endian image read least significant first.
    EXPECT_EQ(byteswap(x), GmpImport<T>(big, -1)) << Show(x);
  }
  // Random images read back as GMP reads them.
  for (int i = 0; i < 200; ++i) {
    Image bytes;
    for (auto& b : bytes) b = static_cast<unsigned char>(Rng()());
    EXPECT_EQ(LoadBigEndian<T>(bytes), GmpImport<T>(bytes, 1));
    EXPECT_EQ(LoadLittleEndian<T>(bytes), GmpImport<T>(bytes, -1));
  }
}

// The image of x through every view of each byte type (a C array, a std::array, a span of
// static extent into a longer buffer, const for the loads, and the unchecked pointer), landing
// in exactly its sizeof(T) bytes: the guard bytes around it keep their value. Returns the
// views that went wrong.
template <class T, class Byte>
std::string ViewsThatFail(const T& x) {
  using Image = std::array<unsigned char, sizeof(T)>;
  const Image big = GmpBigEndian(x);
  Image little = big;
  std::reverse(little.begin(), little.end());
  std::string failed;
  const auto check = [&](bool ok, const char* view) {
    if (!ok) failed = failed + " " + view;
  };
  const auto holds = [](const Byte* p, const Image& want) {
    return std::memcmp(p, want.data(), sizeof(T)) == 0;
  };

  Byte array[sizeof(T)];
  StoreBigEndian(x, array);
  check(holds(array, big) && LoadBigEndian<T>(std::as_const(array)) == x, "C array, big");
  StoreLittleEndian(x, array);
  check(holds(array, little) && LoadLittleEndian<T>(array) == x, "C array, little");

  std::array<Byte, sizeof(T)> std_array{};
  StoreLittleEndian(x, std_array);
  check(holds(std_array.data(), little) && LoadLittleEndian<T>(std::as_const(std_array)) == x,
        "std::array");

  const Byte guard = static_cast<Byte>(0x5a);
  std::array<Byte, sizeof(T) + 2> guarded;
  guarded.fill(guard);
  const auto unguarded = [&] { return guarded.front() == guard && guarded.back() == guard; };
  const std::span<Byte, sizeof(T)> inner = std::span(guarded).template subspan<1, sizeof(T)>();
  StoreBigEndian(x, inner);
  check(holds(inner.data(), big) && unguarded() && LoadBigEndian<T>(inner) == x &&
            LoadBigEndian<T>(std::span<const Byte, sizeof(T)>(inner)) == x,
        "span");
  unchecked::StoreLittleEndian(x, guarded.data() + 1);
  check(holds(inner.data(), little) && unguarded() &&
            unchecked::LoadLittleEndian<T>(std::as_const(guarded).data() + 1) == x,
        "unchecked, little");
  unchecked::StoreBigEndian(x, inner.data());
  check(holds(inner.data(), big) && unchecked::LoadBigEndian<T>(inner.data()) == x,
        "unchecked, big");
  return failed;
}

// The byte type changes nothing but the cast of each byte, so each type of number takes one of
// them in turn (by its word width), and every byte type meets both shapes and readings.
template <class T>
using ByteFor =
    std::conditional_t<T::W == 16, char, std::conditional_t<T::W == 32, std::byte, unsigned char>>;

TYPED_TEST(Bytes, EveryViewOfEveryByteTypeAndConstantEvaluation) {
  using T = TypeParam;
  for (const T& x : EdgeValues<T>(4)) {
    EXPECT_EQ((ViewsThatFail<T, ByteFor<T>>(x)), "") << Show(x);
  }

  // 0x0102 in the lowest bytes: its image at compile time, in either order.
  constexpr auto image = [] {
    std::array<unsigned char, 2 * sizeof(T)> b{};
    StoreBigEndian(detail::FromLowWord<T>(0x0102), std::span(b).template first<sizeof(T)>());
    StoreLittleEndian(detail::FromLowWord<T>(0x0102), std::span(b).template last<sizeof(T)>());
    return b;
  }();
  static_assert(image[sizeof(T) - 2] == 1 && image[sizeof(T) - 1] == 2 && image[0] == 0);
  static_assert(image[sizeof(T)] == 2 && image[sizeof(T) + 1] == 1);
  static_assert(LoadBigEndian<T>(std::span(image).template first<sizeof(T)>()) ==
                detail::FromLowWord<T>(0x0102));
  static_assert(byteswap(byteswap(detail::FromLowWord<T>(0x0102))) == detail::FromLowWord<T>(0x0102));
}

// Which arguments the four names take: exactly sizeof(T) bytes in a view whose type says so,
// const ones for the loads only; never a shorter or longer array, a span of run-time length, a
// container or a bare pointer, which only the unchecked names take.
template <class T, class R>
concept BigLoad = requires(R&& r) { LoadBigEndian<T>(std::forward<R>(r)); };
template <class T, class R>
concept LittleLoad = requires(R&& r) { LoadLittleEndian<T>(std::forward<R>(r)); };
template <class T, class R>
concept BigStore = requires(const T& x, R&& r) { StoreBigEndian(x, std::forward<R>(r)); };
template <class T, class R>
concept LittleStore = requires(const T& x, R&& r) { StoreLittleEndian(x, std::forward<R>(r)); };
template <class T, class R>
concept Loads = BigLoad<T, R> && LittleLoad<T, R>;
template <class T, class R>
concept Stores = BigStore<T, R> && LittleStore<T, R>;
template <class T, class R>
concept LoadsOrStores = BigLoad<T, R> || LittleLoad<T, R> || BigStore<T, R> || LittleStore<T, R>;

template <class T, class Byte>
constexpr bool BindsExactlyTheFixedViews() {
  constexpr std::size_t n = sizeof(T);
  using Array = Byte[n];
  static_assert(Loads<T, Array&> && Loads<T, const Array&> && Loads<T, std::array<Byte, n>&> &&
                Loads<T, const std::array<Byte, n>&> && Loads<T, std::span<Byte, n>> &&
                Loads<T, std::span<const Byte, n>>);
  static_assert(Stores<T, Array&> && Stores<T, std::array<Byte, n>&> &&
                Stores<T, std::span<Byte, n>> && Stores<T, const std::span<Byte, n>&>);
  static_assert(!BigStore<T, const Array&> && !LittleStore<T, const std::array<Byte, n>&> &&
                !BigStore<T, std::span<const Byte, n>>);
  static_assert(!LoadsOrStores<T, Byte(&)[n - 1]> && !LoadsOrStores<T, Byte(&)[n + 1]> &&
                !LoadsOrStores<T, std::array<Byte, n - 1>&> &&
                !LoadsOrStores<T, std::span<Byte, n + 1>> && !LoadsOrStores<T, std::span<Byte>> &&
                !LoadsOrStores<T, std::span<const Byte>> && !LoadsOrStores<T, Byte*> &&
                !LoadsOrStores<T, const Byte*> && !LoadsOrStores<T, std::vector<Byte>&>);
  static_assert(requires(const T& x, Byte* p) {
    unchecked::LoadBigEndian<T>(p);
    unchecked::LoadLittleEndian<T>(static_cast<const Byte*>(p));
    unchecked::StoreBigEndian(x, p);
    unchecked::StoreLittleEndian(x, p);
  });
  return true;
}

TYPED_TEST(Bytes, TakeExactlyTheirBytes) {
  using T = TypeParam;
  static_assert(BindsExactlyTheFixedViews<T, unsigned char>() &&
                BindsExactlyTheFixedViews<T, char>() && BindsExactlyTheFixedViews<T, std::byte>());
  // Other element types are not bytes.
  static_assert(!LoadsOrStores<T, signed char(&)[sizeof(T)]> &&
                !LoadsOrStores<T, std::array<std::uint16_t, sizeof(T) / 2>&> &&
                !LoadsOrStores<T, std::array<std::uint64_t, sizeof(T) / 8>&>);
}

// The result of every <bit> function at x and at the rotation counts below.
struct BitResults {
  int popcount, countl_zero, countr_zero, countl_one, countr_one, bit_width;
  bool has_single_bit;
  mpz_class bit_floor, bit_ceil;
  std::vector<mpz_class> rotl, rotr;
  bool operator==(const BitResults&) const = default;
};

template <class T>
std::vector<int> RotationCounts() {
  const int bits = static_cast<int>(T::BITS), w = static_cast<int>(T::W);
  return {INT_MIN, -bits - 1, -bits, -w - 1, -1, 0, 1, 3, w - 1, w, w + 1, bits - 1, bits,
          bits + 1, 2 * bits + 5, INT_MAX};
}

template <class T>
BitResults Library(const T& x) {
  BitResults r{popcount(x),   countl_zero(x),        countr_zero(x),       countl_one(x),
               countr_one(x), bit_width(x),          has_single_bit(x),    UValue(bit_floor(x)),
               UValue(bit_ceil(x)), {}, {}};
  for (int s : RotationCounts<T>()) {
    r.rotl.push_back(UValue(rotl(x, s)));
    r.rotr.push_back(UValue(rotr(x, s)));
  }
  return r;
}

// The count as the native rotations take it: the standard's int, or the unsigned int of
// libc++ 16. Converted modulo 2^32, a count names the same rotation of a power-of-two width.
#ifdef _LIBCPP_VERSION
inline unsigned NativeCount(int s) { return static_cast<unsigned>(s); }
#else
inline int NativeCount(int s) { return s; }
#endif

// The standard functions on the native integer N of the same width.
template <class T, class N>
BitResults Native(const T& x) {
  const auto n = static_cast<N>(x);
  // Above 2^(BITS-1) the standard leaves bit_ceil undefined; the library wraps to 0.
  const bool ceil_fits = n <= (N{1} << (T::BITS - 1));
  BitResults r{std::popcount(n),    std::countl_zero(n), std::countr_zero(n),
               std::countl_one(n),  std::countr_one(n),  static_cast<int>(std::bit_width(n)),
               std::has_single_bit(n), mpz_class(std::bit_floor(n)),
               ceil_fits ? mpz_class(std::bit_ceil(n)) : mpz_class(0), {}, {}};
  for (int s : RotationCounts<T>()) {
    r.rotl.push_back(mpz_class(std::rotl(n, NativeCount(s))));
    r.rotr.push_back(mpz_class(std::rotr(n, NativeCount(s))));
  }
  return r;
}

// The same from GMP's bit operations on the value.
template <class T>
BitResults Gmp(const T& x) {
  constexpr unsigned kBits = T::BITS;
  const mpz_class v = UValue(x), ones = Pow2(kBits) - 1 - v;
  const auto width = [](const mpz_class& u) {
    return u == 0 ? 0 : static_cast<int>(mpz_sizeinbase(u.get_mpz_t(), 2));
  };
  // mpz_scan1 of zero and mpz_scan0 of all ones find no bit below the width: the width.
  const auto lowest = [](const mpz_class& u) {
    return u == 0 ? static_cast<int>(kBits) : static_cast<int>(mpz_scan1(u.get_mpz_t(), 0));
  };
  const int bw = width(v);
  const int ceil_width = v <= 1 ? 0 : width(v - 1);
  BitResults r{static_cast<int>(mpz_popcount(v.get_mpz_t())),
               static_cast<int>(kBits) - bw,
               lowest(v),
               static_cast<int>(kBits) - width(ones),
               lowest(ones),
               bw,
               mpz_popcount(v.get_mpz_t()) == 1,
               v == 0 ? mpz_class(0) : Pow2(static_cast<unsigned>(bw - 1)),
               Mod2(Pow2(static_cast<unsigned>(ceil_width)), kBits),
               {},
               {}};
  for (int s : RotationCounts<T>()) {
    const auto left = [&](long long k) {
      const auto c = static_cast<unsigned>(((k % kBits) + kBits) % kBits);
      return Mod2((v << c) | (v >> (kBits - c)), kBits);
    };
    r.rotl.push_back(left(s));
    r.rotr.push_back(left(-static_cast<long long>(s)));
  }
  return r;
}

TYPED_TEST(BitFunctions, AgainstNativeOrGmp) {
  using T = TypeParam;
  for (const T& x : EdgeValues<T>(200)) {
    BitResults want;
    if constexpr (T::BITS == 32) {
      want = Native<T, std::uint32_t>(x);
    } else if constexpr (T::BITS == 64) {
      want = Native<T, std::uint64_t>(x);
    } else {
      want = Gmp(x);
    }
    EXPECT_TRUE(Library(x) == want) << Show(x);
  }
  // Constant expressions, and the wrap of bit_ceil above the highest power of two.
  constexpr T one = detail::FromLowWord<T>(1), top = one << static_cast<int>(T::BITS - 1);
  static_assert(popcount(~T()) == static_cast<int>(T::BITS) && countr_zero(top) == static_cast<int>(T::BITS) - 1);
  static_assert(bit_ceil(top) == top && bit_ceil(top + one).IsZero() && bit_floor(~T()) == top);
  static_assert(rotl(top, 1) == one && rotr(one, 1) == top && rotl(one, -1) == top);
}

}  // namespace
}  // namespace numbers::inttest

#if !NUMBERS_TEST_WIDE_SAMPLE
// User code outside the library's namespace. Both namespaces open: std::numbers, the
// mathematical constants, makes a plain `using namespace numbers;` ambiguous after
// `using namespace std;`, so the directive names the global one.
namespace {

// An unqualified call of a byte image finds the checked names alone, which refuse a pointer:
// argument-dependent lookup does not look into numbers::unchecked.
template <class T, class P>
concept UnqualifiedStore = requires(const T& x, P p) { StoreBigEndian(x, p); };
static_assert(UnqualifiedStore<numbers::quaduint<64>, unsigned char (&)[32]> &&
              !UnqualifiedStore<numbers::quaduint<64>, unsigned char*>);

// Unqualified calls find the library's functions for its numbers and the standard ones for
// native integers, with both namespaces open and neither call ambiguous.
TEST(BitFunctionsLookup, StandardAndLibraryNamesSideBySide) {
  using namespace std;
  using namespace ::numbers;
  const unsigned n = 12;
  const dbluint<32> x = dbluint<32>(12u);
  EXPECT_EQ(popcount(n), popcount(x));
  EXPECT_EQ(countr_zero(n), countr_zero(x));
  EXPECT_EQ(static_cast<int>(bit_width(n)), bit_width(x));
  EXPECT_EQ(rotl(n, 30), static_cast<unsigned>(rotl(x, 62)));
  EXPECT_EQ(bit_ceil(n), static_cast<unsigned>(bit_ceil(x)));
}

}  // namespace
#endif
