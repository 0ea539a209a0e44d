/*
 * Checks the language folder helpers. It tests which .lng files List_Language_Files returns and in
 * what order, how many pages of six Language_Page_Count gives, and which picture Language_Flag
 * picks. It also tests how Load_Language_Table picks a file and falls back to English or the
 * built-in texts without touching the program's own table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "core/l10n/language_list.h"

namespace fs = std::filesystem;

namespace {

TEST(Language_List_Test, ListsWritableLngFilesSortedWithoutRegardToCase)
{
    zvz::test::Temp_Folder dir;
    // Each name tests one rule: a hidden name still counts, and the extension must be exactly
    // lower-case .lng, so UPPER.LNG, .txt, .bak and .lngx files are left out.
    for (const char* name : {"Italiano.lng", "english.lng", "German.lng", ".Hidden.lng", "Notes.txt", "Old.lng.bak",
                             "UPPER.LNG", "Locked.lng", "a.lngx"})
        dir.Write(name, "STR0 = x\r\n");
    // A folder named like a language file must not be listed.
    dir.Make_Dir("Folder.lng");
    // Removing every write bit makes Locked.lng a file the list must skip, as only writable files
    // are listed.
    fs::permissions(dir.Path("Locked.lng"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    // english sorts before German, so the order ignores case even though the extension check does
    // not.
    std::vector<std::string> expected = {".Hidden.lng", "english.lng", "German.lng", "Italiano.lng"};
    EXPECT_EQ(zvz::List_Language_Files(dir.Dir()), expected);
}

TEST(Language_List_Test, MissingFolderListsNothing)
{
    zvz::test::Temp_Folder dir;
    EXPECT_TRUE(zvz::List_Language_Files(dir.Path("LANGUAGE")).empty());
}

struct Page_Case {
    int Languages;
    int Pages;
};

void PrintTo(const Page_Case& c, std::ostream* os)
{
    *os << c.Languages << " languages";
}

class Page_Count_Test : public ::testing::TestWithParam<Page_Case> {};

TEST_P(Page_Count_Test, SixLanguagesPerPage)
{
    EXPECT_EQ(zvz::Language_Page_Count(GetParam().Languages), GetParam().Pages) << GetParam().Languages;
}

// The count is the number of languages divided by six, rounded up: 7 gives 2 and 13 gives 3, while
// 0 gives 0 pages.
INSTANTIATE_TEST_SUITE_P(Counts, Page_Count_Test,
                         ::testing::Values(Page_Case{0, 0}, Page_Case{1, 1}, Page_Case{6, 1}, Page_Case{7, 2},
                                           Page_Case{12, 2}, Page_Case{13, 3}));

TEST(Language_Flag_Test, OwnPictureElseDefaultElseNone)
{
    zvz::test::Temp_Folder dir;
    // With neither picture present the result is the empty text; each Write below adds a better
    // match, and the own picture wins over the default.
    EXPECT_EQ(zvz::Language_Flag(dir.Dir(), "Deutsch"), "");
    dir.Write("DefaultFlag.bmp", "BM");
    EXPECT_EQ(zvz::Language_Flag(dir.Dir(), "Deutsch"), dir.Path("DefaultFlag.bmp"));
    dir.Write("Deutsch.bmp", "BM");
    EXPECT_EQ(zvz::Language_Flag(dir.Dir(), "Deutsch"), dir.Path("Deutsch.bmp"));
}

struct Table_Case {
    const char* Name;     // asked for
    const char* Language; // the language whose file the table holds
    const char* Text_12;  // slot 12 of the table; nullptr: the built-in text
    bool With_English = true;
};

void PrintTo(const Table_Case& c, std::ostream* out)
{
    *out << '"' << c.Name << '"';
}

class Language_Table_Test : public ::testing::TestWithParam<Table_Case> {};

TEST_P(Language_Table_Test, LoadsTheFileOrTheFallbackAndLeavesTheProgramsTable)
{
    const Table_Case& c = GetParam();
    zvz::test::Temp_Folder dir;
    dir.Write("Deutsch.lng", "STR12 = Deutsch\r\n");
    if (c.With_English)
        dir.Write("English.lng", "STR12 = English file\r\n");
    // Strings() is the program's shared table; resetting it first keeps loads made by other tests
    // out of program_text.
    zvz::Strings().Fill_Default_Strings();
    const std::string program_text = zvz::Str(zvz::Text_Id::Information_Hint);

    zvz::Language_Table table = zvz::Load_Language_Table(dir.Dir(), c.Name);
    EXPECT_EQ(table.Language, c.Language);
    // The nullptr case has no English file to fall back on, so slot 12 keeps the built-in text.
    EXPECT_EQ(table.Texts[12], c.Text_12 ? std::string(c.Text_12) : program_text);
    EXPECT_EQ(table.Texts[13], zvz::String_Table()[13]) << "slots the file leaves keep the built-in text";
    EXPECT_EQ(zvz::Str(zvz::Text_Id::Information_Hint), program_text) << "the program's table must not change";
}

INSTANTIATE_TEST_SUITE_P(Names, Language_Table_Test,
                         ::testing::Values(Table_Case{"Deutsch", "Deutsch", "Deutsch"},
                                           Table_Case{"Klingon", "English", "English file"},
                                           Table_Case{"", "English", "English file"},
                                           Table_Case{"Klingon", "English", nullptr, false}));

} // namespace
