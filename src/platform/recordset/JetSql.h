#pragma once
#include <string>
#include <string_view>

namespace ado {

/// Rewrites the Jet forms a user's own criteria may hold into SQLite's dialect, outside of quoted
/// literals and identifiers: "text" strings become 'text', #date# literals become ISO text
/// literals, and the functions Left( and Right( (join keywords in SQLite) become jet_left( and
/// jet_right(. Everything else stays as it is. Throws ComError for a #literal# that is no date.
std::string RewriteJetSql(std::string_view sql);

} // namespace ado
