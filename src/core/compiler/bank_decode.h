#pragma once
// Reads a configuration image (bank.bin) back into the compile model's records, so that what
// went into a device can be read and compared with the project it came from.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/common/file_io.h"
#include "core/compiler/bank.h"

namespace zvz {

struct Decoded_Bank {
    std::size_t Size = 0;
    bool Size_Ok = false; // false: nothing else below was read
    TBankParams Params{}; // every field, reserved ones included
    std::uint32_t Stored_Sum = 0;
    std::uint32_t Computed_Sum = 0;
    // The entries each table's count names, at most the table's capacity.
    std::array<std::vector<TBankEntry>, Table_Count> Tables;
    // Counts above their table's capacity, in table order; their tables hold the capacity.
    std::vector<Table_Id> Counts_Too_Large;

    bool Sum_Ok() const { return Size_Ok && Stored_Sum == Computed_Sum; }
    // Size, sum and counts as a compiled image has them.
    bool Sound() const { return Sum_Ok() && Counts_Too_Large.empty(); }
};

Decoded_Bank Decode_Bank(std::span<const std::uint8_t> bytes);

// Reads and decodes a file; fails only when it cannot be read.
Io_Result Decode_Bank_File(const std::string& path, Decoded_Bank& out);

// The name a table has in reports: sdo_server_read, ..., tx_pdo.
const char* Table_Key(Table_Id t);

// {"size", "param_sum": {"stored", "computed"}, "params": {...}, "tables": {...}}; the named
// parameters and every entry field under their own names, reserved fields left out.
nlohmann::ordered_json Decoded_Bank_Json(const Decoded_Bank& d);

// The same as lines of text: parameters by name with value and hex, then each table.
std::string Decoded_Bank_Text(const Decoded_Bank& d);

} // namespace zvz
