/*
 * Builds project folder texts for the compiler tests and reads compiled results back. Project_Text
 * wraps a body in its root element and version comment. Row, Container and the SDO_File, PDO_File
 * and ParGen_File builders layer on it, and Server_Row, Client_Row, PDO_Row and Rows make numbered
 * rows in bulk. Temp_Project owns a temporary folder with a bin subfolder where Write places the
 * files. Compile_Image compiles that folder with a fresh Compile_Model and returns the image. Hex,
 * Hex_At and Empty_Entry_Hex render bytes as spaced upper-case pairs so that failed comparisons
 * print readable bytes.
 */
#pragma once
// Project folders for the compiler tests, written as the editors write them: the root, then the
// version comment at document level, one empty "row" element per table row.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "core/app/app_state.h"
#include "core/compiler/bank.h"

namespace zvz::test {

// Root element shared by both SDO files, server and client.
inline const char* const Table_Root = "DeviceNet_Master_to_SDO_CANopen";
inline const char* const PDO_Root = "DeviceNet_Master_to_PDO";

inline std::string Project_Text(const std::string& root, const std::string& body)
{
    // The version comment follows the closing tag, so it sits outside the root at document level.
    return "<" + root + ">" + body + "</" + root + "><!--SW_VERSION = 2.002-->";
}

// <row A="v" .../> with the attributes in the order given.
inline std::string Row(std::initializer_list<std::pair<const char*, std::string>> attributes)
{
    // Values go in exactly as given, without escaping. An empty value still writes the attribute,
    // for example Address_B3="".
    std::string s = "<row";
    for (const auto& [name, value] : attributes)
        s += std::string(" ") + name + "=\"" + value + "\"";
    return s + "/>";
}

inline std::string Container(const std::string& name, const std::string& rows)
{
    // An empty row string gives a self-closing element such as "<SDO_Read/>", the form used for an
    // empty table.
    return rows.empty() ? "<" + name + "/>" : "<" + name + ">" + rows + "</" + name + ">";
}

inline std::string SDO_File(const std::string& read_rows, const std::string& write_rows)
{
    // The read rows always come first, then the write rows.
    return Project_Text(Table_Root, Container("SDO_Read", read_rows) + Container("SDO_Write", write_rows));
}

inline std::string PDO_File(const std::string& receive_rows, const std::string& transmit_rows)
{
    return Project_Text(PDO_Root, Container("Receive_PDO", receive_rows) + Container("Transmit_PDO", transmit_rows));
}

// ParGen.xml from "<Name>text</Name>" elements.
inline std::string ParGen_File(const std::string& elements)
{
    return Project_Text("Par_Gen", elements);
}

inline std::string Server_Row(int i)
{
    // The index 0x2000+i is written in decimal by to_string: i=4 gives "8196". NByte is 2, so B3
    // and B4 are left empty.
    return Row({{"Index", std::to_string(0x2000 + i)},
                {"SubIndex", "0"},
                {"NByte", "2"},
                {"Address_B1", "1"},
                {"Address_B2", "2"},
                {"Address_B3", ""},
                {"Address_B4", ""},
                {"Mnemonic", "m"}});
}

inline std::string Client_Row(int i, bool write)
{
    // On_Change is added only to write rows. Every row has device 5, 4 bytes, a poll time of 100
    // and four addresses.
    std::string on_change = write ? " On_Change=\"Y\"" : "";
    return "<row Device_ID=\"5\" Index=\"" + std::to_string(0x6000 + i) +
           "\" SubIndex=\"1\" NByte=\"4\" Poll_Time=\"100\"" + on_change +
           " Address_B1=\"1\" Address_B2=\"2\" Address_B3=\"3\" Address_B4=\"4\" Mnemonic=\"\"/>";
}

inline std::string PDO_Row(int i, bool transmit)
{
    // COB-ID is 0x180+i, also written in decimal. Callers passing 0x81+i get COB-IDs 0x201, 0x202
    // and so on.
    std::string s = "<row COB-ID=\"" + std::to_string(0x180 + i) + "\" Dimension=\"8\"";
    for (int k = 1; k <= 8; ++k)
        s += " Address_B" + std::to_string(k) + "=\"" + std::to_string(k) + "\"";
    // Transmit rows carry Send_Time and On_Change; receive rows carry only TimeOut.
    s += transmit ? " Send_Time=\"100\" On_Change=\"N\"" : " TimeOut=\"0\"";
    return s + " Mnemonic=\"\"/>";
}

template <class Make> std::string Rows(int n, Make make)
{
    std::string s;
    // Concatenates make(0) through make(n-1). A count of 0 gives an empty string, which Container
    // turns into an empty table element.
    for (int i = 0; i < n; ++i)
        s += make(i);
    return s;
}

inline void Write_Text(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode, so the text reaches the file without newline translation. An existing file is
    // overwritten, and open or write errors are not checked.
    std::ofstream f(path, std::ios::binary);
    f << text;
}

inline std::vector<std::uint8_t> Read_Bytes(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty vector.
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// "81 01 00 ..." for comparisons that show the bytes when they fail.
inline std::string Hex(const std::uint8_t* p, std::size_t n)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        if (i)
            s += ' ';
        // The high nibble comes first, then the low one, so 0x81 prints as "81".
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

inline std::string Hex_At(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t n)
{
    // Returns a marker text instead of reading past the end, so a short image fails the comparison
    // rather than being read out of bounds.
    if (offset + n > bytes.size())
        return "<past the end>";
    return Hex(bytes.data() + offset, n);
}

// The 32 bytes of an unused entry: 12 zero bytes, 16 FF bytes, then 4 zero bytes.
inline const std::string Empty_Entry_Hex =
    "00 00 00 00 00 00 00 00 00 00 00 00 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00 00 00 00";

// A fresh project folder with a bin folder, removed at the end of the test.
class Temp_Project {
public:
    // Folder is declared before Dir, so Dir is initialised from the existing folder before the
    // body creates bin in it. Reordering the two members would break this.
    Temp_Project() { std::filesystem::create_directory(Dir / "bin"); }

    void Write(const char* name, const std::string& text) const { Write_Text(Dir / name, text); }
    std::string Dir_Text() const { return Dir.string(); }
    std::filesystem::path Bank() const { return Dir / "bin" / "bank.bin"; }
    // The project files found in the folder, as the compiler is given them.
    Project_Files Files() const { return Project_Files_In(Dir_Text()); }

    // Owns the folder; it is removed when the Temp_Project is destroyed.
    Temp_Folder Folder;
    std::filesystem::path Dir = Folder.Dir();
};

// Compiles into a fresh model and returns the image, failing the test on a compile error.
inline std::vector<std::uint8_t> Compile_Image(const Temp_Project& p)
{
    // A fresh model for every call, so nothing left from an earlier compile can reach the image.
    auto model = std::make_unique<Compile_Model>();
    Io_Result r = model->Compile_Project(p.Files());
    // EXPECT rather than ASSERT, so the image is still returned after a compile error. The
    // caller's own checks then fail as well.
    EXPECT_TRUE(r.Ok) << r.Error;
    auto bytes = model->Image_Bytes();
    return {bytes.begin(), bytes.end()};
}

} // namespace zvz::test
