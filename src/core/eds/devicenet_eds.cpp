/*
 * Builds the DeviceNet EDS text line by line in a Dnet_Out buffer and passes the finished string
 * to the shared atomic writer. DeviceNet_EDS_Text emits its sections in a fixed order: file stamp,
 * device with the base64 icon, I/O info, the two connection entries, then the parameter class.
 * Only the modification date and time depend on the Eds_Time passed in, so equal times give
 * byte-equal files. Base64_Text turns the compiled-in icon bytes into one text, which is then cut
 * into quoted pieces.
 */
#include "core/eds/devicenet_eds.h"

#include <cstdio>

#include "core/eds/devicenet_icon.h"

namespace zvz {

namespace {

// Icon lines hold this many base64 characters, so no line of the file grows long.
constexpr std::size_t Icon_Piece = 60;

// Comments line up in these columns (counted from 1) within their group.
constexpr std::size_t IO_Comment_Column = 33;
constexpr std::size_t Entry_Comment_Column = 41;

// Collects the whole file in Text. Line, Commented and Blank only append, so the file's lines come
// out in the order of the calls, each ending in CR LF.
struct Dnet_Out {
    std::string Text;

    void Line(std::size_t indent, std::string_view s)
    {
        Text.append(indent, ' ');
        Text += s;
        Text += "\r\n";
    }
    // The "$" comment starts in `column`; a value too long for it still gets one space.
    void Commented(std::size_t indent, std::string_view s, std::size_t column, std::string_view comment)
    {
        std::string line(indent, ' ');
        line += s;
        // Example: indent 8 plus "Default = 0x0001;" (17 characters) makes size 25. With column 33
        // this appends 33 - 1 - 25 = 7 spaces, so "$" lands at index 32, which is column 33.
        line.append(line.size() + 1 < column ? column - 1 - line.size() : 1, ' ');
        line += "$ ";
        line += comment;
        Line(0, line);
    }
    void Blank() { Text += "\r\n"; }
};

} // namespace

std::string Base64_Text(std::string_view bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size rather than i < size - 2, so that inputs shorter than two bytes
    // cannot wrap the unsigned subtraction. Only whole groups of three are encoded here; one or
    // two leftover bytes go to the tail below.
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // Example: 4 bytes give one full group and left = 1, so the output is 4 + 4 = 8 characters
    // ending in "==". That matches the reserve, (4 + 2) / 3 * 4 = 8.
    std::size_t left = bytes.size() - i;
    if (left > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (left == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        // With one byte left, only 12 bits carry data, so only two alphabet characters are written
        // and both pads are "=".
        out += left == 2 ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string DeviceNet_Time_Text(const Eds_Time& t)
{
    char buf[16];
    // A buffer of 16 bytes holds "HH:MM:SS" and its terminator for in-range fields. snprintf cuts
    // longer output instead of overrunning.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.Hour, t.Minute, t.Second);
    return buf;
}

std::string DeviceNet_EDS_Text(const Eds_Time& t)
{
    Dnet_Out out;
    out.Line(0, "[File]");
    out.Line(8, "DescText = \"Zelmor DeviceNet Slave\";");
    // The creation stamp is the file's first edition and stays; only the modification moves.
    out.Line(8, "CreateDate = 10-23-2017;");
    out.Line(8, "CreateTime = 00:00:00;");
    out.Line(8, "ModDate = " + Eds_Date_Text(t) + ";");
    out.Line(8, "ModTime = " + DeviceNet_Time_Text(t) + ";");
    out.Line(8, "Revision = 1.0;");
    out.Blank();
    out.Blank();

    out.Line(0, "[Device]");
    out.Line(8, "VendCode = " + std::to_string(DeviceNet_Vendor_ID) + ";");
    out.Line(8, "VendName = \"Zelmor\";");
    out.Line(8, "ProdType = 12;");
    out.Line(8, "ProdTypeStr = \"Communications Adapter\";");
    out.Line(8, "ProdCode = 583;");
    out.Line(8, "MajRev = 2;");
    out.Line(8, "MinRev = 5;");
    out.Line(8, "ProdName = \"Zelmor_Slave\";");
    out.Line(8, "Icon = \"Zelmor.ico\";");
    out.Line(8, "IconContents =");
    const std::string icon = Base64_Text(DeviceNet_Icon());
    for (std::size_t at = 0; at < icon.size(); at += Icon_Piece) {
        // append(icon, at, Icon_Piece) clips the count to what remains. Example: 130 characters
        // give pieces at 0, 60 and 120, and only the last piece, with 10 characters, closes with
        // the quote and ";".
        const bool last = at + Icon_Piece >= icon.size();
        std::string piece = "\"";
        piece.append(icon, at, Icon_Piece);
        piece.append(last ? "\";" : "\"");
        out.Line(16, piece);
    }
    out.Line(8, "DNetQC =");
    out.Line(16, "0x0001,");
    out.Line(16, ";");
    out.Blank();
    out.Blank();

    out.Line(0, "[IO_Info]");
    out.Commented(8, "Default = 0x0001;", IO_Comment_Column, "Default IO Connection = Poll");
    out.Blank();
    out.Line(8, "PollInfo =");
    out.Commented(16, "0x0001,", IO_Comment_Column, "Compatible IO type mask = Poll");
    out.Commented(16, "1,", IO_Comment_Column, "Input1");
    out.Commented(16, "1;", IO_Comment_Column, "Output1");
    out.Blank();

    // One byte each way, produced from assembly instance 100 and consumed into 150.
    const struct {
        const char* Name;
        const char* Verb;
        const char* Path;
        const char* Instance;
        const char* Help;
    } connections[] = {
        {"Input1", "\"Produce\",", "\"20 04 24 64 30 03\",", "Inst 100", "\"Data produced by the Zelmor\";"},
        {"Output1", "\"Consume\",", "\"20 04 24 96 30 03\",", "Inst 150", "\"Data consumed by the Zelmor\";"},
    };
    // Both connections share the size, significance, mask and path-size lines. Only the verb, the
    // path bytes, the instance label and the help text come from the table.
    for (const auto& c : connections) {
        out.Line(8, std::string(c.Name) + " =");
        out.Commented(16, "1,", Entry_Comment_Column, "1 byte");
        out.Commented(16, "0,", Entry_Comment_Column, "All bits are significant");
        out.Commented(16, "0x0001,", Entry_Comment_Column, "Compatible IO type mask = Poll");
        out.Commented(16, c.Verb, Entry_Comment_Column, "Name");
        out.Commented(16, "6,", Entry_Comment_Column, "Path size");
        out.Commented(16, c.Path, Entry_Comment_Column, std::string("Assembly object, ") + c.Instance + ", Attr 3");
        out.Line(16, c.Help);
        out.Blank();
    }
    out.Blank();

    out.Line(0, "[ParamClass]");
    out.Commented(8, "MaxInst = 0;", Entry_Comment_Column, "Max Instances - total # configuration parameters");
    out.Commented(8, "Descriptor = 0x0000;", Entry_Comment_Column, "Parameter Class Descriptor - No parameters");
    out.Commented(8, "CfgAssembly = 0;", Entry_Comment_Column, "The config assembly is not supported.");
    out.Blank();
    // Moves the buffer out so the icon-sized text is not copied on return.
    return std::move(out.Text);
}

Io_Result Write_DeviceNet_EDS(const std::string& path, const Eds_Time& t)
{
    // The text is complete before the writer is called, so the target is replaced as a whole.
    return Write_Eds_Text(path, DeviceNet_EDS_Text(t));
}

} // namespace zvz
