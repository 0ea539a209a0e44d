#pragma once
// Small helpers of the EDS tests: project files written as text, lines.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/temp_folder.h"

namespace zvz::eds_test {

inline void Write_Text(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::binary);
    f << text;
}

inline std::string Read_Text(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A project file as the editors write it: the root with its containers, then the
// version comment at document level. Each row is the attribute text of one "row" element.
inline std::string Project_File(const std::string& root, const std::string& first, const std::vector<std::string>& a,
                                const std::string& second, const std::vector<std::string>& b)
{
    auto container = [](const std::string& name, const std::vector<std::string>& rows) {
        std::string s = "<" + name + ">";
        for (const std::string& r : rows)
            s += "<row " + r + "/>";
        return s + "</" + name + ">";
    };
    return "<" + root + ">" + container(first, a) + container(second, b) + "</" + root + "><!--SW_VERSION = 2.002-->";
}

inline std::string Pdo_File(const std::vector<std::string>& receive, const std::vector<std::string>& transmit)
{
    return Project_File("DeviceNet_Master_to_PDO", "Receive_PDO", receive, "Transmit_PDO", transmit);
}

// One PDO row with every attribute the editor writes.
inline std::string Pdo_Row(const std::string& cob_id, const std::string& dimension)
{
    return "COB-ID=\"" + cob_id + "\" Dimension=\"" + dimension +
           "\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\""
           " Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\" Mnemonic=\"\"";
}

inline std::string Sdo_File(const std::vector<std::string>& read, const std::vector<std::string>& write)
{
    return Project_File("DeviceNet_Master_to_SDO_CANopen", "SDO_Read", read, "SDO_Write", write);
}

inline std::string Sdo_Row(const std::string& index, const std::string& sub, const std::string& bytes)
{
    return "Index=\"" + index + "\" SubIndex=\"" + sub + "\" NByte=\"" + bytes +
           "\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" Address_B4=\"3\" Mnemonic=\"\"";
}

// The lines of a CR LF text; the text must end with CR LF. Failures are reported.
inline std::vector<std::string> Crlf_Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "text does not end with CR LF";
            break;
        }
        std::string line = text.substr(at, end - at);
        if (line.find_first_of("\r\n") != std::string::npos)
            ADD_FAILURE() << "bare CR or LF in line " << lines.size() + 1;
        lines.push_back(line);
        at = end + 2;
    }
    return lines;
}

inline bool Is_Ascii(const std::string& text)
{
    for (unsigned char c : text)
        if (c > 0x7E || (c < 0x20 && c != '\r' && c != '\n'))
            return false;
    return true;
}

} // namespace zvz::eds_test
