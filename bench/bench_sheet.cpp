// The spreadsheet work on a full SDO server table (500 rows): one undoable change (copy of the
// cells, then the rectangle that differs) against the plain cell write it replaces, and CSV
// export and import of the whole table against loading its XML file.
#include <string>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "core/editors/table_csv.h"
#include "core/editors/table_file.h"
#include "core/tables/sheet_ops.h"

namespace {

// The SDO server schema is the one every benchmark in this file works on.
const zvz::Table_File_Schema& Schema()
{
    return zvz::SDO_Server_Schema();
}

// Fills every data row of both tables with the same cells. Column 8 holds a comma and quotes, so
// CSV export has to quote and escape it, and it ends with the row number so rows differ. The code
// expects no table to have more than eight data columns.
zvz::Table_Pair Full_Tables()
{
    zvz::Table_Pair tables = zvz::Make_Tables(Schema());
    for (zvz::Cell_Matrix& table : tables)
        for (int r = 1; r <= table.Data_Rows(); ++r) {
            const char* cells[] = {"0x2000", "0", "4", "1", "2", "3", "4", "Server object, \"quoted\""};
            for (int c = 1; c <= table.Data_Columns(); ++c) {
                std::string& cell = table.Cell(r, c);
                cell = std::string(cells[c - 1]);
                if (c == 8)
                    cell.append(" ").append(std::to_string(r));
            }
        }
    return tables;
}

// The baseline: one cell, row 250 column 8, overwritten with a new value on each pass.
void Plain_Cell_Write(benchmark::State& state)
{
    zvz::Table_Pair tables = Full_Tables();
    int k = 0;
    for (auto _ : state) {
        tables[0].Cell(250, 8) = std::to_string(++k);
        benchmark::DoNotOptimize(tables[0].Cell(250, 8));
    }
}
BENCHMARK(Plain_Cell_Write);

// Copies the whole table, changes one cell, lets Diff_Cells find the differing rectangle and
// writes it back at Top and Left. Because k rises, the value differs every pass, so there is
// always a change to dereference.
void Undoable_Cell_Change(benchmark::State& state)
{
    zvz::Table_Pair tables = Full_Tables();
    int k = 0;
    for (auto _ : state) {
        zvz::Cell_Matrix after = tables[0];
        after.Cell(250, 8) = std::to_string(++k);
        auto change = zvz::Diff_Cells(tables[0], after);
        zvz::Write_Block(tables[0], change->Top, change->Left, change->After);
        benchmark::DoNotOptimize(change);
    }
}
BENCHMARK(Undoable_Cell_Change);

// The file text is built and saved to a string once. Only the parse and the conversion to tables
// are timed.
void Xml_Load_Of_The_File(benchmark::State& state)
{
    pugi::xml_document doc;
    zvz::Build_Table_Xml(Schema(), Full_Tables(), doc);
    // pugixml hands over its output in pieces, and this writer appends each piece to Text.
    struct Text_Writer : pugi::xml_writer {
        std::string Text;
        void write(const void* data, std::size_t size) override { Text.append(static_cast<const char*>(data), size); }
    } writer;
    doc.save(writer);
    for (auto _ : state) {
        pugi::xml_document loaded;
        loaded.load_buffer(writer.Text.data(), writer.Text.size());
        zvz::Table_Pair tables;
        zvz::Tables_From_Xml(Schema(), loaded.first_child(), tables);
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(Xml_Load_Of_The_File);

// Each table is exported, then imported into an empty matrix taken from a fresh Make_Tables, so
// building that empty pair is timed too.
void Csv_Export_And_Import_Of_Both_Tables(benchmark::State& state)
{
    const zvz::Table_Pair tables = Full_Tables();
    for (auto _ : state) {
        for (std::size_t t = 0; t < 2; ++t) {
            const std::string csv = zvz::Table_To_Csv(Schema().Tables[t], tables[t]);
            zvz::Cell_Matrix back = zvz::Make_Tables(Schema())[t];
            benchmark::DoNotOptimize(zvz::Table_From_Csv(Schema().Tables[t], csv, back));
        }
    }
}
BENCHMARK(Csv_Export_And_Import_Of_Both_Tables);

} // namespace
