// Saved pages of any bytes: the fixed-form writer and the cleaner must not fail, and what the
// cleaner keeps must hold no element, attribute or link that can run.
#include "CleanedMarkupCheck.h"
#include "platform/markup/HtmlMarkup.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto document = html::Parse(text);
    (void)html::OuterHtml(html::Body(document.get()));
    fuzz::CheckCleaned(html::SanitisedFragment(text));
    return 0;
}
