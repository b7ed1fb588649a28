// How the C library's allocator treats the large buffers of a rebuild.
#pragma once

namespace sorvanta {

// Every rebuild frees a listing of megabytes and asks for one of about the
// same size again. glibc hands such blocks to the system and maps them
// afresh, so each rebuild faults every page of them in again; this keeps
// blocks up to 32 MB in the process for the next rebuild. Larger ones (the
// listing of a million files) still go back when freed. Elsewhere it does
// nothing.
void keepLargeBuffersForReuse();

} // namespace sorvanta
