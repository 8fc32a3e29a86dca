#pragma once
#include "foundation/xml/IHtmlTarget.h"

#include <string>
#include <vector>

namespace test {

/// A page target that keeps what it is given, in order, and answers with `accept`.
class RecordingTarget : public IHtmlTarget {
public:
    struct Write {
        std::string id; ///< empty for the whole page
        std::string html;
    };

    bool WriteHTML(const std::string& html) override
    {
        m_writes.push_back({{}, html});
        return m_accept;
    }
    bool SetInnerHTML(const std::string& id, const std::string& html) override
    {
        m_writes.push_back({id, html});
        return m_accept;
    }

    const std::vector<Write>& Writes() const { return m_writes; }
    void Accept(bool accept) { m_accept = accept; }

private:
    std::vector<Write> m_writes;
    bool m_accept = true;
};

} // namespace test
