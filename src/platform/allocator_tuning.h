// How the C library's allocator treats the large buffers of a rebuild.
#pragma once

namespace sorvanta {

// Every rebuild frees a listing of megabytes and asks for one of about the
// same size again. glibc hands such blocks to the system and maps them
// afresh, so each rebuild faults every page of them in again; this keeps
// blocks up to 32 MB in the process for the next rebuild. Larger ones (the
// listing of a million files) still go back when freed. glibc also gives
// every new thread an arena of its own, up to eight a core, and memory freed
// in one is not reused by another: the sort's threads left their arenas
// holding tens of megabytes that the next rebuild did not reuse. Two arenas
// keep the window flat over rebuilds and cost a listing no measurable time.
// Elsewhere it does nothing.
void keepLargeBuffersForReuse();

} // namespace sorvanta
