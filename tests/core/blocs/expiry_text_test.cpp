// The expiry text of the home screen, from the provider's "exp_date".
#include "blocs/user_state.h"

#include <QDateTime>
#include <gtest/gtest.h>

TEST(ExpiryText, FromTheProviderValue)
{
    // The expected day is made in local time here rather than written out, so it holds in any time
    // zone: 1893455999 is one second before 2030 in UTC, already 1 January further east.
    const QString day = QDateTime::fromSecsSinceEpoch(1893455999).toString("yyyy-MM-dd");
    const struct {
        const char *expireAt;
        QString text;
    } cases[] = {
        {"", "Unlimited"},
        {"null", "Unknown"},
        {"12.5", "Unknown"},
        {"1893455999", day},
        {"0", QDateTime::fromSecsSinceEpoch(0).toString("yyyy-MM-dd")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(expiryText(c.expireAt).toStdString(), c.text.toStdString()) << c.expireAt;
}
