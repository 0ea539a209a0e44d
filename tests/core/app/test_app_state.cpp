/*
 * Tests Start_Up and Load_Language against a throw-away program folder: which folders get made,
 * which remembered project and language are taken or refused, and what the program-wide string
 * table holds afterwards. Each test gets a fresh Temp_Folder and App_State from the fixture.
 * TearDown refills the default strings because every test in the process shares the table.
 * Settings files are written as text by Settings_With, and language files are copied from the
 * fixtures folder given by the build.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/app/app_state.h"
#include "core/l10n/string_table.h"
#include "../support/temp_folder.h"

namespace fs = std::filesystem;
using zvz::App_State;
using zvz::Str;
using zvz::Text_Id;

namespace {

const std::string Fixtures = std::string(ZVZ_FIXTURES) + "/l10n/";

// Writes only the project and language groups, so every other value comes from the reader's
// defaults.
std::string Settings_With(const std::string& project, const std::string& language)
{
    return "<Conf_Settings><lastproj><projectname>" + project + "</projectname></lastproj><lastlang><language>" +
           language + "</language></lastlang></Conf_Settings>";
}

// Start_Up in a folder of its own; the program-wide string table goes back to English after.
class Start_Up_Test : public ::testing::Test {
protected:
    // Without this, a language loaded by one test would change the expected texts of the tests
    // that follow.
    void TearDown() override { zvz::Strings().Fill_Default_Strings(); }

    void Copy_Fixture(const std::string& name)
    {
        // Made before Start_Up runs, so a language file can already be in place when start-up
        // looks for it.
        fs::create_directories(Exe.Path("LANGUAGE"));
        fs::copy_file(Fixtures + name, Exe.Path("LANGUAGE/" + name), fs::copy_options::overwrite_existing);
    }

    zvz::test::Temp_Folder Exe;
    App_State State;
};

TEST_F(Start_Up_Test, FirstStartCreatesTheFoldersAndTakesEveryDefault)
{
    // A string loaded beforehand shows whether start-up resets the table or keeps what an earlier
    // language left.
    zvz::Strings().Load_Language_Bytes("STR9 = left over");
    zvz::Start_Up(State, Exe.Dir());
    for (const char* dir : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(zvz::Dir_Exists(Exe.Path(dir))) << dir;
    EXPECT_EQ(State.Exe_Dir, Exe.Dir());
    EXPECT_EQ(State.Projects_Dir, Exe.Path("PROJECTS"));
    EXPECT_EQ(State.Master_Dir, Exe.Path("MASTER"));
    EXPECT_EQ(State.Language_Dir, Exe.Path("LANGUAGE"));
    EXPECT_EQ(State.Project_Name, "");
    EXPECT_EQ(State.Project_Dir, "");
    EXPECT_EQ(State.Language, "English");
    EXPECT_EQ(State.Last_IP_Address, "192.168.2.205");
    EXPECT_TRUE(State.Read_Back);
    EXPECT_EQ(State.Title_Text, "Zelmor - Configurator SW40925 - CANopen / DeviceNet Slave ");
    // With no project open each path is a separator and the file name.
    EXPECT_EQ(State.File_ParGen, "/ParGen.xml");
    EXPECT_EQ(State.File_PDO, "/PDO_CANopen.xml");
    EXPECT_EQ(Str(Text_Id::No_Configuration_Open), "None Configuration Opened ");
    EXPECT_FALSE(zvz::File_Exists(Exe.Path("Zivizazida.xml"))) << "start-up only reads the settings";
}

TEST_F(Start_Up_Test, AFolderThatCannotBeCreatedDoesNotStopTheOthers)
{
    // A plain file named MASTER blocks that folder. The other two must still be created.
    Exe.Write("MASTER", "a file where the folder should be");
    zvz::Start_Up(State, Exe.Dir());
    EXPECT_TRUE(zvz::Dir_Exists(Exe.Path("PROJECTS")));
    EXPECT_TRUE(zvz::Dir_Exists(Exe.Path("LANGUAGE")));
}

TEST_F(Start_Up_Test, RemembersTheProjectWhoseFolderExists)
{
    Exe.Write("Zivizazida.xml", Settings_With("Line 1", "English"));
    // The project folder exists, so Project_Dir and each file path are built inside it with a
    // separator.
    std::string project = Exe.Make_Dir("PROJECTS/Line 1");
    zvz::Start_Up(State, Exe.Dir());
    EXPECT_EQ(State.Project_Name, "Line 1");
    EXPECT_EQ(State.Project_Dir, project);
    EXPECT_EQ(State.File_ParGen, project + "/ParGen.xml");
    EXPECT_EQ(State.File_SDO_Server, project + "/SDO_Server_CANopen.xml");
    EXPECT_EQ(State.File_SDO_Client, project + "/SDO_Client_CANopen.xml");
    EXPECT_EQ(State.File_PDO, project + "/PDO_CANopen.xml");
}

TEST_F(Start_Up_Test, KeepsTheNameOfADeletedProjectButOpensNone)
{
    Exe.Write("Zivizazida.xml", Settings_With("Gone", "English"));
    zvz::Start_Up(State, Exe.Dir());
    EXPECT_EQ(State.Project_Name, "Gone");
    EXPECT_EQ(State.Project_Dir, "");

    // With no project open, saving still writes the remembered name back unchanged.
    ASSERT_TRUE(zvz::Save_Setting(State).Ok);
    EXPECT_EQ(zvz::Read_Settings(Exe.Path("Zivizazida.xml")).Project_Name, "Gone");
}

class Start_Up_Outside_Name : public Start_Up_Test, public ::testing::WithParamInterface<const char*> {};

TEST_P(Start_Up_Outside_Name, OpensOnlyAFolderDirectlyBelowProjects)
{
    // A folder named x beside PROJECTS, and a nested a/b inside it, both exist. A name escaping
    // PROJECTS, pointing at it, or going deeper than one level would reach a real folder, yet each
    // must give no Project_Dir while the name is kept.
    Exe.Make_Dir("x");
    Exe.Make_Dir("PROJECTS/a/b");
    Exe.Write("Zivizazida.xml", Settings_With(GetParam(), "English"));
    zvz::Start_Up(State, Exe.Dir());
    EXPECT_EQ(State.Project_Name, GetParam());
    EXPECT_EQ(State.Project_Dir, "");
}

INSTANTIATE_TEST_SUITE_P(Names, Start_Up_Outside_Name, ::testing::Values("../x", "..", ".", "a/b", "./a"));

TEST_F(Start_Up_Test, LoadsTheRememberedLanguage)
{
    // The fixture also holds a lower-case line and an empty text, so those two ids must keep their
    // English defaults, as the trailing notes show.
    Copy_Fixture("Deutsch.lng");
    Exe.Write("Zivizazida.xml", Settings_With("", "Deutsch"));
    zvz::Start_Up(State, Exe.Dir());
    EXPECT_EQ(State.Language, "Deutsch");
    EXPECT_EQ(Str(Text_Id::Begin), "Anfang");
    EXPECT_EQ(Str(Text_Id::No_Configuration_Open), "Keine Konfiguration ge\xC3\xB6"
                                                   "ffnet ");
    EXPECT_EQ(Str(Text_Id::Project_Not_Valid), "Fehler! Projekt ung\xC3\xBCltig");
    EXPECT_EQ(Str(Text_Id::No_Configuration_Hint),
              "Use Step1 to open or create new configuration");                                // lower-case "str" line
    EXPECT_EQ(Str(Text_Id::Opened_Configuration), "Opened Configuration of the Converter : "); // empty text
}

// A language setting to load, and whether English.lng sits beside the German file in LANGUAGE.
struct Fallback_Case {
    const char* Language;
    bool English_File;
};

// Names each instance in failure output by language and file layout.
void PrintTo(const Fallback_Case& c, std::ostream* os)
{
    *os << c.Language << (c.English_File ? " beside English.lng" : " alone");
}

class Language_Fallback : public Start_Up_Test, public ::testing::WithParamInterface<Fallback_Case> {};

TEST_P(Language_Fallback, FallsBackToEnglish)
{
    Copy_Fixture("Deutsch.lng");
    if (GetParam().English_File)
        Copy_Fixture("English.lng");
    zvz::Start_Up(State, Exe.Dir());
    // Loaded after start-up, so the next check shows that the fallback clears every earlier
    // string, not only those English.lng sets.
    zvz::Strings().Load_Language_Bytes("STR18 = from an earlier language");

    State.Language = GetParam().Language;
    // Every unusable name ends as English. With English.lng present its texts apply; without it
    // the built-in texts remain.
    zvz::Load_Language(State);
    EXPECT_EQ(State.Language, "English");
    EXPECT_EQ(Str(Text_Id::Project_Not_Valid), "Error! Project not Valid") << "nothing of an earlier language survives";
    if (GetParam().English_File) {
        EXPECT_EQ(Str(Text_Id::Begin), "Start here");
        EXPECT_EQ(Str(Text_Id::Update_UDP_Button), "Update Device \xE2\x80\x93 Ethernet");
    } else {
        EXPECT_EQ(Str(Text_Id::Begin), "Begin");
        EXPECT_EQ(Str(Text_Id::Update_UDP_Button), "Update Device UDP");
    }
}

// Covers an unknown language, an empty name, English itself, and names that would reach the German
// file through a relative path with either separator.
INSTANTIATE_TEST_SUITE_P(Languages, Language_Fallback,
                         ::testing::Values(Fallback_Case{"Klingon", false}, Fallback_Case{"Klingon", true},
                                           Fallback_Case{"", false}, Fallback_Case{"", true},
                                           Fallback_Case{"English", true},
                                           // The setting is confined to the LANGUAGE folder.
                                           Fallback_Case{"../LANGUAGE/Deutsch", false},
                                           Fallback_Case{"./Deutsch", true}, Fallback_Case{".\\Deutsch", false}));

} // namespace
