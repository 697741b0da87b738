// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/QuestionsWidget.h"

#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "gui/navigation/Toast.h"
#include "gui/questions/AnswerRichTextLocalWidget.h"
#include "gui/questions/ChoiceOptionsWidget.h"
#include "gui/questions/DraggableWidget.h"
#include "gui/questions/HotAreaWidget.h"
#include "gui/questions/MultipleOptionsWidget.h"
#include "gui/questions/QuestionHeader.h"
#include "gui/questions/QuestionPagerController.h"
#include "gui/questions/QuestionRichTextLocalWidget.h"
#include "gui/questions/QuestionSizedBox.h"
#include "gui/questions/QuestionTextSize.h"
#include "gui/questions/RichTextRows.h"
#include "gui/questions/SelectAnswerWidget.h"
#include "gui/questions/SingleOptionsWidget.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/MaterialIcons.h"
#include "gui/widgets/ReadableColumn.h"

#include <QKeyEvent>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace {

constexpr int pageSideMargin = 16;
constexpr int pageBottomMargin = 24;

} // namespace

QuestionsWidget::QuestionsWidget(ExamSessionService &session, QuestionPagerController *pageController,
                                 QuestionList questions, QWidget *parent)
    : QuestionsWidget(session, pageController, parent)
{
    showQuestions(std::move(questions));
}

QuestionsWidget::QuestionsWidget(ExamSessionService &session, QuestionPagerController *pageController, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_controller(pageController)
    , m_header(new QuestionHeader(this))
    , m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("QuestionsWidget"));
    Theme::follow(this, [this] {
        QPalette surface = palette();
        surface.setColor(QPalette::Window, Theme::color(ThemeRole::Surface));
        setPalette(surface);
    });
    setAutoFillBackground(true);
    RichTextRows::colourRowsIn(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_scroll, 1);
    m_scroll->setObjectName(QStringLiteral("questionScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Shown only when the page is taller than the view, so that pictures get the whole width.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_holder = new QWidget;
    m_holder->setObjectName(QStringLiteral("questionPageHolder"));
    auto *holderColumn = new QVBoxLayout(m_holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    ReadableColumn::keep(m_holder);
    m_scroll->setWidget(m_holder);

    // On the buttons' state changes, which a click, the shortcut and a screen reader's Toggle
    // all make; the state shown again after a rebuild equals the question's and does nothing.
    connect(m_header->eyeButton(), &QToolButton::toggled, this, [this](bool on) {
        if (on != m_session.answerDisplay().visible)
            toggleAnswerVisibility();
    });
    connect(m_header->markButton(), &QToolButton::toggled, this, [this](bool on) {
        const ConstQuestionPtr question = shownQuestion();
        if (on != (question && question->marked))
            toggleMark();
    });
    if (m_controller)
        connect(m_controller, &QuestionPagerController::pageRequested, this, &QuestionsWidget::showPage);
    installTextSizeKeys();
}

void QuestionsWidget::showQuestions(QuestionList questions)
{
    m_questions = QList<ConstQuestionPtr>(questions.cbegin(), questions.cend());
    m_builtIndex = -1;
    showPage();
}

void QuestionsWidget::installTextSizeKeys()
{
    const S &s = S::current();
    auto resize = [this](int (*change)()) {
        return [this, change] { Toast::toast(this, S::current().text_size_changed(change())); };
    };
    // Ctrl+= is Ctrl+Plus without Shift on keyboards with "+" above "=".
    m_keys.add({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, s.key_text_larger(),
               resize(&QuestionTextSize::enlarge));
    m_keys.add({QKeySequence(QKeySequence::ZoomOut)}, s.key_text_smaller(), resize(&QuestionTextSize::shrink));
    m_keys.add({QKeySequence(Qt::CTRL | Qt::Key_0)}, s.key_text_usual(), resize(&QuestionTextSize::reset));
    m_keys.install(this, Qt::WindowShortcut);
}

qsizetype QuestionsWidget::shownIndex() const
{
    if (m_questions.isEmpty())
        return -1;
    return std::clamp<qsizetype>(m_session.position(), 0, m_questions.size() - 1);
}

ConstQuestionPtr QuestionsWidget::shownQuestion() const
{
    const qsizetype index = shownIndex();
    return index < 0 ? nullptr : m_questions.at(index);
}

bool QuestionsWidget::isMarked() const
{
    const ConstQuestionPtr question = shownQuestion();
    return question && question->marked;
}

bool QuestionsWidget::isVisibility() const
{
    return m_session.answerDisplay().visible;
}

// The run session has moved: the page at its new position.
void QuestionsWidget::showPage()
{
    rebuild();
    m_prefetchWhenPainted = true;
}

// The pictures of the neighbouring questions are decoded once the new page has been painted:
// decoded during the move they would take the other core and the memory from its layout and
// paint. A page that is never painted (a window not shown) starts no decoding.
bool QuestionsWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && event->type() == QEvent::Paint && m_prefetchWhenPainted) {
        m_prefetchWhenPainted = false;
        QMetaObject::invokeMethod(this, &QuestionsWidget::prefetchNeighbours, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

// The pictures of the questions before and after the shown one, decoded while the reader reads.
void QuestionsWidget::prefetchNeighbours()
{
    const qsizetype index = shownIndex();
    if (index < 0)
        return;
    const bool answerShown = m_session.answerDisplay().visible;
    for (const qsizetype neighbour : {index + 1, index - 1}) {
        if (neighbour < 0 || neighbour >= m_questions.size() || !m_questions.at(neighbour))
            continue;
        const ConstQuestionPtr &question = m_questions.at(neighbour);
        RichTextRows::prefetchPictures(question->AskHtml, m_session.imageDirectory());
        if (answerShown)
            RichTextRows::prefetchPictures(question->AnswerContentHtml, m_session.imageDirectory());
    }
}

void QuestionsWidget::toggleAnswerVisibility()
{
    m_session.toggleAnswer();
    rebuild();
    emit questionStateChanged();
}

void QuestionsWidget::toggleMark()
{
    const ConstQuestionPtr question = shownQuestion();
    if (!question || !m_session.toggleMark(shownIndex())) {
        rebuild();
        return;
    }
    rebuild();
    Toast::toast(this, question->marked ? S::current().marked() : S::current().mark_removed());
    emit questionStateChanged();
}

void QuestionsWidget::rebuild()
{
    const qsizetype index = shownIndex();
    const ConstQuestionPtr question = index < 0 ? nullptr : m_session.showQuestion(index);
    m_header->showState(int(m_session.position()) + 1, int(m_session.questionCount()), isVisibility(), isMarked());

    // A toggle keeps the reader's place on the page; another question starts at the top.
    const bool samePage = index == m_builtIndex;
    const int focusedRow = samePage && m_options ? m_options->focusedRow() : -1;
    // The drag-and-drop bookkeeping lives as long as the question is shown.
    std::optional<DragDropBoard> board;
    if (auto *dragDrop = qobject_cast<DraggableWidget *>(m_questionArea); samePage && dragDrop)
        board = dragDrop->board();
    buildPage(question, index, board ? &*board : nullptr);
    m_builtIndex = index;
    if (!samePage)
        m_scroll->verticalScrollBar()->setValue(0);
    if (focusedRow >= 0 && m_options)
        m_options->focusRow(focusedRow);
}

void QuestionsWidget::buildPage(const ConstQuestionPtr &question, qsizetype position, const DragDropBoard *earlierBoard)
{
    m_options = nullptr;
    delete m_page;
    // Built hidden and shown at once: cheaper than showing each new row inside a shown window.
    // Made in its place: a finished page moved there would resolve the fonts, palettes and
    // style sheets of all its widgets again.
    m_page = new QWidget(m_holder);
    m_page->setObjectName(QStringLiteral("questionPage"));
    m_page->installEventFilter(this);
    auto *column = new QVBoxLayout(m_page);
    column->setContentsMargins(pageSideMargin, 0, pageSideMargin, pageBottomMargin);
    column->setSpacing(0);
    column->addWidget(new QuestionSizedBox(gapBelowHeader, m_page));
    if (question)
        buildAreas(question, position, column, earlierBoard);
    else
        m_questionArea = m_inputArea = m_answerArea = nullptr;
    column->addStretch(1);
    m_holder->layout()->addWidget(m_page);
    // Before the runner is shown the page shows with it, laid out once at its real width; shown
    // now it would be laid out at a new widget's small default size first.
    if (isVisible())
        m_page->show();
}

void QuestionsWidget::buildAreas(const ConstQuestionPtr &question, qsizetype position, QVBoxLayout *column,
                                 const DragDropBoard *earlierBoard)
{
    const qint64 type = question->QuestionType.value_or(-1);
    if (type == Questions::dragAndDrop && earlierBoard)
        m_questionArea = new DraggableWidget(m_session, position, *earlierBoard, m_page);
    else if (type == Questions::dragAndDrop)
        m_questionArea = new DraggableWidget(m_session, position, m_page);
    else if (type == Questions::hotArea)
        m_questionArea = new HotAreaWidget(m_session, position, m_page);
    else
        m_questionArea = new QuestionRichTextLocalWidget(question, m_session.imageDirectory(), m_page);

    if (type == Questions::singleChoice)
        m_options = new SingleOptionsWidget(m_session, position, m_page);
    else if (type == Questions::multipleChoice)
        m_options = new MultipleOptionsWidget(m_session, position, m_page);
    if (m_options) {
        m_inputArea = m_options;
        connect(m_options.data(), &ChoiceOptionsWidget::answerChanged, this, &QuestionsWidget::answerChanged);
    } else {
        m_inputArea = new QuestionSizedBox(inputGap, m_page);
    }

    if (m_options)
        m_answerArea = new SelectAnswerWidget(m_session, question, m_page);
    else
        m_answerArea = new AnswerRichTextLocalWidget(m_session, question, m_page);

    column->addWidget(m_questionArea);
    if (m_options)
        column->addSpacing(inputGap);
    column->addWidget(m_inputArea);
    const bool answerShown = m_session.answerDisplay().visible;
    column->addWidget(new QuestionSizedBox(answerShown ? answerGapShown : answerGapHidden, m_page));
    column->addWidget(m_answerArea);
}

void QuestionsWidget::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        for (QToolButton *button : {m_header->eyeButton(), m_header->markButton()}) {
            if (button->hasFocus()) {
                button->click();
                event->accept();
                return;
            }
        }
    }
    if (m_options && m_options->handleChoiceKey(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
