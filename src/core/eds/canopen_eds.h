#pragma once
// The CANopen EDS of the converter: fixed communication objects, one communication,
// mapping and variable object per PDO of PDO_CANopen.xml, and one "App Vars" object per
// object index of SDO_Server_CANopen.xml.
#include <cstdint>
#include <string>
#include <vector>

#include "core/common/file_io.h"
#include "core/eds/eds_common.h"

namespace zvz {

// Rows per PDO list: the PDO editor's capacity and the length of the entry-name tables.
inline constexpr int Max_PDO_Rows = 30;

struct PDO_Entry {
    std::int32_t COB_ID = 0;
    std::int32_t Dimension = 8; // 1..8 bytes
};

struct PDO_Summary {
    std::vector<PDO_Entry> Receive;
    std::vector<PDO_Entry> Transmit;
};

struct SDO_Sub_Type {
    std::uint8_t Sub = 0;
    std::uint8_t Quantity = 0; // data bytes: 1, 2, anything else counts as 4
    bool Readonly = true;      // true only while every row of this entry is in the read list
    std::string Mnemonic;
};

struct SDO_Index {
    std::uint16_t Index = 0;
    std::vector<SDO_Sub_Type> Sub_Indexs; // never empty
};

// The two project files the writer reads; a missing file counts as empty tables.
struct CANopen_Eds_Sources {
    std::string File_PDO;
    std::string File_SDO_Server;
};

// PDO_CANopen.xml and SDO_Server_CANopen.xml inside a project folder.
CANopen_Eds_Sources CANopen_Eds_Sources_Of(const std::string& project_dir);

// Fills both PDO lists from the file. Refuses a list of more than Max_PDO_Rows rows and a
// Dimension outside 1..8; a missing or non-numeric Dimension counts as 8, COB-ID as 0.
Io_Result Read_PDO_Summary(const std::string& file_pdo, PDO_Summary& out);

// Fills the object list from the file, read rows first, then write rows, objects in order
// of first appearance. Rows repeating an index and sub-index become one sub-entry.
Io_Result Read_SDO_Objects(const std::string& file_sdo_server, std::vector<SDO_Index>& out);

// Orders every object's sub-entries by sub-index; equal sub-indexes keep their order.
void Sort_SDO_Subs(std::vector<SDO_Index>& objects);

// "hh:mmAM" / "hh:mmPM" on the ordinary 12-hour clock.
std::string CANopen_Time_Text(const Eds_Time& t);

// The whole file as text (ASCII, CR LF after every line) from already read tables.
std::string CANopen_EDS_Text(const PDO_Summary& pdos, const std::vector<SDO_Index>& objects, const Eds_Time& t);

// Reads both project files and builds the file's text; on an error `text` is left empty.
Io_Result Build_CANopen_EDS(const CANopen_Eds_Sources& sources, const Eds_Time& t, std::string& text);

// Builds the file and writes it over `path` in one step; on any error the target is untouched.
Io_Result Write_CANopen_EDS(const std::string& path, const CANopen_Eds_Sources& sources, const Eds_Time& t);

} // namespace zvz
