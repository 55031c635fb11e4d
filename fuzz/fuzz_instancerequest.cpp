// Reads arbitrary bytes as what a second start sent on the instance
// socket. A request that is read encodes back to exactly the bytes
// received, and without its last byte it is still incomplete.
#include "shell/core/CInstanceRequest.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray received(reinterpret_cast<const char*>(data), qsizetype(size));
    CInstanceRequest request;
    if (CInstanceRequest::Read(received, request) != CInstanceRequest::ReadResult::Complete)
        return 0;
    if (request.Encode() != received
        || CInstanceRequest::Read(received.chopped(1), request)
               != CInstanceRequest::ReadResult::Incomplete)
        std::abort();
    return 0;
}
