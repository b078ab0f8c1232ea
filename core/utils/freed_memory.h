#pragma once

namespace lumora {

// Gives the memory that a large answer left free back to the system. The C
// library keeps freed blocks in its heap for reuse; after a thousand records
// were read from JSON that is several megabytes the window never needs again.
void returnFreedMemory();

} // namespace lumora
