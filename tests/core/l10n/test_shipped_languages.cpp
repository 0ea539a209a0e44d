#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/common/file_io.h"
#include "core/l10n/string_table.h"

namespace {

std::string Shipped(const std::string& name)
{
    return std::string(ZVZ_FIXTURES) + "/../../lang/" + name;
}

class Shipped_Language_Test : public ::testing::TestWithParam<const char*> {};

// Every line names a slot the program reads, once; texts that are composed with what
// follows them keep the blanks of their English originals.
TEST_P(Shipped_Language_Test, EntriesFitTheBuiltInTable)
{
    std::string bytes;
    zvz::Io_Result r = zvz::Read_File(Shipped(GetParam()), bytes);
    ASSERT_TRUE(r.Ok) << r.Error;
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");

    zvz::String_Table english;
    std::set<int> in_use;
    for (std::size_t i = 0; i < zvz::Builtin_String_Total; ++i)
        in_use.insert(zvz::Builtin_Strings[i].Index);

    std::set<int> seen;
    std::string text = bytes.substr(3);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        std::string line = text.substr(start, end - start);
        start = end + 2;
        if (line.rfind("STR", 0) != 0)
            continue;
        int index = std::stoi(line.substr(3));
        EXPECT_TRUE(in_use.count(index)) << GetParam() << ": slot " << index << " is not read by the program";
        EXPECT_TRUE(seen.insert(index).second) << GetParam() << ": slot " << index << " twice";

        zvz::String_Table table;
        table.Load_Language_Bytes(line);
        const std::string& t = table[index];
        const std::string& en = english[index];
        EXPECT_NE(line.find(" = "), std::string::npos) << line;
        ASSERT_FALSE(t.empty()) << line;
        EXPECT_EQ(t.back() == ' ', en.back() == ' ') << GetParam() << ": " << line;
        // The question's last piece may begin with a blank where the language needs words after the name.
        if (index != 318) {
            EXPECT_EQ(t.front() == ' ', en.front() == ' ') << GetParam() << ": " << line;
        }
    }
    EXPECT_FALSE(seen.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, Shipped_Language_Test, ::testing::Values("Italiano.lng", "Deutsch.lng"));

// Each shipped language names the locale whose toolkit texts (Yes, No, Cancel) go with it.
TEST(Shipped_Language_Locale, EachFileNamesItsLocale)
{
    const std::pair<const char*, const char*> files[] = {{"Italiano.lng", "it"}, {"Deutsch.lng", "de"}};
    for (const auto& [file, locale] : files) {
        zvz::String_Table table;
        ASSERT_TRUE(table.Load_Language_File(Shipped(file)).Ok) << file;
        EXPECT_EQ(table.Locale(), locale) << file;
    }
}

} // namespace
