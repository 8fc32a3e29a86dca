#include "reference/download/COnlineSource.h"

#include "platform/markup/HtmlMarkup.h"
#include "platform/markup/XmlLibrary.h"
#include "study/books/BookImport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

void DotsForMiddleDots(std::string& bytes)
{
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto next = static_cast<unsigned char>(bytes[i + 1]);
        if (bytes[i] == '\xB7' && next >= 0x01 && next <= 0x9F)
            bytes[i] = '.';
    }
}

} // namespace

bool COnlineSource::Init()
{
    platform::InitXmlLibraries();
    m_parserReady = true;
    return true;
}

bool COnlineSource::LoadFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return false;
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    m_pageText = books::DecodeImportLine(bytes);
    if (m_pageText != bytes) {
        DotsForMiddleDots(bytes);
        m_pageText = books::DecodeImportLine(bytes);
    }
    return true;
}

platform::XmlDocHandle COnlineSource::Parse() const
{
    if (!m_parserReady || m_pageText.empty())
        return nullptr;
    return html::Parse(m_pageText);
}
