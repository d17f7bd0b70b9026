// The decimal text target, for every integer and fixed-point type (the first byte of a case
// picks one): FromText of arbitrary bytes and lengths against a parser of the grammar that
// computes with GMP, and the round trips ToChars / ToText / FromText of any value against the
// digits GMP writes (and, for fixed point, to_chars / from_chars exactly). Every buffer is a
// heap block of exactly the size the library may use, so that AddressSanitizer stops a read
// past the length or a write past the capacity.
#include <memory>
#include <string_view>

#include "fuzz.h"
#include "numbers/decimal.h"
#include "numbers/fix.h"

namespace numbers::fuzz {
namespace {

// A heap copy of n bytes with nothing around it that may be read.
struct Buffer {
  explicit Buffer(std::size_t n) : size(n), bytes(std::make_unique<char[]>(n)) {}
  Buffer(const std::uint8_t* p, std::size_t n) : Buffer(n) {
    if (n > 0) std::memcpy(bytes.get(), p, n);
  }
  std::size_t size;
  std::unique_ptr<char[]> bytes;
};

// Characters for the parser: the bytes as they come, or each byte mapped to a character the
// grammar knows (and a few it stops at), so that most inputs are numbers.
Buffer Characters(Input& in) {
  static constexpr char kAlphabet[] = {' ', '\t', '+', '-', '.', ',', '0', '1', '2', '3', '4',
                                       '5', '6',  '7', '8', '9', '9', '0', 'x', '\0', '5', '1'};
  const std::uint8_t mode = in.Byte();
  std::size_t n = 0;
  const std::uint8_t* p = in.Take(in.Byte() + ((mode & 2) ? 256u : 0u), n);
  Buffer b(p, n);
  if (mode & 1)
    for (std::size_t i = 0; i < n; ++i)
      b.bytes[i] = kAlphabet[static_cast<std::uint8_t>(b.bytes[i]) % sizeof kAlphabet];
  return b;
}

// The grammar: blanks, tabs and signs ('-' flips the sign), decimal digits, and for the fixed
// types a '.' or ',' and fraction digits. Reads only the first len characters.
struct Parsed {
  bool negative = false;
  std::string digits, fraction;
  int consumed = 0;
};
Parsed Parse(const char* p, int len, bool with_fraction) {
  Parsed r;
  int i = 0;
  const auto digit = [&] { return i < len && p[i] >= '0' && p[i] <= '9'; };
  for (; i < len && (p[i] == ' ' || p[i] == '\t' || p[i] == '+' || p[i] == '-'); ++i)
    if (p[i] == '-') r.negative = !r.negative;
  for (; digit(); ++i) r.digits += p[i];
  if (with_fraction && i < len && (p[i] == '.' || p[i] == ',')) {
    ++i;
    for (; digit(); ++i) r.fraction += p[i];
  }
  r.consumed = i;
  return r;
}
mpz_class Decimal(const std::string& digits) { return digits.empty() ? mpz_class(0) : mpz_class(digits, 10); }

std::string Show(const char* p, std::size_t n) {
  std::string s = "\"";
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      s += static_cast<char>(c);
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\x%02x", c);
      s += esc;
    }
  }
  return s + "\" (" + std::to_string(n) + " bytes)";
}

// The length argument: the whole buffer, part of it, or zero or less.
int LengthFor(Input& in, std::size_t size) {
  const std::uint8_t k = in.Byte();
  const int n = static_cast<int>(size);
  switch (k % 4) {
    case 0:
    case 1:
      return n;
    case 2:
      return n > 0 ? (k / 4) % (n + 1) : 0;
    default:
      return -static_cast<int>(k / 4);
  }
}

// --- Integers ------------------------------------------------------------------------------------

template <class T>
struct IntText {
  static constexpr unsigned BITS = T::BITS;
  static std::string Type() { return TypeName<T>(); }

  static void Parse(Input& in) {
    const Buffer b = Characters(in);
    const int len = LengthFor(in, b.size);
    T v = in.Number<T>();  // overwritten
    const int got = FromText(v, b.bytes.get(), len);
    const Parsed r = fuzz::Parse(b.bytes.get(), len, false);
    const mpz_class value = r.negative ? mpz_class(-Decimal(r.digits)) : Decimal(r.digits);
    const auto say = [&] {
      return Type() + ": FromText(v, p, " + std::to_string(len) + "), p = " + Show(b.bytes.get(), b.size);
    };
    ExpectValue(got, r.consumed, say);
    Expect(v, value, say);
  }

  // The digits of x read unsigned, or with its top bit as a sign.
  static std::string Digits(const T& x, bool is_signed) {
    const mpz_class u = UValue(x);
    if (is_signed && mpz_tstbit(u.get_mpz_t(), BITS - 1)) return "-" + mpz_class(Pow2(BITS) - u).get_str();
    return u.get_str();
  }

  static void RoundTrip(Input& in) {
    const T x = in.Number<T>();
    const bool is_signed = (in.Byte() & 1) != 0;
    const std::string want = Digits(x, is_signed);
    const auto say = [&](const char* what) {
      return [&, what] { return Say(Type(), std::string(what) + (is_signed ? ", signed" : ", unsigned"), "x", x); };
    };
    Buffer b(static_cast<std::size_t>(TextCapacity<T>));  // ToChars writes at most this, the NUL included
    const int n = ToChars(b.bytes.get(), x, is_signed);
    if (std::string_view(b.bytes.get(), static_cast<std::size_t>(n)) != want || b.bytes[static_cast<std::size_t>(n)] != '\0')
      Fail(say("ToChars")() + "\n  got  " + Show(b.bytes.get(), static_cast<std::size_t>(n)) + "\n  want " + want);
    ExpectValue(ToChars(nullptr, x, is_signed), 0, say("ToChars(nullptr)"));
    T back = ~x;
    ExpectValue(FromText(back, b.bytes.get(), n), n, say("FromText(ToChars(x)) count"));
    ExpectWords(back, x, say("FromText(ToChars(x))"));
    const text t = ToText(x, is_signed);
    if (std::string_view(t.Chars(), static_cast<std::size_t>(t.Length())) != want || t.Chars()[t.Length()] != '\0')
      Fail(say("ToText")() + "\n  got  " + Show(t.Chars(), static_cast<std::size_t>(t.Length())) + "\n  want " + want);
  }
};

// --- Fixed point ---------------------------------------------------------------------------------

template <class X>
struct FixText {
  using S = typename X::raw_type;
  static constexpr unsigned BITS = X::BITS, F = X::F, I = X::I;
  static constexpr int D = X::kFracDigits;

  static std::string Type() {
    std::string name = X::kWords == 2 ? "dblfix<" : "quadfix<";
    name += std::to_string(X::W);
    if (std::is_same_v<typename X::BASE, unsigned long long>) name += ", unsigned long long";
    return name + ">";
  }
  static mpz_class Raw(const X& x) { return SValue(x.Raw()); }

  // The raw value of the parsed characters: the integer part times 2^F plus the fraction
  // floor(2^F · 0.d1 d2 ...), negated for an odd number of '-', and beyond the range the end
  // of the range on its side.
  static mpz_class Value(const Parsed& r) {
    mpz_class raw = Decimal(r.digits) * Pow2(F);
    if (!r.fraction.empty()) {
      mpz_class ten;
      mpz_ui_pow_ui(ten.get_mpz_t(), 10, r.fraction.size());
      raw += Decimal(r.fraction) * Pow2(F) / ten;
    }
    if (r.negative) raw = -raw;
    const mpz_class top = Pow2(BITS - 1);
    return raw >= top ? mpz_class(top - 1) : raw < -top ? mpz_class(-top) : raw;
  }

  static void Parse(Input& in) {
    const Buffer b = Characters(in);
    const int len = LengthFor(in, b.size);
    X v = X::FromRaw(in.Number<S>());  // overwritten
    const int got = FromText(v, b.bytes.get(), len);
    const Parsed r = fuzz::Parse(b.bytes.get(), len, true);
    const auto say = [&] {
      return Type() + ": FromText(v, p, " + std::to_string(len) + "), p = " + Show(b.bytes.get(), b.size);
    };
    ExpectValue(got, r.consumed, say);
    ExpectWords(v.Raw(), FromMpz<S>(Value(r)), say);
    // The form that takes a text reads its characters up to the first NUL.
    const std::string s(b.bytes.get(), len > 0 ? static_cast<std::size_t>(len) : 0);
    const text t(s.c_str());
    const Parsed rt = fuzz::Parse(t.Chars(), t.Length(), true);
    const int got_text = FromText(v, t);
    ExpectValue(got_text, rt.consumed, [&] { return say() + " as a text"; });
    ExpectWords(v.Raw(), FromMpz<S>(Value(rt)), [&] { return say() + " as a text"; });
  }

  // The decimal form by the rules: '-' and the magnitude, the integer digits, and the fraction
  // rounded half up at D digits, a carry running into the integer part, without trailing zeros.
  static std::string Digits(const X& x) {
    const mpz_class r = Raw(x);
    if (r == 0) return "0";
    const mpz_class m = abs(r);
    mpz_class ipart = Floor2(m, F), f = Mod2(m, F), scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(D));
    const mpz_class scaled = f * scale;
    mpz_class digits = Floor2(scaled, F);
    if (Mod2(scaled, F) >= Pow2(F - 1)) digits += 1;
    if (digits == scale) {
      ipart += 1;
      digits = 0;
    }
    std::string s = (r < 0 ? "-" : "") + ipart.get_str();
    std::string frac = digits.get_str();
    frac = std::string(static_cast<std::size_t>(D) - frac.size(), '0') + frac;
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (!frac.empty()) s += "." + frac;
    return s;
  }

  static void RoundTrip(Input& in) {
    const X x = X::FromRaw(in.Number<S>());
    const std::string want = Digits(x);
    const auto say = [&](const char* what) { return [&, what] { return Say(Type(), what, "x", x.Raw()); }; };
    Buffer b(static_cast<std::size_t>(X::kTextLen));
    const int n = ToChars(b.bytes.get(), x);
    if (std::string_view(b.bytes.get(), static_cast<std::size_t>(n)) != want || b.bytes[static_cast<std::size_t>(n)] != '\0')
      Fail(say("ToChars")() + "\n  got  " + Show(b.bytes.get(), static_cast<std::size_t>(n)) + "\n  want " + want);
    ExpectValue(ToChars(nullptr, x), 0, say("ToChars(nullptr)"));
    const text t = ToText(x);
    if (std::string_view(t.Chars(), static_cast<std::size_t>(t.Length())) != want || t.Chars()[t.Length()] != '\0')
      Fail(say("ToText")() + "\n  got  " + Show(t.Chars(), static_cast<std::size_t>(t.Length())) + "\n  want " + want);
    // Back: the text, rounded to D digits and parsed by truncation, lies within half a step of
    // 10^-D and one unit of x: at most h + 1 units below and h above a positive x (h the whole
    // units in half a step), mirrored for a negative x. A text rounded beyond the range reads
    // back as its end.
    X back;
    ExpectValue(FromText(back, b.bytes.get(), n), n, say("FromText(ToChars(x)) count"));
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(D));
    const mpz_class h = Pow2(F) / (2 * scale);
    const mpz_class diff = Raw(back) - Raw(x);
    const bool negative = Raw(x) < 0;
    const mpz_class lo = negative ? mpz_class(-h) : mpz_class(-h - 1), hi = negative ? mpz_class(h + 1) : h;
    if (diff < lo || diff > hi)
      Fail(say("FromText(ToChars(x))")() + "\n  text " + want + "\n  back " + Hex(back.Raw()) + ", " +
           diff.get_str() + " units from x");
    // The shortest text of to_chars reads back to x itself, and so does its FromText.
    Buffer shortest(static_cast<std::size_t>(X::kTextLen));
    const auto w = to_chars(shortest.bytes.get(), shortest.bytes.get() + X::kTextLen, x);
    X exact;
    const auto r = from_chars(shortest.bytes.get(), w.ptr, exact);
    FromText(back, shortest.bytes.get(), static_cast<int>(w.ptr - shortest.bytes.get()));
    if (w.ec != std::errc{} || r.ec != std::errc{} || r.ptr != w.ptr || !(exact == x) ||
        !(back == x))
      Fail(say("from_chars(to_chars(x))")() + "\n  text " +
           Show(shortest.bytes.get(), static_cast<std::size_t>(w.ptr - shortest.bytes.get())));
  }
};

template <class T>
void One(Input& in) {
  if (in.Byte() & 1) {
    T::Parse(in);
  } else {
    T::RoundTrip(in);
  }
}

}  // namespace
}  // namespace numbers::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace numbers;
  using namespace numbers::fuzz;
  using ULL = unsigned long long;
  Input in(data, size);
  while (!in.Empty()) {
    switch (in.Byte() % 24) {
      case 0: One<IntText<dbluint<16>>>(in); break;
      case 1: One<IntText<dbluint<32>>>(in); break;
      case 2: One<IntText<dbluint<64>>>(in); break;
      case 3: One<IntText<dbluint<64, ULL>>>(in); break;
      case 4: One<IntText<dblsint<16>>>(in); break;
      case 5: One<IntText<dblsint<32>>>(in); break;
      case 6: One<IntText<dblsint<64>>>(in); break;
      case 7: One<IntText<dblsint<64, ULL>>>(in); break;
      case 8: One<IntText<quaduint<16>>>(in); break;
      case 9: One<IntText<quaduint<32>>>(in); break;
      case 10: One<IntText<quaduint<64>>>(in); break;
      case 11: One<IntText<quaduint<64, ULL>>>(in); break;
      case 12: One<IntText<quadsint<16>>>(in); break;
      case 13: One<IntText<quadsint<32>>>(in); break;
      case 14: One<IntText<quadsint<64>>>(in); break;
      case 15: One<IntText<quadsint<64, ULL>>>(in); break;
      case 16: One<FixText<dblfix<16>>>(in); break;
      case 17: One<FixText<dblfix<32>>>(in); break;
      case 18: One<FixText<dblfix<64>>>(in); break;
      case 19: One<FixText<dblfix<64, ULL>>>(in); break;
      case 20: One<FixText<quadfix<16>>>(in); break;
      case 21: One<FixText<quadfix<32>>>(in); break;
      case 22: One<FixText<quadfix<64>>>(in); break;
      default: One<FixText<quadfix<64, ULL>>>(in); break;
    }
  }
  return 0;
}
