#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../app/temp_folder.h"
#include "core/l10n/language_list.h"

namespace fs = std::filesystem;

namespace {

TEST(Language_List_Test, ListsWritableLngFilesSortedWithoutRegardToCase)
{
    zvz::test::Temp_Folder dir;
    for (const char* name : {"Italiano.lng", "english.lng", "German.lng", ".Hidden.lng", "Notes.txt", "Old.lng.bak",
                             "UPPER.LNG", "Locked.lng", "a.lngx"})
        dir.Write(name, "STR0 = x\r\n");
    dir.Make_Dir("Folder.lng");
    fs::permissions(dir.Path("Locked.lng"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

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

class Page_Count_Test : public ::testing::TestWithParam<Page_Case> {};

TEST_P(Page_Count_Test, SixLanguagesPerPage)
{
    EXPECT_EQ(zvz::Language_Page_Count(GetParam().Languages), GetParam().Pages) << GetParam().Languages;
}

INSTANTIATE_TEST_SUITE_P(Counts, Page_Count_Test,
                         ::testing::Values(Page_Case{0, 0}, Page_Case{1, 1}, Page_Case{6, 1}, Page_Case{7, 2},
                                           Page_Case{12, 2}, Page_Case{13, 3}));

TEST(Language_Flag_Test, OwnPictureElseDefaultElseNone)
{
    zvz::test::Temp_Folder dir;
    EXPECT_EQ(zvz::Language_Flag(dir.Dir(), "Deutsch"), "");
    dir.Write("DefaultFlag.bmp", "BM");
    EXPECT_EQ(zvz::Language_Flag(dir.Dir(), "Deutsch"), dir.Path("DefaultFlag.bmp"));
    dir.Write("Deutsch.bmp", "BM");
    EXPECT_EQ(zvz::Language_Flag(dir.Dir(), "Deutsch"), dir.Path("Deutsch.bmp"));
}

} // namespace
