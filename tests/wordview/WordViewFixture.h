#pragma once
#include "support/SettingsRootTest.h"

#include <filesystem>
#include <string>

class CHtmlBrowserCtrl;

namespace test {

/// A private copy of the small test data directory (main database and main style sheet) with
/// the settings pointing at it. The copy holds one more book, "Short": abate, laconic, abhor,
/// maize, garrulous with list numbers 1, 0, 3, 4, 5 (so laconic comes first).
class WordViewTest : public DataCopyTest {
protected:
    void SetUp() override;

    std::filesystem::path SheetPath() const { return m_data / "Kestrone.xslt"; }
    std::filesystem::path DatabasePath() const { return m_data / "Kestrone.MDB"; }
    void Exec(const std::string& sql) const;
    void SetBook(const std::string& book);
    void SetBrowseWord(const std::string& word);

    /// The value of a script expression in the browser's page ("?" when it could not be read).
    static std::string Eval(CHtmlBrowserCtrl& browser, const std::string& expression);
    /// Waits until the expression reads `expected`; gives the last value read.
    static std::string WaitFor(CHtmlBrowserCtrl& browser, const std::string& expression, const std::string& expected);
    /// The text of the element with that id ("null" when the page has none).
    static std::string TextOf(CHtmlBrowserCtrl& browser, const std::string& id);
};

} // namespace test
