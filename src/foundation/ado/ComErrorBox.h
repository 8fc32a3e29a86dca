#pragma once
#include "platform/ComError.h"

/// The one report of a failed call into the data and XML layers: a box with the error's source
/// and description and the support site. Returns when the user dismisses it.
void ShowComError(const ado::ComError& error);
