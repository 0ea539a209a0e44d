/*
 * Reads and writes delimited text. Parse_Delimited walks the text once, gathering characters into
 * a field, fields into a record and records into the result, and counts lines so an unclosed quote
 * can be reported. Going the other way, Format_Delimited writes each field through Quote_Field and
 * ends every record with CR LF.
 */
#include "core/tables/csv.h"

namespace zvz {

Delimited_Parse Parse_Delimited(std::string_view text, char separator)
{
    Delimited_Parse out;
    std::vector<std::string> record;
    std::string field;
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool open = false; // a record has begun and not ended
    auto end_field = [&] {
        record.push_back(std::move(field));
        field.clear();
    };
    // Closing a record also closes its last field, so "a,b" ends with two fields and an empty line
    // gives one empty field.
    auto end_record = [&] {
        end_field();
        out.Rows.push_back(std::move(record));
        record.clear();
        open = false;
    };
    while (i < n) {
        open = true;
        // At the start of a field.
        if (text[i] == '"') {
            const int opened = line;
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = text[i++];
                if (c == '"') {
                    if (i < n && text[i] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    closed = true;
                    break;
                }
                // A line break inside quotes stays in the field; CR LF counts as one line, because
                // a CR adds a line only when no LF follows it.
                if (c == '\n' || (c == '\r' && (i >= n || text[i] != '\n')))
                    ++line;
                field += c;
            }
            if (!closed) {
                out.Unclosed_Quote_Line = opened;
                // The partial field is kept: open is still true, so the end_record after the loop
                // adds it as the last field.
                break;
            }
        }
        // The rest of the field, up to a separator or a line break.
        while (i < n && text[i] != separator && text[i] != '\r' && text[i] != '\n')
            field += text[i++];
        if (i >= n)
            break;
        if (text[i] == separator) {
            ++i;
            end_field();
            // A separator at the very end still opens an empty last field.
            if (i >= n)
                break;
            continue;
        }
        // CR LF is taken as one break, a lone CR or LF as one.
        i += (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
        ++line;
        end_record();
    }
    if (open)
        end_record();
    return out;
}

std::string Quote_Field(std::string_view field, char separator)
{
    // Fields without any of these four characters are written as they stand; the field a"b is
    // written as "a""b".
    if (field.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos)
        return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string Format_Delimited(const Text_Rows& rows, char separator)
{
    std::string out;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += separator;
            out += Quote_Field(row[c], separator);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace zvz
