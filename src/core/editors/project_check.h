#pragma once
// The whole-project check: every failing row of the four files, damaged files, and the faults
// between rows that the editors do not look for (two rows filling one DeviceNet byte, one
// COB-ID twice, a sub-index 0 of more than one byte, an object listed twice). One pass over
// the files also yields the map of the DeviceNet data areas.
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/editors/table_file.h"

namespace zvz {

enum class Severity { Error, Warning };

// A row of a table file. Schema nullptr: ParGen.xml.
struct Row_Ref {
    const Table_File_Schema* Schema = nullptr;
    int Tab = 0; // 0 the first tab's table, 1 the second's, -1 the whole file
    int Row = 0; // data row from 1; 0 the file itself

    std::string File() const;
    std::string Table() const; // the container's name
    bool operator==(const Row_Ref&) const = default;
};

struct Finding {
    Severity Level = Severity::Error;
    std::string Code; // "row", "file", "overlap", "cob-id", "sub0", "duplicate"
    Row_Ref Where;
    int Column = 0;            // data column of the grid from 1; 0 none
    std::string Column_Name;   // its attribute, or the ParGen.xml element
    std::string Message;       // in the language in use
    std::string Area;          // overlap: "DN_NB_OUT"
    int Byte = -1;             // overlap: the byte
    std::vector<Row_Ref> Rows; // overlap: every row that puts into the byte
};

// One use of a DeviceNet byte: the row and the address column that names it.
struct Byte_Use {
    Row_Ref Where;
    int Column = 0;
    int Mnemonic = 0; // the row's mnemonic: Data_Area::Mnemonic_Of
};

// A DeviceNet data area: DN_NB_IN (the converter takes bytes from it) or DN_NB_OUT (it puts
// bytes into it).
struct Data_Area {
    Bound_Source Source = Bound_Source::DN_NB_IN;
    std::string Name;
    int Size = 0;
    // Every use of every byte in one list, by byte, each byte's in the order the tables name
    // them; the uses of byte b are Uses[First_Use[b]] up to Uses[First_Use[b + 1]].
    std::vector<Byte_Use> Uses;
    std::vector<int> First_Use;         // Size + 1 entries
    std::vector<std::string> Mnemonics; // one per row using a byte, shared by its uses

    std::span<const Byte_Use> Uses_Of(int byte) const
    {
        const auto b = static_cast<std::size_t>(byte);
        return {Uses.data() + First_Use[b], static_cast<std::size_t>(First_Use[b + 1] - First_Use[b])};
    }
    const std::string& Mnemonic_Of(const Byte_Use& use) const
    {
        return Mnemonics[static_cast<std::size_t>(use.Mnemonic)];
    }
    bool Puts() const { return Source == Bound_Source::DN_NB_OUT; }
    // More than one use of a byte: shared when the converter takes it, a conflict when it puts it.
    bool Conflict(int byte) const { return Puts() && Uses_Of(byte).size() > 1; }
    bool Shared(int byte) const { return !Puts() && Uses_Of(byte).size() > 1; }
};

struct Project_Check {
    std::vector<Finding> Findings;
    std::array<Data_Area, 2> Areas; // DN_NB_IN, DN_NB_OUT

    int Count(Severity level) const;
};

// The four files as loaded for the check.
struct Loaded_Project {
    std::string Dir;
    Par_Gen Par;
    Io_Result Par_Io;
    std::array<Table_Pair, 3> Tables;
    std::array<Table_Load_Result, 3> Loaded;
};

// The table files in the order they are checked: SDO server, SDO client, PDO.
const std::array<const Table_File_Schema*, 3>& Checked_Schemas();

struct Project_Documents;

// Reads the four files of a project folder.
Loaded_Project Load_Checked_Project(const std::string& dir);
// The same from the files as read once (Read_Project_Documents) for the verdict and the compile.
Loaded_Project Load_Checked_Project(const std::string& dir, const Project_Documents& documents);

// A damaged file as findings of code "file" (nothing for a sound or a missing file): one that
// is not well-formed or cannot be read, a missing root or container, a row that is not an
// element, rows beyond the grid and rows below the first blank key row, which the editors
// would drop. Schema nullptr: ParGen.xml, of which only the first counts.
std::vector<Finding> File_Findings(const Table_File_Schema* schema, const std::string& path, const Io_Result& io,
                                   const Table_Load_Result* loaded, const Table_Pair* tables);

// Every finding in the order `check` meets the files: ParGen.xml, then each table file with
// its damage, its failing rows and its faults between rows; the overlaps last.
Project_Check Check_Project(const Loaded_Project& files);
Project_Check Check_Project(const std::string& dir);
Project_Check Check_Project(const std::string& dir, const Project_Documents& documents);

// "%1", "%2", ... of a text replaced by the arguments.
std::string Format_Text(std::string_view text, std::span<const std::string_view> args);
inline std::string Format_Text(std::string_view text, std::initializer_list<std::string_view> args)
{
    return Format_Text(text, std::span<const std::string_view>(args.begin(), args.size()));
}

} // namespace zvz
