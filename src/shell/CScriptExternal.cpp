/*
 * Dispatches script calls from the pages by their number. Invoke refuses unknown identifiers and
 * unfit arguments, then asks for the target, and then takes the first branch that fits: a posted
 * search, a posted command, a call handed to another window's external object, or a direct call on
 * the target. The target is looked up on each call and not kept.
 */
#include "shell/CScriptExternal.h"

#include "foundation/browser/ExternalMethods.h"
#include "platform/commands/CommandIds.h"
#include "shell/IExternalTarget.h"

namespace {

// The windows whose double click asks the main window to search the selection.
WindowKind SearchSelectionKind(int dispId)
{
    switch (dispId) {
    case 12346: return WK_TAISHA;
    case 12347: return WK_REDBOOK;
    case 12348: return WK_BARRON;
    case 12349: return WK_FREQUENCE;
    case 12350: return WK_MWDICT;
    case 12351: return WK_MWTHES;
    case 12352: return WK_PAPERTESTS;
    case 12353: return WK_RAINBOW;
    case 12355: return WK_MEMAID;
    case 12363: return WK_DRILLING;
    case 12379: return WK_DREYE;
    // WK_MAIN means that the identifier is no search request, and Invoke goes on to its next test.
    default: return WK_MAIN;
    }
}

int PostedCommand(int dispId)
{
    switch (dispId) {
    case 12370: return cmd::ID_PREVIOUS_WORD;
    case 12371: return cmd::ID_NEXT_WORD;
    case 12372:
    case 12378: return cmd::ID_PRONOUNCE;
    // Pause and Resume are the same switch of automatic navigation.
    case 12375:
    case 12376: return cmd::ID_AUTO_NAVIGATION;
    default: return 0;
    }
}

// 12363 is missing from the range because SearchSelectionKind claims it: it asks for a search from
// the drilling window.
bool IsDrillingMethod(int dispId) { return (dispId >= 12356 && dispId <= 12362) || dispId == 12364; }
bool IsWordTestMethod(int dispId) { return dispId >= 12365 && dispId <= 12367; }

} // namespace

CScriptExternal::CScriptExternal(TargetLookup target) : m_target(std::move(target)) {}

bool CScriptExternal::Invoke(int dispId, const std::vector<ScriptValue>& args)
{
    const ExternalMethods::Method* method = ExternalMethods::FindById(dispId);
    // This test comes before any use of the arguments; the dragging branch reads args[0] and
    // args[1] without checking the size itself.
    if (!method || !ExternalMethods::ArgumentsMatch(*method, args))
        return false;
    IExternalTarget* target = m_target ? m_target() : nullptr;
    if (!target)
        return true;

    if (const WindowKind kind = SearchSelectionKind(dispId); kind != WK_MAIN) {
        target->PostSearchSelection(kind);
    } else if (const int command = PostedCommand(dispId)) {
        target->PostCommand(command);
    } else if (IsDrillingMethod(dispId) || IsWordTestMethod(dispId)) {
        // The window's own result is dropped, so the page gets true even when that window is not
        // open or refuses the call.
        if (IScriptExternal* window = target->WindowExternal(IsDrillingMethod(dispId) ? WK_DRILLING : WK_WORDTEST))
            window->Invoke(dispId, args);
    } else if (dispId == 12345) {
        target->DifficultyLevelChanged();
    } else if (dispId == 12377) {
        target->OutputSettingTinyMode();
    } else if (dispId == 12368) {
        target->ToggleWindowMode();
    } else if (dispId == 12369) {
        target->OnDragging(args[0].intValue, args[1].intValue);
    }
    return true;
}
