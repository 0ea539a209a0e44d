// What an atomic write may replace: regular files only, a link's target rather than the link,
// never a project's own file as an output; and what a killed write leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/temp_folder.h"
#include "core/common/file_io.h"
#include "core/common/file_names.h"
#include "core/editors/project_verdict.h"

namespace zvz::test {
namespace {
namespace fs = std::filesystem;

std::string Read(const std::string& path)
{
    std::string bytes;
    Read_File(path, bytes);
    return bytes;
}

std::vector<std::string> Names_In(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

enum class Special { Folder, Fifo, Socket, Device };

void PrintTo(Special s, std::ostream* os)
{
    static const char* const names[] = {"Folder", "Fifo", "Socket", "Device"};
    *os << names[static_cast<int>(s)];
}

class Special_Target : public ::testing::TestWithParam<Special> {};

// Each parameter puts a non-regular node at the target path. The write must fail with an error
// that names the path, leave the node's file type unchanged, and leave no other entry in the
// folder.
TEST_P(Special_Target, IsRefusedAndLeftAsItWas)
{
    Temp_Folder dir;
    std::string path = dir.Path("target");
    // -1 means there is no socket to close after the write.
    int socket_fd = -1;
    switch (GetParam()) {
    case Special::Folder:
        dir.Make_Dir("target");
        break;
    case Special::Fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
    case Special::Socket: {
        // Binding creates the socket file at the path. The bound descriptor stays open until after
        // the write, so the node exists for the whole call.
        socket_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        // Strictly less than sun_path, so strcpy has room for the terminating NUL.
        ASSERT_LT(path.size(), sizeof a.sun_path);
        std::strcpy(a.sun_path, path.c_str());
        ASSERT_EQ(::bind(socket_fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        break;
    }
    case Special::Device:
        // The device is the system's /dev/null rather than a node in the temporary folder. That is
        // why the folder listing check below is skipped for it.
        path = "/dev/null";
        break;
    }
    // Recorded before the write so that the comparison after it shows the node was neither
    // replaced nor removed.
    const fs::file_type before = fs::status(path).type();
    const Io_Result r = Write_File_Atomic(path, "bytes");
    if (socket_fd >= 0)
        ::close(socket_fd);
    EXPECT_FALSE(r.Ok);
    // The streamed error text is shown when the check fails.
    EXPECT_NE(r.Error.find(path), std::string::npos) << r.Error;
    EXPECT_EQ(fs::status(path).type(), before);
    if (GetParam() != Special::Device) {
        // Only the node remains, so a refused write leaves no temporary file behind.
        EXPECT_EQ(Names_In(dir.Dir()), std::vector<std::string>{"target"});
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Special_Target,
                         ::testing::Values(Special::Folder, Special::Fifo, Special::Socket, Special::Device));

// Also through a link to a device: the link is followed, and what it names is not a file.
TEST(Write_Targets, LinkToDeviceIsRefused)
{
    // The link lives in the temporary folder but names /dev/null. Writing through it must be
    // refused without turning the link into a regular file or touching the device.
    Temp_Folder dir;
    const std::string link = dir.Path("null.eds");
    fs::create_symlink("/dev/null", link);
    EXPECT_FALSE(Write_File_Atomic(link, "bytes").Ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(Write_Targets, LinkStaysAndItsTargetIsReplaced)
{
    // chain.xml points to link.xml, which points to real/file.xml. Both links are relative, so
    // each hop resolves from the folder the link sits in.
    Temp_Folder dir;
    dir.Make_Dir("real");
    const std::string target = dir.Write("real/file.xml", "old");
    ::chmod(target.c_str(), 0640);
    const std::string link = dir.Path("link.xml");
    fs::create_symlink("real/file.xml", link); // relative, as users make them
    const std::string chain = dir.Path("chain.xml");
    fs::create_symlink("link.xml", chain);

    // Written through two hops. Both links must survive as links, and only the final file gets the
    // new bytes.
    ASSERT_TRUE(Write_File_Atomic(chain, "new").Ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(chain));
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0640));
    // Nothing besides the target is left in its folder.
    EXPECT_EQ(Names_In(dir.Path("real")), std::vector<std::string>{"file.xml"});
}

TEST(Write_Targets, DanglingLinkCreatesItsTarget)
{
    // The link names a file that does not exist yet. The write must create made.xml beside the
    // link and keep link.xml a link.
    Temp_Folder dir;
    const std::string link = dir.Path("link.xml");
    fs::create_symlink("made.xml", link);
    ASSERT_TRUE(Write_File_Atomic(link, "new").Ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(dir.Path("made.xml")), "new");
}

TEST(Write_Targets, LongestNameIsWritten)
{
    Temp_Folder dir;
    // 246 'n' characters plus ".eds" make a 250-byte name.
    const std::string path = dir.Path(std::string(246, 'n') + ".eds"); // 250 bytes
    ASSERT_TRUE(Write_File_Atomic(path, "one").Ok);
    // The second write replaces an existing file of that name. Exactly one entry afterwards shows
    // that no temporary file outlived either write.
    ASSERT_TRUE(Write_File_Atomic(path, "two").Ok);
    EXPECT_EQ(Read(path), "two");
    EXPECT_EQ(Names_In(dir.Dir()).size(), 1u);
}

// A writer killed between its temporary file and the rename leaves the file; the next write
// of the same target removes it, and leaves another target's alone.
TEST(Write_Targets, KilledWriteIsCleanedUpByTheNextWrite)
{
    Temp_Folder dir;
    const std::string path = dir.Write("bank.bin", "old");
    const std::string other = dir.Write("other.bin", "x");
    // One forked child per target. Each child's hook ends the process with _exit(9) inside
    // Write_File_Atomic. _exit skips destructors and atexit handlers, so the child's copy of the
    // folder object removes nothing and only the leftover files remain.
    for (const std::string& target : {path, other}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Set_Atomic_Write_Fault_Hook([](const std::string&) {
                ::_exit(9); // as if killed: no cleanup runs
                // Never reached after _exit. It only makes the lambda's deduced return type bool.
                return false;
            });
            // The result is ignored because the child never returns from this call.
            Write_File_Atomic(target, "half");
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Exit status 9 rather than 0 shows that the hook really ran, not that the write finished.
        ASSERT_EQ(WEXITSTATUS(status), 9);
    }
    // Four entries: the two targets plus one leftover temporary file for each.
    ASSERT_EQ(Names_In(dir.Dir()).size(), 4u);
    ASSERT_TRUE(Write_File_Atomic(path, "new").Ok);
    EXPECT_EQ(Read(path), "new");
    const std::vector<std::string> left = Names_In(dir.Dir());
    // Three entries: the write to bank.bin removed only its own leftover, and other.bin's stays.
    ASSERT_EQ(left.size(), 3u);
    // The other target's temporary file stays for that target's next write.
    ASSERT_TRUE(Write_File_Atomic(other, "y").Ok);
    EXPECT_EQ(Names_In(dir.Dir()), (std::vector<std::string>{"bank.bin", "other.bin"}));
}

TEST(Project_Output, OwnFilesAreRefusedAnyWayTheyAreNamed)
{
    // Project_Output_Fault must return a message naming the output for the project's own file
    // under every spelling, and an empty string for other files inside the project.
    Temp_Folder dir;
    const std::string project = dir.Make_Dir("P");
    dir.Write("P/PDO_CANopen.xml", "<x/>");
    // A relative link created in the parent folder, so it resolves to P/PDO_CANopen.xml from
    // there.
    fs::create_symlink("P/PDO_CANopen.xml", dir.Path("pdo_link.xml"));
    for (const std::string& out :
         {Path_Join(project, PDO_File_Name), dir.Path("P/../P/PDO_CANopen.xml"), dir.Path("pdo_link.xml"),
          Path_Join(project, ParGen_File_Name) /* not there yet: still the project's */}) {
        const std::string fault = Project_Output_Fault(project, out);
        EXPECT_NE(fault.find(out), std::string::npos) << out << ": " << fault;
    }
    EXPECT_EQ(Project_Output_Fault(project, Path_Join(project, "out.eds")), "");
    // A file in a subfolder of the project is a permitted output too.
    EXPECT_EQ(Project_Output_Fault(project, Path_Join(project, "bin/bank.bin")), "");
}

} // namespace
} // namespace zvz::test
