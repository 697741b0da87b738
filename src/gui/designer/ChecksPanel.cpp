// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/ChecksPanel.h"

#include "core/authoring/DesignChecks.h"
#include "core/authoring/DesignDocument.h"
#include "core/l10n/DesignerTexts.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/MaterialIcons.h"

#include <QDir>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

// Keeps a list of the problems found in a design document, rechecked as it changes. Each change
// signal restarts a short timer; when that runs out, start() checks a copy on a worker thread, and
// finished() takes the result and fills the list. checkNow() does the same work directly for a
// caller that needs the answer at once. The widgets and members are used on the panel's thread;
// the worker gets only its copies.
constexpr int problemRole = Qt::UserRole + 1;

// The empty folder is tested first because QDir takes an empty path as the current directory,
// whose files would then be checked as pictures.
DesignProblems checkCopy(const Exam &exam, const QString &folder)
{
    const QStringList files = folder.isEmpty() ? QStringList() : QDir(folder).entryList(QDir::Files, QDir::Name);
    return DesignChecks::run(exam, files);
}

} // namespace

Q_DECLARE_METATYPE(DesignProblem)

ChecksPanel::ChecksPanel(DesignDocument &document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("checksPanel"));
    const DesignerTexts &t = DesignerTexts::current();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("checksList"));
    m_list->setAccessibleName(t.checks());
    layout->addWidget(m_list);

    // A single shot restarted by each change: edits at 0 and 200 ms give one check, at 500 ms.
    m_delay.setSingleShot(true);
    m_delay.setInterval(300);
    connect(&m_delay, &QTimer::timeout, this, &ChecksPanel::start);
    connect(&m_watcher, &QFutureWatcher<DesignProblems>::finished, this, &ChecksPanel::finished);
    connect(&document, &DesignDocument::questionChanged, this, &ChecksPanel::schedule);
    connect(&document, &DesignDocument::questionsReset, this, &ChecksPanel::schedule);
    connect(&document, &DesignDocument::headerChanged, this, &ChecksPanel::schedule);
    connect(&document, &DesignDocument::pictureNamesChanged, this, &ChecksPanel::schedule);
    connect(&document, &DesignDocument::pictureFolderChanged, this, &ChecksPanel::schedule);
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        const QVariant problem = item->data(problemRole);
        // Notes and the "nothing found" row carry no problem, so activating them does nothing.
        if (problem.isValid())
            emit problemActivated(problem.value<DesignProblem>());
    });
    schedule();
}

bool ChecksPanel::hasErrors() const
{
    return DesignChecks::hasErrors(m_problems);
}

// The notes are held apart from the problems, so they stay in the list when a later check replaces
// the problems.
void ChecksPanel::setNotes(const QStringList &notes)
{
    m_notes = notes;
    show();
}

void ChecksPanel::schedule()
{
    m_delay.start();
}

void ChecksPanel::start()
{
    // Only one check runs at a time. A change during it is remembered in m_again, however many
    // there are, and finished() then starts a single new check.
    if (m_watcher.isRunning()) {
        m_again = true;
        return;
    }
    // A copy of the question list: the document never changes a question in place.
    m_watcher.setFuture(QtConcurrent::run(checkCopy, m_document.exam(), m_document.pictureFolder()));
}

// Blocks until a running check has ended, then checks on the calling thread. When it returns,
// hasErrors() answers for the document as it is now, and checked() has been emitted.
void ChecksPanel::checkNow()
{
    m_delay.stop();
    m_watcher.waitForFinished();
    m_problems = checkCopy(m_document.exam(), m_document.pictureFolder());
    m_again = false;
    show();
    emit checked();
}

void ChecksPanel::finished()
{
    // The document changed while this check ran, so its result is dropped unseen and a new check
    // takes its place.
    if (m_again) {
        m_again = false;
        start();
        return;
    }
    m_problems = m_watcher.result();
    show();
    emit checked();
}

// Positions count from 0 in the problem and from 1 in the text: question 0 is shown as 1, and item
// 2 as 3. A negative question marks a problem of the exam as a whole.
QString ChecksPanel::textOf(const DesignProblem &problem)
{
    const DesignerTexts &t = DesignerTexts::current();
    using Kind = DesignProblem::Kind;
    const int item = problem.item + 1;
    QString text;
    switch (problem.kind) {
    case Kind::InvalidUniqueCode:
        text = problem.detail == QLatin1String("empty") ? t.unique_code_empty() : t.unique_code_unsafe();
        break;
    case Kind::EmptyQuestionText: text = t.check_empty_text(); break;
    case Kind::MissingId: text = t.check_missing_id(); break;
    case Kind::DuplicateId: text = t.check_duplicate_id(problem.detail); break;
    case Kind::NoRightChoice: text = t.check_no_right_choice(); break;
    case Kind::SeveralRightChoices: text = t.check_several_right(); break;
    case Kind::EmptyChoice: text = t.check_empty_choice(item); break;
    case Kind::NoAnswerPicture: text = t.check_no_answer_picture(); break;
    case Kind::PictureWithoutSize: text = t.check_picture_without_size(); break;
    case Kind::MissingPicture: text = t.check_missing_picture(problem.detail); break;
    case Kind::UnusedPicture: text = t.check_unused_picture(problem.detail); break;
    case Kind::AreaOutsidePicture:
        text = problem.itemKind == DesignProblem::Item::Box    ? t.check_box_outside(item)
               : problem.itemKind == DesignProblem::Item::Tile ? t.check_tile_outside(item)
                                                               : t.check_area_outside(item);
        break;
    case Kind::SharedAreaTop: text = t.check_shared_top(item); break;
    case Kind::NoRightArea: text = t.check_no_right_area(); break;
    case Kind::BoxWithoutTile: text = t.check_box_without_tile(item); break;
    case Kind::TileWithoutBox: text = t.check_tile_without_box(item); break;
    case Kind::UnequalPairs: text = t.check_unequal_pairs(); break;
    }
    return problem.question < 0 ? t.check_of_exam(text) : t.check_of_question(problem.question + 1, text);
}

// Rebuilds the list from m_problems and then m_notes. Inside this class the name hides
// QWidget::show(), so calling it fills the list and does not make the panel visible.
void ChecksPanel::show()
{
    const DesignerTexts &t = DesignerTexts::current();
    m_list->clear();
    for (const DesignProblem &problem : m_problems) {
        const bool error = problem.severity == DesignProblem::Severity::Error;
        // Giving the list as parent appends the item and hands it over; clear() deletes it at the
        // next rebuild.
        auto *item = new QListWidgetItem(textOf(problem), m_list);
        item->setIcon(MaterialIcons::icon(error ? MaterialIcons::error : MaterialIcons::warning,
                                          Theme::color(error ? ThemeRole::Error : ThemeRole::MutedText), 18));
        // The icon alone tells an error from a warning on screen, so the accessible text says it
        // in words.
        item->setData(Qt::AccessibleTextRole, (error ? t.error_prefix() : t.warning_prefix()) + textOf(problem));
        item->setData(problemRole, QVariant::fromValue(problem));
    }
    for (const QString &note : m_notes) {
        auto *item = new QListWidgetItem(note, m_list);
        item->setIcon(MaterialIcons::icon(MaterialIcons::info, Theme::color(ThemeRole::MutedText), 18));
    }
    // Reached with an empty list only when there are neither problems nor notes.
    if (m_list->count() == 0)
        new QListWidgetItem(t.check_nothing_found(), m_list);
}
