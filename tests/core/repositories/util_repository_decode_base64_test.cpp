#include "core/records/record_test_support.h" // PrintTo for QString
#include "repositories/util_repository.h"

#include <gtest/gtest.h>

namespace {

TEST(UtilRepositoryDecodeBase64, StandardBase64ThenUtf8)
{
    const struct {
        const char *encoded;
        QString decoded;
    } cases[] = {
        {"TmV3cyBhdCBOaW5l", QStringLiteral("News at Nine")},
        {"0J3QvtCy0L7RgdGC0Lg=", QStringLiteral("Новости")}, // Cyrillic, padded
        {"2KfZhNij2K7YqNin2LE=", QStringLiteral("الأخبار")}, // Arabic
        {"8J+OrCBGaWxt", QStringLiteral("🎬 Film")},          // outside the BMP
        {"Pj4/", QStringLiteral(">>?")},                     // "/" and "+" are standard
        {"fn5+", QStringLiteral("~~~")},
        {"", QString()},
        // Not Base64 at all: some panels send plain titles.
        {"Late Show", QStringLiteral("Late Show")},
        {"a_b-", QStringLiteral("a_b-")}, // the URL alphabet is not standard
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(UtilRepository::decodeBase64(QString::fromLatin1(c.encoded)), c.decoded);
    }
}

TEST(UtilRepositoryDecodeBase64, MalformedUtf8ShowsReplacementCharacters)
{
    // 0xFF is no UTF-8 byte.
    EXPECT_EQ(UtilRepository::decodeBase64(QStringLiteral("/0E=")), QStringLiteral("\uFFFDA"));
}

} // namespace
