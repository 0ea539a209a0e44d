// The version service's reply as the network delivers it: the HTTP reader, open and closed,
// then the version rule on its body and on the raw bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/app/version_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view raw(reinterpret_cast<const char*>(data), size);
    for (bool closed : {false, true}) {
        zvz::Http_Reply reply = zvz::Parse_Http_Reply(raw, closed);
        if (reply.Result == zvz::Http_Reply::State::Ok)
            (void)zvz::Is_Newer_Version(reply.Body);
    }
    (void)zvz::Is_Newer_Version(raw);
    (void)zvz::Conv_Version(raw);
    return 0;
}
