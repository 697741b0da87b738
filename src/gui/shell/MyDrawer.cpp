// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/MyDrawer.h"

#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "gui/navigation/RouteUtils.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/MaterialIcons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds the drawer as one column: a header of fixed height, the entries, and a stretch that keeps
// them at the top. addEntry makes a row from an icon, a title and a small function; a click calls
// that function with the factory, so a screen is constructed at the click and not together with
// the drawer. The header takes its text from the shared Global::user while it is being built, and
// nothing here updates the label later.
constexpr int headerHeight = 160;

} // namespace

MyDrawer::MyDrawer(ScreenFactory &factory, QWidget *parent)
    : QWidget(parent)
    , m_factory(factory)
{
    setObjectName(QStringLiteral("MyDrawer"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    Theme::style(this, Component::surface);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    column->addSpacing(8);

    // The titles are read once, while the drawer is built; nothing here sets them again on the
    // finished buttons.
    const S &s = S::current();
    addEntry(column, MaterialIcons::list, s.exams_list(), QStringLiteral("drawerExamsList"),
             [](ScreenFactory &f) { return f.mainPage(0, std::nullopt); });
    addEntry(column, MaterialIcons::history, s.test_history(), QStringLiteral("drawerTestHistory"),
             [](ScreenFactory &f) { return f.examHistoryPage(); });
    addEntry(column, MaterialIcons::importExport, s.import_exam_file(), QStringLiteral("drawerImportExamFile"),
             [](ScreenFactory &f) { return f.importLocalPage(std::nullopt); });
    addEntry(column, MaterialIcons::deleteBin, s.delete_axo_files(), QStringLiteral("drawerDeleteAxoFiles"),
             [](ScreenFactory &f) { return f.downloadfilesPage(); });
    addEntry(column, MaterialIcons::language, s.language(), QStringLiteral("drawerLanguage"),
             [](ScreenFactory &f) { return f.language(); });
    addEntry(column, MaterialIcons::palette, s.appearance(), QStringLiteral("drawerAppearance"),
             [](ScreenFactory &f) { return f.appearancePage(); });
    addEntry(column, MaterialIcons::personWithClock, s.txt_memberCenter(), QStringLiteral("drawerMemberCenter"),
             [](ScreenFactory &f) { return f.memberCenter(); });
    addEntry(column, MaterialIcons::info, s.about(), QStringLiteral("drawerAbout"),
             [](ScreenFactory &f) { return f.about(); });
    column->addStretch();
}

QString MyDrawer::headerText()
{
    const User &user = Global::user;
    // A name that is present but empty counts as missing, so the header falls back to the e-mail
    // instead of showing a blank line.
    if (user.name && !user.name->isEmpty())
        return *user.name;
    return user.email.value_or(QString());
}

QWidget *MyDrawer::makeHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("drawerHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setFixedHeight(headerHeight);
    // The rule names the header's object name, so the background stays on the header; a bare
    // declaration would also reach the labels inside it.
    Theme::style(header, QStringLiteral("QWidget#drawerHeader { background: @drawerHeader; }"));

    auto *column = new QVBoxLayout(header);
    // Of the 160 pixels, the margins take 20 + 8, the avatar 70 and the gap below it 10, which
    // leaves 52 for the name and the stretch.
    column->setContentsMargins(16, 20, 16, 8);
    column->setSpacing(0);

    auto *avatar = new QLabel(header);
    avatar->setObjectName(QStringLiteral("drawerAvatar"));
    avatar->setFixedSize(70, 70);
    avatar->setAlignment(Qt::AlignCenter);
    // The pixel ratio is read once, here, and captured; the callback goes on using it even if the
    // window later moves to a screen of another density.
    Theme::follow(avatar, [avatar, ratio = devicePixelRatioF()] {
        avatar->setPixmap(MaterialIcons::pixmap(MaterialIcons::person, 50, Theme::color(ThemeRole::OnPrimary), ratio));
    });
    // A radius of 35 is half the label's 70 pixels, which makes the tint a circle.
    Theme::style(avatar, QStringLiteral("QLabel#drawerAvatar { background: @primaryTint; border-radius: 35px; }"));
    column->addWidget(avatar, 0, Qt::AlignHCenter);
    column->addSpacing(10);

    auto *name = new QLabel(headerText(), header);
    name->setObjectName(QStringLiteral("drawerUserName"));
    // The name is the user's own text; as plain text, any markup in it is shown as typed and not
    // interpreted.
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    Theme::style(name, QStringLiteral("color: @ink; font-size: $small;"));
    column->addWidget(name);
    column->addStretch();
    return header;
}

// The screen parameter is a plain function pointer, so a lambda passed here must capture nothing;
// it gets the factory as its argument instead.
void MyDrawer::addEntry(QVBoxLayout *column, char16_t icon, const QString &title, const QString &objectName,
                        QWidget *(*screen)(ScreenFactory &))
{
    auto *entry = new QPushButton(QStringLiteral("    ") + title, this);
    Theme::follow(entry, [entry, icon] { entry->setIcon(MaterialIcons::icon(icon, Theme::color(ThemeRole::MutedText), 24)); });
    entry->setObjectName(objectName);
    Theme::style(entry, Component::listRow);
    entry->setIconSize(QSize(24, 24));
    entry->setFixedHeight(56);
    entry->setCursor(Qt::PointingHandCursor);
    // Each click makes a new screen, so nothing is carried over from an earlier visit through the
    // drawer.
    connect(entry, &QPushButton::clicked, this, [this, screen] { RouteUtils::pushPage(this, screen(m_factory)); });
    column->addWidget(entry);
}
