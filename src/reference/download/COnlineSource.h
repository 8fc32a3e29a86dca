#pragma once
#include "platform/markup/XmlHandles.h"

#include <string>

/// Base of the dictionary page importers: reads a saved page as 8-bit text and parses it into a
/// document whose body the importers cut apart with text markers.
class COnlineSource {
public:
    COnlineSource() = default;
    virtual ~COnlineSource() = default;
    COnlineSource(const COnlineSource&) = delete;
    COnlineSource& operator=(const COnlineSource&) = delete;

    /// Sets the parser up; parsing fails until this has succeeded.
    virtual bool Init();
    /// The page text: the bytes up to the first zero byte, as UTF-8 when they are UTF-8, else with
    /// each 0xB7 before a byte of 0x01-0x9F made a '.' and read as GB18030. False when the file
    /// cannot be read.
    bool LoadFile(const std::string& path);
    /// Null when the page text is empty or cannot be parsed.
    platform::XmlDocHandle Parse() const;
    const std::string& PageText() const { return m_pageText; }

protected:
    std::string m_pageText;
    bool m_parserReady = false;
};
