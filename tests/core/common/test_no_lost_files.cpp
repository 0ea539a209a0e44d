// Every file the program writes, under a failure at each point where a write can fail: the old
// file must stay byte-identical, no temporary file may stay behind, and the message must name
// the file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/mount.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "core/app/app_state.h"
#include "core/app/settings.h"
#include "core/common/file_io.h"
#include "core/compiler/bank.h"
#include "core/editors/par_gen.h"
#include "core/editors/table_file.h"
#include "core/editors/table_schema.h"
#include "core/eds/canopen_eds.h"
#include "core/eds/devicenet_eds.h"
#include "core/update/job_file.h"

namespace zvz {
namespace {

namespace fs = std::filesystem;

// A writer of the program, aimed at a file named File_Name inside a given folder.
struct Writer_Case {
    // Used as the test name suffix by both name generators, so it may hold only letters, digits
    // and underscores.
    const char* Name;
    const char* File_Name;
    // bank.bin: the writer makes the bin folder itself when it is missing.
    bool Makes_Its_Folder;
    // Receives the folder the target must land in and returns the writer's Io_Result, whose Ok and
    // Error the tests check.
    std::function<Io_Result(const std::string& folder)> Write;
};

// One compiled image of an empty project (every file missing gives the defaults), shared by
// the bank.bin rows.
const Compile_Model& Compiled_Model()
{
    // Built on the first call and kept for the rest of the run, so the project is compiled once
    // however many bank.bin tests run. A failed compile is recorded against whichever test calls
    // first.
    static const std::unique_ptr<Compile_Model> model = [] {
        auto m = std::make_unique<Compile_Model>();
        Io_Result r = m->Compile_Project(Project_Files{});
        EXPECT_TRUE(r.Ok) << r.Error;
        return m;
    }();
    return *model;
}

Table_Pair One_Row_Tables(const Table_File_Schema& schema)
{
    Table_Pair tables = Make_Tables(schema);
    // Sets every data cell of row 1 of the first table to "1"; columns count from 1 up to and
    // including Data_Columns().
    for (int c = 1; c <= tables[0].Data_Columns(); ++c)
        tables[0].Cell(1, c) = "1";
    return tables;
}

App_State State_In(const std::string& exe_dir)
{
    App_State s;
    // Exe_Dir is the folder under test, so the writers that take this state must put their files
    // there, as the tests expect.
    s.Exe_Dir = exe_dir;
    s.Project_Name = "Line 4";
    return s;
}

// Handed to both EDS writers as their time, so their output does not depend on when the test runs.
const Eds_Time Fixed_Time{2024, 5, 6, 7, 8, 9};

// One row per writer; every test of both suites runs once for each row.
const Writer_Case Writers[] = {
    {"ParGen", ParGen_File_Name, false,
     [](const std::string& folder) { return Save_Par_Gen(Path_Join(folder, ParGen_File_Name), Par_Gen{}); }},
    {"SDO_Server_Table", SDO_Server_File_Name, false,
     [](const std::string& folder) {
         return Save_Table_File(SDO_Server_Schema(), Path_Join(folder, SDO_Server_File_Name),
                                One_Row_Tables(SDO_Server_Schema()));
     }},
    {"PDO_Table", PDO_File_Name, false,
     [](const std::string& folder) {
         return Save_Table_File(PDO_Schema(), Path_Join(folder, PDO_File_Name), One_Row_Tables(PDO_Schema()));
     }},
    {"Settings", Settings_File_Name, false, [](const std::string& folder) { return Save_Setting(State_In(folder)); }},
    {"Bank_Bin", Bank_File_Name, true,
     [](const std::string& folder) {
         // The folder stands for Project_Dir/bin.
         return Compiled_Model().Write_Bank_File(Utf8_Of(Fs_Path(folder).parent_path()));
     }},
    {"CANopen_EDS", "Converter_CANopen.eds", false,
     [](const std::string& folder) {
         return Write_CANopen_EDS(Path_Join(folder, "Converter_CANopen.eds"), CANopen_Eds_Sources{}, Fixed_Time);
     }},
    {"DeviceNet_EDS", "Converter_DeviceNet.eds", false,
     [](const std::string& folder) {
         return Write_DeviceNet_EDS(Path_Join(folder, "Converter_DeviceNet.eds"), Fixed_Time);
     }},
    {"Job_File", Job_File_Name, false,
     [](const std::string& folder) {
         return Compile_XML_Parameter(State_In(folder), "192.168.2.205", Update_Firmware_And_Configuration, true);
     }},
};

using namespace std::string_literals;

// Bytes no writer produces, a NUL and a high byte among them.
void PrintTo(const Writer_Case& w, std::ostream* out)
{
    *out << w.Name;
}

// The s suffix keeps the whole literal, so the NUL and the bytes after it are part of the string.
const std::string Old_Bytes = "old contents that no writer produces\r\n\0\xFF\x01"s;

std::string Read_Bytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    // Binary mode keeps CR LF and NUL unchanged; a file that cannot be opened reads as an empty
    // string.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Compared without printing the bytes: a failure would dump a whole bank.bin.
::testing::AssertionResult Holds_Old_Bytes(const std::string& path)
{
    const std::string bytes = Read_Bytes(path);
    if (bytes == Old_Bytes)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " no longer holds the old bytes (" << bytes.size() << " bytes now)";
}

void Write_Bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary);
    // Opening for output truncates any file already at path, and << writes all size() bytes, NUL
    // included.
    f << bytes;
}

// Every name in the folder, hidden ones included: a temporary file starts with a dot.
std::set<std::string> Names_In(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    // With the error_code overload, a missing folder or a plain file gives an empty set instead of
    // an exception.
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        names.insert(e.path().filename().string());
    return names;
}

// Root in a container, or a file system without permissions: the mode bits stop nothing.
bool Permissions_Enforced()
{
    static const bool enforced = [] {
        test::Temp_Folder t;
        const std::string locked = t.Make_Dir("locked");
        // Read and search for everyone and write for no one, so nothing can be created in the
        // folder.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        const std::string probe = Path_Join(locked, "probe");
        // O_EXCL makes the open fail if the probe already exists, so success means this process
        // made a file where the mode bits forbid it.
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
        }
        // Owner rights come back before the Temp_Folder is destroyed, so the folder can be
        // removed; the answer is kept in the static for the whole run.
        fs::permissions(locked, fs::perms::owner_all, fs::perm_options::add);
        return fd < 0;
    }();
    return enforced;
}

// Gives the owner its rights back, so that the temporary folder can be removed.
struct Permissions_Restorer {
    std::string Path;
    ~Permissions_Restorer()
    {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing, even if the path is already
        // gone.
        fs::permissions(Path, fs::perms::owner_all, fs::perm_options::add, ec);
    }
};

struct Fault_Hook_Guard {
    // Clears the hook at the end of scope, also when a failed ASSERT ends the test early, so later
    // tests write without a fault.
    ~Fault_Hook_Guard() { Set_Atomic_Write_Fault_Hook(nullptr); }
};

class No_Lost_Files : public ::testing::TestWithParam<Writer_Case> {
protected:
    // The target's folder, with the old file written in it.
    std::string Folder_With_Old_File()
    {
        // "project/bin" makes the folder's parent the project folder, which is what the Bank_Bin
        // row hands to its writer.
        const std::string folder = Temp.Make_Dir("project/bin");
        Write_Bytes(Target_In(folder), Old_Bytes);
        return folder;
    }

    std::string Target_In(const std::string& folder) const { return Path_Join(folder, GetParam().File_Name); }

    // The failure told the user which file it is about.
    void Expect_Names_File(const Io_Result& r, const std::string& folder) const
    {
        EXPECT_FALSE(r.Ok);
        EXPECT_NE(r.Error.find(Target_In(folder)), std::string::npos) << r.Error;
    }

    // googletest makes a new fixture for each test, so every test has its own temporary folder.
    test::Temp_Folder Temp;
};

TEST_P(No_Lost_Files, Writes_The_Target_And_Nothing_Else)
{
    const std::string folder = Folder_With_Old_File();
    Io_Result r = GetParam().Write(folder);
    ASSERT_TRUE(r.Ok) << r.Error;
    const std::string bytes = Read_Bytes(Target_In(folder));
    EXPECT_FALSE(bytes.empty());
    // EXPECT_TRUE rather than EXPECT_NE, so a failure does not print both byte strings.
    EXPECT_TRUE(bytes != Old_Bytes);
    // Only the target is left, so any temporary file the writer made has been removed.
    EXPECT_EQ(Names_In(folder), std::set<std::string>{GetParam().File_Name});
}

TEST_P(No_Lost_Files, Interrupted_Write_Keeps_The_Old_File)
{
    Fault_Hook_Guard guard;
    const std::string folder = Folder_With_Old_File();
    std::string temp_seen;
    std::string temp_bytes;
    // The hook receives the temporary file's path. Returning false makes the write fail at that
    // point, which the test then expects.
    Set_Atomic_Write_Fault_Hook([&](const std::string& temp) {
        temp_seen = temp;
        temp_bytes = Read_Bytes(temp);
        return false;
    });
    Io_Result r = GetParam().Write(folder);
    Expect_Names_File(r, folder);
    // The new content had been written in full beside the target when the failure struck.
    EXPECT_EQ(fs::path(temp_seen).parent_path(), fs::path(folder));
    EXPECT_FALSE(temp_bytes.empty());
    EXPECT_TRUE(Holds_Old_Bytes(Target_In(folder)));
    // The temporary file the hook saw is gone after the failure.
    EXPECT_EQ(Names_In(folder), std::set<std::string>{GetParam().File_Name});
}

TEST_P(No_Lost_Files, Interrupted_First_Write_Leaves_No_File)
{
    Fault_Hook_Guard guard;
    const std::string folder = Temp.Make_Dir("project/bin");
    Set_Atomic_Write_Fault_Hook([](const std::string&) { return false; });
    Io_Result r = GetParam().Write(folder);
    Expect_Names_File(r, folder);
    // With no old file, a failed first write leaves neither a partial target nor a temporary file.
    EXPECT_EQ(Names_In(folder), std::set<std::string>{});
}

TEST_P(No_Lost_Files, Read_Only_Folder_Changes_Nothing)
{
    if (!Permissions_Enforced())
        GTEST_SKIP() << "permission bits do not stop writes here (running as root)";
    const std::string folder = Folder_With_Old_File();
    // Made before the write bits are removed, so they come back however the test ends and Temp can
    // remove the folder.
    Permissions_Restorer restore{folder};
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // No file can be created in the folder, so the writer has no place for its temporary file.
    Io_Result r = GetParam().Write(folder);
    Expect_Names_File(r, folder);
    EXPECT_TRUE(Holds_Old_Bytes(Target_In(folder)));
    EXPECT_EQ(Names_In(folder), std::set<std::string>{GetParam().File_Name});
}

// Judged on the mode bits, so it holds for root as well.
TEST_P(No_Lost_Files, Read_Only_Target_Changes_Nothing)
{
    const std::string folder = Folder_With_Old_File();
    const std::string target = Target_In(folder);
    Permissions_Restorer restore{target};
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Io_Result r = GetParam().Write(folder);
    Expect_Names_File(r, folder);
    EXPECT_NE(r.Error.find("read-only"), std::string::npos) << r.Error;
    EXPECT_TRUE(Holds_Old_Bytes(target));
    // The writer must not change the mode bits to get through. Masking with perms::all leaves the
    // set-user-ID, set-group-ID and sticky bits out of the comparison.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Names_In(folder), std::set<std::string>{GetParam().File_Name});
}

TEST_P(No_Lost_Files, Target_That_Is_A_Folder_Changes_Nothing)
{
    const std::string folder = Temp.Make_Dir("project/bin");
    const std::string target = Target_In(folder);
    // A folder takes the target's name and holds a file of its own, which must survive untouched.
    fs::create_directory(target);
    Write_Bytes(Path_Join(target, "inside.txt"), Old_Bytes);
    Io_Result r = GetParam().Write(folder);
    Expect_Names_File(r, folder);
    EXPECT_NE(r.Error.find("folder"), std::string::npos) << r.Error;
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_TRUE(Holds_Old_Bytes(Path_Join(target, "inside.txt")));
    EXPECT_EQ(Names_In(folder), std::set<std::string>{GetParam().File_Name});
    EXPECT_EQ(Names_In(target), std::set<std::string>{"inside.txt"});
}

TEST_P(No_Lost_Files, Missing_Folder_Is_Named_Or_Made)
{
    // Neither project nor project/bin exists; only Temp.Dir() does.
    const std::string folder = Path_Join(Temp.Dir(), "project/bin");
    Io_Result r = GetParam().Write(folder);
    if (GetParam().Makes_Its_Folder) {
        // Bank_Bin is the only row with Makes_Its_Folder set, and it must create both missing
        // folders before writing its file.
        ASSERT_TRUE(r.Ok) << r.Error;
        EXPECT_EQ(Names_In(folder), std::set<std::string>{GetParam().File_Name});
        return;
    }
    Expect_Names_File(r, folder);
    EXPECT_NE(r.Error.find("does not exist"), std::string::npos) << r.Error;
    // A writer that fails must not leave the folder behind either.
    EXPECT_FALSE(fs::exists(folder));
}

TEST_P(No_Lost_Files, Folder_That_Is_A_File_Changes_Nothing)
{
    const std::string project = Temp.Make_Dir("project");
    const std::string folder = Path_Join(project, "bin");
    // "bin" is a plain file holding the old bytes, in the place where the writers expect their
    // folder.
    Write_Bytes(folder, Old_Bytes);
    Io_Result r = GetParam().Write(folder);
    Expect_Names_File(r, folder);
    EXPECT_NE(r.Error.find("folder"), std::string::npos) << r.Error;
    EXPECT_TRUE(Holds_Old_Bytes(folder));
    // Nothing new appears beside it, neither a folder nor a temporary file.
    EXPECT_EQ(Names_In(project), std::set<std::string>{"bin"});
}

#ifdef __linux__
// A small tmpfs of the test's own, filled up before the write. Needs root and a kernel that
// lets this process mount; elsewhere the test is skipped.
class Full_Disk : public No_Lost_Files {
protected:
    void SetUp() override
    {
        // A GTEST_SKIP in SetUp skips the test body, but TearDown still runs, which is why
        // TearDown checks Mounted.
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a tmpfs needs root";
        Mount_Point = Temp.Make_Dir("disk");
        // A 64 KiB tmpfs, small enough to fill quickly; MS_NOSUID and MS_NODEV keep set-user-ID
        // bits and device nodes in it from taking effect.
        if (::mount("tmpfs", Mount_Point.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0)
            GTEST_SKIP() << "a tmpfs cannot be mounted here: " << std::strerror(errno);
        Mounted = true;
    }
    void TearDown() override
    {
        // TearDown runs before the Temp member is destroyed, so the mount is gone before the
        // folder under it is removed. A lazy detach is the fallback when a plain unmount fails.
        if (Mounted && ::umount2(Mount_Point.c_str(), 0) != 0)
            ::umount2(Mount_Point.c_str(), MNT_DETACH);
    }

    // Writes until the file system refuses another byte.
    static void Fill(const std::string& path)
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        const std::string block(4096, 'F');
        std::size_t total = 0;
        for (;;) {
            const ssize_t w = ::write(fd, block.data(), block.size());
            // A short write is added to total and the loop goes on; 0 or -1 (such as ENOSPC) ends
            // it.
            if (w <= 0)
                break;
            total += static_cast<std::size_t>(w);
            // The 1 MiB cap ends the loop if the size limit is not enforced.
            ASSERT_LT(total, 1024u * 1024u) << "the tmpfs does not fill up";
        }
        ::fsync(fd);
        ::close(fd);
    }

    std::string Mount_Point;
    bool Mounted = false;
};

TEST_P(Full_Disk, Keeps_The_Old_File_And_Says_So)
{
    const std::string folder = Path_Join(Mount_Point, "bin");
    fs::create_directory(folder);
    // The old file is written before the disk is filled, so it exists and already holds its space.
    Write_Bytes(Target_In(folder), Old_Bytes);
    Fill(Path_Join(folder, "filler"));
    Io_Result r = GetParam().Write(folder);
    Expect_Names_File(r, folder);
    // The message must carry the system's text for a full disk.
    EXPECT_NE(r.Error.find("No space left"), std::string::npos) << r.Error;
    EXPECT_TRUE(Holds_Old_Bytes(Target_In(folder)));
    EXPECT_EQ(Names_In(folder), (std::set<std::string>{GetParam().File_Name, "filler"}));

    // Once there is room again the same write goes through.
    fs::remove(Path_Join(folder, "filler"));
    // After the filler is removed the same writer succeeds, so the earlier failure came from the
    // lack of space alone.
    r = GetParam().Write(folder);
    EXPECT_TRUE(r.Ok) << r.Error;
    EXPECT_FALSE(Holds_Old_Bytes(Target_In(folder)));
    EXPECT_EQ(Names_In(folder), std::set<std::string>{GetParam().File_Name});
}

// Each case is named after Writer_Case::Name, giving names such as
// Writers/Full_Disk.Keeps_The_Old_File_And_Says_So/ParGen.
INSTANTIATE_TEST_SUITE_P(Writers, Full_Disk, ::testing::ValuesIn(Writers),
                         [](const ::testing::TestParamInfo<Writer_Case>& info) { return info.param.Name; });
#endif

INSTANTIATE_TEST_SUITE_P(Writers, No_Lost_Files, ::testing::ValuesIn(Writers),
                         [](const ::testing::TestParamInfo<Writer_Case>& info) { return info.param.Name; });

} // namespace
} // namespace zvz
