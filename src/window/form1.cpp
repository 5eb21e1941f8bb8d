#include "window/form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <utility>

#include "platform/default_paths.h"
#include "platform/local_file_system.h"
#include "platform/path_rules.h"
#include "platform/qt_toolkit.h"
#include "platform/text_decoding.h"
#include "settings/add_map.h"
#include "settings/file_chooser.h"
#include "settings/settings_file.h"
#include "settings/typed_answer.h"
#include "stats/stats_reader.h"
#include "tables/csv_file_name.h"
#include "tables/csv_writer.h"
#include "tables/fill_grid.h"
#include "text/text_rules.h"
#include "window/about_text.h"
#include "window/file_drops.h"
#include "window/grid_view.h"
#include "window/layout.h"
#include "window/main_menu.h"
#include "window/preferences.h"
#include "window/twips.h"
#include "window/window_icon.h"
#include "window_charts/charts.h"
#include "window_parts/filled_text.h"

namespace tolvan::window {

using settings::ChooserEntries;
using settings::FileOfEntry;
using stats::kStatsFileName;
using ModalScope = ReReadScheduler::ModalScope;
using screen::Look;
using screen::Opener;
using screen::Report;

namespace {

// How soon a file that another program held is tried again: a writer holds a statistics file
// for a moment, and one look at it costs a failed open.
constexpr std::chrono::milliseconds kHeldFileRetry{250};

QString QtText(std::string_view text) {
    return platform::ToQtText(text);
}

// Qt reads "[*]" in a window title as the place of its mark of a modified window and shows
// nothing there; "[*][*]" shows as "[*]". A file's name keeps its own "[*]" this way.
QString Caption(std::string_view text) {
    QString caption = QtText(text);
    caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return caption;
}

QRect PixelRect(const Place& place, double dpi) {
    return QRect(TwipsToPixels(place.left, dpi), TwipsToPixels(place.top, dpi),
                 TwipsToPixels(place.width, dpi), TwipsToPixels(place.height, dpi));
}

// The caption of a kept game: that of its file, then its modification time in local time.
std::string KeptGameCaption(const std::string& name, std::int64_t modified) {
    const QString time = QDateTime::fromSecsSinceEpoch(modified).toLocalTime().toString(
        QStringLiteral("yyyy-MM-dd HH:mm"));
    return Translated(kFileCaptionPrefix).toStdString() + text::FName(name) + "  (" +
           time.toStdString() + ")";
}

// The settings file in full, as the messages and About name it.
std::string SettingsFileName() {
    return platform::AbsoluteFileName(std::string(stats::kSettingsFileName));
}

}  // namespace

Form1::Form1(platform::Toolkit& toolkit, const platform::AllFiles& files, WindowOptions options,
             QWidget* parent)
    : QMainWindow(parent),
      toolkit_(toolkit),
      files_(files),
      measure_([this](std::string_view text) { return toolkit_.TextWidth(text); }),
      options_(std::move(options)),
      history_(std::make_unique<GameHistory>(options_.history, files, this)),
      keeper_(*history_,
              [this](platform::Message message) { scheduler_.ShowWhenFree(std::move(message)); }),
      scheduler_(
          *this, [this](const platform::Message& message) { ShowMessage(message); },
          [this] { ReRead(); }),
      shown_([this](const std::string& name) { return FileFound(name); }) {
    BuildControls();
    new FileDrops(*this, [this](const std::string& name) { OpenByHand(name); });
    connect(&watcher_, &platform::FileWatcher::changed, this, [this] {
        shown_.WatchedFileChanged();
        scheduler_.RequestReRead();
    });
    heldRetry_.setSingleShot(true);
    heldRetry_.setInterval(kHeldFileRetry);
    connect(&heldRetry_, &QTimer::timeout, this, [this] { scheduler_.RequestReRead(); });
    Load();
}

Form1::~Form1() = default;

void Form1::BuildControls() {
    const double dpi = platform::LogicalDpi(this);
    setWindowTitle(Caption(Translated(kStartCaption).toStdString()));

    // The controls keep their places in the client area under the menu bar.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    client->installEventFilter(this);
    // A window as small as the user likes, as without the menu bar: fitting holds the table
    // and the list at a size of 0.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);

    Grid1 = new GridView(grid_, client);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(PixelRect(kTable, dpi));
    Grid1->viewport()->installEventFilter(this);
    connect(Grid1->SaveAction(), &QAction::triggered, this, &Form1::SaveTable);

    const auto commandButton = [&](const CaptionedPlace& control, const QString& name) {
        auto* button = new QPushButton(Translated(control.caption), client);
        button->setObjectName(name);
        button->setGeometry(PixelRect(control.place, dpi));
        button->setAutoDefault(false);
        return button;
    };
    for (int i = 0; i < tables::kViewCount; ++i) {
        QPushButton* button = commandButton(kViewButtons[static_cast<std::size_t>(i)],
                                            QStringLiteral("Command1_%1").arg(i));
        connect(button, &QPushButton::clicked, this, [this, i] { ViewClicked(i); });
        Command1[static_cast<std::size_t>(i)] = button;
    }
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        auto* label = new QLabel(Translated(kLabels[i].caption), client);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setGeometry(PixelRect(kLabels[i].place, dpi));
        label->setAlignment(i < 3 ? Qt::AlignRight | Qt::AlignVCenter
                                  : Qt::AlignLeft | Qt::AlignVCenter);
        Label1[i] = label;
    }
    CmdSetup = commandButton(kSetupButton, QStringLiteral("CmdSetup"));
    CmdRefresh = commandButton(kRefreshButton, QStringLiteral("CmdRefresh"));
    CmdFile = commandButton(kFileButton, QStringLiteral("CmdFile"));
    connect(CmdSetup, &QPushButton::clicked, this, &Form1::Setup);
    connect(CmdRefresh, &QPushButton::clicked, this, &Form1::Refresh);
    connect(CmdFile, &QPushButton::clicked, this, &Form1::FileClicked);

    Combo1 = new QComboBox(client);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setGeometry(PixelRect(kMapSelector, dpi));
    // User choices only; the program runs the handling itself after its own selections.
    connect(Combo1, &QComboBox::activated, this, &Form1::MapActivated);

    List1 = new QListWidget(client);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(PixelRect(kFileList, dpi));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(List1, &QListWidget::itemClicked, this, &Form1::ListClicked);
    connect(List1, &QListWidget::itemActivated, this, &Form1::ListClicked);

    // Tab order of the layout: the table, the view buttons, Setup, the map selector, Refresh,
    // File and the file list. The labels stand between them in the layout's order but never
    // take the focus, so they stay out of the chain.
    std::vector<QWidget*> order{Grid1};
    order.insert(order.end(), Command1.begin(), Command1.end());
    order.insert(order.end(), {CmdSetup, Combo1, CmdRefresh, CmdFile, List1});
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    BuildMenu();

    // The place given is the client area's, under the menu bar, which counts as part of the
    // frame; move() would put the frame there instead.
    const int width = TwipsToPixels(kClientWidth, dpi);
    const int menu = MenuBarHeight();
    setGeometry(TwipsToPixels(kWindowLeft, dpi), TwipsToPixels(kWindowTop, dpi) - menu, width,
                TwipsToPixels(kClientHeight, dpi) + menu);
}

void Form1::BuildMenu() {
    menu_ = std::make_unique<MainMenu>(
        BuildMainMenu(*menuBar(), Grid1->SaveAction(), Grid1->CopyAction(), ChartsDrawn()));
    connect(menu_->open, &QAction::triggered, this, &Form1::OpenChosenFile);
    connect(menu_->quit, &QAction::triggered, this, &QWidget::close);
    if (menu_->chart != nullptr)
        connect(menu_->chart, &QAction::triggered, this, &Form1::ShowChart);
    connect(menu_->about, &QAction::triggered, this, &Form1::ShowAbout);
    menu_->keepHistory->setChecked(KeeperLink::Keeping());
    connect(menu_->keepHistory, &QAction::toggled, this, &Form1::KeepingToggled);
    connect(menu_->import, &QAction::triggered, this, &Form1::ImportChosenFolder);
    connect(menu_->games, &QAction::triggered, history_.get(), &GameHistory::ShowGames);
    connect(menu_->players, &QAction::triggered, history_.get(), &GameHistory::ShowPlayers);
    connect(menu_->story, &QAction::triggered, this, [this] {
        history_->ShowStoryOf(shown_.Kept().has_value(), shown_.Folder() + shown_.File());
    });
    // Without a history the entries stay in their places, unavailable.
    const bool kept = history_->Enabled();
    for (QAction* action : {menu_->import, menu_->games, menu_->players, menu_->story,
                            menu_->keepHistory, menu_->checkHistory}) {
        action->setEnabled(kept);
    }
    connect(menu_->checkHistory, &QAction::triggered, history_.get(), &GameHistory::CheckHistory);
    connect(history_.get(), &GameHistory::told, this, [this](const QString& text, bool good) {
        scheduler_.ShowWhenFree(
            {text.toStdString(),
             Filled(tr("History of Games")),
             good ? platform::MessageIcon::Information : platform::MessageIcon::Critical,
             {}});
    });
    connect(history_.get(), &GameHistory::gameChosen, this,
            [this](const QByteArray& bytes, const QString& name, qint64 modified) {
                ShowKeptGame(bytes.toStdString(), name.toStdString(), modified);
                show();
                raise();
                activateWindow();
            });
    connect(history_.get(), &GameHistory::gameUnreadable, this, [this](const QString& why) {
        scheduler_.ShowWhenFree(
            Filled(tr("The game could not be read from the history:\r\n%1"), {why.toStdString()}),
            Filled(tr("Error")));
    });
    connect(history_.get(), &GameHistory::importEnded, this,
            [this] { menu_->import->setEnabled(true); });
    // While a repair moves the history's files, nothing that would open it is offered.
    const auto offerHistory = [this](bool offered) {
        for (QAction* action : {menu_->games, menu_->players, menu_->story, menu_->checkHistory}) {
            action->setEnabled(offered);
        }
        menu_->import->setEnabled(offered && !history_->Importing());
    };
    connect(history_.get(), &GameHistory::repairStarted, this,
            [offerHistory] { offerHistory(false); });
    connect(history_.get(), &GameHistory::checkEnded, this, [offerHistory] { offerHistory(true); });
}

void Form1::KeepingToggled(bool keep) {
    keeper_.SetKeeping(keep, shown_.FileToKeep());
}

void Form1::ImportChosenFolder() {
    std::string folder;
    {
        const ModalScope modal(scheduler_);
        folder = toolkit_.FolderName(Filled(tr("Import into History")), shown_.GameFolder());
    }
    if (folder.empty()) return;
    history_->Import(folder);
    if (history_->Importing()) menu_->import->setEnabled(false);
}

int Form1::MenuBarHeight() const {
    const QMenuBar* bar = menuBar();
    if (bar->isNativeMenuBar() || bar->isHidden()) return 0;
    const int forWidth = bar->heightForWidth(width());
    return forWidth > 0 ? forWidth : bar->sizeHint().height();
}

void Form1::Load() {
    maps_.AddFixedEntries();
    const settings::LoadResult loaded =
        settings::LoadSettings(files_, maps_,
                               settings::PathDefaults{platform::FirstRunFolder(kStatsFileName),
                                                      platform::PathSeparator()});
    saver_.emplace(files_, loaded);
    shown_.SetGameFolder(loaded.filePath);
    savedPath_ = loaded.filePath;
    keeper_.WatchGameFolder(shown_.GameFolder());
    if (loaded.readFailed) {
        scheduler_.HoldMessage(settings::ReadFailureMessage(loaded.readError),
                               std::string(settings::kSettingsErrorTitle));
    }
    if (loaded.SaveFailed()) {
        scheduler_.HoldMessage(settings::SaveFailureMessage(loaded.save->error, SettingsFileName()),
                               std::string(settings::kSettingsErrorTitle));
    }
    for (const settings::MapEntry& entry : maps_.Entries()) {
        Combo1->addItem(QString::fromStdString(entry.name), QVariant(entry.value));
    }
    maps_.Select(0);
    Combo1->setCurrentIndex(maps_.Selection());
    MapClicked();
    CView = tables::kNoView;
    List1->hide();
    UpdateWatch();
}

void Form1::FillGrid(tables::ViewCode view) {
    const bool sameTable = view == CView;
    Grid1->Rebuild([&] { tables::FillGrid(view, record_, grid_, maps_.SelectedValue(), measure_); },
                   platform::LogicalDpi(this), sameTable);
    CView = view;
    emit tableRebuilt();
}

bool Form1::FileFound(const std::string& name) const {
    return !text::Trim(name).empty() && files_.Exists(name);
}

void Form1::OpenFile(const std::string& mFil) {
    shown_.BackToGameFolder();
    Open(mFil);
}

void Form1::Open(const std::string& mFil, Opener opener) {
    if (holdReports_) opener = Opener::WhileShowing;
    const std::string name = shown_.Opening(mFil);
    setWindowTitle(Caption(Translated(kFileCaptionPrefix).toStdString() + text::FName(mFil)));
    if (!FileFound(name)) {
        if (shown_.Opened(mFil, Look::Missing, opener) == Report::Now) ReportMissing(mFil);
        UpdateWatch();
        return;
    }
    // Read as the command line reads: a file larger than any statistics file is looked at,
    // never read, and reported like a missing one with the reason.
    platform::BytesOutcome read = files_.ReadBytes(name);
    if (read.refused != platform::Refusal::None) {
        switch (shown_.Opened(mFil, Look::Refused, opener)) {
            case Report::Now:
                ReportMissing(mFil, platform::RefusalText(read.refused));
                break;
            case Report::Later:
                // Reported by the next re-read, once the window is on screen.
                scheduler_.RequestReRead();
                break;
            case Report::None:
                break;
        }
    } else if (!read.ok && read.forNow) {
        // The file is there, but another program holds it for a moment (the game writing it,
        // a copy): the table on screen stays, the caption says why, and the file is tried
        // again shortly.
        (void)shown_.Opened(mFil, Look::Held, opener);
        setWindowTitle(Caption(Filled(
            tr("%1  (cannot be read now: %2; trying again)"),
            {Translated(kFileCaptionPrefix).toStdString() + text::FName(mFil), read.error})));
        heldRetry_.start();
    } else {
        (void)shown_.Opened(mFil, Look::Read, opener);
        // What could be read before a failure is still shown.
        stats::ReadStatsText(platform::DecodeText(std::move(read.bytes)), record_);
        if (CView < 0) CView = tables::kResourceView;
        FillGrid(CView);
        keeper_.FileRead(name);
    }
    UpdateWatch();
}

void Form1::ReportMissing(const std::string& mFil, std::string_view refused) {
    toolkit_.Beep();
    const std::string text =
        refused.empty()
            ? Filled(tr("File Not Found\r\n%1\r\nClick Setup"), {mFil})
            : Filled(tr("File Not Found\r\n%1: not a statistics file (%2)\r\nClick Setup"),
                     {mFil, std::string(refused)});
    ShowMessage(text, Filled(tr("Error")));
}

void Form1::ShowMessage(const std::string& text, const std::string& title) {
    const ModalScope modal(scheduler_);
    toolkit_.MessageBox(text, title);
}

void Form1::ShowMessage(const platform::Message& message) {
    // The window's error boxes (a missing file, a failed save) stay as they always were; the
    // others may have an icon and details of their own.
    if (message.icon == platform::MessageIcon::Critical && message.details.empty()) {
        ShowMessage(message.text, message.title);
        return;
    }
    const ModalScope modal(scheduler_);
    toolkit_.ShowMessage(message);
}

void Form1::Refresh() {
    Open(shown_.Refresh());
}

void Form1::Setup() {
    shown_.UserActed();
    std::string answer;
    {
        const ModalScope modal(scheduler_);
        answer = settings::FolderAnswer(
            toolkit_.InputBox(
                Filled(tr("Enter Path\r\neg. %1"), {platform::FirstRunFolder(kStatsFileName)}),
                Filled(tr("Setup")), shown_.GameFolder()),
            platform::NamesCanHoldQuotes());
    }
    if (answer.empty()) return;
    // Refresh and the file chooser join FilePath and a file's name, as after start-up. The
    // new folder's file replaces a kept game at once; otherwise, as ever, the next re-read or
    // Refresh reads from there.
    if (shown_.SetGameFolder(settings::FolderWithSeparator(answer, platform::PathSeparator()))) {
        scheduler_.RequestReRead();
    }
    keeper_.WatchGameFolder(shown_.GameFolder());
    savedPath_ = answer;
    const platform::WriteOutcome saved = saver_->Save(savedPath_, maps_);
    if (!saved.ok) {
        ShowMessage(settings::SaveFailureMessage(saved.error, SettingsFileName()),
                    std::string(settings::kSettingsErrorTitle));
    }
    UpdateWatch();
}

void Form1::ViewClicked(int index) {
    shown_.UserActed();
    FillGrid(index);
    const bool resourceTable = index == tables::kResourceView;
    Combo1->setVisible(resourceTable);
    Label1[3]->setVisible(resourceTable);
}

void Form1::MapActivated(int index) {
    maps_.Select(index);
    MapClicked();
}

void Form1::MapClicked() {
    if (maps_.AddMapSelected()) {
        std::optional<settings::MapEntry> entry;
        {
            const ModalScope modal(scheduler_);
            entry = settings::AskNewMap(toolkit_);
        }
        if (entry) {
            const QString name = QString::fromStdString(entry->name);
            const QVariant value(entry->value);
            const settings::AddedMap added =
                settings::AddAndSave(maps_, std::move(*entry), *saver_, savedPath_);
            Combo1->insertItem(added.position, name, value);
            Combo1->setCurrentIndex(maps_.Selection());
            // The selection of the new entry runs this handling again, for that entry.
            MapClicked();
            if (!added.save.ok) {
                ShowMessage(settings::SaveFailureMessage(added.save.error, SettingsFileName()),
                            std::string(settings::kSettingsErrorTitle));
            }
        }
    }
    FillGrid(CView);
}

void Form1::FileClicked() {
    shown_.UserActed();
    List1->clear();
    Grid1->hide();
    List1->show();
    for (const std::string& entry : ChooserEntries(files_.ListTxt(shown_.GameFolder()))) {
        auto* item = new QListWidgetItem(QString::fromStdString(entry), List1);
        // The entry's own bytes: a file name that is not valid UTF-8 survives the display.
        item->setData(Qt::UserRole, QByteArray::fromStdString(entry));
    }
}

void Form1::ListClicked(QListWidgetItem* item) {
    // A double click or an activating click comes after the click that closed the list.
    if (item == nullptr || !List1->isVisible()) return;
    const std::string file = FileOfEntry(item->data(Qt::UserRole).toByteArray().toStdString());
    OpenFile(file);
    List1->hide();
    Grid1->show();
}

void Form1::OpenByHand(const std::string& fileName) {
    platform::FileInFolder parts =
        platform::SplitFileName(platform::AbsoluteFileName(fileName), platform::PathSeparator());
    shown_.OpenByHand(std::move(parts.folder), std::move(parts.name));
    if (!isVisible()) {
        // The first showing reads it, before the first paint when it is there.
        UpdateWatch();
        return;
    }
    Open(shown_.File());
    List1->hide();
    Grid1->show();
}

void Form1::SaveTable() {
    std::string name;
    {
        const ModalScope modal(scheduler_);
        name = toolkit_.SaveFileName(
            Filled(tr("Save Table as CSV")),
            shown_.Folder() + tables::SuggestedCsvName(shown_.ShownName(), CView),
            Filled(tr("CSV files (*.csv)")));
    }
    if (name.empty()) return;
    // The table as it is now; a re-read that waited for the dialog runs after the save.
    const platform::WriteOutcome saved = files_.WriteBytes(name, tables::WriteCsv(grid_));
    if (!saved.ok) {
        ShowMessage(Filled(tr("The table could not be saved as\r\n%1\r\n%2"), {name, saved.error}),
                    Filled(tr("Error")));
    }
}

void Form1::OpenChosenFile() {
    std::string name;
    {
        const ModalScope modal(scheduler_);
        name = toolkit_.OpenFileName(Filled(tr("Open Statistics File")), shown_.GameFolder(),
                                     Filled(tr("Statistics files (*.txt);;All files (*)")));
    }
    if (!name.empty()) OpenByHand(name);
}

void Form1::ShowKeptGame(const std::string& bytes, const std::string& fileName,
                         std::int64_t modified) {
    shown_.ShowKept({fileName, modified});
    setWindowTitle(Caption(KeptGameCaption(fileName, modified)));
    stats::ReadStatsText(platform::DecodeText(bytes), record_);
    if (CView < 0) CView = tables::kResourceView;
    FillGrid(CView);
    List1->hide();
    Grid1->show();
}

void Form1::ShowChart() {
    if (chart_ == nullptr) {
        chart_ = NewTableChart(toolkit_, files_, this);
        if (chart_ == nullptr) return;  // a build without charts
        connect(this, &Form1::tableRebuilt, chart_, [this] { chart_->ShowTable(grid_); });
    }
    chart_->ShowTable(grid_);
    chart_->show();
    chart_->raise();
    chart_->activateWindow();
}

void Form1::ShowAbout() {
    const AboutFacts facts{ProgramVersion(), history_->Enabled() ? history_->File() : std::string(),
                           SettingsFileName(), PreferencesFile().toStdString()};
    const ModalScope modal(scheduler_);
    toolkit_.AboutBox(AboutText(facts), Filled(tr("About Tolvan Viewer")));
}

void Form1::ReRead() {
    if (const std::optional<std::string> file = shown_.ReRead()) {
        Open(*file, Opener::ReRead);
    }
    emit reReadFinished();
}

void Form1::UpdateWatch() {
    watcher_.Watch(shown_.Watched());
}

void Form1::FitToWindowSize() {
    const double dpi = platform::LogicalDpi(this);
    const QRect outer = frameGeometry();
    // The menu bar belongs to the frame, but the fitting takes the outer height as it would
    // be without it, so the list still ends 400 twips above the frame's bottom less the menu:
    // inside the client area, as before there was a menu.
    const int menu = centralWidget()->y();
    const Fit fit = FitToWindow(static_cast<int>(PixelsToTwips(outer.width(), dpi)),
                                static_cast<int>(PixelsToTwips(outer.height() - menu, dpi)));
    Grid1->setGeometry(0, Grid1->y(), TwipsToPixels(fit.tableWidth, dpi), Grid1->height());
    List1->setGeometry(List1->x(), List1->y(), List1->width(), TwipsToPixels(fit.listHeight, dpi));
}

bool Form1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) scheduler_.RequestReRead();
    return QMainWindow::event(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // The client area is resized with the window, and when the menu bar takes another height.
    if (watched == centralWidget() && event->type() == QEvent::Resize) FitToWindowSize();
    // Decoding the icon's six images is a fifth of the start-up's work: it waits until the
    // first table has been painted. Every window of the program takes the application's icon.
    if (!iconSet_ && event->type() == QEvent::Paint && Grid1 != nullptr &&
        watched == Grid1->viewport()) {
        iconSet_ = true;
        QTimer::singleShot(0, this, [] { QApplication::setWindowIcon(WindowIcon()); });
    }
    // The window system asks for a repaint of an uncovered or restored window.
    if (event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        scheduler_.RequestReRead();
        // The history opens once the first table is on screen: the paint of this expose
        // comes before the queued call.
        keeper_.StartOnce();
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!exposeWatched_ && windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);
        exposeWatched_ = true;
    }
    // A file that is there is read before the window is painted, so its table is what the
    // first paint shows. Anything that may need a message box waits until the window is up.
    if (scheduler_.Free() && FileFound(shown_.NextRead())) {
        const QScopedValueRollback hold(holdReports_, true);
        scheduler_.ReReadNow();
    } else {
        scheduler_.RequestReRead();
    }
}

void Form1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) scheduler_.RequestReRead();
}

void Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FitToWindowSize();
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing the window ends the program, with the windows it opened.
    if (chart_ != nullptr) chart_->close();
    history_->CloseWindows();
    QMainWindow::closeEvent(event);
}

}  // namespace tolvan::window
