/*
 * Reads and appends the project's update history CSV, and supplies the text pieces a record is
 * made of: the local time, the option names, the outcome phrases and the bank image's fingerprint.
 * Appending reads the whole file, adds one row and rewrites it through Write_File_Atomic. Reading
 * parses every row and keeps those with exactly six columns. The fingerprint hashes the image with
 * OpenSSL and takes the parameter sum from Decode_Bank.
 */
#include "core/update/update_history.h"

#include <array>
#include <cstdio>
#include <memory>

#include <openssl/evp.h>

#include "core/compiler/bank.h"
#include "core/compiler/bank_decode.h"
#include "core/tables/csv.h"

namespace zvz {

namespace {

std::string History_Path(const std::string& project_dir)
{
    return Path_Join(project_dir, Update_History_File_Name);
}

std::vector<std::string> Fields_Of(const Update_Record& r)
{
    return {r.Time, r.IP_Address, r.Options, r.Bank_SHA256, r.Param_Sum, r.Outcome};
}

} // namespace

const std::vector<std::string>& Update_History_Columns()
{
    static const std::vector<std::string> columns = {"Time",        "IP_Address", "Options",
                                                     "Bank_SHA256", "Param_Sum",  "Outcome"};
    return columns;
}

std::string Local_Time_Text(std::time_t t)
{
    std::tm local{};
    // localtime_r fills the caller's struct, so calls from different threads do not share a
    // buffer.
    localtime_r(&t, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    // %z gives +0100; ISO 8601 text has the colon: +01:00.
    std::string s = text;
    if (s.size() >= 5)
        s.insert(s.size() - 2, 1, ':');
    return s;
}

std::string Update_Options_Text(int update_option, bool read_back)
{
    static const char* const names[] = {"Firmware + Configuration", "Firmware", "Configuration"};
    std::string s =
        update_option >= 0 && update_option < 3 ? names[update_option] : "option " + std::to_string(update_option);
    return read_back ? s + "; read back" : s;
}

std::string Outcome_Device_Not_Found()
{
    return "device not found";
}

std::string Outcome_Exit_Code(int code)
{
    return "updater exit code " + std::to_string(code);
}

std::string Outcome_Still_Running()
{
    return "updater still running after the wait";
}

std::string Outcome_Cannot_Start(const std::string& reason)
{
    return "updater cannot start: " + reason;
}

std::string SHA256_Hex(std::string_view bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // When the digest fails, the hash is empty, as for an unreadable file.
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr))
        return {};
    static const char hex[] = "0123456789abcdef";
    std::string s;
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first: a byte 0xa5 gives "a5", and SHA-256's 32 bytes give 64 characters.
        s += hex[digest[i] >> 4];
        s += hex[digest[i] & 15];
    }
    return s;
}

Bank_Fingerprint Fingerprint_Of_Bank(const std::string& bank_path)
{
    Bank_Fingerprint f;
    std::string bytes;
    // Passes a 64 MiB bound to the read; any read failure leaves both fields empty.
    if (!Read_File(bank_path, bytes, 64u * 1024u * 1024u).Ok)
        return f;
    f.SHA256 = SHA256_Hex(bytes);
    const Decoded_Bank d = Decode_Bank({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    // Param_Sum is set only when Decode_Bank finds the size right; otherwise the hash alone is
    // recorded.
    if (d.Size_Ok)
        f.Param_Sum = std::to_string(d.Stored_Sum);
    return f;
}

Io_Result Append_Update_Record(const std::string& project_dir, const Update_Record& record)
{
    const std::string path = History_Path(project_dir);
    std::string text;
    if (File_Exists(path)) {
        if (Io_Result r = Read_File(path, text); !r.Ok)
            return r;
        // A last line without a newline would run into the new row; CRLF puts the record on a line
        // of its own.
        if (!text.empty() && text.back() != '\n')
            text += "\r\n";
    }
    // Covers both a new file and an existing empty one, so either starts with the header.
    if (text.empty())
        text = Format_Delimited({Update_History_Columns()}, ',');
    text += Format_Delimited({Fields_Of(record)}, ',');
    return Write_File_Atomic(path, text);
}

Io_Result Read_Update_History(const std::string& project_dir, std::vector<Update_Record>& out)
{
    // Cleared first: on a read error or a missing file the caller sees no records.
    out.clear();
    const std::string path = History_Path(project_dir);
    if (!File_Exists(path))
        return {};
    std::string text;
    if (Io_Result r = Read_File(path, text); !r.Ok)
        return r;
    const Delimited_Parse parsed = Parse_Delimited(text, ',');
    const std::size_t columns = Update_History_Columns().size();
    for (const std::vector<std::string>& row : parsed.Rows) {
        // The header row is passed over by comparing it with the column names; a record whose six
        // fields equal those names is passed over too.
        if (row.size() != columns || row == Update_History_Columns())
            continue;
        out.push_back({row[0], row[1], row[2], row[3], row[4], row[5]});
    }
    return {};
}

} // namespace zvz
