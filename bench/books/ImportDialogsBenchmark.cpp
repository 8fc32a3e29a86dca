// Importing a 10,000-line book into a database of 50,000 words through the real dialogs (the
// import dialog, then its confirmation, OK pressed in each as a click does), beside plain SQLite
// inserting the same rows in one transaction with prepared statements. Needs a display.
#include "Ratios.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Transaction.h"
#include "platform/text/StringTable.h"
#include "study/books/CImportBookDlg.h"
#include "study/books/CImportConfirmDlg.h"
#include "support/DataDirectory.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/textctrl.h>

namespace fs = std::filesystem;

namespace {

constexpr int kWords = 50000;
constexpr int kLines = 10000;

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// The copy of the test data with kWords more words, the settings naming it, and the import file
// of kLines new words in the fixed columns of a word list; removed at exit.
struct ImportData {
    // The process id in the name keeps two runs at the same time from sharing a folder.
    fs::path folder = fs::temp_directory_path() / ("lw-import-bench-" + std::to_string(getpid()));
    fs::path database = folder / "data" / "Kestrone.MDB";
    fs::path pristine = folder / "Kestrone.pristine";
    fs::path file = folder / "words.txt";

    ImportData()
    {
        fs::create_directories(folder / "data");
        test::CopyTestData(folder / "data");
        {
            const ado::ConnectionPtr connection = ado::Connection::Open(database);
            ado::Transaction transaction(*connection);
            // The six-digit numbers run from 100000 to 149999, so the words sort the same way as
            // text and as numbers. The import file's words begin with "import" and so never match
            // one of these.
            for (int i = 0; i < kWords; ++i)
                connection->Execute(R"(INSERT INTO "Kestrone" ("Word", "Phone", "Explanation") VALUES (?, ?, ?))",
                                    {"word" + std::to_string(100000 + i), "wɜːd", "n. 单词"});
            transaction.Commit();
        }
        // The block above has ended by now, so the words are committed and this connection handle
        // is released before the file is copied as the state that Restore brings back.
        fs::copy_file(database, pristine);
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < kLines; ++i) {
            char line[128];
            // The widths count bytes, so the columns start at bytes 0, 30 and 60 whatever the
            // text. The phonetic takes 9 bytes and gets 21 spaces; a whole line is 93 bytes with
            // its line end and fits the buffer.
            std::snprintf(line, sizeof line, "%-30s%-30s%s\r\n", ("import" + std::to_string(100000 + i)).c_str(),
                          "im'pɔːt", "v. 输入, 进口; n. 进口货");
            out << line;
        }
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        fs::create_directories(folder / "Tarsk Software");
        std::ofstream(folder / "Tarsk Software" / "Kestrone.reg") << test::ApplicationRootText(folder / "data");
    }
    ~ImportData()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Needs every connection to the database closed. The side files of write-ahead logging go
    // first, because a log left by the previous import would not belong to the pristine file
    // copied in. A missing side file is no error.
    void Restore() const
    {
        for (const char* suffix : {"-wal", "-shm"})
            fs::remove(database.string() + suffix);
        fs::copy_file(pristine, database, fs::copy_options::overwrite_existing);
    }
};

ImportData& Data()
{
    // Built on first use and shared by both benchmarks, so the 50,000 inserts are paid for once
    // and the folder is removed when the process exits.
    static ImportData data;
    return data;
}

void StartWx()
{
    // The initialiser of a static runs once, so further calls of StartWx, as on each repetition,
    // do nothing. The arguments inside are static too, so they outlive the call that passes them
    // to wxWidgets.
    static bool started = [] {
        static int argc = 1;
        static char name[] = "lexiwheel-bench";
        static char* argv[] = {name, nullptr};
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
            return false;
        wxEventLoopBase::SetActive(new wxEventLoop);
        strings::SetLanguage(strings::Language::English);
        // Boxes are answered at once, as a user pressing their default button.
        msgbox::SetHandler([](const std::string&, const std::string&, unsigned style) { return msgbox::DefaultResult(style); });
        return true;
    }();
    (void)started;
}

// Handles the click synchronously: when this returns, the button's handler has run to its end,
// including any modal dialog it opened. The id must belong to a window inside the dialog.
void Press(wxWindow* dialog, int id)
{
    wxWindow* button = wxWindow::FindWindowById(id, dialog);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// Presses OK in the confirmation once its loop runs.
void ConfirmWhenOpened(bool& confirmed)
{
    // Has to be queued before OK is pressed in the import dialog, since that press does not return
    // while the confirmation is open; the confirmation's own loop then runs this call. The flag is
    // held by reference and must outlive it. If no confirmation is modal at that moment, nothing
    // is pressed and the flag is left alone.
    wxTheApp->CallAfter([&confirmed] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* confirm = dynamic_cast<CImportConfirmDlg*>(window); confirm && confirm->IsModal()) {
                confirmed = true;
                Press(confirm, wxID_OK);
                // Still modal after OK means the dialog did not accept it. Ending it here keeps
                // the benchmark from waiting for ever.
                if (confirm->IsModal())
                    confirm->EndModal(wxID_ABORT);
                return;
            }
    });
}

void BM_ImportThroughTheDialogs(benchmark::State& state)
{
    StartWx();
    ImportData& data = Data();
    bool confirmed = false;
    for (auto _ : state) {
        // Restoring the file and opening the connection are not timed. Building the dialog,
        // filling it in, the import and the dialog's destruction are.
        state.PauseTiming();
        data.Restore();
        // Declared before the dialog, so it is destroyed after it, and released before the next
        // pass restores the file.
        const ado::ConnectionPtr connection = ado::Connection::Open(data.database);
        state.ResumeTiming();
        CImportBookDlg dialog(nullptr);
        dialog.SetConnection(connection);
        // ShowModal blocks, so the work is queued first and runs inside the dialog's modal loop.
        // The captured locals stay alive because ShowModal is called in the same scope.
        dialog.CallAfter([&] {
            const auto text = [&](int id, const std::string& value) {
                wxDynamicCast(wxWindow::FindWindowById(id, &dialog), wxTextCtrl)->SetValue(wxString::FromUTF8(value));
            };
            text(CImportBookDlg::IDC_FILE, data.file.string());
            text(CImportBookDlg::IDC_BOOK_NAME, "Imported");
            text(CImportBookDlg::IDC_DESCRIPTION, "10,000 words");
            ConfirmWhenOpened(confirmed);
            Press(&dialog, wxID_OK);
            // If the press left the dialog open, this makes ShowModal return something other than
            // wxID_OK, which is reported below as an error instead of hanging.
            if (dialog.IsModal())
                dialog.EndModal(wxID_ABORT);
        });
        if (dialog.ShowModal() != wxID_OK || !confirmed) {
            state.SkipWithError("the import did not go through");
            return;
        }
    }
    // Nothing restores the file after the last pass, so the imported book is still there to be
    // counted.
    const ado::ConnectionPtr connection = ado::Connection::Open(data.database);
    ado::Statement count = connection->Prepare(R"(SELECT count(*) FROM "V_Imported")");
    count.Step();
    state.counters["words"] = double(count.Column(0).integer);
}
BENCHMARK(BM_ImportThroughTheDialogs)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The same rows in one transaction of prepared inserts: the new words, then the book's list.
void BM_PlainInsertInOneTransaction(benchmark::State& state)
{
    ImportData& data = Data();
    std::vector<std::string> lines;
    {
        // Read before the loop, so the baseline's time holds no file reading.
        std::ifstream in(data.file, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    for (auto _ : state) {
        state.PauseTiming();
        data.Restore();
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open_v2(data.database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // Both settings come before BEGIN because SQLite does not change the journal mode or the
        // synchronous level inside a transaction.
        Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; BEGIN");
        Exec(db, R"(CREATE TABLE "Imported" ("Word" VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY, "ListNo" INTEGER))");
        sqlite3_stmt* word = nullptr;
        sqlite3_stmt* listed = nullptr;
        sqlite3_prepare_v2(db, R"(INSERT OR IGNORE INTO "Kestrone" ("Word", "Phone", "Explanation") VALUES (?, ?, ?))",
                           -1, &word, nullptr);
        sqlite3_prepare_v2(db, R"(INSERT INTO "Imported" ("Word", "ListNo") VALUES (?, ?))", -1, &listed, nullptr);
        int listNo = 0;
        for (const std::string& line : lines) {
            const std::string text = line.substr(0, 30), phone = line.substr(30, 30), explanation = line.substr(60);
            // The length stops at the first padding space: "import100000" gives 12. A column with
            // no space gives -1, which SQLite takes as the whole string up to its terminator.
            sqlite3_bind_text(word, 1, text.c_str(), int(text.find(' ')), SQLITE_TRANSIENT);
            sqlite3_bind_text(word, 2, phone.c_str(), int(phone.find(' ')), SQLITE_TRANSIENT);
            sqlite3_bind_text(word, 3, explanation.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(word);
            sqlite3_reset(word);
            sqlite3_bind_text(listed, 1, text.c_str(), int(text.find(' ')), SQLITE_TRANSIENT);
            sqlite3_bind_int(listed, 2, ++listNo);
            sqlite3_step(listed);
            sqlite3_reset(listed);
        }
        // Statements are finalized before the close, because sqlite3_close refuses a connection
        // that still has some.
        sqlite3_finalize(word);
        sqlite3_finalize(listed);
        Exec(db, "COMMIT");
        sqlite3_close(db);
    }
}
BENCHMARK(BM_PlainInsertInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// The initialiser runs before main. The strings repeat the function names above and must change
// with them.
const bool kCompared = bench::CompareWith("BM_ImportThroughTheDialogs", "BM_PlainInsertInOneTransaction");

} // namespace

// Supplies the factory through which wxEntryStart in StartWx creates the BenchApp object.
wxIMPLEMENT_APP_NO_MAIN(BenchApp);
