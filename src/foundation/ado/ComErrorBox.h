#pragma once
#include "platform/ComError.h"

/// The one report of a failed call into the data and XML layers: a box with the error's source
/// and description and the support site, OK button only, the application's title as caption.
/// Returns when the user dismisses it.
void ShowComError(const ado::ComError& error);

/// The failure of a call on an object that is missing: it gives no source and no description.
ado::ComError NullObjectError();
