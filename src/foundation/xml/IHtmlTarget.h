#pragma once
#include <string>

/// Where rendered pages go: a browser control, or anything else that shows HTML text.
class IHtmlTarget {
public:
    virtual ~IHtmlTarget() = default;
    /// Replaces the whole page.
    virtual bool WriteHTML(const std::string& html) = 0;
    /// Replaces the content of the page's element with that id.
    virtual bool SetInnerHTML(const std::string& id, const std::string& html) = 0;
};
