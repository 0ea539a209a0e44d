// Outsized inputs: a project file of 50 MB, a language file of 50 MB, an attribute of 10 MB and
// 100,000 rows. Each must end in bounded time and memory, with the rows that fit loaded or a
// short message naming the file. The files are generated here, streamed to disk; time and peak
// memory are printed, never asserted (run one case alone under /usr/bin/time -v to measure it).
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "core/app/app_state.h"
#include "core/compiler/bank.h"
#include "core/editors/par_gen.h"
#include "core/editors/table_file.h"
#include "core/editors/table_schema.h"
#include "core/eds/canopen_eds.h"
#include "core/l10n/string_table.h"

namespace zvz {
namespace {

// Sizes use binary megabytes: Big_File_Bytes is 50 × 1,048,576 = 52,428,800 bytes and
// Big_Attribute_Bytes is 10,485,760. Many_Rows is both the row count per container of a table file
// and the count of spare elements in ParGen.xml.
constexpr std::size_t MB = 1024u * 1024u;
constexpr std::size_t Big_File_Bytes = 50 * MB;
constexpr std::size_t Big_Attribute_Bytes = 10 * MB;
constexpr int Many_Rows = 100000;

// A message that a window shows must stay readable whatever the file holds.
constexpr std::size_t Max_Message_Bytes = 1000;

// Writes a file piece by piece, so that the test itself holds no copy of it.
class File_Stream {
public:
    // Binary mode keeps the CR LF line ends, lone CR bytes and UTF-16 zero bytes of the generated
    // files exactly as written.
    explicit File_Stream(const std::string& path) : Out_(path, std::ios::binary) {}
    File_Stream& operator<<(std::string_view s)
    {
        Out_.write(s.data(), static_cast<std::streamsize>(s.size()));
        return *this;
    }
    // Writes n copies of c through one 64 KiB block, so memory stays at one block whatever n is.
    // For n = 10 MB the loop writes 160 whole blocks and the final substring is empty; for n = 1
    // the loop is skipped and a single byte goes out.
    void Repeat(char c, std::size_t n)
    {
        const std::string block(64 * 1024, c);
        for (; n >= block.size(); n -= block.size())
            *this << block;
        *this << std::string_view(block).substr(0, n);
    }
    // Checked on destruction, so a failed write anywhere in generation shows up as a non-fatal
    // failure of the test that made the file.
    ~File_Stream() { EXPECT_TRUE(Out_.good()); }

private:
    std::ofstream Out_;
};

// Prints how long a step took and the process's peak memory so far.
class Step_Clock {
public:
    explicit Step_Clock(std::string what) : What_(std::move(what)) {}
    // Time is counted from construction, when the member initializer sets Start_. ru_maxrss is in
    // kilobytes on Linux, hence the division by 1024. It only grows, so each line shows the peak
    // over the whole process, not the peak of this step alone.
    ~Step_Clock()
    {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Start_).count();
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        std::printf("[ measured ] %-28s %7lld ms, peak memory so far %6ld MB\n", What_.c_str(),
                    static_cast<long long>(ms), usage.ru_maxrss / 1024);
    }

private:
    std::string What_;
    std::chrono::steady_clock::time_point Start_ = std::chrono::steady_clock::now();
};

// True when the message is at most Max_Message_Bytes long and contains the full path of the
// generated file.
bool Short_And_Names(const std::string& message, const std::string& path)
{
    return message.size() <= Max_Message_Bytes && message.find(path) != std::string::npos;
}

enum class Shape { Big_File, Big_Attribute, Many_Rows };

// Gives the suffix of the parameterized test names; the fallback return covers a value outside the
// three enumerators.
const char* Shape_Name(Shape s)
{
    switch (s) {
    case Shape::Big_File:
        return "File_50MB";
    case Shape::Big_Attribute:
        return "Attribute_10MB";
    case Shape::Many_Rows:
        return "Rows_100000";
    }
    return "?";
}

// Found by googletest through argument-dependent lookup, so a failing case prints the shape's name
// instead of raw bytes.
void PrintTo(Shape s, std::ostream* os)
{
    *os << Shape_Name(s);
}

// ---- The three table files: editor, compiler and CANopen EDS writer ----

struct Table_Kind {
    const char* Name;
    // Returns the file's schema, which supplies its file name, root element and two table schemas.
    const Table_File_Schema& (*Schema)();
    std::array<Table_Id, 2> Compiled; // the compiler's tables for the two containers
    bool Read_By_EDS;                 // the CANopen EDS writer reads this file
    int EDS_Max_Rows;                 // rows per container the EDS writer takes; 0: no bound
};

// SDO_Client has Read_By_EDS false, so it stays out of the EDS suite; only PDO bounds the rows the
// EDS writer takes.
const Table_Kind Table_Kinds[] = {
    {"SDO_Server", SDO_Server_Schema, {Table_Id::SDO_Srv_Read, Table_Id::SDO_Srv_Write}, true, 0},
    {"SDO_Client", SDO_Client_Schema, {Table_Id::SDO_Cli_Read, Table_Id::SDO_Cli_Write}, false, 0},
    {"PDO", PDO_Schema, {Table_Id::RX_PDO, Table_Id::TX_PDO}, true, Max_PDO_Rows},
};

// A value every reader takes for the attribute, in row i.
std::string Value_Of(std::string_view attribute, int i)
{
    if (attribute == "Index")
        return std::to_string(0x2000 + i); // past 0xFFFF the low 16 bits count: every object index in use
    // Cycles through 0x180 to 0x77F: i % 0x600 runs from 0 to 0x5FF, so row 0x600 repeats the
    // COB-ID of row 0.
    if (attribute == "COB-ID")
        return std::to_string(0x180 + i % 0x600);
    if (attribute == "NByte" || attribute == "Dimension")
        return "2";
    if (attribute == "Device_ID")
        return "5";
    if (attribute == "Poll_Time" || attribute == "Send_Time")
        return "100";
    if (attribute == "On_Change")
        return "Y";
    if (attribute == "Address_B1")
        return "1";
    if (attribute == "Address_B2")
        return "2";
    // Address_B columns after the second stay empty.
    if (attribute.starts_with("Address_B"))
        return "";
    return "0"; // SubIndex, TimeOut
}

// Key_Column counts from 1, hence the minus one: a Key_Column of 1 names Columns[0].
const char* Key_Attribute(const Table_Schema& s)
{
    return s.Columns[static_cast<std::size_t>(s.Key_Column - 1)].Attribute;
}

struct Table_Case {
    Table_Kind Kind;
    Shape Form;
};

void PrintTo(const Table_Case& c, std::ostream* out)
{
    *out << c.Kind.Name << "_" << Shape_Name(c.Form);
}

// Each test writes one table file into its own temporary folder, then hands the file or the folder
// to the editor, the compiler or the EDS writer. The helpers below agree on the rows per
// container, so the writing and the checks stay in step.
class Table_File_Limits : public ::testing::TestWithParam<Table_Case> {
protected:
    const Table_File_Schema& Schema() const { return GetParam().Kind.Schema(); }
    // The file takes the schema's own file name, so the compiler and the EDS writer find it when
    // they scan the folder.
    std::string Path() const { return Temp.Path(Schema().File_Name); }

    // Rows per container that the editor, the compiler and (when it reads the file) the EDS
    // writer all take.
    int Rows_That_Fit(std::size_t t) const
    {
        const Table_Kind& k = GetParam().Kind;
        // The least of the editor grid's Data_Rows, the compiler's capacity for the matching table
        // and, for a kind the EDS writer reads, EDS_Max_Rows, is a count all three accept.
        int rows = std::min(Schema().Tables[t].Data_Rows, static_cast<int>(Table_Capacity[Table_Index(k.Compiled[t])]));
        if (k.Read_By_EDS && k.EDS_Max_Rows > 0)
            rows = std::min(rows, k.EDS_Max_Rows);
        return rows;
    }

    int Rows_In_File(std::size_t t) const
    {
        // Big_File writes only rows that fit everywhere, so all 50 MB must load. Big_Attribute
        // writes one row to carry the huge cell. Many_Rows writes 100,000 whatever the limits.
        switch (GetParam().Form) {
        case Shape::Big_File:
            return Rows_That_Fit(t);
        case Shape::Big_Attribute:
            return 1;
        case Shape::Many_Rows:
            return Many_Rows;
        }
        return 0;
    }

    // The big file's bytes are the Mnemonic cells of rows that all fit.
    std::size_t Mnemonic_Bytes(std::size_t t) const
    {
        if (GetParam().Form != Shape::Big_File)
            return 1;
        // Each container's Mnemonic cells share half of the 50 MB. With 200 rows that fit, each
        // cell is 52,428,800 / 400 = 131,072 bytes.
        return Big_File_Bytes / (2 * static_cast<std::size_t>(Rows_That_Fit(t)));
    }

    void Write_File() const
    {
        // The clock is declared before the stream, so it is destroyed after the file is closed and
        // its time includes the final flush.
        Step_Clock clock("generate");
        File_Stream f(Path());
        // The root holds the two containers in schema order. Each container is a list of
        // self-closing row elements with one attribute per column, in column order.
        f << "<" << Schema().Root << ">";
        for (std::size_t t = 0; t < 2; ++t) {
            const Table_Schema& s = Schema().Tables[t];
            f << "<" << s.Container << ">";
            for (int i = 0; i < Rows_In_File(t); ++i) {
                f << "<row";
                for (const Column_Schema& c : s.Columns) {
                    f << " " << c.Attribute << "=\"";
                    // Only the first container's key gets 10 MB of digits, and only for
                    // Big_Attribute. Every other cell takes Value_Of or the Mnemonic fill.
                    if (std::string_view(c.Attribute) == "Mnemonic")
                        f.Repeat('m', Mnemonic_Bytes(t));
                    else if (GetParam().Form == Shape::Big_Attribute && t == 0 &&
                             std::string_view(c.Attribute) == Key_Attribute(s))
                        f.Repeat('9', Big_Attribute_Bytes); // far beyond any integer
                    else
                        f << Value_Of(c.Attribute, i);
                    f << "\"";
                }
                f << "/>";
            }
            f << "</" << s.Container << ">";
        }
        f << "</" << Schema().Root << "><!--SW_VERSION = 2.002-->";
    }

    test::Temp_Folder Temp;
};

// Checks, per container, how many rows land in the editor's grid and how many are counted beyond
// it.
TEST_P(Table_File_Limits, Editor_Loads_What_Fits)
{
    Write_File();
    Table_Pair tables;
    Table_Load_Result r;
    {
        Step_Clock clock("editor load");
        r = Load_Table_File(Schema(), Path(), tables);
    }
    // The error is cut to Max_Message_Bytes, so a failure cannot dump a huge cell into the test
    // log.
    ASSERT_TRUE(r.Io.Ok) << r.Io.Error.substr(0, Max_Message_Bytes);
    for (std::size_t t = 0; t < 2; ++t) {
        const Table_Schema& s = Schema().Tables[t];
        // Rows past the grid are counted, not loaded: with a grid of 200 rows, Many_Rows loads 200
        // and reports 99,800 beyond it.
        const int loaded = std::min(Rows_In_File(t), s.Data_Rows);
        EXPECT_EQ(r.Rows_Beyond_Grid[t], Rows_In_File(t) - loaded) << s.Container;
        EXPECT_EQ(Table_Length(s, tables[t]), loaded) << s.Container;
        // Column Column_Count() of the last loaded row is taken as the Mnemonic cell. It must keep
        // its full written length, which is 1 byte outside Big_File.
        const int mnemonic = s.Column_Count();
        EXPECT_EQ(tables[t].Cell(loaded, mnemonic).size(), Mnemonic_Bytes(t)) << s.Container;
    }
    const Table_Schema& first = Schema().Tables[0];
    if (GetParam().Form == Shape::Big_Attribute) {
        // Cell counts rows and columns from 1, so the huge key sits at row 1, column Key_Column.
        EXPECT_EQ(tables[0].Cell(1, first.Key_Column).size(), Big_Attribute_Bytes);
        // The editor's own checks refuse the cell, and their message does not quote it.
        Step_Clock clock("editor check");
        Row_Check_Result c = Check_Tables(Schema(), tables, DeviceNet_Sizes{});
        // The first refused row must be table 0, row 1, the row that carries the huge key.
        EXPECT_EQ(c.Table, 0);
        EXPECT_EQ(c.Row, 1);
        EXPECT_LE(c.Check.Suffix.size(), Max_Message_Bytes);
    } else if (GetParam().Form == Shape::Many_Rows) {
        // Grid rows start at 1 while generated rows start at i = 0, so grid row Data_Rows holds
        // the value of i = Data_Rows - 1.
        EXPECT_EQ(tables[0].Cell(first.Data_Rows, first.Key_Column),
                  Value_Of(Key_Attribute(first), first.Data_Rows - 1));
    }
}

TEST_P(Table_File_Limits, Compiler_Takes_Or_Refuses)
{
    Write_File();
    auto model = std::make_unique<Compile_Model>();
    Io_Result r;
    {
        Step_Clock clock("compile");
        // The compiler takes every project file in the folder, which here is only the generated
        // table file.
        r = model->Compile_Project(Project_Files_In(Temp.Dir()));
    }
    const Table_Kind& k = GetParam().Kind;
    const Table_Schema& first = Schema().Tables[0];
    switch (GetParam().Form) {
    case Shape::Big_File:
        ASSERT_TRUE(r.Ok) << r.Error.substr(0, Max_Message_Bytes);
        // A big file of rows that all fit compiles in full, with exactly Rows_That_Fit rows in
        // each compiled table.
        EXPECT_EQ(model->Count(k.Compiled[0]), static_cast<std::uint32_t>(Rows_That_Fit(0)));
        EXPECT_EQ(model->Count(k.Compiled[1]), static_cast<std::uint32_t>(Rows_That_Fit(1)));
        break;
    case Shape::Big_Attribute:
        ASSERT_FALSE(r.Ok);
        EXPECT_TRUE(Short_And_Names(r.Error, Path())) << r.Error.substr(0, Max_Message_Bytes);
        // The refusal must point at the first container's row 1 and name the key attribute in
        // quotes.
        EXPECT_NE(r.Error.find(std::string("\"") + first.Container + "\", row 1:"), std::string::npos) << r.Error;
        EXPECT_NE(r.Error.find(std::string("\"") + Key_Attribute(first) + "\""), std::string::npos) << r.Error;
        break;
    case Shape::Many_Rows: {
        ASSERT_FALSE(r.Ok);
        EXPECT_TRUE(Short_And_Names(r.Error, Path())) << r.Error.substr(0, Max_Message_Bytes);
        // Only the first container's capacity is looked for, so the compiler must refuse at the
        // first container that overflows.
        const std::size_t capacity = Table_Capacity[Table_Index(k.Compiled[0])];
        EXPECT_NE(r.Error.find("at most " + std::to_string(capacity) + " rows"), std::string::npos) << r.Error;
        break;
    }
    }
    // Nothing compiled is left to be written after a refusal.
    EXPECT_EQ(model->Image_Bytes().empty(), !r.Ok);
}

// The table files the CANopen EDS writer reads.
class CANopen_EDS_Limits : public Table_File_Limits {};

TEST_P(CANopen_EDS_Limits, Writer_Takes_Or_Refuses)
{
    const Table_Kind& k = GetParam().Kind;
    Write_File();
    const std::string eds = Temp.Path("Converter.eds");
    Io_Result r;
    {
        Step_Clock clock("CANopen EDS");
        // A fixed Eds_Time is passed, so the written file does not depend on the clock.
        r = Write_CANopen_EDS(eds, CANopen_Eds_Sources_Of(Temp.Dir()), Eds_Time{2024, 5, 6, 7, 8, 9});
    }
    const bool pdo = std::string_view(k.Name) == "PDO";
    // Two cases are refused: PDO with 100,000 rows, which is past Max_PDO_Rows, and an SDO server
    // file with the 10 MB key. The other four cases must be written.
    const bool refused =
        (GetParam().Form == Shape::Many_Rows && pdo) || (GetParam().Form == Shape::Big_Attribute && !pdo);
    if (!refused) {
        // A PDO's COB-ID that is no number counts as 0; an SDO object index keeps its low 16 bits.
        ASSERT_TRUE(r.Ok) << r.Error.substr(0, Max_Message_Bytes);
        EXPECT_TRUE(File_Exists(eds));
        // Read_SDO_Objects reads the table file, not the EDS. Index 0x2000 + i keeps its low 16
        // bits, so i = 0 to 65,535 covers all 65,536 values. The last new one appears at i =
        // 65,535, whose 0x11FFF keeps 0x1FFF.
        if (!pdo && GetParam().Form == Shape::Many_Rows) {
            // Every object index is named, in order of first appearance from 0x2000 round to 0x1FFF.
            std::vector<SDO_Index> objects;
            ASSERT_TRUE(Read_SDO_Objects(Path(), objects).Ok);
            ASSERT_EQ(objects.size(), 0x10000u);
            EXPECT_EQ(objects.front().Index, 0x2000);
            EXPECT_EQ(objects.back().Index, 0x1FFF);
        }
        return;
    }
    ASSERT_FALSE(r.Ok);
    EXPECT_TRUE(Short_And_Names(r.Error, Path())) << r.Error.substr(0, Max_Message_Bytes);
    // A refused write leaves no EDS file behind.
    EXPECT_FALSE(File_Exists(eds));
    if (GetParam().Form == Shape::Many_Rows) {
        EXPECT_NE(r.Error.find("at most " + std::to_string(Max_PDO_Rows)), std::string::npos) << r.Error;
    }
}

// Crosses each kind with the three shapes. That gives nine cases for Table_File_Limits and six for
// CANopen_EDS_Limits, which takes only the two kinds the EDS writer reads.
std::vector<Table_Case> Table_Cases(bool only_read_by_eds)
{
    std::vector<Table_Case> cases;
    for (const Table_Kind& k : Table_Kinds)
        if (k.Read_By_EDS || !only_read_by_eds)
            for (Shape s : {Shape::Big_File, Shape::Big_Attribute, Shape::Many_Rows})
                cases.push_back({k, s});
    return cases;
}

std::string Table_Case_Name(const ::testing::TestParamInfo<Table_Case>& info)
{
    // Names such as "PDO_Rows_100000" identify each case in the test output.
    return std::string(info.param.Kind.Name) + "_" + Shape_Name(info.param.Form);
}

INSTANTIATE_TEST_SUITE_P(Limits, Table_File_Limits, ::testing::ValuesIn(Table_Cases(false)), Table_Case_Name);
INSTANTIATE_TEST_SUITE_P(Limits, CANopen_EDS_Limits, ::testing::ValuesIn(Table_Cases(true)), Table_Case_Name);

// ---- ParGen.xml: editor and compiler ----

class Par_Gen_Limits : public ::testing::TestWithParam<Shape> {
protected:
    std::string Path() const { return Temp.Path(ParGen_File_Name); }

    // The root holds CAN_ID_DEV and DN_NB_IN. Many_Rows puts 100,000 Spare elements before them,
    // Big_Attribute makes CAN_ID_DEV 10 MB of digits, and Big_File adds a 50 MB Notes element
    // after them.
    void Write_File() const
    {
        Step_Clock clock("generate");
        File_Stream f(Path());
        f << "<Par_Gen>";
        if (GetParam() == Shape::Many_Rows)
            for (int i = 0; i < Many_Rows; ++i)
                f << "<Spare>" << std::to_string(i) << "</Spare>"; // every lookup walks past them
        f << "<CAN_ID_DEV>";
        if (GetParam() == Shape::Big_Attribute)
            f.Repeat('9', Big_Attribute_Bytes);
        else
            f << "7";
        f << "</CAN_ID_DEV><DN_NB_IN>100</DN_NB_IN>";
        if (GetParam() == Shape::Big_File) {
            f << "<Notes>";
            f.Repeat('n', Big_File_Bytes);
            f << "</Notes>";
        }
        f << "</Par_Gen><!--SW_VERSION = 2.002-->";
    }

    test::Temp_Folder Temp;
};

TEST_P(Par_Gen_Limits, Editor_Loads_The_Values)
{
    Write_File();
    Par_Gen p;
    Io_Result r;
    {
        Step_Clock clock("editor load");
        r = Load_Par_Gen(Path(), p);
    }
    ASSERT_TRUE(r.Ok) << r.Error.substr(0, Max_Message_Bytes);
    // DN_NB_IN is read into NB_IN_DNET_Slave and CAN_ID_DEV into ID_CANopen, both kept as text.
    EXPECT_EQ(p.NB_IN_DNET_Slave, "100");
    if (GetParam() == Shape::Big_Attribute) {
        // The editor keeps all 10 MB of text. Only Check_Par_Gen refuses it, and its suffix stays
        // short.
        EXPECT_EQ(p.ID_CANopen.size(), Big_Attribute_Bytes);
        Check_Result c = Check_Par_Gen(p);
        EXPECT_FALSE(c.Ok());
        EXPECT_LE(c.Suffix.size(), Max_Message_Bytes);
    } else {
        EXPECT_EQ(p.ID_CANopen, "7");
    }
}

TEST_P(Par_Gen_Limits, Compiler_Reads_The_Values)
{
    Write_File();
    auto model = std::make_unique<Compile_Model>();
    Io_Result r;
    {
        Step_Clock clock("compile");
        r = model->Compile_Project(Project_Files_In(Temp.Dir()));
    }
    ASSERT_TRUE(r.Ok) << r.Error.substr(0, Max_Message_Bytes);
    // DN_NB_IN reads as the number 100 in every shape.
    EXPECT_EQ(model->Params.DN_In_Size, 100u);
    // Not a number: the loader's own default.
    EXPECT_EQ(model->Params.CAN_Device_ID, GetParam() == Shape::Big_Attribute ? 10u : 7u);
}

INSTANTIATE_TEST_SUITE_P(Limits, Par_Gen_Limits,
                         ::testing::Values(Shape::Big_File, Shape::Big_Attribute, Shape::Many_Rows),
                         [](const ::testing::TestParamInfo<Shape>& info) { return Shape_Name(info.param); });

// ---- Language files of 50 MB in each encoding ----

enum class Language_Form { Utf8_Lines, Utf8_One_Line, Windows_1252_Lines, Utf16_LE_Lines, Only_Line_Breaks };

struct Language_Case {
    const char* Name;
    Language_Form Form;
};

void PrintTo(const Language_Case& c, std::ostream* out)
{
    *out << c.Name;
}

// Five forms, each written at 50 MB: UTF-8 lines, one unbroken UTF-8 line, Windows-1252 lines,
// UTF-16 LE lines, and nothing but carriage returns.
const Language_Case Language_Cases[] = {
    {"UTF8_Lines", Language_Form::Utf8_Lines},
    {"UTF8_One_Line", Language_Form::Utf8_One_Line},
    {"Windows_1252_Lines", Language_Form::Windows_1252_Lines},
    {"UTF16_LE_Lines", Language_Form::Utf16_LE_Lines},
    {"Only_Line_Breaks", Language_Form::Only_Line_Breaks},
};

// One line per slot; a later pass over the slots replaces what an earlier one set.
std::string Language_Pass(const std::string& word, bool high_byte)
{
    std::string pass;
    // Each line reads "STRn = Text word" and ends in CR LF. With high_byte the single byte 0xE9,
    // the Windows-1252 é, comes before the word, and the test expects it back as the UTF-8 pair C3
    // A9.
    for (int slot = 0; slot < String_Count; ++slot)
        pass += "STR" + std::to_string(slot) + " = Text " + (high_byte ? "caf\xE9 " : "") + word + "\r\n";
    return pass;
}

std::string Utf16_LE(std::string_view ascii)
{
    // Adds a zero byte after each char, which is UTF-16 LE only for ASCII text; the UTF-16 case
    // never sets high_byte.
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

class Language_File_Limits : public ::testing::TestWithParam<Language_Case> {
protected:
    // Passes over every slot until the file reaches 50 MB; the last pass says "last".
    void Write_File(const std::string& path) const
    {
        Step_Clock clock("generate");
        File_Stream f(path);
        const Language_Form form = GetParam().Form;
        switch (form) {
        // Slot 5 receives 50 MB of 'a' with no line end at all.
        case Language_Form::Utf8_One_Line:
            f << "STR5 = ";
            f.Repeat('a', Big_File_Bytes);
            return;
        case Language_Form::Only_Line_Breaks:
            // Carriage returns only, so no line names a slot.
            f.Repeat('\r', Big_File_Bytes);
            return;
        default:
            break;
        }
        const bool high_byte = form == Language_Form::Windows_1252_Lines;
        const bool utf16 = form == Language_Form::Utf16_LE_Lines;
        auto encoded = [&](const std::string& text) { return utf16 ? Utf16_LE(text) : text; };
        // Both passes are built once in memory, already in their final encoding, and then written
        // again and again.
        const std::string earlier = encoded(Language_Pass("earlier", high_byte));
        const std::string last = encoded(Language_Pass("last", high_byte));
        // The byte order mark FF FE marks the file as UTF-16 LE.
        if (utf16)
            f << "\xFF\xFE";
        // An earlier pass is written while one more last pass would still leave the file short.
        // The last pass then brings the total to at least Big_File_Bytes, which the test asserts.
        for (std::size_t written = 0; written + last.size() < Big_File_Bytes; written += earlier.size())
            f << earlier;
        f << last;
    }

    test::Temp_Folder Temp;
};

TEST_P(Language_File_Limits, Loads_In_Bounded_Time)
{
    const std::string path = Temp.Path("Big.lng");
    Write_File(path);
    ASSERT_GE(std::filesystem::file_size(path), Big_File_Bytes);
    String_Table table;
    Io_Result r;
    {
        Step_Clock clock("language load");
        r = table.Load_Language_File(path);
    }
    ASSERT_TRUE(r.Ok) << r.Error;
    // A fresh String_Table gives the default that a slot keeps when no line sets it.
    const String_Table defaults;
    switch (GetParam().Form) {
    case Language_Form::Utf8_One_Line:
        // Slot 5 holds all 50 MB after "STR5 = ", and slot 6, which no line names, keeps its
        // default.
        EXPECT_EQ(table[5].size(), Big_File_Bytes);
        EXPECT_EQ(table[6], defaults[6]);
        break;
    case Language_Form::Only_Line_Breaks:
        for (int i = 0; i < String_Count; ++i)
            ASSERT_EQ(table[i], defaults[i]) << i;
        break;
    case Language_Form::Windows_1252_Lines:
        // The Windows-1252 byte comes back converted to UTF-8.
        EXPECT_EQ(table[5], "Text caf\xC3\xA9 last");
        EXPECT_EQ(table[String_Count - 1], "Text caf\xC3\xA9 last");
        break;
    default:
        // UTF-8 and UTF-16 lines both read back as the last pass's text.
        EXPECT_EQ(table[5], "Text last");
        EXPECT_EQ(table[String_Count - 1], "Text last");
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, Language_File_Limits, ::testing::ValuesIn(Language_Cases),
                         [](const ::testing::TestParamInfo<Language_Case>& info) { return info.param.Name; });

} // namespace
} // namespace zvz
