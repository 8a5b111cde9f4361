// libFuzzer entry: arbitrary bytes as a file of readings to import.
#include "import_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vardo::fuzzImportOnce(data, size);
    return 0;
}
