// The page table: every page has a view in the module, and the router takes
// nothing that is no page.
#include "ui/navigation/page_table.h"
#include "ui/navigation/router.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(PageTable, EveryPageHasItsViewInTheModule)
{
    // Goes through the table itself, so a page added later is checked without a change here.
    for (const Page &page : PageTable::pages()) {
        const QUrl view = PageTable::viewUrl(page.name);
        // QFile knows resources by a leading colon and not by the qrc scheme, so qrc:/a/B.qml is
        // looked up as :/a/B.qml.
        EXPECT_TRUE(QFile::exists(QLatin1Char(':') + view.path()))
            << page.name.toStdString() << " " << view.toString().toStdString();
    }
    EXPECT_TRUE(PageTable::viewUrl("Nowhere").isEmpty());
}

TEST(Router, RefusesANameThatIsNoPage)
{
    Router router(nullptr);
    EXPECT_TRUE(router.replaceAll(PageTable::homeScreen));
    EXPECT_FALSE(router.push("MoviesScreen"));
    EXPECT_FALSE(router.replaceAll(""));
    EXPECT_TRUE(router.push(PageTable::contentScreen, {{"kind", "series"}}));
    // The two refused calls left no trace: the stack holds just the pages that were accepted.
    EXPECT_EQ(router.stack(), QStringList({PageTable::homeScreen, PageTable::contentScreen}));
    EXPECT_EQ(router.topArguments().value("kind"), "series");
    router.pop();
    // The first pop takes the content page away; this one finds only the bottom page and changes
    // nothing.
    router.pop();
    EXPECT_EQ(router.stack(), QStringList{PageTable::homeScreen}) << "the bottom page stays";
}

} // namespace
