#pragma once

struct sqlite3;

namespace ado {

/// Registers on the connection the Jet functions that stored queries and users' criteria call:
/// Year, Month, Day, DateSerial, Now, Mid, Trim, and jet_left / jet_right, which stand for Left
/// and Right (see RewriteJetSql). Dates are read as ISO text or OLE day numbers; DateSerial and
/// Now give ISO text. A Null argument gives Null. Characters are counted as code points. The
/// program's own jet_daynumber(date) gives a date's whole days from Jet's day 0 (Null for a value
/// that is no date).
void RegisterJetFunctions(sqlite3* db);

} // namespace ado
