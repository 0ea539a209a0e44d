// The project report read back with an HTML parser: every table row is there with its
// mnemonic, nothing from the project becomes markup, and the image and history sections
// tell what the project compiles to and what was sent.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>

#include "../support/temp_folder.h"
#include "core/compiler/bank.h"
#include "core/editors/project_check.h"
#include "core/editors/table_file.h"
#include "core/report/project_report.h"
#include "core/update/update_history.h"

namespace zvz::test {
namespace {

using Doc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// The Doc owns the parsed tree and frees it with xmlFreeDoc. Errors and warnings are silenced, and
// HTML_PARSE_NONET stops the parser from fetching anything.
Doc Parse(const std::string& html)
{
    return Doc(htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "utf-8",
                              HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
               xmlFreeDoc);
}

std::string Text_Of(xmlNode* n)
{
    // Returns the text of the node and everything below it, with entities decoded. The caller
    // frees it, and a null result becomes empty text.
    xmlChar* t = xmlNodeGetContent(n);
    std::string s = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return s;
}

// Visits n, its siblings and all their descendants, depth first. f is called on elements only,
// each before its children.
void Walk(xmlNode* n, const std::function<void(xmlNode*)>& f)
{
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE)
            f(n);
        Walk(n->children, f);
    }
}

// Cells and Classes are filled together, one entry per td, so the same index refers to the same
// cell.
struct Page {
    std::vector<std::string> Cells;   // every td's text, in order
    std::vector<std::string> Classes; // every td's class, in order
    std::vector<std::string> Elements;
    std::vector<std::string> Attributes;
};

Page Read_Page(const std::string& html)
{
    Doc doc = Parse(html);
    EXPECT_TRUE(doc);
    Page p;
    Walk(xmlDocGetRootElement(doc.get()), [&](xmlNode* n) {
        const std::string name = reinterpret_cast<const char*>(n->name);
        p.Elements.push_back(name);
        for (xmlAttr* a = n->properties; a; a = a->next)
            p.Attributes.emplace_back(reinterpret_cast<const char*>(a->name));
        if (name == "td") {
            p.Cells.push_back(Text_Of(n));
            xmlChar* cls = xmlGetProp(n, reinterpret_cast<const xmlChar*>("class"));
            // A td without a class attribute is recorded as empty text, which keeps the two lists
            // aligned.
            p.Classes.emplace_back(cls ? reinterpret_cast<const char*>(cls) : "");
            xmlFree(cls);
        }
    });
    return p;
}

// Copies the example project into a fresh folder whose name holds markup, so paths from the folder
// must also reach the report as text.
class Report_Project {
public:
    Report_Project()
    {
        Dir = Root.Make_Dir("Plant <i>A</i>");
        for (const auto& e :
             std::filesystem::directory_iterator(std::filesystem::path(ZVZ_SOURCE) / "examples/Plant_A"))
            std::filesystem::copy_file(e.path(), std::filesystem::path(Dir) / e.path().filename());
    }
    Temp_Folder Root;
    std::string Dir;
};

bool Contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(Project_Report, Every_Table_Row_Is_There_With_Its_Mnemonic)
{
    Report_Project project;
    const Page page = Read_Page(Project_Report_Html({"Plant_A", project.Dir, 1797135600}));
    int rows = 0;
    for (const Table_File_Schema* schema : {&SDO_Server_Schema(), &SDO_Client_Schema(), &PDO_Schema()}) {
        Table_Pair tables = Make_Tables(*schema);
        Load_Table_File(*schema, project.Dir + "/" + schema->File_Name, tables);
        for (std::size_t t = 0; t < 2; ++t) {
            const Table_Schema& ts = schema->Tables[t];
            // The column count is used as the index of the last column, so column indexes start at
            // 1, as rows do below.
            const int mnemonic = ts.Column_Count(); // the last column
            ASSERT_STREQ(ts.Columns.back().Attribute, "Mnemonic");
            for (int r = 1; r <= Table_Length(ts, tables[t]); ++r, ++rows)
                EXPECT_TRUE(Contains(page.Cells, tables[t].Cell(r, mnemonic))) << tables[t].Cell(r, mnemonic);
        }
    }
    // 16 rows: two tables in each of the three table files.
    EXPECT_EQ(rows, 4 + 3 + 3 + 2 + 2 + 2);
    EXPECT_TRUE(Contains(page.Cells, "192.168.10.40"));
    // Self-contained: nothing that runs, nothing fetched, no link out.
    for (const char* tag : {"script", "link", "img", "a", "iframe", "object"})
        EXPECT_FALSE(Contains(page.Elements, tag)) << tag;
    for (const char* attribute : {"href", "src", "onload", "onclick"})
        EXPECT_FALSE(Contains(page.Attributes, attribute)) << attribute;
}

TEST(Project_Report, Project_Text_Stays_Text)
{
    Report_Project project;
    // A mnemonic and a project name holding markup, and an update record with some too.
    const std::string server = project.Dir + "/SDO_Server_CANopen.xml";
    std::ifstream in(server, std::ios::binary);
    std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file is XML, so after it is read the mnemonic is "<b>Line</b> &amp; speed". The report
    // must escape that text again for it to come back unchanged from the HTML parser.
    xml = std::regex_replace(xml, std::regex("Line speed"), "&lt;b&gt;Line&lt;/b&gt; &amp;amp; speed");
    std::ofstream(server, std::ios::binary) << xml;
    // Markup is also placed in the text fields of an update record, which the history section
    // shows.
    ASSERT_TRUE(Append_Update_Record(project.Dir, {"t", "<script>x</script>", "o", "s", "1", "<a href=x>y</a>"}).Ok);

    const std::string html = Project_Report_Html({"Plant <i>A</i>", project.Dir, 1797135600});
    const Page page = Read_Page(html);
    EXPECT_TRUE(Contains(page.Cells, "<b>Line</b> &amp; speed"));
    EXPECT_TRUE(Contains(page.Cells, "Plant <i>A</i>"));
    EXPECT_TRUE(Contains(page.Cells, "<script>x</script>"));
    EXPECT_TRUE(Contains(page.Cells, "<a href=x>y</a>"));
    // None of the markup in the project text may become an element.
    for (const char* tag : {"b", "i", "script", "a"})
        EXPECT_FALSE(Contains(page.Elements, tag)) << tag;
}

TEST(Project_Report, Image_And_History_Sections)
{
    Report_Project project;
    auto model = std::make_unique<Compile_Model>();
    ASSERT_TRUE(model->Compile_Project(Project_Files_In(project.Dir)).Ok);
    const auto bytes = model->Image_Bytes();
    // The report is expected to show the SHA-256 of the compiled image, worked out here from the
    // same bytes.
    const std::string sha = SHA256_Hex({reinterpret_cast<const char*>(bytes.data()), bytes.size()});

    for (const char* outcome : {"first", "second", "third"})
        ASSERT_TRUE(Append_Update_Record(project.Dir, {"t", "127.0.0.1", "o", sha, "4073", outcome}).Ok);
    const Page page = Read_Page(Project_Report_Html({"Plant_A", project.Dir, 1797135600}));
    EXPECT_TRUE(Contains(page.Cells, sha));
    EXPECT_TRUE(Contains(page.Cells, "59392 bytes"));
    // 4073 is 0xFE9, shown padded to eight hex digits.
    EXPECT_TRUE(Contains(page.Cells, "4073 (0x00000FE9)"));
    // Newest first.
    const auto at = [&](const char* s) { return std::find(page.Cells.begin(), page.Cells.end(), s); };
    // A missing outcome gives the end iterator, which makes these comparisons fail.
    EXPECT_LT(at("third"), at("second"));
    EXPECT_LT(at("second"), at("first"));

    // A project that does not compile still gets its report, which says why.
    std::ofstream(project.Dir + "/PDO_CANopen.xml") << "<DeviceNet_Master_to_PDO><Receive_PDO>";
    const std::string broken = Project_Report_Html({"Plant_A", project.Dir, 1797135600});
    EXPECT_NE(broken.find("does not compile"), std::string::npos);
    EXPECT_NE(broken.find("PDO_CANopen.xml"), std::string::npos);
}

TEST(Project_Report, Findings_And_The_Map_Of_A_Project_With_Conflicts)
{
    Temp_Folder root;
    const std::string dir = root.Make_Dir("conflicts");
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(ZVZ_FIXTURES) / "check/conflicts"))
        std::filesystem::copy_file(e.path(), std::filesystem::path(dir) / e.path().filename());
    const Project_Check check = Check_Project(dir);
    ASSERT_FALSE(check.Findings.empty());
    const Page page = Read_Page(Project_Report_Html({"conflicts", dir, 1797135600}));
    // Each finding's message must appear as the full text of some cell.
    for (const Finding& f : check.Findings)
        EXPECT_TRUE(Contains(page.Cells, f.Message)) << f.Message;

    // Exactly the conflicting bytes of the output area are red.
    int conflicts = 0;
    for (const Data_Area& area : check.Areas)
        for (int b = 0; b < area.Size; ++b)
            conflicts += area.Conflict(b) ? 1 : 0;
    ASSERT_GT(conflicts, 0);
    // Cells are counted by an exact class of "conflict", so the report must mark exactly one cell
    // per conflicting byte, across all the areas.
    EXPECT_EQ(std::count(page.Classes.begin(), page.Classes.end(), "conflict"), conflicts);
}

} // namespace
} // namespace zvz::test
