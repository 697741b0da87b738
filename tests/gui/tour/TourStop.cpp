// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestScreens.h"
#include "TourStop.h"

#include "core/l10n/S.h"
#include "gui/navigation/PlaceholderPage.h"
#include "gui/theme/AppTheme.h"

#include <QFile>
#include <QVBoxLayout>

namespace {

QList<TourRegistry::Stops> &registered()
{
    // Filled by static initialisers in several files, whose order is not fixed; a local static
    // exists from the first call, whichever comes first.
    static QList<TourRegistry::Stops> lists;
    return lists;
}

} // namespace

Exam exampleExam()
{
    QFile json(QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/example-exam.json"));
    if (!json.open(QIODevice::ReadOnly))
        qFatal("cannot read the example exam");
    return Exam::fromJson(nlohmann::ordered_json::parse(json.readAll().toStdString()));
}

QString exampleImageDirectory(const Exam &exam)
{
    return QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/images/") + exam.UniqueCode.value_or(QString());
}

QWidget *pageHolding(QWidget *content)
{
    auto *page = new PlaceholderPage(testScreens(), QStringLiteral("Holder"), S::current().appTitle());
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    // Position 1 must be the page's placeholder. takeAt only detaches the item, so the widget and
    // the item are deleted separately.
    QLayoutItem *placeholder = layout->takeAt(1);
    delete placeholder->widget();
    delete placeholder;
    layout->addWidget(content, 1);
    return page;
}

QWidget *inLook(ThemeLook look, QWidget *screen)
{
    AppTheme::use(look);
    return screen;
}

int TourRegistry::add(Stops stops)
{
    registered().append(stops);
    // The value matters little; returning one lets a static variable's initialiser make the call.
    return int(registered().size());
}

QList<TourStop> TourRegistry::stops()
{
    QList<TourStop> all;
    // The lists are built here, when the tour asks, and not while statics are still being set up.
    for (Stops stops : registered())
        all += stops();
    return all;
}
