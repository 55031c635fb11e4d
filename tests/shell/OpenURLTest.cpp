#include "shell/OpenURL.h"

#include <gtest/gtest.h>

namespace {

// Only web and mail addresses are handed on; everything else is refused
// before any program is asked.
TEST(OpenURL, RefusesAddressesThatAreNotWebOrMail)
{
    const char* refused[] = { "", "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm",
                              "ftp://example.org/x", "http://", "mailto:", "data:text/html,x",
                              "sh -c 'rm -rf ~'" };
    for (const char* url : refused)
        EXPECT_EQ(OpenURL(QString::fromLatin1(url)), 5) << url;
}

} // namespace
