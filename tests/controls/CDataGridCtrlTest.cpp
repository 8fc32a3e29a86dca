/*
 * Checks a grid bound to a recordset: how it scrolls when the current row moves, how a written
 * value reaches the database, and how a cell's text is clipped. Each test works on its own
 * temporary copy of the test data, with a freshly filled table behind a shown grid. Bookmarks
 * count from 1 and grid rows from 0, so bookmark 40 is row 39.
 */
#include "shell/controls/CDataGridCtrl.h"

#include "platform/recordset/Connection.h"
#include "support/DataDirectory.h"
#include "support/Pump.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <string>

namespace {

constexpr int kRows = 100;

/// A shown grid over a hundred rows of a word table, each word's text as long as the grid is wide.
class DataGridTest : public testing::Test {
protected:
    void SetUp() override
    {
        test::CopyTestData(m_dir.Path());
        m_db = ado::Connection::Open(m_dir / "Kestrone.MDB");
        m_db->Execute("CREATE TABLE GridWords (Word TEXT, Wav TEXT, Function TEXT, Downloaded INTEGER)");
        // The numbers run from 1000 to 1099, all four digits long, so sorting them as text keeps
        // the insertion order and row i holds word 1000 + i. The sixty letters make the text far
        // wider than its 120 pixel column.
        for (int i = 0; i < kRows; ++i)
            m_db->Execute("INSERT INTO GridWords VALUES (?, '', '', 0)",
                          {ado::Variant("word " + std::to_string(1000 + i) + std::string(60, 'W'))});
        auto rows = ado::Recordset::Create();
        rows->SetCursorLocation(ado::CursorLocation::Client);
        rows->Open("SELECT Word, Wav, Function, Downloaded FROM GridWords ORDER BY Word", m_db);
        m_frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(20, 20), wxSize(400, 300));
        m_grid = new CDataGridCtrl();
        ASSERT_TRUE(m_grid->Create(m_frame, wxID_ANY, rows));
        m_grid->SetColSize(0, 120);
        m_frame->Show();
        test::PumpFor(50);
    }
    void TearDown() override
    {
        // The pump lets the frame and its grid go while the connection and the directory still
        // exist; those members are destroyed only after TearDown().
        m_frame->Destroy();
        test::PumpFor(20);
    }

    // Declared before the connection, so it is destroyed after it: members go in reverse order,
    // and the fixture lets go of the database before its directory.
    test::TempDir m_dir;
    ado::ConnectionPtr m_db;
    wxFrame* m_frame = nullptr;
    CDataGridCtrl* m_grid = nullptr;
};

// Pure white only; a blended edge pixel already counts as something drawn.
bool IsBackground(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

} // namespace

TEST_F(DataGridTest, SteppingThroughTheRowsKeepsTheCurrentRowInSightAPageAtATime)
{
    m_grid->SetBookmark(1);
    int first = m_grid->GetFirstFullyVisibleRow();
    ASSERT_EQ(first, 0);
    // Counts the rows that fit on one page, from row 0 to the first one out of sight.
    int shown = 0;
    while (m_grid->IsVisible(shown, 0))
        ++shown;
    // With only a row or two on a page, scrolling by pages could hardly be told from scrolling by
    // rows.
    ASSERT_GT(shown, 2);
    int scrolls = 0;
    for (long row = 2; row <= kRows; ++row) {
        m_grid->SetBookmark(row);
        ASSERT_EQ(m_grid->GetBookmark(), row);
        ASSERT_TRUE(m_grid->IsVisible(int(row - 1), 0)) << row;
        const int now = m_grid->GetFirstFullyVisibleRow();
        if (now == first)
            continue;
        ++scrolls;
        first = now;
        // Scrolled in at the top, or as far as the grid goes at its end.
        EXPECT_TRUE(now == row - 1 || m_grid->IsVisible(kRows - 1, 0)) << row << " " << now;
    }
    // With 10 rows shown, for example, the limit is 100 / 10 + 1 = 11 scrolls, while moving one
    // row at a time would take about 90.
    EXPECT_LE(scrolls, kRows / shown + 1) << shown << " rows shown";

    m_grid->SetBookmark(3);
    EXPECT_TRUE(m_grid->IsVisible(2, 0)) << "back up too";
    EXPECT_EQ(m_grid->GetBookmark(), 3);
}

TEST_F(DataGridTest, AWrittenValueIsInItsCellAndTheDatabaseRow)
{
    m_grid->SetBookmark(40);
    m_grid->SetCurrentValue("Function", ado::Variant(std::string("<I>noun</I>")));
    m_grid->SetCurrentValue("Downloaded", ado::Variant(1));
    EXPECT_EQ(m_grid->GetCellValue(39, 2), "<I>noun</I>");
    EXPECT_EQ(m_grid->GetCellValue(39, 3), "1");
    EXPECT_EQ(m_grid->GetCellValue(38, 2), "");
    // Reads the table by a query of its own instead of through the grid. One matching row, then no
    // second, shows that the write reached row 39's word 1039 and no other.
    auto check = m_db->Prepare("SELECT Word, Function FROM GridWords WHERE Downloaded = 1");
    ASSERT_TRUE(check.Step());
    EXPECT_EQ(std::string(check.Column(0).text).substr(0, 9), "word 1039");
    EXPECT_EQ(std::string(check.Column(1).text), "<I>noun</I>");
    EXPECT_FALSE(check.Step());
}

TEST_F(DataGridTest, ACellsTextIsDrawnInsideItsCellOnly)
{
    // The cell leaves a margin on all four sides of the 200 by 60 bitmap, so text running over any
    // edge would be counted.
    const wxRect cell(20, 10, 100, 24);
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "plain");
        wxBitmap bitmap(200, 60, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            wxGridCellAttrPtr attr = m_grid->GetOrCreateCellAttrPtr(0, 0);
            // Fixed colours make the plain cell's ground exactly white, whatever the desktop theme
            // says.
            attr->SetBackgroundColour(*wxWHITE);
            attr->SetTextColour(*wxBLACK);
            attr->GetRendererPtr(m_grid, 0, 0)->Draw(*m_grid, *attr, dc, cell, 0, 0, selected);
        }
        const wxImage image = bitmap.ConvertToImage();
        int textInside = 0;
        int outside = 0;
        const wxColour selection = m_grid->GetSelectionBackground();
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                if (!cell.Contains(x, y)) {
                    outside += !IsBackground(image, x, y);
                    continue;
                }
                // A selected cell is filled with the grid's selection colour, so there any pixel
                // of another colour counts as text; in a plain cell it is any pixel that is not
                // white.
                const bool fill = selected ? wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y))
                                                 == selection
                                           : IsBackground(image, x, y);
                textInside += !fill;
            }
        EXPECT_GT(textInside, 20) << "the word shows";
        EXPECT_EQ(outside, 0) << "a long word stops at its cell";
    }
}
