#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/number_text.hpp"

// The desktop reads and writes numbers with from_chars/to_chars, the browser build with the C
// library: both must give every settings file and input script the same answers.
TEST(NumberText, BothWaysOfReadingAgree) {
    const std::vector<std::string> texts = {
        "0", "1", "-3", "0.5", "20", "1e3", "2.5E-2", "123456789012", "0.1", "-0",
        "", "+1", " 1", "1 ", "0x10", "1.5.2", "abc", "1e", "--1", "nan", "inf", "-inf",
    };
    for (const std::string& t : texts) {
        double a = -42, b = -42;
        const bool ra = plat::parse_number(t, a), rb = plat::detail::parse_number_c(t, b);
        EXPECT_EQ(ra, rb) << "'" << t << "'";
        if (ra && rb && !std::isnan(a)) {
            EXPECT_EQ(a, b) << "'" << t << "'";
        }
    }
}

TEST(NumberText, BothWaysOfWritingReadBackExactly) {
    const std::vector<double> values = {0, 1, -1, 0.5, 20, 0.1, 1.0 / 3, 1e21, 1e-7, 123456.789,
                                        std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
    for (double v : values) {
        for (const std::string& text : {plat::format_number(v), plat::detail::format_number_c(v)}) {
            double back = 0;
            ASSERT_TRUE(plat::parse_number(text, back)) << text;
            EXPECT_EQ(back, v) << text;
        }
        // Short and without a decimal comma, whichever way it was written.
        EXPECT_EQ(plat::detail::format_number_c(v).find(','), std::string::npos);
        EXPECT_LE(plat::detail::format_number_c(v).size(), plat::format_number(v).size() + 1) << v;
    }
    EXPECT_EQ(plat::detail::format_number_c(20), "20");
    EXPECT_EQ(plat::detail::format_number_c(0.5), "0.5");
}
