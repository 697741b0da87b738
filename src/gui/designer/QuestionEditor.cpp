// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/QuestionEditor.h"

#include "core/authoring/AnswerPicture.h"
#include "core/exam/QuestionLines.h"
#include "core/l10n/DesignerTexts.h"
#include "gui/designer/ChoicesEditor.h"
#include "gui/designer/DesignWorkspace.h"
#include "gui/designer/FileChooser.h"
#include "gui/designer/PictureImport.h"
#include "gui/designer/QuestionListModel.h"
#include "gui/designer/UndoKeysToWindow.h"

#include <QPointer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// Shows one question of the workspace's document in form fields and turns what the user types into
// workspace edits. showQuestion chooses the index and refresh copies the question into the
// widgets; a questionChanged signal for that index runs refresh again. While refresh fills the
// fields, m_filling keeps the textChanged handlers from sending the filled text back as edits. The
// picture buttons run coroutines that wait for a file and then edit the same question. The page
// values are positions in m_kindPages and must match the order in which the constructor adds the
// pages.
enum KindPage { ChoicesPage, PicturePage, NothingPage };
// Positions in m_pictureEditors; setPictureEditors relies on these being 0 and 1 when it swaps the
// pages.
enum PictureEditorPage { HotAreaEditorPage, DragDropEditorPage };

const QString lineBreak = QStringLiteral("<br/>");

// The stored text's lines, one per line of the field, and back.
QString fieldTextOf(const std::optional<QString> &stored)
{
    return QuestionLines::split(stored).join(QLatin1Char('\n'));
}

QString storedTextOf(const QString &fieldText)
{
    // "First\nSecond" is stored as "First<br/>Second". An empty field gives an empty string, not a
    // missing value.
    return fieldText.split(QLatin1Char('\n')).join(lineBreak);
}

// The plain text beside the shown one: the text lines without the picture lines.
QString plainTextOf(const QString &fieldText)
{
    QStringList lines;
    for (const QString &line : fieldText.split(QLatin1Char('\n'))) {
        if (!QuestionLines::isImageLine(line))
            lines.append(line);
    }
    // Trimming also drops the blank lines left at either end, for example when a picture line
    // stood first with an empty line below it.
    return lines.join(QLatin1Char('\n')).trimmed();
}

QPlainTextEdit *makeTextField(const QString &objectName, const QString &accessibleName, QWidget *parent)
{
    auto *field = new QPlainTextEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(accessibleName);
    field->setTabChangesFocus(true);
    // Edits are recorded as workspace steps, so a second undo history inside the field would
    // compete with them.
    field->setUndoRedoEnabled(false);
    UndoKeysToWindow::install(field);
    return field;
}

void showFieldText(QPlainTextEdit *field, const QString &text)
{
    // setPlainText moves the cursor to the start, so a refresh that follows the user's own typing
    // must leave an equal text alone.
    if (field->toPlainText() != text)
        field->setPlainText(text);
}

} // namespace

QuestionEditor::QuestionEditor(DesignWorkspace &workspace, QWidget *parent)
    : QWidget(parent), m_workspace(workspace)
{
    setObjectName(QStringLiteral("questionEditor"));
    const DesignerTexts &t = DesignerTexts::current();
    setAccessibleName(t.question_editor());
    auto *layout = new QVBoxLayout(this);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("questionHeading"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    m_heading->setFont(headingFont);
    layout->addWidget(m_heading);

    auto *form = new QFormLayout;
    m_id = new QLineEdit(this);
    m_id->setObjectName(QStringLiteral("questionId"));
    m_id->setAccessibleName(t.question_id());
    // At most 15 digits, so the number always fits a qint64. The empty text is allowed too and
    // stands for no ID.
    m_id->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), m_id));
    m_id->setMaximumWidth(120);
    UndoKeysToWindow::install(m_id);
    form->addRow(t.question_id(), m_id);
    layout->addLayout(form);

    auto *textLabel = new QLabel(t.question_text(), this);
    m_text = makeTextField(QStringLiteral("questionText"), t.question_text(), this);
    textLabel->setBuddy(m_text);
    m_text->setPlaceholderText(t.question_text_hint());
    m_insertPicture = new QPushButton(t.insert_picture(), this);
    m_insertPicture->setObjectName(QStringLiteral("insertPicture"));
    m_insertPicture->setAccessibleName(t.insert_picture());
    auto *textHead = new QHBoxLayout;
    textHead->addWidget(textLabel);
    textHead->addStretch(1);
    textHead->addWidget(m_insertPicture);
    layout->addLayout(textHead);
    layout->addWidget(m_text, 2);

    m_kindPages = new QStackedWidget(this);
    m_kindPages->setObjectName(QStringLiteral("kindPages"));
    m_choices = new ChoicesEditor(workspace, m_kindPages);
    m_kindPages->addWidget(m_choices);

    m_picturePage = new QWidget(m_kindPages);
    auto *pictureLayout = new QVBoxLayout(m_picturePage);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    auto *pictureHead = new QHBoxLayout;
    m_answerPicture = new QLabel(m_picturePage);
    m_answerPicture->setObjectName(QStringLiteral("answerPictureName"));
    m_chooseAnswerPicture = new QPushButton(t.choose_answer_picture(), m_picturePage);
    m_chooseAnswerPicture->setObjectName(QStringLiteral("chooseAnswerPicture"));
    m_chooseAnswerPicture->setAccessibleName(t.choose_answer_picture());
    pictureHead->addWidget(m_answerPicture, 1);
    pictureHead->addWidget(m_chooseAnswerPicture);
    pictureLayout->addLayout(pictureHead);
    m_pictureEditors = new QStackedWidget(m_picturePage);
    // Two blank widgets hold positions 0 and 1 until setPictureEditors replaces them.
    m_pictureEditors->addWidget(new QWidget(m_pictureEditors));
    m_pictureEditors->addWidget(new QWidget(m_pictureEditors));
    pictureLayout->addWidget(m_pictureEditors, 1);
    m_kindPages->addWidget(m_picturePage);
    // The blank page at NothingPage, for questions that need neither choices nor a picture.
    m_kindPages->addWidget(new QWidget(m_kindPages));
    layout->addWidget(m_kindPages, 5);

    auto *explanationLabel = new QLabel(t.explanation(), this);
    m_explanation = makeTextField(QStringLiteral("explanation"), t.explanation(), this);
    explanationLabel->setBuddy(m_explanation);
    layout->addWidget(explanationLabel);
    layout->addWidget(m_explanation, 1);
    m_answerTextLabel = new QLabel(t.answer_text(), this);
    m_answerText = makeTextField(QStringLiteral("answerText"), t.answer_text(), this);
    m_answerTextLabel->setBuddy(m_answerText);
    layout->addWidget(m_answerTextLabel);
    layout->addWidget(m_answerText, 1);

    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { editText(m_text, QStringLiteral("text")); });
    connect(m_explanation, &QPlainTextEdit::textChanged, this,
            [this] { editText(m_explanation, QStringLiteral("explanation")); });
    connect(m_answerText, &QPlainTextEdit::textChanged, this,
            [this] { editText(m_answerText, QStringLiteral("answer")); });
    // textEdited fires for the user's typing but not for setText, so unlike the text fields the ID
    // needs no m_filling check.
    connect(m_id, &QLineEdit::textEdited, this, &QuestionEditor::editId);
    // Leaving the field ends the merged step, so a later change of the ID becomes a step of its
    // own.
    connect(m_id, &QLineEdit::editingFinished, &m_workspace, &DesignWorkspace::closeStep);
    connect(m_insertPicture, &QPushButton::clicked, this, [this] { insertPicture(); });
    connect(m_chooseAnswerPicture, &QPushButton::clicked, this, [this] { chooseAnswerPicture(); });
    connect(&m_workspace.document(), &DesignDocument::questionChanged, this, [this](int index) {
        if (index == m_index)
            refresh();
    });
    // m_index is already -1 here, so this closes no step and only hides the child widgets.
    showQuestion(-1);
}

void QuestionEditor::setPictureEditors(QWidget *hotAreas, QWidget *dragAndDrop)
{
    // The higher position goes first: removing page 0 first would move page 1 down to 0, and the
    // second lookup would find nothing. removeWidget does not delete the page, hence deleteLater.
    for (int page : {DragDropEditorPage, HotAreaEditorPage}) {
        QWidget *old = m_pictureEditors->widget(page);
        m_pictureEditors->removeWidget(old);
        old->deleteLater();
    }
    // Inserted in ascending order so that each editor lands on its enum position. The stack
    // becomes the parent of both widgets.
    m_pictureEditors->insertWidget(HotAreaEditorPage, hotAreas);
    m_pictureEditors->insertWidget(DragDropEditorPage, dragAndDrop);
}

void QuestionEditor::showQuestion(int index)
{
    // Closed before the index changes, so typing in the next question cannot merge with the step
    // of the last one.
    if (index != m_index)
        m_workspace.closeStep();
    m_index = index;
    const bool shown = index >= 0 && index < m_workspace.document().questionCount();
    // This makes every direct child visible, including the parts that the question's kind does not
    // use. refresh hides those again, so it has to come after this loop.
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->setVisible(shown);
    if (!shown)
        return;
    m_choices->showQuestion(index);
    refresh();
}

void QuestionEditor::refresh()
{
    // The stored index can lie outside the document, because showQuestion keeps whatever it was
    // given.
    if (m_index < 0 || m_index >= m_workspace.document().questionCount())
        return;
    const Questions question = m_workspace.document().question(m_index);
    const DesignerTexts &t = DesignerTexts::current();
    // setText and setPlainText emit their signals at once, inside these calls. Without the flag,
    // showing a question would record edits of it.
    m_filling = true;
    m_heading->setText(t.question_heading(m_index + 1, QuestionListModel::kindName(question.QuestionType)));
    const QString id = question.ID ? QString::number(*question.ID) : QString();
    // An ID typed as "007" is stored as 7, so the field then changes to "7". Equal texts are left
    // alone to keep the cursor in place.
    if (m_id->text() != id)
        m_id->setText(id);
    showFieldText(m_text, fieldTextOf(question.AskHtml));
    // The explanation is shown just as it is stored, with no line break conversion; editText
    // writes it back the same way.
    showFieldText(m_explanation, question.Explanation.value_or(QString()));
    showFieldText(m_answerText, fieldTextOf(question.AnswerContentHtml));

    const qint64 type = question.QuestionType.value_or(-1);
    const bool picture = type == Questions::hotArea || type == Questions::dragAndDrop;
    // Single and multiple choice share the choices page, and hot area and drag and drop share the
    // picture page. Any other type, or none, gets the blank page, and the whole stack is then
    // hidden.
    m_kindPages->setCurrentIndex(type == Questions::singleChoice || type == Questions::multipleChoice ? ChoicesPage
                                 : picture                                                        ? PicturePage
                                                                                                  : NothingPage);
    m_kindPages->setVisible(m_kindPages->currentIndex() != NothingPage);
    m_pictureEditors->setCurrentIndex(type == Questions::hotArea ? HotAreaEditorPage : DragDropEditorPage);
    m_answerTextLabel->setVisible(picture);
    m_answerText->setVisible(picture);
    if (picture) {
        // A negative index means that the question has no answer picture. That case and a picture
        // without a name both show the "no picture" text; a missing width or height is shown as 0.
        const int imageIndex = AnswerPicture::indexIn(question);
        const ImagesItems *image = imageIndex >= 0 ? &question.ImagesItems.at(imageIndex) : nullptr;
        const QString name = image ? image->PictureName.value_or(QString()) : QString();
        m_answerPicture->setText(name.isEmpty() ? t.no_answer_picture()
                                                : t.answer_picture_of(name, int(image->Width.value_or(0)),
                                                                      int(image->Height.value_or(0))));
    }
    m_filling = false;
}

void QuestionEditor::editText(QPlainTextEdit *field, const QString &mergeKey)
{
    if (m_filling || m_index < 0)
        return;
    const QString text = field->toPlainText();
    const DesignerTexts &t = DesignerTexts::current();
    if (field == m_text) {
        // The HTML and the plain text change in one edit, so undoing it cannot leave them out of
        // step. The lambda holds text by reference, so it must run before editText returns.
        m_workspace.editQuestion(
            m_index,
            [&](Questions &q) {
                q.AskHtml = storedTextOf(text);
                q.Ask = plainTextOf(text);
            },
            mergeKey, t.edit_question_text());
    } else if (field == m_explanation) {
        m_workspace.editQuestion(m_index, [&](Questions &q) { q.Explanation = text; }, mergeKey, t.edit_explanation());
    } else {
        m_workspace.editQuestion(
            m_index,
            [&](Questions &q) {
                // An emptied answer text removes both values, whereas an emptied question text is
                // kept as an empty string.
                q.AnswerContentHtml = text.isEmpty() ? std::nullopt : std::optional<QString>(storedTextOf(text));
                q.AnswerContent = text.isEmpty() ? std::nullopt : std::optional<QString>(plainTextOf(text));
            },
            mergeKey, t.edit_answer_text());
    }
}

void QuestionEditor::editId(const QString &text)
{
    bool ok = false;
    // Empty text does not convert, so ok stays false and the ID is removed instead of becoming 0.
    const qint64 id = text.toLongLong(&ok);
    m_workspace.editQuestion(
        m_index, [&](Questions &q) { q.ID = ok ? std::optional<qint64>(id) : std::nullopt; }, QStringLiteral("id"),
        DesignerTexts::current().question_id());
}

QCoro::Task<QString> QuestionEditor::askPicturePath()
{
    const DesignerTexts &t = DesignerTexts::current();
    return FileChooser::openFile(this, QStringLiteral("pictureDialog"), t.choose_picture(), t.picture_files_filter());
}

QCoro::Task<std::optional<PictureImport::Result>> QuestionEditor::importPicture()
{
    // The editor can be destroyed while the file dialog is open. The pointer then turns null,
    // which has to be tested before any member is read.
    QPointer<QuestionEditor> self(this);
    const int index = m_index;
    if (index < 0)
        co_return std::nullopt;
    const QString path = co_await askPicturePath();
    // If another question was chosen meanwhile, the picture is dropped, or it would end up in the
    // wrong question. Testing before copyInto also means that a cancelled choice copies no file.
    if (!self || path.isEmpty() || index != m_index)
        co_return std::nullopt;
    PictureImport::Result result = PictureImport::copyInto(m_workspace.document().pictureFolder(), path);
    // An empty name marks a failed copy; the reason goes out through statusMessage and the caller
    // just gets no result.
    if (result.name.isEmpty()) {
        emit statusMessage(result.error);
        co_return std::nullopt;
    }
    co_return result;
}

QCoro::Task<> QuestionEditor::insertPicture()
{
    QPointer<QuestionEditor> self(this);
    const std::optional<PictureImport::Result> imported = co_await importPicture();
    // self is tested first, because after the wait nothing of this object may be touched if it is
    // gone.
    if (!self || !imported)
        co_return;
    const PictureImport::Result &result = *imported;
    // The picture line goes on a line of its own below the cursor's line (or in its place when
    // that line is empty); the picture joins the exam's list in the same step.
    QTextCursor cursor = m_text->textCursor();
    const QTextBlock block = cursor.block();
    const QString line = AnswerPicture::pictureLine(result.name);
    QString text = m_text->toPlainText();
    // A block's length counts its line end, so this is the position right after the line's last
    // character. In "ab\ncd" with the cursor in "ab", the block starts at 0 with length 3 and end
    // is 2; the new line goes in there, before the existing line break.
    int end = block.position() + block.length() - 1;
    if (block.text().isEmpty()) {
        text.insert(block.position(), line);
        end = block.position() + int(line.size());
    } else {
        text.insert(end, QStringLiteral("\n") + line);
        end += int(line.size()) + 1;
    }
    // The new text goes through the workspace and not straight into the field, so that text and
    // picture list change together.
    m_workspace.editQuestionWithPicture(
        m_index,
        [&](Questions &q) {
            q.AskHtml = storedTextOf(text);
            q.Ask = plainTextOf(text);
        },
        result.name, DesignerTexts::current().insert_picture());
    // The cursor is fetched anew because refilling the field may have moved it. It goes right
    // behind the picture line, limited to the text's length since a position past the end would be
    // refused.
    cursor = m_text->textCursor();
    cursor.setPosition(std::min(end, int(m_text->toPlainText().size())));
    m_text->setTextCursor(cursor);
}

QCoro::Task<> QuestionEditor::chooseAnswerPicture()
{
    QPointer<QuestionEditor> self(this);
    const std::optional<PictureImport::Result> imported = co_await importPicture();
    if (!self || !imported)
        co_return;
    const PictureImport::Result &result = *imported;
    // The name and size from the import go into the question, and the name is passed once more for
    // the exam's picture list.
    m_workspace.editQuestionWithPicture(m_index, [&](Questions &q) { AnswerPicture::use(q, result.name, result.size); }, result.name,
                                        DesignerTexts::current().choose_answer_picture());
}

