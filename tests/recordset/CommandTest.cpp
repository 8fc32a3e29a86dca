/*
 * Checks parameterised commands against a small word database. Parameters are tied to the question
 * marks by the order in which they are appended, while their names serve only to find them again
 * when a value is set or read. The same command can be executed repeatedly with changed values,
 * and statements that return no rows report how many they changed.
 */
#include "RecordsetFixture.h"

#include "platform/recordset/Command.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Field.h"

#include <gtest/gtest.h>

using ado::Command;
using ado::ComError;
using ado::Variant;
using test::RecordsetFixture;
using Words = std::vector<std::string>;

TEST(Command, BindsParametersInTheOrderTheyWereAppended)
{
    RecordsetFixture f({{"o'clock", 1, 0}, {"abase", 2, 0}, {"colours", 3, 0}, {"cold", 4, 0}});
    // Every word but cold becomes a noun, so cold never passes the Function condition below.
    test::ExecSql(f.path, "UPDATE Kestrone SET Function = '<I>noun</I>' WHERE Word <> 'cold'");
    Command command(f.connection,
                    "SELECT Word FROM Kestrone WHERE Word <> ? AND substr(Word, 1, 1) = ? AND Function = ? ORDER BY Word");
    command.AppendParameter("Word");
    command.AppendParameter("FirstLetter");
    command.AppendParameter("Function1");
    // Names are matched without regard to case: "word" finds "Word", and "FIRSTLETTER" finds
    // "FirstLetter".
    command.SetParameter("word", Variant("colours"));
    command.SetParameter("FIRSTLETTER", Variant("c"));
    command.SetParameter("Function1", Variant("<I>noun</I>"));
    EXPECT_EQ(command.GetParameter("FirstLetter"), Variant("c"));
    auto rs = command.Execute();
    // Of the two words in c, colours is excluded by the first parameter and cold is not a noun, so
    // nothing is left. Excluding o'clock instead lets colours through.
    EXPECT_EQ(test::Words(*rs), Words{});
    command.SetParameter("Word", Variant("o'clock"));
    rs = command.Execute();
    EXPECT_EQ(test::Words(*rs), Words{"colours"});
    // Set in the reverse of the append order, which must not matter: "o" still goes to the second
    // mark and "x" to the first.
    command.SetParameter("FirstLetter", Variant("o"));
    command.SetParameter("Word", Variant("x"));
    EXPECT_EQ(test::Words(*command.Execute()), Words{"o'clock"});
    try {
        command.SetParameter("Function2", Variant("x"));
        FAIL() << "unknown parameter set";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Source(), "ADODB.Command");
        EXPECT_EQ(error.Description(), "Item cannot be found in the collection corresponding to the requested "
                                       "name or ordinal.");
    }
}

TEST(Command, ChecksStatementAndParameters)
{
    RecordsetFixture f;
    EXPECT_THROW(Command(f.connection, "SELECT * FROM Kestrone WHERE Word = ?; DROP TABLE Kestrone"), ComError);
    EXPECT_THROW(Command(f.connection, "SELECT * FROM Nowhere"), ComError);
    Command twoMarks(f.connection, "SELECT * FROM Kestrone WHERE Word = ? OR Word = ?");
    twoMarks.AppendParameter("Word", Variant("zeal"));
    try {
        twoMarks.Execute();
        FAIL() << "ran with a parameter missing";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Description(), "No value given for one or more required parameters.");
    }
    // The failed run leaves the command usable; with a second parameter both marks have values,
    // and zeal and mild are found.
    twoMarks.AppendParameter("Other", Variant("mild"));
    EXPECT_EQ(twoMarks.Execute()->RecordCount(), 2);
}

TEST(Command, ExecutesChangesAndCountsTheRows)
{
    RecordsetFixture f;
    Command update(f.connection, "UPDATE Kestrone SET Studies = 0, LastStudied = NULL, Difficulty = ? WHERE Word < ?");
    update.AppendParameter("Difficulty", Variant(3));
    update.AppendParameter("Word", Variant("b"));
    long affected = 0;
    const auto rs = update.Execute(&affected);
    // Four sample words sort before "b". Each gets difficulty 3, which makes the sum below 12.
    EXPECT_EQ(affected, 4);
    // A statement without a result set still returns a recordset object, but a closed one.
    EXPECT_EQ(rs->State(), ado::ObjectState::Closed);
    EXPECT_EQ(test::QueryValue(f.path, "SELECT sum(Difficulty) FROM Kestrone"), "12");
}
