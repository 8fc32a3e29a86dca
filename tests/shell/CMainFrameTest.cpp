#include "shell/CMainFrame.h"

#include "support/MessageBoxRecorder.h"
#include "support/Pump.h"
#include "support/SettingsRootTest.h"

#include <sqlite3.h>
#include <wx/statusbr.h>

namespace {

void MakeDatabase(const std::filesystem::path& file, int words)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    std::string sql = "CREATE TABLE \"Kestrone\"(\"Word\" TEXT COLLATE NOCASE NOT NULL PRIMARY KEY);";
    for (int i = 0; i < words; ++i)
        sql += "INSERT INTO \"Kestrone\" VALUES('w" + std::to_string(i) + "');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class MainFrameTest : public test::SettingsRootTest {
protected:

    wxString StatusOfNewFrame()
    {
        auto* frame = new CMainFrame;
        frame->Show();
        test::PumpFor(20);
        const wxString text = frame->GetStatusBar()->GetStatusText();
        frame->Destroy();
        test::PumpFor(20);
        return text;
    }

    test::TempDir m_data;
};

} // namespace

TEST_F(MainFrameTest, ShowsTheTitleAndTheWordCountOfTheDatabase)
{
    MakeDatabase(m_data / "kestrone.mdb", 7);
    WriteApplicationRoot(m_data.Path());
    test::MessageBoxRecorder boxes;
    auto* frame = new CMainFrame;
    EXPECT_EQ(frame->GetTitle(), "Lexiwheel");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), "7 words");
    frame->Destroy();
    test::PumpFor(20);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(MainFrameTest, AMissingDatabaseIsReportedAndNotCreated)
{
    WriteApplicationRoot(m_data.Path());
    test::MessageBoxRecorder boxes;
    const wxString status = StatusOfNewFrame();
    EXPECT_TRUE(status.Contains("Kestrone.MDB")) << status;
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.LastText().find("Kestrone.MDB"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(m_data / "Kestrone.MDB"));
}

TEST_F(MainFrameTest, AFileThatIsNoDatabaseIsReported)
{
    test::WriteFile(m_data / "Kestrone.MDB", "this is not a database, just text that is long enough");
    WriteApplicationRoot(m_data.Path());
    test::MessageBoxRecorder boxes;
    StatusOfNewFrame();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.LastText().find("not a database"), std::string::npos) << boxes.LastText();
}
