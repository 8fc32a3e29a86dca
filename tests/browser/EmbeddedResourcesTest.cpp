/*
 * Checks how a built-in file is reached: an address gives a name, a name gives the bytes, and the
 * extension of a name gives its MIME type. The three steps are tested apart and share no state.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/browser/EmbeddedResources.h"

TEST(EmbeddedResources, NamesComeFromResourceAddresses)
{
    // The query, the anchor and a doubled slash are dropped, percent codes are decoded and the
    // case is kept, so page.htm?x=1#top gives page.htm. An address with another scheme or without
    // a file gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"res://Kestrone.exe/test.htm", "test.htm"},
        {"res://lexiwheel.exe//about.htm", "about.htm"},
        {"RES://KESTRONE.EXE/PP2_A.GIF", "PP2_A.GIF"},
        {"res://kestrone.exe/page.htm?x=1#top", "page.htm"},
        {"res://kestrone.exe/a%20b.htm", "a b.htm"},
        {"res://kestrone.exe", ""},
        {"res://kestrone.exe/", ""},
        {"file:///tmp/test.htm", ""},
        {"about:blank", ""},
    };
    for (const auto& [url, name] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(embedded::NameFromUrl(url), name);
    }
}

TEST(EmbeddedResources, FilesOfTheResourceFolderAreFoundWithoutRegardToCase)
{
    const embedded::Resource* page = embedded::Find("TEST.HTM");
    ASSERT_NE(page, nullptr);
    // The length is passed because the data is raw bytes. The newline checked last shows that the
    // size ends exactly with the text.
    const std::string text(reinterpret_cast<const char*>(page->data), page->size);
    EXPECT_NE(text.find("id=\"greeting\""), std::string::npos);
    EXPECT_EQ(text.back(), '\n');

    const embedded::Resource* picture = embedded::Find("Pixel.Gif");
    ASSERT_NE(picture, nullptr);
    // A GIF holds its width in bytes 6 and 7 and its height in bytes 8 and 9, so ten bytes must be
    // there before they are read.
    ASSERT_GE(picture->size, 10u);
    EXPECT_EQ(std::memcmp(picture->data, "GIF89a", 6), 0);
    EXPECT_EQ(picture->data[6], 2); // width, little-endian
    EXPECT_EQ(picture->data[8], 3); // height

    EXPECT_EQ(embedded::Find("missing.htm"), nullptr);
    EXPECT_EQ(embedded::Find(""), nullptr);
}

TEST(EmbeddedResources, MimeTypesFollowTheExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"about.htm", "text/html"},     {"Drill.HTML", "text/html"}, {"PP2_A.GIF", "image/gif"},
        {"audio.gif", "image/gif"},     {"x.png", "image/png"},      {"style.css", "text/css"},
        {"noextension", "application/octet-stream"},                 {"x.exe", "application/octet-stream"},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(embedded::MimeType(name), type) << name;
}
