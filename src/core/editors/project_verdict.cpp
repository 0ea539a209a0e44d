/*
 * Turns a project's four files into one first fault, with the file, container, row and attribute
 * where it stands. ParGen.xml is checked first because the DeviceNet sizes read from it bound the
 * address checks of the three table files, which follow in SDO server, SDO client, PDO order. Each
 * table file must pass its load faults (Table_File_Fault) before its row checks run, and a failing
 * check becomes a verdict that quotes the value it failed on. The Project_Documents overloads run
 * the same steps on files read once, and Project_Output_Fault keeps an output path off the four
 * files.
 */
#include "core/editors/project_verdict.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "core/common/file_names.h"
#include "core/common/quoted.h"

namespace zvz {
namespace {

// Builds the location prefix of a table fault: row 0 names no row, because the fault concerns the
// container as a whole, and a null attribute becomes empty. For example, path "a.xml", container
// "Rows" and row 3 give "The file a.xml, container "Rows", row 3: " followed by `what`.
Project_Verdict Row_Fault(const std::string& path, const char* container, int row, const char* attribute,
                          const std::string& what)
{
    std::string where = "The file " + path + ", container \"" + container + "\"";
    if (row > 0)
        where += ", row " + std::to_string(row);
    return {path, container, row, attribute ? attribute : "", where + ": " + what};
}

} // namespace

Project_Verdict Table_File_Fault(const Table_File_Schema& schema, const std::string& path,
                                 const Table_Load_Result& loaded, const Table_Pair& tables)
{
    // The tests run in a fixed order. A read failure comes first, then a missing file, which
    // passes with empty tables, and then a missing root.
    if (!loaded.Io.Ok)
        return {path, {}, 0, {}, loaded.Io.Error};
    if (!loaded.File_Found)
        return {};
    if (!loaded.Root_Found)
        return {path, {}, 0, {}, "The file " + path + " has no root element"};
    // Each table is checked in schema order, and the first fault ends the loop.
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const Table_Schema& s = schema.Tables[t];
        if (!loaded.Container_Found[t])
            return Row_Fault(path, s.Container, 0, nullptr, "the container is missing below the root element");
        if (const int r = loaded.First_Non_Element_Row[t]; r != 0)
            return Row_Fault(path, s.Container, r, nullptr, "the node is not a \"row\" element");
        const int length = Table_Length(s, tables[t]);
        const int in_grid = tables[t].Data_Rows();
        const int in_file = loaded.Rows_Shown[t];
        // A shown row past Table_Length lies at or below the first blank key cell, and saving
        // would lose it. For example, with 5 rows in the file and a blank key at row 3, length is
        // 2 and the fault names row 3. Key_Column counts from 1, hence the -1.
        if (in_file > length) {
            const char* key = s.Columns[static_cast<std::size_t>(s.Key_Column - 1)].Attribute;
            return Row_Fault(path, s.Container, length + 1, key,
                             std::string("the attribute \"") + key +
                                 "\" is blank, so the table ends above this row and the rows from here on would "
                                 "be dropped");
        }
        // Rows the grid could not hold were only counted, not loaded, so the fault points at the
        // first of them.
        if (loaded.Rows_Beyond_Grid[t] > 0)
            return Row_Fault(path, s.Container, in_grid + 1, nullptr,
                             "the table holds at most " + std::to_string(in_grid) + " rows");
    }
    return {};
}

Project_Verdict Par_Gen_Check_Verdict(const std::string& path, const Par_Gen& par_gen, const Check_Result& c)
{
    // The element's text is looked up only to quote it, so the user sees what was rejected.
    const std::string value = Par_Gen_Text(par_gen, c.Attribute);
    return {path,
            {},
            0,
            c.Attribute,
            c.Message() + " (the file " + path + ", element \"" + c.Attribute + "\" holds " + Quoted(value) + ")"};
}

Project_Verdict Row_Check_Verdict(const Table_File_Schema& schema, const std::string& path, const Table_Pair& tables,
                                  const Row_Check_Result& c)
{
    const Table_Schema& s = schema.Tables[static_cast<std::size_t>(c.Table)];
    // The check names its column by attribute, so the schema position is found to read the cell.
    // Cell columns count from 1.
    const auto column = std::find_if(s.Columns.begin(), s.Columns.end(), [&](const Column_Schema& x) {
        return std::string_view(x.Attribute) == c.Check.Attribute;
    });
    const std::string value =
        tables[static_cast<std::size_t>(c.Table)].Cell(c.Row, static_cast<int>(column - s.Columns.begin()) + 1);
    return {path, s.Container, c.Row, c.Check.Attribute,
            c.Message() + " (the file " + path + ", container \"" + s.Container + "\", row " + std::to_string(c.Row) +
                ", attribute \"" + c.Check.Attribute + "\" holds " + Quoted(value) + ")"};
}

Project_Verdict Check_Par_Gen_File(const std::string& path, DeviceNet_Sizes& sizes)
{
    Project_Xml_File file;
    Load_Project_Xml_File(path, file);
    return Check_Par_Gen_File(file, sizes);
}

Project_Verdict Check_Par_Gen_File(const Project_Xml_File& file, DeviceNet_Sizes& sizes)
{
    // The sizes are set before any return, so the caller gets them even when the read failed.
    const Par_Gen par_gen = Par_Gen_From_Xml(file.Xml.Root());
    sizes = DeviceNet_Sizes_Of(par_gen);
    if (!file.Io.Ok)
        return {file.Path, {}, 0, {}, file.Io.Error};
    if (Check_Result c = Check_Par_Gen(par_gen); !c.Ok())
        return Par_Gen_Check_Verdict(file.Path, par_gen, c);
    return {};
}

Project_Verdict Check_Table_File(const Table_File_Schema& schema, const std::string& path, const DeviceNet_Sizes& sizes)
{
    Project_Xml_File file;
    Load_Project_Xml_File(path, file);
    return Check_Table_File(schema, file, sizes);
}

Project_Verdict Check_Table_File(const Table_File_Schema& schema, const Project_Xml_File& file,
                                 const DeviceNet_Sizes& sizes)
{
    Table_Pair tables;
    // Structural faults come first: the row checks assume the tables are what the editor would
    // show and save.
    const Table_Load_Result loaded = Load_Table_File(schema, file, tables);
    if (Project_Verdict v = Table_File_Fault(schema, file.Path, loaded, tables); !v.Ok())
        return v;
    if (Row_Check_Result c = Check_Tables(schema, tables, sizes); !c.Ok())
        return Row_Check_Verdict(schema, file.Path, tables, c);
    return {};
}

Project_Verdict Verdict_Of_Project(const std::string& project_dir)
{
    DeviceNet_Sizes sizes;
    // ParGen.xml must pass first, because `sizes` from it bound the table checks below.
    if (Project_Verdict v = Check_Par_Gen_File(Path_Join(project_dir, ParGen_File_Name), sizes); !v.Ok())
        return v;
    for (const Table_File_Schema* schema : {&SDO_Server_Schema(), &SDO_Client_Schema(), &PDO_Schema()})
        if (Project_Verdict v = Check_Table_File(*schema, Path_Join(project_dir, schema->File_Name), sizes); !v.Ok())
            return v;
    return {};
}

void Read_Project_Documents(const std::string& project_dir, Project_Documents& out)
{
    // Each load keeps its own outcome in that file's Io; nothing stops here, and the verdict reads
    // the outcomes later.
    Load_Project_Xml_File(Path_Join(project_dir, ParGen_File_Name), out.ParGen);
    Load_Project_Xml_File(Path_Join(project_dir, SDO_Server_File_Name), out.SDO_Server);
    Load_Project_Xml_File(Path_Join(project_dir, SDO_Client_File_Name), out.SDO_Client);
    Load_Project_Xml_File(Path_Join(project_dir, PDO_File_Name), out.PDO);
}

Project_Verdict Verdict_Of_Project(const Project_Documents& documents)
{
    DeviceNet_Sizes sizes;
    if (Project_Verdict v = Check_Par_Gen_File(documents.ParGen, sizes); !v.Ok())
        return v;
    const std::pair<const Table_File_Schema*, const Project_Xml_File*> tables[] = {
        {&SDO_Server_Schema(), &documents.SDO_Server},
        {&SDO_Client_Schema(), &documents.SDO_Client},
        {&PDO_Schema(), &documents.PDO}};
    for (const auto& [schema, file] : tables)
        if (Project_Verdict v = Check_Table_File(*schema, *file, sizes); !v.Ok())
            return v;
    return {};
}

std::string Project_Output_Fault(const std::string& project_dir, const std::string& output)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // weakly_canonical resolves the parts of the path that exist and normalizes the rest, so an
    // output that does not exist yet can still be compared.
    const fs::path out = fs::weakly_canonical(Fs_Path(output), ec);
    // The output is compared with every one of the four file names.
    for (const char* name : {ParGen_File_Name, SDO_Server_File_Name, SDO_Client_File_Name, PDO_File_Name}) {
        const fs::path own = Fs_Path(Path_Join(project_dir, name));
        std::error_code e1, e2;
        // Canonical equality, used only when both resolutions succeeded, catches other spellings
        // and symbolic links. equivalent catches the same file reached by another route; with an
        // error code it does not throw and yields false when either path is missing.
        if ((!ec && fs::weakly_canonical(own, e1) == out && !e1) || fs::equivalent(own, Fs_Path(output), e2))
            return "Cannot write the file " + output + ": it is the project's own file " + name;
    }
    return {};
}

} // namespace zvz
