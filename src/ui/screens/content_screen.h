#pragma once

#include "records/category_counts.h"
#include "records/content_lists.h"
#include "ui/lists/category_rows.h"
#include "ui/lists/content_rows.h"
#include "ui/screens/parental_gate.h"
#include "ui/screens/screen_context.h"
#include "ui/screens/screen_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <functional>

class MyApp;
struct ContentState;

// The movies or the series browser (page argument kind: "movie" or "series"): the
// categories of the kind, the poster grid of the current one, search, the five sort
// modes, the user's category order, and the parental PIN before anything adult is
// selected or opened. Opening a movie shows its details (or, from "Resume to Watch",
// plays it); opening a series shows its seasons. UI thread only.
class ContentScreen : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its page")
    Q_PROPERTY(bool series READ series CONSTANT)
    Q_PROPERTY(CategoryRows *categories READ categories CONSTANT)
    Q_PROPERTY(ContentRows *items READ items CONSTANT)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY listsChanged)
    Q_PROPERTY(int itemIndex READ itemIndex NOTIFY selectionChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY listsChanged)
    Q_PROPERTY(bool categoryPaneActive READ categoryPaneActive NOTIFY selectionChanged)
    Q_PROPERTY(int columns READ columns NOTIFY columnsChanged)
    Q_PROPERTY(int sortMode READ sortMode NOTIFY listsChanged)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY listsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int firstMovableCategory MEMBER kFirstMovableCategory CONSTANT)
public:
    // The first provider category: the three virtual ones stay in place.
    static constexpr int kFirstMovableCategory = 3;
    // The grid's columns on a small and on a large window.
    static constexpr int kColumns = 5;
    static constexpr int kLargeColumns = 6;

    explicit ContentScreen(const ScreenContext &context, QObject *parent = nullptr);
    ~ContentScreen() override;

    bool series() const { return m_series; }
    CategoryRows *categories() { return &m_categoryRows; }
    ContentRows *items() { return &m_itemRows; }
    int categoryIndex() const { return m_lists.categoryIndex; }
    int itemIndex() const { return m_itemIndex; }
    int itemCount() const { return int(m_lists.items.size()); }
    bool categoryPaneActive() const { return m_categoryPaneActive; }
    int columns() const { return m_columns; }
    int sortMode() const { return int(m_sort); }
    QString sortLabel() const;
    bool loading() const;
    const ContentLists::Lists &lists() const { return m_lists; }

    // The key map of both panes; key is a PhysicalKey::Key.
    Q_INVOKABLE bool handleKeyboard(int key);
    // The mouse: a category row (the PIN first where it is due), a cell under the
    // pointer, a click on a cell.
    Q_INVOKABLE void clickCategory(int index);
    Q_INVOKABLE void hoverItem(int index);
    Q_INVOKABLE void clickItem(int index);
    // A provider category dropped on another one takes its place.
    Q_INVOKABLE bool moveCategory(int from, int to);
    // The sort dialog: the five modes, the current one marked.
    Q_INVOKABLE void openSort();
    Q_INVOKABLE void setSortMode(int mode);
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void goBack();
    // The view tells whether the window counts as large (6 columns instead of 5).
    Q_INVOKABLE void setLargeWindow(bool large);

    void selectCategory(int index, bool resetItems = true);
    void selectItem(int index);

    QJsonObject reportState() const override;

Q_SIGNALS:
    void listsChanged();
    void selectionChanged();
    void columnsChanged();
    void loadingChanged();
    void categoryFocusRequested(int index);
    void itemFocusRequested(int index);
    // A new category's grid starts at its top.
    void gridResetRequested();

private:
    void onContentState(const ContentState &state);
    void compute();
    const QList<ContentModelPtr> &catalogueItems() const;
    const QList<CategoryModelPtr> &catalogueCategories() const;
    // Runs action at once, or after the right PIN when the item is adult here.
    void withItemPin(int index, std::function<void()> action);
    void withCategoryPin(int index, std::function<void()> action);
    void open(int index);
    QCoro::Task<> openSeries(ContentModelPtr series);
    bool handleGridKey(int key);

    MyApp &m_app;
    ParentalGate m_gate;
    const bool m_series;
    QSet<QString> m_hiddenIds;
    ContentLists::Sort m_sort = ContentLists::Sort::Added;
    ContentLists::Lists m_lists;
    CategoryCounts<ContentModel> m_counts;
    CategoryRows m_categoryRows;
    ContentRows m_itemRows;
    // What the lists were computed from: another catalogue or search text computes them again.
    QList<ContentModelPtr> m_computedItems;
    QString m_usedSearch;
    int m_selectedCategory = -1;
    int m_itemIndex = -1;
    bool m_categoryPaneActive = true;
    int m_columns = kColumns;
    bool m_mayOpen = true;
    bool m_loading = false;
    int m_contentListener = 0;
    double m_listsMs = 0; // the last computation, for the state report
};
