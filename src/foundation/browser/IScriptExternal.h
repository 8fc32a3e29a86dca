#pragma once
#include <vector>

#include "foundation/browser/ScriptValue.h"

/// The object pages reach as window.external. The bridge has already matched the method name
/// and its argument test; Invoke runs the method of that dispatch identifier.
class IScriptExternal {
public:
    virtual ~IScriptExternal() = default;
    /// False when the identifier names no method.
    virtual bool Invoke(int dispId, const std::vector<ScriptValue>& args) = 0;
};
