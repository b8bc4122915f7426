// Linked into the build of lumenfold-host made for the tests: every
// temporary file has its name from the start, as where the system makes no
// unnamed files, so that the tests reach that way on any system.

#include "host/Output.h"

namespace {

const bool named = (host::UseNamedTemporaryFiles(true), true);

}  // namespace
