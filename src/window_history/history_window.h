#pragma once

// What the history windows, "Games" and "Players", share: a top-level window over the history
// connection that reads its list again after each change made elsewhere (at once while it is
// on show, otherwise when it is shown again), closes on Escape and on its Close button, keeps
// its place and size in the settings store, and sets up its list and its message line alike.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractItemModel;
class QAbstractItemView;
class QLabel;
class QPushButton;
class QTableView;
class QTreeView;

namespace tolvan::window {

class Asker;
class HistoryConnection;

class HistoryWindow : public QWidget {
    Q_OBJECT

  public:
    ~HistoryWindow() override;

    HistoryWindow(const HistoryWindow&) = delete;
    HistoryWindow& operator=(const HistoryWindow&) = delete;

    // Reads the window's list again: after an import or when a game was kept. A change
    // announced through the history connection does the same, and a hidden window does it
    // when it is shown again.
    void Reload();

  protected:
    // A top-level window over `history`; `asker` puts the window's questions. Both outlive
    // it. `settingsKey` names its place and size in the settings store.
    HistoryWindow(HistoryConnection& history, Asker& asker, const char* settingsKey,
                  QWidget* parent);

    // What Reload reads again.
    virtual void ReadAgain() = 0;
    // Keeps the window's place and size. Called when the window is hidden; a window's own
    // destructor calls it while the window is on show, as no hide event comes then.
    virtual void SaveState() const;
    // Puts the window where it was when it was last closed; the first time it gets `size`.
    void RestorePlace(QSize size);

    // The list: whole rows chosen, several at a time, never edited, each on one line, all of
    // one height, in alternating colours; Tab leaves it. `view` is the list to set up so, a
    // plain table view of the window's when null.
    [[nodiscard]] QTableView* NewList(const QString& name, QAbstractItemModel* model,
                                      QTableView* view = nullptr);
    // Sets up so a list whose rows hold rows beneath them, folded at first, its model set
    // already; every row of one height, so the view never measures rows it has not shown.
    void SetUpTree(QTreeView& view, const QString& name);
    // The line under the list that says what went wrong or what cannot be done; hidden while
    // it has nothing to say.
    [[nodiscard]] QLabel* NewMessageLine();
    [[nodiscard]] QPushButton* NewCloseButton();
    // Shows on the message line the first there is of: `readError`, why the history cannot be
    // read; `note`, what the last change said; and, where the history cannot be written,
    // `readOnly` followed by the history's file and why.
    void ShowMessageLine(const QString& readError, const QString& note, const QString& readOnly);

    // Asks where to save a chart as a PNG image, offering `suggested`, and writes `png()`
    // there. Returns what the message line should say then (empty once saved), or nothing
    // when the user chose no file.
    [[nodiscard]] std::optional<QString> SaveChartPng(const QString& suggested,
                                                      const std::function<QByteArray()>& png);

    // The room beside a cell's text: the cell's margins on both sides, and a little air.
    [[nodiscard]] static int CellPadding(const QAbstractItemView& view);
    // Rows of the list as high as its font asks.
    static void FitRowHeight(QTableView& view);
    static void FitRowHeight(QTreeView& view);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    HistoryConnection& history_;
    Asker& asker_;

  private:
    QString settingsKey_;
    QLabel* message_ = nullptr;
    bool stale_ = false;  // changed while hidden
};

}  // namespace tolvan::window
