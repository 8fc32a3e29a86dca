/*
 * Holds one process-wide player pointer without owning it; Install returns the previous one for
 * restoring.
 */
#include "foundation/ado/IPronouncer.h"

namespace {

IPronouncer* s_installed = nullptr;

} // namespace

IPronouncer* IPronouncer::Installed()
{
    return s_installed;
}

IPronouncer* IPronouncer::Install(IPronouncer* pronouncer)
{
    IPronouncer* previous = s_installed;
    s_installed = pronouncer;
    return previous;
}
