#pragma once

struct sqlite3;

namespace ado {

/// Registers on the connection the Jet functions that stored queries and users' criteria call:
/// Year, Month, Day, DateSerial, Now, Mid, Trim, and jet_left / jet_right, which stand for Left
/// and Right (see RewriteJetSql). Dates are read as ISO text or OLE day numbers; DateSerial and
/// Now give ISO text. A Null argument gives Null. Characters are counted as code points.
void RegisterJetFunctions(sqlite3* db);

} // namespace ado
