// Opening libmpv at run time: a missing or foreign library is a message, not a crash.
#include "mpv/mpv_library.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(MpvLibrary, SaysWhyALibraryCannotServe)
{
    const struct {
        const char *fileName;
        QStringList said; // each of these is in the error
    } cases[] = {
        {"libnorvel-absent.so.9", {"libmpv could not be loaded", "libnorvel-absent.so.9"}},
        {"libc.so.6", {"libc.so.6 is not a libmpv", "lacks mpv_create"}},
    };
    for (const auto &[fileName, said] : cases) {
        const MpvLibrary library(fileName);
        EXPECT_FALSE(library.isLoaded()) << fileName;
        EXPECT_EQ(library.mpv_create, nullptr) << fileName;
        for (const QString &part : said)
            EXPECT_TRUE(library.error().contains(part)) << fileName << ": " << library.error().toStdString();
    }

    const MpvLibrary &installed = MpvLibrary::instance();
    EXPECT_TRUE(installed.isLoaded()) << installed.error().toStdString();
    EXPECT_NE(installed.mpv_render_context_render, nullptr);
}
