// Texts written into model files must not change with the user's locale.
#include "platform/rtl/colors.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <unistd.h>

namespace {

class CommaPunct : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Switches the C and C++ locales to a comma decimal separator for one test. When no
// such locale is installed, one with only a numeric category is compiled into a
// temporary folder.
class CommaLocale {
public:
    CommaLocale()
    {
        FOldCpp = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
        for (const char* name : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8" })
            if (std::setlocale(LC_NUMERIC, name) && HasComma())
                return;
        CompileLocale();
    }

    ~CommaLocale()
    {
        std::setlocale(LC_NUMERIC, "C");
        std::locale::global(FOldCpp);
        if (!FDir.empty()) {
            unsetenv("LOCPATH");
            std::error_code ec;
            std::filesystem::remove_all(FDir, ec);
        }
    }

    static bool HasComma() { return std::string(std::localeconv()->decimal_point) == ","; }

private:
    void CompileLocale()
    {
        if (access("/usr/bin/localedef", X_OK) != 0)
            return;
        char templ[] = "/tmp/morvane-locale-XXXXXX";
        if (!mkdtemp(templ))
            return;
        FDir = templ;
        std::ofstream(FDir / "comma.src") << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\n"
                                             "grouping 3;3\nEND LC_NUMERIC\n";
        const std::string command = "/usr/bin/localedef -c -i '" + (FDir / "comma.src").string()
            + "' -f UTF-8 '" + (FDir / "comma.UTF-8").string() + "' >/dev/null 2>&1";
        // localedef exits 1 on its warnings about the missing categories.
        if (std::system(command.c_str()) == -1)
            return;
        setenv("LOCPATH", FDir.c_str(), 1);
        std::setlocale(LC_NUMERIC, "comma.UTF-8");
    }

    std::locale FOldCpp;
    std::filesystem::path FDir;
};

std::vector<std::string> SampleTexts()
{
    return {
        FloatToStr(1.5),
        FloatToStr(-1234567.25),
        FloatToStr(1.5e-7),
        FloatToStr(123456789012345678.0),
        FloatToStrFixed(2.75, 3),
        IntToStr(1234567),
        BoolToStr(true),
        ColorToString(RGBColor(1, 2, 3)),
        Format("%s|%d|%g|%f|%x", { 1.25, 1234567, 0.5, 3.0, 255 }),
        FloatToStr(StrToFloat("1.5")) + FloatToStr(StrToFloat("1,5")),
    };
}

} // namespace

TEST(RtlLocale, CommaLocaleLeavesTextsIdentical)
{
    const std::vector<std::string> classic = SampleTexts();
    EXPECT_EQ(classic[0], "1.5");
    EXPECT_EQ(classic[8], "1.25|1234567|0.5|3.00|FF");

    CommaLocale comma;
    // Proof that the locale really is in force for the C++ and (when available) C libraries.
    EXPECT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
    if (CommaLocale::HasComma()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
        EXPECT_STREQ(buffer, "1,5");
    } else {
        std::printf("note: no comma C locale could be set; only the C++ locale was switched\n");
    }
    EXPECT_EQ(SampleTexts(), classic);
    EXPECT_EQ(StrToFloat("2,5"), 2.5);
    EXPECT_EQ(StrToFloat("2.5"), 2.5);
}
