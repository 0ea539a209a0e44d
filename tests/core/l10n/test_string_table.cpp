/*
 * Pins String_Table's built-in English texts and its language file reader. The built-in tests
 * check sample slots and that Builtin_Strings is sorted, unique and in range. They also check that
 * every other slot, and any out-of-range index, reads as a single blank. The reader tests feed raw
 * bytes to Load_Language_Bytes and compare every slot with a fresh default table. They cover line
 * syntax, comments, pilcrow-marked blanks, line ends and encodings. Further tests cover stacked
 * loads, restoring defaults, a file that cannot be read, and the LOCALE line.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "core/l10n/string_table.h"

using namespace std::string_literals;
using zvz::String_Count;
using zvz::String_Table;

namespace {

// ---- built-in texts -------------------------------------------------------------------

struct Builtin_Case {
    int Index;
    const char* Text;
};

void PrintTo(const Builtin_Case& c, std::ostream* os)
{
    *os << "slot " << c.Index;
}

class Builtin_Text_Test : public ::testing::TestWithParam<Builtin_Case> {};

TEST_P(Builtin_Text_Test, HoldsTheEnglishDefault)
{
    String_Table table;
    // A fresh table holds the built-in texts; the cases keep their spelling and their leading and
    // trailing blanks exactly.
    EXPECT_EQ(table[GetParam().Index], GetParam().Text) << "slot " << GetParam().Index;
}

INSTANTIATE_TEST_SUITE_P(
    Samples, Builtin_Text_Test,
    ::testing::Values(
        Builtin_Case{0, "Begin"}, Builtin_Case{9, "None Configuration Opened "},
        Builtin_Case{11, "Opened Configuration of the Converter : "}, Builtin_Case{18, "Error! Project not Valid"},
        Builtin_Case{105, "Error! Name project is not valid"}, Builtin_Case{107, "Error! Name Project is not valid"},
        Builtin_Case{202, "List of Avaliable Configurations"}, Builtin_Case{306, " / "}, Builtin_Case{317, " to "},
        Builtin_Case{413, " Ethernet  "}, Builtin_Case{467, " CANopen "},
        Builtin_Case{481, "Insert teh time delay between two Sync messages (in milliseconds)"},
        Builtin_Case{748, "Error row "},
        Builtin_Case{758, "!! [SDO in Write] Index must be different from 0x7000 to 0x701D and from "
                          "0x7050 to 0x706D"},
        Builtin_Case{765, "Are you sure to delete the Row number "}, Builtin_Case{810, "N\xC2\xB0"},
        Builtin_Case{874, "!! [SDO Write] Poll Time must be between 0 and 100000000"},
        Builtin_Case{948, "Insert the Index of Byte where put the FOurth byte of Receive PDO"},
        Builtin_Case{989, "!! [Transmit PDO] Address Byte8 must be between 0 and "},
        Builtin_Case{1015, "Firmware + Configuration"}, Builtin_Case{1036, "Device Not Found!"},
        Builtin_Case{1038, "Error! Save the communication parameters (Step 2) before updating the device"},
        Builtin_Case{1102, "Error!!! Copy a valid row before Paste it"}, Builtin_Case{1200, " DeviceNet Slave "},
        Builtin_Case{1207, "Error DeviceNet Slave!! Number Byte OUT must be between 0 and 455"}));

TEST(Builtin_Strings, AreInIndexOrderWithoutDuplicatesAndInRange)
{
    // Without entries the loop below would check nothing.
    ASSERT_GT(zvz::Builtin_String_Total, 0u);
    int previous = -1;
    for (std::size_t i = 0; i < zvz::Builtin_String_Total; ++i) {
        int index = zvz::Builtin_Strings[i].Index;
        // Strictly greater than the previous index, so the order is ascending and no index appears
        // twice.
        EXPECT_GT(index, previous) << "entry " << i;
        EXPECT_GE(index, 0);
        EXPECT_LT(index, String_Count);
        ASSERT_NE(zvz::Builtin_Strings[i].Text, nullptr);
        // A single blank is what unlisted slots hold, so a listed blank could not be told apart
        // from a free slot.
        EXPECT_STRNE(zvz::Builtin_Strings[i].Text, " ") << "slot " << index << " is listed but blank";
        previous = index;
    }
}

TEST(Builtin_Strings, EverySlotNotListedIsTheSingleBlank)
{
    std::map<int, std::string> listed;
    for (std::size_t i = 0; i < zvz::Builtin_String_Total; ++i)
        listed[zvz::Builtin_Strings[i].Index] = zvz::Builtin_Strings[i].Text;
    String_Table table;
    for (int i = 0; i < String_Count; ++i) {
        auto it = listed.find(i);
        EXPECT_EQ(table[i], it == listed.end() ? " " : it->second) << "slot " << i;
    }
    // Blocks of windows this converter model does not have, and gaps inside used blocks (not the
    // free slots after a block's last text, where new messages go).
    for (int i : {404, 412, 420,  434,  447,  449,  464,  488,  496,  500,  531,
                  600, 661, 1000, 1001, 1013, 1025, 1031, 1208, 1250, 1510, 1599})
        EXPECT_EQ(table[i], " ") << "slot " << i;
    // Indexes outside 0 to String_Count - 1 read as the single blank rather than failing.
    EXPECT_EQ(table[-1], " ");
    EXPECT_EQ(table[String_Count], " ");
}

// ---- language file reader -------------------------------------------------------------

std::string Utf16(std::u16string_view text, bool big_endian, bool bom)
{
    std::string out;
    // FF FE marks little-endian and FE FF big-endian; the BOM-less cases test what the reader does
    // without one.
    if (bom)
        out += big_endian ? "\xFE\xFF" : "\xFF\xFE";
    // Writes each code unit as two bytes in the chosen order: 0x00E9 gives E9 00 little-endian and
    // 00 E9 big-endian.
    for (char16_t u : text) {
        char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += big_endian ? hi : lo;
        out += big_endian ? lo : hi;
    }
    return out;
}

struct Reader_Case {
    std::string Name;
    std::string Bytes;
    // Slots the file changes; every other slot must keep its built-in text.
    std::map<int, std::string> Changed;
};

void PrintTo(const Reader_Case& c, std::ostream* os)
{
    *os << c.Name;
}

// Stands for a 10 MB run of 'x' in a case; the run is made only when the case runs, so the test
// program does not build every large input at start.
const std::string Huge = "<10 MB of x>";

std::string Expanded(std::string text)
{
    // The next search starts after the inserted run, so the 10 MB of x are not scanned again.
    const std::size_t run = 10u * 1024u * 1024u;
    for (std::size_t at = text.find(Huge); at != std::string::npos; at = text.find(Huge, at + run))
        text.replace(at, Huge.size(), run, 'x');
    return text;
}

// Each case is raw file bytes and the slots they must change. The index is the text between STR
// and the character just before the equals sign, so STR12=text sets slot 1. Blanks around the
// index are dropped, $C reads as 12, and only upper-case STR at the start of a line counts. Index
// 1600 or -1, a line without an equals sign, and an empty, blank or comment-only text leave the
// slot alone. The text ends at the first /#/, and a later line for the same index wins.
std::vector<Reader_Case> Reader_Cases()
{
    // A text starting with a pilcrow runs to the next one, keeping the blanks inside, and a lone
    // pilcrow gives the empty text. CR, LF and CR LF all end lines. After a UTF-8 BOM, broken
    // bytes become U+FFFD. After a UTF-16 BOM of either order, surrogates are paired, a lone one
    // becomes U+FFFD and an odd last byte is dropped. Without a BOM, valid UTF-8 stays and other
    // bytes read as Windows-1252, while BOM-less UTF-16 loads nothing. A 10 MB line neither stops
    // later lines nor is cut.
    return {
        {"IndexTextStopsOneCharacterBeforeTheEqualsSign", "STR12=text", {{1, "text"}}},
        {"BlankAfterStrIsTrimmed", "STR 12 = text", {{12, "text"}}},
        {"LowerCaseStrIsIgnored", "str12 = text", {}},
        {"Index1600IsIgnored", "STR1600 = text", {}},
        {"IndexMinusOneIsIgnored", "STR-1 = text", {}},
        {"IndexThatIsNotANumberIsIgnored", "STRab = text\r\nSTR1 2 = text", {}},
        {"IndexIsIntegerText", "STR$C = hex", {{12, "hex"}}},
        {"LineWithoutEqualsIsIgnored", "STR12 text", {}},
        {"EmptyTextKeepsTheSlot", "STR12 =\r\nSTR13 =    \t", {}},
        {"TextOnlyACommentKeepsTheSlot", "STR5 = /#/ note", {}},
        {"CommentIsCutAtItsFirstMark", "STR12 = Hello /#/ note /#/ more", {{12, "Hello"}}},
        {"BlanksAroundLineAndTextAreDropped", " \t STR7 =   x y \t\x01", {{7, "x y"}}},
        {"EqualsSignsInTheTextStay", "STR7 = a = b", {{7, "a = b"}}},
        {"PilcrowPairKeepsBlanks", "STR9 = \xC2\xB6Keine Konfiguration \xC2\xB6", {{9, "Keine Konfiguration "}}},
        {"PilcrowPairAroundSlash", "STR306 = \xC2\xB6 of \xC2\xB6", {{306, " of "}}},
        {"LonePilcrowGivesTheEmptyText", "STR5 = \xC2\xB6", {{5, ""}}},
        {"SecondPilcrowEndsTheText",
         "STR5 = a\xC2\xB6"
         "b",
         {{5, "a"}}},
        {"LaterLineWins", "STR5 = one\r\nSTR5 = two", {{5, "two"}}},
        {"FreeLinesBetweenEntries", "; a comment\r\n\r\nText STR4 = no\r\nSTR3 = x\r\n", {{3, "x"}}},
        {"LineEndLf", "STR1 = a\nSTR2 = b\n", {{1, "a"}, {2, "b"}}},
        {"LineEndCr", "STR1 = a\rSTR2 = b\r", {{1, "a"}, {2, "b"}}},
        {"LineEndCrLf", "STR1 = a\r\nSTR2 = b\r\n", {{1, "a"}, {2, "b"}}},
        {"MixedLineEnds", "STR1 = a\r\rSTR2 = b\n\r\nSTR3 = c", {{1, "a"}, {2, "b"}, {3, "c"}}},
        {"Utf8Bom", "\xEF\xBB\xBFSTR12 = \xC3\xA9t\xC3\xA9\r\n", {{12, "\xC3\xA9t\xC3\xA9"}}},
        {"Utf8BomWithBrokenBytes",
         "\xEF\xBB\xBFSTR12 = a\xFF"
         "b",
         {{12, "a\xEF\xBF\xBD"
               "b"}}},
        {"Utf16LeBom",
         Utf16(u"STR12 = \u00e9t\u00e9\r\nSTR13 = \u20ac \U0001F600", false, true),
         {{12, "\xC3\xA9t\xC3\xA9"}, {13, "\xE2\x82\xAC \xF0\x9F\x98\x80"}}},
        {"Utf16BeBom",
         Utf16(u"STR12 = \u00e9t\u00e9\nSTR9 = \u00b6x \u00b6", true, true),
         {{12, "\xC3\xA9t\xC3\xA9"}, {9, "x "}}},
        {"Utf16LoneSurrogate",
         Utf16(u"STR12 = a", false, true) + "\x00\xD8"s + Utf16(u"b", false, false),
         {{12, "a\xEF\xBF\xBD"
               "b"}}},
        {"Utf16OddByteCount", Utf16(u"STR12 = ab", false, true) + "\x41", {{12, "ab"}}},
        {"NoBomValidUtf8", "STR12 = \xC3\xA9\xE2\x82\xAC", {{12, "\xC3\xA9\xE2\x82\xAC"}}},
        {"NoBomWindows1252",
         "STR12 = \xE9 \x80\r\nSTR9 = \xB6x \xB6\r\nSTR13 = \x96\x9F",
         {{12, "\xC3\xA9 \xE2\x82\xAC"}, {9, "x "}, {13, "\xE2\x80\x93\xC5\xB8"}}},
        {"Utf16WithoutBomLoadsNothing", Utf16(u"STR12 = text\r\nSTR13 = more\r\n", false, false), {}},
        {"BinaryJunkAroundEntries",
         "\x00\xFF\xFE\x01\x9D\x81STR\xC0\x80\n\x00\x00STR\x00=\x00\nSTR12 = after\n\xFF\xFF"s,
         {{12, "after"}}},
        {"TenMegabyteLineAndTheRestStillLoads",
         "STR11 = before\r\n" + Huge + "\r\nSTR12 = after\r\n",
         {{11, "before"}, {12, "after"}}},
        {"TenMegabyteText", "STR11 = " + Huge + "\nSTR12 = after", {{11, Huge}, {12, "after"}}},
    };
}

class Language_Reader_Test : public ::testing::TestWithParam<Reader_Case> {};

TEST_P(Language_Reader_Test, ChangesExactlyTheValidEntries)
{
    const Reader_Case& c = GetParam();
    String_Table defaults;
    String_Table table;
    table.Load_Language_Bytes(Expanded(c.Bytes));
    for (int i = 0; i < String_Count; ++i) {
        auto it = c.Changed.find(i);
        // Expected texts go through Expanded too, so TenMegabyteText expects the full run in slot
        // 11.
        const std::string want = it == c.Changed.end() ? defaults[i] : Expanded(it->second);
        if (table[i] != want) {
            // Only the first 80 characters are printed, which keeps a failing 10 MB slot readable;
            // each differing slot gets its own failure naming it.
            ADD_FAILURE() << "slot " << i << " holds \"" << table[i].substr(0, 80) << "\" instead of \""
                          << want.substr(0, 80) << '"';
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Language_Reader_Test, ::testing::ValuesIn(Reader_Cases()),
                         [](const ::testing::TestParamInfo<Reader_Case>& info) { return info.param.Name; });

TEST(Language_Reader, ALoadOverlaysTheCurrentTextsAndDefaultsRestoreThem)
{
    String_Table table;
    table.Load_Language_Bytes("STR12 = first");
    // Each load changes only the slots it names, so slot 12 from the first load survives the
    // second.
    table.Load_Language_Bytes("STR13 = second");
    EXPECT_EQ(table[12], "first");
    EXPECT_EQ(table[13], "second");
    // Fill_Default_Strings puts the built-in texts back over everything loaded.
    table.Fill_Default_Strings();
    EXPECT_EQ(table[12], String_Table()[12]);
}

TEST(Language_Reader, FileThatCannotBeReadLeavesTheTable)
{
    zvz::test::Temp_Folder dir;
    String_Table table;
    table.Load_Language_Bytes("STR12 = kept");
    // A missing file reports failure with its path in the error text and changes no slot.
    zvz::Io_Result r = table.Load_Language_File(dir.Path("missing.lng"));
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find("missing.lng"), std::string::npos) << r.Error;
    EXPECT_EQ(table[12], "kept");

    // dir.Write returns the written path; a UTF-16 little-endian file with BOM loads through the
    // same reader.
    r = table.Load_Language_File(dir.Write("Deutsch.lng", Utf16(u"STR12 = aus der Datei\r\n", false, true)));
    EXPECT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(table[12], "aus der Datei");
}

} // namespace

struct Locale_Case {
    const char* Name;
    const char* File;
    const char* Locale; // what the table names after the load
};

void PrintTo(const Locale_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Locale_Line_Test : public ::testing::TestWithParam<Locale_Case> {};

// The locale line names the toolkit's texts to load; it never touches a slot, and only a
// plain locale name counts, so no line can point the program at another file.
TEST_P(Locale_Line_Test, NamesThePlainLocaleAndLeavesTheSlots)
{
    String_Table table;
    // The locale line sits between two slot entries, so a line that upset the reading of what
    // follows would lose slot 13.
    table.Load_Language_Bytes(std::string("STR12 = Aiuto\r\n") + GetParam().File + "\r\nSTR13 = Opzioni");
    EXPECT_EQ(table.Locale(), GetParam().Locale);
    EXPECT_EQ(table[12], "Aiuto");
    EXPECT_EQ(table[13], "Opzioni");
    const String_Table english;
    for (int i = 0; i < zvz::String_Count; ++i) {
        if (i != 12 && i != 13) {
            ASSERT_EQ(table[i], english[i]) << i;
        }
    }
    table.Fill_Default_Strings();
    // Restoring the defaults also clears the locale name.
    EXPECT_EQ(table.Locale(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Locale_Line_Test,
    ::testing::Values(Locale_Case{"Language", "LOCALE = it", "it"},
                      Locale_Case{"WithCountryAndNote", " LOCALE=pt_BR /#/ Brasil", "pt_BR"},
                      Locale_Case{"ThreeLetters", "LOCALE = fil", "fil"}, Locale_Case{"None", "; no locale", ""},
                      Locale_Case{"Empty", "LOCALE = ", ""}, Locale_Case{"Path", "LOCALE = ../../etc/x", ""},
                      Locale_Case{"CapitalLanguage", "LOCALE = IT", ""},
                      Locale_Case{"LongCountry", "LOCALE = de_DEU", ""}, Locale_Case{"LowerKey", "locale = de", ""},
                      Locale_Case{"Commented", "; LOCALE = de", ""}),
    [](const ::testing::TestParamInfo<Locale_Case>& info) { return info.param.Name; });
