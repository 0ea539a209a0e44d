#include "core/editors/project_check.h"

#include <algorithm>

#include "core/common/file_names.h"
#include "core/common/int_text.h"
#include "core/common/project_xml.h"
#include "core/editors/project_verdict.h"

namespace zvz {
namespace {

// The largest DeviceNet data area the communication parameters allow.
constexpr int Max_Area_Size = 455;

// "[SDO in Read] row 3", in the language in use.
std::string Row_Label(const Row_Ref& r)
{
    return Format_Text(Str(Text_Id::Check_Row_Reference),
                       {Str(r.Schema->Tables[static_cast<std::size_t>(r.Tab)].Tab_Index), std::to_string(r.Row)});
}

// The rows of each table of a file: those above its first blank key cell.
using Pair_Lengths = std::array<int, 2>;

Finding Make_Finding(Severity level, const char* code, const Row_Ref& where, int column, std::string message)
{
    Finding f;
    f.Level = level;
    f.Code = code;
    f.Where = where;
    f.Column = column;
    if (where.Schema && column > 0)
        f.Column_Name = where.Schema->Tables[static_cast<std::size_t>(where.Tab)]
                            .Columns[static_cast<std::size_t>(column - 1)]
                            .Attribute;
    f.Message = std::move(message);
    return f;
}

void Add_Row_Findings(const Table_File_Schema& schema, const std::string& path, const Table_Pair& tables,
                      const Pair_Lengths& lengths, const DeviceNet_Sizes& sizes, std::vector<Finding>& out)
{
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const Table_Schema& s = schema.Tables[t];
        for (int r = 1; r <= lengths[t]; ++r) {
            Check_Result c = Check_Table_Row(s, tables[t], r, Table_Bound(s, sizes));
            if (c.Ok())
                continue;
            const int column = c.Column;
            const Row_Check_Result row{std::move(c), static_cast<int>(t), r, schema.Texts.Row_Error};
            // The words `check` and the other commands use for the same row.
            out.push_back(Make_Finding(Severity::Error, "row", {&schema, static_cast<int>(t), r}, column,
                                       Row_Check_Verdict(schema, path, tables, row).Message));
        }
    }
}

// An object's key: the columns ahead of N Byte (index and sub-index; device, index and
// sub-index; COB-ID), the rest 0.
using Key = std::array<std::int64_t, 3>;

// The key of every row of a table (nothing where one of its cells is not a number), and the
// first row holding each key.
struct Table_Keys {
    std::vector<std::optional<Key>> Of_Row;  // from row 1
    std::vector<std::pair<Key, int>> By_Key; // each key once, with its first row, in key order
    int Last_Key_Column = 0;                 // the sub-index of an SDO, the COB-ID of a PDO

    const std::optional<Key>& operator[](int row) const { return Of_Row[static_cast<std::size_t>(row - 1)]; }

    // The first row holding the key, or 0.
    int First(const Key& key) const
    {
        const auto at = std::lower_bound(By_Key.begin(), By_Key.end(), key,
                                         [](const std::pair<Key, int>& e, const Key& k) { return e.first < k; });
        return at != By_Key.end() && at->first == key ? at->second : 0;
    }
};

Table_Keys Keys_Of(const Table_Schema& s, const Cell_Matrix& table, int rows)
{
    Table_Keys keys;
    keys.Last_Key_Column = std::min<int>(s.Count_Column - 1, static_cast<int>(Key{}.size()));
    keys.Of_Row.resize(static_cast<std::size_t>(rows));
    keys.By_Key.reserve(static_cast<std::size_t>(rows));
    for (int r = 1; r <= rows; ++r) {
        Key key{};
        bool numbers = true;
        for (int c = 1; c <= keys.Last_Key_Column && numbers; ++c) {
            const auto v = Int_Text_64(table.Cell(r, c));
            numbers = v.has_value();
            key[static_cast<std::size_t>(c - 1)] = v.value_or(0);
        }
        if (!numbers)
            continue;
        keys.Of_Row[static_cast<std::size_t>(r - 1)] = key;
        keys.By_Key.emplace_back(key, r);
    }
    // By key, then by row: the first of each run of one key is its first row.
    std::sort(keys.By_Key.begin(), keys.By_Key.end());
    keys.By_Key.erase(std::unique(keys.By_Key.begin(), keys.By_Key.end(),
                                  [](const auto& x, const auto& y) { return x.first == y.first; }),
                      keys.By_Key.end());
    return keys;
}

using Pair_Keys = std::array<Table_Keys, 2>;

Pair_Keys Keys_Of(const Table_File_Schema& schema, const Table_Pair& tables, const Pair_Lengths& lengths)
{
    return {Keys_Of(schema.Tables[0], tables[0], lengths[0]), Keys_Of(schema.Tables[1], tables[1], lengths[1])};
}

// The same object twice in one list of SDOs.
void Add_Duplicates(const Table_File_Schema& schema, const Pair_Keys& pair_keys, Text_Id text,
                    std::vector<Finding>& out)
{
    for (std::size_t t = 0; t < pair_keys.size(); ++t) {
        const Table_Keys& keys = pair_keys[t];
        for (int r = 1; r <= static_cast<int>(keys.Of_Row.size()); ++r) {
            if (!keys[r])
                continue;
            const int earlier = keys.First(*keys[r]);
            if (earlier == r)
                continue;
            const Row_Ref where{&schema, static_cast<int>(t), r};
            out.push_back(Make_Finding(Severity::Warning, "duplicate", where, keys.Last_Key_Column,
                                       Format_Text(Str(text), {Row_Label(where), std::to_string(earlier)})));
        }
    }
}

// A server index whose sub-index 0 is not one byte while the same list holds other sub-indexes.
void Add_Sub0(const Table_File_Schema& schema, const Table_Pair& tables, const Pair_Keys& pair_keys,
              std::vector<Finding>& out)
{
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const Table_Schema& s = schema.Tables[t];
        const Cell_Matrix& table = tables[t];
        const Table_Keys& keys = pair_keys[t];
        const std::size_t sub = static_cast<std::size_t>(keys.Last_Key_Column - 1);
        std::vector<std::int64_t> indexes_with_subs; // the indexes of rows with a sub-index other than 0
        for (const std::optional<Key>& key : keys.Of_Row)
            if (key && (*key)[sub] != 0)
                indexes_with_subs.push_back((*key)[0]);
        std::sort(indexes_with_subs.begin(), indexes_with_subs.end());
        for (int r = 1; r <= static_cast<int>(keys.Of_Row.size()); ++r) {
            const std::optional<Key>& key = keys[r];
            if (!key || (*key)[sub] != 0 ||
                !std::binary_search(indexes_with_subs.begin(), indexes_with_subs.end(), (*key)[0]))
                continue;
            const std::string& count = table.Cell(r, s.Count_Column);
            if (Int_Text_64(count) == 1)
                continue;
            const Row_Ref where{&schema, static_cast<int>(t), r};
            out.push_back(Make_Finding(
                Severity::Warning, "sub0", where, s.Count_Column,
                Format_Text(Str(Text_Id::Check_Sub_Index_0), {Row_Label(where), table.Cell(r, 1), count})));
        }
    }
}

// A COB-ID twice: among the transmit PDOs an error, among the receive PDOs or across the two
// lists a warning.
void Add_Cob_Ids(const Table_File_Schema& schema, const Table_Pair& tables, const Pair_Keys& keys,
                 std::vector<Finding>& out)
{
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const bool transmit = schema.Tables[t].Bound == Bound_Source::DN_NB_IN;
        const std::size_t other = 1 - t;
        for (int r = 1; r <= static_cast<int>(keys[t].Of_Row.size()); ++r) {
            const std::optional<Key>& key = keys[t][r];
            if (!key)
                continue;
            const Row_Ref where{&schema, static_cast<int>(t), r};
            const auto report = [&](Severity level, const Row_Ref& first) {
                out.push_back(Make_Finding(level, "cob-id", where, 1,
                                           Format_Text(Str(Text_Id::Check_COB_ID_Twice),
                                                       {Row_Label(where), tables[t].Cell(r, 1), Row_Label(first)})));
            };
            if (const int earlier = keys[t].First(*key); earlier != r)
                report(transmit ? Severity::Error : Severity::Warning, {&schema, static_cast<int>(t), earlier});
            // Across the lists, told once: at the transmit row.
            if (const int in_other = keys[other].First(*key); transmit && in_other != 0)
                report(Severity::Warning, {&schema, static_cast<int>(other), in_other});
        }
    }
}

// The uses of an area's bytes as the tables name them, before they are put in byte order.
struct Area_Uses {
    std::vector<int> Byte;
    std::vector<Byte_Use> Use;
};

// Every byte each row names within its N Byte or Dimension, into the area of its table.
void Map_Table(const Table_File_Schema& schema, const Table_Pair& tables, const Pair_Lengths& lengths,
               std::array<Data_Area, 2>& areas, std::array<Area_Uses, 2>& uses)
{
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const Table_Schema& s = schema.Tables[t];
        const Cell_Matrix& table = tables[t];
        const std::size_t a = s.Bound == Bound_Source::DN_NB_IN ? 0 : 1;
        Data_Area& area = areas[a];
        for (int r = 1; r <= lengths[t]; ++r) {
            const std::int64_t count = Int_Text_Or(table.Cell(r, s.Count_Column), -1);
            int mnemonic = -1; // the row's, kept at its first byte
            for (const Check_Schema& c : s.Checks) {
                if (c.Kind != Check_Kind::Address || count < c.Nth)
                    continue;
                const auto byte = Int_Text_64(table.Cell(r, c.Column));
                if (!byte || *byte < 0 || *byte >= area.Size)
                    continue;
                if (mnemonic < 0) {
                    mnemonic = static_cast<int>(area.Mnemonics.size());
                    area.Mnemonics.push_back(table.Cell(r, s.Column_Count()));
                }
                uses[a].Byte.push_back(static_cast<int>(*byte));
                uses[a].Use.push_back({{&schema, static_cast<int>(t), r}, c.Column, mnemonic});
            }
        }
    }
}

// Puts the uses in byte order, each byte's in the order the tables named them.
void Order_Uses(Data_Area& area, const Area_Uses& uses)
{
    area.First_Use.assign(static_cast<std::size_t>(area.Size) + 1, 0);
    for (const int b : uses.Byte)
        ++area.First_Use[static_cast<std::size_t>(b) + 1];
    for (std::size_t b = 1; b < area.First_Use.size(); ++b)
        area.First_Use[b] += area.First_Use[b - 1];
    std::vector<int> next(area.First_Use.begin(), area.First_Use.end() - 1);
    area.Uses.resize(uses.Use.size());
    for (std::size_t k = 0; k < uses.Use.size(); ++k)
        area.Uses[static_cast<std::size_t>(next[static_cast<std::size_t>(uses.Byte[k])]++)] = uses.Use[k];
}

// The labels of rows, each made once: a row fills several bytes.
class Row_Labels {
public:
    const std::string& operator()(const Row_Ref& r)
    {
        const auto schema = static_cast<std::size_t>(
            std::find(Checked_Schemas().begin(), Checked_Schemas().end(), r.Schema) - Checked_Schemas().begin());
        std::vector<std::string>& labels = Of_Table_[schema * 2 + static_cast<std::size_t>(r.Tab)];
        const auto row = static_cast<std::size_t>(r.Row);
        if (labels.size() <= row)
            labels.resize(row + 1);
        if (labels[row].empty())
            labels[row] = Row_Label(r);
        return labels[row];
    }

private:
    std::array<std::vector<std::string>, 6> Of_Table_; // by file and tab, then by row
};

void Add_Overlaps(const Data_Area& area, std::vector<Finding>& out)
{
    int conflicts = 0;
    for (int b = 0; b < area.Size; ++b)
        conflicts += area.Conflict(b) ? 1 : 0;
    out.reserve(out.size() + static_cast<std::size_t>(conflicts));
    Row_Labels label;
    std::vector<Row_Ref> rows;
    std::string text;
    for (int b = 0; b < area.Size; ++b) {
        if (!area.Conflict(b))
            continue;
        const std::span<const Byte_Use> uses = area.Uses_Of(b);
        rows.clear();
        text.clear();
        for (const Byte_Use& u : uses) {
            if (std::find(rows.begin(), rows.end(), u.Where) != rows.end())
                continue;
            rows.push_back(u.Where);
            if (!text.empty())
                text += ", ";
            text += label(u.Where);
        }
        // At the second use: reading the tables in order, that is where the byte is filled again.
        const std::string byte = std::to_string(b);
        Finding f = Make_Finding(Severity::Error, "overlap", uses[1].Where, uses[1].Column,
                                 Format_Text(Str(Text_Id::Check_Overlap), {byte, area.Name, text}));
        f.Area = area.Name;
        f.Byte = b;
        f.Rows = rows;
        out.push_back(std::move(f));
    }
}

Data_Area Make_Area(Bound_Source source, const char* name, std::int32_t size)
{
    Data_Area a;
    a.Source = source;
    a.Name = name;
    a.Size = std::clamp<std::int32_t>(size, 0, Max_Area_Size);
    a.First_Use.assign(static_cast<std::size_t>(a.Size) + 1, 0);
    return a;
}

} // namespace

std::string Row_Ref::File() const
{
    return Schema ? Schema->File_Name : ParGen_File_Name;
}

std::string Row_Ref::Table() const
{
    return Schema && Tab >= 0 ? Schema->Tables[static_cast<std::size_t>(Tab)].Container : "";
}

int Project_Check::Count(Severity level) const
{
    return static_cast<int>(
        std::count_if(Findings.begin(), Findings.end(), [level](const Finding& f) { return f.Level == level; }));
}

const std::array<const Table_File_Schema*, 3>& Checked_Schemas()
{
    static const std::array<const Table_File_Schema*, 3> schemas = {&SDO_Server_Schema(), &SDO_Client_Schema(),
                                                                    &PDO_Schema()};
    return schemas;
}

namespace {

// The communication parameters or one table file (k from 0 in the order of Checked_Schemas,
// then 3 for ParGen.xml) into the loaded project.
void Take_File(Loaded_Project& files, std::size_t k, const Project_Xml_File& file)
{
    if (k == Checked_Schemas().size()) {
        files.Par = Par_Gen_From_Xml(file.Xml.Root());
        files.Par_Io = file.Io;
    } else {
        files.Loaded[k] = Load_Table_File(*Checked_Schemas()[k], file, files.Tables[k]);
    }
}

} // namespace

Loaded_Project Load_Checked_Project(const std::string& dir)
{
    Loaded_Project files;
    files.Dir = dir;
    // One file at a time: a document is let go before the next is read.
    Project_Xml_File file;
    Load_Project_Xml_File(Path_Join(dir, ParGen_File_Name), file);
    Take_File(files, Checked_Schemas().size(), file);
    for (std::size_t k = 0; k < Checked_Schemas().size(); ++k) {
        Load_Project_Xml_File(Path_Join(dir, Checked_Schemas()[k]->File_Name), file);
        Take_File(files, k, file);
    }
    return files;
}

Loaded_Project Load_Checked_Project(const std::string& dir, const Project_Documents& documents)
{
    Loaded_Project files;
    files.Dir = dir;
    Take_File(files, Checked_Schemas().size(), documents.ParGen);
    const std::array<const Project_Xml_File*, 3> tables = {&documents.SDO_Server, &documents.SDO_Client,
                                                           &documents.PDO};
    for (std::size_t k = 0; k < tables.size(); ++k)
        Take_File(files, k, *tables[k]);
    return files;
}

std::vector<Finding> File_Findings(const Table_File_Schema* schema, const std::string& path, const Io_Result& io,
                                   const Table_Load_Result* loaded, const Table_Pair* tables)
{
    Project_Verdict v;
    if (!io.Ok)
        v = {path, {}, 0, {}, io.Error};
    else if (schema && loaded && tables)
        v = Table_File_Fault(*schema, path, *loaded, *tables);
    if (v.Ok())
        return {};
    int tab = -1;
    if (schema)
        for (std::size_t t = 0; t < schema->Tables.size(); ++t)
            if (v.Table == schema->Tables[t].Container)
                tab = static_cast<int>(t);
    Finding f = Make_Finding(Severity::Error, "file", {schema, tab, v.Row}, 0, v.Message);
    f.Column_Name = v.Attribute;
    return {std::move(f)};
}

Project_Check Check_Project(const Loaded_Project& files)
{
    Project_Check result;
    std::vector<Finding>& out = result.Findings;
    const std::string par_path = Path_Join(files.Dir, ParGen_File_Name);
    out = File_Findings(nullptr, par_path, files.Par_Io, nullptr, nullptr);
    for (const Par_Gen_Fault& fault : Par_Gen_Faults(files.Par)) {
        const Check_Result check{fault.String_Index, {}, 0, fault.Element};
        Finding f =
            Make_Finding(Severity::Error, "row", {}, 0, Par_Gen_Check_Verdict(par_path, files.Par, check).Message);
        f.Column_Name = fault.Element;
        out.push_back(std::move(f));
    }

    const DeviceNet_Sizes sizes = DeviceNet_Sizes_Of(files.Par);
    result.Areas = {
        Make_Area(Bound_Source::DN_NB_IN, Par_Gen_Element_Name(&Par_Gen::NB_IN_DNET_Slave), sizes.NB_IN),
        Make_Area(Bound_Source::DN_NB_OUT, Par_Gen_Element_Name(&Par_Gen::NB_OUT_DNET_Slave), sizes.NB_OUT)};
    std::array<Area_Uses, 2> uses;
    for (std::size_t k = 0; k < Checked_Schemas().size(); ++k) {
        const Table_File_Schema& schema = *Checked_Schemas()[k];
        const Table_Pair& tables = files.Tables[k];
        const std::string path = Path_Join(files.Dir, schema.File_Name);
        for (Finding& f : File_Findings(&schema, path, files.Loaded[k].Io, &files.Loaded[k], &tables))
            out.push_back(std::move(f));
        const Pair_Lengths lengths = {Table_Length(schema.Tables[0], tables[0]),
                                      Table_Length(schema.Tables[1], tables[1])};
        Add_Row_Findings(schema, path, tables, lengths, sizes, out);
        const Pair_Keys keys = Keys_Of(schema, tables, lengths);
        if (&schema == &SDO_Server_Schema()) {
            Add_Sub0(schema, tables, keys, out);
            Add_Duplicates(schema, keys, Text_Id::Check_Server_Duplicate, out);
        } else if (&schema == &SDO_Client_Schema()) {
            Add_Duplicates(schema, keys, Text_Id::Check_Client_Duplicate, out);
        } else {
            Add_Cob_Ids(schema, tables, keys, out);
        }
        Map_Table(schema, tables, lengths, result.Areas, uses);
    }
    for (std::size_t a = 0; a < result.Areas.size(); ++a)
        Order_Uses(result.Areas[a], uses[a]);
    for (const Data_Area& area : result.Areas)
        Add_Overlaps(area, out);
    return result;
}

Project_Check Check_Project(const std::string& dir)
{
    return Check_Project(Load_Checked_Project(dir));
}

Project_Check Check_Project(const std::string& dir, const Project_Documents& documents)
{
    return Check_Project(Load_Checked_Project(dir, documents));
}

std::string Format_Text(std::string_view text, std::span<const std::string_view> args)
{
    std::string out;
    out.reserve(text.size() + 32);
    // The text between markers is copied in runs; a "%" not followed by the number of an
    // argument stays as it is.
    std::size_t copied = 0;
    for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 1)) {
        const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : args.size();
        if (n >= args.size())
            continue;
        out.append(text, copied, i - copied);
        out += args[n];
        copied = i + 2;
        ++i;
    }
    out.append(text, copied);
    return out;
}

} // namespace zvz
