// Reading a large device EDS: 5,000 objects in about 2 MB, as the object browser and the
// objects command do on every open.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/objdict/eds_reader.h"

namespace {

using namespace zvz;

// Every fifth object a RECORD of four sub-objects, the rest VARs; names long enough, and the
// keys a real device file carries, to reach the size of a large device's file.
std::string Large_Eds(int objects)
{
    std::string text =
        "[FileInfo]\r\nFileName=large.eds\r\n\r\n[ManufacturerObjects]\r\nSupportedObjects=" + std::to_string(objects) +
        "\r\n";
    char buf[512];
    for (int i = 0; i < objects; ++i) {
        std::snprintf(buf, sizeof buf, "%d=0x%04X\r\n", i + 1, 0x2000 + i);
        text += buf;
    }
    for (int i = 0; i < objects; ++i) {
        const int index = 0x2000 + i;
        if (i % 5 == 0) {
            std::snprintf(buf, sizeof buf,
                          "\r\n[%04X]\r\nParameterName=Process data record number %d of the device\r\n"
                          "ObjectType=0x9\r\nSubNumber=4\r\n",
                          index, i);
            text += buf;
            for (int s = 0; s < 4; ++s) {
                std::snprintf(
                    buf, sizeof buf,
                    "\r\n[%04Xsub%X]\r\nParameterName=Channel %d value of process data record %d\r\nObjectType=0x7\r\n"
                    "DataType=0x%04X\r\nAccessType=%s\r\nDefaultValue=$NODEID+0x%X\r\nPDOMapping=%d\r\nObjFlags=0\r\n",
                    index, s, s, i, s == 0 ? 5 : 7, s == 0 ? "ro" : "rw", s * 0x100, s ? 1 : 0);
                text += buf;
            }
        } else {
            std::snprintf(
                buf, sizeof buf,
                "\r\n[%04X]\r\nParameterName=Application parameter number %d with a descriptive name and its unit\r\n"
                "ObjectType=0x7\r\nDataType=0x0007\r\nAccessType=rww\r\nDefaultValue=0x%08X\r\n"
                "LowLimit=0x00000000\r\nHighLimit=0x7FFFFFFF\r\nPDOMapping=1\r\nObjFlags=0\r\n; comment line %d of the "
                "generated device file\r\n",
                index, i, i * 7, i);
            text += buf;
        }
    }
    return text;
}

void BM_Read_Large_Eds(benchmark::State& state)
{
    const std::string text = Large_Eds(5000);
    for (auto _ : state) {
        Object_Dictionary dict;
        const Eds_Read_Result r = Read_Object_Dictionary(text, "large.eds", dict, 5);
        if (!r.Ok || dict.Objects.size() != 5000)
            state.SkipWithError(r.Error.c_str());
        benchmark::DoNotOptimize(dict);
    }
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
// CPU time is the figure to compare on a shared machine; wall time is reported beside it.
BENCHMARK(BM_Read_Large_Eds)->Unit(benchmark::kMillisecond);

} // namespace
