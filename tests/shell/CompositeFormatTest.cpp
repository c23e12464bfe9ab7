#include "shell/CompositeFormat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <string>
#include <vector>

namespace {

using Quorvel::CompositeFormat;
using Quorvel::FormatArg;

struct Case {
  const char* pattern;
  std::vector<FormatArg> args;
  const char* expected;  // nullptr: the format fails
};

class CompositeFormatTest : public ::testing::TestWithParam<Case> {};

TEST_P(CompositeFormatTest, FormatsLikeTheDictionaryTextsExpect) {
  const Case& c = GetParam();
  const std::optional<std::string> out = CompositeFormat::Format(c.pattern, c.args);
  if (c.expected == nullptr) {
    EXPECT_FALSE(out.has_value()) << c.pattern << " gave " << out.value_or("");
  } else {
    ASSERT_TRUE(out.has_value()) << c.pattern;
    EXPECT_EQ(*out, c.expected) << c.pattern;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Items, CompositeFormatTest,
    ::testing::Values(
        // Plain items, order, repeats, braces.
        Case{"Hello {0}!", {"Ann"}, "Hello Ann!"},
        Case{"{1} before {0}, {1} again", {"a", "b"}, "b before a, b again"},
        Case{"{{0}} is literal, {0} is not", {7}, "{0} is literal, 7 is not"},
        Case{"no items", {}, "no items"},
        Case{"{ 0 }", {3}, "3"},
        Case{"[{0,5}][{0,-5}]", {42}, "[   42][42   ]"},
        Case{"[{0,3}]", {"héé"}, "[héé]"},  // alignment counts characters
        // Zero-padded integers as countdowns write them.
        Case{"{0:00}:{1:00}:{2:00}", {1, 2, 5}, "01:02:05"},
        Case{"{0:00}", {125}, "125"},
        Case{"{0:00}", {-5}, "-05"},
        Case{"{0:00}", {0}, "00"},
        // Percentages.
        Case{"{0:P0}", {0.5}, "50%"},
        Case{"{0:P0}", {0.125}, "13%"},
        Case{"{0:P1}", {0.1234}, "12.3%"},
        Case{"{0:P}", {1}, "100.00%"},
        Case{"{0:p0}", {-0.25}, "-25%"},
        // Custom patterns.
        Case{"{0:#0.00}", {3.14159}, "3.14"},
        Case{"{0:#0.00}", {0.005}, "0.01"},  // half away from zero
        Case{"{0:#0.00}", {1.005}, "1.01"},  // 15 significant digits first
        Case{"{0:#0.00}", {1234.5}, "1234.50"},
        Case{"{0:#0.00}", {-0.001}, "0.00"},  // no minus on zero
        Case{"{0:#.##}", {0.5}, ".5"},
        Case{"{0:0.##}", {2.0}, "2"},
        Case{"{0:0.##}", {2.10}, "2.1"},
        Case{"{0:#,##0}", {1234567}, "1,234,567"},
        Case{"{0:#,##0.0}", {-1234.56}, "-1,234.6"},
        Case{"{0:#,0,}", {1234567}, "1,235"},  // trailing comma scales by 1000
        Case{"{0:0%}", {0.256}, "26%"},
        Case{"{0:000}", {7}, "007"},
        Case{"{0:'#'0}", {5}, "#5"},
        Case{"{0:\\#0}", {5}, "#5"},
        Case{"{0:0;(0);zero}", {-3}, "(3)"},
        Case{"{0:0;(0);zero}", {0}, "zero"},
        Case{"{0:00-00}", {1234}, "12-34"},
        Case{"{0:0}", {99.5}, "100"},
        // Standard formats.
        Case{"{0:D3}", {7}, "007"},
        Case{"{0:D}", {-12}, "-12"},
        Case{"{0:F2}", {2.675}, "2.67"},  // 2.675 lies just below the midpoint
        Case{"{0:F2}", {0.125}, "0.13"},
        Case{"{0:F0}", {2.5}, "3"},
        Case{"{0:F1}", {10}, "10.0"},
        Case{"{0:N0}", {1234567.891}, "1,234,568"},
        Case{"{0:N}", {1234.5}, "1,234.50"},
        Case{"{0:X}", {255}, "FF"},
        Case{"{0:x4}", {255}, "00ff"},
        Case{"{0:E2}", {12345.0}, "1.23E+004"},
        Case{"{0}", {0.1}, "0.1"},
        Case{"{0}", {1.5F}, "1.5"},
        Case{"{0}", {1e20}, "1E+20"},
        Case{"{0}", {0.00001}, "1E-05"},
        Case{"{0}", {123456789012345.0}, "123456789012345"},
        Case{"{0}", {-7}, "-7"},
        Case{"{0}", {18446744073709551615ULL}, "18446744073709551615"},
        Case{"{0}", {-9223372036854775807LL - 1}, "-9223372036854775808"},
        Case{"{0:G3}", {3.14159}, "3.14"},
        Case{"{0:00}", {"text"}, "text"},  // texts ignore the format
        // Malformed patterns and arguments fail instead of guessing.
        Case{"{1}", {1}, nullptr},
        Case{"{0", {1}, nullptr},
        Case{"a } b", {}, nullptr},
        Case{"{x}", {1}, nullptr},
        Case{"{-1}", {1}, nullptr},
        Case{"{0,}", {1}, nullptr},
        Case{"{0,abc}", {1}, nullptr},
        Case{"{0,99999999}", {1}, nullptr},
        Case{"{0:D2}", {1.5}, nullptr},
        Case{"{0:X}", {1.5}, nullptr},
        Case{"{0:Q}", {1}, nullptr},
        Case{"{0:0'unclosed}", {1}, nullptr}));

// A fixed format with enough decimals shows a double's whole exact expansion: the digits must
// be those of the longest expansion, for small, large, tiny and awkward values alike.
TEST(CompositeFormatExact, FixedFormatsShowEveryDigitOfTheExactValue) {
  const double values[] = {0.1,  0.145, 2.675, 1.0 / 3.0, 123456.789, 0.0078125, 9007199254740993.0, 1e22,
                           1e300, 4.9e-324, 2.2250738585072014e-308, -0.3, 1.7976931348623157e308, 0.0};
  for (const double v : values) {
    // The reference: all 767 possible significant digits, then the zeros trimmed.
    char buf[1500];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1080);
    std::string reference(buf, res.ptr);
    reference.erase(reference.find_last_not_of('0') + 1);
    if (reference.back() == '.') reference.pop_back();
    const std::size_t point = reference.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(reference.size() - point - 1);
    const FormatArg args[] = {v};
    const std::string pattern = "{0:F" + std::to_string(decimals) + "}";
    const std::string shown = CompositeFormat::Format(pattern, args).value_or("(failed)");
    EXPECT_EQ(shown, reference == "-0" ? "0" : reference) << pattern << " of " << v;
  }
}

TEST(CompositeFormatLocale, IgnoresTheProcessLocale) {
  // A locale with a decimal comma must not change the output.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  // scripts/setup.sh generates the locale; without it this test could never fail.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "no de_DE.UTF-8 locale: run scripts/setup.sh";
  const FormatArg args[] = {1234.5};
  EXPECT_EQ(CompositeFormat::Format("{0:N1}|{0:#0.00}|{0}", args).value_or(""),
            "1,234.5|1234.50|1234.5");
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(CompositeFormatText, FillsAFixedPatternAndKeepsOneItCannotFormat) {
  EXPECT_EQ(CompositeFormat::Text("Option does not exist!! selectId：{0}", {42}), "Option does not exist!! selectId：42");
  EXPECT_EQ(CompositeFormat::Text("Assets/GameMain/BookData/{0}/data_s/{1}.{2}", {3, "3001_chat", "txt"}),
            "Assets/GameMain/BookData/3/data_s/3001_chat.txt");
  // Braces in an argument are text, never a pattern of their own.
  EXPECT_EQ(CompositeFormat::Text("ErrorMsg:{0}", {"bad {1} cell"}), "ErrorMsg:bad {1} cell");
  EXPECT_EQ(CompositeFormat::Text("lone { brace {0}", {1}), "lone { brace {0}");
  EXPECT_EQ(CompositeFormat::Text("{1}", {1}), "{1}") << "an argument that was not given";
}

}  // namespace
