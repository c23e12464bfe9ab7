/*
 * Fills patterns such as "{0,8:N2}" with text and numbers. Format scans the pattern and hands each
 * item to FormatValue, which returns text unchanged and wraps numbers in a Number for the standard
 * or custom formatter. Both formatters work on a Decimal, a string of digits with a scale, so
 * rounding and scaling are done on decimal digits and not in binary. Any failure travels up as an
 * empty optional and voids the whole result; Text then falls back to the raw pattern.
 */
#include "shell/CompositeFormat.h"

#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace Quorvel {

namespace {

// A decimal number: value = 0.digits × 10^scale, digits without leading or trailing zeros
// (empty for zero).
struct Decimal {
  // For example, 125 is "125" with scale 3, and 0.05 is "5" with scale -1. Zero may still carry a
  // negative flag after rounding, so the sign is written only after an isZero test.
  bool negative = false;
  std::string digits;
  int scale = 0;
};

// Restores the form the other helpers rely on. Leading zeros lower the scale, while trailing zeros
// do not affect it: "0120" with scale 3 becomes "12" with scale 2. A string of zeros, or an empty
// one, becomes zero with scale 0.
void trim(Decimal& d) {
  const std::size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  d.digits.erase(0, first);
  d.scale -= static_cast<int>(first);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

Decimal fromUnsigned(std::uint64_t v, bool negative) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  Decimal d{negative, std::string(buf, res.ptr), 0};
  // The scale is taken before trimming, while the digit count still equals the number of integer
  // digits: 1200 becomes "12" with scale 4.
  d.scale = static_cast<int>(d.digits.size());
  trim(d);
  if (d.digits.empty()) d.negative = false;
  return d;
}

Decimal fromSigned(std::int64_t v) {
  const bool negative = v < 0;
  // Negating the smallest 64-bit value would overflow, so one is added before the negation and
  // again afterwards in unsigned arithmetic.
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(v + 1)) + 1U : static_cast<std::uint64_t>(v);
  return fromUnsigned(magnitude, negative);
}

// Parses "d.ddde±x" as written by to_chars in scientific form.
Decimal fromScientific(std::string_view text, bool negative) {
  // For "1.25e+02" the digits are "125" and the scale is 2 + 1 = 3, which reads 0.125 × 10^3.
  Decimal d;
  d.negative = negative;
  const std::size_t e = text.find('e');
  int exponent = 0;
  // from_chars does not accept a plus sign, so it is stepped over; a minus sign is left for it to
  // read.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits.push_back(c);
  }
  d.scale = exponent + 1;
  trim(d);
  return d;
}

// The exact decimal value of a double (every double has a finite decimal expansion).
Decimal exactDouble(double v) {
  static constexpr int kMaxSignificant = 770;
  // |v| is a whole number times 2^-k with k = 53 - its binary exponent, so its expansion has at
  // most k digits after the point and as many before it as the exponent gives: asking for that
  // many digits is exact, and far fewer than the longest expansion for the usual values.
  int binaryExponent = 0;
  (void)std::frexp(v, &binaryExponent);
  // For 0.1 the binary exponent is -3, so up to 56 fraction digits are asked for. Surplus digits
  // come out as zeros and are trimmed later.
  const int fractionDigits = std::max(0, std::numeric_limits<double>::digits - binaryExponent);
  const int wholeDigits = binaryExponent > 0 ? binaryExponent * 30103 / 100000 + 1 : 1;  // 0.30103 > log10(2)
  const int precision = std::min(kMaxSignificant, wholeDigits + fractionDigits + 1);
  // The 16 extra bytes hold the first digit, the point and the exponent part. The value must be
  // finite, since the parser expects an 'e'; both formatters deal with infinities and NaN before
  // they get here.
  char buf[kMaxSignificant + 16];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, precision);
  return fromScientific(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)), std::signbit(v));
}

// The shortest digits that read back as the same double.
Decimal shortestDouble(double v) {
  char buf[64];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  return fromScientific(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)),
                        std::signbit(v));
}

// Keeps the first `keep` digits, rounding half away from zero.
void roundDigits(Decimal& d, long keep) {
  // Digits that are not stored are zeros, so keeping at least as many as there are changes
  // nothing.
  if (keep >= static_cast<long>(d.digits.size())) return;
  // The rounding place lies more than one position above the first digit, so the value is under
  // half a unit: 0.004 to one fraction digit has keep = -2 + 1 = -1 and becomes zero.
  if (keep < 0) {
    d.digits.clear();
    trim(d);
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  // The carry runs left through the nines. Keeping one digit of 0.96 turns "9" into "0", the carry
  // leaves the front, and the inserted "1" with the raised scale gives 1. With keep at 0 the loop
  // does not run, and 0.7 becomes 1 the same way.
  if (up) {
    long i = keep - 1;
    for (; i >= 0; --i) {
      char& c = d.digits[static_cast<std::size_t>(i)];
      if (c == '9') {
        c = '0';
      } else {
        ++c;
        break;
      }
    }
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    }
  }
  trim(d);
}

// The scale is the number of integer digits, so adding the wanted fraction digits gives the number
// of leading digits to keep: 12.345 to two places keeps 2 + 2 = 4.
void roundFraction(Decimal& d, int fractionDigits) {
  roundDigits(d, static_cast<long>(d.scale) + fractionDigits);
}

bool isZero(const Decimal& d) { return d.digits.empty(); }

// Integer digits (at least `minDigits`, zero-padded) of a decimal rounded to whole units.
std::string integerDigits(const Decimal& d, int minDigits) {
  std::string out;
  // Trimmed zeros are put back here: "12" with scale 4 gives "1200", while "1234" with scale 2
  // gives "12". A value below 1 has no integer digits, so with minDigits 0 the result is empty.
  if (d.scale > 0) {
    out = d.digits.substr(0, std::min(d.digits.size(), static_cast<std::size_t>(d.scale)));
    out.append(static_cast<std::size_t>(d.scale) - out.size(), '0');
  }
  if (static_cast<int>(out.size()) < minDigits) {
    out.insert(0, static_cast<std::size_t>(minDigits) - out.size(), '0');
  }
  return out;
}

// Fraction digits after the point (trailing zeros already gone), padded to `count`.
std::string fractionDigits(const Decimal& d, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    // A negative index stands for a zero between the point and the first digit: for 0.05 the scale
    // is -1, so two digits read indexes -1 and 0 and give "05".
    const long index = static_cast<long>(d.scale) + i;
    out.push_back(index >= 0 && index < static_cast<long>(d.digits.size())
                      ? d.digits[static_cast<std::size_t>(index)]
                      : '0');
  }
  return out;
}

// A comma goes in where the number of digits still to come is a multiple of three: "1234567"
// becomes "1,234,567". It expects bare digits without a sign.
std::string group(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i != 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

// The value must already be rounded to precision; digits beyond it would simply be cut off.
std::string fixed(const Decimal& d, int precision, bool grouped) {
  std::string out = integerDigits(d, 1);
  if (grouped) out = group(out);
  if (precision > 0) {
    out.push_back('.');
    out += fractionDigits(d, precision);
  }
  return out;
}

// Pads the mantissa but does not shorten it, so the caller rounds first. 1234.5 rounded to three
// digits for "E2" is "123" with scale 4 and comes out as "1.23E+003". With trimZeros set,
// precision has no effect.
std::string scientific(const Decimal& d, int precision, char e, int minExponentDigits,
                       bool trimZeros) {
  std::string mantissa = d.digits.empty() ? std::string("0") : d.digits;
  if (!trimZeros && static_cast<int>(mantissa.size()) < precision + 1) {
    mantissa.append(static_cast<std::size_t>(precision + 1) - mantissa.size(), '0');
  }
  std::string out(1, mantissa[0]);
  if (mantissa.size() > 1) {
    out.push_back('.');
    out.append(mantissa, 1, std::string::npos);
  }
  // A scale of 1 means one digit before the point, hence the exponent is one less. Zero is written
  // with exponent 0.
  const int exponent = d.digits.empty() ? 0 : d.scale - 1;
  out.push_back(e);
  out.push_back(exponent < 0 ? '-' : '+');
  std::string exp = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(exp.size()) < minExponentDigits) {
    exp.insert(0, static_cast<std::size_t>(minExponentDigits) - exp.size(), '0');
  }
  return out + exp;
}

// Exactly one of the three values counts: real when floating is set, otherwise unsignedValue or
// signedValue according to isUnsigned.
struct Number {
  bool floating = false;
  std::int64_t signedValue = 0;
  std::uint64_t unsignedValue = 0;
  bool isUnsigned = false;
  double real = 0;

  Decimal exact() const {
    if (floating) return exactDouble(real);
    return isUnsigned ? fromUnsigned(unsignedValue, false) : fromSigned(signedValue);
  }
};

// The zero test drops the sign of values that were rounded away: -0.001 with "F2" is "0.00", not
// "-0.00".
std::string withSign(const Decimal& d, std::string body) {
  return d.negative && !isZero(d) ? "-" + body : body;
}

// Standard formats: one letter and an optional precision.
std::optional<std::string> formatStandard(const Number& n, char letter, int precision) {
  const char upper = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 32 : letter);
  if (n.floating && !std::isfinite(n.real)) {
    if (std::isnan(n.real)) return std::string("NaN");
    return std::string(n.real < 0 ? "-∞" : "∞");
  }
  switch (upper) {
    case 'D': {
      if (n.floating) return std::nullopt;
      Decimal d = n.exact();
      // The precision is a minimum digit count that excludes the sign: -42 with "D5" gives
      // "-00042".
      return withSign(d, integerDigits(d, std::max(precision, 1)));
    }
    case 'X': {
      if (n.floating) return std::nullopt;
      // Negative values are shown as their 64-bit two's complement pattern, so -1 gives sixteen F
      // digits and no minus sign.
      const std::uint64_t bits =
          n.isUnsigned ? n.unsignedValue : static_cast<std::uint64_t>(n.signedValue);
      char buf[32];
      const auto res = std::to_chars(buf, buf + sizeof buf, bits, 16);
      std::string out(buf, res.ptr);
      if (letter == 'X') {
        std::transform(out.begin(), out.end(), out.begin(), [](char c) {
          return static_cast<char>(c >= 'a' && c <= 'f' ? c - 32 : c);
        });
      }
      if (static_cast<int>(out.size()) < precision) {
        out.insert(0, static_cast<std::size_t>(precision) - out.size(), '0');
      }
      return out;
    }
    case 'F':
    case 'N':
    case 'P': {
      Decimal d = n.exact();
      const int digits = precision < 0 ? 2 : precision;
      // Raising the scale by 2 multiplies by 100 without error: 0.1234 becomes 12.34. Zero is left
      // alone, because a zero with scale 2 would print as "00". This must come before the
      // rounding, which counts digits of the percentage.
      if (upper == 'P') d.scale += isZero(d) ? 0 : 2;
      roundFraction(d, digits);
      std::string body = fixed(d, digits, upper != 'F');
      if (upper == 'P') body += "%";
      return withSign(d, body);
    }
    case 'E': {
      Decimal d = n.exact();
      const int digits = precision < 0 ? 6 : precision;
      // One digit stands before the point, so digits + 1 significant digits are kept.
      roundDigits(d, digits + 1);
      return withSign(d, scientific(d, digits, letter, 3, false));
    }
    case 'G':
    case 'R': {
      // Without a precision a floating value uses its shortest form, so 0.1 prints as "0.1" and
      // not as its long exact expansion. R ignores a given precision.
      Decimal d = (n.floating && (precision <= 0 || upper == 'R')) ? shortestDouble(n.real)
                                                                   : n.exact();
      int limit = 15;
      if (upper == 'G' && precision > 0) {
        roundDigits(d, precision);
        limit = precision;
      } else if (!n.floating) {
        limit = std::numeric_limits<int>::max();
      }
      const int exponent = isZero(d) ? 0 : d.scale - 1;
      // With the limit at 15, 1e15 prints as "1E+15"; 0.0001 has exponent -4 and stays plain,
      // while 0.00001 becomes "1E-05". "G3" of 12345 rounds to 12300, whose exponent 4 reaches the
      // limit 3, and gives "1.23E+04". Integers without a precision stay plain.
      if (exponent >= limit || exponent < -4) {
        return withSign(d, scientific(d, 0, letter == 'g' ? 'e' : 'E', 2, true));
      }
      std::string body = integerDigits(d, 1);
      const int fraction = static_cast<int>(d.digits.size()) - d.scale;
      if (fraction > 0) body += "." + fractionDigits(d, fraction);
      return withSign(d, body);
    }
    default:
      return std::nullopt;
  }
}

// Quotes and backslashes are read by the same rules as in formatCustom, so a quoted or escaped
// semicolon does not split. There is at least one section, possibly empty, which lets the caller
// read sections[0] untested.
std::vector<std::string_view> splitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(format.substr(start));
  return sections;
}

std::optional<std::string> formatCustom(const Number& n, std::string_view format) {
  const std::vector<std::string_view> sections = splitSections(format);
  if (n.floating && !std::isfinite(n.real)) return formatStandard(n, 'G', 0);

  Decimal value = n.exact();
  // Fifteen digits remove the binary noise of a double. 1.005 is stored slightly below that value,
  // yet becomes exactly 1.005 here and gives "1.01" with "0.00", whereas "F2" works on the exact
  // value and gives "1.00".
  if (n.floating) roundDigits(value, 15);

  // Choose the section: positive (or all), negative, zero.
  std::string_view section = sections[0];
  // A section written for negatives supplies its own sign, such as brackets, so the automatic
  // minus is left out for it. An empty negative or zero section falls back to the first one.
  bool sectionHasSign = false;
  if (value.negative && sections.size() >= 2 && !sections[1].empty()) {
    section = sections[1];
    sectionHasSign = true;
  } else if (isZero(value) && sections.size() >= 3 && !sections[2].empty()) {
    section = sections[2];
  }

  // First pass: find the placeholders, the point, grouping, scaling and percent signs.
  struct Token {
    enum Kind { Literal, Digit, Point } kind;
    char placeholder = 0;
    std::string text;
  };
  // Output has to wait for a second pass, because the digits depend on counts known only at the
  // end of the section: the placeholders, scaling commas and percent signs.
  std::vector<Token> tokens;
  int integerPlaceholders = 0;
  // The number of integer placeholders before the first '0', or -1 while there is none. From that
  // '0' on, each position prints a digit even when the value is shorter.
  int firstIntegerZero = -1;
  bool seenPoint = false;
  bool grouping = false;
  // What a comma means depends on what follows it, so commas are held here. A digit placeholder
  // next makes them grouping, as in "#,##0"; another character or the end makes them scaling, each
  // dividing by 1000.
  int pendingCommas = 0;
  int scalingCommas = 0;
  int percents = 0;
  std::vector<char> fractionPlaceholders;
  char quote = 0;
  std::string literal;
  auto flushLiteral = [&] {
    if (!literal.empty()) tokens.push_back({Token::Literal, 0, std::move(literal)});
    literal.clear();
  };
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    // Quoted characters go straight to the literal, so a '%' or '0' inside quotes neither scales
    // the value nor takes a digit.
    if (quote != 0) {
      if (c == quote) {
        quote = 0;
      } else {
        literal.push_back(c);
      }
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      continue;
    }
    if (c == '\\') {
      if (i + 1 < section.size()) literal.push_back(section[++i]);
      continue;
    }
    // The literal collected so far is flushed first, which keeps text between placeholders in its
    // place: 1234 with "00-00" gives "12-34".
    if (c == '0' || c == '#') {
      if (pendingCommas > 0) {
        if (!seenPoint && integerPlaceholders > 0) grouping = true;
        pendingCommas = 0;
      }
      flushLiteral();
      if (seenPoint) {
        fractionPlaceholders.push_back(c);
      } else {
        if (c == '0' && firstIntegerZero < 0) firstIntegerZero = integerPlaceholders;
        ++integerPlaceholders;
      }
      tokens.push_back({Token::Digit, c, {}});
      continue;
    }
    if (c == ',') {
      if (!seenPoint && integerPlaceholders > 0) ++pendingCommas;
      continue;
    }
    if (pendingCommas > 0) {
      scalingCommas += pendingCommas;
      pendingCommas = 0;
    }
    if (c == '.') {
      // Only the first point counts; later ones are dropped without output.
      if (!seenPoint) {
        seenPoint = true;
        flushLiteral();
        tokens.push_back({Token::Point, 0, {}});
      }
      continue;
    }
    // The sign is both counted for scaling and kept as text, so 0.25 with "0%" gives "25%".
    if (c == '%') ++percents;
    literal.push_back(c);
  }
  if (quote != 0) return std::nullopt;  // an unclosed quote
  scalingCommas += pendingCommas;
  flushLiteral();

  // Scaling comes before rounding, so the fraction placeholders apply to the scaled value:
  // 12345678 with "0,," becomes 12.345678 and prints "12". Zero must keep scale 0 or it would gain
  // extra digits.
  if (!isZero(value)) value.scale += 2 * percents - 3 * scalingCommas;
  const int fractionCount = static_cast<int>(fractionPlaceholders.size());
  roundFraction(value, fractionCount);

  // For "#00" there are three placeholders and the first zero has index 1, so at least two digits
  // are printed and 5 gives "05".
  const int minInteger = firstIntegerZero < 0 ? 0 : integerPlaceholders - firstIntegerZero;
  std::string integer = integerDigits(value, minInteger);
  // Without an integer placeholder the whole part is not printed: 1.5 with ".00" gives ".50".
  if (integerPlaceholders == 0) integer.clear();
  int lastFractionZero = 0;
  for (int i = 0; i < fractionCount; ++i) {
    if (fractionPlaceholders[static_cast<std::size_t>(i)] == '0') lastFractionZero = i + 1;
  }
  const std::string fraction = fractionDigits(value, fractionCount);
  // Digits up to the last '0' placeholder are printed regardless; after it, only as far as the
  // last nonzero digit. With "0.0##", 1.5 shows one digit and 1.25 shows two.
  int fractionShown = lastFractionZero;
  for (int i = fractionCount; i > lastFractionZero; --i) {
    if (fraction[static_cast<std::size_t>(i - 1)] != '0') {
      fractionShown = i;
      break;
    }
  }

  std::string out;
  int integerSeen = 0;
  int fractionSeen = 0;
  // Positive when the number has more digits than placeholders, negative when it has fewer. With 5
  // and "###" it is -2, so the first two placeholders print nothing and the third prints "5".
  const int extra = static_cast<int>(integer.size()) - integerPlaceholders;
  for (const Token& token : tokens) {
    switch (token.kind) {
      case Token::Literal:
        out += token.text;
        break;
      case Token::Point:
        // The point disappears with its digits: 1 with "0.##" gives "1".
        if (fractionShown > 0) out.push_back('.');
        break;
      case Token::Digit:
        // Integer placeholders precede fraction ones in the token list, so once integerSeen
        // reaches their count the remaining digit tokens belong to the fraction.
        if (fractionSeen < fractionCount && integerSeen >= integerPlaceholders) {
          if (fractionSeen < fractionShown) out.push_back(fraction[static_cast<std::size_t>(fractionSeen)]);
          ++fractionSeen;
        } else if (grouping) {
          // A grouped number is written whole at the first placeholder and the other integer
          // placeholders print nothing, so literals between them follow the number.
          if (integerSeen == 0) out += group(integer);
          ++integerSeen;
        } else {
          // Digits beyond the placeholders go out with the first one.
          const int position = integerSeen + extra;
          // With 12345 and "00-00", extra is 1: the first placeholder writes "1" and then its own
          // "2", and the result is "123-45".
          if (integerSeen == 0 && extra > 0) out.append(integer, 0, static_cast<std::size_t>(extra));
          if (position >= 0) out.push_back(integer[static_cast<std::size_t>(position)]);
          ++integerSeen;
        }
        break;
    }
  }
  // The zero test is made on the rounded value, so -0.001 with "0.00" prints "0.00".
  if (!sectionHasSign && value.negative && !isZero(value)) out.insert(0, "-");
  return out;
}

// A letter alone or followed only by digits is a standard format; anything else, such as "0.00" or
// "abc", is custom. An empty format means G without a precision.
std::optional<std::string> formatNumber(const Number& n, std::string_view format) {
  if (format.empty()) return formatStandard(n, 'G', 0);
  const char letter = format[0];
  if ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) {
    const std::string_view rest = format.substr(1);
    if (rest.empty()) return formatStandard(n, letter, -1);
    // Nine digits at most fit in an int, so the conversion below cannot overflow. A longer run of
    // digits is treated as a custom format.
    if (rest.size() <= 9 &&
        std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      int precision = 0;
      std::from_chars(rest.data(), rest.data() + rest.size(), precision);
      return formatStandard(n, letter, precision);
    }
  }
  return formatCustom(n, format);
}

}  // namespace

// The reference points into the argument, so it must not outlive it.
const FormatArg::Value& FormatArg::GetValue() const {
  QV_HOOK(this);
  return m_value;
}

std::optional<std::string> CompositeFormat::FormatValue(const FormatArg& value,
                                                        std::string_view format) {
  QV_HOOK(value, format);
  const FormatArg::Value& v = value.GetValue();
  // Text ignores the format, so "{0:N2}" with a text argument inserts it unchanged and does not
  // fail.
  if (const auto* text = std::get_if<std::string>(&v)) return *text;
  Number n;
  if (const auto* i = std::get_if<std::int64_t>(&v)) {
    n.signedValue = *i;
  } else if (const auto* u = std::get_if<std::uint64_t>(&v)) {
    n.isUnsigned = true;
    n.unsignedValue = *u;
  } else {
    n.floating = true;
    n.real = std::get<double>(v);
  }
  return formatNumber(n, format);
}

// The span views the list's temporary array, which lasts for the duration of the call. A caller
// sees a failure only as the pattern coming back with its items unfilled.
std::string CompositeFormat::Text(std::string_view pattern, std::initializer_list<FormatArg> args) {
  QV_HOOK(pattern, args);
  return Format(pattern, std::span<const FormatArg>(args.begin(), args.size())).value_or(std::string(pattern));
}

std::optional<std::string> CompositeFormat::Format(std::string_view pattern,
                                                   std::span<const FormatArg> args) {
  QV_HOOK(pattern, args);
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t i = 0;
  const std::size_t n = pattern.size();
  while (i < n) {
    const char c = pattern[i];
    if (c == '}') {
      if (i + 1 < n && pattern[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      return std::nullopt;  // a lone closing brace
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // The item ends at the first closing brace, so a format cannot contain one, not even in
    // quotes.
    const std::size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view item = pattern.substr(i + 1, close - i - 1);
    i = close + 1;

    std::string_view format;
    // The format is split off before the alignment is looked for, so the comma in "{0:#,##0}"
    // belongs to the format and is not taken as an alignment.
    if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) {
      format = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    std::string_view alignmentText;
    bool hasAlignment = false;
    if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
      alignmentText = item.substr(comma + 1);
      item = item.substr(0, comma);
      hasAlignment = true;
    }
    auto strip = [](std::string_view s) {
      while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
      while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
      return s;
    };
    item = strip(item);
    std::size_t index = 0;
    if (item.empty() || item.front() == '+' || item.front() == '-') return std::nullopt;
    const auto indexRes = std::from_chars(item.data(), item.data() + item.size(), index);
    // The whole item must be consumed, so "{0x}" fails instead of being read as 0.
    if (indexRes.ec != std::errc() || indexRes.ptr != item.data() + item.size()) return std::nullopt;
    if (index >= args.size()) return std::nullopt;
    int alignment = 0;
    if (hasAlignment) {
      alignmentText = strip(alignmentText);
      const char* first = alignmentText.data();
      const char* last = first + alignmentText.size();
      if (first != last && *first == '+') return std::nullopt;
      const auto res = std::from_chars(first, last, alignment);
      if (res.ec != std::errc() || res.ptr != last || alignmentText.empty()) return std::nullopt;
      if (alignment > 10000 || alignment < -10000) return std::nullopt;  // no giant paddings
    }
    std::optional<std::string> text = FormatValue(args[index], format);
    if (!text) return std::nullopt;
    const auto width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    // Padding counts characters, not bytes.
    std::size_t length = 0;
    // UTF-8 continuation bytes have 10 as their top bits and are skipped, so a two-byte "é" counts
    // as one.
    for (unsigned char ch : *text) length += (ch & 0xC0U) != 0x80U ? 1 : 0;
    if (length < width) {
      // A positive alignment pads on the left and a negative one on the right: "ab" gives "   ab"
      // for "{0,5}" and "ab   " for "{0,-5}". Longer text is not cut.
      if (alignment > 0) {
        out.append(width - length, ' ');
        out += *text;
      } else {
        out += *text;
        out.append(width - length, ' ');
      }
    } else {
      out += *text;
    }
  }
  return out;
}

}  // namespace Quorvel
