/*
 * Calls CScriptExternal the way a page script would and checks what reaches the main window. A
 * method name is looked up in ExternalMethods, its id and arguments go to Invoke, and the target
 * that the callback supplies receives the effect. The recording target and its two window parts
 * append to one shared log, so comparing that log shows both which effect occurred and that no
 * other did. The tests also cover refused arguments, closed windows and a target that is absent.
 */
#include "shell/CScriptExternal.h"

#include "foundation/browser/ExternalMethods.h"
#include "shell/IExternalTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sets the type tag alone; the content fields keep whatever a new ScriptValue holds.
ScriptValue Value(ScriptValue::Type type)
{
    ScriptValue value;
    value.type = type;
    return value;
}
// T is deduced from the member pointer and from the content, and the two must agree exactly or the
// call does not compile.
template <typename T>
ScriptValue Value(ScriptValue::Type type, T ScriptValue::*field, T content)
{
    ScriptValue value = Value(type);
    value.*field = content;
    return value;
}
ScriptValue Int(std::int32_t number) { return Value(ScriptValue::Type::Int, &ScriptValue::intValue, number); }
ScriptValue Bool(bool flag) { return Value(ScriptValue::Type::Bool, &ScriptValue::boolValue, flag); }
// The explicit std::string is needed because a bare const char* would make the two deductions of T
// disagree.
ScriptValue Str(const char* text) { return Value(ScriptValue::Type::String, &ScriptValue::stringValue, std::string(text)); }
ScriptValue Real(double number) { return Value(ScriptValue::Type::Double, &ScriptValue::doubleValue, number); }

/// An open drilling or word test window: records what reaches it.
class WindowPart : public IScriptExternal {
public:
    WindowPart(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
    bool Invoke(int dispId, const std::vector<ScriptValue>& args) override
    {
        // The entry holds the argument count, not the values: OnAnswerConfirm with "B" and 42
        // becomes "drilling 12356 2".
        m_log.push_back(m_name + " " + std::to_string(dispId) + " " + std::to_string(args.size()));
        return true;
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

/// The main window as the script object sees it; every effect is written to the log.
class RecordingTarget : public IExternalTarget {
public:
    void PostCommand(int commandId) override { log.push_back("command " + std::to_string(commandId)); }
    void PostSearchSelection(WindowKind kind) override { log.push_back("search " + std::to_string(kind)); }
    void DifficultyLevelChanged() override { log.push_back("difficulty"); }
    void OutputSettingTinyMode() override { log.push_back("tiny settings"); }
    void ToggleWindowMode() override { log.push_back("window mode"); }
    void OnDragging(int dx, int dy) override { log.push_back("drag " + std::to_string(dx) + "," + std::to_string(dy)); }
    IScriptExternal* WindowExternal(WindowKind kind) override
    {
        // Stands for both windows being closed, whatever kind is asked for.
        if (!windowsOpen)
            return nullptr;
        // Other kinds have no script part here and give null even while the windows are open.
        return kind == WK_DRILLING ? &drilling : kind == WK_WORDTEST ? &wordTest : nullptr;
    }

    // Both window parts hold a reference to this vector, so entries stand in call order across all
    // three objects. A copied target would have parts that still write to the original's log.
    std::vector<std::string> log;
    bool windowsOpen = true;
    WindowPart drilling{log, "drilling"};
    WindowPart wordTest{log, "word test"};
};

class ScriptExternalTest : public testing::Test {
protected:
    // Goes through the name table, so the id assigned to the name is tested along with the call.
    // An unknown name records a failure and returns false instead of dereferencing null.
    bool Call(const char* name, const std::vector<ScriptValue>& args = {})
    {
        const ExternalMethods::Method* method = ExternalMethods::FindByName(name);
        EXPECT_NE(method, nullptr) << name;
        return method && m_external.Invoke(method->dispId, args);
    }

    RecordingTarget m_target;
    // The callback reads this pointer whenever it runs, so a test can take the main window away by
    // setting it to null after m_external has been built.
    IExternalTarget* m_current = &m_target;
    CScriptExternal m_external{[this] { return m_current; }};
};

// One scripted call; effect is the single log line it must produce. The refused calls leave it
// empty and compare the log themselves.
struct MethodCase {
    const char* name;
    std::vector<ScriptValue> args;
    const char* effect;
};

} // namespace

TEST_F(ScriptExternalTest, EveryMethodHasItsOwnEffect)
{
    // The number after "search" is the window kind, and the last number of a window line is the
    // argument count. Some methods share an effect: Pause and Resume both post 32784, and
    // OnPronounce and OnPronounceTestWord both post 32815.
    const MethodCase cases[] = {
        {"DifficultyLevelChanged", {}, "difficulty"},
        {"OnDoubleClickTaisha", {}, "search 12"},
        {"OnDoubleClickRedbook", {}, "search 5"},
        {"OnDoubleClickBarron", {}, "search 4"},
        {"OnDoubleClickFrequence", {}, "search 6"},
        {"OnDoubleClickMWDict", {}, "search 1"},
        {"OnDoubleClickMWThes", {}, "search 2"},
        {"OnDoubleClickPaperTests", {}, "search 10"},
        {"OnDoubleClickRainbow", {}, "search 11"},
        {"OnDoubleClickMemorization", {}, "search 7"},
        {"OnAnswerConfirm", {Str("B"), Int(42)}, "drilling 12356 2"},
        {"OnDrillingEnd", {Bool(true)}, "drilling 12357 1"},
        {"OnQuitDrilling", {}, "drilling 12358 0"},
        {"OnGotoNextSentence", {}, "drilling 12359 0"},
        {"OnGotoPreviousSentence", {}, "drilling 12360 0"},
        {"OnShowDrillingResult", {}, "drilling 12361 0"},
        {"OnExitDrillingReview", {}, "drilling 12362 0"},
        {"OnDoubleClickDrillSentence", {}, "search 8"},
        {"OnCorrectExplanation", {}, "drilling 12364 0"},
        {"OnQuitWordTest", {}, "word test 12365 0"},
        {"OnAnswerConfirmWordTest", {Bool(false)}, "word test 12366 1"},
        {"OnGotoNextWordTest", {}, "word test 12367 0"},
        {"ToggleWindowMode", {}, "window mode"},
        {"OnDragging", {Int(5), Int(-2)}, "drag 5,-2"},
        {"OnGotoWordPrevious", {}, "command 32782"},
        {"OnGotoWordNext", {}, "command 32783"},
        {"OnPronounce", {}, "command 32815"},
        {"Pause", {}, "command 32784"},
        {"Resume", {}, "command 32784"},
        {"OnOutputSettingTinyMode", {}, "tiny settings"},
        {"OnPronounceTestWord", {}, "command 32815"},
        {"OnDoubleClickDrEye", {}, "search 13"},
    };
    // Makes a method added to the table without a case here fail the test. Only the counts are
    // compared, so a repeated name in the cases would hide a missing one.
    ASSERT_EQ(std::size(cases), ExternalMethods::All().size());
    for (const MethodCase& c : cases) {
        m_target.log.clear();
        EXPECT_TRUE(Call(c.name, c.args)) << c.name;
        // Comparing the whole log with a one-element list also catches a second, unwanted effect.
        EXPECT_EQ(m_target.log, std::vector<std::string>{c.effect}) << c.name;
    }
}

TEST_F(ScriptExternalTest, UnassignedIdsAndFailedArgumentTestsDoNothing)
{
    // These ids lie below, between and beyond the assigned ones; Invoke must answer false for
    // each.
    for (int id : {12344, 12354, 12373, 12374, 12380, 99999, -1, 0})
        EXPECT_FALSE(m_external.Invoke(id, {})) << id;
    // Wrong types and wrong counts are both refused, and nothing is converted: "5" is not read as
    // 5, 1.5 is not rounded and the integer 1 does not pass for true.
    const MethodCase refused[] = {
        {"OnDragging", {Str("5"), Int(1)}, ""},        {"OnDragging", {Real(1.5), Int(2)}, ""},
        {"OnDragging", {Int(1), Int(2), Int(3)}, ""},  {"OnDragging", {Int(1)}, ""},
        {"OnDrillingEnd", {Int(1)}, ""},               {"OnDrillingEnd", {}, ""},
        {"OnAnswerConfirm", {Int(1), Int(2)}, ""},     {"OnAnswerConfirm", {Str("B"), Real(2.5)}, ""},
        {"OnAnswerConfirmWordTest", {Str("true")}, ""}, {"OnAnswerConfirmWordTest", {Bool(true), Bool(true)}, ""},
    };
    for (const MethodCase& c : refused)
        EXPECT_FALSE(Call(c.name, c.args)) << c.name << " with " << c.args.size() << " arguments";
    // The streamed front() is evaluated only when the expectation fails, which means the log has
    // an entry.
    EXPECT_TRUE(m_target.log.empty()) << m_target.log.front();
}

TEST_F(ScriptExternalTest, MethodsWithoutAnArgumentTestIgnoreTheirArguments)
{
    EXPECT_TRUE(Call("Pause", {Str("x"), Int(3)}));
    EXPECT_TRUE(Call("Resume", {Bool(true)}));
    // Two equal entries, because Pause and Resume post the same command.
    EXPECT_EQ(m_target.log, (std::vector<std::string>{"command 32784", "command 32784"}));
}

TEST_F(ScriptExternalTest, WindowMethodsWithTheirWindowClosedSucceedWithoutEffect)
{
    // WindowExternal now returns null, yet the script must still see success: a closed window is
    // not treated as a failed call.
    m_target.windowsOpen = false;
    for (const char* name : {"OnQuitDrilling", "OnCorrectExplanation", "OnQuitWordTest", "OnGotoNextWordTest"})
        EXPECT_TRUE(Call(name)) << name;
    // Takes a valid argument, since an empty list would be refused for this method even with the
    // window open.
    EXPECT_TRUE(Call("OnDrillingEnd", {Bool(true)}));
    EXPECT_TRUE(m_target.log.empty());
}

TEST_F(ScriptExternalTest, CallsBeforeOrAfterTheMainWindowDoNothing)
{
    m_current = nullptr;
    for (const auto& method : ExternalMethods::All()) {
        std::vector<ScriptValue> args;
        // Builds arguments of the declared types, so that no method can fail its argument test and
        // hide how the null target is handled.
        for (ScriptValue::Type type : method.args)
            args.push_back(Value(type));
        EXPECT_TRUE(m_external.Invoke(method.dispId, args)) << method.name;
    }
    EXPECT_TRUE(m_target.log.empty());
    // Here no callback is supplied at all, whereas the loop above had one that returned null.
    CScriptExternal unbound{{}};
    EXPECT_TRUE(unbound.Invoke(12371, {}));
}
