// The text-face target over a sample of both readings of every shape (fuzz.h's OneOfSample):
// to_chars and from_chars in every base from 2 to 36 (and bases outside it), operator<< under
// the stream's base, showbase, uppercase, showpos, width, fill and adjustment, operator>>
// under its base and skipws, and the format core of format.h (FormatOptions::Parse and
// FormatNumber) under every option. The references are GMP's digits and parsers of the
// documented grammars; where the fuzz build has {fmt} (NUMBERS_FUZZ_FMT), fmt::format of the
// native integer of the same value checks the format reference wherever the value fits a
// long long, and fmt::format through numbers/fmt.h's formatter must give FormatNumber's text.
// Every character range handed to the library is a heap block of exactly its length, so
// that AddressSanitizer stops a read or write past it.
#include <ios>
#include <iterator>
#include <memory>
#include <sstream>
#include <string_view>
#include <system_error>

#include "fuzz.h"
#include "numbers/charconv.h"
#include "numbers/format.h"
#include "numbers/iostream.h"
#if NUMBERS_FUZZ_FMT
#include "numbers/fmt.h"
#endif

namespace numbers::fuzz {
namespace {

// A heap copy of a string with nothing around it that may be read or written.
struct Block {
  explicit Block(std::string_view s) : size(s.size()), bytes(std::make_unique<char[]>(s.size())) {
    if (size > 0) std::memcpy(bytes.get(), s.data(), size);
  }
  char* begin() const { return bytes.get(); }
  char* end() const { return bytes.get() + size; }
  std::size_t size;
  std::unique_ptr<char[]> bytes;
};

std::string Show(std::string_view s) {
  std::string r = "\"";
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      r += ch;
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\x%02x", c);
      r += esc;
    }
  }
  return r + "\" (" + std::to_string(s.size()) + " characters)";
}

// The value of a digit in the bases up to 36, either case; 36 for anything else.
unsigned Digit(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a') + 10;
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A') + 10;
  return 36;
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

const char* ErrcName(std::errc e) {
  return e == std::errc{}                        ? "ok"
         : e == std::errc::invalid_argument      ? "invalid_argument"
         : e == std::errc::result_out_of_range ? "result_out_of_range"
         : e == std::errc::value_too_large     ? "value_too_large"
                                               : "another errc";
}

template <class T>
struct CharsCases {
  static constexpr unsigned BITS = T::BITS;
  static constexpr bool kSigned = T::is_signed;

  static std::string Type() { return TypeName<T>(); }

  // A base: mostly one of 2 to 36, sometimes one outside.
  static int Base(Input& in) {
    static constexpr int kBad[] = {0, 1, 37, -1, -16, 100, 1 << 20, -2147483647 - 1};
    const std::uint8_t b = in.Byte();
    return b % 16 == 0 ? kBad[(b / 16) % 8] : 2 + b % 35;
  }

  // A value at an edge of T's range or beyond it, or one of T's values moved a little.
  static mpz_class EdgeValue(Input& in) {
    const std::uint8_t k = in.Byte();
    const mpz_class step = mpz_class(in.Byte() % 5);
    switch (k % 8) {
      case 0: return Largest<T>() + step;
      case 1: return Lowest<T>() - step;
      case 2: return Pow2(BITS) + step - 2;
      case 3: return -Pow2(BITS - 1) - step + 1;
      case 4: return mpz_class(-Value(in.Number<T>()));
      default: return Value(in.Number<T>()) + step - 2;
    }
  }

  // Characters for the parsers: the input's bytes as they are or mapped onto the characters
  // the grammars know, or the digits in the base of a value at an edge of the range, with a
  // sign, leading zeros, a prefix and a character after them as the input says.
  static std::string Chars(Input& in, int base) {
    static constexpr char kAlphabet[] = "0123456789abcdefxyzABCDEFXZ+-   \t\n0x0X07fF9-";
    const std::uint8_t mode = in.Byte();
    std::string s;
    if (mode % 4 < 2) {
      std::size_t n = 0;
      const std::uint8_t* p = in.Take(in.Byte() + ((mode & 4) ? 256u : 0u), n);
      s.assign(reinterpret_cast<const char*>(p), n);
      if (mode % 4 == 1)
        for (char& c : s) c = kAlphabet[static_cast<unsigned char>(c) % (sizeof kAlphabet - 1)];
      return s;
    }
    const mpz_class v = EdgeValue(in);
    const std::uint8_t form = in.Byte();
    if (form & 1) s += kAlphabet[in.Byte() % (sizeof kAlphabet - 1)];  // a blank, a sign, ...
    if (v < 0) s += '-';
    if (form & 2) s += (form & 4) ? "0X" : "0x";
    if (form & 8) s += std::string(in.Byte() % 48, '0');
    const int b = base >= 2 && base <= 36 ? base : 10;
    s += (form & 16) ? Upper(mpz_class(abs(v)).get_str(b)) : mpz_class(abs(v)).get_str(b);
    if (form & 32) s += kAlphabet[in.Byte() % (sizeof kAlphabet - 1)];
    return s;
  }

  // --- to_chars and from_chars ----------------------------------------------------------------

  // to_chars into a range of exactly the length the digits need, one less, some other length,
  // or room to spare; from_chars of what it wrote.
  static void ToChars(Input& in) {
    const T x = in.Number<T>();
    const int base = Base(in);
    const bool good_base = base >= 2 && base <= 36;
    const std::string want = good_base ? Value(x).get_str(base) : std::string();
    const std::uint8_t k = in.Byte();
    std::size_t size = want.size();
    switch (k % 4) {
      case 0: break;
      case 1: size = size > 0 ? size - 1 : 0; break;
      case 2: size = (k / 4) % (want.size() + 8); break;
      default: size = BITS + 2; break;
    }
    const Block b{std::string(size, '\0')};
    const std::to_chars_result r = to_chars(b.begin(), b.end(), x, base);
    const auto say = [&] {
      return Say(Type(), "to_chars(first, first + " + std::to_string(size) + ", x, " + std::to_string(base) + ")",
                 "x", x);
    };
    if (!good_base) {
      if (r.ptr != b.begin() || r.ec != std::errc::invalid_argument)
        Fail(say() + "\n  got " + ErrcName(r.ec) + " at " + std::to_string(r.ptr - b.begin()) +
             ", want invalid_argument at 0");
      return;
    }
    if (size < want.size()) {
      if (r.ptr != b.end() || r.ec != std::errc::value_too_large)
        Fail(say() + "\n  got " + ErrcName(r.ec) + " at " + std::to_string(r.ptr - b.begin()) +
             ", want value_too_large at the end");
      return;
    }
    const std::string_view got(b.begin(), static_cast<std::size_t>(r.ptr - b.begin()));
    if (r.ec != std::errc{} || got != want)
      Fail(say() + "\n  got  " + ErrcName(r.ec) + " " + Show(got) + "\n  want " + want);
    T back = ~x;
    const std::from_chars_result f = from_chars(b.begin(), r.ptr, back, base);
    if (f.ec != std::errc{} || f.ptr != r.ptr)
      Fail(say() + "\n  from_chars of it: " + ErrcName(f.ec) + " at " + std::to_string(f.ptr - b.begin()));
    ExpectWords(back, x, [&] { return say() + ", then from_chars of it"; });
  }

  // from_chars of any characters against the grammar: a '-' for the signed types, at least one
  // digit of the base; the value stored only when it is in range, ptr after the digits but for
  // invalid_argument.
  static void FromChars(Input& in) {
    const int base = Base(in);
    const std::string s = Chars(in, base);
    const T before = in.Number<T>();
    T v = before;
    const Block b{s};
    const std::from_chars_result r = from_chars(b.begin(), b.end(), v, base);
    std::size_t end = 0;
    std::errc ec = std::errc::invalid_argument;
    mpz_class value = Value(before);
    if (base >= 2 && base <= 36) {
      std::size_t p = 0;
      const bool negative = kSigned && p < s.size() && s[p] == '-';
      if (negative) ++p;
      const std::size_t digits = p;
      mpz_class m = 0;
      for (; p < s.size() && Digit(s[p]) < static_cast<unsigned>(base); ++p) m = m * base + Digit(s[p]);
      if (p > digits) {
        end = p;
        if (negative) m = -m;
        ec = Lowest<T>() <= m && m <= Largest<T>() ? std::errc{} : std::errc::result_out_of_range;
        if (ec == std::errc{}) value = m;
      }
    }
    const auto say = [&] {
      return Type() + ": from_chars(p, p + n, v, " + std::to_string(base) + "), p = " + Show(s) +
             "\n  v before = " + Hex(before);
    };
    if (r.ec != ec || r.ptr != b.begin() + end)
      Fail(say() + "\n  got  " + ErrcName(r.ec) + " at " + std::to_string(r.ptr - b.begin()) + "\n  want " +
           ErrcName(ec) + " at " + std::to_string(end));
    Expect(v, value, say);
  }

  // --- Streams --------------------------------------------------------------------------------

  // What operator<< writes under the flags: in decimal the signed value with its '-' (and a
  // '+' under showpos for the signed types), in hex and oct the bit pattern with 0x or 0X and
  // the leading 0 of showbase (not for zero); padded to the width as the adjustment says,
  // internal padding going after the sign or the 0x.
  static std::string WrittenReference(const T& x, std::ios_base::fmtflags flags, std::size_t width,
                                     char fill) {
    const auto basefield = flags & std::ios_base::basefield;
    const int base = basefield == std::ios_base::hex ? 16 : basefield == std::ios_base::oct ? 8 : 10;
    const bool showbase = (flags & std::ios_base::showbase) != 0;
    std::string head, digits;
    mpz_class m = UValue(x);
    if (base == 10) {
      const mpz_class v = Value(x);
      if (v < 0) head = "-";
      if (v >= 0 && kSigned && (flags & std::ios_base::showpos) != 0) head = "+";
      m = abs(v);
    } else if (base == 16 && showbase && m != 0) {
      head = (flags & std::ios_base::uppercase) != 0 ? "0X" : "0x";
    }
    digits = m.get_str(base);
    if ((flags & std::ios_base::uppercase) != 0) digits = Upper(digits);
    if (base == 8 && showbase && m != 0) digits = "0" + digits;
    const std::size_t length = head.size() + digits.size();
    const std::string pad(width > length ? width - length : 0, fill);
    const auto adjust = flags & std::ios_base::adjustfield;
    if (adjust == std::ios_base::left) return head + digits + pad;
    if (adjust == std::ios_base::internal) return head + pad + digits;
    return pad + head + digits;
  }

  static void StreamOut(Input& in) {
    static constexpr std::ios_base::fmtflags kBase[] = {std::ios_base::dec, std::ios_base::hex,
                                                        std::ios_base::oct, std::ios_base::fmtflags{}};
    static constexpr std::ios_base::fmtflags kAdjust[] = {std::ios_base::left, std::ios_base::right,
                                                          std::ios_base::internal, std::ios_base::fmtflags{}};
    static constexpr char kFill[] = {' ', '*', '0', '_'};
    const T x = in.Number<T>();
    const std::uint8_t f = in.Byte(), w = in.Byte();
    std::ios_base::fmtflags flags = kBase[f % 4] | kAdjust[(f / 4) % 4];
    if (f & 16) flags |= std::ios_base::showbase;
    if (f & 32) flags |= std::ios_base::uppercase;
    if (f & 64) flags |= std::ios_base::showpos;
    const std::size_t width = (w & 128) ? (w & 127) * 3u : w % 24u;
    const char fill = kFill[(f >> 7) + 2 * (w & 1)];
    std::ostringstream os;
    os.flags(flags);
    os.width(static_cast<std::streamsize>(width));
    os.fill(fill);
    os << x;
    const std::string want = WrittenReference(x, flags, width, fill);
    const auto say = [&] {
      char opts[96];
      std::snprintf(opts, sizeof opts, "os << x, flags %#x, width %zu, fill '%c'",
                    static_cast<unsigned>(flags), width, fill);
      return Say(Type(), opts, "x", x);
    };
    if (os.str() != want || !os.good()) Fail(say() + "\n  got  " + Show(os.str()) + "\n  want " + Show(want));
    ExpectValue(static_cast<long long>(os.width()), 0LL, [&] { return say() + ": the width after"; });
  }

  // What operator>> reads under the base flags from position p: a sign, with hex or no base
  // the 0x of a prefix, with no base a leading 0 for octal, then the digits of the base. The
  // value is stored (0 without a digit or after a '-' before an unsigned value, the bound on
  // its side beyond the range, both with failbit); eofbit when the characters ran out.
  struct StreamRead {
    mpz_class value;
    bool fail = false, eof = false, stored = true;
    std::size_t end = 0;
  };
  static StreamRead ReadReference(const std::string& s, std::ios_base::fmtflags flags, const mpz_class& old) {
    StreamRead r;
    std::size_t p = 0;
    const auto at = [&](char c) { return p < s.size() && s[p] == c; };
    if ((flags & std::ios_base::skipws) != 0) {
      while (p < s.size() && (s[p] == ' ' || s[p] == '\t' || s[p] == '\n' || s[p] == '\v' ||
                              s[p] == '\f' || s[p] == '\r'))
        ++p;
      if (p == s.size()) {  // the sentry fails: nothing is read
        r = {old, true, true, false, p};
        return r;
      }
    }
    const bool negative = at('-');
    if (negative || at('+')) ++p;
    const auto basefield = flags & std::ios_base::basefield;
    unsigned base = basefield == std::ios_base::hex ? 16 : basefield == std::ios_base::oct ? 8 : 10;
    bool any = false;
    if ((basefield == std::ios_base::hex || basefield == std::ios_base::fmtflags{}) && at('0')) {
      ++p;
      any = true;
      if (at('x') || at('X')) {
        ++p;
        any = false;
        base = 16;
      } else if (basefield != std::ios_base::hex) {
        base = 8;
      }
    }
    mpz_class m = 0;
    for (; p < s.size() && Digit(s[p]) < base; ++p) {
      m = m * base + Digit(s[p]);
      any = true;
    }
    r.end = p;
    r.eof = p == s.size();
    if (!any || (negative && !kSigned)) {
      r.value = 0;
      r.fail = true;
    } else {
      const mpz_class v = negative ? mpz_class(-m) : m;
      r.fail = v < Lowest<T>() || v > Largest<T>();
      r.value = v < Lowest<T>() ? Lowest<T>() : v > Largest<T>() ? Largest<T>() : v;
    }
    return r;
  }

  static void StreamIn(Input& in) {
    static constexpr std::ios_base::fmtflags kBase[] = {std::ios_base::dec, std::ios_base::hex,
                                                        std::ios_base::oct, std::ios_base::fmtflags{}};
    const std::uint8_t f = in.Byte();
    std::ios_base::fmtflags flags = kBase[f % 4];
    if ((f & 4) == 0) flags |= std::ios_base::skipws;
    const int base = f % 4 == 1 ? 16 : f % 4 == 2 ? 8 : 10;
    const std::string s = Chars(in, base);
    const T before = in.Number<T>();
    T x = before;
    std::istringstream is(s);
    is.flags(flags);
    is >> x;
    const std::ios_base::iostate state = is.rdstate();
    is.clear();
    const std::string rest{std::istreambuf_iterator<char>(is), std::istreambuf_iterator<char>()};
    const StreamRead want = ReadReference(s, flags, Value(before));
    const auto say = [&] {
      char opts[64];
      std::snprintf(opts, sizeof opts, "is >> x, flags %#x, from ", static_cast<unsigned>(flags));
      return Type() + ": " + opts + Show(s) + "\n  x before = " + Hex(before);
    };
    Expect(x, want.value, [&] { return say() + (want.stored ? "" : " (left unchanged)"); });
    const bool fail = (state & std::ios_base::failbit) != 0, eof = (state & std::ios_base::eofbit) != 0;
    if (fail != want.fail || eof != want.eof || (state & std::ios_base::badbit) != 0)
      Fail(say() + "\n  got state fail " + std::to_string(fail) + " eof " + std::to_string(eof) +
           ", want fail " + std::to_string(want.fail) + " eof " + std::to_string(want.eof));
    if (rest != s.substr(want.end))
      Fail(say() + "\n  left " + Show(rest) + ", want " + Show(s.substr(want.end)));
  }

  // --- The format core ------------------------------------------------------------------------

  // FormatNumber's text by the options: the sign ('-', or '+' or a space for the others under
  // those signs), 0x, 0X, 0b or 0B under '#' for those types and a leading 0 for octal (not
  // for zero), the digits of the magnitude (upper case for X), padded to the width: with zeros
  // after the head under '0' without an alignment, else with the fill as the alignment says.
  static std::string FormatReference(const T& x, const detail::FormatOptions& o) {
    const mpz_class v = Value(x), m = abs(v);
    const int base = o.type == 'x' || o.type == 'X' ? 16 : o.type == 'o' ? 8 : o.type == 'b' || o.type == 'B' ? 2 : 10;
    std::string head = v < 0 ? "-" : o.sign == '+' ? "+" : o.sign == ' ' ? " " : "";
    std::string digits = m.get_str(base);
    if (o.type == 'X') digits = Upper(digits);
    if (o.alternate && base == 8 && m != 0) digits = "0" + digits;
    if (o.alternate && (base == 16 || base == 2)) head += std::string("0") + o.type;
    const std::size_t length = head.size() + digits.size();
    const std::size_t pad = o.width > length ? o.width - length : 0;
    if (o.align == 0 && o.zero) return head + std::string(pad, '0') + digits;
    if (o.align == '<') return head + digits + std::string(pad, o.fill);
    if (o.align == '^') return std::string(pad / 2, o.fill) + head + digits + std::string(pad - pad / 2, o.fill);
    return std::string(pad, o.fill) + head + digits;
  }

  // The options: built from their parts (fill, align, sign, '#', '0', width, type), or any
  // characters of the grammar's alphabet, parsed from a block of exactly their length and
  // the '}' after them.
  static void Format(Input& in) {
    static constexpr char kAlign[] = {0, '<', '^', '>'};
    static constexpr char kSign[] = {0, '+', '-', ' '};
    static constexpr char kType[] = {0, 'd', 'x', 'X', 'o', 'b', 'B', 'd'};
    static constexpr char kAlphabet[] = "<^>+- #0123456789dxXobBc*{}.L";
    const T x = in.Number<T>();
    const std::uint8_t mode = in.Byte();
    std::string fmt_options;
    if (mode % 4 == 0) {
      std::size_t n = 0;
      const std::uint8_t* p = in.Take(in.Byte() % 12, n);
      for (std::size_t i = 0; i < n; ++i) fmt_options += kAlphabet[p[i] % (sizeof kAlphabet - 1)];
    } else {
      const std::uint8_t a = in.Byte(), b = in.Byte(), w = in.Byte();
      const char align = kAlign[a % 4];
      if (align != 0 && (a & 4)) fmt_options += "*#0<"[(a >> 3) % 4];  // a fill
      if (align != 0) fmt_options += align;
      if (kSign[b % 4] != 0) fmt_options += kSign[b % 4];
      if (b & 4) fmt_options += '#';
      if (b & 8) fmt_options += '0';
      if (w != 0) fmt_options += std::to_string((w & 128) ? (w & 127) * 4 : w % 40);
      if (kType[(b >> 4) % 8] != 0) fmt_options += kType[(b >> 4) % 8];
    }
    const Block options{mode % 8 == 4 ? fmt_options : fmt_options + "}"};  // the options may end the range
    detail::FormatOptions o;
    const std::ptrdiff_t length = o.Parse(options.begin(), options.end(), true);
    const auto say = [&] { return Say(Type(), "FormatNumber(x, \"{:" + fmt_options + "}\")", "x", x); };
    if (mode % 4 != 0 && length != static_cast<std::ptrdiff_t>(fmt_options.size()))
      Fail(say() + "\n  the options were refused (" + std::to_string(length) + ")");
    if (length != static_cast<std::ptrdiff_t>(fmt_options.size())) return;  // refused, or stopped early
    std::string got;
    detail::FormatNumber(x, o, std::back_inserter(got));
    const std::string want = FormatReference(x, o);
    if (got != want) Fail(say() + "\n  got  " + Show(got) + "\n  want " + Show(want));
#if NUMBERS_FUZZ_FMT
    // The same through fmt's formatter, and, where the value fits a long long, fmt's text of the
    // native integer: the reference of what the options mean.
    const std::string format = "{:" + fmt_options + "}";
    std::string through;
    try {
      through = fmt::format(fmt::runtime(format), x);
    } catch (const fmt::format_error& e) {
      Fail(say() + "\n  fmt::format threw: " + e.what());
    }
    if (through != got) Fail(say() + "\n  fmt::format gives " + Show(through));
    const mpz_class v = Value(x);
    std::string native;
    try {
      // fmt takes a sign option only for a signed argument, so the values of long long; and
      // fmt 9 pads with zeros under '0' with an alignment too, where std::format and this
      // library leave the '0' out.
      if (!mpz_fits_slong_p(v.get_mpz_t()) || (o.align != 0 && o.zero)) return;
      native = fmt::format(fmt::runtime(format), static_cast<long long>(v.get_si()));
    } catch (const fmt::format_error& e) {
      Fail(say() + "\n  fmt refuses the options of a native integer: " + e.what());
    }
    if (native != got) Fail(say() + "\n  fmt's text of the native integer: " + Show(native));
#endif
  }

  static void One(Input& in) {
    switch (in.Byte() % 5) {
      case 0: ToChars(in); break;
      case 1: FromChars(in); break;
      case 2: StreamOut(in); break;
      case 3: StreamIn(in); break;
      default: Format(in); break;
    }
  }
};

}  // namespace
}  // namespace numbers::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  numbers::fuzz::Input in(data, size);
  while (!in.Empty()) numbers::fuzz::OneOfSample<numbers::fuzz::CharsCases>(in);
  return 0;
}
