// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/MainPage.h"

#include "core/app/AccountSession.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "gui/importing/ExternalAxoFileService.h"
#include "gui/navigation/DrawerHost.h"
#include "gui/shell/DesktopDropTarget.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"
#include "gui/widgets/SwipePager.h"
#include "gui/widgets/TabBand.h"

#include <QGraphicsDropShadowEffect>
#include <QTimer>
#include <QToolButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Lays out the home screen and connects its parts: an app bar, a tab band and a pager inside a
// drop target, with the round button and the drawer outside that column. The constructor makes the
// frame; initState then renews the login and either fills the pager through _buildTabPages or goes
// to the login screen and leaves the pager empty. Band and pager drive each other, and
// setCurrentTab goes in through the band. The import action, the round button and dropped files
// all lead to importLocalPage.
constexpr int addButtonSize = 56;
constexpr int addButtonMargin = 16;

} // namespace

// The tab is bounded to 0 to 2, so -1 opens the first and 7 the last. Members are initialised in
// the order the header declares them, and that order matters: the band reads m_tabTitles, and the
// drop target wraps m_pager.
MainPage::MainPage(ScreenFactory &factory, int initialTab, std::optional<QString> filterUniqueCode, QWidget *parent)
    : BasePage(factory, parent)
    , m_factory(factory)
    , m_initialTab(qBound(0, initialTab, 2))
    , m_filterUniqueCode(std::move(filterUniqueCode))
    , m_tabTitles{S::current().exams(), S::current().paused(), S::current().history()}
    , m_appBar(new AppBar(S::current().appTitle(), this))
    , m_tabBand(new TabBand(m_tabTitles, ThemeRole::TabBand, ThemeRole::TabIndicator, this))
    , m_pager(new SwipePager)
    , m_dropTarget(new DesktopDropTarget(m_pager, this, this))
    , m_addButton(new QToolButton(this))
    , m_drawerHost(nullptr)
{
    setObjectName(QStringLiteral("MainPage"));
    setAttribute(Qt::WA_StyledBackground);
    Theme::style(this, Component::surface);

    QToolButton *menu = m_appBar->setLeading(MaterialIcons::menu, QStringLiteral("drawerButton"),
                                              S::current().tooltip_open_menu());
    QToolButton *import = m_appBar->addAction(MaterialIcons::importExport, QStringLiteral("importAction"),
                                              S::current().import_exam_file());
    connect(import, &QToolButton::clicked, this, &MainPage::_openImport);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    column->addWidget(m_tabBand);
    column->addWidget(m_dropTarget, 1);

    // The two connections form a loop, which ends because a QStackedWidget emits currentChanged
    // only when its index really changes.
    connect(m_tabBand, &TabBand::currentChanged, m_pager, &QStackedWidget::setCurrentIndex);
    connect(m_pager, &QStackedWidget::currentChanged, m_tabBand, &TabBand::setCurrentIndex);
    connect(m_dropTarget, &DesktopDropTarget::filesDropped, this, &MainPage::_handleDroppedFiles);

    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setFixedSize(addButtonSize, addButtonSize);
    Theme::follow(m_addButton, [button = m_addButton] {
        button->setIcon(MaterialIcons::icon(MaterialIcons::add, Theme::color(ThemeRole::OnPrimary), 24));
    });
    m_addButton->setIconSize(QSize(24, 24));
    m_addButton->setCursor(Qt::PointingHandCursor);
    m_addButton->setToolTip(S::current().import_exam_file());
    m_addButton->setAccessibleName(S::current().import_exam_file());
    // Half the side as radius makes the square a circle: 56 / 2 = 28 pixels.
    Theme::style(m_addButton, Component::floatingButton, QStringLiteral("border-radius: %1px;").arg(addButtonSize / 2));
    auto *shadow = new QGraphicsDropShadowEffect(m_addButton);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 3);
    shadow->setColor(Theme::color(ThemeRole::Shadow, 90));
    m_addButton->setGraphicsEffect(shadow);
    connect(m_addButton, &QToolButton::clicked, this, &MainPage::_openImport);

    // The pager has no pages yet, so this moves the band alone; _buildTabPages sets both once the
    // pages exist.
    m_tabBand->setCurrentIndex(m_initialTab);
    _addTabShortcuts();

    // m_drawerHost is null up to here, which is why placeAddButton tests it before use.
    m_drawerHost = new DrawerHost(m_factory.drawer(), this);
    connect(menu, &QToolButton::clicked, m_drawerHost, &DrawerHost::open);
    m_addButton->raise();
}

// Ctrl+1 to Ctrl+3 show the tabs; the tabs' tooltips name their keys.
void MainPage::_addTabShortcuts()
{
    for (int i = 0; i < m_tabTitles.size(); ++i) {
        // The digit keys have consecutive codes, so i = 0 gives Ctrl+1 and i = 2 gives Ctrl+3.
        const QKeySequence keys(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_1 + i)));
        m_keys.add({keys}, S::current().key_show_tab(m_tabTitles.at(i)), [this, i] { setCurrentTab(i); });
        m_tabBand->setTabToolTip(i, QStringLiteral("%1 (%2)").arg(m_tabTitles.at(i), keys.toString(QKeySequence::NativeText)));
    }
    // With this context the keys work only while the focus is on this page or one of its children.
    const QList<QShortcut *> shortcuts = m_keys.install(this, Qt::WidgetWithChildrenShortcut);
    for (int i = 0; i < shortcuts.size(); ++i)
        shortcuts.at(i)->setObjectName(QStringLiteral("tabShortcut%1").arg(i + 1));
}

QList<const ShortcutTable *> MainPage::shortcutTables() const
{
    return {&m_keys};
}

int MainPage::currentTab() const
{
    return m_tabBand->currentIndex();
}

void MainPage::setCurrentTab(int index)
{
    m_tabBand->setCurrentIndex(index);
}

// Creation steps that may navigate: they run once the screen is on the stack.
void MainPage::initState()
{
    // Runs before the login check, so the session is reset even when the login screen follows.
    m_factory.session().reset();
    if (!AccountSession::renew(Timestamp::now())) {
        pushLoginpage();
        return;
    }
    _buildTabPages();
    // After the first frame: an exam file that came from outside and could not be opened
    // earlier is opened now.
    QTimer::singleShot(0, this, [] { ExternalAxoFileService::instance()._tryOpenPending(); });
}

void MainPage::_buildTabPages()
{
    m_pager->addWidget(m_factory.examListWidget());
    // The filter is passed by copy to both pages, so filterUniqueCode() still returns it
    // afterwards.
    m_pager->addWidget(m_factory.examPausedWidget(m_filterUniqueCode));
    m_pager->addWidget(m_factory.examHistoryWidget(m_filterUniqueCode));
    // Adding the first page makes index 0 current, and the pager's signal takes the band to 0 with
    // it. Without these two calls a screen made with initialTab 2 would open on the first tab.
    m_tabBand->setCurrentIndex(m_initialTab);
    m_pager->setCurrentIndex(m_initialTab);
}

void MainPage::_openImport()
{
    pushPage(m_factory.importLocalPage(std::nullopt));
}

void MainPage::_handleDroppedFiles(const QStringList &paths)
{
    // The match ignores case and the first one ends the loop: of "notes.txt", "One.AXO" and
    // "two.axo", only "One.AXO" is opened. With no match nothing happens.
    for (const QString &path : paths) {
        if (path.toLower().endsWith(QLatin1String(".axo"))) {
            if (!path.isEmpty())
                pushPage(m_factory.importLocalPage(path));
            return;
        }
    }
}

void MainPage::resizeEvent(QResizeEvent *event)
{
    BasePage::resizeEvent(event);
    placeAddButton();
}

void MainPage::placeAddButton()
{
    // Measured from the bottom right corner: on a page of 1280 by 800 the button goes to x = 1280
    // - 56 - 16 = 1208 and y = 800 - 56 - 16 = 728.
    m_addButton->move(width() - addButtonSize - addButtonMargin, height() - addButtonSize - addButtonMargin);
    m_addButton->raise();
    // Raising the button would put it over an open drawer, so the drawer is raised again after it.
    if (m_drawerHost && m_drawerHost->isOpen())
        m_drawerHost->raise();
}
