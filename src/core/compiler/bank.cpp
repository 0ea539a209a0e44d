/*
 * Turns the compile model into the configuration image and writes it to disk. Compile_Steps clears
 * the image length, parameters and tables, then runs the two load steps it is given. After that it
 * writes all six tables from offset 0, followed by the parameter block, and only then sets
 * Used_Length; both writers refuse while that is 0. Image_Writer sums every byte of the parameter
 * record and its zero words, and the block ends with that sum, which Param_Sum reads back. Table
 * and Table_Count_Field map a Table_Id to its entry array and to its count in the record.
 */
#include "core/compiler/bank.h"

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/compiler/bank_fields.h"

namespace zvz {

// The records are never copied into the image as memory, but keeping their layout equal to
// the image's makes a field added in the wrong place show up here at once.
static_assert(sizeof(TBankEntry) == Bank_Entry_Size);
static_assert(offsetof(TBankEntry, DN_Address) == 12 && offsetof(TBankEntry, Data_Len) == 28);
static_assert(sizeof(TBankParams) == Bank_Params_Size);
static_assert(offsetof(TBankParams, IP_Address) == 0x028 && offsetof(TBankParams, DN_In_Size) == 0x074);
static_assert(offsetof(TBankParams, CAN_Device_ID) == 0x09C && offsetof(TBankParams, RX_PDO_Count) == 0x0C4);
static_assert(offsetof(TBankParams, SDO_Srv_Read_Count) == 0x168 && offsetof(TBankParams, Table_Address) == 0x178);
static_assert(offsetof(TBankParams, Sync_Period) == 0x194);

namespace {

// Appends little-endian numbers to the image and keeps the byte sum of what it wrote.
class Image_Writer {
public:
    // Writes with no bounds check, so the caller must call Require_Room for the whole region
    // first, as Write_Param_Block does.
    Image_Writer(std::uint8_t* image, std::size_t pos) : Image_(image), Pos_(pos) {}

    void U8(std::uint8_t v)
    {
        Image_[Pos_++] = v;
        // The sum is of bytes, whatever the width of the value they came from; 2048 bytes of at
        // most 255 each cannot wrap 32 bits.
        Sum_ += v;
    }
    void U16(std::uint16_t v)
    {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v)
    {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
        U8(static_cast<std::uint8_t>(v >> 16));
        U8(static_cast<std::uint8_t>(v >> 24));
    }
    void Put(std::uint8_t v) { U8(v); }
    void Put(std::uint16_t v) { U16(v); }
    void Put(std::uint32_t v) { U32(v); }
    // An array is written one element at a time at the element's own width, so
    // std::array<std::uint32_t, 3> gives 12 bytes.
    template <class T, std::size_t N> void Put(const std::array<T, N>& a)
    {
        for (T v : a)
            Put(v);
    }

    std::size_t Pos() const { return Pos_; }
    std::uint32_t Sum() const { return Sum_; }

private:
    std::uint8_t* Image_;
    std::size_t Pos_;
    std::uint32_t Sum_ = 0;
};

// Four little-endian words, byte by byte whatever the host's order (the compiler merges the
// bytes of each into one store).
void Put_U64(std::uint8_t* p, std::uint64_t v)
{
    // Lowest byte first: v = 0x0102 gives 02 01 00 00 00 00 00 00.
    for (int k = 0; k < 8; ++k)
        p[k] = static_cast<std::uint8_t>(v >> (8 * k));
}

// One entry at its fixed offsets, as four 64-bit words: bytes gathered in a local array and
// copied out as a block would be read back before their stores are done, which stalls.
[[gnu::noinline]] void Write_Entry(std::uint8_t* out, const TBankEntry& e)
{
    static_assert(Bank_Entry_Size == 32);
    const auto a = [&e](std::size_t k) { return std::uint64_t{e.DN_Address[k]}; };
    // Bytes 0-3 COB_ID, 4-5 Obj_Index, 6 Obj_SubIndex, 7 Node_ID, the same offsets as the struct;
    // DN_Address[0] lands at byte 12 and Data_Len at byte 28, as the static_asserts above require.
    Put_U64(out + 0, std::uint64_t{e.COB_ID} | std::uint64_t{e.Obj_Index} << 32 | std::uint64_t{e.Obj_SubIndex} << 48 |
                         std::uint64_t{e.Node_ID} << 56);
    Put_U64(out + 8, std::uint64_t{e.Time_Value} | a(0) << 32 | a(1) << 48);
    Put_U64(out + 16, a(2) | a(3) << 16 | a(4) << 32 | a(5) << 48);
    Put_U64(out + 24, a(6) | a(7) << 16 | std::uint64_t{e.Data_Len} << 32 | std::uint64_t{e.Mode} << 40 |
                          std::uint64_t{e.Spare} << 48);
}

void Write_Record(Image_Writer& w, const TBankParams& p)
{
    // The record's bytes follow the order in which For_Each_Param_Field visits the fields. Every
    // field must match a Put overload, or an array of one, for this to compile.
    For_Each_Param_Field(p, [&w](std::string_view, const auto& field) { w.Put(field); });
}

void Require_Room(std::size_t pos, std::size_t size)
{
    // pos is tested first so that pos + size is never formed and cannot overflow. Example: pos 0,
    // size 0xE000 fits within 262144.
    if (pos > Image_Buffer_Size || size > Image_Buffer_Size - pos)
        throw std::out_of_range("image region past the end of the image buffer");
}

} // namespace

Project_Files Project_Files_In(const std::string& project_dir)
{
    return {Path_Join(project_dir, ParGen_File_Name), Path_Join(project_dir, SDO_Server_File_Name),
            Path_Join(project_dir, SDO_Client_File_Name), Path_Join(project_dir, PDO_File_Name)};
}

std::string Bank_File_Path(const std::string& project_dir)
{
    return Path_Join(Path_Join(project_dir, Bank_Dir_Name), Bank_File_Name);
}

std::span<TBankEntry> Compile_Model::Table(Table_Id t)
{
    switch (t) {
    case Table_Id::SDO_Srv_Read:
        return SDO_Srv_Read_Table;
    case Table_Id::SDO_Srv_Write:
        return SDO_Srv_Write_Table;
    case Table_Id::SDO_Cli_Read:
        return SDO_Cli_Read_Table;
    case Table_Id::SDO_Cli_Write:
        return SDO_Cli_Write_Table;
    case Table_Id::RX_PDO:
        return RX_PDO_Table;
    case Table_Id::TX_PDO:
        // TX_PDO falls out of the switch to the final return, so every path returns a table.
        break;
    }
    return TX_PDO_Table;
}

std::span<const TBankEntry> Compile_Model::Table(Table_Id t) const
{
    // Reuses the non-const mapping; the result is converted to a span of const entries, so callers
    // cannot write through it.
    return const_cast<Compile_Model*>(this)->Table(t);
}

std::uint32_t& Table_Count_Field(TBankParams& p, Table_Id t)
{
    switch (t) {
    case Table_Id::SDO_Srv_Read:
        return p.SDO_Srv_Read_Count;
    case Table_Id::SDO_Srv_Write:
        return p.SDO_Srv_Write_Count;
    case Table_Id::SDO_Cli_Read:
        return p.SDO_Cli_Read_Count;
    case Table_Id::SDO_Cli_Write:
        return p.SDO_Cli_Write_Count;
    case Table_Id::RX_PDO:
        return p.RX_PDO_Count;
    case Table_Id::TX_PDO:
        break;
    }
    return p.TX_PDO_Count;
}

std::uint32_t Table_Count_Field(const TBankParams& p, Table_Id t)
{
    return Table_Count_Field(const_cast<TBankParams&>(p), t);
}

std::uint32_t& Compile_Model::Count(Table_Id t)
{
    return Table_Count_Field(Params, t);
}

std::uint32_t Compile_Model::Count(Table_Id t) const
{
    return Table_Count_Field(Params, t);
}

std::uint32_t Compile_Model::Param_Sum() const
{
    // An image shorter than the whole file has no sum word at 0xE7FC, so 0 comes back; this
    // includes the state before any compile.
    if (Used_Length < Bank_File_Size)
        return 0;
    const std::uint8_t* p = Image.data() + Param_Sum_Offset;
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void Compile_Model::Init_Params()
{
    Params = TBankParams{};
}

void Compile_Model::Clear_Tables()
{
    // Unused entries have every address slot set to 0xFFFF rather than 0.
    const TBankEntry empty = Empty_Bank_Entry();
    for (Table_Id t : All_Tables) {
        Count(t) = 0;
        for (TBankEntry& e : Table(t))
            e = empty;
    }
}

std::size_t Compile_Model::Write_Tables(std::size_t pos)
{
    // The six tables together fill 0xE000 bytes: (512+512+256+256+128+128) × 32 = 57344.
    Require_Room(pos, Tables_End);
    // Every table is written whole, up to its capacity, back to back in All_Tables order. Starting
    // at 0, each one lands at its Table_Offset; for example, 512 × 32 = 0x4000 is where
    // SDO_Srv_Write begins.
    for (Table_Id t : All_Tables)
        for (const TBankEntry& e : Table(t)) {
            Write_Entry(Image.data() + pos, e);
            pos += Bank_Entry_Size;
        }
    return pos;
}

std::size_t Compile_Model::Write_Param_Block(std::size_t pos)
{
    Require_Room(pos, Param_Block_Size);
    Image_Writer w(Image.data(), pos);
    Write_Record(w, Params);
    // Zero words up to the sum; they add nothing to it but belong to the block it covers.
    constexpr std::size_t zero_words = (Param_Block_Size - Bank_Params_Size - 4) / 4;
    // (2048 − 416 − 4) / 4 = 407 words, filling the block from 0xE1A0 to 0xE7FC.
    for (std::size_t i = 0; i < zero_words; ++i)
        w.U32(0);
    const std::uint32_t sum = w.Sum();
    // The sum is taken before its own word is written, so it does not include itself. Starting at
    // 0xE000, this word lands at 0xE7FC = Param_Sum_Offset, and the block ends at 0xE800.
    w.U32(sum);
    return w.Pos();
}

Io_Result Compile_Model::Compile_Project(const Project_Files& files)
{
    return Compile_Steps([&] { return Load_ParGen(files.ParGen); }, [&] { return Load_Tables(files); });
}

Io_Result Compile_Model::Compile_Steps(const std::function<Io_Result()>& load_par_gen,
                                       const std::function<Io_Result()>& load_tables)
{
    // A failed compile must not leave an earlier project's image to be written.
    Used_Length = 0;
    // Resetting before loading keeps rows and counts from an earlier project from carrying into
    // this one.
    Init_Params();
    Clear_Tables();
    if (Io_Result r = load_par_gen(); !r.Ok)
        return r;
    if (Io_Result r = load_tables(); !r.Ok)
        return r;
    // Used_Length is set only after both writers return, so an out_of_range thrown by either
    // leaves it at 0.
    std::size_t end = Write_Tables(0);
    end = Write_Param_Block(end);
    Used_Length = end;
    return {};
}

Io_Result Compile_Model::Write_Image_File(const std::string& path) const
{
    if (Used_Length == 0)
        return {false, "No configuration image has been compiled, so " + path + " was not written"};
    return Write_File_Atomic(path, std::string_view(reinterpret_cast<const char*>(Image.data()), Used_Length));
}

Io_Result Compile_Model::Write_Bank_File(const std::string& project_dir) const
{
    const std::string path = Bank_File_Path(project_dir);
    // With nothing compiled, the write is refused before any folder is made.
    if (Used_Length == 0)
        return Write_Image_File(path);
    const std::string dir = Path_Join(project_dir, Bank_Dir_Name);
    std::error_code ec;
    // The error_code overload reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(Fs_Path(dir), ec);
    if (ec)
        return {false,
                "Cannot write the file " + path + ": the folder " + dir + " cannot be created (" + ec.message() + ")"};
    return Write_Image_File(path);
}

Compile_Model& Program_Compile_Model()
{
    // Built once, on the first call, in static storage rather than on the caller's stack.
    static Compile_Model model;
    return model;
}

} // namespace zvz
