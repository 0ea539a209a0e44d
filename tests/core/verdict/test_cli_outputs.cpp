// The commands' outputs: never over a project's own file, and a report that could not be
// written is an error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "../compiler/compile_test_util.h"
#include "core/common/file_io.h"
#include "core/common/file_names.h"

namespace zvz::test {
namespace {

// Runs the command through the shell and returns its exit status. It returns -1 when the command
// did not end by exiting, for instance by a signal.
int Status_Of(const std::string& command)
{
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Wraps the text in single quotes so a path with spaces reaches the command line as one argument.
std::string Quote(const std::string& s)
{
    return "'" + s + "'";
}

// A project the commands accept, so any refusal seen in these tests comes from the output path,
// not the content.
struct Sound_Project : Temp_Project {
    Sound_Project()
    {
        Write(ParGen_File_Name, ParGen_File("<CAN_ID_DEV>5</CAN_ID_DEV>"));
        Write(SDO_Server_File_Name, SDO_File(Server_Row(1), ""));
        Write(SDO_Client_File_Name, SDO_File("", ""));
        Write(PDO_File_Name, PDO_File(PDO_Row(1, false), ""));
    }
    std::string Cli(const std::string& args) const { return Quote(ZVZ_CLI) + " " + args; }
};

TEST(Cli_Outputs, ProjectFilesAreNeverOutputs)
{
    const Sound_Project p;
    const std::string dir = Quote(p.Dir_Text());
    for (const char* own : {PDO_File_Name, ParGen_File_Name, SDO_Server_File_Name, SDO_Client_File_Name}) {
        const std::string path = (p.Dir / own).string();
        std::string before;
        Read_File(path, before);
        const std::string err = (p.Dir / "bin" / "err.txt").string();
        // Each project file is offered as the output of both commands that write a file: the
        // CANopen EDS and the compiled bank.
        for (const std::string& args :
             {"eds canopen " + dir + " " + Quote(path), "compile " + dir + " -o " + Quote(path)}) {
            // Exit status 1 means refused. Standard error goes to a file so the message can be
            // checked, and the file named as output must be byte for byte as before.
            EXPECT_EQ(Status_Of(p.Cli(args) + " >/dev/null 2>" + Quote(err)), 1) << args;
            std::string message, after;
            Read_File(err, message);
            Read_File(path, after);
            EXPECT_NE(message.find("project's own file"), std::string::npos) << message;
            EXPECT_EQ(after, before) << args;
        }
    }
}

TEST(Cli_Outputs, UnwritableStandardOutputIsAnError)
{
    const Sound_Project p;
    const std::string dir = Quote(p.Dir_Text());
    const std::string eds = Quote((p.Dir / "out.eds").string());
    for (const std::string& args : {"check " + dir, "compile " + dir, "eds canopen " + dir + " " + eds,
                                    "eds devicenet " + eds, std::string("strings")}) {
        // Standard output is sent to /dev/null, where writes succeed, so the command itself exits
        // 0.
        EXPECT_EQ(Status_Of(p.Cli(args) + " >/dev/null 2>&1"), 0) << args;
        // Writes to /dev/full always fail, so a report that cannot be written must turn the same
        // command's success into exit status 1.
        EXPECT_EQ(Status_Of(p.Cli(args) + " >/dev/full 2>/dev/null"), 1) << args;
    }
}

} // namespace
} // namespace zvz::test
