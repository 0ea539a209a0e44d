/*
 * Tests how Row_Attributes reads the attribute values of one XML row against a table schema. Each
 * parameterized case wraps one row's text in an SDO_Read element and reads it against the server's
 * first table. The test then compares the Index and Mnemonic values, with nullptr standing for an
 * absent attribute. A second test reuses one Row_Attributes over four rows that switch between the
 * client and server tables, so every Read must drop all values of the row before it.
 */
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "core/editors/row_attributes.h"

namespace zvz {
namespace {

// One case: the row's XML text and the Index and Mnemonic values Read must report for it, where
// nullptr means the attribute must come back absent.
struct Row_Case {
    const char* Name;
    const char* Row;
    const char* Index;    // nullptr: absent
    const char* Mnemonic; // nullptr: absent
};

// Lets gtest print a failing case by its Name instead of dumping the struct's bytes.
void PrintTo(const Row_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Row_Attributes_Test : public ::testing::TestWithParam<Row_Case> {};

// Each column takes the first attribute of its name, wherever it stands in the row.
TEST_P(Row_Attributes_Test, FindsEachColumnWhereverItStands)
{
    const Row_Case& c = GetParam();
    pugi::xml_document doc;
    // pugi::parse_full keeps comment nodes, so in NotAnElement Read is handed a comment node, and
    // in Text a plain text node, as the row.
    ASSERT_TRUE(doc.load_string(("<SDO_Read>" + std::string(c.Row) + "</SDO_Read>").c_str(), pugi::parse_full));
    // Tables[0] of the server schema has Index and Mnemonic columns but no Device_ID column, as
    // the last expectation below relies on.
    const Table_Schema& table = SDO_Server_Schema().Tables[0];
    Row_Attributes values;
    values.Read(table, doc.first_child().first_child());
    // Maps nullptr to a marker so that an absent value and an empty string compare as different,
    // which EmptyIsPresent needs.
    auto text = [](const char* t) { return t ? std::string(t) : std::string("<absent>"); };
    EXPECT_EQ(text(values.Value(Column::Index)), text(c.Index));
    EXPECT_EQ(text(values.Value(Column::Mnemonic)), text(c.Mnemonic));
    // Not a column of this table, even when a row names it.
    EXPECT_EQ(values.Value(Column::Device_ID), nullptr);
}

// The last lambda turns each case's Name into the test name suffix. In the Repeated cases the
// first of two same-named attributes wins, even after a name the table lacks such as Device_ID.
// NameOnlyAlike shows that names match exactly and case-sensitively.
INSTANTIATE_TEST_SUITE_P(
    Cases, Row_Attributes_Test,
    ::testing::Values(Row_Case{"InOrder", R"(<row Index="1" SubIndex="2" NByte="4" Mnemonic="m"/>)", "1", "m"},
                      Row_Case{"Reversed", R"(<row Mnemonic="m" NByte="4" SubIndex="2" Index="1"/>)", "1", "m"},
                      Row_Case{"RepeatedKeepsTheFirst", R"(<row Index="1" SubIndex="2" Index="9" Mnemonic="m"/>)", "1",
                               "m"},
                      Row_Case{"RepeatedAfterAnUnknownName",
                               R"(<row Mnemonic="m" Other="x" Index="1" Device_ID="5" Mnemonic="n"/>)", "1", "m"},
                      Row_Case{"EmptyIsPresent", R"(<row Index="" Mnemonic=""/>)", "", ""},
                      Row_Case{"NameOnlyAlike", R"(<row index="1" Index2="2" Mnemoni="m"/>)", nullptr, nullptr},
                      Row_Case{"NotAnElement", "<!--Index=\"1\"-->", nullptr, nullptr},
                      Row_Case{"Text", "Index", nullptr, nullptr}),
    [](const ::testing::TestParamInfo<Row_Case>& info) { return std::string(info.param.Name); });

// One reader over rows of different tables: each row shows only its own values, none left
// from the row before.
TEST(Row_Attributes_Reuse, EachRowShowsOnlyItsOwnValues)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<rows>"
                                "<row Device_ID=\"5\" Index=\"1\" Poll_Time=\"100\" Mnemonic=\"a\"/>"
                                "<row Index=\"2\" SubIndex=\"3\"/>"
                                "<row Device_ID=\"6\"/>"
                                "<row Mnemonic=\"b\" Index=\"4\"/>"
                                "</rows>"));
    // Expected values after one Read: Table is the schema the row is read against.
    struct Step {
        const Table_Schema* Table;
        const char* Index;     // nullptr: absent
        const char* Device_ID; // nullptr: absent
        const char* Mnemonic;  // nullptr: absent
        const char* Poll_Time; // nullptr: absent
    };
    // Steps switch tables between rows, and each expected value is only what that row carries, so
    // a value left over from the previous step would fail.
    const Table_Schema* client = &SDO_Client_Schema().Tables[0];
    const Table_Schema* server = &SDO_Server_Schema().Tables[0];
    const Step steps[] = {{client, "1", "5", "a", "100"},
                          {server, "2", nullptr, nullptr, nullptr},
                          {client, nullptr, "6", nullptr, nullptr},
                          {server, "4", nullptr, "b", nullptr}};
    Row_Attributes values;
    pugi::xml_node row = doc.first_child().first_child();
    auto text = [](const char* t) { return t ? std::string(t) : std::string("<absent>"); };
    // Walks the rows in document order alongside steps. offset_debug puts the row's offset in the
    // source text into any failure message.
    for (const Step& s : steps) {
        values.Read(*s.Table, row);
        EXPECT_EQ(text(values.Value(Column::Index)), text(s.Index)) << row.offset_debug();
        EXPECT_EQ(text(values.Value(Column::Device_ID)), text(s.Device_ID)) << row.offset_debug();
        EXPECT_EQ(text(values.Value(Column::Mnemonic)), text(s.Mnemonic)) << row.offset_debug();
        EXPECT_EQ(text(values.Value(Column::Poll_Time)), text(s.Poll_Time)) << row.offset_debug();
        row = row.next_sibling();
    }
}

} // namespace
} // namespace zvz
