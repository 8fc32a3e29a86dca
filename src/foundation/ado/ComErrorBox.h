#pragma once
#include "platform/recordset/ComError.h"

/// The one report of a failed call into the data and XML layers: a box with the error's source
/// and description and the support site, OK button only, the application's title as caption.
/// Returns when the user dismisses it.
void ShowComError(const ado::ComError& error);

/// The failure of a call on an object that is missing: it gives no source and no description.
ado::ComError NullObjectError();

/// Runs call; true when it went through, false once its ComError has been shown.
template <typename Call>
bool CallShowingComError(Call&& call)
{
    try {
        call();
        return true;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}

/// Runs call and gives its result, or otherwise once its ComError has been shown.
template <typename Call, typename Result>
Result CallShowingComError(Call&& call, Result otherwise)
{
    try {
        return call();
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return otherwise;
    }
}
