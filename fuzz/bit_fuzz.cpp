// The bits-and-bytes target (bit.h) over a sample of both readings of every shape (fuzz.h's
// OneOfSample): the byte images StoreBigEndian, StoreLittleEndian, LoadBigEndian and
// LoadLittleEndian through fixed-extent spans of std::byte, byteswap, and the <bit> functions
// of the unsigned types (popcount, bit_width, countl_zero, countr_zero, countl_one,
// countr_one, has_single_bit, bit_floor, bit_ceil, rotl, rotr), which run for a signed type on
// its unsigned twin. Every byte image is a heap block of exactly sizeof(T) bytes, so that
// AddressSanitizer stops a read or write past it.
#include <memory>
#include <span>

#include "fuzz.h"
#include "numbers/bit.h"

namespace numbers::fuzz {
namespace {

template <class T>
struct BitCases {
  using U = typename T::unsigned_type;
  static constexpr unsigned BITS = T::BITS;
  static constexpr std::size_t kBytes = sizeof(T);
  using Image = std::array<unsigned char, kBytes>;

  static std::string Type() { return TypeName<T>(); }

  // The bytes of v modulo 2^BITS, most significant first when big.
  static Image ImageOf(const mpz_class& v, bool big) {
    Image bytes{};
    const mpz_class r = Mod2(v, BITS);
    unsigned char low_first[kBytes];
    std::size_t count = 0;
    mpz_export(low_first, &count, -1, 1, 0, 0, r.get_mpz_t());
    for (std::size_t i = 0; i < count; ++i) bytes[big ? kBytes - 1 - i : i] = low_first[i];
    return bytes;
  }
  static mpz_class ValueOf(const unsigned char* bytes, bool big) {
    mpz_class v;
    mpz_import(v.get_mpz_t(), kBytes, big ? 1 : -1, 1, 0, 0, bytes);
    return v;
  }
  static std::string Show(const unsigned char* p) {
    std::string s;
    char hex[4];
    for (std::size_t i = 0; i < kBytes; ++i) {
      std::snprintf(hex, sizeof hex, "%02x", p[i]);
      s += hex;
    }
    return s;
  }

  // A store of a number into exactly its bytes and the load of them back, a load of bytes from
  // the input, or byteswap.
  static void Bytes(Input& in) {
    const int form = in.Byte() % 3;
    const bool big = (in.Byte() & 1) != 0;
    const auto block = std::make_unique<std::byte[]>(kBytes);
    const std::span<std::byte, kBytes> out(block.get(), kBytes);
    const std::span<const std::byte, kBytes> bytes(block.get(), kBytes);
    const auto* raw = reinterpret_cast<const unsigned char*>(block.get());
    const std::string order = big ? "BigEndian" : "LittleEndian";
    if (form == 0) {
      const T x = in.Number<T>();
      if (big) {
        StoreBigEndian(x, out);
      } else {
        StoreLittleEndian(x, out);
      }
      const Image want = ImageOf(UValue(x), big);
      if (std::memcmp(raw, want.data(), kBytes) != 0)
        Fail(Say(Type(), "Store" + order + "(x, bytes)", "x", x) + "\n  got  " + Show(raw) +
             "\n  want " + Show(want.data()));
      ExpectWords(big ? LoadBigEndian<T>(bytes) : LoadLittleEndian<T>(bytes), x,
                  [&] { return Say(Type(), "Load" + order + "(Store" + order + "(x))", "x", x); });
    } else if (form == 1) {
      std::size_t got = 0;
      const std::uint8_t* p = in.Take(kBytes, got);
      if (got > 0) std::memcpy(block.get(), p, got);
      Expect(big ? LoadBigEndian<T>(bytes) : LoadLittleEndian<T>(bytes), ValueOf(raw, big),
             [&] { return Type() + ": Load" + order + "(bytes), bytes = " + Show(raw); });
    } else {
      // The value whose big-endian image is x's little-endian one.
      const T x = in.Number<T>();
      Expect(byteswap(x), ValueOf(ImageOf(UValue(x), false).data(), true),
             [&] { return Say(Type(), "byteswap(x)", "x", x); });
    }
  }

  // The <bit> functions, rotations by any int modulo the width.
  static void BitFunctions(Input& in) {
    const int form = in.Byte() % 11;
    const T x = in.Number<T>();
    const int s = in.Count(BITS);
    const int bits = static_cast<int>(BITS);
    const mpz_class u = UValue(x), complement = Pow2(BITS) - 1 - u;
    const int width = BitLength(u);
    const auto say = [&](const char* what) {
      return [&, what] { return Say(Type(), what, "x", x, "s", s); };
    };
    const auto lowest_one = [&](const mpz_class& v) {  // BITS for zero
      return v == 0 ? bits : static_cast<int>(mpz_scan1(v.get_mpz_t(), 0));
    };
    switch (form) {
      case 0:
        ExpectValue(popcount(x), static_cast<int>(mpz_popcount(u.get_mpz_t())), say("popcount(x)"));
        break;
      case 1:
        ExpectValue(bit_width(x), width, say("bit_width(x)"));
        break;
      case 2:
        ExpectValue(countl_zero(x), bits - width, say("countl_zero(x)"));
        break;
      case 3:
        ExpectValue(countr_zero(x), lowest_one(u), say("countr_zero(x)"));
        break;
      case 4:
        ExpectValue(countl_one(x), bits - BitLength(complement), say("countl_one(x)"));
        break;
      case 5:
        ExpectValue(countr_one(x), lowest_one(complement), say("countr_one(x)"));
        break;
      case 6:
        ExpectValue(has_single_bit(x), mpz_popcount(u.get_mpz_t()) == 1, say("has_single_bit(x)"));
        break;
      case 7:
        Expect(bit_floor(x), u == 0 ? mpz_class(0) : Pow2(static_cast<unsigned>(width - 1)),
               say("bit_floor(x)"));
        break;
      case 8:  // 1 up to 1; above 2^(BITS-1), 2^BITS wraps to 0
        Expect(bit_ceil(x), u <= 1 ? mpz_class(1) : Pow2(static_cast<unsigned>(BitLength(u - 1))),
               say("bit_ceil(x)"));
        break;
      default: {
        // rotl(x, s), and rotr(x, s) as rotl(x, -s), by s modulo the width.
        const bool left = form == 9;
        int r = (left ? s % bits : -(s % bits)) % bits;
        if (r < 0) r += bits;
        const auto k = static_cast<unsigned>(r);
        Expect(left ? rotl(x, s) : rotr(x, s), Mod2(u * Pow2(k), BITS) | Floor2(u, BITS - k),
               say(left ? "rotl(x, s)" : "rotr(x, s)"));
        break;
      }
    }
  }

  static void One(Input& in) {
    if (in.Byte() % 3 == 0) {
      Bytes(in);
    } else {
      BitCases<U>::BitFunctions(in);  // a signed type lends its words to its unsigned twin
    }
  }
};

}  // namespace
}  // namespace numbers::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  numbers::fuzz::Input in(data, size);
  while (!in.Empty()) numbers::fuzz::OneOfSample<numbers::fuzz::BitCases>(in);
  return 0;
}
