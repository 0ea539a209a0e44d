/*
 * Builds a printable HTML report of a project folder: header facts, the communication parameters,
 * the three table files with their rows, the project check's findings, a byte map of the data
 * areas, the compiled image's size, Param_Sum and SHA-256, and the update history. Each section
 * writes into one Html builder in that order. A file that is missing or fails to load becomes a
 * red problem paragraph in its own section rather than stopping the report. The check, the map and
 * the image all come from a single Project_Documents read in Project_Report_Html.
 */
#include "core/report/project_report.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/app/version_check.h"
#include "core/common/file_names.h"
#include "core/compiler/bank.h"
#include "core/editors/par_gen.h"
#include "core/editors/project_check.h"
#include "core/editors/project_verdict.h"
#include "core/editors/table_file.h"
#include "core/l10n/string_table.h"
#include "core/report/html.h"
#include "core/update/update_history.h"

namespace zvz {

namespace {

// The A4 page rule and the page-break hints serve printing; classes f0 to f2 colour map bytes by
// the position of their table file in Checked_Schemas, so a position of 3 or more gets a class
// with no colour here.
const char* const Style = R"(<style>
@page { size: A4; margin: 14mm 12mm; }
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 9pt; color: #111; margin: 0; }
h1 { font-size: 15pt; margin: 0 0 6pt; }
h2 { font-size: 12pt; margin: 14pt 0 4pt; border-bottom: 1px solid #888; page-break-after: avoid; }
h3 { font-size: 10pt; margin: 10pt 0 3pt; page-break-after: avoid; }
table { border-collapse: collapse; margin: 0 0 6pt; }
th, td { border: 1px solid #bbb; padding: 1pt 4pt; text-align: left; vertical-align: top; }
th { background: #eee; }
tr { page-break-inside: avoid; }
td.num { text-align: right; font-variant-numeric: tabular-nums; }
.group td { background: #f6f6f6; font-weight: bold; }
.note { color: #555; }
.problem { color: #a00; }
code { font-family: "DejaVu Sans Mono", monospace; }
table.map td { width: 15pt; padding: 0; text-align: center; font-size: 6.5pt; }
td.f0 { background: #cfe3f7; } td.f1 { background: #d6efd0; } td.f2 { background: #f7e6c4; }
td.shared { font-weight: bold; } td.conflict { background: #e33; color: #fff; font-weight: bold; }
</style>
)";

std::string Trim(const std::string& s)
{
    // String-table labels are trimmed of surrounding blanks before they become headings or cells.
    return std::string(Trim_Blanks(s));
}

std::string Yes_No(bool v)
{
    return Str(v ? Text_Id::Report_Yes : Text_Id::Report_No);
}

std::string List_Item(int index, std::span<const char* const> items)
{
    // An index outside the list prints as its own number, e.g. 9 against a five-item list gives
    // "9", so a stray value in the file still shows instead of failing.
    return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : std::to_string(index);
}

void Heading_Row(Html& h, const std::array<Text_Id, 3>& titles)
{
    h.Raw("<tr>");
    for (Text_Id t : titles)
        h.Element("th", Trim(Str(t)));
    h.Raw("</tr>\n");
}

void Group_Row(Html& h, Text_Id label)
{
    // The group label spans all three columns of the parameter table, separating the CANopen,
    // DeviceNet and Ethernet blocks.
    h.Raw("<tr class=\"group\">").Element("td", Trim(Str(label)), "colspan=\"3\"").Raw("</tr>\n");
}

void Parameter_Row(Html& h, Text_Id label, const std::string& value, Text_Id meaning)
{
    // Only the label is trimmed; the value and the meaning text are written as they stand,
    // escaped.
    h.Raw("<tr>").Element("td", Trim(Str(label))).Element("td", value).Element("td", Str(meaning)).Raw("</tr>\n");
}

void Communication_Section(Html& h, const Report_Subject& s)
{
    h.Element("h2", Str(Text_Id::Report_Communication)).Raw("\n");
    Par_Gen p;
    const std::string path = Path_Join(s.Project_Dir, ParGen_File_Name);
    // A missing file and a failed load each add a problem paragraph, but the table below is still
    // written from p as it stands.
    if (!File_Exists(path))
        h.Element("p", Str(Text_Id::Report_File_Problem) + path, "class=\"problem\"");
    else if (Io_Result r = Load_Par_Gen(path, p); !r.Ok)
        h.Element("p", r.Error, "class=\"problem\"");
    auto dotted = [](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
        return a + "." + b + "." + c + "." + d;
    };
    h.Raw("<table>\n");
    Heading_Row(h, {Text_Id::Report_Parameter, Text_Id::Report_Value, Text_Id::Report_Meaning});
    Group_Row(h, Text_Id::CANopen_Group);
    Parameter_Row(h, Text_Id::CANopen_Node_ID_Label, p.ID_CANopen, Text_Id::Meaning_CANopen_Node_ID);
    Parameter_Row(h, Text_Id::CANopen_Baud_Label, List_Item(p.Baud_CANopen, CANopen_Baud_Items),
                  Text_Id::Meaning_CANopen_Baud);
    Parameter_Row(h, Text_Id::CANopen_Set_Operational_Label, Yes_No(p.Set_Ope_CANopen),
                  Text_Id::Meaning_Set_Operational);
    // Network start, sync and gateway show their delay, time or address only when enabled;
    // otherwise the value column shows the No text.
    Parameter_Row(h, Text_Id::CANopen_Network_Start_Label, p.Net_Ope_CANopen ? p.NO_Delay_CANopen : Yes_No(false),
                  Text_Id::Meaning_Network_Start);
    Parameter_Row(h, Text_Id::CANopen_SDO_Timeout_Label, p.SDO_TO_CANopen, Text_Id::Meaning_SDO_Timeout);
    Parameter_Row(h, Text_Id::CANopen_Sync_Label, p.CANopen_En_Sync ? p.CANopen_Sync_Time : Yes_No(false),
                  Text_Id::Meaning_Sync);
    Group_Row(h, Text_Id::DeviceNet_Group);
    Parameter_Row(h, Text_Id::DeviceNet_MAC_ID_Label, p.ID_DNET_Slave, Text_Id::Meaning_DeviceNet_MAC_ID);
    Parameter_Row(h, Text_Id::DeviceNet_Baud_Label, List_Item(p.Baud_DNET_Slave, DNET_Slave_Baud_Items),
                  Text_Id::Meaning_DeviceNet_Baud);
    Parameter_Row(h, Text_Id::DeviceNet_In_Size_Label, p.NB_IN_DNET_Slave, Text_Id::Meaning_DeviceNet_In_Size);
    Parameter_Row(h, Text_Id::DeviceNet_Out_Size_Label, p.NB_OUT_DNET_Slave, Text_Id::Meaning_DeviceNet_Out_Size);
    Group_Row(h, Text_Id::Ethernet_Group);
    Parameter_Row(h, Text_Id::IP_Address_Label, dotted(p.Eth_IP1, p.Eth_IP2, p.Eth_IP3, p.Eth_IP4),
                  Text_Id::Meaning_IP_Address);
    Parameter_Row(h, Text_Id::Subnet_Mask_Label, dotted(p.Eth_SM1, p.Eth_SM2, p.Eth_SM3, p.Eth_SM4),
                  Text_Id::Meaning_Subnet_Mask);
    Parameter_Row(h, Text_Id::Gateway_Label,
                  p.Eth_EN_GAT ? dotted(p.Eth_GAT1, p.Eth_GAT2, p.Eth_GAT3, p.Eth_GAT4) : Yes_No(false),
                  Text_Id::Meaning_Gateway);
    h.Raw("</table>\n");
}

void Table_Html(Html& h, const Table_Schema& schema, const Cell_Matrix& cells)
{
    // The row count comes from Table_Length, and an empty table is reported by a note instead of a
    // heading row with no data under it.
    const int rows = Table_Length(schema, cells);
    h.Element("h3", Trim(Str(schema.Tab_Index)) + " \xE2\x80\x94 " + Str(Text_Id::Report_Rows) + std::to_string(rows))
        .Raw("\n");
    if (rows == 0) {
        h.Element("p", Str(Text_Id::Report_Empty_Table), "class=\"note\"");
        return;
    }
    h.Raw("<table>\n<tr>").Element("th", Trim(Str(schema.Number_Title_Index)));
    for (const Column_Schema& c : schema.Columns)
        h.Element("th", Trim(Str(c.Title_Index)));
    h.Raw("</tr>\n");
    // Rows and columns are counted from 1; the first cell of every row is the row number itself,
    // right-aligned by the num class.
    for (int r = 1; r <= rows; ++r) {
        h.Raw("<tr>").Element("td", std::to_string(r), "class=\"num\"");
        for (int c = 1; c <= schema.Column_Count(); ++c)
            h.Element("td", cells.Cell(r, c));
        h.Raw("</tr>\n");
    }
    h.Raw("</table>\n");
}

void Tables_Section(Html& h, const Report_Subject& s)
{
    // Each of the three table files gives one section with the two tables of its schema; the
    // tables are written whatever the load reported, after any problem paragraphs.
    for (const Table_File_Schema* schema : {&SDO_Server_Schema(), &SDO_Client_Schema(), &PDO_Schema()}) {
        h.Element("h2", Trim(Str(schema->Texts.Caption))).Raw("\n");
        const std::string path = Path_Join(s.Project_Dir, schema->File_Name);
        h.Raw("<p class=\"note\">").Element("code", path).Raw("</p>\n");
        Table_Pair tables = Make_Tables(*schema);
        const Table_Load_Result loaded = Load_Table_File(*schema, path, tables);
        if (!loaded.File_Found)
            h.Element("p", Str(Text_Id::Report_File_Problem) + path, "class=\"problem\"");
        if (const std::string problems = Describe_Load_Problems(*schema, path, loaded); !problems.empty())
            h.Element("p", problems, "class=\"problem\"");
        for (std::size_t t = 0; t < 2; ++t)
            Table_Html(h, schema->Tables[t], tables[t]);
    }
}

std::string Hex32(std::uint32_t v)
{
    char text[16];
    // PRIX32 gives the printf conversion for a 32-bit value, printed as eight upper-case hex
    // digits, e.g. 255 gives "0x000000FF".
    std::snprintf(text, sizeof text, "0x%08" PRIX32, v);
    return text;
}

void Image_Section(Html& h, const Project_Documents& documents)
{
    h.Element("h2", Str(Text_Id::Report_Image)).Raw("\n");
    auto model = std::make_unique<Compile_Model>();
    // A failed compile leaves only the problem paragraph, the compiler's error text following the
    // label, and no size, sum or digest.
    if (Io_Result r = model->Compile_Project(documents); !r.Ok) {
        h.Element("p", Str(Text_Id::Report_Not_Compiled) + r.Error, "class=\"problem\"");
        return;
    }
    const auto bytes = model->Image_Bytes();
    const std::uint32_t sum = model->Param_Sum();
    h.Raw("<table>\n");
    h.Raw("<tr>")
        .Element("th", Str(Text_Id::Report_Size))
        .Element("td", std::to_string(bytes.size()) + Str(Text_Id::Report_Bytes));
    // Param_Sum is shown in decimal and again in hexadecimal.
    h.Raw("</tr>\n<tr>").Element("th", "Param_Sum").Element("td", std::to_string(sum) + " (" + Hex32(sum) + ")");
    h.Raw("</tr>\n<tr>").Element("th", Str(Text_Id::Report_SHA256));
    // The digest is taken over the image bytes viewed as characters.
    h.Raw("<td>").Element("code", SHA256_Hex({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
    h.Raw("</td></tr>\n</table>\n");
}

void Check_Section(Html& h, const Project_Check& check)
{
    h.Element("h2", Str(Text_Id::Report_Check)).Raw("\n");
    if (check.Findings.empty()) {
        h.Element("p", Str(Text_Id::Report_No_Findings), "class=\"note\"");
        return;
    }
    h.Raw("<table>\n<tr>");
    for (Text_Id t : {Text_Id::Report_Severity, Text_Id::Report_Table, Text_Id::Report_Row, Text_Id::Report_Message})
        h.Element("th", Str(t));
    h.Raw("</tr>\n");
    for (const Finding& f : check.Findings) {
        // Errors get the red problem class; a warning passes an empty attribute text, which adds
        // nothing to the cell's tag.
        const bool error = f.Level == Severity::Error;
        h.Raw("<tr>").Element("td", Str(error ? Text_Id::Report_Error : Text_Id::Report_Warning),
                              error ? "class=\"problem\"" : "");
        // File and table are joined by " / " only when the table name is not empty; a row of 0 or
        // less leaves the row cell blank.
        h.Element("td", f.Where.File() + (f.Where.Table().empty() ? "" : " / " + f.Where.Table()));
        h.Element("td", f.Where.Row > 0 ? std::to_string(f.Where.Row) : "", "class=\"num\"");
        h.Element("td", f.Message).Raw("</tr>\n");
    }
    h.Raw("</table>\n");
}

// Each area as a grid of bytes, 16 a line: coloured by the file of the rows using a byte,
// shared taking bytes in bold, conflicting bytes red, unused bytes plain.
void Map_Section(Html& h, const Project_Check& check)
{
    h.Element("h2", Str(Text_Id::Report_Map)).Raw("\n");
    h.Element("p", Str(Text_Id::Report_Map_Legend), "class=\"note\"");
    for (const Data_Area& area : check.Areas) {
        h.Element("h3", area.Name + " (" + std::to_string(area.Size) + Str(Text_Id::Report_Bytes) + ")").Raw("\n");
        h.Raw("<table class=\"map\">\n");
        // Each grid line starts with the offset of its first byte, and the last line may be short,
        // e.g. a 40-byte area gives lines at 0, 16 and 32, the last with 8 cells.
        for (int first = 0; first < area.Size; first += 16) {
            h.Raw("<tr>").Element("th", std::to_string(first));
            for (int b = first; b < std::min(first + 16, area.Size); ++b) {
                const auto uses = area.Uses_Of(b);
                std::string cls;
                // A conflict overrides the colour; otherwise the colour follows the schema of the
                // first use, k being its position in Checked_Schemas, or their count when it is
                // not among them.
                if (area.Conflict(b))
                    cls = "conflict";
                else if (!uses.empty()) {
                    const auto& schemas = Checked_Schemas();
                    const auto k =
                        std::find(schemas.begin(), schemas.end(), uses.front().Where.Schema) - schemas.begin();
                    cls = "f" + std::to_string(k) + (area.Shared(b) ? " shared" : "");
                }
                std::string title;
                // The tooltip lists every use of the byte, separated by "; ", as file, table, row
                // and mnemonic when there is one.
                for (const Byte_Use& u : uses)
                    title += (title.empty() ? "" : "; ") + u.Where.File() + " / " + u.Where.Table() + " " +
                             std::to_string(u.Where.Row) +
                             (area.Mnemonic_Of(u).empty() ? "" : " " + area.Mnemonic_Of(u));
                const std::string attributes =
                    (cls.empty() ? "" : "class=\"" + cls + "\" ") + "title=\"" + Html_Escape(title) + "\"";
                // A used byte's cell shows how many rows use it; an unused byte's cell stays
                // empty.
                h.Element("td", uses.empty() ? "" : std::to_string(uses.size()), attributes);
            }
            h.Raw("</tr>\n");
        }
        h.Raw("</table>\n");
    }
}

void History_Section(Html& h, const Report_Subject& s)
{
    h.Element("h2", Str(Text_Id::Report_History)).Raw("\n");
    std::vector<Update_Record> records;
    // A history that cannot be read leaves only its error paragraph; an empty one gives a note.
    if (Io_Result r = Read_Update_History(s.Project_Dir, records); !r.Ok) {
        h.Element("p", r.Error, "class=\"problem\"");
        return;
    }
    if (records.empty()) {
        h.Element("p", Str(Text_Id::Report_No_History), "class=\"note\"");
        return;
    }
    h.Raw("<table>\n<tr>");
    for (Text_Id t : {Text_Id::Report_Time, Text_Id::Report_IP_Address, Text_Id::Report_Options, Text_Id::Report_SHA256,
                      Text_Id::Report_Outcome})
        h.Element("th", Str(t));
    h.Element("th", "Param_Sum").Raw("</tr>\n");
    // Records are listed in the reverse of the order Read_Update_History returns them.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        h.Raw("<tr>").Element("td", it->Time).Element("td", it->IP_Address).Element("td", it->Options);
        h.Raw("<td>").Element("code", it->Bank_SHA256).Raw("</td>");
        h.Element("td", it->Outcome).Element("td", it->Param_Sum, "class=\"num\"").Raw("</tr>\n");
    }
    h.Raw("</table>\n");
}

} // namespace

std::string Project_Report_Html(const Report_Subject& s)
{
    Html h;
    // The charset declaration makes the UTF-8 labels and project texts display correctly when the
    // file is opened on its own.
    h.Raw("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n");
    h.Element("title", Str(Text_Id::Report_Title) + ": " + s.Project_Name)
        .Raw("\n")
        .Raw(Style)
        .Raw("</head>\n<body>\n");
    h.Element("h1", Str(Text_Id::Report_Title) + ": " + s.Project_Name).Raw("\n<table>\n");
    // The header facts are the project name and folder, the report time in local time and the
    // program version.
    const std::array<std::pair<Text_Id, std::string>, 4> facts = {{{Text_Id::Report_Project, s.Project_Name},
                                                                   {Text_Id::Report_Folder, s.Project_Dir},
                                                                   {Text_Id::Report_Date, Local_Time_Text(s.Time)},
                                                                   {Text_Id::Report_Program_Version, Program_Version}}};
    for (const auto& [label, value] : facts)
        h.Raw("<tr>").Element("th", Str(label)).Element("td", value).Raw("</tr>\n");
    h.Raw("</table>\n");
    Communication_Section(h, s);
    Tables_Section(h, s);
    // The check and the image from one reading of the files.
    Project_Documents documents;
    Read_Project_Documents(s.Project_Dir, documents);
    // One check serves both the findings table and the byte map.
    const Project_Check check = Check_Project(s.Project_Dir, documents);
    Check_Section(h, check);
    Map_Section(h, check);
    Image_Section(h, documents);
    History_Section(h, s);
    h.Raw("</body>\n</html>\n");
    return h.Str();
}

} // namespace zvz
