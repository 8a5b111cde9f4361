// libFuzzer entry: arbitrary bytes as a journal of the year's inputs, read both ways.
#include "journal_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vardo::fuzzJournalOnce(data, size);
    return 0;
}
