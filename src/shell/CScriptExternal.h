#pragma once
#include <functional>

#include "foundation/browser/IScriptExternal.h"

class IExternalTarget;

/// The object every page of the program reaches as window.external: 32 methods with fixed
/// dispatch identifiers (ExternalMethods) that post commands to the main window, call its view,
/// or hand the call to the drilling or word test window.
class CScriptExternal : public IScriptExternal {
public:
    /// Gives the running program's target, or nullptr while the main window is not there yet
    /// or is going away; calls then do nothing.
    using TargetLookup = std::function<IExternalTarget*()>;

    explicit CScriptExternal(TargetLookup target);

    /// False for an identifier that names no method and for arguments that fail the method's
    /// test; true for every method that ran, even one whose window is not open.
    bool Invoke(int dispId, const std::vector<ScriptValue>& args) override;

private:
    TargetLookup m_target;
};
