/*
 * Builds the CANopen EDS text of the converter from two project files: the PDO file, whose receive
 * and transmit lists size the PDO objects, and the SDO server file, whose rows become the
 * manufacturer objects. Read_PDO_Summary and Read_SDO_Objects each empty their output on any
 * error, and Build_CANopen_EDS stops at the first failing read. Read_SDO_Objects merges rows by
 * index and sub-index in first-appearance order, and Sort_SDO_Subs must run before the text is
 * built, because Write_App_Vars relies on sorted sub-indexes. Eds_Out collects the whole text in
 * memory with CRLF line ends, in a fixed section order, and Write_CANopen_EDS hands it to
 * Write_Eds_Text.
 */
#include "core/eds/canopen_eds.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "core/common/file_names.h"
#include "core/common/int_text.h"
#include "core/common/project_xml.h"
#include "core/editors/row_attributes.h"
#include "core/common/quoted.h"

namespace zvz {

namespace {

// Names of the process-variable entries of the n-th receive / transmit PDO. The receive
// run "h", "j", "k", "i" and the gaps at "aj", "ak", "cj", "ck" are deliberate: the names
// are the ones files of this converter have always carried.
const char* const Receive_Entry_Names[Max_PDO_Rows] = {"b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",
                                                       "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "al",
                                                       "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
// The n-th transmit PDO's variable entries are named from entry n here, so a list of more than
// Max_PDO_Rows PDOs could not be named.
const char* const Transmit_Entry_Names[Max_PDO_Rows] = {"l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",
                                                        "ca", "cb", "cc", "cd", "ce", "cf", "cg", "ch", "ci", "cl",
                                                        "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

// Accumulates the EDS text; every line ends in CRLF, and a section is closed by an empty line.
struct Eds_Out {
    std::string Text;

    void Line(std::string_view s)
    {
        Text += s;
        Text += "\r\n";
    }
    void Key(std::string_view key, std::string_view value)
    {
        Text += key;
        Text += '=';
        Text += value;
        Text += "\r\n";
    }
    void Blank() { Text += "\r\n"; }
    // Writes "[name]" and its line end, with no blank line before it.
    void Section(std::string_view name) { Put("[", name, "]\r\n"); }
    // Pieces in a row; the fixed text between the variable parts goes in as one piece, so that
    // the text is built in as few steps as it has parts.
    template <class... Pieces> void Put(const Pieces&... pieces) { (Text.append(std::string_view(pieces)), ...); }
    // A single value: a variable object or a sub-entry. An empty default leaves its line out.
    void Value(std::string_view section, std::string_view name, std::string_view data_type, std::string_view access,
               std::string_view default_value, std::string_view pdo_mapping, bool blank_after = true)
    {
        // ObjectType is always 0x07 here, the single-variable type.
        Put("[", section, "]\r\nParameterName=", name, "\r\nObjectType=0x07\r\nDataType=", data_type,
            "\r\nAccessType=", access, "\r\n");
        if (!default_value.empty())
            Put("DefaultValue=", default_value, "\r\n");
        // With blank_after, the extra CRLF closes the section with an empty line.
        Put("PDOMapping=", pdo_mapping, blank_after ? "\r\n\r\n" : "\r\n");
    }
    // The head of a structured object; its sub-entries follow as {index}sub{n}.
    void Head(std::string_view section, int sub_number, std::string_view name, std::string_view object_type)
    {
        // SubNumber counts sub-index 0 as well, so an object with d entries after its count is
        // written with d + 1.
        Put("[", section, "]\r\nSubNumber=", std::to_string(sub_number), "\r\nParameterName=", name,
            "\r\nObjectType=", object_type, "\r\n\r\n");
    }
};

// The four-digit hexadecimal text of an object index, as used in section names and object lists.
std::string Hex4(unsigned long v)
{
    return Hex_Text(v, 4);
}

// The width an "App Vars" entry gets from its byte count: 1, 2, or 4 for anything else.
int Data_Width(std::uint8_t quantity)
{
    // A count of 3, or any other value but 1 or 2, is widened to 4.
    return quantity == 1 || quantity == 2 ? quantity : 4;
}

// With path "p", title "Receive PDO" and what "row 3: ...", gives "Error in the file p: [Receive
// PDO] row 3: ...".
std::string File_Error(const std::string& path, const std::string& where, const std::string& what)
{
    return "Error in the file " + path + ": [" + where + "] " + what;
}

// Fills `out` with one entry per "row" of the table's container; on any error it returns with
// `out` holding only the rows read before it, and the caller clears it.
Io_Result Read_PDO_List(const std::string& path, pugi::xml_node root, const Table_Schema& table, const char* title,
                        std::vector<PDO_Entry>& out)
{
    out.clear();
    // A missing container gives no rows at all, so that list is simply empty.
    std::vector<pugi::xml_node> rows = Container_Rows(Find_Element(root, table.Container));
    // Rows beyond the entry-name tables could not be named: a wrong file is worse than none.
    if (rows.size() > static_cast<std::size_t>(Max_PDO_Rows))
        return {false, File_Error(path, title,
                                  "the list has " + std::to_string(rows.size()) + " rows; at most " +
                                      std::to_string(Max_PDO_Rows) + " PDOs can be described")};
    // One reader reused across rows; Read refills it from each row before its values are taken.
    Row_Attributes values;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        values.Read(table, rows[i]);
        const char* cob_id = values.Value(Column::COB_ID);
        const char* dim_text = values.Value(Column::Dimension);
        PDO_Entry e;
        // A missing COB-ID counts as 0, a missing Dimension as 8.
        e.COB_ID = cob_id ? Int_Text_Or(cob_id, 0) : 0;
        e.Dimension = dim_text ? Int_Text_Or(dim_text, 8) : 8;
        // Only a hand-edited file holds such a value; it would size the object lists.
        if (e.Dimension < 1 || e.Dimension > 8)
            return {false, File_Error(path, title,
                                      "row " + std::to_string(i + 1) + ": " + Attribute_Of(Column::Dimension) + " " +
                                          Quoted(dim_text) + " must be between 1 and 8")};
        out.push_back(e);
    }
    // All rows read: the default result is taken as success.
    return {};
}

// Writes `value` only on success, so on failure the caller's variable keeps what it held.
Io_Result Read_SDO_Number(const std::string& path, const Row_Attributes& values, const char* title,
                          std::size_t row_number, Column id, std::int32_t& value)
{
    const char* text = values.Value(id);
    const char* attribute = Attribute_Of(id);
    std::string where = "row " + std::to_string(row_number) + ": ";
    // A missing attribute and a text that is not a number are both fatal, each naming the list's
    // title, the 1-based row and the attribute.
    if (!text)
        return {false, File_Error(path, title, where + "the attribute \"" + attribute + "\" is missing")};
    std::optional<std::int32_t> v = Int_Text(text);
    if (!v)
        return {false, File_Error(path, title, where + attribute + " " + Quoted(text) + " is not a number")};
    value = *v;
    return {};
}

// Where each object index sits in the object list, -1 for none yet. A search along the list
// for every row took a minute on a file of 100,000 rows, which can name 65536 objects.
using Object_Positions = std::vector<std::int32_t>;

// The first row of an index appends its object and records the position, so objects keep the order
// in which their indexes first appear; later rows of that index extend the same object.
void Add_SDO_Row(std::vector<SDO_Index>& objects, Object_Positions& positions, std::uint16_t index, std::uint8_t sub,
                 std::uint8_t quantity, bool readonly)
{
    // `index` is 16 bits, so it is always inside the 0x10000-entry table the caller allocates.
    std::int32_t& position = positions[index];
    if (position < 0) {
        position = static_cast<std::int32_t>(objects.size());
        objects.push_back({index, {}});
    }
    SDO_Index* object = &objects[static_cast<std::size_t>(position)];
    // A sub-index listed twice (read by the master and written by it) is one entry of the
    // dictionary: two sections of the same name make the file unreadable for the tools.
    for (SDO_Sub_Type& s : object->Sub_Indexs)
        if (s.Sub == sub) {
            // The merged entry is read-only only when every row listing it was read-only: a read
            // row and a write row give read-write.
            s.Readonly = s.Readonly && readonly;
            // The wider of the two widths wins: counts 1 then 4 keep 4, counts 4 then 2 keep 4.
            if (Data_Width(quantity) > Data_Width(s.Quantity))
                s.Quantity = quantity;
            return;
        }
    // The sub-index joins the object's list in the order its rows appear; the caller sorts it
    // later.
    object->Sub_Indexs.push_back({sub, quantity, readonly, std::string()});
}

// Writes the sections before the object dictionary; the PDO counts come from the summary and the
// manufacturer list from `objects`, in their current order.
void Write_Header(Eds_Out& out, const PDO_Summary& pdos, const std::vector<SDO_Index>& objects, const Eds_Time& t)
{
    const std::string time = CANopen_Time_Text(t);
    const std::string date = Eds_Date_Text(t);
    const std::size_t rx = pdos.Receive.size();
    const std::size_t tx = pdos.Transmit.size();

    out.Section("FileInfo");
    // Always this name, whatever the file is called on disk.
    out.Line("FileName=CANopen_DeviceNet.eds");
    out.Line("FileVersion=1");
    out.Line("FileRevision=0");
    out.Line("EDSVersion=4.0");
    out.Line("Description=Converter CANopen / DeviceNet");
    out.Key("CreationTime", time);
    out.Key("CreationDate", date);
    out.Line("CreatedBy=Zelmor");
    out.Key("ModificationTime", time);
    out.Key("ModificationDate", date);
    out.Line("ModifiedBy=Zelmor");
    out.Blank();

    out.Section("DeviceInfo");
    out.Line("VendorName=Zelmor");
    out.Line("VendorNumber=0x00");
    out.Line("ProductName=Converter CANopen / DeviceNet");
    out.Line("ProductNumber=583");
    out.Line("RevisionNumber=0x0");
    out.Line("OrderCode=HD40925");
    // The converter's rates, not the project's: the tool offers what the device can do.
    for (const char* rate : {"10", "20", "50", "125", "250", "500"})
        out.Key(std::string("BaudRate_") + rate, "1");
    out.Line("BaudRate_800=0");
    out.Line("BaudRate_1000=1");
    out.Line("DynamicChannelsSupported=0");
    out.Line("GroupMessaging=0");
    out.Line("LSS_Supported=0");
    out.Line("Granularity=0");
    out.Line("SimpleBootUpSlave=1");
    out.Line("SimpleBootUpMaster=0");
    // These counts are those of the PDO lists read from the file, at most Max_PDO_Rows each.
    out.Key("NrOfRXPDO", std::to_string(rx));
    out.Key("NrOfTXPDO", std::to_string(tx));
    out.Blank();

    out.Section("Comments");
    out.Line("Lines=0");
    out.Blank();

    out.Section("DummyUsage");
    for (int i = 1; i <= 7; ++i)
        out.Key("Dummy000" + std::to_string(i), "0");
    out.Blank();

    out.Section("MandatoryObjects");
    out.Line("SupportedObjects=3");
    out.Line("1=0x1000");
    out.Line("2=0x1001");
    out.Line("3=0x1018");
    out.Blank();

    out.Section("OptionalObjects");
    // Eight fixed objects plus three objects per receive PDO (communication, mapping, variables)
    // and three per transmit PDO: 2 receive and 1 transmit give 8 + 6 + 3 = 17.
    out.Key("SupportedObjects", std::to_string(8 + 3 * rx + 3 * tx));
    const unsigned fixed[] = {0x1005, 0x1006, 0x1008, 0x1014, 0x1016, 0x1017, 0x1029, 0x1280};
    // One key counter runs through the fixed objects and every list, so the keys are numbered 1 to
    // SupportedObjects without gaps.
    int key = 1;
    for (unsigned index : fixed)
        out.Key(std::to_string(key++), "0x" + Hex4(index));
    // The lambda numbers `count` consecutive indexes from `base`, carrying on from the shared key
    // counter.
    auto list = [&](std::size_t count, unsigned base) {
        for (std::size_t n = 0; n < count; ++n)
            out.Key(std::to_string(key++), "0x" + Hex4(base + n));
    };
    // The order of these calls fixes the order of the numbered entries: communication, mapping and
    // variable objects, receive before transmit within each pair.
    list(rx, 0x1400);
    list(rx, 0x1600);
    list(tx, 0x1800);
    list(tx, 0x1A00);
    list(rx, 0x7000);
    list(tx, 0x7050);
    out.Blank();

    out.Section("ManufacturerObjects");
    // Lists each object's index once, in the order the objects vector holds them.
    out.Key("SupportedObjects", std::to_string(objects.size()));
    for (std::size_t k = 0; k < objects.size(); ++k)
        out.Key(std::to_string(k + 1), "0x" + Hex4(objects[k].Index));
    out.Blank();
}

// Always the same objects, independent of both files: device type, error register, SYNC,
// heartbeat, identity, error behaviour and the client SDO parameter.
void Write_Fixed_Objects(Eds_Out& out)
{
    out.Value("1000", "Device Type", "0x0007", "const", "0x000101A4", "0");
    out.Value("1001", "Error Register", "0x0005", "ro", "0x00", "0");
    out.Value("1005", "COB-ID SYNC", "0x0007", "rw", "0x80000080", "0");
    out.Value("1006", "Communication Cycle Period", "0x0007", "rw", "0x00000000", "0");
    out.Value("1008", "Manufacturer Device Name", "0x0009", "const", "s1", "0");
    out.Value("1014", "COB-ID EMCY", "0x0007", "ro", "$NODEID+0x80", "0");
    out.Head("1016", 3, "Heartbeat Consumer Entries", "0x08");
    out.Value("1016sub0", "Number of Entries", "0x0005", "ro", "0x02", "0");
    out.Value("1016sub1", "Consumer Heartbeat Time 1", "0x0007", "rw", "0x00000000", "0");
    out.Value("1016sub2", "Consumer Heartbeat Time 2", "0x0007", "rw", "0x00000000", "0");
    out.Value("1017", "Producer Heartbeat Time", "0x0006", "rw", "0x000003E8", "0");
    out.Head("1018", 5, "Identity Object", "0x09");
    out.Value("1018sub0", "number of entries", "0x0005", "ro", "0x4", "0");
    out.Value("1018sub1", "Vendor Id", "0x0007", "ro", "", "0");
    out.Value("1018sub2", "Product Code", "0x0007", "ro", "", "0");
    out.Value("1018sub3", "Revision number", "0x0007", "ro", "", "0");
    out.Value("1018sub4", "Serial number", "0x0007", "ro", "", "0");
    out.Head("1029", 2, "Error Behaviour", "0x08");
    out.Value("1029sub0", "Number of Entries", "0x0005", "ro", "1", "0");
    out.Value("1029sub1", "Communication Error", "0x0005", "rw", "0x0", "0");
    out.Head("1280", 4, "Client SDO Parameter 1", "0x09");
    out.Value("1280sub0", "Number of Entries", "0x0005", "ro", "0x03", "0");
    out.Value("1280sub1", "COB-ID Client -> Server", "0x0007", "rw", "", "0");
    out.Value("1280sub2", "COB-ID Server -> Client", "0x0007", "rw", "", "0");
    // The file's established layout has no blank line here: what follows comes directly.
    out.Value("1280sub3", "Node ID of the SDO Server", "0x0005", "rw", "", "0", false);
}

// The n-th PDO's communication object is base + n: a list of two at 0x1400 gives 1400 and 1401.
void Write_Communication(Eds_Out& out, const std::vector<PDO_Entry>& list, unsigned base, const char* title)
{
    for (std::size_t n = 0; n < list.size(); ++n) {
        const std::string i = Hex4(base + n);
        // Always four sub-entries: the count and sub-indexes 1 to 3.
        out.Head(i, 4, std::string(title) + " PDO Communication Parameter " + std::to_string(n + 1), "0x09");
        out.Value(i + "sub0", "Number of Entries", "0x0005", "ro", "0x03", "0");
        // As typed in the table: no node-ID arithmetic, no flag bits.
        out.Value(i + "sub1", "COB-ID", "0x0007", "rw", "0x" + Hex_Text(static_cast<std::uint32_t>(list[n].COB_ID), 8),
                  "0");
        // Every PDO gets the same transmission type and inhibit time; only the COB-ID comes from
        // the file.
        out.Value(i + "sub2", "Transmission Type", "0x0005", "rw", "0xFE", "0");
        out.Value(i + "sub3", "Inhibit Time", "0x0006", "rw", "0x0", "0");
    }
}

// The n-th mapping object at base + n maps the n-th variable object at variables + n, one entry
// per byte of its Dimension.
void Write_Mapping(Eds_Out& out, const std::vector<PDO_Entry>& list, unsigned base, unsigned variables, bool receive)
{
    for (std::size_t n = 0; n < list.size(); ++n) {
        const std::string i = Hex4(base + n);
        // Dimension is 1 to 8, as Read_PDO_List refuses anything else.
        const int d = list[n].Dimension;
        out.Head(i, d + 1,
                 receive ? "Receive PDO Mapping Parameter" : "Transmit PDO Mapping Parameter " + std::to_string(n + 1),
                 "0x09");
        out.Value(i + "sub0", "Number of Entries", "0x0005", "ro", "0x" + Hex_Text(static_cast<unsigned>(d), 2), "0");
        // Each entry maps sub-index j of the PDO's variable object, 8 bits long.
        for (int j = 1; j <= d; ++j)
            out.Value(i + "sub" + std::to_string(j), "Mapping Entry " + std::to_string(j), "0x0007", "ro",
                      "0x" + Hex4(variables + n) + Hex_Text(static_cast<unsigned>(j), 2) + "08", "0");
    }
}

// The variable object of the n-th PDO, with one UNSIGNED8 entry per byte of its Dimension, each
// mappable.
void Write_Variables(Eds_Out& out, const std::vector<PDO_Entry>& list, unsigned base, bool receive)
{
    // Chooses the name table by direction; n stays below Max_PDO_Rows because Read_PDO_List
    // refuses longer lists.
    const char* const* names = receive ? Receive_Entry_Names : Transmit_Entry_Names;
    for (std::size_t n = 0; n < list.size(); ++n) {
        const std::string v = Hex4(base + n);
        const int d = list[n].Dimension;
        out.Head(v, d + 1, (receive ? "RPDO" : "TPDO") + std::to_string(n + 1), "0x08");
        out.Value(v + "sub0", "Number of Entries", "0x0005", receive ? "ro" : "rw",
                  "0x" + Hex_Text(static_cast<unsigned>(d), 2), "0");
        // Entry names join the PDO's name and the byte number: the first receive PDO's first byte
        // is "b1".
        for (int j = 1; j <= d; ++j)
            out.Value(v + "sub" + std::to_string(j), names[n] + std::to_string(j), "0x0005", receive ? "rww" : "rwr",
                      "0x00", "1");
    }
}

// The lines of one application variable after its section name, each fixed run in one piece.
void Write_App_Variable(Eds_Out& out, const SDO_Sub_Type& s)
{
    out.Put("ParameterName=Application Variable\r\nObjectType=0x7\r\n");
    // The type, limits and default all follow the widened width: one, two or four bytes.
    switch (Data_Width(s.Quantity)) {
    case 1:
        out.Put("DataType=0x0005\r\nLowLimit=0x00\r\nHighLimit=0xFF\r\nDefaultValue=0x00\r\n");
        break;
    case 2:
        out.Put("DataType=0x0006\r\nLowLimit=0x0000\r\nHighLimit=0xFFFF\r\nDefaultValue=0x0000\r\n");
        break;
    default:
        out.Put("DataType=0x0007\r\nLowLimit=0x00000000\r\nHighLimit=0xFFFFFFFF\r\nDefaultValue=0x00000000\r\n");
        break;
    }
    // The access follows the merged read-only flag of Add_SDO_Row.
    out.Put(s.Readonly ? "AccessType=ro\r\nPDOMapping=0\r\n\r\n" : "AccessType=rw\r\nPDOMapping=0\r\n\r\n");
}

// Expects each object's sub-indexes sorted by Sort_SDO_Subs: front() is taken as the smallest and
// back() as the largest.
void Write_App_Vars(Eds_Out& out, const std::vector<SDO_Index>& objects)
{
    for (const SDO_Index& o : objects) {
        // Add_SDO_Row always adds a sub-index with its object, so this skip only guards an object
        // built elsewhere.
        if (o.Sub_Indexs.empty())
            continue;
        const std::string x = Hex4(o.Index);
        const bool has_sub0 = o.Sub_Indexs.front().Sub == 0;
        // An index whose only sub-index is 0 is a plain variable: as a record its sub-index 0
        // would have to be the UNSIGNED8 count of the entries.
        if (has_sub0 && o.Sub_Indexs.size() == 1) {
            out.Section(x);
            Write_App_Variable(out, o.Sub_Indexs.front());
            continue;
        }
        // Without a listed sub-index 0, one is written as the count, so SubNumber is one more than
        // the listed entries: subs 1 and 3 give SubNumber 3.
        const int count = static_cast<int>(o.Sub_Indexs.size());
        out.Head(x, has_sub0 ? count : count + 1, "App Vars", "0x9");
        if (!has_sub0) {
            out.Section(x + "sub0");
            out.Line("ParameterName=Largest Sub-Index supported");
            out.Line("ObjectType=0x7");
            out.Line("DataType=0x0005");
            out.Line("AccessType=ro");
            // The count entry holds the largest sub-index, not the number of entries: subs 1 and 3
            // give 0x03.
            out.Key("DefaultValue", "0x" + Hex_Text(o.Sub_Indexs.back().Sub, 2));
            out.Line("PDOMapping=0");
            out.Blank();
        }
        // A listed sub-index 0 is written among the entries with the same variable lines as the
        // others.
        for (const SDO_Sub_Type& s : o.Sub_Indexs) {
            out.Put("[", x, "sub", Hex_Text(s.Sub, 1), "]\r\n");
            Write_App_Variable(out, s);
        }
    }
}

} // namespace

// Both paths are joined under the project directory with the shared file names.
CANopen_Eds_Sources CANopen_Eds_Sources_Of(const std::string& project_dir)
{
    return {Path_Join(project_dir, PDO_File_Name), Path_Join(project_dir, SDO_Server_File_Name)};
}

// Both lists are emptied first; a missing PDO file leaves them empty and returns what the load
// reported.
Io_Result Read_PDO_Summary(const std::string& file_pdo, PDO_Summary& out)
{
    out.Receive.clear();
    out.Transmit.clear();
    Project_Xml x;
    Io_Result r = Load_Project_Xml(file_pdo, x);
    if (!r.Ok || !x.Exists)
        return r;
    pugi::xml_node root = x.Root();
    const Table_File_Schema& schema = PDO_Schema();
    // The transmit list is read only when the receive list succeeded, so the first error is the
    // one returned.
    r = Read_PDO_List(file_pdo, root, schema.Tables[0], "Receive PDO", out.Receive);
    if (r.Ok)
        r = Read_PDO_List(file_pdo, root, schema.Tables[1], "Transmit PDO", out.Transmit);
    // On failure neither list keeps partial rows, so a caller never sees half a summary.
    if (!r.Ok) {
        out.Receive.clear();
        out.Transmit.clear();
    }
    return r;
}

// Merges the read list (read-only rows) and then the write list into `out`; a missing file leaves
// `out` empty.
Io_Result Read_SDO_Objects(const std::string& file_sdo_server, std::vector<SDO_Index>& out)
{
    out.clear();
    Project_Xml x;
    Io_Result r = Load_Project_Xml(file_sdo_server, x);
    if (!r.Ok || !x.Exists)
        return r;
    pugi::xml_node root = x.Root();
    const Table_File_Schema& schema = SDO_Server_Schema();
    const struct {
        const Table_Schema& Table;
        const char* Title;
        bool Readonly;
    } lists[] = {{schema.Tables[0], "SDO in Read", true}, {schema.Tables[1], "SDO in Write", false}};
    // One slot for each possible 16-bit index, -1 meaning not seen yet.
    Object_Positions positions(0x10000, -1);
    Row_Attributes values;
    for (const auto& list : lists) {
        std::vector<pugi::xml_node> rows = Container_Rows(Find_Element(root, list.Table.Container));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            values.Read(list.Table, rows[i]);
            std::int32_t index = 0, sub = 0, bytes = 0;
            // Index, SubIndex and NByte are read in this order; the first missing or non-numeric
            // one ends the whole read.
            for (auto [id, value] : {std::pair<Column, std::int32_t*>{Column::Index, &index},
                                     {Column::Sub_Index, &sub},
                                     {Column::Byte_Count, &bytes}}) {
                // `i + 1` gives the 1-based row number used in the message.
                r = Read_SDO_Number(file_sdo_server, values, list.Title, i + 1, id, *value);
                if (!r.Ok) {
                    // An error discards every object gathered so far, not only this row.
                    out.clear();
                    return r;
                }
            }
            // Values outside the 16-bit and 8-bit ranges are narrowed by these casts.
            Add_SDO_Row(out, positions, static_cast<std::uint16_t>(index), static_cast<std::uint8_t>(sub),
                        static_cast<std::uint8_t>(bytes), list.Readonly);
        }
    }
    return {};
}

// Orders each object's sub-indexes for Write_App_Vars; the objects themselves keep their order.
void Sort_SDO_Subs(std::vector<SDO_Index>& objects)
{
    for (SDO_Index& o : objects)
        std::stable_sort(o.Sub_Indexs.begin(), o.Sub_Indexs.end(),
                         [](const SDO_Sub_Type& a, const SDO_Sub_Type& b) { return a.Sub < b.Sub; });
}

std::string CANopen_Time_Text(const Eds_Time& t)
{
    // The 12-hour clock: hour 0 gives 12AM, 12 gives 12PM, 13 gives 01PM.
    const int h = t.Hour % 12 == 0 ? 12 : t.Hour % 12;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d%s", h, t.Minute, t.Hour >= 12 ? "PM" : "AM");
    return buf;
}

// Emits the whole file in one fixed order: header, fixed objects, communication and mapping
// objects of the receive, then transmit PDOs, the PDO variables, then the manufacturer objects.
std::string CANopen_EDS_Text(const PDO_Summary& pdos, const std::vector<SDO_Index>& objects, const Eds_Time& t)
{
    Eds_Out out;
    // Room for the whole text at once: the fixed part, and at most what a PDO of eight bytes
    // and an "App Vars" object and entry take, so the text is never moved while it grows.
    std::size_t entries = 0;
    // Each object counts its sub-indexes plus one for its head or its added sub-index 0 entry.
    for (const SDO_Index& o : objects)
        entries += o.Sub_Indexs.size() + 1;
    out.Text.reserve(8192 + 3200 * (pdos.Receive.size() + pdos.Transmit.size()) + 64 * objects.size() + 256 * entries);
    Write_Header(out, pdos, objects, t);
    Write_Fixed_Objects(out);
    Write_Communication(out, pdos.Receive, 0x1400, "Receive");
    Write_Mapping(out, pdos.Receive, 0x1600, 0x7000, true);
    Write_Communication(out, pdos.Transmit, 0x1800, "Transmit");
    Write_Mapping(out, pdos.Transmit, 0x1A00, 0x7050, false);
    Write_Variables(out, pdos.Receive, 0x7000, true);
    Write_Variables(out, pdos.Transmit, 0x7050, false);
    Write_App_Vars(out, objects);
    // Ends the text with one more empty line after the last section.
    out.Blank();
    return std::move(out.Text);
}

// `text` is emptied first, so on failure it stays empty; a missing file gives no error, only empty
// lists.
Io_Result Build_CANopen_EDS(const CANopen_Eds_Sources& sources, const Eds_Time& t, std::string& text)
{
    text.clear();
    PDO_Summary pdos;
    Io_Result r = Read_PDO_Summary(sources.File_PDO, pdos);
    if (!r.Ok)
        return r;
    std::vector<SDO_Index> objects;
    r = Read_SDO_Objects(sources.File_SDO_Server, objects);
    if (!r.Ok)
        return r;
    // Must come before the text is built, since Write_App_Vars reads the first and last sub-index
    // of each object.
    Sort_SDO_Subs(objects);
    text = CANopen_EDS_Text(pdos, objects, t);
    return {};
}

// Nothing is written unless both files were read successfully.
Io_Result Write_CANopen_EDS(const std::string& path, const CANopen_Eds_Sources& sources, const Eds_Time& t)
{
    std::string text;
    Io_Result r = Build_CANopen_EDS(sources, t, text);
    if (!r.Ok)
        return r;
    return Write_Eds_Text(path, text);
}

} // namespace zvz
