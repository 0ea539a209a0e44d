#include <gtest/gtest.h>

#include <string>

#include "core/app/version_check.h"

using zvz::Http_Reply;

namespace {

// ---- Conv_Version ----------------------------------------------------------------------

struct Version_Case {
    const char* Text;
    int Value;
};

class Conv_Version_Test : public ::testing::TestWithParam<Version_Case> {};

TEST_P(Conv_Version_Test, JoinsFirstThirdFourthAndFifthCharacters)
{
    EXPECT_EQ(zvz::Conv_Version(GetParam().Text), GetParam().Value) << '"' << GetParam().Text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Conv_Version_Test,
    ::testing::Values(Version_Case{"2.002", 2002}, Version_Case{"VER. 2.003", 2003}, Version_Case{"VER. 0.000", 0},
                      Version_Case{"2.010", 2010}, Version_Case{"VER.   2.010  ", 2010},
                      // the 2nd character is skipped whatever it is
                      Version_Case{"2x002", 2002},
                      Version_Case{"2\xC3\xA9"
                                   "002",
                                   2002},
                      // the joined characters (1, point, 0, 0) are no integer
                      Version_Case{"VER. 12.003", -1}, Version_Case{"VER. 2.0", -1}, Version_Case{"", -1},
                      Version_Case{"VER.", -1}, Version_Case{"VER. ", -1}, Version_Case{"VER. a.bcd", -1},
                      // only the text after the first blank counts
                      Version_Case{"A B 2.003", -1}, Version_Case{"VERSION:2.003", -1},
                      // characters beyond the fifth are not read
                      Version_Case{"2.0031", 2003},
                      // the joined text is integer text, with its sign and hexadecimal prefix
                      Version_Case{"$.1A0", 0x1A0}, Version_Case{"-.001", -1}, Version_Case{"+.123", 123}));

// ---- the reply rule of the version check -----------------------------------------------

struct Reply_Case {
    const char* Reply;
    bool Newer;
};

class Reply_Test : public ::testing::TestWithParam<Reply_Case> {};

TEST_P(Reply_Test, IsNewerOnlyAboveTheProgramVersion)
{
    EXPECT_EQ(zvz::Is_Newer_Version(GetParam().Reply), GetParam().Newer) << '"' << GetParam().Reply << '"';
}

INSTANTIATE_TEST_SUITE_P(Replies, Reply_Test,
                         ::testing::Values(Reply_Case{"VER. 2.003", true}, Reply_Case{"VER. 2.002", false},
                                           Reply_Case{"VER. 2.001", false}, Reply_Case{"ver. 0.000", false},
                                           Reply_Case{"VER. 0.000", false}, Reply_Case{"  Ver. 0.000\r\n", false},
                                           Reply_Case{"2.010", true}, Reply_Case{"VER. 12.003", false},
                                           Reply_Case{"VER. 2.0", false}, Reply_Case{"", false},
                                           Reply_Case{" \r\n\t", false}, Reply_Case{"VER. 3.000\r\n", true},
                                           Reply_Case{"\r\nVER. 2.100 ", true}, Reply_Case{"VER. 9.99", false}));

// ---- the request -----------------------------------------------------------------------

TEST(Version_Request_Test, IsAPlainHttp10GetWithTheAcceptHeaderAndNoCookie)
{
    std::string r = zvz::Version_Request("www.example.com");
    EXPECT_EQ(r.substr(0, r.find("\r\n")), "GET /home/download/GetversionSW.asp?nomesw=SW40925 HTTP/1.0");
    EXPECT_NE(r.find("\r\nHost: www.example.com\r\n"), std::string::npos);
    EXPECT_NE(r.find("\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"),
              std::string::npos);
    EXPECT_EQ(r.find("Cookie"), std::string::npos);
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r.substr(r.size() - 4), "\r\n\r\n");
    EXPECT_EQ(r.find("\r\n\r\n"), r.size() - 4);
}

// ---- the reply -------------------------------------------------------------------------

struct Http_Case {
    const char* Name;
    std::string Raw;
    bool Closed;
    Http_Reply::State Result;
    std::string Body;
};

class Http_Reply_Test : public ::testing::TestWithParam<Http_Case> {};

TEST_P(Http_Reply_Test, AcceptsOnlyA2xxBody)
{
    const Http_Case& c = GetParam();
    Http_Reply r = zvz::Parse_Http_Reply(c.Raw, c.Closed);
    EXPECT_EQ(r.Result, c.Result) << c.Name;
    if (c.Result == Http_Reply::State::Ok) {
        EXPECT_EQ(r.Body, c.Body) << c.Name;
    }
}

constexpr auto Ok = Http_Reply::State::Ok;
constexpr auto Failed = Http_Reply::State::Failed;
constexpr auto Incomplete = Http_Reply::State::Incomplete;

INSTANTIATE_TEST_SUITE_P(
    Replies, Http_Reply_Test,
    ::testing::Values(
        Http_Case{"body till close", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\nVER. 2.003", true, Ok,
                  "VER. 2.003"},
        Http_Case{"open without length", "HTTP/1.0 200 OK\r\n\r\nVER. 2.0", false, Incomplete, ""},
        Http_Case{"length reached", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nVER. 2.003", false, Ok, "VER. 2.003"},
        Http_Case{"bytes past length", "HTTP/1.1 200 OK\r\ncontent-length: 3\r\n\r\n2.0031", false, Ok, "2.0"},
        Http_Case{"length not reached", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nVER.", false, Incomplete, ""},
        Http_Case{"closed short of length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nVER.", true, Failed, ""},
        Http_Case{"bad length", "HTTP/1.1 200 OK\r\nContent-Length: ten\r\n\r\nVER. 2.003", true, Failed, ""},
        Http_Case{"bare LF lines", "HTTP/1.0 200 OK\nServer: x\n\n2.010\n", true, Ok, "2.010\n"},
        Http_Case{"empty body", "HTTP/1.0 204 No Content\r\n\r\n", true, Ok, ""},
        Http_Case{"server error", "HTTP/1.0 500 Internal Server Error\r\n\r\nVER. 9.999", true, Failed, ""},
        Http_Case{"error seen before the end", "HTTP/1.0 500 Internal", false, Incomplete, ""},
        Http_Case{"error decided on its first line", "HTTP/1.0 404 Not Found\r\n", false, Failed, ""},
        Http_Case{"redirect", "HTTP/1.0 302 Found\r\nLocation: /x\r\n\r\nVER. 9.999", true, Failed, ""},
        Http_Case{"no status line", "VER. 2.003", true, Failed, ""},
        Http_Case{"not HTTP", "HELLO 200 OK\r\n\r\nVER. 2.003", true, Failed, ""},
        Http_Case{"status of four digits", "HTTP/1.0 2000 OK\r\n\r\nVER. 2.003", true, Failed, ""},
        Http_Case{"headers cut off", "HTTP/1.0 200 OK\r\nServer: x\r\n", true, Failed, ""},
        Http_Case{"nothing at all", "", true, Failed, ""},
        Http_Case{"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\na\r\nVER. 2.003\r\n0\r\n\r\n", true,
                  Failed, ""}),
    [](const ::testing::TestParamInfo<Http_Case>& info) {
        std::string name;
        for (const char* p = info.param.Name; *p; ++p)
            name += (*p == ' ') ? '_' : *p;
        return name;
    });

} // namespace
