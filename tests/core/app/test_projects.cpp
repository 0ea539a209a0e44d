/*
 * Tests the project functions inside a temporary program folder whose paths Set_Program_Dirs fills
 * in. Creating a project makes its folder with an empty bin and opens it. Names that are empty,
 * taken, not one plain visible folder name, or refused by the file system are rejected. Listing
 * shows only visible folders. Opening with an empty name closes the project, and the name search
 * folds only ASCII letters. Each refusal is checked to leave both App_State and the whole file
 * tree as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/projects.h"
#include "../support/temp_folder.h"

namespace fs = std::filesystem;
using zvz::App_State;
using zvz::Create_Result;
using enum zvz::Create_Result;

namespace {

class Projects_Test : public ::testing::Test {
protected:
    // Points State's folder paths into the temporary folder, so each project path below is
    // predictable.
    void SetUp() override { zvz::Set_Program_Dirs(State, Exe.Dir()); }

    zvz::test::Temp_Folder Exe;
    App_State State;
};

TEST_F(Projects_Test, CreatesTheFolderWithAnEmptyBinAndOpensIt)
{
    ASSERT_EQ(zvz::Create_Project(State, "Plant A"), Create_Result::Created);
    std::string dir = Exe.Path("PROJECTS/Plant A");
    EXPECT_EQ(State.Project_Name, "Plant A");
    EXPECT_EQ(State.Project_Dir, dir);
    EXPECT_EQ(State.File_ParGen, dir + "/ParGen.xml");
    EXPECT_EQ(State.File_SDO_Server, dir + "/SDO_Server_CANopen.xml");
    ASSERT_TRUE(zvz::Dir_Exists(dir + "/bin"));
    EXPECT_TRUE(fs::is_empty(dir + "/bin"));
    // bin is the only entry, so creating a project writes no project file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Message is the string-table number the result's message must map back to.
struct Refused_Name {
    const char* Name;
    Create_Result Result;
    int Message;
};

// Quotes the name, so blank or control-character cases stay visible in test output.
void PrintTo(const Refused_Name& c, std::ostream* out)
{
    *out << '"' << c.Name << '"';
}

class Create_Project_Refused : public Projects_Test, public ::testing::WithParamInterface<Refused_Name> {};

TEST_P(Create_Project_Refused, ShowsItsMessageAndChangesNothing)
{
    // Line1 exists for the Already_Exists case. A project named Open is set as the open one, so a
    // refusal must not close it.
    Exe.Make_Dir("PROJECTS/Line1");
    State.Project_Name = "Open";
    State.Project_Dir = Exe.Path("PROJECTS/Open");
    zvz::Set_Files(State);
    const App_State before = State;
    // Sorted because directory iteration order is unspecified.
    auto listing = [&] {
        std::vector<std::string> all;
        for (auto& e : fs::recursive_directory_iterator(Exe.Dir()))
            all.push_back(e.path().string());
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::vector<std::string> files_before = listing();

    const Create_Result result = zvz::Create_Project(State, GetParam().Name);
    EXPECT_EQ(result, GetParam().Result);
    // Each result has its own message: 107 for no name, 106 for an existing project, 105 for an
    // invalid name.
    EXPECT_EQ(zvz::Index_Of(zvz::Create_Message_String(result)), GetParam().Message);
    EXPECT_EQ(State.Project_Name, before.Project_Name);
    EXPECT_EQ(State.Project_Dir, before.Project_Dir);
    EXPECT_EQ(State.File_ParGen, before.File_ParGen);
    EXPECT_EQ(listing(), files_before) << "no folder may be made anywhere";
    // x is where the ../x case would have landed, beside PROJECTS.
    EXPECT_FALSE(fs::exists(Exe.Path("x")));
}

INSTANTIATE_TEST_SUITE_P(Names, Create_Project_Refused,
                         ::testing::Values(Refused_Name{"", No_Name, 107}, Refused_Name{"Line1", Already_Exists, 106},
                                           Refused_Name{"../x", Not_Valid, 105}, Refused_Name{"a/b", Not_Valid, 105},
                                           Refused_Name{"a\\b", Not_Valid, 105}, Refused_Name{".", Not_Valid, 105},
                                           Refused_Name{"..", Not_Valid, 105}, Refused_Name{"/x", Not_Valid, 105},
                                           Refused_Name{"Line1/", Not_Valid, 105},
                                           // Not writable into the job file / hidden from Open Configuration.
                                           Refused_Name{"a\x01"
                                                        "b",
                                                        Not_Valid, 105},
                                           Refused_Name{"two\nlines", Not_Valid, 105},
                                           Refused_Name{"tab\t", Not_Valid, 105},
                                           Refused_Name{"del\x7F", Not_Valid, 105},
                                           Refused_Name{".hidden", Not_Valid, 105}));

TEST_F(Projects_Test, NameTheFileSystemRefusesIsNotValid)
{
    // 300 characters exceed the usual 255-byte name limit. The file system's refusal is reported
    // as Not_Valid and opens nothing.
    EXPECT_EQ(zvz::Create_Project(State, std::string(300, 'n')), Create_Result::Not_Valid);
    EXPECT_EQ(State.Project_Dir, "");
    // A plain file of that name is no existing project, but it stops the folder.
    Exe.Write("PROJECTS/notes", "not a project");
    EXPECT_EQ(zvz::Create_Project(State, "notes"), Create_Result::Not_Valid);
    EXPECT_EQ(State.Project_Dir, "");
}

TEST_F(Projects_Test, NameIsTakenAsTypedWithBlanks)
{
    // Blanks at either end are kept in the folder name, so a second create of the same text finds
    // it taken.
    ASSERT_EQ(zvz::Create_Project(State, " Line 2 "), Create_Result::Created);
    EXPECT_TRUE(zvz::Dir_Exists(Exe.Path("PROJECTS/ Line 2 /bin")));
    EXPECT_EQ(zvz::Create_Project(State, " Line 2 "), Create_Result::Already_Exists);
}

TEST_F(Projects_Test, ListsOnlyVisibleFolders)
{
    Exe.Make_Dir("PROJECTS/Line1");
    Exe.Make_Dir("PROJECTS/Plant A/bin");
    // A dot-prefixed folder and a plain file are both left out of the list.
    Exe.Make_Dir("PROJECTS/.hidden");
    Exe.Write("PROJECTS/notes.txt", "not a project");
    std::vector<std::string> names = zvz::List_Projects(State.Projects_Dir);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Line1", "Plant A"}));
}

TEST_F(Projects_Test, MissingProjectsFolderListsNothing)
{
    EXPECT_TRUE(zvz::List_Projects(Exe.Path("nowhere")).empty());
}

TEST_F(Projects_Test, OpenProjectWithAnEmptyNameLeavesNoneOpen)
{
    // Line1 has no folder here, yet the path is still set. An empty name then clears both name and
    // path.
    zvz::Open_Project(State, "Line1");
    EXPECT_EQ(State.Project_Dir, Exe.Path("PROJECTS/Line1"));
    EXPECT_EQ(zvz::Active_Project_Folder(State), "Line1");
    zvz::Open_Project(State, "");
    EXPECT_EQ(State.Project_Name, "");
    EXPECT_EQ(State.Project_Dir, "");
    EXPECT_EQ(zvz::Active_Project_Folder(State), "");
}

struct Search_Case {
    const char* Name;
    int Position;
};

void PrintTo(const Search_Case& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.Name);
}

class Search_Open_Conf : public ::testing::TestWithParam<Search_Case> {};

// Only A to Z are folded. A multi-byte character must match byte for byte. "a{" must not match
// "a[", even though the two brackets differ by the same bit as upper and lower case.
TEST_P(Search_Open_Conf, FoldsOnlyTheLettersAToZ)
{
    const std::vector<std::string> list = {"line1", "Plant A", "\xC3\x89tat", "a[", "abc", "ABC", ""};
    EXPECT_EQ(zvz::Search_Open_Conf(list, GetParam().Name), GetParam().Position) << GetParam().Name;
}

// The whole name must match, so a prefix or a trailing blank gives -1. The first match wins, so
// "Abc" finds 4 before "ABC" at 5. An empty name finds the empty entry.
INSTANTIATE_TEST_SUITE_P(Names, Search_Open_Conf,
                         ::testing::Values(Search_Case{"line1", 0}, Search_Case{"Line1", 0}, Search_Case{"LINE1", 0},
                                           Search_Case{"PLANT a", 1}, Search_Case{"\xC3\x89TAT", 2},
                                           Search_Case{"\xC3\xA9tat", -1}, Search_Case{"A[", 3}, Search_Case{"a{", -1},
                                           Search_Case{"Abc", 4}, Search_Case{"line", -1}, Search_Case{"line1 ", -1},
                                           Search_Case{"", 6}, Search_Case{"Line9", -1}));

} // namespace
